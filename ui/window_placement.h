#pragma once
// Where a top-level window appears: its position, size and state kept between runs,
// per window class, in the user's settings store (the registry under
// "Software\cartshelf64\<class>" on Windows, Qt's native settings file
// elsewhere), or the middle of its screen for windows that keep none.
#include <QString>

class QWidget;

namespace cs::gui {

// Moves window to its saved position, size and state; nothing when none is saved.
void RestorePlacement(QWidget* window, const QString& windowClass);

// Saves window's position, size and state.
void SavePlacement(const QWidget* window, const QString& windowClass);

// Moves a top-level window to the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

}  // namespace cs::gui
