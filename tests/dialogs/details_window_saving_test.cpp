// The window's writes: note (RTF), cheats, link; failures and new cheats.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <filesystem>

#include "core/rom/rom_record.h"
#include "dialogs/format_buttons.h"
#include "dialogs/input_box.h"
#include "dialogs/url_label.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::Exists;
using cs::test::ReadFile;
using cs::test::WriteFile;

// Checks what the window writes to a ROM's side files when the note, cheats or link are saved, and
// what comes back when the ROM is shown again. The fixture adds one ROM and fills the window with
// it before each test, so the side file paths are set by the time a save button is clicked. The
// tests edit a box or answer the link box, then compare the bytes on disk, the status texts and
// the errors. Another ShowRom fills the window from the files again, which tells what was stored
// from what merely stood in the boxes.
class TromSavingTest : public TromTest {
 protected:
  TromSavingTest() { ShowRom(rom); }

  // The first setPosition sets anchor and cursor, the second moves the cursor alone, and the text
  // between is selected. A cursor made from the document is separate from the one on screen, so it
  // has to be handed back with setTextCursor for the format buttons to act on it.
  void SelectWord(int start, int length) {
    QTextCursor cursor(window->Note().edit->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    window->Note().edit->setTextCursor(cursor);
  }

  // Gives a cursor without a selection, whose charFormat() is that of the character before the
  // position.
  QTextCursor At(int position) {
    QTextCursor cursor(window->Note().edit->document());
    cursor.setPosition(position);
    return cursor;
  }

  // Answers the link box with text (OK) or cancels it (nullopt).
  void AnswerLinkBox(std::optional<QString> text) {
    // The answer is arranged before the click because the click opens a modal box, which has to be
    // closed from inside its own event loop. When this method returns, the box is answered and the
    // results can be checked.
    WhenModalOpens([text](QWidget* modal) {
      auto* box = qobject_cast<InputBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Link");
      EXPECT_EQ(box->PromptLabel()->text(), "Enter URL for this ROM:");
      if (text) {
        box->Edit()->setText(*text);
        box->OkButton()->click();
      } else {
        box->CancelButton()->click();
      }
    });
    window->Info().editLinkButton->click();
  }

  // Initialised before the constructor's body runs, so ShowRom(rom) gets the finished path
  // although the member stands last.
  std::string rom = AddRom("save me.v64", "SAVE ME");
};

// Every format a button sets survives a save and a fresh fill from the file.
TEST_F(TromSavingTest, NoteFormatsSurviveSaveAndReload) {
  struct Case {
    FormatKind button;
    // Looks for the format where it is kept: on the character for bold, italic, underline and
    // strike-out, on the block for alignment and bullets.
    std::function<bool(const QTextCursor& inWord)> has;
  };
  const Case cases[] = {
      {FormatKind::kBold, [](const QTextCursor& c) { return c.charFormat().fontWeight() >= QFont::Bold; }},
      {FormatKind::kItalic, [](const QTextCursor& c) { return c.charFormat().fontItalic(); }},
      {FormatKind::kUnderline, [](const QTextCursor& c) { return c.charFormat().fontUnderline(); }},
      {FormatKind::kStrikeOut, [](const QTextCursor& c) { return c.charFormat().fontStrikeOut(); }},
      {FormatKind::kAlignCenter,
       [](const QTextCursor& c) { return (c.blockFormat().alignment() & Qt::AlignHCenter) != 0; }},
      {FormatKind::kAlignRight,
       [](const QTextCursor& c) { return (c.blockFormat().alignment() & Qt::AlignRight) != 0; }},
      {FormatKind::kBullet, [](const QTextCursor& c) { return c.block().textList() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(window->Note().formatButtons->Button(c.button)->objectName().toStdString());
    window->Note().edit->setPlainText("first line\nmiddle word here\nlast line");
    // "first line" and its line break take 11 places and "middle " 7 more, so "word" starts at 18.
    // At(20) then reads the format of its "o", and At(3) that of a letter in the first line.
    SelectWord(18, 4);  // "word"
    window->Note().formatButtons->Button(c.button)->click();
    // Checked before the save, so a button that does nothing is not taken for a format lost in the
    // file.
    ASSERT_TRUE(c.has(At(20)));
    window->Note().saveButton->click();
    EXPECT_EQ(statuses.value(statuses.size() - 1), "Note saved.");
    // rfind with start 0 can match at the beginning alone, so this tests for the prefix.
    EXPECT_TRUE(ReadFile(Ram("save me.txt")).rfind("{\\rtf", 0) == 0);

    // Emptied first, so the text found after the refill must come from the file.
    window->Note().edit->clear();
    ShowRom(rom);
    EXPECT_EQ(window->Note().edit->toPlainText(), "first line\nmiddle word here\nlast line");
    EXPECT_TRUE(c.has(At(20)));
    EXPECT_FALSE(c.has(At(3)));  // the first line stays plain
  }
}

TEST_F(TromSavingTest, PlainTextNoteTurnsIntoRichTextWhenSaved) {
  // Written after the fixture's own fill, so the ROM is shown again to load it.
  WriteFile(Ram("save me.txt"), "just text");
  ShowRom(rom);
  window->Note().saveButton->click();
  EXPECT_TRUE(ReadFile(Ram("save me.txt")).rfind("{\\rtf", 0) == 0);
  ShowRom(rom);
  EXPECT_EQ(window->Note().edit->toPlainText(), "just text");
}

TEST_F(TromSavingTest, CheatsWrittenWithCrLfByteForByte) {
  struct Case {
    const char* file;
  };
  // The rows keep a blank line in the middle, and an empty file that must stay empty and not gain
  // a line end.
  const Case cases[] = {{"name=a\r\ncode=80000000 0001\r\n"}, {"one\r\n\r\nthree\r\n"}, {""}, {"x\r\n"}};
  for (const Case& c : cases) {
    WriteFile(Ram("save me.zcc"), c.file);
    ShowRom(rom);
    // With the loaded file gone, the bytes compared below are certain to come from the save.
    std::remove(Ram("save me.zcc").c_str());
    window->Cheats().saveButton->click();
    EXPECT_EQ(ReadFile(Ram("save me.zcc")), c.file);
    EXPECT_EQ(statuses.value(statuses.size() - 1), "Cheat saved.");
  }
  window->Cheats().edit->setPlainText("typed\nby hand");
  window->Cheats().saveButton->click();
  // Each line gets its CR LF, the last one too, though the box holds no line break at its end.
  EXPECT_EQ(ReadFile(Ram("save me.zcc")), "typed\r\nby hand\r\n");
}

TEST_F(TromSavingTest, NewCheatTwiceAppendsFourLinesAndWritesNothing) {
  for (const QString& before : {QString(), QString("name=old\ncode=1")}) {
    window->Cheats().edit->setPlainText(before);
    statuses.clear();
    window->Cheats().newButton->click();
    window->Cheats().newButton->click();
    QStringList expected;
    // Splitting an empty string gives one empty entry, so an empty box is treated apart; the new
    // cheat must then start on the first line.
    if (!before.isEmpty()) expected = before.split('\n');
    expected << "name=new cheat"
             << "code=00000000 0000"
             << "name=new cheat"
             << "code=00000000 0000";
    EXPECT_EQ(window->Cheats().edit->toPlainText().split('\n'), expected);
    // The button changes the box alone; the file waits for the save button.
    EXPECT_FALSE(Exists(Ram("save me.zcc")));
    EXPECT_TRUE(statuses.isEmpty());
  }
}

TEST_F(TromSavingTest, LinkBoxOkWritesTheTextExactlyAsTyped) {
  struct Case {
    const char* typed;
  };
  const Case cases[] = {{"  www.example.org/game  "}, {"http://example.org/a|b"}, {""}};
  for (const Case& c : cases) {
    AnswerLinkBox(QString(c.typed));
    EXPECT_EQ(window->Info().link->text(), c.typed);
    EXPECT_EQ(window->Info().link->Url(), c.typed);
    // One CR LF follows the text as typed, blanks included, so an empty link leaves a file of just
    // the line end.
    EXPECT_EQ(ReadFile(Ram("save me.txl")), std::string(c.typed) + "\r\n");
  }
  // The empty link reads back empty through the record.
  ShowRom(rom);
  EXPECT_EQ(window->Info().link->text(), "");
  EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(TromSavingTest, LinkBoxShowsTheCurrentUrlAndCancelChangesNothing) {
  // The second line is not part of the link, but it shows whether Cancel wrote the file: a save
  // from the box would have dropped it.
  WriteFile(Ram("save me.txl"), "http://old.example/\r\nmore\r\n");
  ShowRom(rom);
  WhenModalOpens([](QWidget* modal) {
    auto* box = qobject_cast<InputBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Edit()->text(), "http://old.example/");
    box->Edit()->setText("http://new.example/");
    box->CancelButton()->click();
  });
  window->Info().editLinkButton->click();
  EXPECT_EQ(window->Info().link->text(), "http://old.example/");
  EXPECT_EQ(ReadFile(Ram("save me.txl")), "http://old.example/\r\nmore\r\n");
}

// A failed write is reported as an error, shows no success text, and leaves the old file.
TEST_F(TromSavingTest, FailedWritesAreReportedAndKeepTheOldFile) {
  struct Case {
    const char* name;
    QToolButton* button;  // none for the link, whose button asks first
    const char* target;
  };
  const Case cases[] = {{"note", window->Note().saveButton, "save me.txt"},
                        {"cheats", window->Cheats().saveButton, "save me.zcc"},
                        {"link", nullptr, "save me.txl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory in the file's place cannot be replaced by a file.
    std::filesystem::create_directories(Ram(c.target));
    // The file inside stands for the old contents, so their loss would show.
    WriteFile(Ram(c.target) + "/inside", "old");
    statuses.clear();
    errors.clear();
    window->Note().edit->setPlainText("changed note");
    window->Cheats().edit->setPlainText("changed cheats");
    if (c.button == nullptr) {
      AnswerLinkBox(QString("http://new.example/"));
      // The new link stays on the label although it could not be written, just as the boxes keep
      // their edits below.
      EXPECT_EQ(window->Info().link->text(), "http://new.example/");
    } else {
      c.button->click();
    }
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(ReadFile(Ram(c.target) + "/inside"), "old");
    // The user's edits must survive the failure, or there would be nothing left to save again.
    EXPECT_EQ(window->Note().edit->toPlainText(), "changed note");
    EXPECT_EQ(window->Cheats().edit->toPlainText(), "changed cheats");
    std::filesystem::remove_all(Ram(c.target));
  }
}

// Cheat lists written on another system: the cheat box shows their text, and a
// save without edits keeps every character of it.
TEST_F(TromTest, CheatFileInEitherEncodingKeepsItsCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In Windows-1252 the ü is the byte FC and the euro sign 80; in UTF-8 they are C3 BC and E2 82
  // AC. FC cannot occur in valid UTF-8, so the first row cannot be read as such.
  const Case cases[] = {
      {"Windows-1252", "name=M\xfcnchhausen \x80\r\ncode=80000000 0001\r\n"},
      {"UTF-8", "name=M\xc3\xbcnchhausen \xe2\x82\xac\r\ncode=80000000 0001\r\n"},
  };
  const std::string rom = AddRom("enc.v64");
  const QString expected = QString::fromUtf8("name=Münchhausen €\ncode=80000000 0001");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Ram("enc.zcc"), c.bytes);
    ShowRom(rom);
    EXPECT_EQ(window->Cheats().edit->toPlainText(), expected);
    window->Cheats().saveButton->click();
    ShowRom(rom);
    // Compares the text after a reload and not the bytes, which leaves open the encoding the save
    // uses.
    EXPECT_EQ(window->Cheats().edit->toPlainText(), expected);
  }
}

}  // namespace
}  // namespace cs::gui::test
