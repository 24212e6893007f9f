// The ROM use cases the window and the command line share: renaming a ROM
// everywhere, moving it into a category, walking ROMs through a transfer.
#include <gtest/gtest.h>

#include "core/categories.h"
#include "core/platform_fs.h"
#include "core/rom_reader.h"
#include "core/rom_rename.h"
#include "core/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::WriteFile;

class RomUseCasesTest : public ::testing::Test {
 protected:
  RomUseCasesTest() : places(test::MakePlaces(tmp)) {
    screens = tmp.MakeDir("ram/screens");
    boxart = tmp.MakeDir("ram/boxart");
  }
  std::string Rom(const std::string& dir, const std::string& name) {
    test::WriteRom(dir + name, {});
    return dir + name;
  }
  test::TempDir tmp;
  Places places;
  std::string screens, boxart;
};

TEST_F(RomUseCasesTest, RenameGoesThroughTheFourFoldersAndSaysWhichStopped) {
  const std::string rom = Rom(places.romDir, "Old.v64");
  WriteFile(places.romDir + "Old.eep", "save beside the ROM");
  WriteFile(places.ramDir + "Old.sra", "save");
  WriteFile(places.ramDir + "New.sra", "in the way");
  WriteFile(screens + "Old.bmp", "screen");
  WriteFile(boxart + "Old.jpg", "box");

  const RomRename renamed = RenameRomEverywhere(places, rom, "New");
  EXPECT_FALSE(renamed.refused);
  ASSERT_EQ(renamed.folders.size(), 4u);
  const std::string dirs[] = {places.romDir, places.ramDir, screens, boxart};
  const bool done[] = {true, false, true, true};  // the clash in RamDir stops that folder only
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(renamed.folders[i].dir, dirs[i]);
    EXPECT_EQ(renamed.folders[i].renamed, done[i]) << dirs[i];
  }
  // The file that stopped it and why, not only the folder.
  ASSERT_EQ(renamed.report.problems.size(), 1u);
  EXPECT_EQ(renamed.report.problems[0].path, places.ramDir + "Old.sra");
  EXPECT_EQ(renamed.report.problems[0].cause, "not renamed: " + places.ramDir + "New.sra is there already");
  EXPECT_EQ(EntriesOf(places.romDir), (std::vector<std::string>{"New.eep", "New.v64"}));
  EXPECT_EQ(EntriesOf(screens), std::vector<std::string>{"New.bmp"});
  EXPECT_EQ(EntriesOf(boxart), std::vector<std::string>{"New.jpg"});
}

TEST_F(RomUseCasesTest, RenameRefusesANameThatIsNotOneBaseNameAndTouchesNothing) {
  const std::string rom = Rom(places.romDir, "Old.v64");
  for (const char* bad : {"", "a/b", "a.b", "..", "CON"}) {
    const RomRename renamed = RenameRomEverywhere(places, rom, bad);
    EXPECT_TRUE(renamed.refused) << bad;
    EXPECT_TRUE(renamed.folders.empty()) << bad;
  }
  EXPECT_EQ(EntriesOf(places.romDir), std::vector<std::string>{"Old.v64"});
}

TEST_F(RomUseCasesTest, CategoryDirectoriesAndNames) {
  EXPECT_EQ(CategoryDirectory("/roms/", "-"), "/roms/");
  EXPECT_EQ(CategoryDirectory("/roms/", "Racing"), std::string("/roms/Racing") + fs::kSeparator);
  EXPECT_TRUE(IsUsableCategoryName("-"));
  EXPECT_TRUE(IsUsableCategoryName("Racing"));
  for (const char* bad : {"", "a/b", "..", "x:"}) EXPECT_FALSE(IsUsableCategoryName(bad)) << bad;
}

TEST_F(RomUseCasesTest, MoveTakesTheWholeFileSetOrReportsWhyNot) {
  const std::string rom = Rom(places.romDir, "Game.v64");
  WriteFile(places.romDir + "Game.txt", "note");
  WriteFile(places.romDir + "Other.v64", "another ROM");

  const CategoryMove moved = MoveRomToCategory(places, rom, "Racing");
  EXPECT_TRUE(moved.moved);
  EXPECT_TRUE(moved.report.ok());
  EXPECT_EQ(moved.targetDir, places.romDir + "Racing/");
  EXPECT_EQ(EntriesOf(places.romDir + "Racing/"), (std::vector<std::string>{"Game.txt", "Game.v64"}));

  // Back to the ROM directory, where a file of the same name waits.
  WriteFile(places.romDir + "Game.txt", "in the way");
  const CategoryMove back = MoveRomToCategory(places, moved.targetDir + "Game.v64", "-");
  EXPECT_FALSE(back.moved);
  ASSERT_EQ(back.report.problems.size(), 1u);
  EXPECT_EQ(back.report.problems[0].path, moved.targetDir + "Game.txt");
  EXPECT_EQ(back.report.problems[0].cause, "not moved: a file of that name is in " + places.romDir + " already");

  // Its own category: nothing to do, and said so.
  const CategoryMove stay = MoveRomToCategory(places, moved.targetDir + "Game.v64", "Racing");
  EXPECT_FALSE(stay.moved);
  EXPECT_TRUE(stay.alreadyThere);
  ASSERT_EQ(stay.report.problems.size(), 1u);
  EXPECT_EQ(stay.report.problems[0].path, moved.targetDir + "Game.v64");

  // A path without a base name would take every dot file along.
  WriteFile(places.romDir + ".hidden", "x");
  const std::vector<std::string> before = EntriesOf(places.romDir + "Racing/");
  EXPECT_FALSE(MoveRomToCategory(places, places.romDir + ".v64", "Racing").moved);
  EXPECT_EQ(EntriesOf(places.romDir + "Racing/"), before);
}

TEST_F(RomUseCasesTest, TransferWalksEveryRomAndPassesOverRowsWithoutOne) {
  const std::string a = Rom(places.romDir, "A.v64");
  const std::string b = Rom(places.romDir, "B.rom");
  WriteFile(places.ramDir + "A.eep", "save a");
  WriteFile(places.ramDir + "B.sra", "save b");
  const std::vector<RomRecord> roms = {ReadRomRecord(a, places), RomRecord{}, UnreadableRecord(),
                                       ReadRomRecord(b, places)};
  OperationReport report;
  TransferRoms(TransferKind::ToZip, places, roms, report);
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(TransferBytes(TransferKind::ToZip, places, roms), 2 * test::RomImage{}.size + 12) << "two images, two saves";
  EXPECT_EQ(EntriesOf(places.zipDir), (std::vector<std::string>{"A.eep", "A.v64", "B.rom", "B.sra"}));

  WriteFile(places.zipDir + "A.eep", "played on the console");
  OperationReport updated;
  TransferRoms(TransferKind::UpdateSaves, places, {ReadRomRecord(places.zipDir + "A.v64", places)}, updated);
  EXPECT_TRUE(updated.ok());
  EXPECT_EQ(test::ReadFile(places.ramDir + "A.eep"), "played on the console");
}

}  // namespace
}  // namespace cs
