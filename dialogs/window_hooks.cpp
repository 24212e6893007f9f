#include "dialogs/window_hooks.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QWidget>

namespace cs::gui {

LinkOpener DesktopLinkOpener() { return &QDesktopServices::openUrl; }

ErrorSink ErrorBoxOver(QWidget* window) {
  return [window](const QString& message) { QMessageBox::critical(window, window->windowTitle(), message); };
}

}  // namespace cs::gui
