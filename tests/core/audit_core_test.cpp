// Cases at the edges of the record and settings rules that the other suites
// did not reach.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fields.h"
#include "core/rom_reader.h"
#include "core/rom_scan.h"
#include "core/settings_file.h"
#include "core/zip_transfers.h"
#include "tests/support/test_support.h"
#include "tests/support/record_fields.h"

namespace cs {
namespace {

using test::ReadFile;
using test::WriteFile;
using test::RecordField;

TEST(SettingsWriteRightsTest, OnlyAFileTheUserMayWriteIsRewritten) {
  const std::string old = "[files]\r\nzipdir=A\r\n";
  const struct {
    const char* what;
    mode_t mode;
    bool written;
  } cases[] = {
      {"writable", 0666, true},
      {"read-only", 0444, false},
      {"no rights at all", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const std::string ini = tmp / "cshelf.ini";
    WriteFile(ini, old);
    // The directory is open, so only the file's own rights can refuse the write.
    test::OpenToEveryone({tmp.path()});
    ::chmod(ini.c_str(), c.mode);
    {
      test::AsUnprivilegedUser user;
      if (c.written) {
        WriteSetting(ini, "Files", "zipdir", "B");
      } else {
        EXPECT_THROW(WriteSetting(ini, "Files", "zipdir", "B"), FileSystemError);
      }
    }
    EXPECT_EQ(ReadFile(ini), c.written ? "[files]\r\nzipdir=B\r\n" : old);
    struct stat st;
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << "the file keeps its rights";
  }
}

// The side-file text is read back by the transfers as a list of single-blank
// separated extensions that ends at the first empty field.
TEST(SideFileTextTest, EmptyExtensionsNeverBreakTheList) {
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::string sideFiles;
  } cases[] = {
      {"empty extension between two others", {"game.#x", "game..y", "game.eep"}, "#X EEP"},
      {"name ending in its first dot", {"game.", "game.eep"}, "EEP"},
      {"blank extension", {"game. .x", "game.sra"}, "SRA"},
      {"only empty extensions", {"game.", "game..z"}, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const Places places = test::MakePlaces(tmp);
    test::WriteRom(places.romDir + "game.v64", {});
    for (const auto& name : c.files) WriteFile(places.ramDir + name, "save");
    const std::string single = RecordText(ReadRomRecord(places.romDir + "game.v64", places));
    const std::vector<std::string> scanned = test::RecordTexts(ScanRomDirectory(places.romDir, places));
    ASSERT_EQ(scanned.size(), 1u);
    for (const std::string& record : {single, scanned[0]}) {
      EXPECT_EQ(RecordField(record, 5), c.sideFiles);
    }
    // Every shown extension reaches the pattern list of the transfers.
    const std::string patterns = SideFilePatternList("game", RecordField(single, 5));
    for (long long n = 1; c.sideFiles != "-" && !GetField(c.sideFiles, ' ', n).empty(); ++n) {
      EXPECT_NE(patterns.find("game." + GetField(c.sideFiles, ' ', n) + ";"), std::string::npos) << patterns;
    }
  }
}

}  // namespace
}  // namespace cs
