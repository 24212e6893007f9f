/*
 * Fills the ROM list and the zip list from scratch directories and reads the outcome back through
 * the lists, their models and the window's controls. A test lays out files, gets an initialised
 * window from W(), points Places() at other directories where it needs to, and calls FillRomGrid.
 * A fill of either list also measures the free space of the zip directory anew. The size colours
 * of the ROM list follow from that number, so the order of fills and changes of zipDir matters.
 */
#include "main/fill_rom_grid.h"

#include <QBrush>
#include <QEvent>
#include <QLabel>
#include <filesystem>

#include "core/platform/errors.h"
#include "core/rom/rom_record.h"
#include "core/text/fields.h"
#include "core/transfers/zip_transfers.h"
#include "main/panels.h"
#include "tests/main/main_window_fixture.h"
#include "tests/support/scratch_volume.h"
#include "ui/colours.h"

namespace cs::gui::test {
namespace {

// Counts how often a widget is shown.
struct ShowCounter : EventCounter {
  explicit ShowCounter(QWidget* widget) : EventCounter(widget, QEvent::Show) {}
  // Bound to the base's own counter, so a test reads the live number.
  int& shows = count;
};

class FillTest : public MainWindowTest {
 protected:
  // A window past start-up, its state read from the settings.
  MainWindow& W() {
    // Init runs on the first call only, so a test can write W() in every statement and keep the
    // places it has set since.
    if (!initialised_) Window().Init();
    initialised_ = true;
    return Window();
  }

 private:
  bool initialised_ = false;
};

// Five ROM files give four rows: the two unreadable ones share a single "Error !" row. Rows go by
// title and not by file name, so B.V64 ("zelda") comes last.
TEST_F(FillTest, RowsFollowTheRecordsAndUnreadableFilesCollapse) {
  Rom(romDir, "B.V64", "zelda", 256);
  Rom(romDir, "a.rom", "Mario", 8);
  Rom(romDir, "C.v64", "mario kart");
  for (const char* name : {"x.rom", "y.v64"}) Rom(romDir, name, "locked");
  cs::test::WriteFile(romDir + "notes.txt", "not a ROM");
  cs::test::WriteFile(ramDir + "a.eep", "save");
  cs::test::OpenToEveryone({tmp.Path(), romDir, ramDir});
  W();
  {
    // Held in a scope of its own around the fill, so the checks below go by what the list kept.
    const cs::test::UnreadableFiles locked({romDir + "x.rom", romDir + "y.v64"});
    W().FillRomGrid(romDir, RomList());
  }
  EXPECT_EQ(Column(RomList(), 0), (std::vector<std::string>{"Error !", "Mario", "mario kart", "zelda"}));
  // Sizes are padded to three characters, 8 becoming "  8", and the error row holds three blanks.
  EXPECT_EQ(Column(RomList(), 2), (std::vector<std::string>{"   ", "  8", " 64", "256"}));
  EXPECT_EQ(Column(RomList(), 3), (std::vector<std::string>{"", "EEP", "-", "-"}));
  // The shared error row stands for two files, so it has no path.
  EXPECT_EQ(Paths(RomList()), (std::vector<std::string>{"", romDir + "a.rom", romDir + "C.v64", romDir + "B.V64"}));
  EXPECT_EQ(Column(RomList(), 4), std::vector<std::string>(4));
  const auto flag = [&](int row) {
    return qvariant_cast<QPixmap>(RomList().model()->index(row, 1).data(Qt::DecorationRole)).cacheKey();
  };
  // Equal cache keys mean the very same picture, not just one that looks alike.
  EXPECT_EQ(flag(0), FlagPicture(FlagKind::kUnknown).cacheKey());
  // A null pixmap has the key 0, so this says that the row has some picture.
  EXPECT_NE(flag(1), QPixmap().cacheKey());
  // Each row is the record it shows; the commands act on that.
  const std::vector<cs::RomRecord> records = RomList().AllRecords();
  EXPECT_FALSE(records[0].readable);
  EXPECT_EQ(records[1].sizeMbit, 8u);
  EXPECT_EQ(records[1].sideFiles, "EEP");
  ASSERT_NE(RomList().CurrentRecord(), nullptr);
  EXPECT_EQ(*RomList().CurrentRecord(), records[0]);
}

TEST_F(FillTest, NamesThatDifferOnlyInCaseKeepARowEach) {
  // Both files can exist only where the file system tells case apart. Their titles are equal, and
  // the path with the capital X is expected first.
  Rom(romDir, "x.rom", "twin");
  Rom(romDir, "X.ROM", "twin");
  W().FillRomGrid(romDir, RomList());
  EXPECT_EQ(Paths(RomList()), (std::vector<std::string>{romDir + "X.ROM", romDir + "x.rom"}));
}

TEST_F(FillTest, DirectoryWithoutRomsEmptiesTheListAndNeverShowsTheWaitPanel) {
  Rom(romDir, "a.rom", "Mario");
  W().FillRomGrid(romDir, RomList());
  ASSERT_EQ(RomList().RowCount(), 1);

  const std::string empty = tmp.MakeDir("empty");
  // Neither entry may become a row: one has an extension that is not listed, the other has a ROM's
  // extension but is a directory.
  cs::test::WriteFile(empty + "a.bin", "not listed");
  tmp.MakeDir("empty/sub.v64");
  // Qt sends a child no show event while its window is hidden, so without this the counter would
  // stay at 0 whatever the fill did.
  W().show();
  ShowCounter waitShows(WindowControls(W()).waitPanel);
  for (const std::string& dir : {empty, std::string()}) {
    W().FillRomGrid(dir, RomList());
    EXPECT_EQ(RomList().RowCount(), 0) << dir;
    EXPECT_EQ(RomList().CurrentRecord(), nullptr);
  }
  EXPECT_EQ(waitShows.shows, 0);

  // The counterpart of the zero above: a directory with a ROM shows the panel exactly once, which
  // also proves that the counter works.
  W().FillRomGrid(romDir, RomList());
  EXPECT_EQ(waitShows.shows, 1);
  EXPECT_TRUE(WindowControls(W()).waitPanel->isHidden());
}

TEST_F(FillTest, FailingScanLeavesTheListResetHidesTheWaitPanelAndPassesTheErrorOn) {
  Rom(romDir, "a.rom", "Mario");
  W().FillRomGrid(romDir, RomList());
  // The list still holds a row from the first fill, so the failing one must have emptied it before
  // the error left.
  std::filesystem::remove_all(ramDir);  // the side files of every ROM lie there
  WindowControls(W()).waitPanel->hide();
  EXPECT_THROW(W().FillRomGrid(romDir, RomList()), FileSystemError);
  EXPECT_EQ(RomList().RowCount(), 0);
  // isHidden() reads the panel's own flag, so the check holds whether or not the window itself is
  // on screen.
  EXPECT_TRUE(WindowControls(W()).waitPanel->isHidden());

  EXPECT_THROW(W().FillRomGrid(romDir + "gone/", RomList()), FileSystemError);
  EXPECT_EQ(RomList().RowCount(), 0);
}

TEST_F(FillTest, AfterAFillTheFirstRowIsCurrentAndTheOnlyMark) {
  for (const char* name : {"a", "b", "c", "d"}) Rom(romDir, std::string(name) + ".rom", name);
  W().FillRomGrid(romDir, RomList());
  // The earlier fill left row 0 marked. Clearing it first makes the marks 1 and 3 with row 2
  // current, so nothing expected below can be a leftover.
  RomList().ClearMarks();
  RomList().SetMarked(1, true);
  RomList().SetMarked(3, true);
  RomList().SetCurrentRow(2);

  W().FillRomGrid(romDir, RomList());
  EXPECT_EQ(RomList().CurrentRow(), 0);
  EXPECT_EQ(RomList().MarkedRows(), std::vector<int>{0});
}

TEST_F(FillTest, EveryFillRefreshesBothFreeSpaceLabels) {
  // A disk of its own, so its free space is known and no other suite changes it.
  cs::test::ScratchVolume disk(zipDir, "640k");
  CS_REQUIRE_VOLUME(disk);
  W();
  const WindowControls c(W());
  for (const std::string& dir : {std::string(), romDir}) {
    // A dummy text in each pass shows that this very fill wrote the labels, even though neither
    // directory has a ROM to list.
    SetLabelText(c.zipFreeLabel, "x");
    SetLabelText(c.zipFreeShadow, "x");
    W().Places().zipDir = zipDir;  // the settings are read at start-up only
    W().FillRomGrid(dir, RomList());
    EXPECT_EQ(W().State().zipFree, 5u);  // 640 KiB empty is 5 megabits
    EXPECT_EQ(c.zipFreeLabel->text(), "5Mb free");
    EXPECT_EQ(c.zipFreeShadow->text(), "5Mb free");
  }
  // Taken while the disk is there, because the labels move to the caption's place without one.
  const QPoint freeAt = c.zipFreeLabel->pos(), shadowAt = c.zipFreeShadow->pos();
  // No card is no full card: the caption gives way to "ZipDrive: no disk" in its place.
  W().Places().zipDir = tmp / "nodisk/";
  W().FillRomGrid("", ZipList());
  // The number is 0 without a disk, as it would be on a full one; only the label's text tells the
  // two apart.
  EXPECT_EQ(W().State().zipFree, 0u);
  EXPECT_EQ(c.zipFreeLabel->text(), "ZipDrive: no disk");
  EXPECT_EQ(c.zipFreeShadow->text(), "ZipDrive: no disk");
  EXPECT_TRUE(c.zipDriveLabel->isHidden());
  EXPECT_TRUE(c.zipDriveShadow->isHidden());
  EXPECT_EQ(c.zipFreeLabel->pos(), c.zipDriveLabel->pos());
  EXPECT_EQ(c.zipFreeShadow->pos(), c.zipDriveShadow->pos());
  // The disk back: caption and free space as they were.
  W().Places().zipDir = zipDir;
  W().FillRomGrid(romDir, RomList());
  EXPECT_EQ(c.zipFreeLabel->text(), "5Mb free");
  EXPECT_FALSE(c.zipDriveLabel->isHidden());
  EXPECT_FALSE(c.zipDriveShadow->isHidden());
  EXPECT_EQ(c.zipFreeLabel->pos(), freeAt);
  EXPECT_EQ(c.zipFreeShadow->pos(), shadowAt);
}

TEST_F(FillTest, SizesThatDoNotFitOnTheZipDiskAreMaroon) {
  Rom(romDir, "a.rom", "small", 8);
  Rom(romDir, "b.rom", "fits", 64);
  Rom(romDir, "c.rom", "large", 128);
  // With 0 megabits free even the 8 Mbit ROM is too large, so every row must be coloured.
  W().Places().zipDir = tmp / "nodisk/";
  W().FillRomGrid(romDir, RomList());
  ASSERT_EQ(W().State().zipFree, 0u);
  const auto colour = [&](int row, int col) {
    const QVariant brush = RomList().model()->index(row, col).data(Qt::ForegroundRole);
    // An invalid QColor stands for a cell without a colour of its own, which the view paints in
    // its default.
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
  };
  for (int row = 0; row < RomList().RowCount(); ++row) {
    EXPECT_EQ(colour(row, 2), QColor(kMaroon)) << row;
    EXPECT_EQ(colour(row, 0), QColor()) << row;
  }
  EXPECT_FALSE(RomList().model()->headerData(2, Qt::Horizontal, Qt::ForegroundRole).isValid());

  // A fill of the zip list from a disk with room recolours the ROM list without refilling it.
  W().Places().zipDir = tmp.MakeDir("roomy");
  W().FillRomGrid(W().Places().zipDir, ZipList());
  // The largest ROM needs 128 megabits, which is 16 MiB of free space where the scratch directory
  // lies.
  ASSERT_GE(W().State().zipFree, 128u);
  ASSERT_EQ(Column(RomList(), 2), (std::vector<std::string>{" 64", "128", "  8"}));  // fits, large, small
  for (int row = 0; row < RomList().RowCount(); ++row) EXPECT_EQ(colour(row, 2), QColor()) << row;
  W().Places().zipDir = tmp / "nodisk/";
  W().FillRomGrid("", ZipList());
  EXPECT_EQ(colour(1, 2), QColor(kMaroon)) << "128 Mbit on no disk";
  EXPECT_EQ(colour(2, 2), QColor(kMaroon));
}

}  // namespace
}  // namespace cs::gui::test

namespace cs::gui::test {
namespace {

// The Files text of a zip ROM whose saves differ from home has a colour and a tooltip of its own.
TEST_F(FillTest, ZipListMarksTheFilesOfRomsWhoseSavesDifferFromHome) {
  std::filesystem::create_directories(zipDir);
  Rom(zipDir, "Alpha.v64", "ALPHA");
  Rom(zipDir, "Bravo.v64", "BRAVO");
  cs::test::WriteFile(zipDir + "Alpha.eep", "card save");
  // The two saves differ in length, 9 bytes against 17, as well as in content.
  cs::test::WriteFile(ramDir + "Alpha.eep", "home save, longer");
  cs::test::WriteFile(zipDir + "Bravo.eep", "same");
  cs::test::WriteFile(ramDir + "Bravo.eep", "same");
  // Written one after the other, the files could have different times; with equal ones neither
  // save is newer.
  std::filesystem::last_write_time(ramDir + "Bravo.eep", std::filesystem::last_write_time(zipDir + "Bravo.eep"));
  W().FillRomGrid(zipDir, ZipList());
  ASSERT_EQ(Column(ZipList(), 0), (std::vector<std::string>{"ALPHA", "BRAVO"}));
  const QAbstractItemModel& model = *ZipList().model();
  const QModelIndex alpha = model.index(0, 3), bravo = model.index(1, 3);
  EXPECT_EQ(model.data(alpha, Qt::ForegroundRole).value<QBrush>().color(), QColor(kSavesDiffer));
  const QString tip = model.data(alpha, Qt::ToolTipRole).toString();
  // Alpha's times are whatever the two writes gave, so the test accepts either direction.
  EXPECT_TRUE(tip == "Alpha.eep: newer on disk" || tip == "Alpha.eep: newer at home") << tip.toStdString();
  EXPECT_FALSE(model.data(bravo, Qt::ForegroundRole).isValid());
  EXPECT_EQ(model.data(bravo, Qt::ToolTipRole).toString().toStdString(), "Bravo.v64\n" + zipDir) << "no hint";
  // The ROM list compares nothing.
  Rom(romDir, "Alpha.v64", "ALPHA");
  W().FillRomGrid(romDir, RomList());
  EXPECT_EQ(RomList().model()->data(RomList().model()->index(0, 3), Qt::ToolTipRole).toString().toStdString(),
            "Alpha.v64\n" + romDir);
}

}  // namespace
}  // namespace cs::gui::test
