#pragma once
// The cheat list of the details window: a plain-text box with the buttons
// for a new cheat and for saving. The window's layout creates the controls
// at their places; the editor shows a cheat file and gives the box as one.
#include <QString>
#include <string>

#include "core/files/side_files.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace cs::gui {

class DetailsCheatEditor {
 public:
  // Shows the cheat file's content, an empty box when there is none. Returns
  // a problem text for the status line when the file could not be read.
  QString Show(const SideFileContent& file);
  // The box as the bytes of a cheat file.
  std::string FileBytes() const;
  // Adds the lines of a new cheat at the end and puts the cursor there.
  void AddCheat();

  QLabel* caption = nullptr;
  QPlainTextEdit* edit = nullptr;
  QToolButton* newButton = nullptr;
  QToolButton* saveButton = nullptr;
};

}  // namespace cs::gui
