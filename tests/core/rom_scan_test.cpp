#include "core/rom_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fields.h"
#include "core/file_listing.h"
#include "core/rom_reader.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::RomImage;
using test::WriteFile;
using test::WriteRom;

TEST(ListHolder, KeepsAscendingCaseFoldedOrderAndDropsLaterEquals) {
  // Records begin with the 20-character name, blanks included, so "Mario" sorts before "mario kart".
  ListHolder<std::string> holder;
  const struct {
    const char* record;
    bool added;
  } steps[] = {{"zelda               |x", true}, {"Mario               |x", true},
               {"mario kart          |x", true}, {"MARIO               |X", false},
               {"Error !", true},                {"error !", false},
               {"Error !", false},               {"", true},
               {"mario               |y", true}, {"Mario               |x", false}};
  for (const auto& s : steps) EXPECT_EQ(holder.Add(s.record), s.added) << s.record;
  EXPECT_EQ(holder.records(), (std::vector<std::string>{"", "Error !", "Mario               |x",
                                                        "mario               |y", "mario kart          |x",
                                                        "zelda               |x"}));
  holder.Clear();
  EXPECT_TRUE(holder.records().empty());
}

TEST(ListHolder, AddAllEqualsAddingOneByOne) {
  std::mt19937 random(7);
  const char* pieces[] = {"a", "A", "b", "B", "Error !", "error !", "", "ab", "aB", "b a", "ba"};
  for (int round = 0; round < 200; ++round) {
    ListHolder<std::string> single, bulk;
    std::vector<std::string> first, second;
    for (int i = 0; i < 8; ++i) first.push_back(pieces[random() % std::size(pieces)]);
    for (int i = 0; i < 8; ++i) second.push_back(pieces[random() % std::size(pieces)]);
    for (const auto& r : first) single.Add(r);
    for (const auto& r : second) single.Add(r);
    bulk.AddAll(first);
    bulk.AddAll(second);
    ASSERT_EQ(bulk.records(), single.records()) << "round " << round;
  }
}

// What ListOrder stands for: a stable sort of the indices by the keys
// compared without regard to case, the first of each run of equals kept.
std::vector<std::size_t> SortedAndUnique(const std::vector<std::string>& keys, std::vector<std::size_t> order) {
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return CompareIgnoringCase(keys[a], keys[b]) < 0; });
  order.erase(std::unique(order.begin(), order.end(),
                          [&](std::size_t a, std::size_t b) { return CompareIgnoringCase(keys[a], keys[b]) == 0; }),
              order.end());
  return order;
}

TEST(ListOrder, EqualsAStableSortOfTheKeysAndWithNamesTheSortOfKeysInListingOrder) {
  // Keys that agree far beyond their first 16 bytes, differ in case only,
  // end early or hold zero bytes (a path's substitute for "|").
  const std::string pieces[] = {"a", "A", "b", "|", std::string(1, '\0'), "GAME NUMBER 12345 ", "game number 12345 ", ""};
  std::mt19937 random(64);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> keys, names;
    for (int i = 0; i < 12; ++i) {
      std::string key;
      for (int n = static_cast<int>(random() % 5); n > 0; --n) key += pieces[random() % std::size(pieces)];
      keys.push_back(key);
      names.push_back(std::string(1, "aAbB"[random() % 4]) + std::to_string(i % 3));
    }
    std::vector<std::size_t> asCame(keys.size());
    std::iota(asCame.begin(), asCame.end(), std::size_t{0});
    ASSERT_EQ(ListOrder(keys), SortedAndUnique(keys, asCame)) << "round " << round;

    std::vector<std::size_t> inListing = asCame;
    std::stable_sort(inListing.begin(), inListing.end(),
                     [&](std::size_t a, std::size_t b) { return ListingLess(names[a], names[b]); });
    ASSERT_EQ(ListOrder(keys, names), SortedAndUnique(keys, inListing)) << "round " << round;
  }
}

class RomScanTest : public ::testing::Test {
 protected:
  RomScanTest() : places(test::MakePlaces(tmp)) {}
  void Rom(const std::string& dir, const std::string& file, const std::string& name, bool swapped = false) {
    RomImage romImage;
    romImage.name = name;
    romImage.byteSwapped = swapped;
    WriteRom(dir + file, romImage);
  }
  test::TempDir tmp;
  Places places;
};

TEST_F(RomScanTest, RecordsEqualSingleReadingsInHolderOrder) {
  Rom(places.romDir, "z.v64", "zelda");
  Rom(places.romDir, "m.rom", "mario kart", true);
  Rom(places.romDir, "M2.ROM", "Mario");
  Rom(places.romDir, "skip.n64", "Not listed");
  tmp.MakeDir("roms/dir.rom");
  WriteFile(places.ramDir + "m.eep", "");
  WriteFile(places.ramDir + "M.Txl", "http://m\r\n");
  WriteFile(places.ramDir + "z.sra", "");
  const auto records = ScanRomDirectory(places.romDir, places);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], ReadRomRecord(places.romDir + "M2.ROM", places));
  EXPECT_EQ(records[1], ReadRomRecord(places.romDir + "m.rom", places));
  EXPECT_EQ(records[2], ReadRomRecord(places.romDir + "z.v64", places));
  EXPECT_EQ(records[1].link, "http://m");
  EXPECT_EQ(records[1].sideFiles, "EEP");
  EXPECT_EQ(Trim(records[0].name), "Mario");
  EXPECT_EQ(Trim(records[1].name), "mario kart");
  EXPECT_EQ(Trim(records[2].name), "zelda");
}

TEST_F(RomScanTest, TextsAreTheRecordsTextsOfTheScanInTheSameOrder) {
  // Names that share long beginnings, an unreadable file, a link, saves of
  // either case, and ten sets of three ROMs whose headers and names differ in
  // case only: each set makes one text, that of the first name in a listing,
  // however the directory orders the three.
  const struct {
    std::string file;
    std::string name;
  } roms[] = {{"Super Game 64 (U).v64", "SUPER GAME 64 PART 2"}, {"Super Game 64 (E).v64", "SUPER GAME 64 PART 1"},
              {"a.rom", "-"}, {"b.v64", "                    "}};
  for (const auto& rom : roms) Rom(places.romDir, rom.file, rom.name, rom.file[0] == 'S');
  for (int set = 0; set < 10; ++set) {
    const std::string n = std::to_string(set);
    Rom(places.romDir, "twin" + n + ".rom", "Twin " + n);
    Rom(places.romDir, "Twin" + n + ".rom", "TWIN " + n);
    Rom(places.romDir, "TWIN" + n + ".rom", "twin " + n);
  }
  const auto when = std::filesystem::last_write_time(places.romDir + "a.rom");
  for (const std::string& file : test::EntriesOf(places.romDir)) {
    std::filesystem::last_write_time(places.romDir + file, when);
  }
  WriteFile(places.ramDir + "TWIN3.eep", "");
  WriteFile(places.ramDir + "twin3.Sra", "");
  WriteFile(places.ramDir + "Super Game 64 (E).txl", "http://e\r\n");
  WriteFile(places.romDir + "z.rom", "");
  ::chmod((places.romDir + "z.rom").c_str(), 0);

  test::OpenToEveryone({tmp.path(), places.romDir, places.ramDir});
  test::AsUnprivilegedUser user;
  const std::vector<std::string> records = test::RecordTexts(ScanRomDirectory(places.romDir, places));
  EXPECT_EQ(ScanRomDirectoryTexts(places.romDir, places), records);
  ASSERT_EQ(records.size(), 15u);
  const auto naming = [&](const std::string& file) {
    return std::count_if(records.begin(), records.end(), [&](const std::string& r) {
      return r.find("|" + places.romDir + file + "|") != std::string::npos;
    });
  };
  for (int set = 0; set < 10; ++set) {
    const std::string n = std::to_string(set);
    EXPECT_EQ(naming("TWIN" + n + ".rom"), 1) << set;
    EXPECT_EQ(naming("Twin" + n + ".rom") + naming("twin" + n + ".rom"), 0) << set;
  }
  EXPECT_THROW(ScanRomDirectoryTexts(places.romDir + "none/", places), FileSystemError);
}

TEST_F(RomScanTest, ZipDirScanTakesSideFilesFromTheZipDisk) {
  Rom(places.zipDir, "game.rom", "G");
  WriteFile(places.zipDir + "game.eep", "");
  WriteFile(places.ramDir + "game.sra", "");
  WriteFile(places.ramDir + "game.txl", "http://x");
  const auto records = ScanRomDirectory(places.zipDir, places);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], ReadRomRecord(places.zipDir + "game.rom", places));
  EXPECT_EQ(records[0].sideFiles, "EEP");
  EXPECT_EQ(records[0].link, "");
}

TEST_F(RomScanTest, EmptyAndMissingDirectories) {
  EXPECT_TRUE(ScanRomDirectory(places.romDir, places).empty());
  EXPECT_THROW(ScanRomDirectory(places.romDir + "none/", places), FileSystemError);
}

TEST_F(RomScanTest, SideFileDirectoryIsListedOnlyWhenARomGetsThatFar) {
  std::filesystem::remove_all(places.ramDir);
  // Unreadable files alone never reach the side files, so the missing RamDir does not matter,
  // and their "Error !" records collapse into one.
  for (const char* name : {"a.rom", "b.v64"}) {
    Rom(places.romDir, name, "X");
    ::chmod((places.romDir + name).c_str(), 0);
  }
  test::OpenToEveryone({tmp.path(), places.romDir});
  {
    test::AsUnprivilegedUser user;
    EXPECT_EQ(ScanRomDirectory(places.romDir, places), std::vector<RomRecord>{UnreadableRecord()});
  }
  Rom(places.romDir, "c.rom", "C");
  EXPECT_THROW(ScanRomDirectory(places.romDir, places), FileSystemError);
}

TEST_F(RomScanTest, ReadErrorEndsTheScan) {
  Rom(places.romDir, "a.rom", "A");
  WriteFile(places.romDir + "b.rom", std::string(62, '\0'));
  EXPECT_THROW(ScanRomDirectory(places.romDir, places), FileSystemError);
}

TEST_F(RomScanTest, PublicDomainRomsScanLikeSingleReadings) {
  int i = 0;
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(test::PublicDomainRomDir())) {
    const std::string file = entry.path().filename().string();
    if (file == "README.md") continue;
    const std::string path = places.romDir + file.substr(0, file.find('.')) + (i++ % 2 ? ".v64" : ".rom");
    std::filesystem::copy_file(entry.path(), path);
    paths.push_back(path);
  }
  ASSERT_EQ(paths.size(), 10u);
  WriteFile(places.ramDir + "CPUADD.eep", "");
  RecordHolder expected;
  for (const auto& p : paths) expected.Add(ReadRomRecord(p, places));
  EXPECT_EQ(ScanRomDirectory(places.romDir, places), expected.records());
}

}  // namespace
}  // namespace cs
