#include "app/gui/gui_app.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>

#include "core/rom/rom_catalogue_file.h"
#include "core/settings/settings_location.h"
#include "main/error_report.h"
#include "main/main_window.h"
#include "main/program_icon.h"
#include "main/program_wiring.h"
#include "ui/text_bytes.h"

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

namespace {

// The absolute path given after option, as the verbs take it; none without one.
std::optional<std::string> OptionPath(const QStringList& arguments, const QString& option) {
  const qsizetype at = arguments.indexOf(option);
  if (at <= 0 || at + 1 >= arguments.size()) return std::nullopt;
  return ToBytes(QFileInfo(arguments[at + 1]).absoluteFilePath());
}

}  // namespace

int RunGui(int argc, char** argv) {
  CartshelfApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cartshelf64"));
  // The desktop entry the windows belong to, and the icon they show.
  QGuiApplication::setDesktopFileName(QStringLiteral("cartshelf64"));
  QApplication::setWindowIcon(ProgramIcon());

  // The windows are created once, in this order, and live until the end; only
  // the main window is shown. The core keeps no state, so it needs no window,
  // and a debug window that nothing shows or writes to is not built.
  // "--catalogue FILE": the ROM catalogue of this run, as for a verb.
  const QStringList arguments = QCoreApplication::arguments();
  if (const std::optional<std::string> catalogue = OptionPath(arguments, QStringLiteral("--catalogue"))) {
    UseRomCatalogueFile(*catalogue);
  }

  MainWindow mainWindow;
  // The settings file that the main window's start-up reads: the one asked
  // for with --ini FILE, as the verbs take it, else the one found from the
  // working directory at start.
  const std::string iniPath =
      OptionPath(arguments, QStringLiteral("--ini")).value_or(SettingsFilePath(ToBytes(QDir::currentPath())));
  mainWindow.UseSettingsFile(iniPath);
  ProgramWindows windows(mainWindow, iniPath);

  QObject::connect(&mainWindow, &MainWindow::Closed, &app, &QApplication::quit);
  mainWindow.show();
  const int result = app.exec();
  windows.details.SavePlacementAtExit();
  return result;
}

}  // namespace cs::gui
