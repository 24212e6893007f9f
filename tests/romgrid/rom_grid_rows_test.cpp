// Rows, cells, the empty list and the selection marks of a ROM list.
#include <QBrush>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <algorithm>

#include "main/romgrid/flat_scroll_bar_style.h"
#include "tests/romgrid/grid_fixture.h"
#include "ui/colours.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;
using Marks = std::vector<int>;

// Fills a grid with records and reads back what it shows: cell texts, tool tips and colours
// through the model's roles, and painted rows through pixels grabbed from the viewport. The
// current row and the marks are separate states, though both are painted in the same highlight. A
// new fill resets both, while removing a row shifts the marks with their ROMs but keeps the
// current row at its number. Row numbers count the rows as shown, which a sort can make differ
// from the order of the fill.
constexpr int kName = ColumnIndex(RomListColumn::kName);
constexpr int kCountry = ColumnIndex(RomListColumn::kCountry);
constexpr int kSize = ColumnIndex(RomListColumn::kSize);
constexpr int kFiles = ColumnIndex(RomListColumn::kFiles);
constexpr int kFiller = ColumnIndex(RomListColumn::kFiller);

// Grabbed pixels are compared for exact equality, so these must match the painted colours to the
// last unit.
const QColor kHighlight(128, 128, 192);
const QColor kSilverColour(192, 192, 192);

TEST_F(GridTest, AnEmptyListHasNoRowButShowsTheCurrentRowsBar) {
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_EQ(grid->CurrentRow(), -1);
  EXPECT_EQ(grid->CurrentRecord(), nullptr);
  EXPECT_TRUE(grid->MarkedRows().empty());
  EXPECT_TRUE(grid->MarkedRecords().empty());
  grid->SetMarked(0, true);
  grid->SetCurrentRow(0);
  EXPECT_TRUE(grid->MarkedRows().empty()) << "no row to mark";

  // The bar is painted although no row exists: y 5 falls inside the place of the first row, y 40
  // below it.
  const QImage image = grid->viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(20, 5), kHighlight) << "the bar of the current row at the top";
  EXPECT_EQ(image.pixelColor(20, 40), kSilverColour);
  EXPECT_EQ(grid->model()->headerData(kSize, Qt::Horizontal, Qt::DisplayRole).toString(), "Size")
      << "the heading is there all the same";
}

TEST_F(GridTest, ShowRecordsReplacesEveryRowInTheGivenOrderFirstRowCurrentAndMarked) {
  // Goes through growing, shrinking and emptying, including empty to empty, so that state left
  // from the old rows would show up.
  for (int before : {0, 1, 5}) {
    for (int after : {0, 1, 3}) {
      SCOPED_TRACE(std::to_string(before) + "->" + std::to_string(after));
      Fill(before);
      // Sorting needs two rows and mark 1 needs a second one. With 5 rows before, row 4 becomes
      // current, which is past the end of each new list.
      if (before > 1) {
        ClickHeading(kName);  // a sorted list: the new rows come in the fill's order all the same
        SetMarks({1});
        grid->SetCurrentRow(before - 1);
      }
      std::vector<RomRecord> records;
      for (int i = 0; i < after; ++i) records.push_back(Record("n" + std::to_string(after - i)));
      grid->ShowRecords(std::move(records));

      EXPECT_EQ(grid->RowCount(), after);
      // The records were moved away, so the expected names are built again by the same rule: for 3
      // rows n3, n2, n1.
      std::vector<std::string> names;
      for (int i = 0; i < after; ++i) names.push_back("n" + std::to_string(after - i));
      EXPECT_EQ(Column(kName), names);
      EXPECT_EQ(grid->CurrentRow(), after > 0 ? 0 : -1);
      EXPECT_EQ(grid->MarkedRows(), after > 0 ? Marks{0} : Marks{});
      if (after > 0) {
        ASSERT_NE(grid->CurrentRecord(), nullptr);
        EXPECT_EQ(grid->CurrentRecord()->name, "n" + std::to_string(after));
      }
    }
  }
}

TEST_F(GridTest, CellsShowTheRecord) {
  RomRecord menu = Record("N64 FLASHCART MENU", 16, "EEP", "/zip/menu.bin");
  RomRecord damaged = DamagedRecord("/zip/broken.z64", "file too short for a ROM header (10 bytes)");
  // The spaces around name and save kinds are trimmed in the cells but stay in the file hint,
  // because they are part of the file name.
  RomRecord padded = Record("  SUPER MARIO 64    ", 64, " EEP MPK ");
  padded.country = "JAP";
  grid->ShowRecords({padded, menu, damaged});

  EXPECT_THAT(Column(kName), ElementsAre("SUPER MARIO 64", "N64 FLASHCART MENU", "Error !"));
  // Sizes are padded to three characters; a damaged file gets three blanks in place of a number.
  EXPECT_THAT(Column(kSize), ElementsAre(" 64", " 16", "   "));
  EXPECT_THAT(Column(kFiles), ElementsAre("EEP MPK", "MENU", "")) << "the menu program is no game";
  EXPECT_THAT(Column(kCountry), ElementsAre("", "", "")) << "the country shows as a flag only";
  EXPECT_THAT(Column(kFiller), ElementsAre("", "", ""));
  const QAbstractItemModel& shown = *grid->model();
  // The sort key is the trimmed text as well, so leading spaces do not affect the order.
  EXPECT_EQ(shown.index(0, kName).data(RomListModel::kSortKeyRole).toByteArray(), QByteArray("SUPER MARIO 64"));
  EXPECT_FALSE(qvariant_cast<QPixmap>(shown.index(0, kCountry).data(Qt::DecorationRole)).isNull());
  EXPECT_FALSE(shown.index(0, kName).data(Qt::DecorationRole).isValid());
  for (int col : {kName, kSize}) {
    EXPECT_EQ(shown.index(2, col).data(Qt::ToolTipRole).toString(),
              "broken.z64: file too short for a ROM header (10 bytes)")
        << col;
  }
  for (int col : {kName, kCountry, kSize, kFiles}) {
    EXPECT_EQ(shown.index(0, col).data(Qt::ToolTipRole).toString().toStdString(), FileHint(padded))
        << "a sound row tells its file, col " << col;
  }
  EXPECT_EQ(FileHint(padded), "  SUPER MARIO 64    .z64\n/roms/");
  // The menu program's note replaces the usual file hint in this column.
  EXPECT_EQ(shown.index(1, kFiles).data(Qt::ToolTipRole).toString(),
            "the flash cart's menu program: Delete and Delete all keep it");
}

TEST_F(GridTest, SizesAboveTheRoomOnDiskAreMaroonAndDifferingSavesDarkGreen) {
  std::uint32_t room = 64;
  // The callback holds a reference to room, so changing the variable later changes what the grid
  // gets without another call.
  grid->SetRoomOnDisk([&room] { return room; });
  // The second list holds one hint for each record, in the same order.
  grid->ShowRecords({Record("a", 64), Record("b", 65), Record("c", 0), DamagedRecord("/d.z64", "short")},
                    {"", "B.EEP: newer on disk", "", ""});
  const QAbstractItemModel& shown = *grid->model();
  // A cell without a colour of its own gives an invalid QColor, which is not equal to black.
  const auto colour = [&](int row, int col) {
    const QVariant brush = shown.index(row, col).data(Qt::ForegroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
  };
  // The limit itself still fits: 64 against a room of 64 stays plain, 65 turns maroon.
  EXPECT_EQ(colour(0, kSize), QColor());
  EXPECT_EQ(colour(1, kSize), QColor(kMaroon));
  room = 0;
  EXPECT_EQ(colour(0, kSize), QColor(kMaroon)) << "the room is asked for anew";
  EXPECT_EQ(colour(2, kSize), QColor()) << "0 fits in no room";
  EXPECT_EQ(colour(3, kSize), QColor()) << "a damaged file has no size";
  EXPECT_EQ(colour(1, kFiles), QColor(kSavesDiffer));
  EXPECT_EQ(shown.index(1, kFiles).data(Qt::ToolTipRole).toString(), "B.EEP: newer on disk");
  EXPECT_EQ(colour(0, kFiles), QColor());
  EXPECT_EQ(colour(1, kName), QColor()) << "only the Files text";

  // Replaces the hints alone; the records stay, and the tool tip falls back to the file.
  grid->Rows().SetFilesHints({"", "", "", ""});
  EXPECT_EQ(colour(1, kFiles), QColor());
  EXPECT_EQ(shown.index(1, kFiles).data(Qt::ToolTipRole).toString(), "b.z64\n/roms/") << "the file again";
}

TEST_F(GridTest, MarksAndTheCurrentRowAreSeparate) {
  Fill(5);
  grid->SetCurrentRow(2);
  EXPECT_TRUE(grid->MarkedRows().empty());
  grid->SetMarked(1, true);
  grid->SetMarked(4, true);
  EXPECT_EQ(grid->CurrentRow(), 2);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(1, 4));
  std::vector<std::string> marked;
  for (const RomRecord& record : grid->MarkedRecords()) marked.push_back(record.name);
  EXPECT_THAT(marked, ElementsAre("r1", "r4"));
  grid->SetMarked(1, false);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(4));
  grid->ClearMarks();
  EXPECT_TRUE(grid->MarkedRows().empty());
  EXPECT_EQ(grid->CurrentRow(), 2);
  // The first numbers outside 0 to 4 on either side: marking them is ignored, not moved to the
  // nearest row.
  for (int row : {-1, 5}) {
    grid->SetMarked(row, true);
    EXPECT_FALSE(grid->IsMarked(row)) << row;
  }
  EXPECT_TRUE(grid->MarkedRows().empty());
}

TEST_F(GridTest, RemovingARowTakesItsMarkWithIt) {
  Fill(4);
  SetMarks({1, 3});
  // r1 takes its own mark away, and r3 moves up from row 3 to row 2 with its mark.
  grid->RemoveRowOf("/roms/r1.z64");
  EXPECT_THAT(Column(kName), ElementsAre("r0", "r2", "r3"));
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(2)) << "r3 keeps its mark";
  grid->RemoveRowOf("/roms/none.z64");
  grid->RemoveRowOf("");
  EXPECT_EQ(grid->RowCount(), 3) << "no row of such a file";

  Fill(1);
  SetMarks({0});
  grid->RemoveRowOf("/roms/r0.z64");
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_EQ(grid->CurrentRecord(), nullptr);
}

TEST_F(GridTest, RemovingARowKeepsTheCurrentRowAtItsPlace) {
  // The current row keeps its place while the list still has it, whichever
  // row goes; past the new end it becomes the last row.
  const struct {
    // Both numbers count shown rows before the removal. In {2, 0, 2} row 2 stays current although
    // its ROM moved up to row 1; in {3, 1, 2} only three rows are left, so the last one, 2,
    // becomes current.
    int current;
    int removed;
    int currentAfter;
  } cases[] = {{1, 1, 1}, {2, 0, 2}, {1, 3, 1}, {3, 3, 2}, {3, 1, 2}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " without " + std::to_string(c.removed));
    Fill(4);
    ClickHeading(kName);
    ClickHeading(kName);  // descending: the shown rows are not the model's
    // The name is read from the shown column because removal goes by path, not by row number.
    const std::string removedName = Column(kName)[static_cast<std::size_t>(c.removed)];
    grid->SetCurrentRow(c.current);
    grid->RemoveRowOf("/roms/" + removedName + ".z64");
    const std::vector<std::string> names = Column(kName);
    EXPECT_EQ(std::count(names.begin(), names.end(), removedName), 0);
    EXPECT_EQ(grid->CurrentRow(), c.currentAfter);
    // A highlight left behind on the old row would raise this count to 2 or fail the row check.
    int painted = 0;
    for (int row = 0; row < grid->RowCount(); ++row) {
      if (grid->model()->index(row, 0).data(Qt::BackgroundRole).isValid()) {
        ++painted;
        EXPECT_EQ(row, c.currentAfter) << "the current row is the one painted";
      }
    }
    EXPECT_EQ(painted, 1);
  }
  // The list is not cleared between the cases, so this covers all of them, the heading clicks
  // included.
  EXPECT_TRUE(clickMarks.empty()) << "removing a row is no click";
}

TEST_F(GridTest, CurrentAndMarkedRowsArePaintedAcrossTheWholeRow) {
  Fill(4);
  // Takes the filled rows as a base and gives row 1 a country, so that a flag is painted there.
  std::vector<RomRecord> records = grid->AllRecords();
  records[1].country = "JAP";
  grid->ShowRecords(records);
  grid->SetCurrentRow(0);
  SetMarks({2});
  const QImage image = grid->viewport()->grab().toImage();
  // The names are short, so the middle of the name cell shows the row's background.
  EXPECT_EQ(image.pixelColor(RowPoint(0, kName)), kHighlight) << "current row";
  EXPECT_EQ(image.pixelColor(RowPoint(2, kName)), kHighlight) << "marked row";
  EXPECT_EQ(image.pixelColor(RowPoint(1, kName)), kSilverColour);
  EXPECT_EQ(image.pixelColor(RowPoint(3, kName)), kSilverColour);
  // Two pixels from the edge lies beyond the texts, so this catches a highlight that ends with the
  // last filled cell.
  const int edge = grid->viewport()->width() - 2;
  EXPECT_EQ(image.pixelColor(edge, RowPoint(0).y()), kHighlight) << "to the right edge";
  EXPECT_EQ(image.pixelColor(edge, RowPoint(1).y()), kSilverColour);
  // The flag is drawn centred in its cell: the centre is the red disc.
  EXPECT_EQ(image.pixelColor(RowPoint(1, kCountry)), QColor(188, 0, 45));
}

TEST_F(GridTest, LookFollowsTheStyle) {
  RomGridStyle style;
  style.fontPixelSize = 11;
  style.rowHeight = 16;
  style.flatScrollBar = true;
  style.columnWidths = {123, 40, 40, 92, 84};
  // A second grid with its own style; the fixture's grid serves as the contrast for the scroll bar
  // at the end.
  RomGrid zip(style);
  EXPECT_EQ(zip.font().pixelSize(), 11);
  EXPECT_TRUE(zip.font().bold());
  EXPECT_TRUE(zip.horizontalHeader()->font().bold());
  EXPECT_EQ(zip.verticalHeader()->defaultSectionSize(), 16);
  EXPECT_EQ(zip.horizontalHeader()->height(), 16);
  for (int col = 0; col < kRomListColumns; ++col) EXPECT_EQ(zip.columnWidth(col), style.columnWidths[col]);
  // The grid has not been shown yet, so isVisible would be false in either case; isVisibleTo asks
  // whether the header would appear with it.
  EXPECT_FALSE(zip.verticalHeader()->isVisibleTo(&zip));
  EXPECT_EQ(zip.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // The columns add up to 379 and the first four to 295, so at 312 the filler sticks out and would
  // normally give a scroll range.
  zip.resize(312, 200);
  zip.show();
  // The scroll range is settled by the layout, which needs the pending events handled first.
  QApplication::processEvents();
  EXPECT_EQ(zip.horizontalScrollBar()->maximum(), 0) << "the filler column never scrolls into view";
  EXPECT_FALSE(zip.showGrid()) << "the delegate draws horizontal lines only";
  EXPECT_NE(dynamic_cast<FlatScrollBarStyle*>(zip.verticalScrollBar()->style()), nullptr);
  EXPECT_EQ(dynamic_cast<FlatScrollBarStyle*>(grid->verticalScrollBar()->style()), nullptr);
}

}  // namespace
}  // namespace cs::gui::test
