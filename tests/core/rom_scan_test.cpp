#include "core/rom/rom_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/platform/errors.h"
#include "core/rom/rom_reader.h"
#include "core/text/fields.h"
#include "tests/support/list_holder.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::ListHolder;
using test::RecordHolder;
using test::RomImage;
using test::WriteFile;
using test::WriteRom;

TEST(ListHolder, KeepsAscendingCaseFoldedOrderAndDropsOnlyByteEqualKeys) {
  // Records begin with the 20-character name, blanks included, so "Mario" sorts before "mario kart".
  // Keys equal but for letter case are two files of a case-sensitive file system: both stay, in byte order.
  ListHolder<std::string> holder;
  const struct {
    const char* record;
    bool added;
  } steps[] = {{"zelda               |x", true},
               {"Mario               |x", true},
               {"mario kart          |x", true},
               {"MARIO               |X", true},
               {"Error !", true},
               {"error !", true},
               {"Error !", false},
               {"", true},
               {"mario               |y", true},
               {"Mario               |x", false},
               {"MARIO               |X", false}};
  for (const auto& s : steps) EXPECT_EQ(holder.Add(s.record), s.added) << s.record;
  EXPECT_EQ(holder.Records(),
            (std::vector<std::string>{"", "Error !", "error !", "MARIO               |X", "Mario               |x",
                                      "mario               |y", "mario kart          |x", "zelda               |x"}));
  holder.Clear();
  EXPECT_TRUE(holder.Records().empty());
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
    ASSERT_EQ(bulk.Records(), single.Records()) << "round " << round;
  }
}

TEST(ListOrder, EqualsAStableSortOfTheKeysInListOrderWithoutRepeats) {
  // Keys that agree far beyond their first 16 bytes, differ in case only,
  // end early or hold zero bytes (a path's substitute for "|"); against a
  // stable sort of all the keys that keeps the first of equal ones.
  const std::string pieces[] = {"a", "A", "b", "|", std::string(1, '\0'), "GAME NUMBER 12345 ", "game number 12345 ",
                                ""};
  std::mt19937 random(64);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> keys;
    for (int i = 0; i < 12; ++i) {
      std::string key;
      for (int n = static_cast<int>(random() % 5); n > 0; --n) key += pieces[random() % std::size(pieces)];
      keys.push_back(key);
    }
    std::vector<std::size_t> expected(keys.size());
    std::iota(expected.begin(), expected.end(), std::size_t{0});
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::size_t a, std::size_t b) { return ListKeyLess(keys[a], keys[b]); });
    expected.erase(
        std::unique(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) { return keys[a] == keys[b]; }),
        expected.end());
    ASSERT_EQ(ListOrder(keys), expected) << "round " << round;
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
  Rom(places.romDir, "skip.bin", "Not listed");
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

TEST_F(RomScanTest, FilesThatDifferOnlyInCaseOrInASubstitutedByteKeepARowEach) {
  CS_POSIX_ONLY("names that differ only in case, or hold \"|\" or a line break, cannot exist on Windows");
  // Same header, names equal but for letter case: two files of a case-sensitive file system.
  Rom(places.romDir, "x.rom", "SAME");
  Rom(places.romDir, "X.ROM", "SAME");
  // "|" and LF both become the path's substitute in the text form.
  Rom(places.romDir, "a|b.v64", "SAME");
  Rom(places.romDir, "a\nb.v64", "SAME");
  const auto records = ScanRomDirectory(places.romDir, places);
  std::vector<std::string> paths;
  for (const RomRecord& record : records) paths.push_back(record.path);
  const std::string d = places.romDir;
  EXPECT_EQ(paths, (std::vector<std::string>{d + "a\nb.v64", d + "a|b.v64", d + "X.ROM", d + "x.rom"}));
  for (const RomRecord& record : records) EXPECT_EQ(record, ReadRomRecord(record.path, places)) << record.path;
}

TEST_F(RomScanTest, TextsAreTheRecordsTextsOfTheScanInTheSameOrder) {
  CS_POSIX_ONLY("names that differ only in case, or hold \"|\" or a line break, cannot exist on Windows");
  // Names that share long beginnings, an unreadable file, a link, saves of
  // either case, ten sets of three ROMs whose headers and names differ in
  // case only, and two whose texts are equal, their paths' "|" and LF both
  // substituted: a text each, however the directory orders them.
  const struct {
    std::string file;
    std::string name;
  } roms[] = {{"Super Game 64 (U).v64", "SUPER GAME 64 PART 2"},
              {"Super Game 64 (E).v64", "SUPER GAME 64 PART 1"},
              {"a.rom", "-"},
              {"b.v64", "                    "},
              {"a|b.v64", "SAME"},
              {"a\nb.v64", "SAME"}};
  for (const auto& rom : roms) Rom(places.romDir, rom.file, rom.name, rom.file[0] == 'S');
  for (int set = 0; set < 10; ++set) {
    const std::string n = std::to_string(set);
    Rom(places.romDir, "twin" + n + ".rom", "Twin " + n);
    Rom(places.romDir, "Twin" + n + ".rom", "TWIN " + n);
    Rom(places.romDir, "TWIN" + n + ".rom", "twin " + n);
  }
  WriteFile(places.ramDir + "TWIN3.eep", "");
  WriteFile(places.ramDir + "twin3.Sra", "");
  WriteFile(places.ramDir + "Super Game 64 (E).txl", "http://e\r\n");
  WriteFile(places.romDir + "z.rom", "");
  WriteFile(places.romDir + "y.rom", "");

  test::OpenToEveryone({tmp.Path(), places.romDir, places.ramDir});
  const test::UnreadableFiles unreadable({places.romDir + "z.rom", places.romDir + "y.rom"});
  const std::vector<std::string> records = test::RecordTexts(ScanRomDirectory(places.romDir, places));
  EXPECT_EQ(test::Lines(ScanRomDirectoryTexts(places.romDir, places)), records);
  ASSERT_EQ(records.size(), 37u) << "a row per file, one for both unreadable ones";
  EXPECT_EQ(std::count(records.begin(), records.end(), kErrorRecord), 1);
  EXPECT_EQ(std::count(records.begin(), records.end(), RecordText(ReadRomRecord(places.romDir + "a|b.v64", places))),
            2);
  EXPECT_THROW(ScanRomDirectoryTexts(places.romDir + "none/", places), FileSystemError);
}

// The UTF-8 texts come in the order of the bytes texts, each record's own:
// names in Shift-JIS and in Windows-1252 decoded, plain ones as they stand.
TEST_F(RomScanTest, Utf8TextsAreTheRecordsUtf8TextsInTheSameOrder) {
  const struct {
    const char* file;
    std::string name;
    char country;
  } roms[] = {{"mario.rom", "\x83\x7d\x83\x8a\x83\x49", 'J'},  // "マリオ" in Shift-JIS
              {"cafe.v64", "CAF\xc9", 'F'},
              {"plain.rom", "PLAIN", 'E'},
              {"z.z64", "\xe9t\xe9", 'E'},
              {"a.rom", "A|B", 'E'}};
  for (const auto& rom : roms) {
    RomImage romImage;
    romImage.name = rom.name;
    romImage.country = rom.country;
    WriteRom(places.romDir + rom.file, romImage);
  }
  WriteFile(places.ramDir + "cafe.eep", "");
  WriteFile(places.romDir + "short.rom", "x");
  std::vector<std::string> expected;
  for (const RomRecord& record : ScanRomDirectory(places.romDir, places)) {
    expected.push_back(RecordText(record, RecordTextForm::kUtf8));
  }
  ASSERT_EQ(expected.size(), 6u);
  EXPECT_EQ(expected[4].substr(0, 9), "\xe3\x83\x9e\xe3\x83\xaa\xe3\x82\xaa") << "the name decoded";
  std::vector<FileProblem> damaged;
  EXPECT_EQ(test::Lines(ScanRomDirectoryTexts(places.romDir, places, &damaged, RecordTextForm::kUtf8)), expected);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].path, places.romDir + "short.rom");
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
  for (const char* name : {"a.rom", "b.v64"}) Rom(places.romDir, name, "X");
  test::OpenToEveryone({tmp.Path(), places.romDir});
  {
    const test::UnreadableFiles unreadable({places.romDir + "a.rom", places.romDir + "b.v64"});
    EXPECT_EQ(ScanRomDirectory(places.romDir, places), std::vector<RomRecord>{UnreadableRecord()});
  }
  Rom(places.romDir, "c.rom", "C");
  EXPECT_THROW(ScanRomDirectory(places.romDir, places), FileSystemError);
}

// One damaged file never hides the others: each file too short for its
// header lists as an "Error !" row of its own that keeps its path and cause,
// in both ways of finding side files; the other ROMs list as single readings.
TEST_F(RomScanTest, EachDamagedFileListsAsARowOfItsOwnBesideTheOthers) {
  const struct {
    const char* what;
    std::string dir;
    ZipLayout layout;
  } cases[] = {{"ROM directory", places.romDir, ZipLayout::kSavesBeside},
               {"zip disk, saves folder", places.zipDir, ZipLayout::kSavesFolder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    places.zipLayout = c.layout;
    Rom(c.dir, "a.rom", "ALPHA");
    Rom(c.dir, "z.v64", "ZELDA", true);
    // 62 zero bytes lack the big-endian country byte; 10 of 0x37 are byte-swapped and lack more.
    const struct {
      std::string path;
      std::string bytes;
    } damaged[] = {{c.dir + "empty.z64", ""},
                   {c.dir + "sixty-two.rom", std::string(62, '\0')},
                   {c.dir + "ten.v64", std::string(10, '\x37')}};
    for (const auto& d : damaged) WriteFile(d.path, d.bytes);

    const std::vector<RomRecord> records = ScanRomDirectory(c.dir, places);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records.front(), ReadRomRecord(c.dir + "a.rom", places));
    EXPECT_EQ(records.back(), ReadRomRecord(c.dir + "z.v64", places));
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
      const std::string cause =
          "file too short for a ROM header (" + std::to_string(damaged[i].bytes.size()) + " bytes)";
      EXPECT_EQ(records[i + 1], DamagedRecord(damaged[i].path, cause)) << damaged[i].path;
      EXPECT_EQ(records[i + 1], ReadRomRecordOrDamaged(damaged[i].path, places)) << damaged[i].path;
      EXPECT_EQ(RecordText(records[i + 1]), kErrorRecord);
    }

    std::vector<FileProblem> reported;
    EXPECT_EQ(test::Lines(ScanRomDirectoryTexts(c.dir, places, &reported)), test::RecordTexts(records));
    const std::vector<FileProblem> expected = DamagedFiles(records);
    ASSERT_EQ(expected.size(), 3u);
    ASSERT_EQ(reported.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(reported[i].path, damaged[i].path);
      EXPECT_EQ(expected[i].path, damaged[i].path);
      EXPECT_EQ(reported[i].cause, records[i + 1].damage);
      EXPECT_EQ(expected[i].cause, records[i + 1].damage);
    }
  }
}

// A file whose read fails once it is open is damaged as a short one is; a
// missing side-file directory still ends the scan: it is the collection's
// error, not one file's.
TEST_F(RomScanTest, AFailingReadIsThatFilesDamageAndAMissingSideFileDirectoryEndsTheScan) {
  CS_POSIX_ONLY("reading /proc/self/mem from its start fails there only");
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
  Rom(places.romDir, "a.rom", "ALPHA");
  std::filesystem::create_symlink("/proc/self/mem", places.romDir + "mem.rom");
  const std::vector<RomRecord> records = ScanRomDirectory(places.romDir, places);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], ReadRomRecord(places.romDir + "a.rom", places));
  EXPECT_TRUE(IsDamaged(records[1]));
  EXPECT_EQ(records[1].path, places.romDir + "mem.rom");
  EXPECT_FALSE(records[1].damage.empty());
  EXPECT_THROW(ReadRomRecord(places.romDir + "mem.rom", places), DamagedRomFile);

  std::filesystem::remove_all(places.ramDir);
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
  EXPECT_EQ(ScanRomDirectory(places.romDir, places), expected.Records());
}

}  // namespace
}  // namespace cs
