// The note's format buttons: what they apply, the state they show, and every
// format kept through a save and a fresh fill.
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

// Works the note editor's format buttons and compares the states they report with the formats in
// the document. The helpers first place the editor's own cursor, because the buttons act on and
// report about the current selection or caret; a test must therefore select before it presses or
// reads a state. The tests on this fixture cover single buttons and the refresh on a fill.
// NoteFormatsTest builds on it to send whole notes through the save button and back from the file
// in the RAM directory.
class FormatButtonsTest : public TromTest {
 protected:
  FormatButtons& Buttons() { return *window->Note().formatButtons; }
  QTextEdit& Note() { return *window->Note().edit; }

  // Positions count the gaps between characters, so 6 to 12 covers six characters. The start
  // becomes the anchor and the end the caret. The cursor is a copy, and the editor sees the
  // selection only once setTextCursor hands it back.
  void Select(int start, int end) {
    QTextCursor cursor(Note().document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Note().setTextCursor(cursor);
  }
  void Caret(int position) { Select(position, position); }

  // Apply is told the wanted state, so the result doesn't depend on what the selection had before,
  // as it does with a click. The range stays selected afterwards.
  void Style(int start, int end, FormatKind kind) {
    Select(start, end);
    Buttons().Apply(kind, true);
  }
};

// "plain STYLED plain": whole text mixed, the styled word on, a plain word off.
TEST_F(FormatButtonsTest, StyleButtonsShowOnOffAndMixed) {
  for (FormatKind kind : {FormatKind::kBold, FormatKind::kItalic, FormatKind::kUnderline, FormatKind::kStrikeOut}) {
    SCOPED_TRACE(Buttons().Button(kind)->objectName().toStdString());
    Note().setPlainText("plain STYLED plain");
    Style(6, 12, kind);
    struct Case {
      int start, end;
      FormatState expected;
    };
    // STYLED fills 6 to 12 of the 18 characters. The range 4 to 8 takes "n" and a space from the
    // plain part and "ST" from the styled one, so it is mixed; 9 and 2 are bare carets inside a
    // styled and a plain word.
    const Case cases[] = {
        {0, 18, FormatState::kMixed}, {6, 12, FormatState::kOn}, {0, 5, FormatState::kOff},
        {4, 8, FormatState::kMixed},  {9, 9, FormatState::kOn},  {2, 2, FormatState::kOff},
    };
    for (const Case& c : cases) {
      Select(c.start, c.end);
      EXPECT_EQ(Buttons().State(kind), c.expected) << c.start << ".." << c.end;
      // A mixed button is unchecked just like one that is off, so the "mixed" property is what
      // tells the two apart.
      EXPECT_EQ(Buttons().Button(kind)->isChecked(), c.expected == FormatState::kOn);
      EXPECT_EQ(Buttons().Button(kind)->property("mixed").toBool(), c.expected == FormatState::kMixed);
    }
  }
}

TEST_F(FormatButtonsTest, ClickOnMixedSelectionStylesAllThenRemovesIt) {
  Note().setPlainText("plain BOLD plain");
  Style(6, 10, FormatKind::kBold);
  Select(0, 16);
  ASSERT_EQ(Buttons().State(FormatKind::kBold), FormatState::kMixed);
  Buttons().Button(FormatKind::kBold)->click();
  EXPECT_EQ(Buttons().State(FormatKind::kBold), FormatState::kOn);
  // One position inside each of the three words. The separate cursor reads the document itself,
  // not the button's opinion of it, and leaves the editor's selection of 0 to 16 in place for the
  // second click.
  for (int position : {1, 8, 15}) {
    QTextCursor at(Note().document());
    at.setPosition(position);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold) << position;
  }
  Buttons().Button(FormatKind::kBold)->click();
  Select(0, 16);
  EXPECT_EQ(Buttons().State(FormatKind::kBold), FormatState::kOff);
}

TEST_F(FormatButtonsTest, StyleAtTheCaretAppliesToWhatIsTypedNext) {
  Note().setPlainText("abc");
  Caret(3);
  // With nothing selected there is no text to change, so the style has to wait at the caret until
  // the insertion picks it up. "def" then occupies 3 to 6, and "abc" before it must stay plain.
  Buttons().Button(FormatKind::kItalic)->click();
  Note().insertPlainText("def");
  Select(3, 6);
  EXPECT_EQ(Buttons().State(FormatKind::kItalic), FormatState::kOn);
  Select(0, 3);
  EXPECT_EQ(Buttons().State(FormatKind::kItalic), FormatState::kOff);
}

TEST_F(FormatButtonsTest, AlignmentButtonsFollowTheCurrentParagraph) {
  Note().setPlainText("one\ntwo\nthree");
  // Left comes last so that it has to undo a real right alignment; tried first, it would pass on
  // the default alone.
  for (FormatKind kind : {FormatKind::kAlignCenter, FormatKind::kAlignRight, FormatKind::kAlignLeft}) {
    Select(4, 6);  // inside "two"
    Buttons().Button(kind)->click();
    // The first paragraph was outside the selection and must still be left-aligned.
    Caret(0);
    EXPECT_EQ(Buttons().State(FormatKind::kAlignLeft), FormatState::kOn);
    Caret(5);
    for (FormatKind other : {FormatKind::kAlignLeft, FormatKind::kAlignCenter, FormatKind::kAlignRight}) {
      EXPECT_EQ(Buttons().State(other), other == kind ? FormatState::kOn : FormatState::kOff);
    }
  }
}

TEST_F(FormatButtonsTest, BulletButtonSwitchesBulletsOfSelectedParagraphs) {
  Note().setPlainText("one\ntwo\nthree");
  // The selection covers both paragraphs only in part, yet a bullet belongs to the whole
  // paragraph. Both must land in the same list object, not in two lists of one item.
  Select(1, 5);  // "one" and "two"
  Buttons().Button(FormatKind::kBullet)->click();
  const QTextDocument* document = Note().document();
  ASSERT_NE(document->findBlockByNumber(0).textList(), nullptr);
  EXPECT_EQ(document->findBlockByNumber(0).textList(), document->findBlockByNumber(1).textList());
  EXPECT_EQ(document->findBlockByNumber(0).textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(document->findBlockByNumber(2).textList(), nullptr);
  Caret(1);
  EXPECT_EQ(Buttons().State(FormatKind::kBullet), FormatState::kOn);
  Caret(10);
  EXPECT_EQ(Buttons().State(FormatKind::kBullet), FormatState::kOff);

  // Position 10 lies in "three", which never had a bullet, so removal also has to cope with a
  // paragraph that is in no list.
  Select(0, 10);
  Buttons().Apply(FormatKind::kBullet, false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(document->findBlockByNumber(i).textList(), nullptr) << i;
    // Leaving the list must not leave its indentation behind.
    EXPECT_EQ(document->findBlockByNumber(i).blockFormat().indent(), 0) << i;
  }
  EXPECT_EQ(Note().toPlainText(), "one\ntwo\nthree");
}

TEST_F(FormatButtonsTest, FillRefreshesTheButtons) {
  // The note is found by the ROM's base name, f.txt for f.v64. Its only paragraph is bold and
  // centred, so both buttons must be on right after the fill, with no click or cursor move. g.v64
  // has no note, and the fill for it must clear both states again.
  cs::test::WriteFile(Ram("f.txt"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\qc\\b bold centred\\b0\\par}");
  ShowRom(AddRom("f.v64"));
  EXPECT_EQ(Buttons().State(FormatKind::kBold), FormatState::kOn);
  EXPECT_EQ(Buttons().State(FormatKind::kAlignCenter), FormatState::kOn);
  ShowRom(AddRom("g.v64"));
  EXPECT_EQ(Buttons().State(FormatKind::kBold), FormatState::kOff);
  EXPECT_EQ(Buttons().State(FormatKind::kAlignLeft), FormatState::kOn);
}

// A note formatted with all eight buttons at once, saved from the window and
// loaded by a fresh fill: every format is back and the buttons show it.
class NoteFormatsTest : public FormatButtonsTest {
 protected:
  // The base constructor has already made the directories and the window, and the rom member is
  // initialized before this body runs, so the ROM file exists by now. Showing it makes formats.txt
  // the note that gets saved.
  NoteFormatsTest() { ShowRom(rom); }

  // Selects the first occurrence of word (the caret at its middle when caretOnly).
  void Select(const QString& word, bool caretOnly = false) {
    // This overload hides Select(int, int) within this class, while Caret and Style in the base
    // still use that one. The search starts at the top of the document, so a word that occurs
    // twice gives its first place.
    QTextCursor found = Note().document()->find(word);
    ASSERT_FALSE(found.isNull()) << word.toStdString();
    // Moving without KeepAnchor drops the selection. The middle keeps the caret off the word's
    // edges, where the neighbouring text's format could be the one reported.
    if (caretOnly) found.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    Note().setTextCursor(found);
  }

  void Press(FormatKind kind) { Buttons().Button(kind)->click(); }

  // What the buttons show with the caret inside word, in button order.
  std::vector<FormatState> StatesAt(const QString& word) {
    Select(word, true);
    std::vector<FormatState> states;
    // Relies on the FormatKind values running from 0 without gaps in button order; the expected
    // rows below are written in that same order.
    for (int i = 0; i < kFormatKinds; ++i) states.push_back(Buttons().State(static_cast<FormatKind>(i)));
    return states;
  }

  std::string rom = AddRom("formats.v64", "FORMATS");
};

// Short names let a row of eight states read as a pattern: {X, o, o, o, X, o, o, o} is bold and
// left-aligned.
constexpr FormatState X = FormatState::kOn;
constexpr FormatState o = FormatState::kOff;

TEST_F(NoteFormatsTest, EveryButtonsFormatSurvivesSaveAndFill) {
  Note().setPlainText(
      "plain boldword italicword underword strikeword allfour\n"
      "left paragraph\ncentred paragraph\nright paragraph\n"
      "bullet one\nbullet two\ncentred bullet\nafter bullets");
  struct Style {
    const char* word;
    std::vector<FormatKind> presses;
  };
  const Style styles[] = {
      {"boldword", {FormatKind::kBold}},
      {"italicword", {FormatKind::kItalic}},
      {"underword", {FormatKind::kUnderline}},
      {"strikeword", {FormatKind::kStrikeOut}},
      {"allfour", {FormatKind::kBold, FormatKind::kItalic, FormatKind::kUnderline, FormatKind::kStrikeOut}},
      // Left after centre: an explicit left must not stay centred.
      {"left paragraph", {FormatKind::kAlignCenter, FormatKind::kAlignLeft}},
      {"centred paragraph", {FormatKind::kAlignCenter}},
      {"right paragraph", {FormatKind::kAlignRight}},
      {"bullet one", {FormatKind::kBullet}},
      {"bullet two", {FormatKind::kBullet}},
      {"centred bullet", {FormatKind::kBullet, FormatKind::kAlignCenter}},
  };
  // Presses toggle, so each style starts from text that doesn't have it yet. The two neighbouring
  // bullets are set by separate clicks, though they are expected to share one list at the end.
  for (const Style& style : styles) {
    Select(style.word);
    for (FormatKind kind : style.presses) Press(kind);
  }

  struct Expect {
    const char* word;
    std::vector<FormatState> states;  // B I U S left centre right bullet
  };
  // "plain" and "after bullets" were never pressed and show that no format spills over. "centred
  // bullet" has the sixth and eighth states on, since alignment and bullet are independent.
  const Expect expected[] = {
      {"plain", {o, o, o, o, X, o, o, o}},           {"boldword", {X, o, o, o, X, o, o, o}},
      {"italicword", {o, X, o, o, X, o, o, o}},      {"underword", {o, o, X, o, X, o, o, o}},
      {"strikeword", {o, o, o, X, X, o, o, o}},      {"allfour", {X, X, X, X, X, o, o, o}},
      {"left paragraph", {o, o, o, o, X, o, o, o}},  {"centred paragraph", {o, o, o, o, o, X, o, o}},
      {"right paragraph", {o, o, o, o, o, o, X, o}}, {"bullet one", {o, o, o, o, X, o, o, X}},
      {"bullet two", {o, o, o, o, X, o, o, X}},      {"centred bullet", {o, o, o, o, o, X, o, X}},
      {"after bullets", {o, o, o, o, X, o, o, o}},
  };
  // Run before the save and again after the reload, so a failure tells whether the buttons or the
  // trip through the file lost the format.
  const auto check = [&] {
    for (const Expect& e : expected) EXPECT_EQ(StatesAt(e.word), e.states) << e.word;
  };
  {
    SCOPED_TRACE("as formatted");
    check();
  }
  const QString text = Note().toPlainText();
  window->Note().saveButton->click();
  // value() gives an empty string for index -1, so a save without any status fails here instead of
  // reading outside the list.
  ASSERT_EQ(statuses.value(statuses.size() - 1), "Note saved.");

  // Another ROM without a note empties the editor, so whatever the second check finds must have
  // come from the file.
  ShowRom(AddRom("other.v64"));
  ASSERT_TRUE(Note().toPlainText().isEmpty());
  ShowRom(rom);
  SCOPED_TRACE(ReadFile(Ram("formats.txt")));
  EXPECT_EQ(Note().toPlainText(), text);
  check();
  // The two bullet items that follow each other stay one list.
  Select("bullet one", true);
  const QTextList* list = Note().textCursor().block().textList();
  ASSERT_NE(list, nullptr);
  Select("bullet two", true);
  EXPECT_EQ(Note().textCursor().block().textList(), list);
  // The text keeps the note's size: 12 pixels at the screen's resolution.
  Select("plain", true);
  EXPECT_EQ(QFontInfo(Note().textCursor().charFormat().font()).pixelSize(), 12);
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
            "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-720\\li720 item "
            "one\\par\r\n"
            "{\\pntext\\f1\\'b7\\tab}item two\\par\r\n\\pard end\\par\r\n}\r\n");
  // Round 0 loads the text above and ends by saving over it; round 1 loads what the window wrote
  // and must pass the same checks.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as stored by rich-edit" : "saved from the window");
    // The constructor showed this ROM before the note existed, so the fill has to be repeated to
    // read the file.
    ShowRom(rom);
    EXPECT_EQ(Note().toPlainText(),
              QString::fromUtf8("Müller bold italic under gone €uro\ncentred\nright\nitem one\nitem two\nend"));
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
    EXPECT_EQ(Buttons().State(FormatKind::kBold), FormatState::kMixed);
    EXPECT_EQ(Buttons().State(FormatKind::kItalic), FormatState::kMixed);
    EXPECT_EQ(Buttons().State(FormatKind::kUnderline), FormatState::kOff);
    window->Note().saveButton->click();
  }
}

}  // namespace
}  // namespace cs::gui::test
