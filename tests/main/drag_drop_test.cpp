// Drags between the lists of the main window, sent as the drag events a real
// drag delivers. A synthesised event names no source (QDropEvent::source()
// knows only drags run by QDrag); the rows' payload names the grid they come
// from, which is what the lists go by then.
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <filesystem>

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

  // One drag event carrying the marked rows of source (or other data) to target's viewport.
  static bool Send(QAbstractItemView& target, QEvent::Type type, const QMimeData* data, QPoint at) {
    if (type == QEvent::DragLeave) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(target.viewport(), &leave);
      return true;
    }
    if (type == QEvent::DragEnter) {
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target.viewport(), &enter);
      return enter.isAccepted();
    }
    if (type == QEvent::DragMove) {
      QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target.viewport(), &move);
      return move.isAccepted();
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &drop);
    return drop.isAccepted();
  }
  static std::unique_ptr<QMimeData> RowsOf(const RomGrid& source) {
    return std::unique_ptr<QMimeData>(RomGrid::NewDragData(&source, source.MarkedRows()));
  }
  // Enter, move and drop at the same point; true when all three were accepted.
  static bool DragAndDrop(QAbstractItemView& target, const QMimeData* data, QPoint at) {
    const bool entered = Send(target, QEvent::DragEnter, data, at);
    const bool moved = Send(target, QEvent::DragMove, data, at);
    const bool dropped = Send(target, QEvent::Drop, data, at);
    return entered && moved && dropped;
  }

  QPoint OnCategory(const std::string& entry) {
    return QPoint(10, dirlist().rowViewportPosition(CategoryRow(entry) - 1) + 3);
  }
  QPoint BelowTheEntries() { return QPoint(10, dirlist().viewport()->height() - 3); }
  std::string romlabel() { return Window().controls().romlabel->text().toStdString(); }

  std::string arcade, sports;
};

TEST_F(DragDropTest, HoveringHighlightsACategoryWithoutChoosingIt) {
  Roms(romDir, {"a", "b"});
  Start();
  Choose("Arcade");
  ASSERT_EQ(Window().state().SavedDirRow, -1);
  const int shown = CategoryRow("Arcade");
  const auto rows = RowsOf(romgrid());

  EXPECT_TRUE(Send(dirlist(), QEvent::DragEnter, rows.get(), OnCategory("-")));
  EXPECT_EQ(Window().state().SavedDirRow, shown);
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("-"));
  EXPECT_TRUE(Send(dirlist(), QEvent::DragMove, rows.get(), BelowTheEntries()));
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("Sports"));  // the last row
  EXPECT_TRUE(Send(dirlist(), QEvent::DragMove, rows.get(), OnCategory("-")));
  Send(dirlist(), QEvent::DragLeave, nullptr, {});
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("Sports"));
  EXPECT_EQ(Window().state().SavedDirRow, shown);  // the first hover's row is kept

  // Nothing was chosen along the way.
  EXPECT_EQ(romlabel(), "Arcade");
  EXPECT_EQ(Window().state().places.currentDir, arcade);
  EXPECT_TRUE(romgrid().IsPlaceholderOnly());

  // A real press on the list ends the hover state; the click chooses again.
  Choose("-");
  EXPECT_EQ(romlabel(), "-");
  EXPECT_EQ(Column(romgrid(), 0), (Names{"ROM a", "ROM b"}));
}

TEST_F(DragDropTest, ThreeOfFiveRowsDroppedOnACategoryMoveTheirFilesAndLeaveTheList) {
  Roms(sports, {"a", "b", "c", "d", "e"});
  WriteFile(sports + "b.cat", "moves with its ROM");
  WriteFile(ramDir + "b.eep", "stays: saves go by base name");
  Start();
  Choose("Sports");
  Mark(romgrid(), {2, 3, 5});
  romgrid().SetCurrentRow(4);

  EXPECT_TRUE(DragAndDrop(dirlist(), RowsOf(romgrid()).get(), OnCategory("Arcade")));

  EXPECT_EQ(Entries(arcade), (Names{"b.cat", "b.v64", "c.v64", "e.v64"}));
  EXPECT_EQ(Entries(sports), (Names{"a.v64", "d.v64"}));
  EXPECT_EQ(Entries(ramDir), Names{"b.eep"});
  EXPECT_EQ(Column(romgrid(), 0), (Names{"ROM a", "ROM d"}));
  EXPECT_EQ(romgrid().CurrentRow(), 2);  // still on ROM d
  // The highlight is back on the category shown, which is still the one chosen.
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("Sports"));
  EXPECT_EQ(Window().state().SavedDirRow, -1);
  EXPECT_EQ(romlabel(), "Sports");
  EXPECT_EQ(Window().state().places.currentDir, sports);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DragDropTest, ARowWhoseNameIsTakenInTheCategoryStays) {
  Roms(romDir, {"a", "b", "c"});
  WriteFile(romDir + "a.eep", "mine");
  WriteFile(arcade + "A.V64", "already there");
  Start();
  Mark(romgrid(), {1, 2});

  dragDrop->dirlistDragOver(&romgrid(), OnCategory("Arcade"));
  dragDrop->dirlistDragDrop();

  // a.eep went before the clash at a.v64 and stays moved.
  EXPECT_EQ(Entries(arcade), (Names{"A.V64", "a.eep", "b.v64"}));
  EXPECT_EQ(ReadFile(arcade + "A.V64"), "already there");
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "c.v64"}));
  EXPECT_EQ(Column(romgrid(), 0), (Names{"ROM a", "ROM c"}));
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("-"));
}

TEST_F(DragDropTest, ADropOnTheCategoryShownMovesNothing) {
  Roms(romDir, {"a", "b"});
  Start();
  Mark(romgrid(), {1, 2});

  EXPECT_TRUE(DragAndDrop(dirlist(), RowsOf(romgrid()).get(), OnCategory("-")));

  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "b.v64"}));
  EXPECT_EQ(Column(romgrid(), 0), (Names{"ROM a", "ROM b"}));
  EXPECT_EQ(Window().state().SavedDirRow, -1);
}

TEST_F(DragDropTest, TheOnlyRowDroppedLeavesThePlaceholder) {
  Roms(romDir, {"a"});
  Start();

  EXPECT_TRUE(DragAndDrop(dirlist(), RowsOf(romgrid()).get(), OnCategory("Sports")));

  EXPECT_EQ(Entries(sports), Names{"a.v64"});
  EXPECT_TRUE(romgrid().IsPlaceholderOnly());
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("-"));
}

TEST_F(DragDropTest, EachListTakesRowsOnlyFromWhereItsDropMakesSense) {
  MakeZip();
  Roms(romDir, {"a"});
  Roms(zipDir, {"z"});
  Start();
  const auto romRows = RowsOf(romgrid());
  const auto zipRows = RowsOf(zipgrid());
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
      {"ROM rows on the ROM list", &romgrid(), romRows.get()},
      {"zip rows on the zip list", &zipgrid(), zipRows.get()},
      {"zip rows on the category list", &dirlist(), zipRows.get()},
      {"rows of no list on the zip list", &zipgrid(), &foreign},
      {"rows of no list on the category list", &dirlist(), &foreign},
      {"plain text on the ROM list", &romgrid(), &text},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Send(*c.target, QEvent::DragEnter, c.data, inside));
    EXPECT_FALSE(Send(*c.target, QEvent::DragMove, c.data, OnCategory("Sports")));
    EXPECT_FALSE(Send(*c.target, QEvent::Drop, c.data, OnCategory("Sports")));
    EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64"}));
    EXPECT_EQ(Entries(zipDir), Names{"z.v64"});
    EXPECT_EQ(Window().state().SavedDirRow, -1);
    EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("-"));
  }

  // Where the drop makes sense, anywhere on the list will do.
  EXPECT_TRUE(DragAndDrop(zipgrid(), romRows.get(), inside));
  EXPECT_EQ(Entries(zipDir), (Names{"a.v64", "z.v64"}));
  EXPECT_EQ(Column(zipgrid(), 0), (Names{"ROM a", "ROM z"}));
  Mark(zipgrid(), {2});
  EXPECT_TRUE(DragAndDrop(romgrid(), RowsOf(zipgrid()).get(), QPoint(10, 200)));
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "a.v64", "z.v64"}));
  EXPECT_EQ(Column(romgrid(), 0), (Names{"ROM a", "ROM z"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(DragDropTest, AFailingDropIsReportedAndTheHoverStillEnds) {
  Roms(romDir, {"a"});
  Start();
  Choose("-");
  stdfs::remove_all(romDir + "a.v64");
  stdfs::rename(romDir, tmp / "moved-away");  // the listing of the source directory fails

  EXPECT_TRUE(DragAndDrop(dirlist(), RowsOf(romgrid()).get(), OnCategory("Sports")));

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(dirlist().CurrentRow(), CategoryRow("-"));
  EXPECT_EQ(Window().state().SavedDirRow, -1);
}

}  // namespace
}  // namespace cs::gui::test
