#include "app/gui/gui_app.h"

#include <QApplication>
#include <exception>

#include "dialogs/romunit.h"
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
  // the main window is shown. The core keeps no state, so it needs no window.
  TMain mainWindow;
  // The configuration dialog (TConf) and the debug window (Tdebugform) come
  // here, before the details window, hidden.
  const RomGrid* romgrid = mainWindow.controls().romgrid;
  Trom details(
      mainWindow.state().places, [romgrid] { return romgrid->Cell(7, romgrid->CurrentRow()); },
      [&mainWindow](const QString& message) { mainWindow.ShowStatus(message.toLocal8Bit().toStdString()); });
  // The about window (Tabout) comes here, hidden.
  QObject::connect(&mainWindow, &TMain::closed, &app, &QApplication::quit);
  mainWindow.show();
  const int result = app.exec();
  details.SavePlacementAtExit();
  return result;
}

}  // namespace cs::gui
