#include "app/gui/gui_app.h"

#include <QApplication>
#include <exception>

#include "main/error_report.h"
#include "main/mainunit.h"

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
  // The configuration dialog (TConf), the details window (Trom) and the about
  // window (Tabout) are created here, hidden, parented to the main window.
  QObject::connect(&mainWindow, &TMain::closed, &app, &QApplication::quit);
  mainWindow.show();
  return app.exec();
}

}  // namespace cs::gui
