// The save backups of the shown ROM, reached from the details window.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/saves/save_backups.h"
#include "dialogs/save_backups_dialog.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::ReadFile;
using cs::test::WriteFile;

// Replaces a save file under fixed backup times, then works the backups dialog that the details
// window hands over and checks the file, the status texts and the errors afterwards. The callback
// given to SetDialogRunner plays the user's part, so it has to be set before
// SaveBackupsRequested() is called. The second test does the same with a save that was never
// replaced.
class DetailsBackupsTest : public TromTest {
 protected:
  // Keeps Game.eep's current bytes as a backup taken at when, then writes newBytes over it.
  void ReplaceSave(const std::string& newBytes, std::time_t when) {
    WriteFile(places.zipDir + "Game.eep", newBytes);
    cs::OperationReport report;
    // A failed assertion leaves only this helper: the save keeps its old bytes and the calling
    // test runs on.
    ASSERT_TRUE(cs::BackUpBeforeReplacing(places.ramDir, Ram("Game.eep"), places.zipDir + "Game.eep", when, report));
    WriteFile(Ram("Game.eep"), newBytes);
  }
};

TEST_F(DetailsBackupsTest, DialogListsTheBackupsNewestFirstAndRestoresTheChosenOne) {
  WriteFile(Ram("Game.eep"), "first");
  ReplaceSave("second", 1700000000);
  ReplaceSave("third", 1700000100);
  ShowRom(AddRom("Game.v64"));

  const QRect infoPlace = window->Info().lines->geometry();
  bool ran = false;
  window->SetDialogRunner([&](QDialog& dialog) {
    ran = true;
    auto& backups = static_cast<SaveBackupsDialog&>(dialog);
    QTreeWidget* list = backups.List();
    // "third" is the live save, so two replacements give two rows. The assertion guards the item
    // pointers used below, and failing it ends just the callback.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Game.eep");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "6");  // "second"
    EXPECT_EQ(list->topLevelItem(1)->text(2), "5");  // "first"
    list->setCurrentItem(list->topLevelItem(1));
    backups.RestoreButton()->click();
    EXPECT_EQ(list->topLevelItemCount(), 3);  // "third" was kept before it went
  });
  window->SaveBackupsRequested();
  EXPECT_TRUE(ran);
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "first");
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // back() on an empty list is undefined, hence the assertion first.
  ASSERT_FALSE(statuses.isEmpty());
  EXPECT_EQ(statuses.back(), "Game.eep restored from its backup.");
  EXPECT_EQ(window->Info().lines->geometry(), infoPlace);
  EXPECT_EQ(window->Info().lines->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(DetailsBackupsTest, WithoutBackupsTheDialogIsEmptyAndRestoresNothing) {
  WriteFile(Ram("Game.eep"), "only");
  ShowRom(AddRom("Game.v64"));
  window->SetDialogRunner([&](QDialog& dialog) {
    auto& backups = static_cast<SaveBackupsDialog&>(dialog);
    EXPECT_EQ(backups.List()->topLevelItemCount(), 0);
    EXPECT_FALSE(backups.RestoreButton()->isEnabled());
    // Called directly, because click() on a disabled button does nothing and would leave the slot
    // untested.
    backups.RestoreClicked();
  });
  window->SaveBackupsRequested();
  EXPECT_EQ(ReadFile(Ram("Game.eep")), "only");
  EXPECT_TRUE(statuses.isEmpty());
}

}  // namespace
}  // namespace cs::gui::test
