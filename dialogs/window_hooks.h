#pragma once
// What the dialogs hand to the desktop and to the user through replaceable
// hooks (tests and other desktops put their own in), with the defaults each
// window starts with.
#include <QString>
#include <QUrl>
#include <functional>

class QMessageBox;
class QWidget;

namespace cs::gui {

using LinkOpener = std::function<bool(const QUrl&)>;    // the desktop's "open" action
using ErrorSink = std::function<void(const QString&)>;  // a failure the user must acknowledge
// True while the main window runs a transfer, which may be writing the very
// files a dialog would change.
using TransferCheck = std::function<bool()>;

// QDesktopServices::openUrl.
LinkOpener DesktopLinkOpener();

// A critical message box over window, under the window's title.
ErrorSink ErrorBoxOver(QWidget* window);

// A critical message box with an OK button, not yet shown. The message is
// shown as plain text: the paths and names in it are never read as markup.
QMessageBox* NewErrorBox(QWidget* parent, const QString& title, const QString& message);

}  // namespace cs::gui
