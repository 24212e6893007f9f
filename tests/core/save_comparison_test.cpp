#include "core/transfers/save_comparison.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::WriteFile;

constexpr std::time_t kEarlier = 1700000000;
constexpr std::time_t kLater = kEarlier + 3600;

void WriteDated(const std::string& path, const std::string& bytes, std::time_t modified) {
  WriteFile(path, bytes);
  test::SetModificationTime(path, modified);
}

// One ROM on the disk per state, plus the side files that must not count.
class SaveComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places = test::MakePlaces(dir);
    const std::string zip = places.zipDir, ram = places.ramDir;
    for (const char* rom : {"Alpha.v64", "Bravo.v64", "Stray.rom"}) test::WriteRom(zip + rom, {});
    test::WriteRom(places.romDir + "Alpha.v64", {});
    test::WriteRom(dir.MakeDir("roms/Puzzle") + "bravo.rom", {});  // a category counts, in any case

    WriteDated(zip + "Alpha.eep", "same bytes", kEarlier);  // same, dates equal
    WriteDated(ram + "Alpha.eep", "same bytes", kEarlier);
    WriteDated(zip + "Alpha.sra", "same bytes", kLater);  // same, dates differ (read)
    WriteDated(ram + "ALPHA.SRA", "same bytes", kEarlier);
    WriteDated(zip + "Alpha.fla", "card wrote this", kLater);  // newer on disk
    WriteDated(ram + "Alpha.fla", "old home bytes", kEarlier);
    WriteDated(zip + "Alpha.mpk", "same size A", kEarlier);  // newer at home, equal lengths
    WriteDated(ram + "Alpha.mpk", "same size B", kLater);
    WriteDated(zip + "Bravo.eep", "only here", kEarlier);     // only on disk
    WriteDated(ram + "Bravo.sra", "only at home", kEarlier);  // only at home
    WriteDated(ram + "Bravo.txt", "a note never travels", kEarlier);
    WriteDated(ram + "Bravo.txl", "a link never travels", kEarlier);
  }
  test::TempDir dir;
  Places places;
};

TEST_F(SaveComparisonTest, EveryStateOnAFixtureTree) {
  const std::vector<DiskRomComparison> roms = CompareDiskWithHome(places);
  ASSERT_EQ(roms.size(), 3u);
  EXPECT_EQ(roms[0].romPath, places.zipDir + "Alpha.v64");
  EXPECT_EQ(roms[1].romPath, places.zipDir + "Bravo.v64");
  EXPECT_EQ(roms[2].romPath, places.zipDir + "Stray.rom");
  EXPECT_TRUE(roms[0].inCollection);
  EXPECT_TRUE(roms[1].inCollection);
  EXPECT_FALSE(roms[2].inCollection);

  const auto texts = [](const std::vector<SaveComparison>& saves) {
    std::vector<std::string> lines;
    for (const SaveComparison& s : saves) lines.push_back(s.saveName + " " + SaveStateText(s.state));
    return lines;
  };
  EXPECT_EQ(texts(roms[0].saves), (std::vector<std::string>{"Alpha.eep same", "Alpha.fla newer on disk",
                                                            "Alpha.mpk newer at home", "Alpha.sra same"}));
  EXPECT_EQ(texts(roms[1].saves), (std::vector<std::string>{"Bravo.eep only on disk", "Bravo.sra only at home"}));
  EXPECT_TRUE(roms[2].saves.empty());

  EXPECT_TRUE(AnySaveDiffers(roms[0].saves));
  EXPECT_FALSE(AnySaveDiffers({{"Alpha.eep", SaveState::kSame}}));
  EXPECT_EQ(SaveStatesText(roms[1].saves), "Bravo.eep: only on disk\nBravo.sra: only at home");
}

// The same disk laid out for the flash carts' menu: only saves/<base>.sav
// counts on the disk, against the one home battery save it comes home over.
TEST_F(SaveComparisonTest, WithTheSavesFolderTheDiskSaveMeetsTheHomeBatterySave) {
  places.zipLayout = ZipLayout::kSavesFolder;
  const std::string zip = places.zipDir, ram = places.ramDir;
  test::WriteRom(zip + "Charlie.v64", {});
  test::WriteRom(zip + "Delta.v64", {});
  dir.MakeDir("zip/saves");
  dir.MakeDir("zip/SAVES");  // on Windows the same folder as "saves"
  const std::string bravo = test::Native(test::kWindows ? "saves/BRAVO.SAV" : "SAVES/BRAVO.SAV");
  // Meets the newest fitting home save, Alpha.fla.
  WriteDated(zip + test::Native("saves/Alpha.sav"), "same bytes", kLater);
  WriteDated(ram + "Alpha.fla", "same bytes", kLater);
  WriteDated(zip + test::Native("SAVES/BRAVO.SAV"), "card wrote this", kLater);  // any spelling of the folder
  WriteDated(zip + test::Native("saves/Charlie.sav"), "only here", kEarlier);
  WriteDated(ram + "Delta.eep", std::string(512, 'd'), kEarlier);  // only at home
  WriteDated(ram + "Delta.mpk", "a pak never travels", kEarlier);

  const auto lines = [&] {
    std::vector<std::string> out;
    for (const DiskRomComparison& rom : CompareDiskWithHome(places)) {
      for (const SaveComparison& s : rom.saves) out.push_back(s.saveName + " " + SaveStateText(s.state));
    }
    return out;
  };
  // Beside the ROMs' saves (Alpha.eep, Bravo.eep on the disk) are the other layout's and not compared.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{test::Native("saves/Alpha.sav same"), bravo + " newer on disk",
                                      test::Native("saves/Charlie.sav only on disk"), "Delta.eep only at home"}));

  // The zip list's fill asks the same through the records of its scan, without the root's listing.
  std::vector<RomRecord> records(2);
  records[0].readable = records[1].readable = true;
  records[0].path = zip + "Alpha.v64";
  records[1].path = zip + "Stray.rom";
  LazyDirectorySnapshot unread(dir / "no-such-directory/");
  const DirectorySnapshot home(ram);
  const auto saves = CompareRecordSaves(records, places, unread, home);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(SaveStatesText(saves[0]), test::Native("saves/Alpha.sav: same"));
  EXPECT_TRUE(saves[1].empty());
}

TEST_F(SaveComparisonTest, MissingZipDiskIsAnError) {
  places.zipDir = dir / "no-disk/";
  EXPECT_ANY_THROW(CompareDiskWithHome(places));
}

}  // namespace
}  // namespace cs
