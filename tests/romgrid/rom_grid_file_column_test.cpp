// The File column of a ROM list: where it shows, what it sorts by, and the
// sideways scrolling it brings.
#include <QHeaderView>
#include <QScrollBar>

#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;

// Checks the File column of a ROM list together with the layout around it: its place and sort
// order when shown, the sideways scrolling it brings, and the width of the filler column as the
// list is resized. Columns are addressed by logical index, which stays the same wherever the
// header shows them. Changes of visibility or size are followed by processEvents before anything
// is measured, so that the header and scroll bar have settled.
constexpr int kFile = ColumnIndex(RomListColumn::kFile);
constexpr int kFiles = ColumnIndex(RomListColumn::kFiles);

TEST_F(GridTest, TheFileColumnShowsRightOfTheNameSortsByFileNameAndScrollsToTheLastColumn) {
  grid->ShowRecords({Record("ALPHA", 8, "-", "/roms/zz.z64"), Record("BETA", 8, "-", "/roms/aa.v64")});
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "hidden: the other columns fit";

  grid->SetFileColumnShown(true);
  QApplication::processEvents();
  EXPECT_EQ(grid->horizontalHeader()->visualIndex(kFile), 1);
  EXPECT_EQ(Column(kFile), (std::vector<std::string>{"zz.z64", "aa.v64"}));
  // ALPHA has the later file name, so a sort by ROM name would leave the order unchanged.
  ClickHeading(kFile);
  EXPECT_EQ(Column(kFile), (std::vector<std::string>{"aa.v64", "zz.z64"}));

  // The Files column, pushed past the right edge, can be scrolled to, and no further.
  QScrollBar* sideways = grid->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  sideways->setValue(sideways->maximum());
  const QHeaderView* heading = grid->horizontalHeader();
  EXPECT_EQ(heading->sectionViewportPosition(kFiles) + heading->sectionSize(kFiles), grid->viewport()->width());

  grid->SetFileColumnShown(false);
  QApplication::processEvents();
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(grid->columnWidth(kFile), 0);
}

TEST_F(GridTest, AWiderListCarriesItsLastColumnOnToTheRightEdgeAndANarrowerOneScrollsNoFurther) {
  grid->ShowRecords({Record("ALPHA", 8, "-", "/roms/zz.z64")});
  constexpr int kFiller = ColumnIndex(RomListColumn::kFiller);
  const QHeaderView* heading = grid->horizontalHeader();
  const int ownWidth = RomGridStyle{}.columnWidths[kFiller];
  const auto rightEdgeOfFiller = [&] {
    return heading->sectionViewportPosition(kFiller) + heading->sectionSize(kFiller);
  };
  for (const bool fileShown : {false, true}) {
    SCOPED_TRACE(fileShown ? "File shown" : "File hidden");
    grid->SetFileColumnShown(fileShown);
    // Growing first and then shrinking to the fixture's own width shows that the filler gives back
    // what it took.
    for (const int width : {1200, 392, 900}) {
      grid->resize(width, 240);
      QApplication::processEvents();
      EXPECT_GE(rightEdgeOfFiller(), grid->viewport()->width()) << width;
      EXPECT_GE(heading->sectionSize(kFiller), ownWidth) << width;
      if (width == 392) {
        EXPECT_EQ(heading->sectionSize(kFiller), ownWidth) << "the first size: as laid out";
      }
    }
  }
  // The loop ends with the column shown at width 900, so this also covers hiding it and widening
  // the list in one step.
  grid->SetFileColumnShown(false);
  grid->resize(1200, 240);
  QApplication::processEvents();
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace cs::gui::test
