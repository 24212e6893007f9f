/*
 * Checks that a save about to be overwritten is first kept as a stamped copy under RamDir's backup
 * folder, and that such a copy can be listed and restored. Most tests go through the fixture's
 * Replace, which follows the order a transfer needs: write the disk's copy, back up the current
 * save, and copy only if the backup succeeded. Times are passed in as arguments, so stamps,
 * counters and the dropping of old backups can be worked out exactly. The later tests cover
 * obstacles: unwritable folders, a clock set back, leftover temporary files and symbolic links.
 */
#include "core/saves/save_backups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_record.h"
#include "core/transfers/backup_restore.h"
#include "core/transfers/zip_transfers.h"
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
  // dir exists by the time SetUp runs, so places can be filled from it here. Each test starts with
  // empty folders.
  void SetUp() override { places = test::MakePlaces(dir); }
  std::string Ram(const std::string& name) const { return places.ramDir + name; }
  std::string Zip(const std::string& name) const { return places.zipDir + name; }
  // Fixed to the base name Game, which is the one Replace works with. Tests that use another name
  // build their own path.
  std::string BackupDir() const { return BackupDirectoryOf(places.ramDir, "Game"); }

  // A transfer's step: back up Game.eep, then put the disk's copy over it.
  bool Replace(const std::string& newBytes, std::time_t now, OperationReport& report) {
    // The disk's copy has to be written first, because the backup step compares it with the
    // current save to decide whether there is anything to keep. A false result from that step
    // returns before the copy, so the old save is still in place.
    WriteFile(Zip("Game.eep"), newBytes);
    if (!BackUpBeforeReplacing(places.ramDir, Ram("Game.eep"), Zip("Game.eep"), now, report)) return false;
    return fs::CopyFileReplacing(Zip("Game.eep"), Ram("Game.eep")).Ok();
  }

  test::TempDir dir;
  Places places;
};

TEST_F(SaveBackupsTest, ReplacedSaveLeavesBackupWithTheOldBytesOnlyWhenContentsDiffer) {
  WriteFile(Ram("Game.eep"), "good save");
  OperationReport report;
  ASSERT_TRUE(Replace("good save", kMonday, report));  // the same bytes: nothing to keep
  // Not even an empty folder is made when the bytes are equal.
  EXPECT_FALSE(fs::DirectoryExists(BackupDir()));

  ASSERT_TRUE(Replace("broken save", kMonday, report));
  EXPECT_TRUE(report.Ok());
  const std::string backupName = "Game.eep." + BackupStamp(kMonday);
  EXPECT_EQ(EntriesOf(BackupDir()), std::vector<std::string>{backupName});
  EXPECT_EQ(ReadFile(BackupDir() + backupName), "good save");
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "broken save");

  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].saveName, "Game.eep");
  EXPECT_EQ(backups[0].stamp, BackupStamp(kMonday));
  // "good save" is 9 bytes long, so the size belongs to the old content and not to the 11 bytes
  // that replaced it.
  EXPECT_EQ(backups[0].bytes, 9u);
}

// Eight date digits, a hyphen and six time digits make 15 characters, with the hyphen at index 8.
// Only the shape is checked for kMonday, since its digits depend on the time zone of the machine.
// StampText just rearranges the text it is given, so its result can be spelled out.
TEST_F(SaveBackupsTest, StampIsLocalTimeInFixedWidth) {
  const std::string stamp = BackupStamp(kMonday);
  ASSERT_EQ(stamp.size(), 15u);
  EXPECT_EQ(stamp[8], '-');
  EXPECT_EQ(StampText("20231114-221320"), "2023-11-14 22:13:20");
}

TEST_F(SaveBackupsTest, EleventhReplacementDropsTheOldest) {
  WriteFile(Ram("Game.eep"), "save 0");
  OperationReport report;
  // Round i backs up "save i-1" and leaves "save i" in place, so eleven rounds produce backups of
  // "save 0" to "save 10". The step of 60 seconds gives each its own stamp.
  for (int i = 1; i <= 11; ++i) ASSERT_TRUE(Replace("save " + std::to_string(i), kMonday + i * 60, report));
  EXPECT_TRUE(report.Ok());
  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), kBackupsKept);
  // Newest first: the old bytes of the 11th replacement down to those of the 2nd; "save 0" is gone.
  EXPECT_EQ(ReadFile(backups.front().path), "save 10");
  EXPECT_EQ(ReadFile(backups.back().path), "save 1");
  EXPECT_EQ(backups.front().stamp, BackupStamp(kMonday + 11 * 60));
}

// Both replacements get the same time, so the plain name is taken when the second backup is made.
// It must neither overwrite the first nor be skipped, and it still has to list as the newer one.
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

  // A restore is itself a replacement: the current file is backed up under the time passed here
  // before the old bytes go over it. The backup that was restored stays, which makes two.
  const OperationReport restore = RestoreBackup(places.ramDir, kept, kMonday + 5);
  EXPECT_TRUE(restore.Ok());
  EXPECT_EQ(restore.filesDone, 1u);
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "good save");
  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(ReadFile(backups[0].path), "broken save");  // the file that was current
  EXPECT_EQ(backups[0].stamp, BackupStamp(kMonday + 5));
}

// Three ways to be refused: a proper backup name outside the backup folder, a proper name in the
// right place with no file behind it, and a name without a stamp. Each has to give exactly one
// problem with the path as it was passed, and leave the save alone.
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
  // A plain file occupies the name of the backup folder, so the folder cannot be created. Losing
  // the old save would be worse than not updating it, so the replacement has to stop.
  WriteFile(Ram("backup"), "a file where the backup folder belongs");
  OperationReport report;
  EXPECT_FALSE(Replace("broken save", kMonday, report));
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "good save");
  ASSERT_EQ(report.problems.size(), 1u);
  // The problem is filed under the save that was not replaced; the backup folder appears in the
  // cause.
  EXPECT_EQ(report.problems[0].path, Ram("Game.eep"));
  EXPECT_NE(report.problems[0].cause.find("backup"), std::string::npos) << report.problems[0].cause;
}

TEST_F(SaveBackupsTest, UnwritableBackupFolderStopsTheReplacement) {
  CS_POSIX_ONLY("a directory without write permission is a mode; the read-only attribute does not lock a directory");
  WriteFile(Ram("Game.eep"), "good save");
  WriteFile(Zip("Game.eep"), "broken save");
  const std::string folder = BackupDir();
  // Made one level at a time, the parent first, because each call creates a single directory.
  ASSERT_TRUE(fs::CreateOneDirectory(places.ramDir + "backup/"));
  ASSERT_TRUE(fs::CreateOneDirectory(folder));
  // The other user needs access to everything around the backup folder. Otherwise the call could
  // fail on some other path and the test would pass for the wrong reason.
  test::OpenToEveryone(
      {dir.Path(), places.ramDir, places.zipDir, places.ramDir + "backup/", Ram("Game.eep"), Zip("Game.eep")});
  // Readable and enterable but not writable: the folder can be listed, yet no file can be created
  // in it.
  test::SetMode(folder, 0555);
  OperationReport report;
  // Starts as true so that the expectation below holds only if the call really returned false.
  bool mayReplace = true;
  {
    // Root is not held back by permission bits, so the call runs as an ordinary user. The block
    // ends that role right after it, before the mode is changed back.
    test::AsUnprivilegedUser user;
    mayReplace = BackUpBeforeReplacing(places.ramDir, Ram("Game.eep"), Zip("Game.eep"), kMonday, report);
  }
  // Write permission comes back before the checks, so the temporary directory can be removed even
  // if one of them fails.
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
  // One backup exists at this point, and the record still lists just the live save. The copy to
  // the disk likewise brings no stamped name along.
  EXPECT_EQ(record.sideFiles, "EEP");
  CopyRomToZip(places, places.romDir + "Game.v64", "EEP");
  EXPECT_EQ(EntriesOf(places.zipDir), (std::vector<std::string>{"Game.eep", "Game.v64"}));
}

TEST_F(SaveBackupsTest, ReplacementsWithinOneSecondTakeACounterNeverALaterSecond) {
  WriteFile(Ram("Game.eep"), "save 0");
  OperationReport report;
  // The first backup has the plain stamp and the next thirteen get "-1" to "-13", so the counter
  // equals the number in the content: "-13" holds "save 13". Ten are kept, which leaves "-13" down
  // to "-4".
  for (int i = 1; i <= 14; ++i) ASSERT_TRUE(Replace("save " + std::to_string(i), kMonday, report));
  EXPECT_TRUE(report.Ok());
  const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
  ASSERT_EQ(backups.size(), kBackupsKept);
  const std::string second = BackupStamp(kMonday);
  for (std::size_t i = 0; i < backups.size(); ++i) {
    SCOPED_TRACE(backups[i].path);
    // Newest first, in the order they were taken: "-13" down to "-4" (a counter compares as a number).
    EXPECT_EQ(backups[i].stamp, second + "-" + std::to_string(13 - i));
    EXPECT_EQ(ReadFile(backups[i].path), "save " + std::to_string(13 - i));
    if (i > 0) {
      // Compared as text, "-10" would come before "-9" and the wrong backups would be dropped.
      EXPECT_TRUE(StampBefore(backups[i].stamp, backups[i - 1].stamp));
    }
  }
  // The oldest four went: the one without a counter and "-1" to "-3".
  EXPECT_FALSE(test::Exists(BackupDir() + "Game.eep." + second));
  EXPECT_EQ(StampText(backups[0].stamp), StampText(second) + " (13)");
}

TEST_F(SaveBackupsTest, OldNamesAndCountedNamesListInTheOrderTheyWereTaken) {
  const std::string dirPath = dir.MakeDir("ram/backup/Game");
  const std::string second = "Game.eep." + BackupStamp(kMonday);
  // The entry "-10" after "-2" tells numeric from textual order, and the plain name of the next
  // second has to rank above all counters of this one.
  const std::vector<std::string> oldestFirst = {second, second + "-1", second + "-2", second + "-10",
                                                "Game.eep." + BackupStamp(kMonday + 1)};
  for (const std::string& name : oldestFirst) WriteFile(dirPath + name, name);
  // Not backups: no stamp, a counter of 0 or with a leading 0.
  for (const std::string& name : {std::string("Game.eep"), second + "-0", second + "-01"}) {
    WriteFile(dirPath + name, "other");
  }
  std::vector<std::string> listed;
  for (const SaveBackup& backup : ListBackups(places.ramDir, "Game")) listed.push_back(FileNamePart(backup.path));
  EXPECT_EQ(listed, std::vector<std::string>(oldestFirst.rbegin(), oldestFirst.rend()));

  // The next backup in that second goes past the highest counter.
  WriteFile(Ram("Game.eep"), "now");
  WriteFile(Zip("Game.eep"), "from the disk");
  OperationReport report;
  // Called directly, since only the name of the new backup matters here. The highest counter
  // present is 10, so the next is 11; the gap between 2 and 10 is not filled, and the names ending
  // in "-0" and "-01" have no say.
  ASSERT_TRUE(KeepBeforeReplacing(places.ramDir, Ram("Game.eep"), Zip("Game.eep"), kMonday, report));
  EXPECT_EQ(ReadFile(dirPath + second + "-11"), "now");
}

// The new backup has the lowest stamp of the eleven, so dropping strictly by age would delete it
// at once. It has to survive under its true time, and the earliest of the ten later ones, at 3601
// seconds ahead, goes in its place.
TEST_F(SaveBackupsTest, ABackupTakenAfterTheClockWentBackIsKeptAndNotStampedAhead) {
  // Ten backups stamped later than the clock says now (set back, or the hour the clocks go back).
  const std::string dirPath = dir.MakeDir("ram/backup/Game");
  for (int i = 1; i <= 10; ++i) WriteFile(dirPath + "Game.eep." + BackupStamp(kMonday + 3600 + i), "later");
  WriteFile(Ram("Game.eep"), "the play of now");
  OperationReport report;
  ASSERT_TRUE(Replace("from the disk", kMonday, report));
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(ReadFile(dirPath + "Game.eep." + BackupStamp(kMonday)), "the play of now");
  EXPECT_EQ(EntriesOf(dirPath).size(), kBackupsKept);
  EXPECT_FALSE(test::Exists(dirPath + "Game.eep." + BackupStamp(kMonday + 3601)));  // the oldest of the others
}

TEST_F(SaveBackupsTest, StaleTemporaryFilesInABackupFolderGoAndOtherFilesStay) {
  const std::string dirPath = dir.MakeDir("ram/backup/Game");
  // The name contains the id of a process that has ended, so nobody can still be writing this
  // file.
  const std::string stale = ".cartshelf-tmp-" + std::to_string(test::EndedProcessId()) + "-abcd1234";
  WriteFile(dirPath + stale, "half a backup");
  test::MakeHidden(dirPath + stale);
  WriteFile(dirPath + "notes.txt", "the user's");
  WriteFile(Ram("Game.eep"), "good save");
  OperationReport report;
  // An ordinary replacement does the clean-up; no separate call is needed. The user's notes.txt
  // lies in the same folder and must not be taken for a leftover.
  ASSERT_TRUE(Replace("broken save", kMonday, report));
  EXPECT_EQ(EntriesOf(dirPath), (std::vector<std::string>{"Game.eep." + BackupStamp(kMonday), "notes.txt"}));
}

TEST_F(SaveBackupsTest, ABackupOfAFileOutsideRamDirTakesTheCounterToo) {
  const std::string diskSave = dir.MakeDir("zip/saves") + "Dr. Mario 64 (USA).sav";
  WriteFile(diskSave, "the disk's play");
  // The backup is named after this argument and not after the source file, whose extension is sav.
  // The name also has a dot near its start, so the folder name has to be cut at the last dot, not
  // the first.
  const std::string saveName = "Dr. Mario 64 (USA).eep";
  const BackupOutcome first = KeepAsBackup(places.ramDir, diskSave, saveName, kMonday);
  // An empty path is how failure is told, with the reason in whyNot.
  ASSERT_FALSE(first.path.empty()) << first.whyNot;
  EXPECT_EQ(first.path, BackupDirectoryOf(places.ramDir, "Dr. Mario 64 (USA)") + saveName + "." + BackupStamp(kMonday));
  EXPECT_EQ(ReadFile(first.path), "the disk's play");
  EXPECT_EQ(ReadFile(diskSave), "the disk's play");
  // The eleventh of one second drops the oldest, never itself.
  OperationReport report;
  for (int i = 1; i <= 10; ++i) {
    const BackupOutcome next = KeepAsBackup(places.ramDir, diskSave, saveName, kMonday);
    EXPECT_EQ(next.path, first.path + "-" + std::to_string(i));
    // KeepAsBackup only adds; the caller trims afterwards. Passing the new path shields it from
    // being dropped. Nothing goes until the tenth round, when eleven exist and the first, without
    // a counter, is removed.
    DropOldBackups(places.ramDir, saveName, report, next.path);
  }
  EXPECT_TRUE(report.Ok());
  const std::vector<SaveBackup> kept = ListBackups(places.ramDir, "Dr. Mario 64 (USA)");
  ASSERT_EQ(kept.size(), kBackupsKept);
  EXPECT_EQ(kept.front().stamp, BackupStamp(kMonday) + "-10");
  EXPECT_EQ(kept.back().stamp, BackupStamp(kMonday) + "-1");
}

// The link is placed once at the game's folder and once at its parent. Following it would create
// or delete backups in a directory that belongs to something else, so the backup step must refuse
// and the save must not be replaced.
TEST_F(SaveBackupsTest, ABackupFolderThatIsALinkIsNeverFollowed) {
  CS_POSIX_ONLY("symbolic links need a privilege on Windows");
  struct Case {
    const char* link;  // under RamDir
    const char* target;
  };
  for (const Case c : {Case{"backup/Game", "elsewhere/"}, Case{"backup", "elsewhere/"}}) {
    SCOPED_TRACE(c.link);
    // Both rows need the name "backup" under RamDir, once as a directory and once as the link, so
    // each gets its own scratch tree.
    test::TempDir scratch;
    const Places here = test::MakePlaces(scratch);
    const std::string elsewhere = scratch.MakeDir("elsewhere");
    for (int i = 0; i < 11; ++i) WriteFile(elsewhere + "Game.eep.2020010" + std::to_string(i % 10) + "-000000", "x");
    if (std::string(c.link) == "backup/Game") scratch.MakeDir("ram/backup");
    std::filesystem::create_directory_symlink(elsewhere, here.ramDir + c.link);
    const std::vector<std::string> before = EntriesOf(elsewhere);
    WriteFile(here.ramDir + "Game.eep", "good save");
    WriteFile(here.zipDir + "Game.eep", "broken save");

    OperationReport report;
    EXPECT_FALSE(
        BackUpBeforeReplacing(here.ramDir, here.ramDir + "Game.eep", here.zipDir + "Game.eep", kMonday, report));
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].path, here.ramDir + "Game.eep");
    // The cause has to name the link itself, even where it is the parent folder and not the one
    // for this game.
    EXPECT_NE(report.problems[0].cause.find(here.ramDir + c.link), std::string::npos) << report.problems[0].cause;
    EXPECT_NE(report.problems[0].cause.find("symbolic link"), std::string::npos) << report.problems[0].cause;
    EXPECT_EQ(EntriesOf(elsewhere), before);
    // Listing throws instead of returning an empty list, so a link is not mistaken for a game
    // without backups.
    EXPECT_THROW(ListBackups(here.ramDir, "Game"), FileSystemError);
  }
}

TEST_F(SaveBackupsTest, ABackupFileThatIsALinkIsNoBackup) {
  CS_POSIX_ONLY("symbolic links need a privilege on Windows");
  const std::string dirPath = dir.MakeDir("ram/backup/Game");
  const std::string secret = dir / "secret";
  WriteFile(secret, "not a save");
  // A correct backup name with a stamp older than all that follow. If links counted as backups,
  // this one would be the first to be dropped.
  const std::string link = dirPath + "Game.eep.20200101-000000";
  std::filesystem::create_symlink(secret, link);
  WriteFile(Ram("Game.eep"), "save 0");
  OperationReport report;
  // Eleven rounds with a stamp each make eleven real backups, so one has to go. It must be the
  // oldest real one, with the link left out of the count.
  for (int i = 1; i <= 11; ++i) ASSERT_TRUE(Replace("save " + std::to_string(i), kMonday + i, report));
  // Neither counted nor deleted as one, and never put back.
  EXPECT_EQ(ListBackups(places.ramDir, "Game").size(), kBackupsKept);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  const OperationReport restore = RestoreBackup(places.ramDir, link, kMonday + 100);
  ASSERT_EQ(restore.problems.size(), 1u);
  EXPECT_EQ(restore.problems[0].path, link);
  EXPECT_NE(restore.problems[0].cause.find("symbolic link"), std::string::npos) << restore.problems[0].cause;
  // The save is still the content of the last round, so the refused restore did not put the link's
  // target over it.
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "save 11");
  EXPECT_EQ(ReadFile(secret), "not a save");
}

}  // namespace
}  // namespace cs
