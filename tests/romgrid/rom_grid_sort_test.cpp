// Sorting a ROM list by a heading click.
#include <QHeaderView>

#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Cells = std::vector<std::string>;

constexpr int kName = ColumnIndex(RomListColumn::kName);
constexpr int kCountry = ColumnIndex(RomListColumn::kCountry);
constexpr int kSize = ColumnIndex(RomListColumn::kSize);
constexpr int kFiles = ColumnIndex(RomListColumn::kFiles);
constexpr int kFiller = ColumnIndex(RomListColumn::kFiller);

struct Row {
  const char* name;
  int sizeMbit;
  const char* files;
  const char* path;
};

class SortTest : public GridTest {
 protected:
  void Rows(const std::vector<Row>& rows) {
    std::vector<RomRecord> records;
    for (const Row& row : rows) records.push_back(Record(row.name, row.sizeMbit, row.files, row.path));
    grid->ShowRecords(std::move(records));
    grid->ClearMarks();
  }
  bool Ascending() const { return grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder; }
};

TEST_F(SortTest, SizesSortByValueAscendingThenDescending) {
  Rows({{"a", 128, "-", "/a"}, {"b", 8, "-", "/b"}, {"c", 64, "-", "/c"}});
  ClickHeading(kSize);
  EXPECT_THAT(Column(kSize), ElementsAre("  8", " 64", "128"));
  EXPECT_TRUE(Ascending());
  ClickHeading(kSize);
  EXPECT_THAT(Column(kSize), ElementsAre("128", " 64", "  8"));
  EXPECT_FALSE(Ascending());
}

TEST_F(SortTest, FirstClickOnNameSortsDescendingByByteCodes) {
  Rows({{"Mario", 8, "", "/1"}, {"zelda", 8, "", "/2"}, {"F-Zero", 8, "", "/3"}, {"mario kart", 8, "", "/4"}});
  ClickHeading(kName);
  EXPECT_FALSE(Ascending()) << "column 0 ascending is the starting state";
  EXPECT_THAT(Column(kName), ElementsAre("zelda", "mario kart", "Mario", "F-Zero"));
  ClickHeading(kName);
  EXPECT_THAT(Column(kName), ElementsAre("F-Zero", "Mario", "mario kart", "zelda")) << "capitals first";
}

TEST_F(SortTest, NumbersAreRecognisedFromTheFirstRowOfAPair) {
  // Ascending sorts of two rows by the Files column; whether the pair compares
  // as numbers depends on the cell of the row that comes first.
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before[0] + "|" + c.before[1]);
    Rows({{"x", 8, c.before[0].c_str(), "/1"}, {"x", 8, c.before[1].c_str(), "/2"}});
    ClickHeading(kFiles);
    ASSERT_TRUE(Ascending());
    EXPECT_THAT(Column(kFiles), ElementsAreArray(c.after));
    ClickHeading(kName);  // leave the column, so the next click sorts ascending again
  }
}

TEST_F(SortTest, EqualCellsAreOrderedByTheColumnsToTheRightThenThePath) {
  Rows({{"b", 64, "eep", "/3"}, {"a", 64, "eep", "/1"}, {"c", 64, "sra", "/2"}, {"d", 8, "eep", "/0"}});
  ClickHeading(kSize);
  // Size, then files, then the empty filler, then the path.
  EXPECT_THAT(Column(kName), ElementsAre("d", "a", "b", "c"));
  ClickHeading(kSize);
  EXPECT_THAT(Column(kName), ElementsAre("c", "b", "a", "d"));
}

TEST_F(SortTest, FlagColumnSortsByTheColumnsRightOfIt) {
  std::vector<RomRecord> records{Record("a", 128, "", "/a"), Record("b", 8, "", "/b"), Record("c", 32, "", "/c")};
  records[0].country = "EUR";
  records[1].country = "USA";
  records[2].country = "JAP";
  grid->ShowRecords(records);
  ClickHeading(kCountry);
  EXPECT_THAT(Column(kName), ElementsAre("b", "c", "a"));
  ASSERT_NE(grid->CurrentRecord(), nullptr);
  EXPECT_EQ(grid->CurrentRecord()->name, "a") << "the current row stays on its ROM";
  const auto flag = [&](int row) {
    return qvariant_cast<QPixmap>(grid->model()->index(row, kCountry).data(Qt::DecorationRole));
  };
  EXPECT_EQ(flag(0).cacheKey(), FlagPicture(FlagKind::kUsa).cacheKey()) << "flags move with their rows";
  EXPECT_EQ(flag(1).cacheKey(), FlagPicture(FlagKind::kJapan).cacheKey());
  EXPECT_EQ(flag(2).cacheKey(), FlagPicture(FlagKind::kEurope).cacheKey());
}

TEST_F(SortTest, RowsKeepMarksAndTheCurrentRowStaysOnItsRom) {
  Rows({{"c", 8, "", "/c"}, {"a", 8, "", "/a"}, {"d", 8, "", "/d"}, {"b", 8, "", "/b"}});
  grid->SetMarked(0, true);  // c
  grid->SetMarked(3, true);  // b
  grid->SetCurrentRow(2);    // d
  ClickHeading(kFiller);     // all cells equal: by path
  EXPECT_THAT(Column(kName), ElementsAre("a", "b", "c", "d"));
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(1, 2));
  EXPECT_EQ(grid->CurrentRow(), 3);
  ASSERT_NE(grid->CurrentRecord(), nullptr);
  EXPECT_EQ(grid->CurrentRecord()->name, "d");
  std::vector<std::string> marked;
  for (const RomRecord& record : grid->MarkedRecords()) marked.push_back(record.name);
  EXPECT_THAT(marked, ElementsAre("b", "c")) << "in the order shown";
  // The current row is also the one painted as current.
  EXPECT_TRUE(grid->model()->index(3, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
}

TEST_F(SortTest, NeedsTwoRows) {
  Rows({{"only", 8, "", "/1"}});
  ClickHeading(kSize);
  EXPECT_FALSE(grid->horizontalHeader()->isSortIndicatorShown());
  EXPECT_THAT(Column(kName), ElementsAre("only"));
  Rows({{"a", 8, "", "/1"}, {"b", 8, "", "/2"}});
  ClickHeading(kName);
  EXPECT_FALSE(Ascending()) << "the click on one row left the starting state (column 0 ascending)";
}

TEST_F(SortTest, HeadingShowsTheSortColumnAndDirection) {
  Rows({{"a", 8, "", "/1"}, {"b", 8, "", "/2"}});
  ClickHeading(kFiles);
  QHeaderView* heading = grid->horizontalHeader();
  EXPECT_TRUE(heading->isSortIndicatorShown());
  EXPECT_EQ(heading->sortIndicatorSection(), kFiles);
  EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
  ClickHeading(kFiles);
  EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(SortTest, ANewFillShowsItsOwnOrderAndTheNextClickGoesOn) {
  Rows({{"a", 8, "", "/1"}, {"b", 8, "", "/2"}});
  ClickHeading(kName);  // descending: the old rows were shown the other way round
  ASSERT_THAT(Column(kName), ElementsAre("b", "a"));
  Rows({{"d", 8, "", "/4"}, {"c", 8, "", "/3"}, {"e", 8, "", "/5"}});
  EXPECT_THAT(Column(kName), ElementsAre("d", "c", "e"));
  ClickHeading(kName);
  EXPECT_TRUE(Ascending()) << "the same heading again: the other way round";
  EXPECT_THAT(Column(kName), ElementsAre("c", "d", "e"));
}

TEST_F(SortTest, PressingAHeadingLeavesTheCurrentRowOnItsRom) {
  // The view would make the top row of the pressed column current; the sort
  // must carry the ROM that was current, whatever heading is pressed.
  for (int col : {kFiller, kSize, kName}) {
    SCOPED_TRACE(col);
    Rows({{"c", 8, "", "/c"}, {"a", 64, "", "/a"}, {"d", 128, "", "/d"}, {"b", 32, "", "/b"}});
    grid->SetCurrentRow(2);  // d
    grid->SetMarked(2, true);
    ClickHeading(col);
    ASSERT_NE(grid->CurrentRecord(), nullptr);
    EXPECT_EQ(grid->CurrentRecord()->name, "d");
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_THAT(grid->MarkedRows(), ElementsAre(grid->CurrentRow()));
    int painted = 0;
    for (int row = 0; row < grid->RowCount(); ++row) {
      if (grid->model()->index(row, 0).data(Qt::BackgroundRole).isValid()) ++painted;
    }
    EXPECT_EQ(painted, 1) << "only the current and marked row is drawn highlighted";
  }
}

}  // namespace
}  // namespace cs::gui::test
