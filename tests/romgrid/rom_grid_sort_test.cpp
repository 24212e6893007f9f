// Sorting a ROM list by a heading click.
#include <QHeaderView>

#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Cells = std::vector<std::string>;

class SortTest : public GridTest {
 protected:
  // One row per entry; each entry gives columns 0, 2, 3 and 7.
  void Rows(const std::vector<std::array<const char*, 4>>& rows) {
    grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const int row = i + 1;
      grid->SetCell(0, row, rows[i][0]);
      grid->SetCell(2, row, rows[i][1]);
      grid->SetCell(3, row, rows[i][2]);
      grid->SetCell(7, row, rows[i][3]);
    }
    grid->SetCurrentRow(1);
    grid->ClearMarks();
  }
};

TEST_F(SortTest, SizesSortByValueAscendingThenDescending) {
  Rows({{"a", "128", "-", "/a"}, {"b", "  8", "-", "/b"}, {"c", " 64", "-", "/c"}});
  grid->SortByHeadingClick(2);
  EXPECT_THAT(Column(2), ElementsAre("  8", " 64", "128"));
  EXPECT_EQ(grid->SortColumn(), 2);
  EXPECT_TRUE(grid->SortAscending());
  grid->SortByHeadingClick(2);
  EXPECT_THAT(Column(2), ElementsAre("128", " 64", "  8"));
  EXPECT_FALSE(grid->SortAscending());
}

TEST_F(SortTest, FirstClickOnNameSortsDescendingByByteCodes) {
  Rows({{"Mario", "", "", ""}, {"zelda", "", "", ""}, {"F-Zero", "", "", ""}, {"mario kart", "", "", ""}});
  grid->SortByHeadingClick(0);
  EXPECT_FALSE(grid->SortAscending()) << "column 0 ascending is the starting state";
  EXPECT_THAT(Column(0), ElementsAre("zelda", "mario kart", "Mario", "F-Zero"));
  grid->SortByHeadingClick(0);
  EXPECT_THAT(Column(0), ElementsAre("F-Zero", "Mario", "mario kart", "zelda")) << "capitals first";
}

TEST_F(SortTest, NumbersAreRecognisedFromTheFirstRowOfAPair) {
  // Ascending sorts of two rows in column 3; whether the pair compares as numbers
  // depends on the cell of the row that comes first.
  const struct {
    Cells before;
    Cells after;
  } cases[] = {
      {{"10", "9"}, {"9", "10"}},                                  // numbers: 9 < 10 (bytes would keep "10" first)
      {{"10", "2.5"}, {"2.5", "10"}},                              // decimal marks
      {{"2.5", "10"}, {"2.5", "10"}}, {{"3", "-5"}, {"-5", "3"}},  // signs
      {{"10", "9a"}, {"9a", "10"}},                                // "10" is a number: "9a" reads as 9
      {{"9a", "10"}, {"10", "9a"}},                                // "9a" is text: byte codes put "10" first
      {{"", "1"}, {"", "1"}},                                      // an empty cell is no number
      {{" 10", "9"}, {" 10", "9"}},                                // a blank makes text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before[0] + "|" + c.before[1]);
    Rows({{"x", "", c.before[0].c_str(), "/1"}, {"x", "", c.before[1].c_str(), "/2"}});
    grid->SortByHeadingClick(3);
    ASSERT_TRUE(grid->SortAscending());
    EXPECT_THAT(Column(3), ElementsAreArray(c.after));
    grid->SortByHeadingClick(0);  // leave column 3, so the next click sorts ascending again
  }
}

TEST_F(SortTest, EqualCellsAreOrderedByTheColumnsToTheRight) {
  Rows({{"b", " 64", "eep", "/3"}, {"a", " 64", "eep", "/1"}, {"c", " 64", "sra", "/2"}, {"d", "  8", "eep", "/0"}});
  grid->SortByHeadingClick(2);
  // Size, then files, then the empty columns 4 to 6, then the path.
  EXPECT_THAT(Column(0), ElementsAre("d", "a", "b", "c"));
  grid->SortByHeadingClick(2);
  EXPECT_THAT(Column(0), ElementsAre("c", "b", "a", "d"));
}

TEST_F(SortTest, FlagColumnSortsByTheColumnsRightOfIt) {
  Rows({{"a", "128", "", "/a"}, {"b", "  8", "", "/b"}, {"c", " 32", "", "/c"}});
  grid->SetFlag(1, FlagKind::Europe);
  grid->SetFlag(2, FlagKind::Usa);
  grid->SetFlag(3, FlagKind::Japan);
  grid->SortByHeadingClick(1);
  EXPECT_THAT(Column(0), ElementsAre("b", "c", "a"));
  EXPECT_EQ(grid->Flag(1), FlagKind::Usa) << "flags move with their rows";
  EXPECT_EQ(grid->Flag(2), FlagKind::Japan);
  EXPECT_EQ(grid->Flag(3), FlagKind::Europe);
}

TEST_F(SortTest, RowsKeepMarksAndTheCurrentRowStaysOnItsRom) {
  Rows({{"c", "", "", "/c"}, {"a", "", "", "/a"}, {"d", "", "", "/d"}, {"b", "", "", "/b"}});
  grid->SetMarked(1, true);  // c
  grid->SetMarked(4, true);  // b
  grid->SetCurrentRow(3);    // d
  grid->SortByHeadingClick(7);
  EXPECT_THAT(Column(0), ElementsAre("a", "b", "c", "d"));
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(2, 3));
  EXPECT_EQ(grid->CurrentRow(), 4);
  EXPECT_EQ(grid->Cell(0, grid->CurrentRow()), "d");
  // The current row is also the one painted as current.
  EXPECT_TRUE(grid->romModel()->index(3, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(grid->romModel()->index(0, 0).data(Qt::BackgroundRole).isValid());
}

TEST_F(SortTest, NeedsTwoDataRows) {
  Rows({{"only", "", "", ""}});
  grid->SortByHeadingClick(2);
  EXPECT_EQ(grid->SortColumn(), 0);
  EXPECT_TRUE(grid->SortAscending());
  EXPECT_THAT(Column(0), ElementsAre("only"));
}

TEST_F(SortTest, HeadingShowsTheSortColumnAndDirection) {
  Rows({{"a", "", "", ""}, {"b", "", "", ""}});
  grid->SortByHeadingClick(3);
  QHeaderView* heading = grid->horizontalHeader();
  EXPECT_TRUE(heading->isSortIndicatorShown());
  EXPECT_EQ(heading->sortIndicatorSection(), 3);
  EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
  grid->SortByHeadingClick(3);
  EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(SortTest, ClickOnTheHeadingSorts) {
  Rows({{"a", "128", "", ""}, {"b", "  8", "", ""}});
  QHeaderView* heading = grid->horizontalHeader();
  const QPoint sizeHeading(heading->sectionViewportPosition(2) + 5, heading->height() / 2);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, sizeHeading, heading->viewport()->mapToGlobal(sizeHeading), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(heading->viewport(), &event);
  }
  EXPECT_THAT(Column(0), ElementsAre("b", "a"));
  EXPECT_EQ(heading->sortIndicatorSection(), 2);
  EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(SortTest, PressingAHeadingLeavesTheCurrentRowOnItsRom) {
  // The view would make the top row of the pressed column current; the sort
  // must carry the ROM that was current, whatever heading is pressed.
  for (int col : {7, 2, 0}) {
    SCOPED_TRACE(col);
    Rows({{"c", "  8", "", "/c"}, {"a", " 64", "", "/a"}, {"d", "128", "", "/d"}, {"b", " 32", "", "/b"}});
    grid->SetCurrentRow(3);  // d
    grid->SetMarked(3, true);
    QHeaderView* heading = grid->horizontalHeader();
    const QPoint at(heading->sectionViewportPosition(col) + 5, heading->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, heading->viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(heading->viewport(), &event);
    }
    EXPECT_EQ(grid->Cell(0, grid->CurrentRow()), "d");
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_THAT(grid->MarkedRows(), ElementsAre(grid->CurrentRow()));
    int painted = 0;
    for (int row = 0; row < grid->romModel()->rowCount(); ++row) {
      if (grid->romModel()->index(row, 0).data(Qt::BackgroundRole).isValid()) ++painted;
    }
    EXPECT_EQ(painted, 1) << "only the current and marked row is drawn highlighted";
  }
}

}  // namespace
}  // namespace cs::gui::test
