// Drags between the lists of the main window, sent as the drag events a real
// drag delivers. A synthesised event names no source (QDropEvent::source()
// knows only drags run by QDrag); the rows' payload names the grid they come
// from, which is what the lists go by then.
#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QWindow>
#include <filesystem>

#include "core/settings/settings_file.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

namespace stdfs = std::filesystem;
using cs::test::ReadFile;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

class DragDropTest : public CommandsTest {
 protected:
  DragDropTest() : arcade(tmp.MakeDir("roms/Arcade")), sports(tmp.MakeDir("roms/Sports")) {}

  static void Roms(const std::string& dir, const Names& bases) {
    for (const std::string& base : bases) Rom(dir, base + ".v64", "ROM " + base);
  }

  // One drag event carrying the marked rows of source (or other data) to a
  // receiver: a list's viewport, or the main window's native window, which
  // finds the widget under the point as it does for a drag of the window system.
  static bool SendTo(QObject* receiver, QEvent::Type type, const QMimeData* data, QPoint at) {
    if (type == QEvent::DragLeave) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(receiver, &leave);
      return true;
    }
    if (type == QEvent::DragEnter) {
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(receiver, &enter);
      return enter.isAccepted();
    }
    if (type == QEvent::DragMove) {
      QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(receiver, &move);
      return move.isAccepted();
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &drop);
    return drop.isAccepted();
  }
  static bool Send(QAbstractItemView& target, QEvent::Type type, const QMimeData* data, QPoint at) {
    return SendTo(target.viewport(), type, data, at);
  }
  static std::unique_ptr<QMimeData> RowsOf(const RomGrid& source) {
    return std::unique_ptr<QMimeData>(RomGrid::NewDragData(&source));
  }
  // Enter, move and drop at the same point; true when all three were accepted.
  static bool DragAndDropOn(QObject* receiver, const QMimeData* data, QPoint at) {
    const bool entered = SendTo(receiver, QEvent::DragEnter, data, at);
    const bool moved = SendTo(receiver, QEvent::DragMove, data, at);
    const bool dropped = SendTo(receiver, QEvent::Drop, data, at);
    return entered && moved && dropped;
  }
  static bool DragAndDrop(QAbstractItemView& target, const QMimeData* data, QPoint at) {
    return DragAndDropOn(target.viewport(), data, at);
  }
  // A drag that the window system brings into the main window and drops at a
  // point of its client area; true when the drop was taken.
  bool DropThroughWindow(const QMimeData* data, QPoint windowPoint) {
    QWindow* native = Window().windowHandle();
    const bool entered = SendTo(native, QEvent::DragEnter, data, windowPoint);
    const bool moved = SendTo(native, QEvent::DragMove, data, windowPoint);
    if (!entered || !moved) {
      SendTo(native, QEvent::DragLeave, nullptr, {});  // the platform never drops a refused drag
      return false;
    }
    return SendTo(native, QEvent::Drop, data, windowPoint);
  }
  // A point in list's heading row, in the main window's coordinates.
  QPoint OnHeading(QAbstractItemView& list) { return list.mapTo(&Window(), QPoint(20, list.frameWidth() + 5)); }
  // A point on list's vertical scroll bar, in the main window's coordinates.
  QPoint OnScrollBar(QAbstractItemView& list) {
    const QWidget* bar = list.verticalScrollBar();
    return bar->mapTo(&Window(), QPoint(bar->width() / 2, bar->height() / 2));
  }

  QPoint OnCategory(const std::string& entry) {
    return QPoint(10, Categories().rowViewportPosition(CategoryRow(entry) - 1) + 3);
  }
  QPoint BelowTheEntries() { return QPoint(10, Categories().viewport()->height() - 3); }
  std::string CategoryLabel() { return Controls().categoryLabel->text().toStdString(); }

  std::string arcade, sports;
};

TEST_F(DragDropTest, HoveringHighlightsACategoryWithoutChoosingIt) {
  Roms(romDir, {"a", "b"});
  Start();
  Choose("Arcade");
  ASSERT_EQ(SavedCategoryRow(), std::nullopt);
  const int shown = CategoryRow("Arcade");
  const auto rows = RowsOf(RomList());

  EXPECT_TRUE(Send(Categories(), QEvent::DragEnter, rows.get(), OnCategory("-")));
  EXPECT_EQ(SavedCategoryRow(), shown);
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("-"));
  EXPECT_TRUE(Send(Categories(), QEvent::DragMove, rows.get(), BelowTheEntries()));
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("Sports"));  // the last row
  EXPECT_TRUE(Send(Categories(), QEvent::DragMove, rows.get(), OnCategory("-")));
  Send(Categories(), QEvent::DragLeave, nullptr, {});
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("Sports"));
  EXPECT_EQ(SavedCategoryRow(), shown);  // the first hover's row is kept

  // Nothing was chosen along the way.
  EXPECT_EQ(CategoryLabel(), "Arcade");
  EXPECT_EQ(Window().State().places.currentDir, arcade);
  EXPECT_EQ(RomList().RowCount(), 0);

  // A real press on the list ends the hover state; the click chooses again.
  Choose("-");
  EXPECT_EQ(CategoryLabel(), "-");
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM b"}));
}

TEST_F(DragDropTest, ThreeOfFiveRowsDroppedOnACategoryMoveTheirFilesAndLeaveTheList) {
  Roms(sports, {"a", "b", "c", "d", "e"});
  WriteFile(sports + "b.cat", "moves with its ROM");
  WriteFile(ramDir + "b.eep", "stays: saves go by base name");
  Start();
  Choose("Sports");
  Mark(RomList(), {1, 2, 4});
  RomList().SetCurrentRow(3);

  EXPECT_TRUE(DragAndDrop(Categories(), RowsOf(RomList()).get(), OnCategory("Arcade")));

  EXPECT_EQ(Entries(arcade), (Names{"b.cat", "b.v64", "c.v64", "e.v64"}));
  EXPECT_EQ(Entries(sports), (Names{"a.v64", "d.v64"}));
  EXPECT_EQ(Entries(ramDir), Names{"b.eep"});
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM d"}));
  EXPECT_EQ(RomList().CurrentRow(), 1);  // still on ROM d
  // The highlight is back on the category shown, which is still the one chosen.
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("Sports"));
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_EQ(CategoryLabel(), "Sports");
  EXPECT_EQ(Window().State().places.currentDir, sports);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DragDropTest, ARowWhoseNameIsTakenInTheCategoryStays) {
  Roms(romDir, {"a", "b", "c"});
  WriteFile(romDir + "a.eep", "mine");
  WriteFile(arcade + "A.V64", "already there");
  Start();
  Mark(RomList(), {0, 1});

  Window().DragDrop().CategoryListDragOver(&RomList(), OnCategory("Arcade"));
  Window().DragDrop().CategoryListDrop();

  // a.eep went before the clash at a.v64 and stays moved.
  EXPECT_EQ(Entries(arcade), (Names{"A.V64", "a.eep", "b.v64"}));
  EXPECT_EQ(ReadFile(arcade + "A.V64"), "already there");
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "c.v64"}));
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM c"}));
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("-"));
  // After the drop one message names the file that stayed and why.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "1 file was not done:\n" + romDir + "a.v64: not moved: a file of that name is in " + arcade + " already");
  EXPECT_EQ(Window().StatusText(), "2 of 3 files done.");
}

TEST_F(DragDropTest, ADropOnTheCategoryShownMovesNothing) {
  Roms(romDir, {"a", "b"});
  Start();
  Mark(RomList(), {0, 1});

  EXPECT_TRUE(DragAndDrop(Categories(), RowsOf(RomList()).get(), OnCategory("-")));

  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "b.v64"}));
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM b"}));
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_TRUE(errors.empty()) << "the ROMs are where the user wants them: nothing failed";
}

TEST_F(DragDropTest, TheOnlyRowDroppedLeavesThePlaceholder) {
  Roms(romDir, {"a"});
  Start();

  EXPECT_TRUE(DragAndDrop(Categories(), RowsOf(RomList()).get(), OnCategory("Sports")));

  EXPECT_EQ(Entries(sports), Names{"a.v64"});
  EXPECT_EQ(RomList().RowCount(), 0);
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("-"));
}

TEST_F(DragDropTest, EachListTakesRowsOnlyFromWhereItsDropMakesSense) {
  MakeZip();
  Roms(romDir, {"a"});
  Roms(zipDir, {"z"});
  Start();
  const auto romRows = RowsOf(RomList());
  const auto zipRows = RowsOf(ZipList());
  QMimeData foreign;
  foreign.setData(QString::fromLatin1(RomGrid::DragMimeType()), "1");  // the right type, but from no list
  QMimeData text;
  text.setText("a.v64");
  const QPoint inside(10, 5);

  struct Case {
    const char* what;
    QAbstractItemView* target;
    const QMimeData* data;
  } refused[] = {
      {"ROM rows on the ROM list", &RomList(), romRows.get()},
      {"zip rows on the zip list", &ZipList(), zipRows.get()},
      {"zip rows on the category list", &Categories(), zipRows.get()},
      {"rows of no list on the zip list", &ZipList(), &foreign},
      {"rows of no list on the category list", &Categories(), &foreign},
      {"plain text on the ROM list", &RomList(), &text},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Send(*c.target, QEvent::DragEnter, c.data, inside));
    EXPECT_FALSE(Send(*c.target, QEvent::DragMove, c.data, OnCategory("Sports")));
    EXPECT_FALSE(Send(*c.target, QEvent::Drop, c.data, OnCategory("Sports")));
    EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64"}));
    EXPECT_EQ(Entries(zipDir), Names{"z.v64"});
    EXPECT_EQ(SavedCategoryRow(), std::nullopt);
    EXPECT_EQ(Categories().CurrentRow(), CategoryRow("-"));
  }

  // Where the drop makes sense, anywhere on the list will do.
  EXPECT_TRUE(DragAndDrop(ZipList(), romRows.get(), inside));
  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "z.v64"}));
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM a", "ROM z"}));
  Mark(ZipList(), {1});
  EXPECT_TRUE(DragAndDrop(RomList(), RowsOf(ZipList()).get(), QPoint(10, 200)));
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "z.v64"}));
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM z"}));
  EXPECT_TRUE(errors.empty());
}

// With the flash carts' layout the drags carry the one battery save to the
// disk's saves folder and back home under the extension its size names.
TEST_F(DragDropTest, WithTheSavesFolderBothDragsCarryTheDiskSave) {
  MakeZip();
  Roms(romDir, {"a"});
  Roms(zipDir, {"z"});
  WriteFile(ramDir + "a.eep", std::string(512, 'a'));
  stdfs::create_directories(zipDir + "saves");
  WriteFile(zipDir + "saves/z.sav", std::string(32768, 'z'));
  cs::WriteSetting(appDir + "cshelf.ini", "Files", "ziplayout", "savesfolder");
  Start();
  ASSERT_EQ(Column(ZipList(), 3), Names{"SAV"});

  EXPECT_TRUE(DragAndDrop(ZipList(), RowsOf(RomList()).get(), QPoint(10, 5)));
  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "saves", "z.v64"}));
  EXPECT_EQ(ReadFile(zipDir + "saves/a.sav"), std::string(512, 'a'));
  EXPECT_EQ(Column(ZipList(), 3), (Names{"SAV", "SAV"}));

  Mark(ZipList(), {1});
  EXPECT_TRUE(DragAndDrop(RomList(), RowsOf(ZipList()).get(), QPoint(10, 200)));
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "z.v64"}));
  EXPECT_EQ(Entries(ramDir), (Names{"a.eep", "z.sra"}));
  EXPECT_EQ(ReadFile(ramDir + "z.sra"), std::string(32768, 'z'));
  EXPECT_EQ(Column(RomList(), 3), (Names{"EEP", "SRA"}));
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(DragDropTest, TheHeadingRowsAndScrollBarsTakeDropsThroughTheWindow) {
  MakeZip();
  Roms(romDir, {"a", "b", "c"});
  Roms(zipDir, {"z"});
  Start();
  ASSERT_TRUE(Window().windowHandle());
  const QPoint zipHeading = OnHeading(ZipList());
  ASSERT_EQ(Window().childAt(zipHeading), ZipList().horizontalHeader()->viewport());

  // Refused drags stay refused there.
  Mark(RomList(), {0});
  EXPECT_FALSE(DropThroughWindow(RowsOf(RomList()).get(), OnHeading(RomList())));
  EXPECT_FALSE(DropThroughWindow(RowsOf(ZipList()).get(), OnHeading(Categories())));
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);

  EXPECT_TRUE(DropThroughWindow(RowsOf(RomList()).get(), zipHeading));
  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "z.v64"}));

  Mark(ZipList(), {1});
  EXPECT_TRUE(DropThroughWindow(RowsOf(ZipList()).get(), OnHeading(RomList())));
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "b.v64", "c.v64", "z.v64"}));

  // The category list's heading row takes the drop into the last category.
  Mark(RomList(), {1});
  EXPECT_TRUE(DropThroughWindow(RowsOf(RomList()).get(), OnHeading(Categories())));
  EXPECT_EQ(Entries(sports), Names{"b.v64"});
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM c", "ROM z"}));
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("-"));

  // A list's scroll bar takes drops as well; the rows still do through the window.
  Mark(RomList(), {1});
  EXPECT_TRUE(DropThroughWindow(RowsOf(RomList()).get(), OnScrollBar(ZipList())));
  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "c.v64", "z.v64"}));
  Mark(RomList(), {0});
  EXPECT_TRUE(
      DropThroughWindow(RowsOf(RomList()).get(), Categories().viewport()->mapTo(&Window(), OnCategory("Arcade"))));
  EXPECT_EQ(Entries(arcade), Names{"a.v64"});
  EXPECT_TRUE(errors.empty());
}

TEST_F(DragDropTest, AFailingDropIsReportedAndTheHoverStillEnds) {
  Roms(romDir, {"a"});
  Start();
  Choose("-");
  stdfs::remove_all(romDir + "a.v64");
  stdfs::rename(romDir, tmp / "moved-away");  // the listing of the source directory fails

  EXPECT_TRUE(DragAndDrop(Categories(), RowsOf(RomList()).get(), OnCategory("Sports")));

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("-"));
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
}

}  // namespace
}  // namespace cs::gui::test
