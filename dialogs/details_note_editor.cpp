/*
 * Loads a note file's bytes into the text box's document and writes that document back as RTF,
 * both through the rich-text codec.
 */
#include "dialogs/details_note_editor.h"

#include <QTextCharFormat>
#include <QTextEdit>

#include "dialogs/format_buttons.h"
#include "dialogs/richtext/rtf_codec.h"
#include "ui/text_bytes.h"

namespace cs::gui {

QString DetailsNoteEditor::Show(const SideFileContent& file) {
  edit->clear();
  // clear() keeps the current format when the cursor already stands at the start, so it is reset
  // explicitly.
  edit->setCurrentCharFormat(QTextCharFormat());
  if (file.kind == SideFileContent::Kind::kRead) {
    richtext::LoadNote(QByteArray(file.bytes.data(), qsizetype(file.bytes.size())), edit->document());
  }
  // Undo must not bring back an empty box or another ROM's note.
  edit->document()->clearUndoRedoStacks();
  edit->document()->setModified(false);
  edit->moveCursor(QTextCursor::Start);
  formatButtons->Refresh();
  // Tested last, so an unreadable file still leaves an empty, unmodified box.
  if (file.kind == SideFileContent::Kind::kUnreadable)
    return QStringLiteral("Note could not be read: ") + FromBytes(file.error);
  return {};
}

QByteArray DetailsNoteEditor::FileBytes() const { return richtext::WriteRtf(*edit->document()); }

}  // namespace cs::gui
