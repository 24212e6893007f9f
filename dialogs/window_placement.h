#pragma once
// Keeps a window's position and state between runs, per window class, in the
// user's settings store: the registry under "Software\cartshelf64\<class>" on
// Windows, Qt's native settings file elsewhere.
#include <QString>

class QWidget;

namespace cs::gui {

// Moves window to its saved position and state; nothing when none is saved.
void RestorePlacement(QWidget* window, const QString& windowClass);

// Saves window's position and state.
void SavePlacement(const QWidget* window, const QString& windowClass);

}  // namespace cs::gui
