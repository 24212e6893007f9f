// The filter text of a ROM list: which rows it shows and what it leaves marked.
#include "tests/romgrid/grid_fixture.h"

namespace cs::gui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(GridTest, FilterShowsTheRowsWhoseNameOrFileNameHoldsTheText) {
  grid->ShowRecords({Record("ZELDA", 8, "-", "/roms/Zelda (USA).z64"), Record("MARIO", 8, "-", "/roms/kart/Mk.z64"),
                     Record("WAVE RACE", 8, "-", "/roms/Wave Race.n64"), Record("CAF\xC9", 8, "-", "/roms/c.z64")});
  const struct {
    const char* text;
    std::vector<std::string> shown;
  } cases[] = {
      {"", {"ZELDA", "MARIO", "WAVE RACE", "CAFÉ"}},
      {"zel", {"ZELDA"}},
      {"usa", {"ZELDA"}},       // the file name
      {"kart", {}},             // the folder is no part of the file name
      {".N64", {"WAVE RACE"}},  // the extension is
      {"é", {"CAFÉ"}},          // letters beyond ASCII in any case
      {"a", {"ZELDA", "MARIO", "WAVE RACE", "CAFÉ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    grid->SetFilterText(QString::fromUtf8(c.text));
    EXPECT_THAT(Column(0), ElementsAreArray(c.shown));
  }
}

TEST_F(GridTest, FilterDropsTheMarksOfHiddenRowsAndKeepsTheCurrentRowWhenShown) {
  grid->ShowRecords({Record("ab"), Record("b"), Record("abc"), Record("c")});
  SetMarks({0, 1, 2});
  grid->SetCurrentRow(2);
  grid->SetFilterText("a");
  EXPECT_THAT(Column(0), ElementsAre("ab", "abc"));
  EXPECT_EQ(grid->CurrentRecord()->name, "abc");
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 1));
  grid->SetFilterText("");
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0, 2)) << "the hidden row came back unmarked";
  EXPECT_EQ(grid->CurrentRecord()->name, "abc");

  grid->SetFilterText("c");
  grid->SetFilterText("b");
  EXPECT_THAT(Column(0), ElementsAre("ab", "b", "abc"));
  EXPECT_EQ(grid->CurrentRecord()->name, "abc");
  grid->SetFilterText("zz");
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_EQ(grid->CurrentRecord(), nullptr);
  EXPECT_TRUE(grid->MarkedRecords().empty());
  grid->SetFilterText("");
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_THAT(grid->MarkedRows(), ElementsAre(0)) << "with no mark left, the current row is marked";
}

}  // namespace
}  // namespace cs::gui::test
