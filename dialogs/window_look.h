#pragma once
// Small pieces of look shared by the configuration and about dialogs.
#include <QFont>
#include <QString>

class QWidget;

namespace cs::gui {

// A font of family at a size in pixels (the layouts are pixel-exact).
QFont PixelFont(const QString& family, int pixelSize, bool bold);

// Moves a top-level window to the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

}  // namespace cs::gui
