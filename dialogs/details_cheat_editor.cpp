#include "dialogs/details_cheat_editor.h"

#include <QPlainTextEdit>

#include "core/files/cheat_list.h"
#include "dialogs/richtext/rtf_codec.h"
#include "ui/text_bytes.h"

namespace cs::gui {

QString DetailsCheatEditor::Show(const SideFileContent& file) {
  edit->clear();
  if (file.kind == SideFileContent::Kind::kRead) {
    // Cheat lists are shared between systems: one written in the Windows
    // code page must not turn into replacement characters here, which a save
    // would then write over the real ones.
    const std::string text = CheatTextFromFile(file.bytes);
    edit->setPlainText(richtext::DecodePlainText(QByteArray(text.data(), qsizetype(text.size()))));
  }
  if (file.kind == SideFileContent::Kind::kUnreadable)
    return QStringLiteral("Cheats could not be read: ") + FromBytes(file.error);
  return {};
}

std::string DetailsCheatEditor::FileBytes() const { return CheatFileFromText(ToBytes(edit->toPlainText())); }

void DetailsCheatEditor::AddCheat() {
  edit->setPlainText(FromBytes(WithNewCheat(ToBytes(edit->toPlainText()))));
  edit->moveCursor(QTextCursor::End);
}

}  // namespace cs::gui
