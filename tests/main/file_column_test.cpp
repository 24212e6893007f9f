// The File column of the main window's lists, shown from the heading's own
// pop-up menu with the mouse and kept for the next start.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "core/settings/settings_file.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

using Names = std::vector<std::string>;

class FileColumnTest : public CommandsTest {
 protected:
  // A right click on list's heading, as the user gives it; the menu that opens.
  static QMenu* RightClickHeading(RomGrid& list) {
    QWidget* heading = list.horizontalHeader()->viewport();
    QTest::mouseClick(heading, Qt::RightButton, {}, QPoint(20, heading->height() / 2));
    for (auto* menu : list.findChildren<QMenu*>()) {
      if (menu->isVisible()) return menu;
    }
    return nullptr;
  }
  // A left click on the menu's entry of that caption.
  static void ClickEntry(QMenu& menu, const QString& caption) {
    for (QAction* entry : menu.actions()) {
      if (entry->text() == caption) QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
    }
  }
  static constexpr int kFile = ColumnIndex(RomListColumn::kFile);
};

TEST_F(FileColumnTest, TheHeadingMenuShowsTheFileColumnAndTheNextStartStillShowsIt) {
  MakeZip();
  Rom(romDir, "zelda_oot.v64", "ZELDA");
  Rom(zipDir, "mk64.z64", "MARIOKART");
  Start();
  for (RomGrid* list : {&RomList(), &ZipList()}) EXPECT_FALSE(list->FileColumnShown()) << "hidden by default";
  ASSERT_EQ(RomList().columnWidth(kFile), 0);

  QMenu* menu = RightClickHeading(RomList());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Controls().romMenu->isVisible()) << "the heading's menu is not the list's";
  ClickEntry(*menu, QStringLiteral("File"));

  EXPECT_TRUE(RomList().FileColumnShown());
  EXPECT_FALSE(ZipList().FileColumnShown());
  EXPECT_GT(RomList().columnWidth(kFile), 0);
  EXPECT_EQ(RomList().horizontalHeader()->visualIndex(kFile), 1) << "right of the name";
  EXPECT_EQ(Column(RomList(), kFile), Names{"zelda_oot.v64"});
  EXPECT_EQ(ReadSetting(appDir + "cshelf.ini", "Lists", "romlistfile", ""), "1");

  // The next start shows it again; the zip list's choice is its own.
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  Window().RunTimerTick();
  EXPECT_TRUE(RomList().FileColumnShown());
  EXPECT_FALSE(ZipList().FileColumnShown());

  menu = RightClickHeading(ZipList());
  ASSERT_NE(menu, nullptr);
  ClickEntry(*menu, QStringLiteral("File"));
  EXPECT_EQ(Column(ZipList(), kFile), Names{"mk64.z64"});
  menu = RightClickHeading(RomList());
  ASSERT_NE(menu, nullptr);
  ClickEntry(*menu, QStringLiteral("File"));  // hides it again
  EXPECT_FALSE(RomList().FileColumnShown());

  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  Window().RunTimerTick();
  EXPECT_FALSE(RomList().FileColumnShown());
  EXPECT_TRUE(ZipList().FileColumnShown());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace cs::gui::test
