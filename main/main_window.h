#pragma once
// The main window MainWindow: its controls at their fixed places, the state values
// it owns, and the handlers that only refill lists, choose a category or end
// the program. The commands on the rows connect to the controls through
// controls() from their own unit.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "main/fill_rom_grid.h"
#include "main/main_state.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;

namespace cs::gui {

class CategoryList;
class RomGrid;
class TransferPanel;

// The controls of the main window, by their designer names.
struct MainControls {
  QToolButton* exitButton = nullptr;  // "Exit"
  QToolButton* configButton = nullptr;         // "Config"
  QToolButton* aboutButton = nullptr;  // "About"
  QLabel* categoryLabel = nullptr;

  QWidget* categoryFrame = nullptr;  // black frame of categoryList
  CategoryList* categoryList = nullptr;
  QWidget* romListFrame = nullptr;  // black frame of romList
  RomGrid* romList = nullptr;
  QToolButton* romUpdateButton = nullptr;  // "Update" of romList
  QWidget* zipListShadow = nullptr;            // grey shadow behind zipListFrame
  QWidget* zipListFrame = nullptr;            // black frame of zipList
  RomGrid* zipList = nullptr;
  QToolButton* zipUpdateButton = nullptr;  // "Update" of zipList

  QToolButton* copyToZipButton = nullptr;
  QToolButton* renameButton = nullptr;
  QToolButton* detailsButton = nullptr;
  QToolButton* romDeleteButton = nullptr;  // hidden, no handler
  QToolButton* deleteAllButton = nullptr;
  QToolButton* zipDeleteButton = nullptr;
  QToolButton* updateAllButton = nullptr;
  QLabel* deleteAllShadow = nullptr;  // grey shadow copies of "Delete all", "Delete", "Update all"
  QLabel* deleteShadow = nullptr;
  QLabel* updateAllShadow = nullptr;

  QLabel* zipDriveLabel = nullptr;  // "ZipDrive"
  QLabel* zipDriveShadow = nullptr;  // its grey shadow copy
  QLabel* zipFreeLabel = nullptr;
  QLabel* zipFreeShadow = nullptr;  // its grey shadow copy

  QFrame* waitPanel = nullptr;
  TransferPanel* transferPanel = nullptr;  // the wait panel of a transfer, in the same place
  QStatusBar* statusBar = nullptr;
  QLabel* statusField = nullptr;  // the status bar's one text field

  QMenu* romMenu = nullptr;
  QAction* copyToZipAction = nullptr;
  QAction* renameAction = nullptr;
  QMenu* zipMenu = nullptr;
  QAction* updateAction = nullptr;
  QAction* deleteAction = nullptr;
  QAction* updateAllAction = nullptr;
  QAction* deleteAllAction = nullptr;
  QMenu* categoryMenu = nullptr;  // no entries: a right press on categoryList shows nothing

  QTimer* tickTimer = nullptr;  // one tick a second: Startup once, then watch
};

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 833;
  static constexpr int kClientHeight = 357;

  // The working directory (appDir) is taken from the process at creation.
  explicit MainWindow(QWidget* parent = nullptr);
  // workingDir stands for the process's working directory; without startTimers
  // the timer list stays stopped and RunTimerTick() drives start-up and watch.
  MainWindow(const QString& workingDir, bool startTimers, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainState& state() { return state_; }
  const MainState& state() const { return state_; }
  const MainControls& controls() const { return c_; }

  // Routines the other units use.
  void FillRomGrid(const std::string& dir, RomGrid& grid);
  FillContext fillContext();
  void ShowStatus(const std::string& message);
  std::string StatusText() const;
  // The controls that start file commands: disabled while a transfer runs.
  std::vector<QWidget*> CommandControls() const;
  // Asked when the window is to close during a transfer; true stops the
  // transfer and closes when it has ended (a question box unless replaced).
  void SetStopTransferQuestion(std::function<bool()> ask) { askStopTransfer_ = std::move(ask); }

  // Rebuilds categoryList from RomDir (throws when RomDir is missing).
  void BuildCategoryList();

  // One tick of the timer list: Startup on the first tick, then the watch, in
  // that order; an error ends the tick and is reported. Skipped while another
  // handler runs (its message box or dialog must not let the watch re-enter).
  void RunTimerTick();

  // Handlers.
  void init();
  void startUp();
  void watchTick();
  void categoryClicked();
  void categoryPressed();
  void zipUpdateClicked();
  void romUpdateClicked();
  void exitClicked();
  std::optional<QColor> romListCellColour(int col, int row, const std::string& text) const;

 signals:
  // The window was closed ("Exit" or its close box): the program ends.
  void closed();
  // Start-up loaded the program's arrow cursor, which the details window shows too.
  void arrowCursorLoaded(const QCursor& arrow);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void ConnectHandlers();
  void LoadCursors();
  void WatchSide(bool& present, bool now, const std::string& dir, RomGrid& grid);

  MainState state_;
  MainControls c_;
  std::string workingDir_;    // becomes appDir in init
  bool startupDone_ = false;  // Startup is a one-shot event of the timer list
  std::function<bool()> askStopTransfer_;
};

}  // namespace cs::gui
