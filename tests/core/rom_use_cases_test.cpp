// The ROM use cases the window and the command line share: renaming a ROM
// everywhere, moving it into a category, walking ROMs through a transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/saves/save_backups.h"
#include "core/transfers/backup_restore.h"
#include "core/transfers/categories.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_deletion.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::WriteFile;

// Members are initialised in declaration order, so tmp has to stay above places: MakePlaces(tmp)
// needs a directory that exists already. The two picture folders are made here because the rename
// test puts files straight into them. GoogleTest builds a new fixture object for each test, so no
// test sees another's files.
class RomUseCasesTest : public ::testing::Test {
 protected:
  RomUseCasesTest() : places(test::MakePlaces(tmp)) {
    screens = tmp.MakeDir("ram/screens");
    boxart = tmp.MakeDir("ram/boxart");
  }
  // The name is appended without a separator, so dir has to end in one, as places.romDir does.
  std::string Rom(const std::string& dir, const std::string& name) {
    test::WriteRom(dir + name, {});
    return dir + name;
  }
  test::TempDir tmp;
  Places places;
  std::string screens, boxart;
};

// One rename runs through all four folders while a file waiting in RamDir blocks one of them. That
// the other three still finish shows that a clash is confined to its folder and that the result is
// told per folder, not as one overall success.
TEST_F(RomUseCasesTest, RenameGoesThroughTheFourFoldersAndSaysWhichStopped) {
  const std::string rom = Rom(places.romDir, "Old.v64");
  WriteFile(places.romDir + "Old.eep", "save beside the ROM");
  WriteFile(places.ramDir + "Old.sra", "save");
  // This file holds the name that Old.sra is to take. A rename that overwrote it would destroy a
  // save, so RamDir has to stop here.
  WriteFile(places.ramDir + "New.sra", "in the way");
  // Pictures of every format the details window shows go with the ROM.
  WriteFile(screens + "Old.bmp", "screen");
  WriteFile(screens + "Old.png", "screen");
  WriteFile(boxart + "Old.jpg", "box");
  WriteFile(boxart + "Old.jpeg", "box");

  const RomRename renamed = RenameRomEverywhere(places, rom, "New");
  EXPECT_FALSE(renamed.refused);
  // An assertion rather than an expectation, because the loop below indexes folders[0] to
  // folders[3] and must not run on a shorter list.
  ASSERT_EQ(renamed.folders.size(), 4u);
  const std::string dirs[] = {places.romDir, places.ramDir, screens, boxart};
  const bool done[] = {true, false, true, true};  // the clash in RamDir stops that folder only
  for (std::size_t i = 0; i < 4; ++i) {
    // The order of the results is pinned as well: ROM directory, RamDir, screens, box art. Code
    // that reads folders by index depends on it.
    EXPECT_EQ(renamed.folders[i].dir, dirs[i]);
    EXPECT_EQ(renamed.folders[i].renamed, done[i]) << dirs[i];
  }
  // The file that stopped it and why, not only the folder.
  ASSERT_EQ(renamed.report.problems.size(), 1u);
  EXPECT_EQ(renamed.report.problems[0].path, places.ramDir + "Old.sra");
  EXPECT_EQ(renamed.report.problems[0].cause, "not renamed: " + places.ramDir + "New.sra is there already");
  // Only the base name changes. The extension stays, and the save lying beside the ROM goes along
  // with it.
  EXPECT_EQ(EntriesOf(places.romDir), (std::vector<std::string>{"New.eep", "New.v64"}));
  EXPECT_EQ(EntriesOf(screens), (std::vector<std::string>{"New.bmp", "New.png"}));
  EXPECT_EQ(EntriesOf(boxart), (std::vector<std::string>{"New.jpeg", "New.jpg"}));
}

// Each bad name stands for one rule: empty, containing a separator, carrying a ROM extension, the
// parent directory, and a device name that Windows reserves. One ROM serves all five rounds
// because a refusal leaves it as it was.
TEST_F(RomUseCasesTest, RenameRefusesANameThatIsNotOneBaseNameAndTouchesNothing) {
  const std::string rom = Rom(places.romDir, "Old.v64");
  for (const char* bad : {"", "a/b", "a.z64", "..", "CON"}) {
    const RomRename renamed = RenameRomEverywhere(places, rom, bad);
    EXPECT_TRUE(renamed.refused) << bad;
    // An empty list means the name was turned down before the first folder was tried, which
    // differs from four folders that each failed.
    EXPECT_TRUE(renamed.folders.empty()) << bad;
  }
  EXPECT_EQ(EntriesOf(places.romDir), std::vector<std::string>{"Old.v64"});
}

// A ROM "Old" with two saves and three backups of them, in a scratch collection of its own.
struct BackupScene {
  // A plain struct instead of a fixture, so that a test can build a new scene for each row of its
  // table. As in the fixture, tmp is declared before places because places is made from it.
  BackupScene() : places(test::MakePlaces(tmp)) {
    tmp.MakeDir("ram/screens");
    tmp.MakeDir("ram/boxart");
    rom = places.romDir + "Old.v64";
    test::WriteRom(rom, {});
    WriteFile(places.ramDir + "Old.eep", "current eep");
    WriteFile(places.ramDir + "Old.sra", "current sra");
    oldDir = tmp.MakeDir("ram/backup/Old");
    // Only the path is built here; the folder itself is not created. A test can therefore tell
    // whether the rename made it, or put a folder there first to provoke a clash.
    newDir = places.ramDir + test::Native("backup/New/");
    // Each backup contains its own old name, so after a rename the content still tells which file
    // it was.
    for (const std::string& name : kBackups) WriteFile(oldDir + name, "was " + name);
  }
  // Kept in sorted order, because a test compares this list directly with the entries of the old
  // folder.
  static inline const std::vector<std::string> kBackups = {"Old.eep.20240101-120000", "Old.eep.20240301-080000",
                                                           "Old.sra.20240201-100000"};
  test::TempDir tmp;
  Places places;
  std::string rom, oldDir, newDir;
};

TEST(RenameBackupsTest, TheBackupFolderAndEveryBackupInItTakeTheNewName) {
  BackupScene scene;
  const RomRename renamed = RenameRomEverywhere(scene.places, scene.rom, "New");
  // GoogleTest evaluates the streamed message only when the assertion fails, so problems[0] is not
  // touched after a successful rename.
  ASSERT_TRUE(renamed.report.Ok()) << renamed.report.problems[0].path << ": " << renamed.report.problems[0].cause;
  EXPECT_TRUE(renamed.backupsRenamed);
  // New as the sole entry shows that the folder was renamed and not copied, since Old would
  // otherwise still be listed.
  EXPECT_EQ(EntriesOf(scene.places.ramDir + "backup/"), std::vector<std::string>{"New"});
  EXPECT_EQ(EntriesOf(scene.newDir), (std::vector<std::string>{"New.eep.20240101-120000", "New.eep.20240301-080000",
                                                               "New.sra.20240201-100000"}));
  EXPECT_EQ(test::ReadFile(scene.newDir + "New.eep.20240301-080000"), "was Old.eep.20240301-080000");

  // They are the renamed ROM's backups now: listed for it and put back in place of its save.
  const std::vector<SaveBackup> listed = ListBackups(scene.places.ramDir, "New");
  ASSERT_EQ(listed.size(), 3u);
  // Newest comes first across both save types: the stamp of March 1 beats those of February 1 and
  // January 1, so listed[0] is the later eep backup. Restoring it has to bring back the text "was
  // Old.eep.20240301-080000".
  EXPECT_EQ(listed[0].saveName, "New.eep");
  EXPECT_TRUE(RestoreBackup(scene.places.ramDir, listed[0].path, 1800000000).Ok());
  EXPECT_EQ(test::ReadFile(scene.places.ramDir + "New.eep"), "was Old.eep.20240301-080000");

  // A ROM without backups renames as before.
  EXPECT_TRUE(RenameRomEverywhere(scene.places, scene.places.romDir + "New.v64", "Newer").report.Ok());
  // The backup folder follows a second rename too, from New to Newer. The next call starts from
  // Newer.v64, which exists only if this rename succeeded, and carries the folder on once more.
  EXPECT_EQ(EntriesOf(scene.places.ramDir + "backup/"), std::vector<std::string>{"Newer"});
  EXPECT_TRUE(RenameRomEverywhere(scene.places, scene.places.romDir + "Newer.v64", "Other").backupsRenamed);
}

// Each row spoils a new scene in one way and then expects the same outcome: the old backup folder
// keeps its three files, the report names that folder, and the ROM itself is still renamed.
TEST(RenameBackupsTest, BackupsThatCannotFollowTheSavesStayWhereTheyAreAndAreReported) {
  struct Case {
    const char* what;
    // Runs after the scene is complete and before the rename, so it can add the obstacle to a
    // finished set of files.
    std::function<void(BackupScene&)> prepare;
    const char* cause;                // of the problem reported for the old backup folder
    std::vector<std::string> ramDir;  // RamDir's entries afterwards
  };
  const Case cases[] = {
      // Another ROM's backups (or those of one gone) are never merged with these.
      {"a backup folder of the new name exists",
       [](BackupScene& s) { WriteFile(s.tmp.MakeDir("ram/backup/New") + "New.eep.20230101-000000", "another game"); },
       "exists already, and the backups of two ROMs are not mixed",
       {"New.eep", "New.sra", "backup", "boxart", "screens"}},
      // A save left under its old name keeps its backups beside it.
      {"the saves stopped at a clash",
       [](BackupScene& s) { WriteFile(s.places.ramDir + "New.sra", "in the way"); },
       "because the saves in",
       {"New.eep", "New.sra", "Old.sra", "backup", "boxart", "screens"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackupScene scene;
    c.prepare(scene);
    // Taken after prepare, so it includes the other game's backup. In the second row the folder
    // does not exist, the list stays empty and the comparison further down is skipped.
    const std::vector<std::string> newBefore =
        std::filesystem::exists(scene.newDir) ? EntriesOf(scene.newDir) : std::vector<std::string>{};

    const RomRename renamed = RenameRomEverywhere(scene.places, scene.rom, "New");
    EXPECT_FALSE(renamed.backupsRenamed);
    // In the second row Old.eep has become New.eep while Old.sra stayed behind its clash. Saves
    // under both names are why the backups have to wait.
    EXPECT_EQ(EntriesOf(scene.places.ramDir), c.ramDir);
    EXPECT_EQ(EntriesOf(scene.oldDir), BackupScene::kBackups);
    if (!newBefore.empty()) {
      EXPECT_EQ(EntriesOf(scene.newDir), newBefore);
    }
    // Searched for by path instead of taken from index 0, because a clash among the saves adds a
    // problem of its own to the same report.
    const auto reported = std::find_if(renamed.report.problems.begin(), renamed.report.problems.end(),
                                       [&](const FileProblem& p) { return p.path == scene.oldDir; });
    ASSERT_NE(reported, renamed.report.problems.end());
    EXPECT_NE(reported->cause.find(c.cause), std::string::npos) << reported->cause;
    EXPECT_EQ(EntriesOf(scene.places.romDir), std::vector<std::string>{"New.v64"});  // the other steps went on
  }
}

// The folder is renamed first and the files in it afterwards, which is why the reported path
// combines the new folder with the old file name. One blocked file does not hold up the other two,
// yet backupsRenamed is false as soon as one backup keeps its old name.
TEST(RenameBackupsTest, ABackupThatCannotBeRenamedIsReportedWithItsPathAndCause) {
  BackupScene scene;
  // A stray file of the new name inside the old folder takes one backup's new name.
  WriteFile(scene.oldDir + "New.eep.20240101-120000", "stray");
  const RomRename renamed = RenameRomEverywhere(scene.places, scene.rom, "New");
  EXPECT_FALSE(renamed.backupsRenamed);
  ASSERT_EQ(renamed.report.problems.size(), 1u);
  EXPECT_EQ(renamed.report.problems[0].path, scene.newDir + "Old.eep.20240101-120000");
  EXPECT_EQ(renamed.report.problems[0].cause,
            "backup not renamed: " + scene.newDir + "New.eep.20240101-120000: a file of that name is there already");
  EXPECT_EQ(EntriesOf(scene.newDir), (std::vector<std::string>{"New.eep.20240101-120000", "New.eep.20240301-080000",
                                                               "New.sra.20240201-100000", "Old.eep.20240101-120000"}));
  // The stray file still has its own content, so the backup was not written over it.
  EXPECT_EQ(test::ReadFile(scene.newDir + "New.eep.20240101-120000"), "stray");
}

// The name "-" stands for the ROM directory itself; another name becomes a subdirectory whose path
// ends in the platform's separator. Callers append file names straight to the result, so that last
// separator matters.
TEST_F(RomUseCasesTest, CategoryDirectoriesAndNames) {
  EXPECT_EQ(CategoryDirectory("/roms/", "-"), "/roms/");
  EXPECT_EQ(CategoryDirectory("/roms/", "Racing"), std::string("/roms/Racing") + fs::kSeparator);
  EXPECT_TRUE(IsUsableCategoryName("-"));
  EXPECT_TRUE(IsUsableCategoryName("Racing"));
  for (const char* bad : {"", "a/b", "..", "x:"}) EXPECT_FALSE(IsUsableCategoryName(bad)) << bad;
}

TEST_F(RomUseCasesTest, MoveTakesTheWholeFileSetOrReportsWhyNot) {
  const std::string rom = Rom(places.romDir, "Game.v64");
  WriteFile(places.romDir + "Game.txt", "note");
  WriteFile(places.romDir + "Other.v64", "another ROM");

  const std::string racing = places.romDir + test::Native("Racing/");
  const CategoryMove moved = MoveRomToCategory(places, rom, "Racing");
  EXPECT_TRUE(moved.moved);
  EXPECT_TRUE(moved.report.Ok());
  EXPECT_EQ(moved.targetDir, racing);
  EXPECT_EQ(EntriesOf(racing), (std::vector<std::string>{"Game.txt", "Game.v64"}));

  // Back to the ROM directory, where a file of the same name waits.
  WriteFile(places.romDir + "Game.txt", "in the way");
  const CategoryMove back = MoveRomToCategory(places, moved.targetDir + "Game.v64", "-");
  EXPECT_FALSE(back.moved);
  ASSERT_EQ(back.report.problems.size(), 1u);
  // The problem names the companion file that clashed, not the ROM the caller passed in. One
  // blocked companion is enough for moved to be false.
  EXPECT_EQ(back.report.problems[0].path, moved.targetDir + "Game.txt");
  EXPECT_EQ(back.report.problems[0].cause, "not moved: a file of that name is in " + places.romDir + " already");

  // Its own category: nothing to do, and said so.
  const CategoryMove stay = MoveRomToCategory(places, moved.targetDir + "Game.v64", "Racing");
  EXPECT_FALSE(stay.moved);
  EXPECT_TRUE(stay.alreadyThere);
  // Staying put counts as a reported problem as well as a flag, so a caller that shows only the
  // report still has something to tell the user.
  ASSERT_EQ(stay.report.problems.size(), 1u);
  EXPECT_EQ(stay.report.problems[0].path, moved.targetDir + "Game.v64");

  // A path without a base name would take every dot file along.
  WriteFile(places.romDir + ".hidden", "x");
  const std::vector<std::string> before = EntriesOf(racing);
  EXPECT_FALSE(MoveRomToCategory(places, places.romDir + ".v64", "Racing").moved);
  EXPECT_EQ(EntriesOf(racing), before);
}

TEST_F(RomUseCasesTest, TransferWalksEveryRomAndPassesOverRowsWithoutOne) {
  const std::string a = Rom(places.romDir, "A.v64");
  const std::string b = Rom(places.romDir, "B.rom");
  WriteFile(places.ramDir + "A.eep", "save a");
  WriteFile(places.ramDir + "B.sra", "save b");
  // The saves are written before this line because ReadRomRecord notes the side files it finds.
  // The two records in the middle have no ROM behind them; they must neither stop the walk nor add
  // a problem, and B after them has to be copied still.
  const std::vector<RomRecord> roms = {ReadRomRecord(a, places), RomRecord{}, UnreadableRecord(),
                                       ReadRomRecord(b, places)};
  OperationReport report;
  TransferRoms(TransferKind::kToZip, places, roms, report);
  EXPECT_TRUE(report.Ok());
  // The 12 is "save a" plus "save b", 6 bytes each. The rows without a ROM add nothing to the sum.
  EXPECT_EQ(TransferBytes(TransferKind::kToZip, places, roms), 2 * test::RomImage{}.size + 12)
      << "two images, two saves";
  EXPECT_EQ(EntriesOf(places.zipDir), (std::vector<std::string>{"A.eep", "A.v64", "B.rom", "B.sra"}));

  WriteFile(places.zipDir + "A.eep", "played on the console");
  OperationReport updated;
  // This kind runs the other way, from the disk to RamDir, so the record is read from the copy in
  // zipDir.
  TransferRoms(TransferKind::kUpdateSaves, places, {ReadRomRecord(places.zipDir + "A.v64", places)}, updated);
  EXPECT_TRUE(updated.Ok());
  EXPECT_EQ(test::ReadFile(places.ramDir + "A.eep"), "played on the console");
}

// On a case-sensitive file system "x.rom" and "X.ROM" are two ROMs: each
// use case takes the one it is given with its own saves, never its twin.
TEST_F(RomUseCasesTest, FilesWhoseNamesDifferOnlyInCaseEachKeepTheirOwnSet) {
  CS_POSIX_ONLY("two names that differ only in case cannot both exist on Windows");
  // This twin holds plain text rather than a ROM image, so a mix-up of the two shows in the
  // content as well as in the name.
  WriteFile(places.romDir + "X.ROM", "big X");
  test::WriteRom(places.romDir + "x.rom", {});
  WriteFile(places.ramDir + "x.eep", "save of x");
  WriteFile(places.ramDir + "X.EEP", "save of X");
  const RomRecord small = ReadRomRecord(places.romDir + "x.rom", places);
  const std::string smallImage = test::ReadFile(places.romDir + "x.rom");

  OperationReport report;
  TransferRoms(TransferKind::kToZip, places, {small}, report);
  EXPECT_TRUE(report.Ok());
  // Two files are the ROM and its one save. A match that ignored case would take in the twin's
  // files too.
  EXPECT_EQ(report.filesDone, 2u);
  EXPECT_EQ(EntriesOf(places.zipDir), (std::vector<std::string>{"x.eep", "x.rom"}));
  EXPECT_EQ(test::ReadFile(places.zipDir + "x.rom"), smallImage);
  EXPECT_EQ(test::ReadFile(places.zipDir + "x.eep"), "save of x");

  // Delete on the disk: a twin there stays.
  WriteFile(places.zipDir + "X.ROM", "big X on the disk");
  // The save entry carries the path of its copy in RamDir, and the ROM entry has an empty one.
  // X.ROM is missing from the list although it lies in the same folder.
  EXPECT_EQ(ZipFilesOfRom(places, places.zipDir + "x.rom"),
            (std::vector<ZipFileToDelete>{{places.zipDir + "x.eep", true, places.ramDir + "x.eep", {}},
                                          {places.zipDir + "x.rom", false, "", {}}}));

  const RomRename renamed = RenameRomEverywhere(places, places.romDir + "X.ROM", "Y");
  EXPECT_TRUE(renamed.report.Ok());
  // The extension keeps its upper case. The expected lists are in byte order, so capitals come
  // before small letters and Y.ROM stands ahead of x.rom.
  EXPECT_EQ(EntriesOf(places.romDir), (std::vector<std::string>{"Y.ROM", "x.rom"}));
  EXPECT_EQ(test::ReadFile(places.romDir + "Y.ROM"), "big X");
  EXPECT_EQ(test::ReadFile(places.ramDir + "Y.EEP"), "save of X");
  EXPECT_EQ(test::ReadFile(places.ramDir + "x.eep"), "save of x");

  // Now the twins differ only in the case of their extension. The move has to take Y.rom alone,
  // and Racing then shows up as an entry of the ROM directory beside the two ROMs that stayed.
  WriteFile(places.romDir + "Y.rom", "twin of Y");
  const CategoryMove moved = MoveRomToCategory(places, places.romDir + "Y.rom", "Racing");
  EXPECT_TRUE(moved.moved);
  EXPECT_TRUE(moved.report.Ok());
  EXPECT_EQ(EntriesOf(moved.targetDir), std::vector<std::string>{"Y.rom"});
  EXPECT_EQ(EntriesOf(places.romDir), (std::vector<std::string>{"Racing", "Y.ROM", "x.rom"}));
}

}  // namespace
}  // namespace cs
