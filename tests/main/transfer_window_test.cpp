// Transfers off the window's thread: the window repaints and the progress
// moves while the copy runs; Cancel and Exit stop it with the old target whole.
#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>

#include "dialogs/save_backups_dialog.h"
#include "main/background_transfer.h"
#include "main/transfer_panel.h"
#include "tests/main/commands_fixture.h"

namespace cs::gui::test {
namespace {

// What the event loop saw while a transfer ran, sampled by a timer of its own.
struct Observed {
  // Set by the first sample taken during a transfer and left set, so false afterwards means that
  // no timer event got through while the copy ran.
  bool running = false;
  // Overwritten at each sample, so after the transfer it holds what the last sample before the end
  // saw.
  bool commandsDisabled = false;
  // A value goes in only when it differs from the one before it, so n entries stand for n - 1
  // changes of the bar.
  std::vector<int> barValues;
  // The paint count as of the last sample during the transfer; paints after that are left out.
  int paintsWhileRunning = 0;
};

// The tests call Watch, mark row 0 and click. The click returns when the transfer is over, and the
// sampler fires from the event loop running inside it, so whatever must happen during the copy
// goes into the act callback.
class TransferWindowTest : public CommandsTest {
 protected:
  void SetUp() override {
    MakeZip();
    Rom(romDir, "Big.v64", "BIG GAME", 256);  // 32 MB: eight blocks
    // The save shares the ROM's base name and is copied along with it.
    cs::test::WriteFile(ramDir + "Big.eep", "home save");
    Start();
    // Slows the copy, so that the 10 ms sampler gets its turns before the copy ends.
    Window().SetTransferPace(std::chrono::milliseconds(40));
  }

  TransferPanel& Panel() { return *Controls().transferPanel; }

  // Samples the window every 10 ms while the next command runs; act runs at each sample.
  void Watch(const std::function<void(Observed&)>& act = {}) {
    sampler.setInterval(10);
    QObject::connect(&sampler, &QTimer::timeout, [this, act] {
      // Samples before the start and after the end are skipped; they would overwrite the flags
      // with the state of an idle window.
      if (!TransferRunning()) return;
      seen.running = true;
      seen.commandsDisabled = !Controls().copyToZipButton->isEnabled() && !RomList().isEnabled();
      // The test for empty comes first because back() on an empty vector is undefined.
      if (seen.barValues.empty() || seen.barValues.back() != Panel().Bar()->value()) {
        seen.barValues.push_back(Panel().Bar()->value());
      }
      seen.paintsWhileRunning = painted->count;
      // Runs last, when barValues has at least one entry, so a callback may call barValues.back()
      // without a check.
      if (act) act(seen);
    });
    // The counter must exist before the sampler starts, since each sample during a transfer
    // dereferences it. Call Watch once per test: a second call would add a second connection to
    // the same timer.
    painted = std::make_unique<EventCounter>(&Panel(), QEvent::Paint);
    sampler.start();
  }

  QTimer sampler;
  std::unique_ptr<EventCounter> painted;
  Observed seen;
};

TEST_F(TransferWindowTest, WindowRepaintsAndTheProgressMovesWhileTheCopyRuns) {
  Watch();
  Mark(RomList(), {0});
  Controls().copyToZipButton->click();
  sampler.stop();
  EXPECT_TRUE(seen.running);
  EXPECT_TRUE(seen.commandsDisabled);
  EXPECT_GT(seen.paintsWhileRunning, 0);
  EXPECT_GE(seen.barValues.size(), 3u);  // at least two changes of the bar
  EXPECT_FALSE(TransferRunning());
  EXPECT_TRUE(Panel().isHidden());
  EXPECT_TRUE(Controls().copyToZipButton->isEnabled());
  EXPECT_EQ(Entries(zipDir), (std::vector<std::string>{"Big.eep", "Big.v64"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TransferWindowTest, CancelKeepsTheOldTargetWholeAndLeavesNoTemporaryFile) {
  // A smaller file of the same name lies at the target, so the copy has something to replace and
  // the test something to lose.
  Rom(zipDir, "Big.v64", "OLD GAME", 8);
  const std::string oldTarget = cs::test::ReadFile(zipDir + "Big.v64");
  Watch([this](Observed& observed) {
    // Waits until the bar has left 0, so the cancel falls into a copy under way. The button is
    // pressed again at each later sample until the transfer has ended.
    if (observed.barValues.back() > 0) Panel().CancelButton()->click();
  });
  Mark(RomList(), {0});
  Controls().copyToZipButton->click();
  sampler.stop();
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both ROM images on a failure.
  EXPECT_TRUE(cs::test::ReadFile(zipDir + "Big.v64") == oldTarget);
  EXPECT_EQ(Entries(zipDir), std::vector<std::string>{"Big.v64"});  // no temporary file, the save not copied
  // rfind with position 0 can match only at the start, so this checks the beginning of the text
  // and leaves the rest open.
  EXPECT_EQ(Window().StatusText().rfind("Transfer cancelled", 0), 0u) << Window().StatusText();
  ASSERT_EQ(errors.size(), 1u);
  // One message has to name both the ROM that was stopped and the save that was never begun.
  EXPECT_NE(errors[0].find(romDir + "Big.v64"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(ramDir + "Big.eep"), std::string::npos) << errors[0];
}

TEST_F(TransferWindowTest, TheDetailsWindowRestoresNoBackupWhileATransferRuns) {
  std::filesystem::create_directories(ramDir + "backup/Big");
  cs::test::WriteFile(ramDir + "backup/Big/Big.eep.20240101-120000", "older save");
  QStringList detailsErrors;
  details->SetErrorSink([&](const QString& message) { detailsErrors << message; });
  // Act runs at each sample; this count lets the dialog be opened in one of them only.
  int restoresTried = 0;
  details->SetDialogRunner([&](QDialog& dialog) {
    auto& backups = static_cast<SaveBackupsDialog&>(dialog);
    ASSERT_EQ(backups.List()->topLevelItemCount(), 1);
    backups.List()->setCurrentItem(backups.List()->topLevelItem(0));
    backups.RestoreButton()->click();
    ++restoresTried;
  });
  details->ShowRomDetails();
  Watch([&](Observed&) {
    if (restoresTried == 0) details->SaveBackupsRequested();
  });
  Mark(RomList(), {0});
  Controls().copyToZipButton->click();
  sampler.stop();
  // Without this a copy that ended too early would let the checks below pass with no restore
  // tried.
  ASSERT_EQ(restoresTried, 1);
  EXPECT_EQ(detailsErrors, QStringList{"A transfer is running: a backup can be restored when it has ended."});
  EXPECT_EQ(cs::test::ReadFile(ramDir + "Big.eep"), "home save");
  EXPECT_EQ(Entries(ramDir + "backup/Big/"), std::vector<std::string>{"Big.eep.20240101-120000"});

  // Once it has ended the same click restores.
  details->SaveBackupsRequested();
  // Still the one refusal from before: the second click added no error.
  EXPECT_EQ(detailsErrors.size(), 1);
  EXPECT_EQ(cs::test::ReadFile(ramDir + "Big.eep"), "older save");
}

TEST_F(TransferWindowTest, ExitDuringATransferAsksStopsItAndThenCloses) {
  int asked = 0;
  Window().SetStopTransferQuestion([&] {
    ++asked;
    return true;
  });
  bool closeTried = false;
  Watch([&](Observed&) {
    if (!closeTried) {
      // Set before the click, so that a sample taken while the click is being handled does not
      // press Exit again.
      closeTried = true;
      Controls().exitButton->click();
      EXPECT_TRUE(Window().isVisible());  // not before the copy has stopped
    }
  });
  Mark(RomList(), {0});
  Controls().copyToZipButton->click();
  sampler.stop();
  // Handles events still queued when the click returned, before the window is looked at.
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_FALSE(cs::test::Exists(zipDir + "Big.v64"));
}

}  // namespace
}  // namespace cs::gui::test
