// Names outside any one 8-bit code page: Japanese, Latin with accents, Greek
// and Cyrillic, in the ROM, its save and the folders that hold them. The
// core's byte strings are UTF-8 on every system, so each name is found,
// copied, moved, renamed and deleted as it is and lands on disk spelt as given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_scan.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

struct NamedRom {
  const char* script;  // names the test
  const char* base;
  const char* folder;  // the collection's folders are named in the same script
};

// "ポケモン" is outside every Western code page, "Pokémon" outside the Japanese
// one, the Greek and the Cyrillic names outside Windows-1252.
constexpr NamedRom kNames[] = {
    {"Japanese", "ポケモン", "ロム"},
    {"Latin", "Pokémon Stadium (Europe)", "Spiele für später"},
    {"Greek", "Ζέλντα", "Παιχνίδια"},
    {"Cyrillic", "Покемон Стадион", "Игры"},
};

class UnicodeNamesTest : public ::testing::TestWithParam<NamedRom> {
 protected:
  void SetUp() override {
    const std::string root = tmp.MakeDir(GetParam().folder);
    places.zipDir = root + "zip" + fs::kSeparator;
    places.romDir = root + "roms" + fs::kSeparator;
    places.ramDir = root + "ram" + fs::kSeparator;
    places.currentDir = places.romDir;
    for (const std::string& dir : {places.zipDir, places.romDir, places.ramDir}) fs::CreateDirectories(dir);
    base = GetParam().base;
    rom = places.romDir + base + ".z64";
    test::RomImage image;
    image.size = 64 * 1024;
    test::WriteRom(rom, image);
    WriteFile(places.ramDir + base + ".eep", "save");
  }

  test::TempDir tmp;
  Places places;
  std::string base, rom;
};

TEST_P(UnicodeNamesTest, TheScanAndTheTransfersFindAndWriteTheNamesAsGiven) {
  EXPECT_EQ(EntriesOf(places.romDir), Names{base + ".z64"}) << "the folder made under another name";
  const std::vector<RomRecord> listed = ScanRomDirectory(places.romDir, places);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, rom);
  EXPECT_EQ(listed[0].sideFiles, "EEP");

  const OperationReport copied = CopyRomToZip(places, rom, "EEP");
  ASSERT_TRUE(copied.Ok()) << copied.problems[0].path << ": " << copied.problems[0].cause;
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{base + ".eep", base + ".z64"}));
  EXPECT_EQ(ReadFile(places.zipDir + base + ".eep"), "save");

  WriteFile(places.zipDir + base + ".eep", "played on the console");
  ASSERT_TRUE(UpdateSaves(places, places.zipDir + base + ".z64", "EEP").Ok());
  EXPECT_EQ(ReadFile(places.ramDir + base + ".eep"), "played on the console");
}

TEST_P(UnicodeNamesTest, EachFileOperationTakesTheName) {
  const std::string save = places.ramDir + base + ".eep";
  EXPECT_TRUE(fs::FileExists(save));
  EXPECT_EQ(fs::FileSize(save), 4u);
  EXPECT_EQ(fs::WhyNotReadable(save), "");
  EXPECT_EQ(fs::ReadWholeFile(save), "save");
  fs::WriteFileAtomically(save, "rewritten");
  EXPECT_EQ(ReadFile(save), "rewritten");

  const std::string copy = places.zipDir + base + " (copy).eep";
  ASSERT_TRUE(fs::CopyFileReplacing(save, copy));
  const std::string renamed = places.zipDir + base + " (renamed).eep";
  ASSERT_TRUE(fs::RenameEntry(copy, renamed));
  const std::string moved = places.romDir + base + " (moved).eep";
  ASSERT_TRUE(fs::MoveFileNoReplace(renamed, moved));
  EXPECT_EQ(EntriesOf(places.zipDir), Names{});
  EXPECT_EQ(ReadFile(moved), "rewritten");
  ASSERT_TRUE(fs::RemoveFile(moved));
  EXPECT_EQ(EntriesOf(places.romDir), Names{base + ".z64"});

  const std::string deep = places.ramDir + base + fs::kSeparator + GetParam().folder + fs::kSeparator;
  fs::CreateDirectories(deep);
  EXPECT_TRUE(fs::DirectoryExists(deep));
  EXPECT_EQ(EntriesOf(places.ramDir + base), Names{GetParam().folder});

  std::vector<std::string> names;
  for (const fs::DirEntry& entry : fs::ReadDirectory(places.ramDir)) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{base, base + ".eep"}));
}

std::string ScriptOf(const ::testing::TestParamInfo<NamedRom>& info) { return info.param.script; }

INSTANTIATE_TEST_SUITE_P(Scripts, UnicodeNamesTest, ::testing::ValuesIn(kNames), ScriptOf);

}  // namespace
}  // namespace cs
