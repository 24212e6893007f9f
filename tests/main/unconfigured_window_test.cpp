// A first start without settings, then the Config dialog: the status line asks
// for the places still missing until all are chosen.
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "dialogs/directory_box.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

using Names = std::vector<std::string>;

class UnconfiguredWindowTest : public CommandsTest {
 protected:
  // Presses Config; once the dialog is up, opens the two directories and presses OK.
  void ConfigureFolders(const std::string& roms, const std::string& ram) {
    QTimer::singleShot(0, conf, [this, roms, ram] {
      conf->RomDirs()->OpenDirectory(roms);
      conf->RamDirs()->OpenDirectory(ram);
      conf->OkButton()->click();
    });
    Controls().configButton->click();
  }
};

TEST_F(UnconfiguredWindowTest, TheStatusAsksForThePlacesUntilAllAreChosen) {
  Rom(romDir, "a.v64", "FIRST ROM");
  window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);  // no settings written
  Start();
  EXPECT_EQ(Window().StatusText(), "Choose the ROM directory, the RAM directory and the zip drive in Config.");
  EXPECT_EQ(Categories().Entries(), Names{});

  ConfigureFolders(romDir, ramDir);
  const MainState& s = Window().State();
  EXPECT_EQ(s.places.romDir, romDir);
  EXPECT_EQ(s.places.ramDir, ramDir);
  EXPECT_EQ(s.places.zipDir, "") << "no drive chosen: none taken";
  EXPECT_EQ(Window().StatusText(), "Choose the zip drive in Config.");
  EXPECT_EQ(Categories().Entries(), Names{"-"});
  EXPECT_EQ(Column(RomList(), 0), Names{"FIRST ROM"});
  EXPECT_EQ(ZipList().RowCount(), 0);

  Window().Places().zipDir = zipDir;  // as a drive chosen in the dialog
  MakeZip();
  ConfigureFolders(romDir, ramDir);
  EXPECT_EQ(Window().StatusText(), "");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace cs::gui::test
