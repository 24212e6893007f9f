// The main window's transfers and deletes with the zip disk laid out as the
// flash carts' menu keeps it: saves/<base>.sav beside the ROMs.
#include <QAction>
#include <QToolButton>
#include <chrono>
#include <filesystem>

#include "core/settings/settings_file.h"
#include "core/settings/zip_layout.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

namespace stdfs = std::filesystem;
using cs::test::Exists;
using cs::test::ReadFile;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

class SavesFolderCommandTest : public CommandsTest {
 protected:
  void StartWithSavesFolder() {
    WriteSetting(appDir + "cshelf.ini", "Files", "ziplayout", "savesfolder");
    MakeZip();
    Start();
    ASSERT_EQ(Window().State().places.zipLayout, cs::ZipLayout::kSavesFolder);
  }
  static void Save(const std::string& path, std::size_t bytes, char fill) {
    stdfs::create_directories(stdfs::path(path).parent_path());
    WriteFile(path, std::string(bytes, fill));
  }
};

TEST_F(SavesFolderCommandTest, CopyToZipShowsSavAndTellsOfThePakLeftAtHome) {
  Rom(romDir, "a.v64", "ROM a");
  Save(ramDir + "a.eep", 512, 'e');
  Save(ramDir + "a.mpk", 32768, 'm');
  StartWithSavesFolder();
  ASSERT_EQ(Column(RomList(), 3), Names{"EEP MPK"});

  Controls().copyToZipButton->click();

  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "saves"}));
  EXPECT_EQ(ReadFile(zipDir + "saves/a.sav"), std::string(512, 'e'));
  EXPECT_EQ(Column(ZipList(), 3), Names{"SAV"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Please note:\n" + ramDir + "a.mpk: not copied: a controller pak save stays at home", 0),
            0u)
      << errors[0];
  EXPECT_EQ(notes, errors) << "nothing failed: the box is a note";
}

TEST_F(SavesFolderCommandTest, UpdateAllBringsEveryDiskSaveHomeUnderItsExtension) {
  MakeZip();
  Rom(zipDir, "a.v64", "ROM a");
  Rom(zipDir, "b.v64", "ROM b");
  Rom(zipDir, "c.v64", "ROM c");
  Save(zipDir + "saves/a.sav", 512, 'a');     // a home .sra: the kind at home wins
  Save(zipDir + "saves/b.sav", 131072, 'b');  // nothing at home: the size says FlashRAM
  Save(ramDir + "a.sra", 32768, 'h');
  Rom(romDir, "a.v64", "ROM a");
  StartWithSavesFolder();
  EXPECT_EQ(Column(ZipList(), 3), (Names{"SAV", "SAV", "-"}));

  Controls().updateAllButton->click();

  EXPECT_EQ(ReadFile(ramDir + "a.sra"), std::string(512, 'a'));
  EXPECT_EQ(ReadFile(ramDir + "b.fla"), std::string(131072, 'b'));
  EXPECT_TRUE(Exists(ramDir + "backup"));  // the replaced a.sra is kept
  EXPECT_EQ(Column(RomList(), 3), Names{"SRA"});
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(SavesFolderCommandTest, UpdateBringsTheMarkedRowsSaveAndTheListComparesTheDiskSaves) {
  MakeZip();
  Rom(zipDir, "a.v64", "ROM a");
  Rom(zipDir, "b.v64", "ROM b");
  Save(zipDir + "saves/a.sav", 100, 'a');  // a size no battery save has
  Save(zipDir + "saves/b.sav", 512, 'b');
  Save(zipDir + "b.eep", 512, 'o');  // the other layout's: neither compared nor copied
  Save(ramDir + "b.eep", 512, 'h');
  Save(ramDir + "b.mpk", 32768, 'm');  // never travels, so never "only at home"
  stdfs::last_write_time(ramDir + "b.eep", stdfs::last_write_time(zipDir + "saves/b.sav") - std::chrono::hours(1));
  StartWithSavesFolder();
  const QAbstractItemModel& model = *ZipList().model();
  EXPECT_EQ(model.data(model.index(0, 3), Qt::ToolTipRole).toString().toStdString(), "saves/a.sav: only on disk");
  EXPECT_EQ(model.data(model.index(1, 3), Qt::ToolTipRole).toString().toStdString(), "saves/b.sav: newer on disk");

  Mark(ZipList(), {0});
  Controls().updateAction->trigger();

  // A size no save type has stays on the disk, and the message says why.
  EXPECT_EQ(Entries(ramDir), (Names{"b.eep", "b.mpk"}));
  EXPECT_EQ(ReadFile(ramDir + "b.eep"), std::string(512, 'h'));  // not marked
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(zipDir + "saves/a.sav: not copied home: its size, 100 bytes, fits no save type"),
            std::string::npos)
      << errors[0];
}

TEST_F(SavesFolderCommandTest, DeleteTakesTheDiskSaveAlongAndLeavesTheOtherLayoutsSaves) {
  MakeZip();
  Rom(zipDir, "a.v64", "ROM a");
  Rom(zipDir, "b.v64", "ROM b");
  Save(zipDir + "a.eep", 512, 'o');  // kept for the layout beside the ROM
  Save(zipDir + "a.zcc", 4, 'z');
  Save(zipDir + "saves/a.sav", 512, 'a');
  Save(zipDir + "SAVES/A.SAV", 512, 'A');  // the same folder to the menu
  Save(zipDir + "saves/b.sav", 512, 'b');
  StartWithSavesFolder();
  ZipList().SetCurrentRow(0);

  Controls().zipDeleteButton->click();

  EXPECT_EQ(Entries(zipDir), (Names{"SAVES", "a.eep", "b.v64", "saves"}));
  EXPECT_EQ(Entries(zipDir + "saves/"), Names{"b.sav"});
  EXPECT_EQ(Entries(zipDir + "SAVES/"), Names{});
  EXPECT_EQ(Column(ZipList(), 0), Names{"ROM b"});
  EXPECT_EQ(Window().StatusText(), "Rom \"ROM a\" on Zip deleted.");
  // Neither disk save had a copy at home: both are kept under the name Update would give them.
  const Names kept = Entries(ramDir + "backup/a/");
  ASSERT_EQ(kept.size(), 2u);
  for (const std::string& name : kept) EXPECT_EQ(name.rfind("a.eep.", 0), 0u) << name;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(
                "Please note:\n" + zipDir + "saves/a.sav: kept as the save backup " + ramDir + "backup/a/a.eep.", 0),
            0u)
      << errors[0];
}

TEST_F(SavesFolderCommandTest, DeleteAllRemovesTheRootsFilesWithTheirDiskSavesOnly) {
  MakeZip();
  Rom(zipDir, "a.v64", "ROM a");
  Save(zipDir + "a.sra", 32768, 'o');  // the other layout's
  Save(zipDir + "notes", 3, 'n');
  Save(zipDir + "saves/a.sav", 512, 'a');
  Save(zipDir + "saves/gone.sav", 512, 'g');  // its ROM is not on the disk: not this delete's
  Save(ramDir + "a.eep", 512, 'a');           // the disk save is at home already
  StartWithSavesFolder();
  commands->SetConfirm([] { return true; });

  Controls().deleteAllButton->click();

  EXPECT_EQ(Entries(zipDir), (Names{"a.sra", "notes", "saves"}));
  EXPECT_EQ(Entries(zipDir + "saves/"), Names{"gone.sav"});
  EXPECT_EQ(Window().StatusText(), "All Files on Zip deleted.");
  EXPECT_EQ(ZipList().RowCount(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SavesFolderCommandTest, BesideTheRomDeleteLeavesTheSavesFolderAlone) {
  MakeZip();
  Rom(zipDir, "a.v64", "ROM a");
  Save(zipDir + "a.eep", 512, 'e');
  Save(zipDir + "saves/a.sav", 512, 'a');
  Start();
  commands->SetConfirm([] { return true; });
  Controls().zipDeleteButton->click();
  EXPECT_EQ(Entries(zipDir), Names{"saves"});
  EXPECT_EQ(Entries(zipDir + "saves/"), Names{"a.sav"});
}

}  // namespace
}  // namespace cs::gui::test
