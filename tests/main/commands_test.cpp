// The commands of the main window's buttons and pop-up menus on scratch trees.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/files/rename_journal.h"
#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "main/operation_report_box.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

namespace stdfs = std::filesystem;
using cs::test::Exists;
using cs::test::ReadFile;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

// Adds ROM making and a scripted rename box to CommandsTest. The tests build their scratch trees
// before Start(), whose first timer tick fills the lists. A file written after Start() is on the
// disk but on no list, and several tests use just that to prove that a command refilled one.
class CommandTest : public CommandsTest {
 protected:
  // ROMs base.v64 named "ROM <base>", so the rows come in the order given.
  static void Roms(const std::string& dir, const Names& bases) {
    // File base and shown name share the same ending, so "b" gives b.v64 shown as "ROM b". The
    // tests mark rows by number and count on this order: row 0 is "a", row 1 is "b".
    for (const std::string& base : bases) Rom(dir, base + ".v64", "ROM " + base);
  }
  // Answers the rename box with text (nullopt: Cancel) and notes what it was asked.
  void AnswerRename(std::optional<QString> text) {
    // commands is null until Start() has run, so an answer can only be set after it. The text is
    // captured by value because the callback outlives this call.
    commands->SetAskText([this, text](const QString& caption, const QString& prompt, const QString& shown) {
      asked = {caption.toStdString(), prompt.toStdString(), shown.toStdString()};
      return text;
    });
  }
  // Caption, prompt and offered name, in that order. It stays empty until the box is asked for, so
  // a size of 3 proves that the question came up.
  Names asked;
};

// Rows 1 and 3 are b and d. Their images go with every save of the same base, while c.eep stays at
// home because row 2 is not marked.
TEST_F(CommandTest, CopyToZipCopiesTheMarkedRowsWithTheirSavesAndRefillsTheZipListOnce) {
  MakeZip();
  Roms(romDir, {"a", "b", "c", "d", "e"});
  Rom(zipDir, "z.v64", "ROM z");
  for (const char* save : {"b.eep", "b.sra", "c.eep", "d.fla"}) WriteFile(ramDir + save, save);
  Start();
  Mark(RomList(), {1, 3});
  // Connected after Start(), so the fill made by the first timer tick is not counted.
  FillCounter zipFills(ZipList());

  Controls().copyToZipButton->click();

  EXPECT_EQ(Entries(zipDir), (Names{"b.eep", "b.sra", "b.v64", "d.fla", "d.v64", "z.v64"}));
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM b", "ROM d", "ROM z"}));
  // The column lists the kinds of save found beside each image: b brought two, d one, and z, which
  // was on the disk before, has none.
  EXPECT_EQ(Column(ZipList(), 3), (Names{"EEP SRA", "FLA", "-"}));
  EXPECT_EQ(zipFills.filled, 1) << "one fill";
  EXPECT_EQ(RomList().MarkedRows(), (std::vector<int>{1, 3}));  // the ROM list is not refilled
  EXPECT_FALSE(WaitShown());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CommandTest, CopyToZipFromAnEmptyListCopiesNothingButRefillsTheZipList) {
  MakeZip();
  Start();
  ASSERT_EQ(RomList().RowCount(), 0);
  // Written after the lists were filled, so only a refill by the command can bring it into the zip
  // list.
  Rom(zipDir, "late.v64", "came later");

  Controls().copyToZipAction->trigger();

  EXPECT_EQ(Entries(zipDir), Names{"late.v64"});
  EXPECT_EQ(Column(ZipList(), 0), Names{"came later"});
  EXPECT_TRUE(errors.empty());
}

// Row a exists at home under another spelling, row b does not. Both saves must come home, but only
// b's image may be copied.
TEST_F(CommandTest, CopyBackBringsAMissingRomAndTheSavesEitherWay) {
  MakeZip();
  Roms(zipDir, {"a", "b", "c"});
  WriteFile(zipDir + "a.eep", "zip a save");
  WriteFile(zipDir + "b.sra", "zip b save");
  WriteFile(zipDir + "c.eep", "unmarked");
  Rom(romDir, "A.ROM", "ROM a on the pc");  // already there, in the other form
  // The old contents are kept for comparison, since the file name alone would not show an
  // overwritten image.
  const std::string pcCopy = ReadFile(romDir + "A.ROM");
  Start();
  Mark(ZipList(), {0, 1});

  // Calls the drop handler directly, without drag events. It takes the marked rows of the zip
  // list, so c.v64 and c.eep stay where they are.
  Window().DragDrop().RomListDrop();

  EXPECT_EQ(Entries(romDir), (Names{"A.ROM", "b.v64"}));
  EXPECT_EQ(ReadFile(romDir + "A.ROM"), pcCopy);
  EXPECT_EQ(Entries(ramDir), (Names{"a.eep", "b.sra"}));
  EXPECT_EQ(ReadFile(ramDir + "a.eep"), "zip a save");
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a on the pc", "ROM b"}));
  EXPECT_TRUE(errors.empty());
}

// The same tree is built for each control, and only the set of saves brought home differs: the row
// command takes the marked row b, the two others take a, b and c whatever is marked.
TEST_F(CommandTest, UpdateTakesTheMarkedRowsUpdateAllEveryRowAndBothRefillTheRomList) {
  struct Case {
    const char* control;
    std::function<void(const WindowControls&)> run;
    Names updated;
  } cases[] = {
      {"Update1", [](const WindowControls& c) { c.updateAction->trigger(); }, {"b"}},
      {"Updateeep", [](const WindowControls& c) { c.updateAllButton->click(); }, {"a", "b", "c"}},
      {"Updateall1", [](const WindowControls& c) { c.updateAllAction->trigger(); }, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // Drops the window of the preceding pass before its directories are emptied; Start() below
    // then works on a fresh one with newly filled lists.
    window.reset();
    stdfs::remove_all(zipDir);
    for (const auto& entry : stdfs::directory_iterator(romDir)) stdfs::remove_all(entry.path());
    MakeZip();
    Roms(zipDir, {"a", "b", "c"});
    for (const char* base : {"a", "b", "c"}) {
      WriteFile(zipDir + base + ".eep", "new");
      // The RAM directory is not emptied between passes. Writing "old" again is what undoes the
      // saves the preceding control brought home.
      WriteFile(ramDir + base + ".eep", "old");
    }
    Start();
    Mark(ZipList(), {1});
    // Put there after Start(), so its row below can only come from the refill that the command
    // makes.
    Rom(romDir, "fresh.v64", "listed by the refill");

    c.run(Controls());

    for (const char* base : {"a", "b", "c"}) {
      // For Update1 only b is wanted: b.eep must read "new" while a.eep and c.eep still read
      // "old".
      const bool wanted = std::find(c.updated.begin(), c.updated.end(), base) != c.updated.end();
      EXPECT_EQ(ReadFile(ramDir + base + ".eep"), wanted ? "new" : "old") << base;
    }
    EXPECT_EQ(Entries(romDir), Names{"fresh.v64"});  // saves only, no ROM image
    EXPECT_EQ(Column(RomList(), 0), Names{"listed by the refill"});
    EXPECT_FALSE(WaitShown());
    EXPECT_TRUE(errors.empty());
  }
}

// The files deleted are those whose name without its last extension equals the row's base, letter
// case aside. Near misses such as bb.eep and b.x.y are laid out to catch a match on the mere
// beginning of the name.
TEST_F(CommandTest, DeleteRemovesEveryFileOfTheCurrentRowsBaseOnly) {
  MakeZip();
  Roms(zipDir, {"a", "b", "c"});
  Rom(zipDir, "B.ROM", "ROM b");  // the same ROM in the other form
  for (const char* name : {"b.eep", "b.x.y", "bb.eep", "b", "c.eep"}) WriteFile(zipDir + name, name);
  WriteFile(ramDir + "b.eep", "b.eep");  // home has the same save: no backup is needed
  Start();
  // Both forms of b show the same name and are listed as two rows, so rows 1 and 2 are the same
  // ROM and c is row 3.
  ASSERT_EQ(Paths(ZipList()), (Names{zipDir + "a.v64", zipDir + "B.ROM", zipDir + "b.v64", zipDir + "c.v64"}));
  Mark(ZipList(), {1, 2, 3});
  // Delete goes by the current row, not by the marks: row 3 is marked too, yet c.v64 and c.eep are
  // still there afterwards.
  ZipList().SetCurrentRow(2);

  Controls().zipDeleteButton->click();

  // Gone are B.ROM, b.v64 and b.eep. The file "b" has no extension, and b.x.y has the base "b.x",
  // so both stay.
  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "b", "b.x.y", "bb.eep", "c.eep", "c.v64"}));
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM a", "ROM c"}));
  EXPECT_EQ(Window().StatusText(), "Rom \"ROM b\" on Zip deleted.");

  // The files of the row already gone: nothing happens, no message.
  ZipList().SetCurrentRow(1);
  // Removed without the window knowing, so the list still shows the row and the command meets a
  // base with no files left.
  stdfs::remove(zipDir + "c.v64");
  stdfs::remove(zipDir + "c.eep");
  Window().ShowStatus("before");
  Controls().deleteAction->trigger();
  EXPECT_EQ(Window().StatusText(), "before");
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM a", "ROM c"}));  // not refilled
  EXPECT_TRUE(errors.empty());

  // A write-protected save stays and is named; the rest of the set goes.
  WriteFile(zipDir + "a.eep", "protected");
  WriteFile(ramDir + "a.eep", "protected");
  cs::test::SetMode(zipDir + "a.eep", 0444);
  ZipList().SetCurrentRow(0);
  Controls().zipDeleteButton->click();
  EXPECT_EQ(Entries(zipDir), (Names{"a.eep", "b", "b.x.y", "bb.eep"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "1 file was not done:\n" + zipDir + "a.eep: the file is write-protected");
  // The set of a is two files: a.v64 was removed, and a.eep stayed. A partial delete reports this
  // count in place of the "deleted" text.
  EXPECT_EQ(Window().StatusText(), "1 of 2 files done.");
}

// Three outcomes: Yes with ROMs listed deletes, No changes nothing, and Yes with an empty list
// only puts a message on the status line.
TEST_F(CommandTest, DeleteAllAsksFirstAndRemovesTheFilesOfTheZipListsRoms) {
  struct Case {
    const char* what;
    bool romsOnZip;
    bool answer;
    bool deletes;
    const char* status;
  } cases[] = {
      {"answered Yes", true, true, true, "All Files on Zip deleted."},
      {"answered No", true, false, false, "before"},
      {"Yes, no ROM on the zip list", false, true, false, "No Roms on Zip !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    stdfs::remove_all(zipDir);
    MakeZip();
    if (c.romsOnZip) Roms(zipDir, {"a", "b"});
    // In the cases with ROMs only a.eep belongs to one of them. In the last case a.eep has no ROM
    // on the list either, so it has to stay like the others.
    for (const char* name : {"a.eep", "notes", "x.txt", ".hidden"}) WriteFile(zipDir + name, name);
    WriteFile(ramDir + "a.eep", "a.eep");
    tmp.MakeDir("zip/sub");
    WriteFile(zipDir + "sub/inner.v64", "");
    const Names before = Entries(zipDir);
    Start();
    int asked = 0;
    commands->SetConfirm([&] {
      ++asked;
      return c.answer;
    });
    Window().ShowStatus("before");

    Controls().deleteAllAction->trigger();

    // The question comes exactly once in each case, even when the zip list holds no ROM.
    EXPECT_EQ(asked, 1);
    // Files of no ROM on the list stay.
    EXPECT_EQ(Entries(zipDir), c.deletes ? (Names{".hidden", "notes", "sub", "x.txt"}) : before);
    // The delete does not go down into folders, even for a file with a ROM's extension.
    EXPECT_TRUE(Exists(zipDir + "sub/inner.v64"));
    EXPECT_EQ(Window().StatusText(), c.status);
    // The list ends up empty for two reasons: its ROMs were deleted, or there were none to begin
    // with.
    EXPECT_EQ(ZipList().RowCount() == 0, c.deletes || !c.romsOnZip);
    EXPECT_TRUE(errors.empty());
  }
}

// Checks the box's texts and buttons first, then runs the command with the real question, which is
// why no SetConfirm() is called here.
TEST_F(CommandTest, DeleteAllQuestionDefaultsToYesAndEscapeAnswersNo) {
  std::unique_ptr<QMessageBox> box(NewDeleteAllQuestion(nullptr));
  EXPECT_EQ(box->text(), "Delete all Files on Zipdrive ?");
  EXPECT_TRUE(box->informativeText().contains("kept as a save backup")) << box->informativeText().toStdString();
  EXPECT_TRUE(box->informativeText().contains("menu program stay")) << box->informativeText().toStdString();
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));

  // The real box, left with Escape: nothing is deleted.
  MakeZip();
  Roms(zipDir, {"a"});
  Start();
  bool seen = false;
  // Has to be queued before DeleteAllOnZip(), which does not return until the box is closed. The
  // timer fires inside the box's own event loop, when the box is the active modal widget.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    seen = qobject_cast<QMessageBox*>(modal) != nullptr;
    // With no box on the screen there is nothing to send the key to; seen stays false and the
    // check below fails.
    if (!modal) return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &escape);
  });
  commands->DeleteAllOnZip();
  EXPECT_TRUE(seen);
  EXPECT_EQ(Entries(zipDir), Names{"a.v64"});
}

class RenameTest : public CommandTest {
 protected:
  // Gives Alpha five files: the image, a save, a note and two pictures. It calls Start(), so
  // whatever a test needs on the disk at startup must be written before it. Alpha sorts ahead of
  // other, which makes it row 0.
  void Alpha() {
    Rom(romDir, "Alpha.v64", "ROM alpha");
    Rom(romDir, "other.v64", "ROM other");
    tmp.MakeDir("ram/screens");
    tmp.MakeDir("ram/boxart");
    for (const char* name : {"Alpha.eep", "Alpha.txt", "screens/Alpha.bmp", "boxart/Alpha.bmp", "other.eep"})
      WriteFile(ramDir + name, name);
    Start();
    ASSERT_EQ(Paths(RomList()).at(0), romDir + "Alpha.v64");
    Window().ShowStatus("before");
  }
};

TEST_F(RenameTest, RenamesTheFileSetInTheFourDirectoriesAndRefillsTheRomList) {
  Alpha();
  AnswerRename(QStringLiteral("Beta"));

  Controls().renameButton->click();

  EXPECT_EQ(asked, (Names{"Rename", "Enter new filename for this ROM", "Alpha"}));
  EXPECT_EQ(Entries(romDir), (Names{"Beta.v64", "other.v64"}));
  EXPECT_EQ(Entries(ramDir), (Names{"Beta.eep", "Beta.txt", "boxart", "other.eep", "screens"}));
  EXPECT_EQ(Entries(ramDir + "screens/"), Names{"Beta.bmp"});
  EXPECT_EQ(Entries(ramDir + "boxart/"), Names{"Beta.bmp"});
  EXPECT_EQ(Paths(RomList()), (Names{romDir + "Beta.v64", romDir + "other.v64"}));
  EXPECT_EQ(Window().StatusText(), "5 of 5 files done.");  // the outcome of this command, not "before"
  EXPECT_TRUE(errors.empty());
}

// An answer of nullopt is Cancel. The three noted texts show that the box did come up, so the
// unchanged names are the result of the answer.
TEST_F(RenameTest, CancelRenamesNothing) {
  Alpha();
  AnswerRename(std::nullopt);
  Controls().renameAction->trigger();
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(Entries(romDir), (Names{"Alpha.v64", "other.v64"}));
  EXPECT_EQ(Entries(ramDir + "boxart/"), Names{"Alpha.bmp"});
}

// Each directory is renamed as a whole or not at all: Alpha.txt keeps its name although no
// Beta.txt stands in its way, while the image and both pictures are renamed.
TEST_F(RenameTest, AClashStopsOneDirectoryAndTheOthersGoOn) {
  WriteFile(ramDir + "Beta.eep", "in the way");
  Alpha();
  AnswerRename(QStringLiteral("Beta"));

  commands->RenameRom();

  EXPECT_EQ(Entries(romDir), (Names{"Beta.v64", "other.v64"}));
  // Alpha.eep sorts first and meets Beta.eep: the RAM directory keeps both old names.
  EXPECT_EQ(Entries(ramDir), (Names{"Alpha.eep", "Alpha.txt", "Beta.eep", "boxart", "other.eep", "screens"}));
  EXPECT_EQ(ReadFile(ramDir + "Beta.eep"), "in the way");
  EXPECT_EQ(Entries(ramDir + "screens/"), Names{"Beta.bmp"});
  EXPECT_EQ(Entries(ramDir + "boxart/"), Names{"Beta.bmp"});
}

// Two renames in a row: to Gamma, which has no backups, and then to Beta, whose backup folder
// belongs to another game.
TEST_F(RenameTest, TheSaveBackupsFollowAndWhatStaysIsReported) {
  for (const char* dir : {"backup/Alpha", "backup/Beta"}) stdfs::create_directories(ramDir + dir);
  WriteFile(ramDir + "backup/Alpha/Alpha.eep.20240101-120000", "before");
  WriteFile(ramDir + "backup/Beta/Beta.eep.20230101-120000", "another game's");
  Alpha();
  AnswerRename(QStringLiteral("Gamma"));
  commands->RenameRom();
  // The folder takes the new base and so does the file inside it, with its time stamp kept.
  EXPECT_EQ(Entries(ramDir + "backup/"), (Names{"Beta", "Gamma"}));
  EXPECT_EQ(Entries(ramDir + "backup/Gamma/"), Names{"Gamma.eep.20240101-120000"});
  EXPECT_TRUE(errors.empty());

  // The refilled list still has this ROM first, as its shown name "ROM alpha" did not change with
  // the file name. The second rename therefore acts on the same ROM.
  ASSERT_EQ(Paths(RomList()).at(0), romDir + "Gamma.v64");
  AnswerRename(QStringLiteral("Beta"));
  commands->RenameRom();
  // Only the backups stay under the old base; the image itself becomes Beta.v64, and the clash is
  // reported as one file not done.
  EXPECT_EQ(Entries(ramDir + "backup/Gamma/"), Names{"Gamma.eep.20240101-120000"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "1 file was not done:\n" + ramDir + "backup/Gamma/: backups not renamed: " + ramDir +
                           "backup/Beta/ exists already, and the backups of two ROMs are not mixed");
  EXPECT_EQ(Paths(RomList()), (Names{romDir + "Beta.v64", romDir + "other.v64"}));
}

TEST_F(RenameTest, ARenameStoppedHalfWayIsFinishedWhenTheWindowStarts) {
  // Killed after the image was renamed: the saves still have the old base.
  Rom(romDir, "Beta.v64", "ROM beta");
  for (const char* name : {"Alpha.eep", "Alpha.txt", "other.eep"}) WriteFile(ramDir + name, name);
  // The journal holds the image's path before the rename, then the old and the new base. Together
  // with the Beta.v64 already in place this is the state a kill after the first step leaves.
  cs::WriteRenameJournal(ramDir, {romDir + "Alpha.v64", "Alpha", "Beta"});

  Start();

  EXPECT_EQ(Entries(ramDir), (Names{"Beta.eep", "Beta.txt", "other.eep"}));
  // Finishing the rename is not silent: it is told once, under the image's old path.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(romDir + "Alpha.v64: the rename to \"Beta\", stopped half-way before, is finished now"),
            std::string::npos)
      << errors[0];
  EXPECT_EQ(Paths(RomList()).at(0), romDir + "Beta.v64");
  // Tests that the text begins with "EEP". The saves must have been renamed before the list was
  // filled, or the row of Beta.v64 would show none.
  EXPECT_EQ(RomList().AllRecords()[0].sideFiles.rfind("EEP", 0), 0u) << RomList().AllRecords()[0].sideFiles;
}

// Covers path separators, characters that Windows forbids, the two dot names, spaces at either
// end, a control character, a ROM extension in either letter case, and the empty name.
TEST_F(RenameTest, ANameThatIsNotOnePlainFileNameIsRefused) {
  Alpha();
  const char* refused[] = {"sub/Beta", "sub\\Beta", "c:Beta", "Be*ta",  "Be?ta",  "Be\"ta", "<Beta",  "Beta>", "Be|ta",
                           ".",        "..",        " lead",  "trail ", "Be\tta", "Be.v64", "Be.Z64", ""};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    AnswerRename(QString::fromLatin1(name));
    commands->RenameRom();
    // The refused name is quoted as it was typed; for the empty one the text has just two
    // quotation marks.
    EXPECT_EQ(Window().StatusText(), std::string("Rename refused: \"") + name + "\" is not a valid file name.");
    EXPECT_EQ(Entries(romDir), (Names{"Alpha.v64", "other.v64"}));
    EXPECT_EQ(Entries(ramDir), (Names{"Alpha.eep", "Alpha.txt", "boxart", "other.eep", "screens"}));
    EXPECT_EQ(Entries(ramDir + "screens/"), Names{"Alpha.bmp"});
  }
  // "sub/Beta" must not have made a folder on its way to being refused.
  EXPECT_FALSE(stdfs::exists(romDir + "sub"));
}

TEST_F(RenameTest, AMissingPictureDirectoryHoldsNothingToRenameAndTheRenameGoesOn) {
  Alpha();
  // Taken away after Start(), so the command itself meets the gap.
  stdfs::remove_all(ramDir + "screens");
  WriteFile(ramDir + "boxart/Alpha.bmp", "box");
  AnswerRename(QStringLiteral("Beta"));

  EXPECT_NO_THROW(commands->RenameRom());

  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Entries(romDir), (Names{"Beta.v64", "other.v64"}));
  EXPECT_EQ(Entries(ramDir), (Names{"Beta.eep", "Beta.txt", "boxart", "other.eep"}));
  EXPECT_EQ(Entries(ramDir + "boxart/"), Names{"Beta.bmp"});  // the folder after the missing one
  EXPECT_EQ(Paths(RomList()).at(0), romDir + "Beta.v64");
}

// Three failures one after another in the same window. The messages pile up in errors, so each
// stage looks at the next index.
TEST_F(CommandTest, FilesNotDoneAreListedAfterTheCommandAndTheRestIsDone) {
  MakeZip();
  Roms(zipDir, {"z"});
  WriteFile(zipDir + "z.eep", "");
  Roms(romDir, {"a", "b"});
  WriteFile(ramDir + "a.eep", "");
  WriteFile(ramDir + "b.eep", "");
  Start();

  // The zip disk taken out while its rows are listed.
  stdfs::remove_all(zipDir);
  Controls().updateAllButton->click();
  ASSERT_EQ(errors.size(), 1u);
  // The save Update would have brought home, named as its row lists it (the disk is not there to ask).
  EXPECT_EQ(errors[0], "1 file was not done:\n" + zipDir + "z.EEP: zip disk not present");
  // Update carries saves only, so z.eep is the one file counted and z.v64 is not.
  EXPECT_EQ(Window().StatusText(), "0 of 1 files done.");
  EXPECT_FALSE(WaitShown());
  // The ROM list is refilled even though the update itself failed.
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM b"}));

  // A save on the disk is write-protected: everything else goes, that save is named.
  MakeZip();
  WriteFile(zipDir + "b.eep", "protected");
  cs::test::SetMode(zipDir + "b.eep", 0444);
  Mark(RomList(), {0, 1});
  Controls().copyToZipButton->click();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "1 file was not done:\n" + zipDir + "b.eep: the file is write-protected");
  // Four files were due: two images and two saves. The protected b.eep is the only one missing,
  // and b.v64 is copied without it.
  EXPECT_EQ(Window().StatusText(), "3 of 4 files done.");
  EXPECT_EQ(Entries(zipDir), (Names{"a.eep", "a.v64", "b.eep", "b.v64"}));
  EXPECT_EQ(ReadFile(zipDir + "b.eep"), "protected");
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM a", "ROM b"}));  // refilled after the walk

  // The RAM directory gone: no ROM goes without its saves.
  stdfs::remove_all(ramDir);
  Controls().copyToZipButton->click();
  ASSERT_EQ(errors.size(), 3u);
  // Tests the beginning of the message only. With no RAM directory neither image is copied, since
  // its saves could not go along, hence two files.
  EXPECT_EQ(errors[2].rfind("2 files were not done:\n" + romDir + "a.v64: not copied, " + ramDir, 0), 0u) << errors[2];
}

// The counts 20 and 21 lie on either side of the limit, where the closing line first appears.
TEST(ProblemListTextTest, TheFirstTwentyFilesAndACountOfTheRest) {
  for (const std::size_t count : {1u, 20u, 21u, 25u}) {
    cs::OperationReport report;
    // One file more than the problems, so that the "done" text has a success to count.
    report.filesTotal = count + 1;
    report.filesDone = 1;
    for (std::size_t i = 0; i < count; ++i) report.Add("/zip/f" + std::to_string(i), "cause " + std::to_string(i));
    const std::string text = ProblemListText(report);
    // The heading is followed by one line for each problem, so 20 problems give 20 line breaks.
    // With 21 or 25 there are 20 problem lines and the closing count, which makes 21.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              static_cast<long>(std::min<std::size_t>(count, 20) + (count > 20 ? 1 : 0)))
        << text;
    EXPECT_NE(text.find("/zip/f0: cause 0"), std::string::npos);
    // Numbering starts at 0, so f20 is the twenty-first file. The colon and space keep the search
    // to the whole name.
    EXPECT_EQ(text.find("/zip/f20: "), std::string::npos) << "only the first 20";
    if (count > 20) {
      // For 25 problems this looks for "and 5 more file", which fits both the singular and the
      // plural.
      EXPECT_NE(text.find("and " + std::to_string(count - 20) + " more file"), std::string::npos) << text;
    }
    EXPECT_EQ(FilesDoneText(report), "1 of " + std::to_string(count + 1) + " files done.");
  }
}

// The boxes as the user sees them (the default reporters, not the test's):
// notes alone come with the information icon, any failure with the critical one.
TEST(OperationReportBoxTest, NotesAloneShowTheInformationIconAndFailuresTheCriticalOne) {
  struct NoStatus : StatusLine {
    void ShowStatusText(const QString&) override {}
  } status;
  cs::OperationReport notesOnly;
  notesOnly.Note("/ram/a.mpk", "not copied: a controller pak save stays at home");
  // Copied with its note, so this report holds a note and a failure; the failure has to decide
  // both the icon and the first line.
  cs::OperationReport failed = notesOnly;
  failed.Add("/zip/a.z64", "permission denied");
  const struct {
    const cs::OperationReport* report;
    QMessageBox::Icon icon;
    const char* startsWith;
  } cases[] = {
      {&notesOnly, QMessageBox::Information, "Please note:\n/ram/a.mpk"},
      {&failed, QMessageBox::Critical, "1 file was not done:\n/zip/a.z64: permission denied"},
  };
  for (const auto& c : cases) {
    std::optional<QMessageBox::Icon> shown;
    QString text;
    // ShowOperationReport() blocks until its box is closed, so the box is read and accepted from a
    // timer that runs in the box's event loop. It must be started before the call.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Stopped before the box is accepted, so that no later tick handles the same box again.
        poll.stop();
        shown = box->icon();
        text = box->text();
        box->accept();
      }
    });
    poll.start();
    ShowOperationReport(status, *c.report);
    // No value means that no message box was found, and reading the icon below would then be
    // invalid.
    ASSERT_TRUE(shown.has_value()) << c.startsWith;
    EXPECT_EQ(*shown, c.icon) << c.startsWith;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.startsWith))) << text.toStdString();
  }
}

// While shown, the details follow the current row; while hidden they keep their last contents, and
// showing them again fills them from the row that is current by then.
TEST_F(CommandTest, DetailsToggleTheWindowWhichFollowsTheRomListWhileShown) {
  Roms(romDir, {"a", "b", "c"});
  Start();
  // Sent straight to the list, so it moves the current row whichever window has the focus.
  const auto pressDown = [this] {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&RomList(), &down);
  };

  Controls().detailsButton->click();
  ASSERT_TRUE(details->isVisible());
  EXPECT_EQ(details->SideFiles().note, ramDir + "a.txt");

  pressDown();
  EXPECT_EQ(RomList().CurrentRow(), 1);
  EXPECT_EQ(details->SideFiles().note, ramDir + "b.txt");

  Controls().detailsButton->click();
  EXPECT_FALSE(details->isVisible());
  pressDown();
  EXPECT_EQ(RomList().CurrentRow(), 2);
  EXPECT_EQ(details->SideFiles().note, ramDir + "b.txt");  // hidden: not refilled

  Controls().detailsButton->click();
  EXPECT_TRUE(details->isVisible());
  // The row moved from b to c while the window was hidden, so opening it must fetch c's files
  // instead of showing b's again.
  EXPECT_EQ(details->SideFiles().note, ramDir + "c.txt");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace cs::gui::test
