#pragma once
// The main window MainWindow: its controls (placed by main_layout), the state
// values it owns, and the handlers that only refill lists, choose a category
// or end the program. The commands see it as RomLists and CommandTriggers; the
// drags between its lists are its own part (MainDragDrop).
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/command_triggers.h"
#include "main/fill_rom_grid.h"
#include "main/main_controls.h"
#include "main/main_state.h"
#include "main/rom_lists.h"

namespace cs::gui {

class MainDragDrop;

class MainWindow : public QWidget, public RomLists, public CommandTriggers {
  Q_OBJECT
 public:
  // The working directory (appDir) is taken from the process at creation.
  explicit MainWindow(QWidget* parent = nullptr);
  // workingDir stands for the process's working directory; without startTimers
  // the timer list stays stopped and RunTimerTick() drives start-up and watch.
  MainWindow(const QString& workingDir, bool startTimers, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The settings file the start-up reads (cartshelf64 --ini FILE), in place
  // of the one found from the working directory; before the start-up only.
  void UseSettingsFile(std::string path) { settingsFile_ = std::move(path); }

  // What the window keeps, to be read; only the window changes it.
  const MainState& State() const { return state_; }

  // RomLists.
  RomGrid& RomList() override;
  RomGrid& ZipList() override;
  const cs::Places& Places() const override { return state_.places; }
  void RefillRomList() override;
  void RefillZipList() override;
  void ShowStatusText(const QString& text) override;
  void RunTransfer(cs::TransferProgress& progress, const std::function<void()>& work) override;
  void ShowNewPlaces() override;

  // CommandTriggers.
  void OnCommand(Command command, QObject* receiver, std::function<void()> handler) override;

  // The places, for the configuration dialog, which changes them.
  cs::Places& Places() { return state_.places; }
  // The drags between the lists, and the category hover they keep.
  MainDragDrop& DragDrop() { return *dragDrop_; }

  // Empties grid and, unless dir is empty, fills it from dir.
  void FillRomGrid(const std::string& dir, RomGrid& grid);
  std::string StatusText() const;
  // Asked when the window is to close during a transfer; true stops the
  // transfer and closes when it has ended (a question box unless replaced).
  void SetStopTransferQuestion(std::function<bool()> ask) { askStopTransfer_ = std::move(ask); }
  // Every block of the transfers' copies waits this long (none unless set):
  // a slowed copy shows its progress and can be stopped in its middle.
  void SetTransferPace(std::chrono::milliseconds pausePerBlock) { transferPause_ = pausePerBlock; }

  // One tick of the timer list: Startup on the first tick, then the watch, in
  // that order; an error ends the tick and is reported. Skipped while another
  // handler runs (its message box or dialog must not let the watch re-enter).
  void RunTimerTick();

  // Handlers.
  void Init();
  void StartUp();
  void WatchTick();
  void CategoryClicked();
  void CategoryPressed();
  void ExitClicked();

 signals:
  // The window was closed ("Exit" or its close box): the program ends.
  void Closed();
  // Start-up loaded the program's arrow cursor, which the details window shows too.
  void ArrowCursorLoaded(const QCursor& arrow);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildLayout();
  // The keys of the commands (Enter, F2, Delete, F5) and the Tab order.
  void BuildKeys();
  void ConnectHandlers();
  FillContext ListFillContext();
  // The controls that start file commands: disabled while a transfer runs.
  std::vector<QWidget*> CommandControls() const;
  void LoadCursors();
  // Rebuilds categoryList from RomDir (throws when RomDir is missing).
  void BuildCategoryList();
  // Reads the settings and builds the category list (throws when RomDir is
  // missing); returns the ROM files of RomDir from the same listing.
  std::vector<std::string> ReadSettingsAndCategories();
  // Follows one side's presence; romNames, when given, is dir's ROM listing for a fill.
  void WatchSide(bool& present, bool now, const std::string& dir, RomGrid& grid,
                 const std::vector<std::string>* romNames = nullptr);
  // Asks in the status line for the places not chosen yet; once all are
  // chosen, takes that request away (and no other text).
  void ShowPlacesToChoose();

  MainState state_;
  MainControls c_;
  std::unique_ptr<MainDragDrop> dragDrop_;
  std::string workingDir_;          // becomes appDir in init
  std::string settingsFile_;        // the settings file asked for; empty: the one SettingsFilePath finds
  bool startupDone_ = false;        // Startup is a one-shot event of the timer list
  bool shownOnce_ = false;          // the first show runs the first tick at once
  bool placesPromptShown_ = false;  // the status line asks for places to be chosen
  // The ROM files of RomDir as Startup listed them, for the watch right after it.
  std::optional<std::vector<std::string>> startRomNames_;
  std::function<bool()> askStopTransfer_;
  std::chrono::milliseconds transferPause_{0};
};

}  // namespace cs::gui
