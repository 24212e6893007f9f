// Start-up, the drive watch and the category list of the main window.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "core/platform/platform_fs.h"
#include "main/category_list.h"
#include "tests/main/main_window_fixture.h"
#include "tests/support/label_checks.h"

namespace cs::gui::test {
namespace {

namespace stdfs = std::filesystem;

// Drives the main window through its start-up, its drive watch and its category list, with scratch
// directories in place of real disks. A test lays out ROMs and settings, builds the window, then
// in most cases calls RunTimerTick by hand, so nothing depends on real time. The first tick reads
// the settings and builds the categories; later ones notice the ROM directory and the zip disk
// coming and going. What must be on disk for start-up therefore has to be written before that
// first tick. Results are read back from the lists, the labels, State() and the collected error
// messages.
class StartupTest : public MainWindowTest {
 protected:
  CategoryList& Categories() { return *Controls().categoryList; }
  std::string CategoryLabel() { return Controls().categoryLabel->text().toStdString(); }
  // A drag of ROM-list rows over the category list, off its entries.
  void HoverWithRomRows() { ASSERT_TRUE(Window().DragDrop().CategoryListDragOver(&RomList(), std::nullopt)); }
  // To the window, a zip disk is present when the directory zipDir exists, so creating it inserts
  // the disk and remove_all ejects it. The one ROM inside makes a filled list tell apart from an
  // empty one.
  void MakeZipDisk() {
    stdfs::create_directory(zipDir);
    Rom(zipDir, "z.v64", "on zip");
  }
  // The event goes straight to the widget and is handled before the call returns, so a test can
  // check the result on its next line. Item views take mouse input on their viewport, so that is
  // the widget to pass. The height y picks the row under the press.
  void Press(QWidget* widget, Qt::MouseButton button, int y = 5) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, y), widget->mapToGlobal(QPointF(5, y)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }
};

// The category order ignores case: by plain character codes "Sports" (S is 0x53) would stand
// before "arcade" (a is 0x61). The nested folder, the hidden one and the plain file are laid out
// to show that none of them becomes a category.
TEST_F(StartupTest, FirstTickReadsTheSettingsBuildsTheCategoriesAndFillsBothLists) {
  MakeZipDisk();
  Rom(romDir, "a.rom", "in romdir");
  tmp.MakeDir("roms/Sports");
  tmp.MakeDir("roms/arcade/Nested");
  tmp.MakeDir("roms/.hidden");
  Rom(romDir + "arcade/", "b.rom", "in arcade");
  cs::test::WriteFile(romDir + "plain.txt", "");

  Window();
  // Building the window must not read anything yet: no row is saved and the category list is still
  // empty until the tick.
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_EQ(Categories().RowCount(), 0);
  Window().RunTimerTick();

  const MainState& s = Window().State();
  EXPECT_EQ(s.appDir, appDir);
  EXPECT_EQ(s.iniPath, appDir + "cshelf.ini");
  EXPECT_EQ(s.places.zipDir, zipDir);
  EXPECT_EQ(s.places.romDir, romDir);
  EXPECT_EQ(s.places.ramDir, ramDir);
  EXPECT_EQ(s.places.currentDir, romDir);
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_TRUE(s.zipPresent);
  EXPECT_TRUE(s.romDirPresent);

  EXPECT_EQ(Categories().Heading(), "Dirs");
  EXPECT_EQ(Categories().Entries(), (std::vector<std::string>{"(all)", "-", "arcade", "Sports"}));
  // Rows count from 1, so row 2 is "-", the entry that stands for the ROM directory itself. That
  // is why currentDir equals romDir and only "in romdir" is listed, not the ROM in arcade.
  EXPECT_EQ(Categories().CurrentRow(), 2);
  EXPECT_EQ(CategoryLabel(), "-");

  for (RomGrid* grid : {&RomList(), &ZipList()}) {
    std::vector<std::string> headings;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
      headings.push_back(grid->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Name", "Nat", "Size", "Files", "", "File"}));
  }
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"in romdir"});
  EXPECT_EQ(Column(ZipList(), 0), std::vector<std::string>{"on zip"});
  EXPECT_TRUE(errors.empty());
}

TEST_F(StartupTest, ShowingTheWindowRunsTheFirstTickAtOnceAndTheWatchKeepsItsBeat) {
  MakeZipDisk();
  Rom(romDir, "a.rom", "in romdir");
  tmp.MakeDir("roms/Sports");
  Window();  // writes the settings
  // With true the window starts its own ticks once it is shown; the tests that pass false call
  // RunTimerTick themselves. The window from the line before is replaced, but the settings file it
  // left behind is what this one reads.
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), true);
  EXPECT_EQ(RomList().RowCount(), 0) << "nothing is read before the window shows";
  Window().show();
  QApplication::processEvents();  // the events queued by the show, no timer's interval

  EXPECT_EQ(Categories().Entries(), (std::vector<std::string>{"(all)", "-", "Sports"}));
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"in romdir"});
  EXPECT_EQ(Column(ZipList(), 0), std::vector<std::string>{"on zip"});
  // The timer is looked up by its object name, so renaming it makes this lookup return null. Its
  // interval is 1000 ms, far too long to have filled the lists above.
  const auto* watch = Window().findChild<QTimer*>(QStringLiteral("TimerList"));
  ASSERT_NE(watch, nullptr);
  EXPECT_TRUE(watch->isActive());
  EXPECT_EQ(watch->interval(), 1000);

  // A second show (after a minimise, say) runs no start-up again.
  Rom(romDir, "b.rom", "added later");
  Window().hide();
  Window().show();
  QApplication::processEvents();
  // Two ROMs are in the directory by now, so a count of 1 shows that the second show did not read
  // it again.
  EXPECT_EQ(RomList().RowCount(), 1);
  EXPECT_TRUE(errors.empty());
}

// A first start: nothing is chosen, so nothing is listed (never the system
// disk's root as ROM directory and zip disk), and the status line says what to do.
TEST_F(StartupTest, WithoutSettingsNothingIsListedAndTheStatusAsksForTheFolders) {
  // The window is built directly because the fixture's Window() would write a settings file first,
  // and this test needs there to be none.
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  Window().RunTimerTick();
  const MainState& s = Window().State();
  EXPECT_EQ(s.places.zipDir, "");
  EXPECT_EQ(s.places.romDir, "");
  EXPECT_EQ(s.places.ramDir, "");
  EXPECT_EQ(s.places.currentDir, "");
  EXPECT_FALSE(s.zipPresent);
  EXPECT_FALSE(s.romDirPresent);
  EXPECT_EQ(Categories().Entries(), std::vector<std::string>{});
  EXPECT_EQ(RomList().RowCount(), 0);
  EXPECT_EQ(ZipList().RowCount(), 0);
  EXPECT_EQ(Controls().zipFreeLabel->text(), "0Mb free");
  EXPECT_EQ(Window().StatusText(), "Choose the ROM directory, the RAM directory and the zip drive in Config.");
  EXPECT_TRUE(errors.empty());

  // Only the places still missing are asked for; a settings file that names the root keeps it.
  const std::string ini = appDir + "cshelf.ini";
  // The root is accepted here because the file names it, unlike above, where an unset place stays
  // empty. With romdir and ramdir given, only the zip drive is left for the status line to ask
  // for.
  WriteSetting(ini, "Files", "romdir", "/");
  WriteSetting(ini, "Files", "ramdir", ramDir);
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  Window().RunTimerTick();
  EXPECT_EQ(Window().State().places.romDir, "/");
  EXPECT_TRUE(Window().State().romDirPresent);
  const std::vector<std::string> categories = Categories().Entries();
  // The root's folders differ from machine to machine, so the test looks for one expected name
  // instead of comparing the whole list.
  EXPECT_NE(std::find(categories.begin(), categories.end(), "tmp"), categories.end());
  EXPECT_EQ(Window().StatusText(), "Choose the zip drive in Config.");
  EXPECT_TRUE(errors.empty());
}

TEST_F(StartupTest, ASettingsFileWithARelativePlaceIsReportedAndNothingIsListed) {
  WriteSetting(appDir + "cshelf.ini", "Files", "romdir", "roms");
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  Window().RunTimerTick();
  // This has to be an ASSERT: with no error collected, reading errors[0] on the next line would be
  // out of bounds.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "romdir \"roms\" is not an absolute path (in " + appDir + "cshelf.ini)");
  EXPECT_EQ(Window().State().places.romDir, "");
  EXPECT_EQ(RomList().RowCount(), 0);
}

TEST_F(StartupTest, WithoutASettingsFileInTheWorkingDirectoryTheUsersOwnIsRead) {
  // Started from a desktop menu, the working directory is the home folder.
  const std::string configHome = tmp / "config";
  // The variable must point at the scratch folder before the window looks for its settings, or the
  // lookup would go to another configuration folder.
  cs::test::EnvironmentVariable xdg("XDG_CONFIG_HOME", configHome);
  const std::string userIni = configHome + "/cartshelf64/cshelf.ini";
  stdfs::create_directories(configHome + "/cartshelf64");
  WriteSetting(userIni, "Files", "romdir", romDir);
  WriteSetting(userIni, "Files", "ramdir", ramDir);
  Rom(romDir, "a.rom", "USER SETTINGS");

  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  Window().RunTimerTick();
  EXPECT_EQ(Window().State().iniPath, userIni);
  EXPECT_EQ(Window().State().places.romDir, romDir);
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"USER SETTINGS"});
  EXPECT_FALSE(cs::test::Exists(appDir + "cshelf.ini")) << "nothing written beside the working directory";
}

// cartshelf64 --ini FILE: the window reads and writes FILE, not the working directory's.
TEST_F(StartupTest, ASettingsFileAskedForIsTheOneRead) {
  // A decoy: this file names ramDir as the ROM directory. Were it read instead of the one asked
  // for, romDir would be wrong and "ASKED FOR" would not be listed.
  WriteSetting(appDir + "cshelf.ini", "Files", "romdir", ramDir);
  const std::string asked = tmp / "elsewhere/my.ini";
  stdfs::create_directories(tmp / "elsewhere");
  WriteSetting(asked, "Files", "romdir", romDir);
  WriteSetting(asked, "Files", "ramdir", ramDir);
  Rom(romDir, "a.rom", "ASKED FOR");

  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  // The file has to be named before the first tick, since that tick is what reads the settings.
  Window().UseSettingsFile(asked);
  Window().RunTimerTick();
  EXPECT_EQ(Window().State().iniPath, asked);
  EXPECT_EQ(Window().State().places.romDir, romDir);
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"ASKED FOR"});
}

TEST_F(StartupTest, WatchFollowsTheZipDiskAsItComesAndGoes) {
  Window().RunTimerTick();
  EXPECT_FALSE(Window().State().zipPresent);
  EXPECT_EQ(ZipList().RowCount(), 0);

  MakeZipDisk();
  Window().RunTimerTick();
  EXPECT_TRUE(Window().State().zipPresent);
  EXPECT_EQ(Column(ZipList(), 0), std::vector<std::string>{"on zip"});

  // A disk that stays is never refilled by the watch.
  Rom(zipDir, "y.v64", "added later");
  Window().RunTimerTick();
  // The disk now holds two ROMs, yet the list still has the one from when the disk appeared.
  EXPECT_EQ(ZipList().RowCount(), 1);

  stdfs::remove_all(zipDir);
  Window().RunTimerTick();
  EXPECT_FALSE(Window().State().zipPresent);
  EXPECT_EQ(ZipList().RowCount(), 0);
  EXPECT_EQ(Controls().zipFreeLabel->text(), "ZipDrive: no disk");
  EXPECT_EQ(Controls().zipFreeShadow->text(), "ZipDrive: no disk");
  EXPECT_TRUE(errors.empty());
}

TEST_F(StartupTest, ReturningRomDirectoryIsShownFromItselfWhileTheCategoryStays) {
  Rom(romDir, "a.rom", "top");
  Rom(tmp.MakeDir("roms/Arcade"), "b.rom", "arcade rom");
  Window().RunTimerTick();
  Categories().SetCurrentRow(3);
  ASSERT_EQ(CategoryLabel(), "Arcade");

  const std::string away = tmp / "away";
  // Renaming the folder away and back makes it vanish for exactly one tick while its contents stay
  // the same.
  stdfs::rename(tmp / "roms", away);
  Window().RunTimerTick();
  EXPECT_EQ(RomList().RowCount(), 0);
  stdfs::rename(away, tmp / "roms");
  Window().RunTimerTick();
  // The refill reads the ROM directory itself, so the list shows "top" although the label,
  // currentDir and the current row still say Arcade. The watch does not change the choice.
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"top"});
  EXPECT_EQ(CategoryLabel(), "Arcade");
  EXPECT_EQ(Window().State().places.currentDir, romDir + "Arcade/");
  EXPECT_EQ(Categories().CurrentRow(), 3);
}

TEST_F(StartupTest, ChoosingACategoryShowsItsDirectory) {
  Rom(romDir, "a.rom", "top");
  Rom(tmp.MakeDir("roms/Arcade"), "b.rom", "arcade rom");
  Window().RunTimerTick();

  Categories().SetCurrentRow(3);
  EXPECT_EQ(CategoryLabel(), "Arcade");
  EXPECT_EQ(Window().State().places.currentDir, romDir + "Arcade/");
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"arcade rom"});

  Categories().SetCurrentRow(2);
  EXPECT_EQ(CategoryLabel(), "-");
  EXPECT_EQ(Window().State().places.currentDir, romDir);
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"top"});

  // The "Update" button refills from the chosen directory.
  Rom(romDir, "c.rom", "zz new");
  Controls().romUpdateButton->click();
  EXPECT_EQ(Column(RomList(), 0), (std::vector<std::string>{"top", "zz new"}));
}

TEST_F(StartupTest, NamesAndMessagesWithMarkupAreShownAsTyped) {
  tmp.MakeDir("roms/<b>Arcade");
  Window().RunTimerTick();
  const WindowControls c = Controls();

  // "<" sorts after "-", so the folder is the third entry, row 3.
  Categories().SetCurrentRow(3);
  EXPECT_EQ(CategoryLabel(), "<b>Arcade");
  EXPECT_TRUE(cs::test::ShowsTextAsTyped(*c.categoryLabel));

  Window().ShowStatus("Rom \"<img src=\"boxart.bmp\">\" on Zip deleted.");
  EXPECT_EQ(Window().StatusText(), "Rom \"<img src=\"boxart.bmp\">\" on Zip deleted.");
  EXPECT_TRUE(cs::test::ShowsTextAsTyped(*c.statusField));

  // No label of the window reads its text as markup, whatever it will show.
  for (const QLabel* label : Window().findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
  }
}

TEST_F(StartupTest, HoveringDragBlocksTheChoiceUntilTheNextPress) {
  Rom(romDir, "a.rom", "top");
  Rom(tmp.MakeDir("roms/Arcade"), "b.rom", "arcade rom");
  Window().RunTimerTick();

  HoverWithRomRows();  // moves the highlight to the last row, 3
  // The hover moves only the highlight. The row chosen before it, 2, is kept aside, and while a
  // row is saved, selecting another leaves the label and the directory as they were.
  ASSERT_EQ(SavedCategoryRow(), 2);
  Categories().SetCurrentRow(3);
  EXPECT_EQ(CategoryLabel(), "-");
  EXPECT_EQ(Window().State().places.currentDir, romDir);

  // A right press only ends the hover state; a left press on an entry chooses it.
  Press(Categories().viewport(), Qt::RightButton);
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  // The right press clears the saved row without going back to it: the highlight stays on 3 while
  // the label still shows the chosen "-".
  EXPECT_EQ(Categories().CurrentRow(), 3);
  EXPECT_EQ(CategoryLabel(), "-");
  HoverWithRomRows();
  Press(Categories().viewport(), Qt::LeftButton, 22);  // on row 2 ("-")
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_EQ(Categories().CurrentRow(), 2);
  EXPECT_EQ(Window().State().places.currentDir, romDir);

  // Pressing the entry that is already current chooses it again (a refill).
  Rom(romDir, "c.rom", "zz new");
  Press(Categories().viewport(), Qt::LeftButton, 22);
  // The count rises from 1 to 2 only if the press read the directory again, as the current row did
  // not change.
  EXPECT_EQ(RomList().RowCount(), 2);
}

TEST_F(StartupTest, APressOnTheDirsHeadingAlsoEndsTheHoverState) {
  tmp.MakeDir("roms/Arcade");
  Window().RunTimerTick();
  QWidget* heading = Categories().horizontalHeader()->viewport();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
    HoverWithRomRows();  // and dropped elsewhere
    // Checked before the press, so that the test cannot pass merely because no row was saved in
    // the first place.
    ASSERT_NE(SavedCategoryRow(), std::nullopt);
    Press(heading, button);
    EXPECT_EQ(SavedCategoryRow(), std::nullopt);
    // Completes the click, so the heading is not left pressed when the loop goes on to the other
    // button.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), heading->mapToGlobal(QPointF(5, 5)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(heading, &release);
  }
}

// Start-up order ignores case, which puts "_x" (0x5F) before "Arcade" (a is 0x61). A heading click
// compares plain codes instead, where A is 0x41, so the two change places. The first click sorts
// downwards, the second upwards.
TEST_F(StartupTest, HeadingClickSortsByCharacterCodesAndKeepsTheChosenEntry) {
  for (const char* dir : {"roms/b", "roms/Arcade", "roms/_x"}) tmp.MakeDir(dir);
  Window().RunTimerTick();
  ASSERT_EQ(Categories().Entries(), (std::vector<std::string>{"(all)", "-", "_x", "Arcade", "b"}));
  Categories().SetCurrentRow(5);  // "b"
  Rom(romDir + "b/", "a.rom", "refilled");

  // "(all)" is no folder name: it stays on top either way.
  Categories().SortByHeadingClick();
  EXPECT_EQ(Categories().Entries(), (std::vector<std::string>{"(all)", "b", "_x", "Arcade", "-"}));
  // The chosen "b" moved from row 5 to row 2 and the selection followed it. The ROM was added
  // after "b" was chosen, so seeing it listed proves the move refilled the list.
  EXPECT_EQ(Categories().CurrentRow(), 2);
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"refilled"});  // the move fired the click
  EXPECT_EQ(CategoryLabel(), "b");

  Categories().SortByHeadingClick();
  EXPECT_EQ(Categories().Entries(), (std::vector<std::string>{"(all)", "-", "Arcade", "_x", "b"}));
  EXPECT_EQ(Categories().CurrentRow(), 5);
}

TEST_F(StartupTest, MissingRomDirectoryAtStartUpIsReportedAndTheWatchGoesOn) {
  MakeZipDisk();
  stdfs::remove_all(romDir);
  Window().RunTimerTick();
  ASSERT_EQ(errors.size(), 1u);
  // The path is searched for without its trailing slash, so the check holds whether or not the
  // message prints one.
  EXPECT_NE(errors[0].find(romDir.substr(0, romDir.size() - 1)), std::string::npos) << errors[0];
  EXPECT_EQ(Categories().RowCount(), 0);
  EXPECT_EQ(Window().State().places.currentDir, romDir);
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_EQ(ZipList().RowCount(), 0);  // the watch step of that tick is skipped
  EXPECT_FALSE(Window().State().zipPresent);

  // The second tick does not repeat the failed start-up or its message; it goes on to the watch
  // step, which finds the zip disk.
  Window().RunTimerTick();
  EXPECT_EQ(Column(ZipList(), 0), std::vector<std::string>{"on zip"});
  EXPECT_EQ(RomList().RowCount(), 0);

  tmp.MakeDir("roms/Later");
  Rom(romDir, "a.rom", "came later");
  Window().RunTimerTick();
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"came later"});
  EXPECT_EQ(Categories().RowCount(), 0);  // only a new configuration rebuilds it
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StartupTest, FailingFillEndsTheTickAndTheWatchKeepsTicking) {
  MakeZipDisk();
  Rom(zipDir, "z.v64", "on zip");
  Rom(romDir, "a.rom", "top");
  // Builds the window and with it the settings file, which must exist before its access rights are
  // set below.
  Window();
  // The zip list compares the disk's saves with RamDir's, which cannot be listed for this tick.
  cs::test::OpenToEveryone(
      {tmp.Path(), appDir, appDir + "cshelf.ini", romDir, romDir + "a.rom", zipDir, zipDir + "z.v64", ramDir});
  {
    // The block limits the unreadable state to a single tick: access to ramDir returns when this
    // object is destroyed, so the next tick can succeed.
    const cs::test::UnreadableFiles unlistable({ramDir});
    Window().RunTimerTick();
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(ramDir.substr(0, ramDir.size() - 1)), std::string::npos) << errors[0];
  EXPECT_EQ(ZipList().RowCount(), 0);
  EXPECT_EQ(RomList().RowCount(), 0);  // the ROM side waits for the next tick

  Window().RunTimerTick();
  EXPECT_EQ(Column(RomList(), 0), std::vector<std::string>{"top"});
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StartupTest, NoTickRunsWhileAnotherHandlerIsRunning) {
  Window();
  {
    // The window is built before this scope opens, so only the tick itself meets the running
    // handler. That tick does nothing and is not made up for later; start-up waits for the next
    // call.
    HandlerScope running;  // e.g. a message box of a command is open
    Window().RunTimerTick();
  }
  EXPECT_EQ(Window().State().iniPath, "");  // start-up has not run
  EXPECT_EQ(Categories().RowCount(), 0);
  Window().RunTimerTick();
  EXPECT_EQ(Window().State().iniPath, appDir + "cshelf.ini");
  EXPECT_GT(Categories().RowCount(), 0);
}

TEST_F(StartupTest, ErrorReportOfATickKeepsLaterTicksOut) {
  MakeZipDisk();
  stdfs::remove_all(romDir);
  int ticksWhileReporting = 0;
  // The missing ROM directory makes the first tick report an error, and the reporter then asks for
  // another tick from inside it. If that inner tick ran, it would find the zip disk and set
  // zipPresent, so the false value below shows it was kept out.
  SetErrorReporter([&](const std::string&) {
    // The message box's own event loop would deliver further ticks here.
    Window().RunTimerTick();
    ++ticksWhileReporting;
  });
  Window().RunTimerTick();
  EXPECT_EQ(ticksWhileReporting, 1);
  EXPECT_FALSE(Window().State().zipPresent);
  EXPECT_FALSE(Window().State().romDirPresent);
}

}  // namespace
}  // namespace cs::gui::test
