#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace cs::gui {

namespace {
constexpr auto kProgramName = "cartshelf64";

QSettings PlacementStore() {
#ifdef Q_OS_WIN
  return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + kProgramName, QSettings::NativeFormat);
#else
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, kProgramName, kProgramName);
#endif
}
// size, made no larger than the available part of window's screen and no
// smaller than the window allows.
QSize BoundedByScreen(const QWidget* window, QSize size) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    size = size.boundedTo(screen->availableGeometry().size() - frame);
  }
  return size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
}

}  // namespace

void RestorePlacement(QWidget* window, const QString& windowClass) {
  QSettings store = PlacementStore();
  store.beginGroup(windowClass);
  const QByteArray geometry = store.value("Geometry").toByteArray();
  if (!geometry.isEmpty()) window->restoreGeometry(geometry);
  // The size on its own as well: a window that can be resized comes back at
  // its last size, yet never larger than the screen it now opens on.
  const QSize size = store.value("Size").toSize();
  if (size.isValid()) window->resize(BoundedByScreen(window, size));
  if (store.value("Minimized", false).toBool()) window->setWindowState(window->windowState() | Qt::WindowMinimized);
  store.endGroup();
}

void SavePlacement(const QWidget* window, const QString& windowClass) {
  QSettings store = PlacementStore();
  store.beginGroup(windowClass);
  store.setValue("Geometry", window->saveGeometry());
  store.setValue("Minimized", window->isMinimized());
  store.setValue("Size",
                 window->isMaximized() || window->isFullScreen() ? window->normalGeometry().size() : window->size());
  store.endGroup();
  store.sync();
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace cs::gui
