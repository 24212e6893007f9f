#include "app/gui/gui_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <exception>

#include "core/paths.h"
#include "dialogs/aboutunit.h"
#include "dialogs/confunit.h"
#include "dialogs/romunit.h"
#include "main/commands.h"
#include "main/drag_drop.h"
#include "main/error_report.h"
#include "main/mainunit.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// The top-level handler: an error that ends an event handler is shown in a
// message box and the program goes on running.
class CartshelfApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ReportError(e.what());
    } catch (...) {
      ReportError("unknown error");
    }
    return false;
  }
};

}  // namespace

int RunGui(int argc, char** argv) {
  CartshelfApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cartshelf64"));

  // The windows are created once, in this order, and live until the end; only
  // the main window is shown. The core keeps no state, so it needs no window,
  // and a debug window that nothing shows or writes to is not built.
  TMain mainWindow;
  // The settings file lies in the working directory at start, where the main
  // window's start-up reads it.
  const std::string iniPath = WithTrailingSeparator(QFile::encodeName(QDir::currentPath()).toStdString()) + "cshelf.ini";
  TConf conf(mainWindow.state().places, iniPath);
  const RomGrid* romgrid = mainWindow.controls().romgrid;
  Trom details(
      mainWindow.state().places, [romgrid] { return romgrid->Cell(7, romgrid->CurrentRow()); },
      [&mainWindow](const QString& message) { mainWindow.ShowStatus(message.toLocal8Bit().toStdString()); });
  Tabout about;

  MainCommands commands(mainWindow, details, conf, about);
  commands.Connect();
  MainDragDrop dragDrop(mainWindow);
  dragDrop.Install();

  QObject::connect(&mainWindow, &TMain::closed, &app, &QApplication::quit);
  mainWindow.show();
  const int result = app.exec();
  details.SavePlacementAtExit();
  return result;
}

}  // namespace cs::gui
