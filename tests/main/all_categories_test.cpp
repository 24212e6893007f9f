// The "(all)" entry of the category list, used with the mouse and the keys as
// a user does: the ROMs of every category in one list, and every command on a
// row acting on the ROM in its own folder.
#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::Exists;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

class AllCategoriesTest : public CommandsTest {
 protected:
  AllCategoriesTest() : arcade(tmp.MakeDir("roms/Arcade")), sports(tmp.MakeDir("roms/Sports")) {
    Rom(romDir, "top.v64", "TOP GAME");
    Rom(arcade, "pac.v64", "PAC GAME");
    Rom(sports, "golf.z64", "GOLF GAME");
  }

  // A left click on a category entry, as the user gives it.
  void ClickCategory(const std::string& entry) {
    const int row = CategoryRow(entry);
    ASSERT_GT(row, 0) << entry;
    const QRect cell = Categories().visualRect(Categories().model()->index(row - 1, 0));
    QTest::mouseClick(Categories().viewport(), Qt::LeftButton, {}, cell.center());
  }
  void StartInAll() {
    Start();
    ClickCategory("(all)");
  }
  // The shown row of the ROM file path, -1 when it is not shown.
  int RowOf(const std::string& path) {
    const Names paths = Paths(RomList());
    const auto found = std::find(paths.begin(), paths.end(), path);
    return found == paths.end() ? -1 : static_cast<int>(found - paths.begin());
  }
  // A left click on the row of path: it becomes current and the only marked row.
  void ClickRow(const std::string& path) {
    const int row = RowOf(path);
    ASSERT_GE(row, 0) << path;
    const QPoint at = RomList().visualRect(RomList().model()->index(row, 0)).center();
    QTest::mouseClick(RomList().viewport(), Qt::LeftButton, {}, at);
  }
  std::string ToolTipOf(const std::string& path) {
    return RomList().model()->index(RowOf(path), 0).data(Qt::ToolTipRole).toString().toStdString();
  }
  static std::unique_ptr<QMimeData> RowsOf(const RomGrid& source) {
    return std::unique_ptr<QMimeData>(RomGrid::NewDragData(&source));
  }
  // Enter, move and drop on a category entry; true when all three were accepted.
  bool DropOnCategory(const std::string& entry) {
    const auto rows = RowsOf(RomList());
    const QPoint at(10, Categories().rowViewportPosition(CategoryRow(entry) - 1) + 3);
    QDragEnterEvent enter(at, Qt::CopyAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Categories().viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Categories().viewport(), &move);
    if (!enter.isAccepted() || !move.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(Categories().viewport(), &leave);
      return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Categories().viewport(), &drop);
    return drop.isAccepted();
  }
  std::string CategoryLabel() { return Controls().categoryLabel->text().toStdString(); }

  std::string arcade, sports;
};

TEST_F(AllCategoriesTest, AllShowsTheRomsOfEveryCategoryEachTooltipNamingItsCategory) {
  Rom(tmp.MakeDir("roms/.hidden"), "secret.v64", "HIDDEN GAME");
  Start();
  ASSERT_EQ(Categories().Entries(), (Names{"(all)", "-", "Arcade", "Sports"}));
  EXPECT_EQ(CategoryLabel(), "-") << "the start shows the ROM directory itself, as before";
  EXPECT_EQ(Paths(RomList()), Names{romDir + "top.v64"});

  ClickCategory("(all)");
  EXPECT_EQ(CategoryLabel(), "(all)");
  EXPECT_EQ(Paths(RomList()), (Names{romDir + "top.v64", arcade + "pac.v64", sports + "golf.z64"}));
  EXPECT_EQ(ToolTipOf(arcade + "pac.v64"), "pac.v64\n" + arcade + "\nCategory: Arcade");
  EXPECT_EQ(ToolTipOf(romDir + "top.v64"), "top.v64\n" + romDir + "\nCategory: -");

  // The filter box narrows the rows of every category.
  auto* filterBox = Window().findChild<QLineEdit*>(QStringLiteral("filterbox"));
  ASSERT_NE(filterBox, nullptr);
  QTest::keyClicks(filterBox, "GAME");
  EXPECT_EQ(RomList().RowCount(), 3);
  filterBox->clear();
  QTest::keyClicks(filterBox, "golf");
  EXPECT_EQ(Paths(RomList()), Names{sports + "golf.z64"});
  filterBox->clear();

  // One category again: no row names its category, the label is the folder's.
  ClickCategory("Arcade");
  EXPECT_EQ(Paths(RomList()), Names{arcade + "pac.v64"});
  EXPECT_EQ(ToolTipOf(arcade + "pac.v64"), "pac.v64\n" + arcade);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AllCategoriesTest, WithoutCategoryFoldersThereIsNoAllEntry) {
  std::filesystem::remove_all(arcade);
  std::filesystem::remove_all(sports);
  Start();
  EXPECT_EQ(Categories().Entries(), Names{"-"});
}

TEST_F(AllCategoriesTest, CopyToZipAndRenameActOnTheRomInItsOwnFolder) {
  MakeZip();
  WriteFile(ramDir + "pac.eep", "pac save");
  StartInAll();

  ClickRow(arcade + "pac.v64");
  QTest::mouseClick(Controls().copyToZipButton, Qt::LeftButton);
  EXPECT_EQ(Entries(zipDir), (Names{"pac.eep", "pac.v64"}));

  ClickRow(sports + "golf.z64");
  QString offered;
  commands->SetAskText([&offered](const QString&, const QString&, const QString& shown) {
    offered = shown;
    return std::optional<QString>(QStringLiteral("links"));
  });
  QTest::mouseClick(Controls().renameButton, Qt::LeftButton);
  EXPECT_EQ(offered, "golf");
  EXPECT_EQ(Entries(sports), Names{"links.z64"});
  EXPECT_EQ(Entries(romDir), (Names{"Arcade", "Sports", "top.v64"})) << "nothing comes to the ROM directory";
  // The list stays the view of all categories and shows the new name.
  EXPECT_EQ(CategoryLabel(), "(all)");
  EXPECT_EQ(Paths(RomList()), (Names{romDir + "top.v64", arcade + "pac.v64", sports + "links.z64"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(AllCategoriesTest, ADropOnACategoryMovesFromTheRomsOwnFolderAndTheRowStays) {
  WriteFile(arcade + "pac.cat", "moves with its ROM");
  StartInAll();
  ClickRow(arcade + "pac.v64");

  EXPECT_TRUE(DropOnCategory("Sports"));
  EXPECT_EQ(Entries(arcade), Names{});
  EXPECT_EQ(Entries(sports), (Names{"golf.z64", "pac.cat", "pac.v64"}));
  EXPECT_EQ(CategoryLabel(), "(all)");
  EXPECT_EQ(Categories().CurrentRow(), CategoryRow("(all)")) << "the highlight goes back to the list shown";
  EXPECT_EQ(Paths(RomList()), (Names{romDir + "top.v64", sports + "golf.z64", sports + "pac.v64"}));
  EXPECT_EQ(ToolTipOf(sports + "pac.v64"), "pac.v64\n" + sports + "\nCategory: Sports");

  // A drop on the ROM's own category leaves it there and tells of no failure.
  ClickRow(sports + "pac.v64");
  EXPECT_TRUE(DropOnCategory("Sports"));
  EXPECT_EQ(Entries(sports), (Names{"golf.z64", "pac.cat", "pac.v64"}));
  EXPECT_EQ(Window().StatusText(), "");

  // "(all)" is no folder: a drag over it is refused and nothing moves.
  EXPECT_FALSE(DropOnCategory("(all)"));
  EXPECT_EQ(Entries(sports), (Names{"golf.z64", "pac.cat", "pac.v64"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(AllCategoriesTest, ACopyBackTakesTheRomHomeOnlyWhenNoCategoryHoldsIt) {
  MakeZip();
  Rom(zipDir, "golf.v64", "GOLF GAME");  // in Sports already, in the other form
  Rom(zipDir, "new.v64", "NEW GAME");
  WriteFile(zipDir + "golf.eep", "golf save on the disk");
  StartInAll();
  Mark(ZipList(), {0, 1});

  Window().DragDrop().RomListDrop();

  EXPECT_EQ(Entries(sports), Names{"golf.z64"});
  EXPECT_TRUE(Exists(romDir + "new.v64")) << "a ROM no category holds goes to the ROM directory";
  EXPECT_FALSE(Exists(romDir + "golf.v64"));
  EXPECT_EQ(cs::test::ReadFile(ramDir + "golf.eep"), "golf save on the disk");
  EXPECT_EQ(RomList().RowCount(), 4);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace cs::gui::test
