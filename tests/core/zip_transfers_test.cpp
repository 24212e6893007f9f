/*
 * Checks the copies between a PC side and a zip disk: an image with its listed saves to the card,
 * the same set home, and saves alone home. The transfer tests fill temporary folders, run one or
 * more transfers and compare folder listings, file contents and the OperationReport. A row's
 * side-file field, such as "EEP ZCC", decides which saves travel, and names are matched without
 * regard to case. A set that lacks a folder or the space it needs is refused before its first file
 * is copied.
 */
#include "core/transfers/zip_transfers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/platform/errors.h"
#include "core/saves/save_backups.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

TEST(PatternListTest, RomAndSideFileLists) {
  EXPECT_EQ(RomPatternList("Alpha"), "Alpha.V64;Alpha.ROM;Alpha.Z64;Alpha.N64;");
  // The slash escapes a character that has a meaning in a list, here the wildcard; the row with
  // "a;b" below does the same for the separator.
  EXPECT_EQ(RomPatternList("a*"), "a/*.V64;a/*.ROM;a/*.Z64;a/*.N64;");
  // Fields are read one after another until an empty one. Two blanks make the second field of "EEP
  // MPK" empty, so MPK is not reached, while "-" is skipped and the walk goes on to the next
  // field.
  struct Case {
    const char* base;
    const char* sideFiles;
    const char* list;
  } cases[] = {
      {"Alpha", "EEP ZCC", "Alpha.EEP;Alpha.ZCC;"},
      {"Alpha", "-", ""},
      {"Alpha", "", ""},
      {"Alpha", "EEP  MPK", "Alpha.EEP;"},  // the walk ends at the empty field
      {"Alpha", "- EEP", "Alpha.EEP;"},
      {"Alpha", " EEP", ""},  // a leading blank makes field 1 empty
      {"a;b", "SRA", "a/;b.SRA;"},
  };
  for (const auto& c : cases) EXPECT_EQ(SideFilePatternList(c.base, c.sideFiles), c.list) << c.sideFiles;
}

// A megabit is 131,072 bytes here: 104,857,600 / 131,072 = 800. The largest 64-bit count would
// give 2^47 - 1, which does not fit the 32-bit result, so it stops at the 32-bit maximum.
TEST(MbitFromBytesTest, WholeMegabitsRoundedDown) {
  const struct {
    std::uint64_t bytes;
    std::uint32_t mbit;
  } cases[] = {
      {0, 0},           {131071, 0},
      {131072, 1},      {262143, 1},
      {104857600, 800}, {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint32_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(MbitFromBytes(c.bytes), c.mbit) << c.bytes;
}

// A PC side (ROM directory with a category, RAM directory) and a zip disk.
class ZipTransferTest : public ::testing::Test {
 protected:
  // currentDir lies below romDir and is where images copied home land; a test that wants another
  // layout changes places after this.
  void SetUp() override {
    places.romDir = dir.MakeDir("roms");
    places.currentDir = dir.MakeDir("roms/Puzzle");
    places.ramDir = dir.MakeDir("ram");
    places.zipDir = dir.MakeDir("zip");
  }
  // The content carries the name, so a copy can be traced to its source file even when it lands on
  // a file spelt otherwise.
  void Put(const std::string& folder, const Names& names) {
    for (const auto& name : names) WriteFile(folder + name, "pc " + name);
  }
  test::TempDir dir;
  Places places;
};

TEST_F(ZipTransferTest, ToZipWithoutSideFilesCopiesTheImageOnly) {
  Put(places.currentDir, {"Alpha.v64"});
  Put(places.ramDir, {"Alpha.eep"});
  CopyRomToZip(places, places.currentDir + "Alpha.v64", "-");
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"Alpha.v64"});
}

TEST_F(ZipTransferTest, ToZipCopiesBothImagesAndTheListedSaves) {
  // alpha.ROM travels too, since the base matches in any case. Alpha Beta.v64 has another base,
  // and the field lists neither Alpha.sra nor Alpha.txt.
  Put(places.currentDir, {"Alpha.v64", "alpha.ROM", "Alpha Beta.v64"});
  Put(places.ramDir, {"Alpha.eep", "Alpha.zcc", "Alpha.sra", "Alpha.txt"});
  // The copy replaces this save under the card's own spelling: ALPHA.EEP stays the one entry and
  // holds the bytes of Alpha.eep.
  WriteFile(places.zipDir + "ALPHA.EEP", "old save");
  CopyRomToZip(places, places.currentDir + "Alpha.v64", "EEP ZCC");
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"ALPHA.EEP", "Alpha.v64", "Alpha.zcc", "alpha.ROM"}));
  EXPECT_EQ(ReadFile(places.zipDir + "ALPHA.EEP"), "pc Alpha.eep");
}

TEST_F(ZipTransferTest, EmptyRowCopiesNothing) {
  // An empty base with a ROM extension would name the file ".V64", so one is there to be found by
  // mistake.
  Put(places.ramDir, {".V64", "Alpha.eep"});
  CopyRomToZip(places, "", "");
  CopyRomFromZip(places, "", "");
  UpdateSaves(places, "", "");
  EXPECT_EQ(EntriesOf(places.zipDir), Names{});
  EXPECT_EQ(EntriesOf(places.currentDir), Names{});
}

// Today's catalogue names hold dots; the base is all before the ROM extension.
TEST_F(ZipTransferTest, ABaseNameWithInnerDotsTravelsWithItsOwnFilesOnly) {
  // Cutting at the first dot would give the base "Dr" and take Dr.z64 and Dr.eep; matching by
  // leading text would take the .old files.
  Put(places.currentDir, {"Dr. Mario 64 (USA).z64", "Dr.z64", "Dr. Mario 64 (USA).old.z64"});
  Put(places.ramDir, {"Dr. Mario 64 (USA).eep", "Dr.eep", "Dr. Mario 64 (USA).old.eep"});
  const OperationReport copied = CopyRomToZip(places, places.currentDir + "Dr. Mario 64 (USA).z64", "EEP");
  EXPECT_TRUE(copied.problems.empty());
  EXPECT_EQ(copied.filesDone, 2u);
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Dr. Mario 64 (USA).eep", "Dr. Mario 64 (USA).z64"}));

  // With no save at home the update adds one and replaces nothing, so no backup folder appears in
  // the listing.
  std::filesystem::remove(places.ramDir + "Dr. Mario 64 (USA).eep");
  const OperationReport updated = UpdateSaves(places, places.zipDir + "Dr. Mario 64 (USA).z64", "EEP");
  EXPECT_TRUE(updated.problems.empty());
  EXPECT_EQ(EntriesOf(places.ramDir), (Names{"Dr. Mario 64 (USA).eep", "Dr. Mario 64 (USA).old.eep", "Dr.eep"}));
}

TEST_F(ZipTransferTest, RamDirOnTheZipRootCopiesNoSideFiles) {
  // Source and target of the side files are now one folder; a copy would write the save onto
  // itself.
  places.ramDir = places.zipDir;
  Put(places.currentDir, {"Alpha.v64"});
  Put(places.zipDir, {"Alpha.eep"});
  CopyRomToZip(places, places.currentDir + "Alpha.v64", "EEP");
  UpdateSaves(places, places.zipDir + "Alpha.v64", "EEP");
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Alpha.eep", "Alpha.v64"}));
  EXPECT_EQ(ReadFile(places.zipDir + "Alpha.eep"), "pc Alpha.eep");
}

TEST_F(ZipTransferTest, FromZipSkipsAnImageTheListAlreadyHolds) {
  Put(places.zipDir, {"Alpha.v64", "Alpha.eep", "Alpha.mpk"});
  // The same base in other case and with another ROM extension counts as the image, so only the
  // saves come home.
  Put(places.currentDir, {"alpha.ROM"});
  CopyRomFromZip(places, places.zipDir + "Alpha.v64", "EEP MPK");
  EXPECT_EQ(EntriesOf(places.currentDir), Names{"alpha.ROM"});
  EXPECT_EQ(EntriesOf(places.ramDir), (Names{"Alpha.eep", "Alpha.mpk"}));
}

TEST_F(ZipTransferTest, FromZipCopiesAMissingImageUnderItsZipName) {
  Put(places.zipDir, {"ALPHA.V64"});
  Put(places.romDir, {"Alpha.v64"});  // another directory does not count
  std::filesystem::remove(places.ramDir);
  CopyRomFromZip(places, places.zipDir + "ALPHA.V64", "-");
  EXPECT_EQ(EntriesOf(places.currentDir), Names{"ALPHA.V64"});
  EXPECT_FALSE(test::Exists(places.ramDir));  // no side files, no directory made for them
}

TEST_F(ZipTransferTest, UpdateSavesReplacesTheRamCopiesOnly) {
  Put(places.zipDir, {"Alpha.v64", "Alpha.eep", "Alpha.sra"});
  WriteFile(places.ramDir + "alpha.EEP", "older save");
  UpdateSaves(places, places.zipDir + "Alpha.v64", "EEP");
  EXPECT_EQ(EntriesOf(places.ramDir), (Names{"alpha.EEP", "backup"}));  // the replaced save is kept there
  EXPECT_EQ(ReadFile(places.ramDir + "alpha.EEP"), "pc Alpha.eep");
  const std::vector<SaveBackup> kept = ListBackups(places.ramDir, "alpha");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept[0].path), "older save");
  EXPECT_EQ(EntriesOf(places.currentDir), Names{});
}

TEST_F(ZipTransferTest, RemovedDiskRefusesEveryTransferWithItsCause) {
  const std::string gone = places.zipDir + "Alpha.v64";
  Put(places.romDir, {"Alpha.v64"});
  std::filesystem::remove(places.zipDir);
  for (const OperationReport& report : {UpdateSaves(places, gone, "EEP"), CopyRomFromZip(places, gone, "-"),
                                        CopyRomToZip(places, places.romDir + "Alpha.v64", "-")}) {
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].cause, "zip disk not present");
    EXPECT_EQ(report.filesDone, 0u);
  }
  EXPECT_FALSE(test::Exists(places.zipDir)) << "a transfer never creates the zip directory";
  EXPECT_EQ(EntriesOf(places.ramDir), Names{});
}

TEST_F(ZipTransferTest, AMissingRamDirectoryRefusesTheWholeSet) {
  Put(places.romDir, {"Alpha.v64"});
  std::filesystem::remove(places.ramDir);
  const OperationReport report = CopyRomToZip(places, places.romDir + "Alpha.v64", "EEP");
  ASSERT_EQ(report.problems.size(), 1u);
  // The image alone could have been copied; the refusal is reported once, under the ROM's path,
  // for the whole set.
  EXPECT_EQ(report.problems[0].path, places.romDir + "Alpha.v64");
  EXPECT_NE(report.problems[0].cause.find(places.ramDir), std::string::npos) << report.problems[0].cause;
  EXPECT_EQ(EntriesOf(places.zipDir), Names{});
}

TEST_F(ZipTransferTest, ASetThatDoesNotFitIsNotCopiedAtAll) {
  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  places.zipDir = disk.Path();
  WriteFile(places.zipDir + "Alpha.v64", "old image");
  WriteFile(places.zipDir + "Alpha.eep", "zip save");
  // 200 KiB and 100 KiB make 300 KiB against a disk of 256 KiB, though either file alone is
  // smaller than the disk.
  WriteFile(places.romDir + "Alpha.v64", std::string(200 * 1024, 'R'));
  WriteFile(places.ramDir + "Alpha.eep", std::string(100 * 1024, 'S'));  // image and save together: too much

  const OperationReport report = CopyRomToZip(places, places.romDir + "Alpha.v64", "EEP");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].path, places.romDir + "Alpha.v64");
  EXPECT_EQ(report.problems[0].cause.rfind("no space left on the zip disk: needs ", 0), 0u) << report.problems[0].cause;
  EXPECT_NE(report.problems[0].cause.find(" free"), std::string::npos) << report.problems[0].cause;
  EXPECT_EQ(report.filesDone, 0u);
  EXPECT_EQ(report.filesTotal, 2u);
  EXPECT_EQ(ReadFile(places.zipDir + "Alpha.v64"), "old image");
  EXPECT_EQ(ReadFile(places.zipDir + "Alpha.eep"), "zip save");
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Alpha.eep", "Alpha.v64"}));

  WriteFile(places.ramDir + "Alpha.eep", "small save");  // now it fits
  const OperationReport fits = CopyRomToZip(places, places.romDir + "Alpha.v64", "EEP");
  EXPECT_TRUE(fits.Ok());
  EXPECT_EQ(fits.filesDone, 2u);
  EXPECT_EQ(ReadFile(places.zipDir + "Alpha.eep"), "small save");
}

TEST_F(ZipTransferTest, AReadOnlyZipDiskRefusesEveryFileWithItsCause) {
  if (test::kWindows) {
    GTEST_SKIP() << "a drive cannot be made read-only from inside the test on Windows (and wine reports writes on a "
                    "read-only mount as access denied); the read-only attribute has its own test";
  }
  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  WriteFile(places.zipDir + "Alpha.eep", "zip save");
  ASSERT_TRUE(disk.RemountReadOnly()) << "cannot remount read-only";
  Put(places.romDir, {"Alpha.v64"});
  WriteFile(places.ramDir + "Alpha.eep", "pc save");
  const OperationReport report = CopyRomToZip(places, places.romDir + "Alpha.v64", "EEP");
  // Here the report has one problem per file, image and save, unlike the single refusal for a
  // missing disk or lack of space.
  ASSERT_EQ(report.problems.size(), 2u);
  for (const FileProblem& problem : report.problems) {
    EXPECT_EQ(problem.cause, "the disk is write-protected (read-only)") << problem.path;
  }
  EXPECT_EQ(ReadFile(places.zipDir + "Alpha.eep"), "zip save");
}

TEST_F(ZipTransferTest, ABaseNameKeepsItsBlanks) {
  // Trimming the base would take "lead" and its save instead. Of the two blanks in the expected
  // text, Put writes one and the name holds the other.
  Put(places.romDir, {" lead.v64", "lead.v64"});
  Put(places.ramDir, {" lead.eep", "lead.eep"});
  EXPECT_TRUE(CopyRomToZip(places, places.romDir + " lead.v64", "EEP").Ok());
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{" lead.eep", " lead.v64"}));
  EXPECT_EQ(ReadFile(places.zipDir + " lead.eep"), "pc  lead.eep");
}

TEST_F(ZipTransferTest, FreeSpaceOfTheZipDisk) {
  Places noDisk = places;
  noDisk.zipDir = dir / "nodisk/";
  EXPECT_EQ(ZipFreeMbit(noDisk), 0u);
  noDisk.zipDir = "";
  EXPECT_EQ(ZipFreeMbit(noDisk), 0u);

  test::ScratchVolume disk(places.zipDir, "512k");
  CS_REQUIRE_VOLUME(disk);
  places.zipDir = disk.Path();
  // 512 KiB / 131,072 = 4 Mbit; the file of 131,072 bytes written next takes one of them.
  EXPECT_EQ(ZipFreeMbit(places), 4u);
  WriteFile(places.zipDir + "Alpha.v64", std::string(131072, 'x'));
  EXPECT_EQ(ZipFreeMbit(places), 3u);
}

TEST_F(ZipTransferTest, EverySaveReplacementIntoRamDirIsBackedUpAndAFailedBackupKeepsTheSave) {
  Put(places.zipDir, {"Alpha.v64", "Alpha.eep"});
  WriteFile(places.ramDir + "Alpha.eep", "home save");
  WriteFile(places.ramDir + "backup", "a file where the backup folder belongs");
  for (TransferKind kind : {TransferKind::kFromZip, TransferKind::kUpdateSaves}) {
    const OperationReport report = Transfer(kind, places, places.zipDir + "Alpha.v64", "EEP");
    EXPECT_EQ(ReadFile(places.ramDir + "Alpha.eep"), "home save");
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].path, places.ramDir + "Alpha.eep");
    // A bound, not a number, because the two kinds do not have the same files to copy.
    EXPECT_LT(report.filesDone, report.filesTotal);
  }
}

TEST_F(ZipTransferTest, TransferBytesCountsWhatTheTransferCopies) {
  WriteFile(places.romDir + "Alpha.v64", std::string(1000, 'r'));
  WriteFile(places.ramDir + "Alpha.eep", std::string(24, 's'));
  WriteFile(places.ramDir + "Alpha.txt", "a note stays home");
  // 1,000 bytes of image and 24 of save make 1,024; the .txt is not in the side-file field.
  EXPECT_EQ(TransferBytes(TransferKind::kToZip, places, places.romDir + "Alpha.v64", "EEP"), 1024u);
  // Saves are looked for beside the given path, in romDir; the one in ramDir is on the target side
  // and adds nothing.
  EXPECT_EQ(TransferBytes(TransferKind::kUpdateSaves, places, places.romDir + "Alpha.v64", "EEP"),
            0u);  // no save beside the ROM
}

}  // namespace
}  // namespace cs
