// The note's format buttons: what they apply and the state they show.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include "dialogs/format_buttons.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

class FormatButtonsTest : public TromTest {
 protected:
  FormatButtons& buttons() { return *window->formatButtons(); }
  QTextEdit& note() { return *window->note(); }

  void Select(int start, int end) {
    QTextCursor cursor(note().document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    note().setTextCursor(cursor);
  }
  void Caret(int position) { Select(position, position); }

  void Style(int start, int end, FormatKind kind) {
    Select(start, end);
    buttons().Apply(kind, true);
  }
};

// "plain STYLED plain": whole text mixed, the styled word on, a plain word off.
TEST_F(FormatButtonsTest, StyleButtonsShowOnOffAndMixed) {
  for (FormatKind kind : {FormatKind::Bold, FormatKind::Italic, FormatKind::Underline, FormatKind::StrikeOut}) {
    SCOPED_TRACE(buttons().button(kind)->objectName().toStdString());
    note().setPlainText("plain STYLED plain");
    Style(6, 12, kind);
    struct Case {
      int start, end;
      FormatState expected;
    };
    const Case cases[] = {
        {0, 18, FormatState::Mixed}, {6, 12, FormatState::On}, {0, 5, FormatState::Off},
        {4, 8, FormatState::Mixed},  {9, 9, FormatState::On},  {2, 2, FormatState::Off},
    };
    for (const Case& c : cases) {
      Select(c.start, c.end);
      EXPECT_EQ(buttons().state(kind), c.expected) << c.start << ".." << c.end;
      EXPECT_EQ(buttons().button(kind)->isChecked(), c.expected == FormatState::On);
      EXPECT_EQ(buttons().button(kind)->property("mixed").toBool(), c.expected == FormatState::Mixed);
    }
  }
}

TEST_F(FormatButtonsTest, ClickOnMixedSelectionStylesAllThenRemovesIt) {
  note().setPlainText("plain BOLD plain");
  Style(6, 10, FormatKind::Bold);
  Select(0, 16);
  ASSERT_EQ(buttons().state(FormatKind::Bold), FormatState::Mixed);
  buttons().button(FormatKind::Bold)->click();
  EXPECT_EQ(buttons().state(FormatKind::Bold), FormatState::On);
  for (int position : {1, 8, 15}) {
    QTextCursor at(note().document());
    at.setPosition(position);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold) << position;
  }
  buttons().button(FormatKind::Bold)->click();
  Select(0, 16);
  EXPECT_EQ(buttons().state(FormatKind::Bold), FormatState::Off);
}

TEST_F(FormatButtonsTest, StyleAtTheCaretAppliesToWhatIsTypedNext) {
  note().setPlainText("abc");
  Caret(3);
  buttons().button(FormatKind::Italic)->click();
  note().insertPlainText("def");
  Select(3, 6);
  EXPECT_EQ(buttons().state(FormatKind::Italic), FormatState::On);
  Select(0, 3);
  EXPECT_EQ(buttons().state(FormatKind::Italic), FormatState::Off);
}

TEST_F(FormatButtonsTest, AlignmentButtonsFollowTheCurrentParagraph) {
  note().setPlainText("one\ntwo\nthree");
  for (FormatKind kind : {FormatKind::AlignCenter, FormatKind::AlignRight, FormatKind::AlignLeft}) {
    Select(4, 6);  // inside "two"
    buttons().button(kind)->click();
    Caret(0);
    EXPECT_EQ(buttons().state(FormatKind::AlignLeft), FormatState::On);
    Caret(5);
    for (FormatKind other : {FormatKind::AlignLeft, FormatKind::AlignCenter, FormatKind::AlignRight}) {
      EXPECT_EQ(buttons().state(other), other == kind ? FormatState::On : FormatState::Off);
    }
  }
}

TEST_F(FormatButtonsTest, BulletButtonSwitchesBulletsOfSelectedParagraphs) {
  note().setPlainText("one\ntwo\nthree");
  Select(1, 5);  // "one" and "two"
  buttons().button(FormatKind::Bullet)->click();
  const QTextDocument* document = note().document();
  ASSERT_NE(document->findBlockByNumber(0).textList(), nullptr);
  EXPECT_EQ(document->findBlockByNumber(0).textList(), document->findBlockByNumber(1).textList());
  EXPECT_EQ(document->findBlockByNumber(0).textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(document->findBlockByNumber(2).textList(), nullptr);
  Caret(1);
  EXPECT_EQ(buttons().state(FormatKind::Bullet), FormatState::On);
  Caret(10);
  EXPECT_EQ(buttons().state(FormatKind::Bullet), FormatState::Off);

  Select(0, 10);
  buttons().Apply(FormatKind::Bullet, false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(document->findBlockByNumber(i).textList(), nullptr) << i;
    EXPECT_EQ(document->findBlockByNumber(i).blockFormat().indent(), 0) << i;
  }
  EXPECT_EQ(note().toPlainText(), "one\ntwo\nthree");
}

TEST_F(FormatButtonsTest, FillRefreshesTheButtons) {
  cs::test::WriteFile(Ram("f.txt"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\qc\\b bold centred\\b0\\par}");
  ShowRom(AddRom("f.v64"));
  EXPECT_EQ(buttons().state(FormatKind::Bold), FormatState::On);
  EXPECT_EQ(buttons().state(FormatKind::AlignCenter), FormatState::On);
  ShowRom(AddRom("g.v64"));
  EXPECT_EQ(buttons().state(FormatKind::Bold), FormatState::Off);
  EXPECT_EQ(buttons().state(FormatKind::AlignLeft), FormatState::On);
}

}  // namespace
}  // namespace cs::gui::test
