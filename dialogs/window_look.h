#pragma once
// Small pieces of look shared by the configuration and about dialogs.

class QWidget;

namespace cs::gui {

// Moves a top-level window to the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

}  // namespace cs::gui
