// Places, captions and fonts of the main window's controls.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include "main/category_list.h"
#include "main/panels.h"
#include "tests/main/main_window_fixture.h"

namespace cs::gui::test {
namespace {

using LayoutTest = MainWindowTest;

// Pins down the look of the main window: its size, the place of each listed control, captions,
// fonts, shadow colours and menu entries, and the placement kept from one window to the next. Most
// tests look a control up by its object name or through Controls() and compare it with a table of
// fixed values, so a deliberate change to the layout has to be made in these tables too. The last
// test differs in that it closes the window and builds a second one, which reads what the first
// one stored.
TEST_F(LayoutTest, WindowOpensAtItsDefaultSizeWithItsCaption) {
  EXPECT_EQ(Window().size(), QSize(833, 357));
  // It can be resized, larger and smaller (resizing_test.cpp shows how it lays out).
  EXPECT_LT(Window().minimumWidth(), 833);
  EXPECT_LT(Window().minimumHeight(), 357);
  // QWIDGETSIZE_MAX is Qt's own default, meaning that no maximum has been set.
  EXPECT_EQ(Window().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_EQ(Window().windowTitle(), "Cartshelf 64 V3.0b");
}

TEST_F(LayoutTest, ControlsSitAtTheirPlaces) {
  // Places are relative to the parent, not to the window. A list at (1, 1) in its panel leaves a
  // frame of one pixel on each side: Panel5 is 98 wide and dirlist 96. The status bar ends at 338
  // + 19 = 357, the default height of the window.
  const struct {
    const char* name;
    const char* parent;
    QRect place;
  } cases[] = {
      {"SpeedButton4", "TMain", {0, 0, 41, 22}},   {"Confi", "TMain", {715, 0, 57, 22}},
      {"SpeedButton3", "TMain", {776, 0, 55, 22}}, {"Panel5", "TMain", {7, 23, 98, 308}},
      {"dirlist", "Panel5", {1, 1, 96, 306}},      {"Panel2", "TMain", {111, 23, 394, 308}},
      {"romgrid", "Panel2", {1, 1, 392, 306}},     {"copytozip", "TMain", {510, 24, 89, 22}},
      {"rename", "TMain", {510, 48, 69, 22}},      {"Details", "TMain", {510, 72, 59, 22}},
      {"RomDelete", "TMain", {510, 96, 59, 22}},   {"deleteallonzip", "TMain", {746, 80, 77, 22}},
      {"ZipDelete", "TMain", {768, 104, 55, 22}},  {"Updateeep", "TMain", {742, 128, 81, 22}},
      {"Panel3", "TMain", {509, 155, 314, 170}},   {"zipgrid", "Panel3", {1, 1, 312, 168}},
      {"wait", "TMain", {216, 160, 185, 41}},      {"status", "TMain", {0, 338, 833, 19}},
  };
  for (const auto& c : cases) {
    auto* widget = Window().findChild<QWidget*>(c.name);
    // A missing name ends the test here, since the lines below use the pointer.
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->geometry(), c.place) << c.name;
    EXPECT_EQ(widget->parentWidget()->objectName(), c.parent) << c.name;
  }
  // Only the top left corner is compared for labels, not their size. The second label of a pair
  // lies 3 pixels right of and below the first, as Label2 at (513, 139) does to Label1 at (510,
  // 136). Label5 lies 8 right and 5 below the corner of deleteallonzip at (746, 80).
  const struct {
    const char* name;
    QPoint at;
  } labels[] = {{"romlabel", {114, 5}},       {"Label1", {510, 136}},        {"Label2", {513, 139}},
                {"zipfreelabel", {575, 135}}, {"zipfreelabel2", {578, 138}}, {"Label5", {754, 85}},
                {"Label3", {775, 109}},       {"Label4", {750, 133}}};
  for (const auto& c : labels) {
    auto* label = Window().findChild<QLabel*>(c.name);
    ASSERT_NE(label, nullptr) << c.name;
    EXPECT_EQ(label->pos(), c.at) << c.name;
  }
  EXPECT_EQ(Controls().zipListShadow->pos(), QPoint(513, 161));
  EXPECT_EQ(Controls().romUpdateButton->pos(), QPoint(360, 2));
  EXPECT_EQ(Controls().zipUpdateButton->pos(), QPoint(280, 2));
}

TEST_F(LayoutTest, CaptionsFontsAndColours) {
  // The ampersand marks the letter that works with Alt, and text() returns it with the caption.
  // The nine letters in use are all different; a new button needs a free one, because Qt treats a
  // shared letter as ambiguous. RomDelete has none.
  const struct {
    const char* name;
    const char* caption;
    bool italic;
  } buttons[] = {{"SpeedButton4", "&Exit", true},  {"Confi", "&Config", true},
                 {"SpeedButton3", "&About", true}, {"copytozip", "Copy to &Zip", false},
                 {"rename", "&Rename", false},     {"Details", "&Datails", false},
                 {"RomDelete", "Delete", false},   {"deleteallonzip", "Dele&te all", false},
                 {"ZipDelete", "De&lete", false},  {"Updateeep", "&Update all", false}};
  for (const auto& c : buttons) {
    auto* button = Window().findChild<QToolButton*>(c.name);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->text(), c.caption) << c.name;
    EXPECT_TRUE(button->autoRaise()) << c.name;
    EXPECT_EQ(button->font().family(), "Arial") << c.name;
    EXPECT_EQ(button->font().pixelSize(), 15) << c.name;
    EXPECT_TRUE(button->font().bold()) << c.name;
    EXPECT_EQ(button->font().italic(), c.italic) << c.name;
  }
  const WindowControls c = Controls();
  // isHidden tells whether the widget itself was hidden. isVisible would be false for any child of
  // a window not yet shown and so prove nothing.
  EXPECT_TRUE(c.romDeleteButton->isHidden());
  EXPECT_EQ(c.romDeleteButton->palette().color(QPalette::ButtonText), QColor(kMaroon));
  EXPECT_TRUE(c.waitPanel->isHidden());
  EXPECT_EQ(c.waitPanel->findChild<QLabel*>()->text(), "please wait...");
  EXPECT_EQ(c.waitPanel->findChild<QLabel*>()->font().pixelSize(), 16);
  for (QToolButton* update : {c.zipUpdateButton, c.romUpdateButton}) {
    EXPECT_EQ(update->toolTip(), "Update");
    EXPECT_FALSE(update->icon().isNull());
  }
  EXPECT_EQ(c.categoryLabel->text(), "-");
  EXPECT_EQ(c.zipDriveLabel->text(), "ZipDrive");
  EXPECT_EQ(c.zipDriveShadow->text(), "ZipDrive");
  // The shadows repeat their captions in grey and without an ampersand, so they claim no Alt
  // letter.
  for (QLabel* shadow : {c.zipDriveShadow, c.zipFreeShadow, c.deleteShadow, c.updateAllShadow, c.deleteAllShadow}) {
    EXPECT_EQ(shadow->palette().color(QPalette::WindowText), QColor(kGrey)) << shadow->objectName().toStdString();
  }
  EXPECT_EQ(c.deleteAllShadow->text(), "Delete all");
  EXPECT_EQ(c.deleteShadow->text(), "Delete");
  EXPECT_EQ(c.updateAllShadow->text(), "Update all");
  EXPECT_FALSE(c.statusBar->isSizeGripEnabled());
}

TEST_F(LayoutTest, PopUpMenusHoldTheirEntriesInOrder) {
  const WindowControls c = Controls();
  // Gives name and text of each action in menu order, so that one comparison covers the order, the
  // number and the wording of the entries.
  auto entries = [](const QMenu* menu) {
    std::vector<std::pair<std::string, std::string>> list;
    for (const QAction* action : menu->actions())
      list.emplace_back(action->objectName().toStdString(), action->text().toStdString());
    return list;
  };
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(entries(c.romMenu), (Entries{{"CopytoZip1", "Copy to Zip"}, {"Umbenennen1", "Rename"}}));
  EXPECT_EQ(
      entries(c.zipMenu),
      (Entries{
          {"Update1", "Update"}, {"Delete2", "Delete"}, {"Updateall1", "Update all"}, {"Deleteall1", "Delete all"}}));
  EXPECT_TRUE(c.categoryMenu->actions().isEmpty());
}

TEST_F(LayoutTest, ShowStatusReplacesTheStatusText) {
  Window().ShowStatus("Rom \"x\" on Zip deleted.");
  EXPECT_EQ(Window().StatusText(), "Rom \"x\" on Zip deleted.");
  // The second text is shorter than the first, so any remainder of the old one would show in the
  // comparison.
  Window().ShowStatus("All Files on Zip deleted.");
  EXPECT_EQ(Window().StatusText(), "All Files on Zip deleted.");
}

TEST_F(LayoutTest, ClosingSavesThePlacementThatTheNextWindowRestores) {
  Window().show();
  Window().move(40, 50);
  // Read back after the move, because the window system may not place the window exactly where it
  // was asked to.
  const QPoint placed = Window().pos();
  Controls().exitButton->click();  // "Exit"
  EXPECT_FALSE(Window().isVisible());
  // Opens the user's settings under the same organisation and program name as the window does;
  // with other names the key would not be found.
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, "cartshelf64", "cartshelf64");
  EXPECT_FALSE(store.value("TMain/Geometry").toByteArray().isEmpty());

  // The first window still exists but is closed, so its placement has been stored by the time this
  // one is built.
  MainWindow next(QString::fromStdString(appDir), false);
  // The offscreen platform adds a small frame margin when it restores.
  EXPECT_LE((next.pos() - placed).manhattanLength(), 8) << next.pos().x() << "," << next.pos().y();
  // The spot near (40, 50) is about 90 from the origin, so a window left at the origin without
  // restoring anything fails here.
  EXPECT_GT((next.pos() - QPoint(0, 0)).manhattanLength(), 8);
}

}  // namespace
}  // namespace cs::gui::test
