// The Config and About buttons of the main window with the real dialogs,
// driven while their modal loops run.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "core/settings/settings_file.h"
#include "dialogs/directory_box.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::ReadFile;
using cs::test::WriteFile;
using Names = std::vector<std::string>;

class ConfigCommandTest : public CommandsTest {
 protected:
  ConfigCommandTest() : newRoms(tmp.MakeDir("newroms")) {
    tmp.MakeDir("roms/Arcade");
    tmp.MakeDir("newroms/Puzzle");
    Rom(romDir + "Arcade/", "a.v64", "ROM in arcade");
    Rom(newRoms, "n.v64", "ROM in new directory");
    MakeZip();
    Rom(zipDir, "z.v64", "ROM on zip");
  }

  // Starts with category Arcade chosen, then puts a ROM on the zip disk that
  // only a refill of the zip list shows.
  void StartInArcade() {
    Start();
    Choose("Arcade");
    ASSERT_EQ(Controls().categoryLabel->text(), "Arcade");
    Rom(zipDir, "late.v64", "ROM put on zip late");
    iniBefore = ReadFile(appDir + "cshelf.ini");
  }

  // Presses Config; once the dialog is up, opens dir in the ROM-Directory box and presses button.
  void Config(const std::string& dir, QPushButton* (ConfigDialog::*button)() const) {
    QTimer::singleShot(0, conf, [this, dir, button] {
      conf->RomDirs()->OpenDirectory(dir);
      (conf->*button)()->click();
    });
    Controls().configButton->click();
  }

  std::string newRoms;
  std::string iniBefore;
};

TEST_F(ConfigCommandTest, OkShowsTheNewRomDirectoryRebuildsTheCategoriesAndRefillsBothLists) {
  StartInArcade();

  Config(newRoms.substr(0, newRoms.size() - 1), &ConfigDialog::OkButton);

  const MainState& s = Window().State();
  EXPECT_EQ(s.places.romDir, newRoms);
  EXPECT_EQ(s.places.currentDir, newRoms);
  EXPECT_EQ(s.places.zipDir, zipDir);
  EXPECT_EQ(s.places.ramDir, ramDir);
  EXPECT_EQ(SavedCategoryRow(), std::nullopt);
  // The settings file as the writes in their order make it from what it held.
  const std::string reference = tmp / "reference.ini";
  WriteFile(reference, iniBefore);
  WriteSetting(reference, "Files", "zipdir", zipDir);
  WriteSetting(reference, "Files", "romdir", newRoms);
  WriteSetting(reference, "Files", "ramdir", ramDir);
  WriteSetting(reference, "Files", "ziplayout", "beside");
  WriteSetting(reference, "Files", "homesaves", "console");
  EXPECT_EQ(ReadFile(appDir + "cshelf.ini"), ReadFile(reference));

  EXPECT_EQ(Categories().Entries(), (Names{"(all)", "-", "Puzzle"}));
  EXPECT_EQ(Categories().CurrentRow(), 2);
  EXPECT_EQ(Column(RomList(), 0), Names{"ROM in new directory"});
  EXPECT_EQ(Column(ZipList(), 0), (Names{"ROM on zip", "ROM put on zip late"}));
  EXPECT_EQ(Controls().categoryLabel->text(), "-") << "the caption of what the list shows, the new directory itself";
  EXPECT_FALSE(conf->isVisible());
  EXPECT_TRUE(errors.empty());

  // Choosing a category now works from the new directory.
  Choose("Puzzle");
  EXPECT_EQ(Window().State().places.currentDir, newRoms + "Puzzle/");
}

TEST_F(ConfigCommandTest, CancelChangesNothingInTheWindowOrTheSettingsFile) {
  StartInArcade();
  const cs::Places before = Window().Places();

  Config(newRoms.substr(0, newRoms.size() - 1), &ConfigDialog::CancelButton);

  EXPECT_EQ(ReadFile(appDir + "cshelf.ini"), iniBefore);
  EXPECT_EQ(Window().State().places.romDir, before.romDir);
  EXPECT_EQ(Window().State().places.currentDir, romDir + "Arcade/");
  EXPECT_EQ(Categories().Entries(), (Names{"(all)", "-", "Arcade"}));
  EXPECT_EQ(Categories().CurrentRow(), 3);
  EXPECT_EQ(Column(RomList(), 0), Names{"ROM in arcade"});
  EXPECT_EQ(Column(ZipList(), 0), Names{"ROM on zip"});  // not refilled
  EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigCommandTest, AboutOpensModallyAndItsEndChangesNothing) {
  Start();
  bool shownModally = false;
  QTimer::singleShot(0, about, [this, &shownModally] {
    shownModally = about->isVisible() && about->isModal();
    about->OkButton()->click();
  });
  Window().ShowStatus("before");

  Controls().aboutButton->click();

  EXPECT_TRUE(shownModally);
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(Window().StatusText(), "before");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace cs::gui::test
