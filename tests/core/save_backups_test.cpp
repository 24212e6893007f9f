#include "core/save_backups.h"

#include <gtest/gtest.h>

#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_reader.h"
#include "core/rom_record.h"
#include "core/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::WriteFile;

// A fixed clock start: the stamps of the test do not depend on the hour it runs.
constexpr std::time_t kMonday = 1700000000;

class SaveBackupsTest : public ::testing::Test {
 protected:
  void SetUp() override { places = test::MakePlaces(dir); }
  std::string Ram(const std::string& name) const { return places.ramDir + name; }
  std::string Zip(const std::string& name) const { return places.zipDir + name; }
  std::string BackupDir() const { return BackupDirectoryOf(places.ramDir, "Game"); }

  // A transfer's step: back up Game.eep, then put the disk's copy over it.
  bool Replace(const std::string& newBytes, std::time_t now, OperationReport& report) {
    WriteFile(Zip("Game.eep"), newBytes);
    if (!BackUpBeforeReplacing(places.ramDir, Ram("Game.eep"), Zip("Game.eep"), now, report)) return false;
    return fs::CopyFileReplacing(Zip("Game.eep"), Ram("Game.eep")).ok();
  }

  test::TempDir dir;
  Places places;
};

TEST_F(SaveBackupsTest, ReplacedSaveLeavesBackupWithTheOldBytesOnlyWhenContentsDiffer) {
  WriteFile(Ram("Game.eep"), "good save");
  OperationReport report;
  ASSERT_TRUE(Replace("good save", kMonday, report));  // the same bytes: nothing to keep
  EXPECT_FALSE(fs::DirectoryExists(BackupDir()));

  ASSERT_TRUE(Replace("broken save", kMonday, report));
  EXPECT_TRUE(report.ok());
  const std::string backupName = "Game.eep." + BackupStamp(kMonday);
  EXPECT_EQ(EntriesOf(BackupDir()), std::vector<std::string>{backupName});
  EXPECT_EQ(ReadFile(BackupDir() + backupName), "good save");
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "broken save");

  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].saveName, "Game.eep");
  EXPECT_EQ(backups[0].stamp, BackupStamp(kMonday));
  EXPECT_EQ(backups[0].bytes, 9u);
}

TEST_F(SaveBackupsTest, StampIsLocalTimeInFixedWidth) {
  const std::string stamp = BackupStamp(kMonday);
  ASSERT_EQ(stamp.size(), 15u);
  EXPECT_EQ(stamp[8], '-');
  EXPECT_EQ(StampText("20231114-221320"), "2023-11-14 22:13:20");
}

TEST_F(SaveBackupsTest, EleventhReplacementDropsTheOldest) {
  WriteFile(Ram("Game.eep"), "save 0");
  OperationReport report;
  for (int i = 1; i <= 11; ++i) ASSERT_TRUE(Replace("save " + std::to_string(i), kMonday + i * 60, report));
  EXPECT_TRUE(report.ok());
  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), kBackupsKept);
  // Newest first: the old bytes of the 11th replacement down to those of the 2nd; "save 0" is gone.
  EXPECT_EQ(ReadFile(backups.front().path), "save 10");
  EXPECT_EQ(ReadFile(backups.back().path), "save 1");
  EXPECT_EQ(backups.front().stamp, BackupStamp(kMonday + 11 * 60));
}

TEST_F(SaveBackupsTest, ReplacementsInOneSecondKeepEveryOldFile) {
  WriteFile(Ram("Game.eep"), "a");
  OperationReport report;
  ASSERT_TRUE(Replace("b", kMonday, report));
  ASSERT_TRUE(Replace("c", kMonday, report));
  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(ReadFile(backups[0].path), "b");
  EXPECT_EQ(ReadFile(backups[1].path), "a");
}

TEST_F(SaveBackupsTest, RestorePutsTheBytesBackAndKeepsTheCurrentFile) {
  WriteFile(Ram("Game.eep"), "good save");
  OperationReport report;
  ASSERT_TRUE(Replace("broken save", kMonday, report));
  const std::string kept = ListBackups(places.ramDir, "Game").at(0).path;

  const OperationReport restore = RestoreBackup(places.ramDir, kept, kMonday + 5);
  EXPECT_TRUE(restore.ok());
  EXPECT_EQ(restore.filesDone, 1u);
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "good save");
  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(ReadFile(backups[0].path), "broken save");  // the file that was current
  EXPECT_EQ(backups[0].stamp, BackupStamp(kMonday + 5));
}

TEST_F(SaveBackupsTest, RestoreRefusesWhatIsNoBackup) {
  WriteFile(Ram("Game.eep"), "save");
  WriteFile(Ram("Game.eep.20240101-120000"), "not in the backup folder");
  for (const std::string& path :
       {Ram("Game.eep.20240101-120000"), BackupDir() + "Game.eep.20240101-120000", BackupDir() + "Game.eep"}) {
    const OperationReport report = RestoreBackup(places.ramDir, path, kMonday);
    ASSERT_EQ(report.problems.size(), 1u) << path;
    EXPECT_EQ(report.problems[0].path, path);
    EXPECT_EQ(ReadFile(Ram("Game.eep")), "save");
  }
}

TEST_F(SaveBackupsTest, BackupThatCannotBeWrittenStopsTheReplacement) {
  WriteFile(Ram("Game.eep"), "good save");
  WriteFile(Ram("backup"), "a file where the backup folder belongs");
  OperationReport report;
  EXPECT_FALSE(Replace("broken save", kMonday, report));
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "good save");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].path, Ram("Game.eep"));
  EXPECT_NE(report.problems[0].cause.find("backup"), std::string::npos) << report.problems[0].cause;
}

TEST_F(SaveBackupsTest, UnwritableBackupFolderStopsTheReplacement) {
  CS_POSIX_ONLY("a directory without write permission is a mode; the read-only attribute does not lock a directory");
  WriteFile(Ram("Game.eep"), "good save");
  WriteFile(Zip("Game.eep"), "broken save");
  const std::string folder = BackupDir();
  ASSERT_TRUE(fs::CreateOneDirectory(places.ramDir + "backup/"));
  ASSERT_TRUE(fs::CreateOneDirectory(folder));
  test::OpenToEveryone(
      {dir.path(), places.ramDir, places.zipDir, places.ramDir + "backup/", Ram("Game.eep"), Zip("Game.eep")});
  test::SetMode(folder, 0555);
  OperationReport report;
  bool mayReplace = true;
  {
    test::AsUnprivilegedUser user;
    mayReplace = BackUpBeforeReplacing(places.ramDir, Ram("Game.eep"), Zip("Game.eep"), kMonday, report);
  }
  test::SetMode(folder, 0755);
  EXPECT_FALSE(mayReplace);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].path, Ram("Game.eep"));
  EXPECT_TRUE(EntriesOf(folder).empty());
}

TEST_F(SaveBackupsTest, BackupsNeitherShowAsSideFilesNorTravelToTheDisk) {
  test::WriteRom(places.romDir + "Game.v64", {});
  WriteFile(Ram("Game.eep"), "good save");
  OperationReport report;
  ASSERT_TRUE(Replace("broken save", kMonday, report));
  ASSERT_EQ(ListBackups(places.ramDir, "Game").size(), 1u);
  const RomRecord record = ReadRomRecord(places.romDir + "Game.v64", places);
  EXPECT_EQ(record.sideFiles, "EEP");
  CopyRomToZip(places, places.romDir + "Game.v64", "EEP");
  EXPECT_EQ(EntriesOf(places.zipDir), (std::vector<std::string>{"Game.eep", "Game.v64"}));
}

}  // namespace
}  // namespace cs
