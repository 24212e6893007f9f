#pragma once
// The main window TMain: its controls at their fixed places, the state values
// it owns, and the handlers that only refill lists, choose a category or end
// the program. The commands on the rows connect to the controls through
// controls() from their own unit.
#include <QWidget>
#include <optional>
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

// The controls of the main window, by their designer names.
struct MainControls {
  QToolButton* SpeedButton4 = nullptr;  // "Exit"
  QToolButton* Confi = nullptr;         // "Config"
  QToolButton* SpeedButton3 = nullptr;  // "About"
  QLabel* romlabel = nullptr;

  QWidget* Panel5 = nullptr;  // black frame of dirlist
  CategoryList* dirlist = nullptr;
  QWidget* Panel2 = nullptr;  // black frame of romgrid
  RomGrid* romgrid = nullptr;
  QToolButton* SpeedButton2 = nullptr;  // "Update" of romgrid
  QWidget* Panel1 = nullptr;            // grey shadow behind Panel3
  QWidget* Panel3 = nullptr;            // black frame of zipgrid
  RomGrid* zipgrid = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // "Update" of zipgrid

  QToolButton* copytozip = nullptr;
  QToolButton* rename = nullptr;
  QToolButton* Details = nullptr;
  QToolButton* RomDelete = nullptr;  // hidden, no handler
  QToolButton* deleteallonzip = nullptr;
  QToolButton* ZipDelete = nullptr;
  QToolButton* Updateeep = nullptr;
  QLabel* Label5 = nullptr;  // grey shadow copies of "Delete all", "Delete", "Update all"
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;

  QLabel* Label1 = nullptr;  // "ZipDrive"
  QLabel* Label2 = nullptr;  // its grey shadow copy
  QLabel* zipfreelabel = nullptr;
  QLabel* zipfreelabel2 = nullptr;  // its grey shadow copy

  QFrame* wait = nullptr;
  QStatusBar* status = nullptr;
  QLabel* statusField = nullptr;  // the status bar's one text field

  QMenu* rompop = nullptr;
  QAction* CopytoZip1 = nullptr;
  QAction* Umbenennen1 = nullptr;
  QMenu* zippop = nullptr;
  QAction* Update1 = nullptr;
  QAction* Delete2 = nullptr;
  QAction* Updateall1 = nullptr;
  QAction* Deleteall1 = nullptr;
  QMenu* dirpop = nullptr;  // no entries: a right press on dirlist shows nothing

  QTimer* TimerList = nullptr;  // one tick a second: Startup once, then watch
};

class TMain : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 833;
  static constexpr int kClientHeight = 357;

  // The working directory (AppDir) is taken from the process at creation.
  explicit TMain(QWidget* parent = nullptr);
  // workingDir stands for the process's working directory; without startTimers
  // the timer list stays stopped and RunTimerTick() drives start-up and watch.
  TMain(const QString& workingDir, bool startTimers, QWidget* parent = nullptr);
  ~TMain() override;

  MainState& state() { return state_; }
  const MainState& state() const { return state_; }
  const MainControls& controls() const { return c_; }

  // Routines the other units use.
  void FillRomGrid(const std::string& dir, RomGrid& grid);
  FillContext fillContext();
  void ShowStatus(const std::string& message);
  std::string StatusText() const;
  // Rebuilds dirlist from RomDir (throws when RomDir is missing).
  void BuildCategoryList();

  // One tick of the timer list: Startup on the first tick, then the watch, in
  // that order; an error ends the tick and is reported. Skipped while another
  // handler runs (its message box or dialog must not let the watch re-enter).
  void RunTimerTick();

  // Handlers.
  void init();
  void StartupTimer();
  void watchTimer();
  void dirlistClick();
  void dirlistMouseDown();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton4Click();
  std::optional<QColor> romgridGetCellColor(int col, int row, const std::string& text) const;

 signals:
  // The window was closed ("Exit" or its close box): the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void ConnectHandlers();
  void LoadCursors();
  void WatchSide(bool& present, const std::string& dir, RomGrid& grid);

  MainState state_;
  MainControls c_;
  std::string workingDir_;    // becomes AppDir in init
  bool startupDone_ = false;  // Startup is a one-shot event of the timer list
};

}  // namespace cs::gui
