/*
 * Supplies the default hooks: links go to the desktop, errors to a modal box.
 */
#include "dialogs/window_hooks.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QWidget>
#include <memory>

namespace cs::gui {

LinkOpener DesktopLinkOpener() { return &QDesktopServices::openUrl; }

ErrorSink ErrorBoxOver(QWidget* window) {
  // Keeps a bare pointer, so the window must outlive the sink. The title is read at each error.
  return [window](const QString& message) {
    std::unique_ptr<QMessageBox> box(NewErrorBox(window, window->windowTitle(), message));
    box->exec();
  };
}

QMessageBox* NewErrorBox(QWidget* parent, const QString& title, const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  return box;
}

}  // namespace cs::gui
