// The main window resized: the lists take the room, the buttons keep their
// places by their list, the minimum fits small screens, the size comes back.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <map>

#include "tests/main/main_window_fixture.h"

namespace cs::gui::test {
namespace {

QSettings PlacementStore() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "cartshelf64", "cartshelf64");
}

class ResizingTest : public MainWindowTest {
 protected:
  // Each test starts from no remembered placement and leaves none behind.
  ResizingTest() { ForgetPlacement(); }
  ~ResizingTest() override { ForgetPlacement(); }
  static void ForgetPlacement() {
    QSettings store = PlacementStore();
    store.remove("TMain");
    store.sync();
  }

  QWidget* Named(const char* name) {
    auto* widget = Window().findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void ResizeTo(QSize size) {
    Window().show();
    Window().resize(size);
    QApplication::processEvents();
  }

  // Where each control stands from the corner of what it belongs to: its
  // list's frame, or the window.
  std::map<std::string, QPoint> PlacesByAnchor() {
    const QRect window = Window().rect();
    const QRect rom = Named("Panel2")->geometry();
    const QRect zip = Named("Panel3")->geometry();
    const QRect category = Named("Panel5")->geometry();
    const auto topRight = [](const QRect& r) { return QPoint(r.right() + 1, r.top()); };
    std::map<std::string, QPoint> places;
    const auto from = [&](const char* name, QPoint anchor) { places[name] = Named(name)->pos() - anchor; };
    from("SpeedButton4", window.topLeft());
    for (const char* name : {"Confi", "SpeedButton3"}) from(name, topRight(window));
    from("romlabel", rom.topLeft());
    places["filterbox right"] = topRight(Named("filterbox")->geometry()) - topRight(rom);
    for (const char* name : {"copytozip", "rename", "Details", "RomDelete"}) from(name, topRight(rom));
    for (const char* name : {"deleteallonzip", "ZipDelete", "Updateeep", "Label5", "Label3", "Label4"})
      from(name, topRight(zip));
    for (const char* name : {"Label1", "Label2", "zipfreelabel", "zipfreelabel2", "Panel1"}) from(name, zip.topLeft());
    places["rom update"] = Named("SpeedButton2")->pos() - QPoint(rom.width(), 0);
    places["zip update"] = Named("SpeedButton1")->pos() - QPoint(zip.width(), 0);
    places["status"] = Named("status")->geometry().topLeft() - window.bottomLeft();
    places["category from rom"] = topRight(category) - rom.topLeft();
    places["wait from rom middle"] = Named("wait")->geometry().center() - rom.center();
    return places;
  }
};

TEST_F(ResizingTest, TheListsTakeTheRoomAndTheButtonsKeepTheirPlacesByTheirList) {
  ResizeTo(QSize(833, 357));
  const std::map<std::string, QPoint> atDefault = PlacesByAnchor();
  const QSize romAtDefault = Named("Panel2")->size();
  const QSize zipAtDefault = Named("Panel3")->size();
  const QSize categoryAtDefault = Named("Panel5")->size();
  EXPECT_EQ(romAtDefault, QSize(394, 308));

  const QSize sizes[] = {{1200, 357}, {833, 600}, {1400, 800}, {760, 320}, {720, 300}, {833, 357}};
  for (const QSize size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    ResizeTo(size);
    ASSERT_EQ(Window().size(), size);
    const int dx = size.width() - 833;
    const int dy = size.height() - 357;
    const QSize rom = Named("Panel2")->size();
    const QSize zip = Named("Panel3")->size();
    const QSize category = Named("Panel5")->size();
    // Every pixel of height goes to the lists, every pixel of width to a list.
    EXPECT_EQ(rom.height(), romAtDefault.height() + dy);
    EXPECT_EQ(category.height(), categoryAtDefault.height() + dy);
    EXPECT_EQ(zip.height(), zipAtDefault.height() + dy);
    EXPECT_EQ((rom.width() - romAtDefault.width()) + (zip.width() - zipAtDefault.width()) +
                  (category.width() - categoryAtDefault.width()),
              dx);
    if (dx > 0) {
      EXPECT_GT(rom.width(), romAtDefault.width());
      EXPECT_GT(zip.width(), zipAtDefault.width());
      EXPECT_GT(category.width(), categoryAtDefault.width());
    } else {
      // Smaller: the zip list keeps the width its buttons and captions need.
      EXPECT_EQ(zip.width(), zipAtDefault.width());
      EXPECT_EQ(category.width(), categoryAtDefault.width());
    }
    EXPECT_EQ(Named("romgrid")->size(), rom - QSize(2, 2));
    EXPECT_EQ(Named("zipgrid")->size(), zip - QSize(2, 2));
    EXPECT_EQ(Named("dirlist")->size(), category - QSize(2, 2));
    EXPECT_EQ(Named("status")->width(), size.width());

    const std::map<std::string, QPoint> now = PlacesByAnchor();
    for (const auto& [name, offset] : atDefault) EXPECT_EQ(now.at(name), offset) << name;

    // Nothing leaves the window and no two of its controls overlap.
    std::vector<QWidget*> controls;
    for (const char* name :
         {"SpeedButton4", "Confi", "SpeedButton3", "filterbox", "Panel5", "Panel2", "Panel3", "copytozip", "rename",
          "Details", "deleteallonzip", "ZipDelete", "Updateeep", "Label1", "zipfreelabel", "status"}) {
      controls.push_back(Named(name));
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      EXPECT_TRUE(Window().rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << controls[i]->objectName().toStdString() << " and " << controls[j]->objectName().toStdString();
      }
    }
  }
}

TEST_F(ResizingTest, TheMinimumFitsSmallScreensAndTheDefaultFitsAt200Percent) {
  ResizeTo(QSize(300, 200));
  const QSize minimum = Window().size();
  EXPECT_EQ(minimum, Window().minimumSize());
  // Room for a window frame, a title bar and a task bar.
  const QSize decoration(16, 40 + 48);
  // 1,280x720 at 150 % and 1,600x900 at 200 % for the minimum, 1,920x1,080 at 200 % for the default size.
  EXPECT_TRUE((minimum + decoration).boundedTo(QSize(853, 480)) == minimum + decoration);
  EXPECT_TRUE((minimum + decoration).boundedTo(QSize(800, 450)) == minimum + decoration);
  EXPECT_TRUE((QSize(833, 357) + decoration).boundedTo(QSize(960, 540)) == QSize(833, 357) + decoration);
  // The controls hold at the minimum: the filter box still leaves the category caption room.
  const QRect filter = Named("filterbox")->geometry();
  EXPECT_GE(filter.left() - Named("romlabel")->x(), 100);
  EXPECT_GE(filter.width(), 120);
}

TEST_F(ResizingTest, TheSizeComesBackAfterARestartBoundedByTheScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  const QSize chosen = QSize(833, 357).expandedTo(screen - QSize(40, 40)).boundedTo(screen - QSize(10, 10));
  ASSERT_NE(chosen, QSize(833, 357));
  ResizeTo(chosen);
  const QRect romPlace = Named("Panel2")->geometry();
  Controls().exitButton->click();  // "Exit"

  QSettings store = PlacementStore();
  EXPECT_EQ(store.value("TMain/Size").toSize(), chosen);
  EXPECT_FALSE(store.value("TMain/Geometry").toByteArray().isEmpty());
  EXPECT_TRUE(store.contains("TMain/Minimized"));

  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(window->size(), chosen);
  EXPECT_EQ(Named("Panel2")->geometry(), romPlace);

  // A size remembered from a larger screen is cut to this one.
  window->close();
  store.setValue("TMain/Size", screen * 3);
  store.sync();
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
  EXPECT_LE(window->width(), screen.width());
  EXPECT_LE(window->height(), screen.height());
  EXPECT_GE(window->width(), window->minimumWidth());
}

}  // namespace
}  // namespace cs::gui::test
