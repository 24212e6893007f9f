// What the window shows after a command: the status line tells that
// command's outcome only, names ROMs as the lists show them, and the zip
// list's save colours follow the files as the command left them.
#include <QAbstractItemModel>
#include <QAction>
#include <QBrush>
#include <QLabel>
#include <QToolButton>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/main/commands_fixture.h"
#include "ui/colours.h"

namespace cs::gui::test {
namespace {

namespace stdfs = std::filesystem;
using cs::test::ReadFile;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

class CommandOutcomeTest : public CommandsTest {
 protected:
  static QVariant FilesCell(const RomGrid& grid, int row, int role) {
    return grid.model()->data(grid.model()->index(row, 3), role);
  }
};

TEST_F(CommandOutcomeTest, TheStatusLineTellsTheOutcomeOfTheLastCommandOnly) {
  MakeZip();
  Rom(romDir, "a.v64", "ROM a");
  Rom(romDir, "b.v64", "ROM b");
  Start();
  Window().ShowStatus("Transfer cancelled: 0 of 2 files done.");  // what an earlier command left

  Mark(RomList(), {0});
  Controls().copyToZipButton->click();
  EXPECT_EQ(Window().StatusText(), "1 of 1 files done.");

  // A command that did not do everything, then one that did.
  stdfs::remove_all(zipDir);
  Controls().updateAllButton->click();
  EXPECT_EQ(Window().StatusText(), "0 of 1 files done.");
  MakeZip();
  Mark(RomList(), {0, 1});
  Controls().copyToZipButton->click();
  EXPECT_EQ(Window().StatusText(), "2 of 2 files done.");
  ZipList().SetCurrentRow(1);
  Controls().zipDeleteButton->click();
  EXPECT_EQ(Window().StatusText(), "Rom \"ROM b\" on Zip deleted.");
  // A copy of no row has nothing to tell, and the text of the delete goes.
  RomList().ClearMarks();
  Controls().copyToZipButton->click();
  EXPECT_EQ(Window().StatusText(), "");
  ASSERT_EQ(errors.size(), 1u) << "only the update's message";
}

TEST_F(CommandOutcomeTest, DeleteNamesTheRomAsTheZipListShowsIt) {
  const std::string zelda = "\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0";  // "ゼルダの伝説" in Shift-JIS
  MakeZip();
  Rom(zipDir, "zelda.n64", zelda);
  Start();
  ZipList().SetCurrentRow(0);

  Controls().zipDeleteButton->click();

  EXPECT_EQ(Controls().statusField->text(), QStringLiteral("Rom \"ゼルダの伝説\" on Zip deleted."));
  EXPECT_EQ(ZipList().RowCount(), 0);
}

// Update all makes the home saves equal to the disk's: the zip list, which
// the update does not refill, drops their colour and tooltip, keeping its rows.
TEST_F(CommandOutcomeTest, AfterAnUpdateTheZipListComparesTheSavesAnew) {
  MakeZip();
  Rom(zipDir, "a.v64", "ROM a");
  Rom(zipDir, "b.v64", "ROM b");
  Rom(romDir, "a.v64", "ROM a");
  WriteFile(zipDir + "a.eep", "played on the card");
  WriteFile(ramDir + "a.eep", "home");
  Start();
  ASSERT_EQ(FilesCell(ZipList(), 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(kSavesDiffer));
  ASSERT_TRUE(FilesCell(ZipList(), 0, Qt::ToolTipRole).isValid());
  ZipList().SetCurrentRow(1);
  Mark(ZipList(), {0, 1});

  Controls().updateAllAction->trigger();

  EXPECT_EQ(ReadFile(ramDir + "a.eep"), "played on the card");
  EXPECT_FALSE(FilesCell(ZipList(), 0, Qt::ForegroundRole).isValid());
  EXPECT_EQ(FilesCell(ZipList(), 0, Qt::ToolTipRole).toString().toStdString(), "a.v64\n" + zipDir)
      << "no hint: the file's own tooltip";
  EXPECT_EQ(ZipList().CurrentRow(), 1);
  EXPECT_EQ(ZipList().MarkedRows(), (std::vector<int>{0, 1}));

  // A newer play on the card colours it again at the next refill of the ROM list.
  WriteFile(zipDir + "a.eep", "played again, longer");
  stdfs::last_write_time(zipDir + "a.eep", stdfs::last_write_time(ramDir + "a.eep") + std::chrono::hours(1));
  Controls().romUpdateButton->click();
  EXPECT_EQ(FilesCell(ZipList(), 0, Qt::ToolTipRole).toString(), QStringLiteral("a.eep: newer on disk"));
}

}  // namespace
}  // namespace cs::gui::test
