/*
 * Builds a demo collection in a temp directory and checks what lands on disk, reading it back
 * through the listing and record functions. The fixture takes its directories from the cshelf.ini
 * found in the collection, not from fixed paths, so the other checks rest on those settings. From
 * there the tests look at the spread of ROM headers and sizes, the disk space used, the ZIP
 * directory, the side files, and a second preparation over the first.
 */
#include "app/demo/demo_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/files/file_listing.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"
#include "core/rom/rom_reader.h"
#include "core/settings/settings_file.h"
#include "core/text/fields.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::RecordField;
using test::TempDir;

class DemoCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the trailing separator, since paths below are made by plain concatenation.
    root = dir / "demo/";
    demo::PrepareDemoCollection(dir / "demo");
    const std::string ini = root + "cshelf.ini";
    // The empty default turns a missing key into an empty path, which
    // SettingsPointAtTheThreePlaces then reports as a mismatch.
    places.zipDir = ReadSetting(ini, "Files", "zipdir", "");
    places.romDir = ReadSetting(ini, "Files", "romdir", "");
    places.ramDir = ReadSetting(ini, "Files", "ramdir", "");
    places.currentDir = places.romDir;
  }
  // Records of every ROM of the ROM directory and its categories.
  std::vector<std::string> PcRecords() const {
    std::vector<std::string> records;
    // The ROM directory itself comes first, then its direct subdirectories; nothing deeper is
    // visited.
    std::vector<std::string> dirs = {places.romDir};
    for (const auto& sub : ListSubdirectories(places.romDir)) dirs.push_back(places.romDir + sub + fs::kSeparator);
    for (const auto& d : dirs) {
      for (const auto& name : ListFiles(d, kRomPatterns))
        records.push_back(RecordText(ReadRomRecord(d + name, places)));
    }
    return records;
  }
  // GoogleTest creates a new fixture object for each test, so files changed in one test never
  // reach another.
  TempDir dir;
  std::string root;
  Places places;
};

TEST_F(DemoCollectionTest, SettingsPointAtTheThreePlaces) {
  EXPECT_EQ(places.romDir, root + test::Native("roms/"));
  EXPECT_EQ(places.ramDir, root + test::Native("ram/"));
  EXPECT_EQ(places.zipDir, root + test::Native("zip/"));
  EXPECT_EQ(ListSubdirectories(places.romDir), (std::vector<std::string>{"Arcade", "Puzzle", "Racing"}));
  EXPECT_EQ(ListSubdirectories(places.ramDir), (std::vector<std::string>{"boxart", "screens"}));
}

TEST_F(DemoCollectionTest, RomsCoverCountriesOrdersAndSizes) {
  const auto records = PcRecords();
  EXPECT_GE(records.size(), 12u);
  std::set<std::string> countries, orders, sizes;
  int withSaves = 0;
  for (const auto& record : records) {
    // Stops here on an unreadable ROM, because the field checks below need a real record.
    ASSERT_NE(record, kErrorRecord);
    countries.insert(RecordField(record, 2));
    orders.insert(RecordField(record, 7));
    sizes.insert(RecordField(record, 3));
    if (RecordField(record, 5) != "-") ++withSaves;
    EXPECT_NE(RecordField(record, 1), "-");
  }
  // Sets drop duplicates and compare exactly: a missing value fails, and so does an unexpected
  // one.
  EXPECT_EQ(countries, (std::set<std::string>{"???", "EUR", "FRA", "GER", "JAP", "USA"}));
  EXPECT_EQ(orders, (std::set<std::string>{"DOC", "N64", "Z64"}));
  EXPECT_EQ(sizes, (std::set<std::string>{"32", "64", "96", "128", "256", "512"}));
  EXPECT_GE(withSaves, 8);
}

TEST_F(DemoCollectionTest, ImagesAreSparse) {
  for (const auto& name : ListFiles(places.romDir, kRomPatterns)) {
    // Each size is a whole number of 128 KiB blocks: 4 MiB, for example, is 32 * 131072, remainder
    // 0.
    EXPECT_EQ(std::filesystem::file_size(places.romDir + name) % 131072, 0u) << name;
    // Compares the space really taken on disk, under 1 MiB, rather than the length file_size
    // reports.
    EXPECT_LT(test::AllocatedBytes(places.romDir + name), 1u << 20) << name;
  }
}

TEST_F(DemoCollectionTest, ZipDiskHoldsTwoRomsWithTheirSaves) {
  const auto images = ListFiles(places.zipDir, kRomPatterns);
  ASSERT_EQ(images.size(), 2u);
  for (const auto& name : images) {
    const std::string record = RecordText(ReadRomRecord(places.zipDir + name, places));
    EXPECT_NE(RecordField(record, 5), "-") << name;
    EXPECT_EQ(RecordField(record, 4), "") << name;  // links are not read from the disk
  }
}

TEST_F(DemoCollectionTest, SideFilesHaveTheirFormats) {
  const auto notes = ListFiles(places.ramDir, "*.txt");
  ASSERT_FALSE(notes.empty());
  // rfind with position 0 can match only at the start, so this is a prefix test: 0 on a match,
  // npos otherwise.
  EXPECT_EQ(test::ReadFile(places.ramDir + notes[0]).rfind("{\\rtf1", 0), 0u);
  const auto cheats = ListFiles(places.ramDir, "*.zcc");
  ASSERT_FALSE(cheats.empty());
  EXPECT_EQ(test::ReadFile(places.ramDir + cheats[0]).rfind("name=", 0), 0u);
  const auto links = ListFiles(places.ramDir, "*.txl");
  ASSERT_FALSE(links.empty());
  EXPECT_EQ(test::ReadFile(places.ramDir + links[0]).rfind("https://example.com/", 0), 0u);
  EXPECT_FALSE(ListFiles(places.ramDir + test::Native("boxart/"), "*.bmp").empty());
  EXPECT_EQ(test::ReadFile(places.ramDir + test::Native("boxart/") +
                           ListFiles(places.ramDir + test::Native("boxart/"), "*.bmp")[0])
                .substr(0, 2),
            "BM");
}

TEST_F(DemoCollectionTest, AnExistingCollectionIsLeftAsItIs) {
  const std::string save = places.ramDir + ListFiles(places.ramDir, "*.eep")[0];
  test::WriteFile(save, "played");
  // Second run over the same directory, this time named with a trailing separator; the changed
  // save must survive it.
  demo::PrepareDemoCollection(root);
  EXPECT_EQ(test::ReadFile(save), "played");
}

}  // namespace
}  // namespace cs
