// Rows, cells, the placeholder and the selection marks of a ROM list.
#include <QBrush>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <tuple>

#include "main/romgrid/flat_scroll_bar_style.h"
#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;
using Marks = std::vector<int>;

TEST_F(GridTest, StartsWithThePlaceholderAndNeverDropsBelowIt) {
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_TRUE(grid->IsPlaceholderOnly());
  EXPECT_EQ(grid->Flag(1), FlagKind::None);
  EXPECT_EQ(grid->CurrentRow(), 1);
  EXPECT_TRUE(grid->MarkedRows().empty());

  for (int rows : {1, 0, -3}) {
    grid->SetRowCount(rows);
    EXPECT_EQ(grid->RowCount(), 2) << rows;
  }
  Fill(1);
  EXPECT_FALSE(grid->IsPlaceholderOnly());
}

TEST_F(GridTest, ResetEmptiesTheListAndKeepsRowOnesMark) {
  for (bool rowOneMarked : {true, false}) {
    Fill(4);
    grid->SetFlag(1, FlagKind::Usa);
    grid->SetCell(3, 1, "eep");
    SetMarks(rowOneMarked ? Marks{1, 3} : Marks{3});
    grid->SetCurrentRow(4);

    grid->ResetToPlaceholder();

    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_TRUE(grid->IsPlaceholderOnly());
    for (int col = 0; col < RomGrid::kColumns; ++col) EXPECT_EQ(grid->Cell(col, 1), "");
    EXPECT_EQ(grid->Flag(1), FlagKind::None);
    EXPECT_EQ(grid->IsMarked(1), rowOneMarked);
    EXPECT_EQ(grid->CurrentRow(), 1);
    EXPECT_EQ(grid->Heading(0), "Name") << "the heading row is never touched";
  }
}

TEST_F(GridTest, SetDataRowsReplacesEveryRowUnmarkedWithOneCountChange) {
  struct Case {
    int before;      // data rows before
    int after;       // data rows written
    int insertions;  // row-count signals the view sees
    int removals;
  };
  for (const Case& c : {Case{1, 3, 1, 0}, Case{5, 2, 0, 1}, Case{3, 3, 0, 0}, Case{4, 0, 0, 1}}) {
    Fill(c.before);
    grid->SetFlag(1, FlagKind::Usa);
    grid->SetCell(5, 1, "old");
    SetMarks({1, c.before});
    int inserted = 0, removed = 0, changed = 0;
    QObject context;
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, &context, [&] { ++inserted; });
    QObject::connect(grid->model(), &QAbstractItemModel::rowsRemoved, &context, [&] { ++removed; });
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, &context, [&] { ++changed; });

    std::vector<RomRow> rows(c.after);
    for (int i = 0; i < c.after; ++i) {
      rows[i].cells[0] = "n" + std::to_string(i + 1);
      rows[i].cells[7] = "/p/" + std::to_string(i + 1);
      rows[i].flag = i == 0 ? FlagKind::Japan : FlagKind::None;
    }
    grid->SetDataRows(std::move(rows));

    EXPECT_EQ(grid->RowCount(), std::max(c.after, 1) + 1) << c.before << "->" << c.after;
    EXPECT_EQ(grid->IsPlaceholderOnly(), c.after == 0);
    for (int row = 1; row <= c.after; ++row) {
      EXPECT_EQ(grid->Cell(0, row), "n" + std::to_string(row));
      EXPECT_EQ(grid->Cell(7, row), "/p/" + std::to_string(row));
      EXPECT_EQ(grid->Cell(5, row), "") << "no cell of the old rows is left";
    }
    EXPECT_EQ(grid->Flag(1), c.after > 0 ? FlagKind::Japan : FlagKind::None);
    EXPECT_TRUE(grid->MarkedRows().empty());
    EXPECT_EQ(inserted, c.insertions);
    EXPECT_EQ(removed, c.removals);
    EXPECT_EQ(changed, 1) << "one change for all cells";
  }
}

TEST_F(GridTest, MarksAndTheCurrentRowAreSeparate) {
  Fill(5);
  grid->SetCurrentRow(3);
  EXPECT_TRUE(grid->MarkedRows().empty());
  grid->SetMarked(2, true);
  grid->SetMarked(5, true);
  EXPECT_EQ(grid->CurrentRow(), 3);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(2, 5));
  grid->SetMarked(2, false);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(5));
  grid->ClearMarks();
  EXPECT_TRUE(grid->MarkedRows().empty());
  EXPECT_EQ(grid->CurrentRow(), 3);
}

TEST_F(GridTest, RemovingARowTakesItsMarkWithIt) {
  Fill(4);
  SetMarks({2, 4});
  grid->RemoveDataRow(2);
  EXPECT_THAT(Column(0), ElementsAre("r1", "r3", "r4"));
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(3)) << "r4 keeps its mark";

  Fill(1);
  SetMarks({1});
  grid->RemoveDataRow(1);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_TRUE(grid->IsPlaceholderOnly());
  EXPECT_FALSE(grid->IsMarked(1));
}

TEST_F(GridTest, RemovingARowKeepsTheCurrentRowAtItsPlace) {
  // The current row keeps its number while the list still has it, whichever
  // row goes; past the new end it becomes the last row.
  const struct {
    int current;
    int removed;
    int currentAfter;
  } cases[] = {{2, 2, 2}, {3, 1, 3}, {2, 4, 2}, {4, 4, 3}, {4, 2, 3}, {1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " without " + std::to_string(c.removed));
    Fill(4);
    grid->SetCurrentRow(c.current);
    grid->RemoveDataRow(c.removed);
    EXPECT_EQ(grid->CurrentRow(), c.currentAfter);
    int painted = 0;
    for (int row = 1; row < grid->RowCount(); ++row) {
      if (grid->romModel()->index(row - 1, 0).data(Qt::BackgroundRole).isValid()) {
        ++painted;
        EXPECT_EQ(row, c.currentAfter) << "the current row is the one painted";
      }
    }
    EXPECT_EQ(painted, 1);
  }
  EXPECT_TRUE(clickMarks.empty()) << "removing a row is no click";
}

TEST_F(GridTest, ClearCellsKeepsRowsAndMarks) {
  Fill(3);
  grid->SetFlag(2, FlagKind::Japan);
  SetMarks({2});
  grid->ClearCells();
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_THAT(Column(0), ElementsAre("", "", ""));
  EXPECT_EQ(grid->Flag(2), FlagKind::None);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(2));
  EXPECT_EQ(grid->Heading(0), "Name");
}

TEST_F(GridTest, CellsOutsideTheListReadEmptyAndIgnoreWrites) {
  Fill(2);
  for (auto [col, row] : {std::pair{-1, 1}, {8, 1}, {0, 3}, {0, -1}}) {
    grid->SetCell(col, row, "x");
    EXPECT_EQ(grid->Cell(col, row), "") << col << "," << row;
  }
  for (int row : {0, 3, -1}) {
    grid->SetMarked(row, true);
    grid->SetFlag(row, FlagKind::Usa);
    EXPECT_FALSE(grid->IsMarked(row)) << row;
    EXPECT_EQ(grid->Flag(row), FlagKind::None) << row;
  }
  EXPECT_TRUE(grid->MarkedRows().empty());
  grid->SetCell(2, 0, "Mbit");
  EXPECT_EQ(grid->Heading(2), "Mbit") << "row 0 is the heading";
  EXPECT_EQ(grid->romModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Mbit");
}

TEST_F(GridTest, CellAtMapsViewportPointsToGridCells) {
  Fill(3);
  EXPECT_EQ(grid->CellAt(RowPoint(2, 3)), std::make_optional(std::pair{3, 2}));
  EXPECT_EQ(grid->CellAt(RowPoint(1, 0)), std::make_optional(std::pair{0, 1}));
  EXPECT_EQ(grid->CellAt(BelowLastRow()), std::nullopt);
  EXPECT_EQ(grid->CellAt(QPoint(5, -3)), std::make_optional(std::pair{0, 0})) << "the heading above the rows";
}

TEST_F(GridTest, CellTextsAreBytesShownInTheLocalCodePage) {
  Fill(1);
  grid->SetCell(0, 1, "SUPER MARIO 64");
  const QModelIndex cell = grid->romModel()->index(0, 0);
  EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral("SUPER MARIO 64"));
  EXPECT_EQ(cell.data(RomGridModel::SortKeyRole).toByteArray(), QByteArray("SUPER MARIO 64"));
}

TEST_F(GridTest, ColourProviderIsAskedWithTheCellTextIncludingTheHeading) {
  Fill(2);
  grid->SetCell(2, 1, "128");
  grid->SetCell(2, 2, " 64");
  std::vector<std::tuple<int, int, std::string>> asked;
  grid->SetCellColorProvider([&](int col, int row, const std::string& text) -> std::optional<QColor> {
    asked.emplace_back(col, row, text);
    if (col == 2 && text == "128") return QColor(128, 0, 0);
    return std::nullopt;
  });

  const QVariant maroon = grid->romModel()->index(0, 2).data(Qt::ForegroundRole);
  ASSERT_TRUE(maroon.canConvert<QBrush>());
  EXPECT_EQ(maroon.value<QBrush>().color(), QColor(128, 0, 0));
  EXPECT_FALSE(grid->romModel()->index(1, 2).data(Qt::ForegroundRole).isValid());
  grid->romModel()->headerData(2, Qt::Horizontal, Qt::ForegroundRole);
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::tuple{2, 0, std::string("Size")}), asked.end());

  asked.clear();
  grid->viewport()->grab();
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::tuple{2, 1, std::string("128")}), asked.end())
      << "painting asks for each cell";
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::tuple{2, 2, std::string(" 64")}), asked.end());
}

TEST_F(GridTest, CurrentAndMarkedRowsArePaintedAcrossTheWholeRow) {
  Fill(4);
  grid->SetCurrentRow(1);
  SetMarks({3});
  grid->SetFlag(2, FlagKind::Japan);
  const QImage image = grid->viewport()->grab().toImage();
  const QColor highlight(128, 128, 192);
  const QColor silver(192, 192, 192);
  // Column 3 holds no text here, so its middle shows the row's background.
  EXPECT_EQ(image.pixelColor(RowPoint(1, 3)), highlight) << "current row";
  EXPECT_EQ(image.pixelColor(RowPoint(3, 3)), highlight) << "marked row";
  EXPECT_EQ(image.pixelColor(RowPoint(2, 3)), silver);
  EXPECT_EQ(image.pixelColor(RowPoint(4, 3)), silver);
  // The flag is drawn centred in its cell: the centre is the red disc.
  EXPECT_EQ(image.pixelColor(RowPoint(2, 1)), QColor(188, 0, 45));
}

TEST_F(GridTest, LookFollowsTheStyle) {
  RomGridStyle style;
  style.fontPixelSize = 11;
  style.rowHeight = 16;
  style.flatScrollBar = true;
  style.columnWidths = {123, 40, 40, 92, 84, 64, 64, 64};
  RomGrid zip(style);
  EXPECT_EQ(zip.font().pixelSize(), 11);
  EXPECT_TRUE(zip.font().bold());
  EXPECT_TRUE(zip.horizontalHeader()->font().bold());
  EXPECT_EQ(zip.rowHeight(0), 16);
  EXPECT_EQ(zip.horizontalHeader()->height(), 16);
  for (int col = 0; col < RomGrid::kColumns; ++col) EXPECT_EQ(zip.columnWidth(col), style.columnWidths[col]);
  EXPECT_FALSE(zip.verticalHeader()->isVisibleTo(&zip));
  EXPECT_EQ(zip.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  zip.resize(312, 200);
  zip.show();
  QApplication::processEvents();
  EXPECT_EQ(zip.horizontalScrollBar()->maximum(), 0) << "columns 5 to 7 never scroll into view";
  EXPECT_FALSE(zip.showGrid()) << "the delegate draws horizontal lines only";
  EXPECT_NE(dynamic_cast<FlatScrollBarStyle*>(zip.verticalScrollBar()->style()), nullptr);
  EXPECT_EQ(dynamic_cast<FlatScrollBarStyle*>(grid->verticalScrollBar()->style()), nullptr);
}

}  // namespace
}  // namespace cs::gui::test
