/*
 * Checks what a delete takes off the zip disk and what it leaves or keeps a copy of first. The
 * tests lay out a card and a home save directory in a temporary folder, let ZipFilesOfRom or
 * ZipFilesToDeleteAll pick the files, and hand that list to DeleteFromZipDisk. They then compare
 * the folder listings, the report and the backups found by ListBackups. A ROM's save goes only
 * when home holds the same play or a backup of it has been written; otherwise it stays and the
 * report names it.
 */
#include "core/transfers/zip_deletion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/saves/save_backups.h"
#include "core/settings/home_save_form.h"
#include "core/settings/zip_layout.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// One fixed time goes into each delete, so the runs do not depend on the clock.
constexpr std::time_t kNow = 1766664000;

class ZipDeletionTest : public ::testing::Test {
 protected:
  ZipDeletionTest() : places(test::MakePlaces(tmp)) {}
  // Takes the two steps of a delete, the choice of files and then their removal, for the ROM of
  // that name in zipDir.
  OperationReport Delete(const std::string& romName) {
    return DeleteFromZipDisk(places, ZipFilesOfRom(places, places.zipDir + romName), kNow);
  }
  OperationReport DeleteAll() { return DeleteFromZipDisk(places, ZipFilesToDeleteAll(places), kNow); }

  test::TempDir tmp;
  Places places;
};

TEST_F(ZipDeletionTest, DeleteTakesTheFilesOfItsOwnBaseOnly) {
  for (const char* name :
       {"Super Smash Bros. (USA).z64", "Super Smash Bros. (USA).eep", "Super Smash Bros. (Europe).z64",
        "Super Smash Bros. (Europe).eep", "Super Smash Bros.eep", "Super Smash Bros. (USA).old.eep"}) {
    // Card and home get the same bytes, so no save here needs a backup.
    WriteFile(places.zipDir + name, name);
    WriteFile(places.ramDir + name, name);
  }
  const OperationReport deleted = Delete("Super Smash Bros. (USA).z64");
  EXPECT_TRUE(deleted.Ok());
  EXPECT_EQ(deleted.filesDone, 2u);
  // A base cut at the first dot would also have taken "Super Smash Bros.eep", and a match on the
  // leading text "Super Smash Bros. (USA)" the .old.eep save.
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Super Smash Bros. (Europe).eep", "Super Smash Bros. (Europe).z64",
                                             "Super Smash Bros. (USA).old.eep", "Super Smash Bros.eep"}));
}

TEST_F(ZipDeletionTest, DeleteAllKeepsTheMenusFilesOfNoRomAndFolders) {
  for (const char* name : {"sc64menu.n64", "MENU.BIN", "OS64P.v64", "N64FlashcartMenu.n64", "README.txt", "orphan.eep",
                           "sc64menu.sav", "Glover (USA).z64", "Glover (USA).eep", "Glover (USA).zcc",
                           "Dr. Mario 64 (USA).z64", "Dr. Mario 64 (USA).V64"}) {
    WriteFile(places.zipDir + name, name);
  }
  // The card's Glover save has the same bytes, its own name, so it goes without a backup and notes
  // stays empty.
  WriteFile(places.ramDir + "Glover (USA).eep", "Glover (USA).eep");
  std::filesystem::create_directories(places.zipDir + "ED64");
  WriteFile(places.zipDir + "ED64/OS64.v64", "menu");

  const OperationReport deleted = DeleteAll();
  EXPECT_TRUE(deleted.Ok());
  EXPECT_TRUE(deleted.notes.empty());
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"ED64", "MENU.BIN", "N64FlashcartMenu.n64", "OS64P.v64", "README.txt",
                                             "orphan.eep", "sc64menu.n64", "sc64menu.sav"}));
  // Delete of the menu's own row takes nothing.
  EXPECT_TRUE(ZipFilesOfRom(places, places.zipDir + "sc64menu.n64").empty());
}

// No play is lost by a delete: what is not at home already is kept as a backup first.
TEST_F(ZipDeletionTest, ASaveNotAtHomeIsKeptAsABackupBeforeItGoes) {
  struct Case {
    const char* what;
    const char* home;  // the save at home; nullptr for none
    bool backedUp;
  } cases[] = {
      {"the same bytes at home", "played", false},
      {"other bytes at home", "older play", true},
      {"none at home", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from an empty home drops the backup and the save of the row before, which would
    // otherwise upset the count below and the row with none at home.
    std::filesystem::remove_all(places.ramDir);
    std::filesystem::create_directories(places.ramDir);
    WriteFile(places.zipDir + "Game.z64", "rom");
    WriteFile(places.zipDir + "Game.eep", "played");
    if (c.home) WriteFile(places.ramDir + "Game.eep", c.home);

    const OperationReport deleted = Delete("Game.z64");
    EXPECT_TRUE(deleted.Ok());
    EXPECT_EQ(EntriesOf(places.zipDir), Names{});
    const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
    // ASSERT stops the test here on a wrong count, before backups[0] and notes[0] are read.
    ASSERT_EQ(backups.size(), c.backedUp ? 1u : 0u);
    ASSERT_EQ(deleted.notes.size(), c.backedUp ? 1u : 0u);
    if (!c.backedUp) continue;
    EXPECT_EQ(backups[0].saveName, "Game.eep");
    EXPECT_EQ(ReadFile(backups[0].path), "played");
    EXPECT_EQ(deleted.notes[0].path, places.zipDir + "Game.eep");
    EXPECT_NE(deleted.notes[0].cause.find(backups[0].path), std::string::npos) << deleted.notes[0].cause;
    if (c.home) {
      EXPECT_EQ(ReadFile(places.ramDir + "Game.eep"), c.home);  // home is never changed by a delete
    }
  }
}

// With the emulators' home form, a disk save holds the cartridge's bytes: it
// is compared with home, and kept, in the form it would come home in.
TEST_F(ZipDeletionTest, ADiskSaveIsComparedAndKeptInTheHomeForm) {
  places.zipLayout = ZipLayout::kSavesFolder;
  places.homeSaves = HomeSaveForm::kMupen64plus;
  const std::string played(512, 'p');  // a 4 Kbit EEPROM as the cartridge holds it
  const std::string rest(2048 - 512, 'r');
  struct Case {
    const char* what;
    std::string card;
    bool backedUp;
  } cases[] = {
      {"the same play as at home", played, false},
      {"another play", std::string(512, 'n'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(places.ramDir);
    std::filesystem::create_directories(places.ramDir);
    std::filesystem::create_directories(places.zipDir + "saves");
    WriteFile(places.zipDir + "Game.z64", "rom");
    WriteFile(places.zipDir + "saves/Game.sav", c.card);
    WriteFile(places.ramDir + "Game.eep", played + rest);  // mupen64plus keeps every EEPROM as 2,048 bytes

    const OperationReport deleted = Delete("Game.z64");
    EXPECT_TRUE(deleted.Ok());
    EXPECT_EQ(EntriesOf(places.zipDir + "saves"), Names{});
    const std::vector<SaveBackup> backups = ListBackups(places.ramDir, "Game");
    ASSERT_EQ(backups.size(), c.backedUp ? 1u : 0u);
    if (c.backedUp) {
      EXPECT_EQ(backups[0].saveName, "Game.eep");
      // The 512 bytes of the card are followed by the last 1,536 bytes of the home save, 2,048 in
      // all, so the backup is as long as the file it would replace.
      EXPECT_EQ(ReadFile(backups[0].path), c.card + rest) << "restored, it is a save the emulator reads";
    }
  }
}

TEST_F(ZipDeletionTest, ASaveWhoseBackupCannotBeWrittenStaysAndIsNamed) {
  WriteFile(places.zipDir + "Game.z64", "rom");
  WriteFile(places.zipDir + "Game.eep", "played");
  WriteFile(places.ramDir + "backup", "a file where the backup folder would be");
  const OperationReport deleted = Delete("Game.z64");
  ASSERT_EQ(deleted.problems.size(), 1u);
  EXPECT_EQ(deleted.problems[0].path, places.zipDir + "Game.eep");
  // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
  // reason after the colon open.
  EXPECT_EQ(deleted.problems[0].cause.rfind("not deleted, because its backup could not be written: ", 0), 0u);
  // The image is gone although its save stayed: one refused file does not hold back the others.
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"Game.eep"});

  // Without a RAM directory there is nowhere to keep it.
  places.ramDir.clear();
  // The first delete took the image, so it is put back; the save is still there from before.
  WriteFile(places.zipDir + "Game.z64", "rom");
  const OperationReport unconfigured = Delete("Game.z64");
  ASSERT_EQ(unconfigured.problems.size(), 1u);
  EXPECT_NE(unconfigured.problems[0].cause.find("no RAM directory"), std::string::npos);
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"Game.eep"});
}

}  // namespace
}  // namespace cs
