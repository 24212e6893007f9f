// Dragging marked rows out of a ROM list and dropping onto one.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;

// Sends synthetic mouse and drag events to a ROM list to check which rows leave it in a drag and
// which drops it takes. Outgoing drags end in the fixture's drags list instead of a blocking loop,
// so a test can go on moving the mouse after one began. Incoming drags run through DropTest, which
// sends enter and move before a leave or a drop, and the handlers set on the list decide by the
// source grid that the mime data carries.
TEST_F(GridTest, DragStartsOnlyAfterFivePixels) {
  Fill(5);
  const QPoint start = RowPoint(1);
  Press(start);
  MoveHeld(start + QPoint(4, 0));
  // The two offsets add up to 8, yet nothing starts: each axis is measured on its own, and 4 is
  // below the limit of 5.
  MoveHeld(start + QPoint(-4, 4));
  EXPECT_TRUE(grid->drags.empty());
  MoveHeld(start + QPoint(0, 5));
  ASSERT_EQ(grid->drags.size(), 1u);
  EXPECT_THAT(grid->drags[0], ElementsAre(1));
  MoveHeld(start + QPoint(0, 30));
  EXPECT_EQ(grid->drags.size(), 1u) << "one drag per press";
}

TEST_F(GridTest, DragCarriesTheMarksAsTheyStandAfterThePress) {
  Fill(5);
  Press(RowPoint(1));
  Release(RowPoint(1));
  // The click set the anchor at row 1, so Shift marks rows 1 to 3 before the drag picks them up.
  Press(RowPoint(3), Qt::ShiftModifier);
  MoveHeld(RowPoint(3) + QPoint(8, 0));
  ASSERT_EQ(grid->drags.size(), 1u);
  EXPECT_THAT(grid->drags[0], ElementsAre(1, 2, 3));

  SetMarks({0, 2});
  Press(BelowLastRow());
  MoveHeld(BelowLastRow() + QPoint(0, 6));
  ASSERT_EQ(grid->drags.size(), 2u);
  EXPECT_THAT(grid->drags[1], ElementsAre(0, 2)) << "a press below the rows keeps the marks";
}

TEST_F(GridTest, PlainDragFromAMarkedRowCarriesEveryMarkedRow) {
  Fill(6);
  SetMarks({1, 3, 4});
  // A plain press on a marked row must not narrow the marks to that row, or the drag would carry
  // row 3 alone.
  Press(RowPoint(3));
  MoveHeld(RowPoint(3) + QPoint(0, 8));
  ASSERT_EQ(grid->drags.size(), 1u);
  EXPECT_THAT(grid->drags[0], ElementsAre(1, 3, 4));
  Release(RowPoint(4));
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(1, 3, 4)) << "the drop leaves the marks";
  EXPECT_EQ(grid->CurrentRow(), 3);

  Press(RowPoint(5));
  MoveHeld(RowPoint(5) + QPoint(0, -8));
  ASSERT_EQ(grid->drags.size(), 2u);
  EXPECT_THAT(grid->drags[1], ElementsAre(5)) << "a press on an unmarked row marks only it";
}

TEST_F(GridTest, NoDragWithoutAHeldPress) {
  Fill(3);
  Press(RowPoint(0));
  Release(RowPoint(0));
  // The event claims a held left button, but the release ended the press, so the button state
  // alone starts nothing.
  MoveHeld(RowPoint(0) + QPoint(0, 20));
  Mouse(QEvent::MouseMove, RowPoint(2), Qt::NoButton, Qt::NoButton);
  Press(RowPoint(0), Qt::NoModifier, Qt::RightButton);
  MoveHeld(RowPoint(0) + QPoint(0, 20));
  EXPECT_TRUE(grid->drags.empty());
}

TEST(DragData, CarriesItsSource) {
  RomGrid source{RomGridStyle{}};
  // No QDrag takes over the data here, so the test owns it.
  std::unique_ptr<QMimeData> data(RomGrid::NewDragData(&source));
  EXPECT_TRUE(data->hasFormat(RomGrid::DragMimeType()));
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(RomGrid::DragSourceOf(&drop), &source);

  QMimeData foreign;
  foreign.setText("2 5");
  QDropEvent foreignDrop(QPointF(1, 1), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(RomGrid::DragSourceOf(&foreignDrop), nullptr);
}

// Drag events reach a widget as the platform sends them: a drop only goes to
// the widget that took the drag's enter.
class DropTest : public GridTest {
 protected:
  // A drag of data enters the list, moves and leaves; true when it was taken.
  bool Hover(const QMimeData* data) {
    const bool taken = SendEnter(data);
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid->viewport(), &leave);
    return taken;
  }
  // A drag of entering enters the list and drops dropping at; true when the drop was taken.
  bool Drop(const QMimeData* entering, const QMimeData* dropping, const QPoint& at) {
    // The drop arrives only if this enter was taken, so a test for a refused drop enters with
    // accepted data and drops other data.
    SendEnter(entering);
    QDropEvent drop(at, Qt::CopyAction, dropping, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    return drop.isAccepted();
  }

  // A second list to drag from; only its address matters, so it is never shown.
  RomGrid other{RomGridStyle{}};

 private:
  bool SendEnter(const QMimeData* data) {
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(at + QPoint(0, 3), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    // A refused enter leaves no target for the move, so the move's answer counts only after an
    // accepted one.
    if (enter.isAccepted()) {
      EXPECT_TRUE(move.isAccepted());
    }
    return enter.isAccepted();
  }
};

TEST_F(DropTest, WithoutHandlersEveryDragIsRefused) {
  std::unique_ptr<QMimeData> data(RomGrid::NewDragData(&other));
  EXPECT_FALSE(Hover(data.get()));
  EXPECT_FALSE(Drop(data.get(), data.get(), QPoint(10, 10)));
}

TEST_F(DropTest, HandlersDecideAndTheDropGetsItsSourceAndPoint) {
  std::vector<const RomGrid*> asked;
  std::vector<std::pair<const RomGrid*, QPoint>> dropped;
  grid->SetDropHandlers(
      [&](const RomGrid* source) {
        asked.push_back(source);
        return source == &other;  // never from itself
      },
      [&](const RomGrid* source, const QPoint& at) { dropped.emplace_back(source, at); });

  std::unique_ptr<QMimeData> fromOther(RomGrid::NewDragData(&other));
  std::unique_ptr<QMimeData> fromItself(RomGrid::NewDragData(grid.get()));
  EXPECT_TRUE(Hover(fromOther.get()));
  EXPECT_FALSE(Hover(fromItself.get()));
  // The refusal came from the handler: the list asks about itself too.
  EXPECT_NE(std::find(asked.begin(), asked.end(), grid.get()), asked.end());
  // The drop asks again, whatever the hover said.
  EXPECT_FALSE(Drop(fromOther.get(), fromItself.get(), QPoint(12, 30)));
  EXPECT_TRUE(dropped.empty()) << "a refused drop runs nothing";

  EXPECT_TRUE(Drop(fromOther.get(), fromOther.get(), QPoint(12, 30)));
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].first, &other);
  EXPECT_EQ(dropped[0].second, QPoint(12, 30));

  asked.clear();
  QMimeData text;
  text.setText("r1");
  EXPECT_FALSE(Hover(&text));
  EXPECT_FALSE(Drop(fromOther.get(), &text, QPoint(12, 30)));
  // The accepted enter has put other into asked, so the check looks for null instead of an empty
  // list.
  EXPECT_TRUE(std::find(asked.begin(), asked.end(), nullptr) == asked.end())
      << "foreign data is refused without asking";
  EXPECT_EQ(dropped.size(), 1u);
}

}  // namespace
}  // namespace cs::gui::test
