// A place the user has not chosen is empty: the use cases never take it for
// the working directory (where an empty value joined to a file name leads),
// and say which place is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/file_listing.h"
#include "core/files/operation_report.h"
#include "core/platform/platform_fs.h"
#include "core/settings/place_settings.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// Runs each test with a working directory that holds a decoy save of the ROM's base name. Code
// that took an empty place for the working directory would find that save or leave a file beside
// it, and the folder listings would show it.
class UnconfiguredPlacesTest : public ::testing::Test {
 protected:
  UnconfiguredPlacesTest()
      : places(test::MakePlaces(tmp)), work(tmp.MakeDir("work")), saved(std::filesystem::current_path()) {
    test::WriteRom(places.romDir + "game.v64", test::RomImage{});
    WriteFile(places.zipDir + "game.v64", "image on the card");
    WriteFile(places.zipDir + "game.eep", "card save");
    // What the working directory holds must never travel.
    WriteFile(work + "game.eep", "a save of the working directory");
    // The move comes last: saved was taken in the initializer list, before the working directory
    // changed, so it still names the old one.
    std::filesystem::current_path(work);
  }
  // The destructor body runs before the members are destroyed, so the process has left work by the
  // time tmp goes.
  ~UnconfiguredPlacesTest() override { std::filesystem::current_path(saved); }

  // The one problem of report, as "path: cause".
  static std::string OnlyProblem(const OperationReport& report) {
    // A count other than one comes back as text, such as "0 problems", so a caller's comparison
    // fails with the count and problems[0] is not read from an empty list.
    if (report.problems.size() != 1) return std::to_string(report.problems.size()) + " problems";
    return report.problems[0].path + ": " + report.problems[0].cause;
  }

  test::TempDir tmp;
  Places places;
  std::string work;
  std::filesystem::path saved;
};

TEST_F(UnconfiguredPlacesTest, TransfersAreRefusedNamingThePlaceAndTouchNoFile) {
  const std::string rom = places.romDir + "game.v64";
  const std::string zipRom = places.zipDir + "game.v64";
  const struct {
    const char* what;
    // Points at the member of Places to blank, so one loop body serves all the rows.
    std::string Places::*place;
    TransferKind kind;
    std::string path;
    const char* cause;
  } cases[] = {
      {"to the card without a zip drive", &Places::zipDir, TransferKind::kToZip, rom, kNoZipDriveConfigured},
      {"to the card without a RAM directory", &Places::ramDir, TransferKind::kToZip, rom, kNoRamDirConfigured},
      {"saves home without a RAM directory", &Places::ramDir, TransferKind::kUpdateSaves, zipRom, kNoRamDirConfigured},
      {"home without a RAM directory", &Places::ramDir, TransferKind::kFromZip, zipRom, kNoRamDirConfigured},
      {"home without a ROM directory", &Places::currentDir, TransferKind::kFromZip, zipRom, kNoRomDirConfigured},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row keeps one row's blank from carrying into the next, and leaves
    // places whole for the listings below.
    Places unconfigured = places;
    unconfigured.*c.place = "";
    for (const ZipLayout layout : {ZipLayout::kSavesBeside, ZipLayout::kSavesFolder}) {
      unconfigured.zipLayout = layout;
      const OperationReport report = Transfer(c.kind, unconfigured, c.path, "EEP");
      EXPECT_EQ(OnlyProblem(report), c.path + ": " + c.cause);
      EXPECT_EQ(report.filesDone, 0u);
    }
    EXPECT_EQ(EntriesOf(work), Names{"game.eep"});
    EXPECT_EQ(EntriesOf(places.zipDir), (Names{"game.eep", "game.v64"}));
    EXPECT_EQ(EntriesOf(places.romDir), Names{"game.v64"});
    EXPECT_EQ(EntriesOf(places.ramDir), Names{});
  }
}

TEST_F(UnconfiguredPlacesTest, RenameWithoutARamDirectoryRenamesNothing) {
  places.ramDir = "";
  // With game.eep this gives the working directory two files of the ROM's base name, which a
  // rename that read the empty ramDir as "here" could turn into other.eep and other.txt.
  WriteFile(work + "game.txt", "a note of the working directory");
  const RomRename renamed = RenameRomEverywhere(places, places.romDir + "game.v64", "other");
  EXPECT_EQ(OnlyProblem(renamed.report), places.romDir + "game.v64: not renamed: " + kNoRamDirConfigured);
  EXPECT_EQ(EntriesOf(places.romDir), Names{"game.v64"});
  EXPECT_EQ(EntriesOf(work), (Names{"game.eep", "game.txt"}));
}

// The listing and the lookups answer an empty path with nothing, although the working directory
// exists and holds game.eep.
TEST_F(UnconfiguredPlacesTest, AnEmptyPlaceListsNothing) {
  EXPECT_EQ(ListFiles("", "*"), Names{});
  EXPECT_EQ(fs::ReadDirectory("").size(), 0u);
  EXPECT_FALSE(fs::DirectoryExists(""));
  EXPECT_EQ(ZipFreeMbit(Places{}), 0u);
  EXPECT_FALSE(ZipDiskPresent(Places{}));
}

}  // namespace
}  // namespace cs
