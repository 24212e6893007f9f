#include "core/save_comparison.h"

#include <gtest/gtest.h>
#include <utime.h>

#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::WriteFile;

constexpr std::time_t kEarlier = 1700000000;
constexpr std::time_t kLater = kEarlier + 3600;

void WriteDated(const std::string& path, const std::string& bytes, std::time_t modified) {
  WriteFile(path, bytes);
  const struct utimbuf times{modified, modified};
  ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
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

    WriteDated(zip + "Alpha.eep", "same bytes", kEarlier);        // same, dates equal
    WriteDated(ram + "Alpha.eep", "same bytes", kEarlier);
    WriteDated(zip + "Alpha.sra", "same bytes", kLater);          // same, dates differ (read)
    WriteDated(ram + "ALPHA.SRA", "same bytes", kEarlier);
    WriteDated(zip + "Alpha.fla", "card wrote this", kLater);     // newer on disk
    WriteDated(ram + "Alpha.fla", "old home bytes", kEarlier);
    WriteDated(zip + "Alpha.mpk", "same size A", kEarlier);       // newer at home, equal lengths
    WriteDated(ram + "Alpha.mpk", "same size B", kLater);
    WriteDated(zip + "Bravo.eep", "only here", kEarlier);         // only on disk
    WriteDated(ram + "Bravo.sra", "only at home", kEarlier);      // only at home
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
  EXPECT_FALSE(AnySaveDiffers({{"Alpha.eep", SaveState::Same}}));
  EXPECT_EQ(SaveStatesText(roms[1].saves), "Bravo.eep: only on disk\nBravo.sra: only at home");
}

TEST_F(SaveComparisonTest, MissingZipDiskIsAnError) {
  places.zipDir = dir / "no-disk/";
  EXPECT_ANY_THROW(CompareDiskWithHome(places));
}

}  // namespace
}  // namespace cs
