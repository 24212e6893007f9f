// Mouse presses and key releases on a ROM list.
#include <QHeaderView>
#include <QMenu>
#include <optional>

#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Marks = std::vector<int>;

// Sends mouse presses, releases and single key events to a grid of ROM rows and checks the current
// row, the marked rows and the reported clicks as three separate results. A press settles the
// current row and the marks before the click is reported, while navigation keys move the current
// row at the press and settle the marks at the release. The two case structs feed table loops that
// refill the grid for each case. In the other tests the recorded clicks and menus add up, so a
// later count includes the earlier events.
struct PressCase {
  const char* what;
  int anchorPress;  // a plain press before the marks are set, -1 for none
  Marks marksBefore;
  int pressed;  // -1: below the last row
  Qt::KeyboardModifiers modifiers;
  Marks marksAfter;
  int currentAfter;
  // The marks after a release without a drag, when the release changes them.
  std::optional<Marks> marksReleased = std::nullopt;
};

TEST_F(GridTest, LeftPressFollowsTheSelectionRules) {
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // With anchor 3 and marks {0, 3}, ctrl+shift on row 4 adds the range 3 to 4 and gives {0, 3, 4};
  // shift alone would drop row 0. The cases below the last row expect current row 0 because a
  // fresh fill leaves it there.
  const PressCase cases[] = {
      {"plain press on one of several marked rows keeps them for a drag",
       -1,
       {1, 2, 3},
       2,
       Qt::NoModifier,
       {1, 2, 3},
       2,
       Marks{2}},
      {"plain press on an unmarked row", -1, {1}, 4, Qt::NoModifier, {4}, 4},
      {"ctrl press on a marked row unmarks it", -1, {1, 2, 3}, 2, Qt::ControlModifier, {1, 3}, 2},
      {"ctrl press on an unmarked row adds it", -1, {1}, 4, Qt::ControlModifier, {1, 4}, 4},
      {"shift press marks the range down from the anchor", 1, {1}, 3, Qt::ShiftModifier, {1, 2, 3}, 3},
      {"shift press marks the range up to the anchor", 3, {3}, 1, Qt::ShiftModifier, {1, 2, 3}, 1},
      {"shift press drops marks outside the range", 1, {1, 4}, 2, Qt::ShiftModifier, {1, 2}, 2},
      {"ctrl+shift press adds the range", 3, {0, 3}, 4, ctrlShift, {0, 3, 4}, 4},
      {"ctrl+shift press on a marked row marks the range, then unmarks it", 1, {1, 2}, 2, ctrlShift, {1}, 2},
      {"press below the last row changes nothing", -1, {1, 3}, -1, Qt::NoModifier, {1, 3}, 0},
      {"ctrl press below the last row changes nothing", -1, {1, 3}, -1, Qt::ControlModifier, {1, 3}, 0},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(5);
    // The anchor press has to come before SetMarks, since a plain press on an unmarked row
    // replaces the marks with that row.
    if (c.anchorPress >= 0) Press(RowPoint(c.anchorPress));
    SetMarks(c.marksBefore);
    // This release must leave the marks just set alone: {0, 3} still needs its 0 when row 4 is
    // pressed next.
    if (c.anchorPress >= 0) Release(RowPoint(c.anchorPress));
    // Drops the click of the anchor press, so that the count below covers the tested press only.
    clickMarks.clear();

    // Presses in column 3 to show that the row rules hold away from the first column.
    Press(c.pressed >= 0 ? RowPoint(c.pressed, 3) : BelowLastRow(), c.modifiers);

    EXPECT_THAT(grid->MarkedRows(), ElementsAreArray(c.marksAfter)) << "before the release";
    EXPECT_EQ(grid->CurrentRow(), c.currentAfter);
    if (c.pressed >= 0) {
      // A click reported too early would carry the old marks, for example {1} instead of {4} for
      // the plain press on row 4.
      ASSERT_EQ(clickMarks.size(), 1u);
      EXPECT_THAT(clickMarks[0], ElementsAreArray(c.marksAfter)) << "the click comes after the marks";
    } else {
      EXPECT_TRUE(clickMarks.empty());
    }
    Release(c.pressed >= 0 ? RowPoint(c.pressed) : BelowLastRow());
    // Only the first case has marks of its own here: {1, 2, 3} lasts through the press for a drag
    // and shrinks to {2} once no drag came.
    EXPECT_THAT(grid->MarkedRows(), ElementsAreArray(c.marksReleased.value_or(c.marksAfter))) << "after the release";
  }
}

TEST_F(GridTest, RightPressOnTheRomListMarksTheRowUnderThePointer) {
  grid->SetRightPressMarksRow(true);
  Fill(5);
  SetMarks({0, 1});

  Press(RowPoint(3), Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(grid->CurrentRow(), 3);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(3));
  EXPECT_EQ(clickMarks.size(), 1u) << "the current row changed";
  ASSERT_EQ(menus.size(), 1u);
  // The menu position is in screen coordinates, so the row's point is mapped before comparing.
  EXPECT_EQ(menus[0], grid->viewport()->mapToGlobal(RowPoint(3)));

  SetMarks({0, 1});
  Press(BelowLastRow(), Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(grid->CurrentRow(), 3);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 1));
  EXPECT_EQ(menus.size(), 2u) << "the menu opens anyway";

  QWidget* heading = grid->horizontalHeader()->viewport();
  // The heading is a widget of its own, so the event goes straight to its viewport with both local
  // and global positions.
  QMouseEvent onHeading(QEvent::MouseButtonPress, QPointF(20, 5), heading->mapToGlobal(QPoint(20, 5)), Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(heading, &onHeading);
  EXPECT_EQ(grid->CurrentRow(), 3);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 1));
  EXPECT_EQ(menus.size(), 2u) << "the heading has a menu of its own";
  auto* headingMenu = grid->findChild<QMenu*>(QStringLiteral("headingmenu"));
  ASSERT_NE(headingMenu, nullptr);
  EXPECT_TRUE(headingMenu->isVisible());
  // An open popup takes the application's mouse and key input, so it is closed before the test
  // goes on.
  headingMenu->close();
  // Still the one click from row 3: neither the empty area nor the heading reported another.
  EXPECT_EQ(clickMarks.size(), 1u);
}

TEST_F(GridTest, RightPressOnTheZipListChangesNothing) {
  grid->SetRightPressMarksRow(false);
  Fill(5);
  SetMarks({0, 1});
  Press(RowPoint(3), Qt::NoModifier, Qt::RightButton);
  // Row 0 is current from the fill; with the setting off, the press on row 3 moves neither it nor
  // the marks.
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 1));
  EXPECT_TRUE(clickMarks.empty());
  EXPECT_EQ(menus.size(), 1u);
}

TEST_F(GridTest, NavigationKeysMoveTheCurrentRowAndFireTheClick) {
  Fill(6);
  SetMarks({0});
  // Four presses without a release act like a key held down: rows 1, 2, 3 and 4 each become
  // current and report a click.
  for (int i = 0; i < 4; ++i) Key(QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(grid->CurrentRow(), 4);
  EXPECT_EQ(clickMarks.size(), 4u);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0)) << "marks follow only at the release";
  Key(QEvent::KeyRelease, Qt::Key_Down);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(4));

  Key(QEvent::KeyPress, Qt::Key_End);
  EXPECT_EQ(grid->CurrentRow(), 5);
  Key(QEvent::KeyPress, Qt::Key_Home);
  EXPECT_EQ(grid->CurrentRow(), 0);
  Key(QEvent::KeyPress, Qt::Key_Right);
  EXPECT_EQ(grid->currentIndex().column(), 0) << "the other columns never take the cursor";
  Key(QEvent::KeyPress, Qt::Key_M);
  EXPECT_EQ(grid->CurrentRow(), 0) << "no type-ahead search";
}

// One key release with the modifiers it reports; marksCurrentRow tells whether the marks shrink to
// the current row or stay as they were.
struct ReleaseCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers held;
  bool marksCurrentRow;
};

TEST_F(GridTest, KeyReleaseMarksTheCurrentRowUnlessShiftOrCtrlAlone) {
  // Exactly Shift or exactly Ctrl blocks the marking, both together do not. Ctrl itself is
  // released with both reported, a state in which Down would mark, so the key alone must rule it
  // out.
  const ReleaseCase cases[] = {
      {"Down with no modifier", Qt::Key_Down, Qt::NoModifier, true},
      {"Down with Shift alone", Qt::Key_Down, Qt::ShiftModifier, false},
      {"Down with Ctrl alone", Qt::Key_Down, Qt::ControlModifier, false},
      {"Down with Shift and Ctrl", Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, true},
      {"Down with Alt", Qt::Key_Down, Qt::AltModifier, true},
      {"Shift itself", Qt::Key_Shift, Qt::NoModifier, false},
      {"Ctrl itself", Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, false},
      {"a letter", Qt::Key_A, Qt::NoModifier, true},
      {"Enter gives a command", Qt::Key_Return, Qt::NoModifier, false},
      {"F2 gives a command", Qt::Key_F2, Qt::NoModifier, false},
      {"Delete gives a command", Qt::Key_Delete, Qt::NoModifier, false},
      {"F5 gives a command", Qt::Key_F5, Qt::NoModifier, false},
      {"the menu key gives a command", Qt::Key_Menu, Qt::NoModifier, false},
      {"Tab into the list from behind", Qt::Key_Backtab, Qt::ShiftModifier, false},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(6);
    // Row 4 is outside the marks {1, 2}, so the two outcomes cannot be confused.
    grid->SetCurrentRow(4);
    SetMarks({1, 2});
    Key(QEvent::KeyRelease, c.key, c.held);
    EXPECT_EQ(grid->MarkedRows(), (c.marksCurrentRow ? Marks{4} : Marks{1, 2}));
  }
}

TEST_F(GridTest, CtrlAMarksEveryRowWhicheverKeyIsLetGoFirst) {
  Fill(4);
  grid->SetCurrentRow(2);
  SetMarks({2});
  Key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 1, 2, 3));
  // With Ctrl up first, the A release arrives without a modifier. Taken as an ordinary letter it
  // would cut the marks to {2}, so the grid has to remember the Ctrl+A press.
  Key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
  Key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(grid->CurrentRow(), 2);
  Key(QEvent::KeyPress, Qt::Key_Down);
  Key(QEvent::KeyRelease, Qt::Key_Down);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(3)) << "the next key is an ordinary one";
}

TEST_F(GridTest, MenuKeyAndShiftF10OpenTheMenuAtTheCurrentRow) {
  Fill(5);
  grid->SetCurrentRow(3);
  SetMarks({1, 3});
  Key(QEvent::KeyPress, Qt::Key_Menu);
  Key(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
  Key(QEvent::KeyPress, Qt::Key_F10);
  ASSERT_EQ(menus.size(), 2u) << "F10 alone opens nothing";
  const QPoint rowCentre = grid->viewport()->mapToGlobal(RowPoint(3));
  // Only the height is tied to the row; the second menu must then open at the very same point as
  // the first.
  EXPECT_EQ(menus[0].y(), rowCentre.y());
  EXPECT_EQ(menus[1], menus[0]);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(1, 3));
}

TEST_F(GridTest, ShiftNavigationKeepsTheAnchorForTheNextShiftPress) {
  Fill(6);
  Press(RowPoint(1));
  Release(RowPoint(1));
  // Shift+Down moves the current row to 2 but must leave the anchor at 1. Had the anchor moved
  // along, the shift press on row 4 would mark {2, 3, 4}.
  Key(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
  Key(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->CurrentRow(), 2);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(1)) << "the highlighted range marks no rows";
  Press(RowPoint(4), Qt::ShiftModifier);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace cs::gui::test
