// The main window used from the keyboard alone, as a user types.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <optional>

#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::Exists;
using Names = std::vector<std::string>;

// Drives the running main window with simulated key presses and checks what they did to the focus,
// the two lists, the directories on disk and the details window. A test writes its ROM files
// first, then calls StartActive, because Type sends a key to whatever widget holds the focus and
// needs an active window for that. Between steps the tests move the focus on purpose, since the
// same key acts on the list that has it. Text for the filter box is the exception and goes
// straight to that box.
class KeyboardTest : public CommandsTest {
 protected:
  void StartActive() {
    Start();
    Window().activateWindow();
    // Without an active window QApplication::focusWidget() is null and Type has no target. Running
    // the pending events afterwards lets the activation take effect before the first key.
    QApplication::setActiveWindow(&Window());
    QApplication::processEvents();
  }
  // A key typed into the widget with the focus.
  static void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    // A failed ASSERT leaves only Type, not the calling test, which carries on without the key.
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
  }
  static std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : std::string();
  }
};

TEST_F(KeyboardTest, TabReachesEveryControlAndTheFocusShows) {
  StartActive();
  WindowControls c = Controls();
  c.exitButton->setFocus();
  Names reached{FocusName()};
  // Twenty steps are more than the fourteen controls looked for below, so the tab order may hold
  // other stops. Only reaching a control counts, not its position.
  for (int i = 0; i < 20; ++i) {
    Type(Qt::Key_Tab);
    reached.push_back(FocusName());
  }
  for (QWidget* control :
       std::initializer_list<QWidget*>{c.exitButton, c.categoryList, c.romList, c.romUpdateButton, c.copyToZipButton,
                                       c.renameButton, c.detailsButton, c.zipList, c.zipUpdateButton, c.deleteAllButton,
                                       c.zipDeleteButton, c.updateAllButton, c.configButton, c.aboutButton}) {
    EXPECT_NE(std::find(reached.begin(), reached.end(), control->objectName().toStdString()), reached.end())
        << control->objectName().toStdString() << " is never reached";
  }
  EXPECT_EQ(std::find(reached.begin(), reached.end(), c.romDeleteButton->objectName().toStdString()), reached.end())
      << "the hidden button takes no focus";

  c.detailsButton->setFocus();
  // The button is drawn once with the focus and once after the list has taken it; equal pictures
  // would mean the focus cannot be seen.
  const QImage focused = c.detailsButton->grab().toImage();
  c.romList->setFocus();
  const QImage unfocused = c.detailsButton->grab().toImage();
  EXPECT_NE(focused, unfocused) << "the button with the focus looks different";
}

TEST_F(KeyboardTest, KeysGiveTheCommandsOfTheListWithTheFocus) {
  MakeZip();
  for (const char* base : {"a", "b", "c"}) Rom(romDir, std::string(base) + ".v64", std::string("ROM ") + base);
  for (const char* base : {"x", "y"}) Rom(zipDir, std::string(base) + ".v64", std::string("ROM ") + base);
  StartActive();
  WindowControls c = Controls();

  // Enter: the details of the current ROM; Escape closes them.
  c.romList->setFocus();
  // Down moves from row 0 to row 1, which is ROM b, hence b.txt below.
  Type(Qt::Key_Down);
  Type(Qt::Key_Return);
  ASSERT_TRUE(details->isVisible());
  EXPECT_EQ(details->SideFiles().note, ramDir + "b.txt");
  EXPECT_EQ(RomList().MarkedRows(), std::vector<int>{1}) << "Enter leaves the marks";
  Type(Qt::Key_Return);
  EXPECT_TRUE(details->isVisible()) << "Enter opens, it does not toggle";
  details->activateWindow();
  // Escape has to arrive in the details window, so that window is made active first. The main
  // window must be made active again afterwards, or the next keys would miss the lists.
  QApplication::setActiveWindow(details);
  details->setFocus();
  Type(Qt::Key_Escape);
  EXPECT_FALSE(details->isVisible());
  QApplication::setActiveWindow(&Window());
  c.romList->setFocus();

  // F2: rename of the current ROM.
  std::vector<QString> asked;
  commands->SetAskText([&asked](const QString&, const QString&, const QString& shown) {
    asked.push_back(shown);
    return std::optional<QString>();
  });
  Type(Qt::Key_F2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].toStdString(), "b");

  // Ctrl+A marks every row of the list with the focus only.
  c.zipList->setFocus();
  Type(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(ZipList().MarkedRows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(RomList().MarkedRows(), std::vector<int>{1});

  // Delete on the zip list deletes its current ROM; on the ROM list nothing.
  Type(Qt::Key_Down);
  // Both zip rows were marked by Ctrl+A, yet only y, the current row after Down, is deleted.
  Type(Qt::Key_Delete);
  EXPECT_EQ(Entries(zipDir), Names{"x.v64"});
  EXPECT_EQ(Column(ZipList(), 0), Names{"ROM x"});
  c.romList->setFocus();
  Type(Qt::Key_Delete);
  EXPECT_EQ(Entries(romDir), (Names{"a.v64", "b.v64", "c.v64"}));

  // F5 fills both lists anew.
  Rom(romDir, "d.v64", "ROM d");
  Rom(zipDir, "z.v64", "ROM z");
  // The focus is on the ROM list here, but the zip list has to pick up z.v64 as well.
  Type(Qt::Key_F5);
  EXPECT_EQ(Column(RomList(), 0), (Names{"ROM a", "ROM b", "ROM c", "ROM d"}));
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM x", "ROM z"}));

  // The menu key and Shift+F10 open the pop-up menu of the list with the focus.
  Type(Qt::Key_Menu);
  EXPECT_TRUE(c.romMenu->isVisible());
  // Closed before the next key, because the check further down expects only the zip menu to be
  // open.
  c.romMenu->close();
  c.zipList->setFocus();
  Type(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(c.zipMenu->isVisible());
  EXPECT_FALSE(c.romMenu->isVisible());
  c.zipMenu->close();
  EXPECT_TRUE(errors.empty());
}

TEST_F(KeyboardTest, AltAndTheUnderlinedLetterPressTheButton) {
  for (const char* base : {"a", "b"}) Rom(romDir, std::string(base) + ".v64", std::string("ROM ") + base);
  StartActive();
  Controls().romList->setFocus();
  std::vector<QString> asked;
  commands->SetAskText([&asked](const QString&, const QString&, const QString& shown) {
    asked.push_back(shown);
    return std::optional<QString>();
  });
  // A mnemonic presses the button the way a click does, a moment later.
  Type(Qt::Key_R, Qt::AltModifier);
  // The wait runs the event loop until the press has gone through; checking straight after the key
  // would be too early.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); })) << "Alt+R: Rename";
  Type(Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return details->isVisible(); })) << "Alt+D: Datails";
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(KeyboardTest, CtrlFReachesTheFilterAndCommandsTakeOnlyTheShownRows) {
  MakeZip();
  Rom(romDir, "Zelda (USA).v64", "ZELDA");
  Rom(romDir, "Mario Kart.v64", "MARIOKART");
  Rom(romDir, "other.v64", "Legend of ZELDA 2");
  Rom(romDir, "kart racer.v64", "RACER");
  StartActive();
  auto* filterBox = Window().findChild<QLineEdit*>("filterbox");
  ASSERT_NE(filterBox, nullptr);
  Controls().romList->setFocus();

  Type(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(FocusName(), "filterbox");
  QTest::keyClicks(filterBox, "zEl");
  EXPECT_EQ(Column(RomList(), 0), (Names{"Legend of ZELDA 2", "ZELDA"})) << "the shown name, any letter case";
  // Without clearing, the new letters would be added to the old ones and give "zElKART".
  filterBox->clear();
  QTest::keyClicks(filterBox, "KART");
  // RACER matches only through its file, kart racer.v64; its shown name has no "kart" in it.
  EXPECT_EQ(Column(RomList(), 0), (Names{"MARIOKART", "RACER"})) << "the file name counts too";

  // Ctrl+A marks the shown rows; Copy to Zip takes them and no hidden one.
  Controls().romList->setFocus();
  Type(Qt::Key_A, Qt::ControlModifier);
  Controls().copyToZipButton->click();
  EXPECT_EQ(Entries(zipDir), (Names{"Mario Kart.v64", "kart racer.v64"}));

  Type(Qt::Key_F, Qt::ControlModifier);
  // One Backspace empties the box only if Ctrl+F has selected its text. Otherwise "KAR" would
  // remain and still show two rows instead of four.
  Type(Qt::Key_Backspace);
  EXPECT_EQ(RomList().RowCount(), 4) << "an empty filter shows every row";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace cs::gui::test
