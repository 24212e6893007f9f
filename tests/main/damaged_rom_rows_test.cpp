// Files named like ROMs but too short for a header, beside good ROMs: each is
// an "Error !" row of its own in both lists and never empties a list.
#include <QAbstractItemModel>
#include <QToolButton>

#include <string>
#include <vector>

#include "core/platform/paths.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::Exists;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

class DamagedRomRowsTest : public CommandsTest {
 protected:
  // "ROM a" and "ROM z" with a file of 0, 10 and 62 bytes between them; the
  // damaged files' paths in list order (their "Error !" rows come first).
  static Names GoodAndDamagedRoms(const std::string& dir) {
    Rom(dir, "a.v64", "ROM a");
    Rom(dir, "z.v64", "ROM z");
    const Names damaged{dir + "empty.z64", dir + "sixty-two.rom", dir + "ten.v64"};
    WriteFile(damaged[0], "");
    WriteFile(damaged[1], std::string(62, '\0'));
    WriteFile(damaged[2], std::string(10, '\x37'));
    return damaged;
  }
  static std::string ShortCause(std::size_t bytes) {
    return "file too short for a ROM header (" + std::to_string(bytes) + " bytes)";
  }
  static std::string Tooltip(const RomGrid& grid, int row, int col) {
    return grid.model()->data(grid.model()->index(row, col), Qt::ToolTipRole).toString().toStdString();
  }
};

TEST_F(DamagedRomRowsTest, EachDamagedFileIsARowOfItsOwnInBothListsAndIsToldOfOnce) {
  MakeZip();
  const Names onZip = GoodAndDamagedRoms(zipDir);
  const Names inRoms = GoodAndDamagedRoms(romDir);
  Start();

  const std::size_t lengths[] = {0, 62, 10};
  for (const auto& [list, dir, damaged] :
       {std::tuple<RomGrid*, std::string, Names>{&ZipList(), zipDir, onZip}, {&RomList(), romDir, inRoms}}) {
    SCOPED_TRACE(dir);
    EXPECT_EQ(Column(*list, 0), (Names{"Error !", "Error !", "Error !", "ROM a", "ROM z"}));
    EXPECT_EQ(Paths(*list), (Names{damaged[0], damaged[1], damaged[2], dir + "a.v64", dir + "z.v64"}));
    for (int row = 0; row < 3; ++row) {
      const std::string tip = cs::FileNamePart(damaged[row]) + ": " + ShortCause(lengths[row]);
      for (int col : {0, 2, 3}) EXPECT_EQ(Tooltip(*list, row, col), tip) << row << ", " << col;
    }
    EXPECT_EQ(Tooltip(*list, 3, 0), "a.v64\n" + dir) << "a sound row tells its file";
  }
  // One message per list, at the start: the zip list is filled first.
  ASSERT_EQ(errors.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Names& damaged = i == 0 ? onZip : inRoms;
    EXPECT_EQ(errors[i], "3 files are not readable ROMs and show as \"Error !\":\n" + damaged[0] + ": " +
                             ShortCause(0) + "\n" + damaged[1] + ": " + ShortCause(62) + "\n" + damaged[2] + ": " +
                             ShortCause(10));
  }

  // A refill tells only of a file it did not show before.
  WriteFile(romDir + "new.rom", std::string(40, '\0'));
  Controls().romUpdateButton->click();
  Controls().zipUpdateButton->click();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[2],
            "1 file is not a readable ROM and shows as \"Error !\":\n" + romDir + "new.rom: " + ShortCause(40));
  EXPECT_EQ(RomList().RowCount(), 6);
}

TEST_F(DamagedRomRowsTest, DeleteOnTheZipListRemovesTheDamagedFileOfItsRow) {
  MakeZip();
  const Names onZip = GoodAndDamagedRoms(zipDir);
  WriteFile(zipDir + "ten.eep", "save of the damaged file");
  Start();
  ZipList().SetCurrentRow(2);

  Controls().zipDeleteButton->click();

  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "empty.z64", "sixty-two.rom", "z.v64"}));
  EXPECT_EQ(Paths(ZipList()), (Names{onZip[0], onZip[1], zipDir + "a.v64", zipDir + "z.v64"}));
  EXPECT_EQ(Window().StatusText(), "Rom \"Error !\" on Zip deleted.");
  // After the message of the start, the note of the save kept as a backup before it went.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].rfind("Please note:\n" + zipDir + "ten.eep: kept as the save backup " + ramDir +
                                cs::test::Native("backup/ten/ten.eep."),
                            0),
            0u)
      << errors[1];
}

TEST_F(DamagedRomRowsTest, CopyToZipOfAMarkedErrorRowNamesItAndCopiesTheOthers) {
  MakeZip();
  const Names inRoms = GoodAndDamagedRoms(romDir);
  Start();
  errors.clear();
  Mark(RomList(), {0, 3});  // an "Error !" row and "ROM a"

  Controls().copyToZipButton->click();

  EXPECT_EQ(Entries(zipDir), Names{"a.v64"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "1 file was not done:\n" + inRoms[0] + ": not a readable ROM file: " + ShortCause(0));
  EXPECT_EQ(Window().StatusText(), "1 of 2 files done.");
}

}  // namespace
}  // namespace cs::gui::test
