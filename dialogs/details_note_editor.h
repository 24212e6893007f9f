#pragma once
// The note of the details window: a rich-text box with its format buttons and
// the print and save buttons. The window's layout creates the controls at
// their places; the editor shows a note file and gives the box as one.
#include <QByteArray>
#include <QString>

#include "core/files/side_files.h"

class QLabel;
class QTextEdit;
class QToolButton;

namespace cs::gui {

class FormatButtons;

class DetailsNoteEditor {
 public:
  // Shows the note file's content, an empty box when there is none, with no
  // undo back to what was there before. Returns a problem text for the status
  // line when the file could not be read.
  QString Show(const SideFileContent& file);
  // The box as the bytes of a note file.
  QByteArray FileBytes() const;

  QLabel* caption = nullptr;
  QTextEdit* edit = nullptr;
  FormatButtons* formatButtons = nullptr;
  QToolButton* printButton = nullptr;
  QToolButton* saveButton = nullptr;
};

}  // namespace cs::gui
