// A note formatted with all eight buttons at once, saved from the window and
// loaded by a fresh fill: every format is back and the buttons show it.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include "dialogs/format_buttons.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::ReadFile;
using cs::test::WriteFile;

class NoteFormatsTest : public TromTest {
 protected:
  NoteFormatsTest() { ShowRom(rom); }

  QTextEdit& note() { return *window->note(); }
  FormatButtons& buttons() { return *window->formatButtons(); }

  // Selects the first occurrence of word (the caret at its middle when caretOnly).
  void Select(const QString& word, bool caretOnly = false) {
    QTextCursor found = note().document()->find(word);
    ASSERT_FALSE(found.isNull()) << word.toStdString();
    if (caretOnly) found.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    note().setTextCursor(found);
  }

  void Press(FormatKind kind) { buttons().button(kind)->click(); }

  // What the buttons show with the caret inside word, in button order.
  std::vector<FormatState> StatesAt(const QString& word) {
    Select(word, true);
    std::vector<FormatState> states;
    for (int i = 0; i < kFormatKinds; ++i) states.push_back(buttons().state(static_cast<FormatKind>(i)));
    return states;
  }

  std::string rom = AddRom("formats.v64", "FORMATS");
};

constexpr FormatState X = FormatState::On;
constexpr FormatState o = FormatState::Off;

TEST_F(NoteFormatsTest, EveryButtonsFormatSurvivesSaveAndFill) {
  note().setPlainText("plain boldword italicword underword strikeword allfour\n"
                      "left paragraph\ncentred paragraph\nright paragraph\n"
                      "bullet one\nbullet two\ncentred bullet\nafter bullets");
  struct Style {
    const char* word;
    std::vector<FormatKind> presses;
  };
  const Style styles[] = {
      {"boldword", {FormatKind::Bold}},
      {"italicword", {FormatKind::Italic}},
      {"underword", {FormatKind::Underline}},
      {"strikeword", {FormatKind::StrikeOut}},
      {"allfour", {FormatKind::Bold, FormatKind::Italic, FormatKind::Underline, FormatKind::StrikeOut}},
      // Left after centre: an explicit left must not stay centred.
      {"left paragraph", {FormatKind::AlignCenter, FormatKind::AlignLeft}},
      {"centred paragraph", {FormatKind::AlignCenter}},
      {"right paragraph", {FormatKind::AlignRight}},
      {"bullet one", {FormatKind::Bullet}},
      {"bullet two", {FormatKind::Bullet}},
      {"centred bullet", {FormatKind::Bullet, FormatKind::AlignCenter}},
  };
  for (const Style& style : styles) {
    Select(style.word);
    for (FormatKind kind : style.presses) Press(kind);
  }

  struct Expect {
    const char* word;
    std::vector<FormatState> states;  // B I U S left centre right bullet
  };
  const Expect expected[] = {
      {"plain", {o, o, o, o, X, o, o, o}},
      {"boldword", {X, o, o, o, X, o, o, o}},
      {"italicword", {o, X, o, o, X, o, o, o}},
      {"underword", {o, o, X, o, X, o, o, o}},
      {"strikeword", {o, o, o, X, X, o, o, o}},
      {"allfour", {X, X, X, X, X, o, o, o}},
      {"left paragraph", {o, o, o, o, X, o, o, o}},
      {"centred paragraph", {o, o, o, o, o, X, o, o}},
      {"right paragraph", {o, o, o, o, o, o, X, o}},
      {"bullet one", {o, o, o, o, X, o, o, X}},
      {"bullet two", {o, o, o, o, X, o, o, X}},
      {"centred bullet", {o, o, o, o, o, X, o, X}},
      {"after bullets", {o, o, o, o, X, o, o, o}},
  };
  const auto check = [&] {
    for (const Expect& e : expected) EXPECT_EQ(StatesAt(e.word), e.states) << e.word;
  };
  {
    SCOPED_TRACE("as formatted");
    check();
  }
  const QString text = note().toPlainText();
  window->button(2)->click();
  ASSERT_EQ(statuses.value(statuses.size() - 1), "Note saved.");

  ShowRom(AddRom("other.v64"));
  ASSERT_TRUE(note().toPlainText().isEmpty());
  ShowRom(rom);
  SCOPED_TRACE(ReadFile(Ram("formats.txt")));
  EXPECT_EQ(note().toPlainText(), text);
  check();
  // The two bullet items that follow each other stay one list.
  Select("bullet one", true);
  const QTextList* list = note().textCursor().block().textList();
  ASSERT_NE(list, nullptr);
  Select("bullet two", true);
  EXPECT_EQ(note().textCursor().block().textList(), list);
  // The text keeps the note's size: 12 pixels at the screen's resolution.
  Select("plain", true);
  EXPECT_EQ(QFontInfo(note().textCursor().charFormat().font()).pixelSize(), 12);
}

// A note as the earlier program's rich-edit box stored it shows its formats on
// the buttons, and saving it again from the window loses none of them.
TEST_F(NoteFormatsTest, RichEditNoteKeepsItsFormatsThroughTheWindow) {
  WriteFile(Ram("formats.txt"),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
            "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs18 M\\'fcller \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  "
            "\\strike gone\\strike0  \\u8364?uro\\par\r\n"
            "\\pard\\qc centred\\par\r\n\\pard\\qr right\\par\r\n"
            "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-720\\li720 item one\\par\r\n"
            "{\\pntext\\f1\\'b7\\tab}item two\\par\r\n\\pard end\\par\r\n}\r\n");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as stored by rich-edit" : "saved from the window");
    ShowRom(rom);
    EXPECT_EQ(note().toPlainText(), QString::fromUtf8("Müller bold italic under gone €uro\ncentred\nright\nitem one\nitem two\nend"));
    EXPECT_EQ(StatesAt("bold"), (std::vector<FormatState>{X, o, o, o, X, o, o, o}));
    EXPECT_EQ(StatesAt("italic"), (std::vector<FormatState>{o, X, o, o, X, o, o, o}));
    EXPECT_EQ(StatesAt("under"), (std::vector<FormatState>{o, o, X, o, X, o, o, o}));
    EXPECT_EQ(StatesAt("gone"), (std::vector<FormatState>{o, o, o, X, X, o, o, o}));
    EXPECT_EQ(StatesAt("centred"), (std::vector<FormatState>{o, o, o, o, o, X, o, o}));
    EXPECT_EQ(StatesAt("right"), (std::vector<FormatState>{o, o, o, o, o, o, X, o}));
    EXPECT_EQ(StatesAt("item one"), (std::vector<FormatState>{o, o, o, o, X, o, o, X}));
    EXPECT_EQ(StatesAt("item two"), (std::vector<FormatState>{o, o, o, o, X, o, o, X}));
    EXPECT_EQ(StatesAt("end"), (std::vector<FormatState>{o, o, o, o, X, o, o, o}));
    // The selection over "bold italic" has each of the two styles in part.
    Select("bold italic");
    EXPECT_EQ(buttons().state(FormatKind::Bold), FormatState::Mixed);
    EXPECT_EQ(buttons().state(FormatKind::Italic), FormatState::Mixed);
    EXPECT_EQ(buttons().state(FormatKind::Underline), FormatState::Off);
    window->button(2)->click();
  }
}

}  // namespace
}  // namespace cs::gui::test
