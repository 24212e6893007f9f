// Start-up and the drive watch of the main window, driven by its timer list.
#include <QShowEvent>
#include <QTimer>
#include <utility>

#include "core/files/file_listing.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"
#include "core/settings/list_columns_setting.h"
#include "core/settings/place_settings.h"
#include "core/settings/settings_location.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_transfers.h"
#include "main/category_list.h"
#include "main/cursors/cursor_loader.h"
#include "main/drag_drop.h"
#include "main/error_report.h"
#include "main/main_window.h"
#include "main/operation_report_box.h"
#include "main/romgrid/rom_grid.h"
#include "ui/text_bytes.h"

namespace cs::gui {

void MainWindow::RunTimerTick() {
  if (HandlerRunning()) return;
  RunHandler([this] {
    // Both events fall due on the first tick; Startup must come first so the
    // first watch sees both flags false and fills both lists. A failing
    // Startup ends the tick, so that watch waits for the next one.
    if (!startupDone_) {
      startupDone_ = true;
      StartUp();
    }
    WatchTick();
  });
}

void MainWindow::StartUp() {
  // The one listing of RomDir at start serves the category list and the first fill.
  startRomNames_ = ReadSettingsAndCategories();
  state_.zipPresent = false;
  state_.romDirPresent = false;
}

void MainWindow::Init() { ReadSettingsAndCategories(); }

std::vector<std::string> MainWindow::ReadSettingsAndCategories() {
  state_.appDir = WithTrailingSeparator(workingDir_);
  state_.iniPath = settingsFile_.empty() ? SettingsFilePath(state_.appDir) : settingsFile_;
  LoadCursors();

  state_.places = ReadPlaces(state_.iniPath);
  c_.romList->SetFileColumnShown(ReadFileColumnShown(state_.iniPath, WindowList::kRoms));
  c_.zipList->SetFileColumnShown(ReadFileColumnShown(state_.iniPath, WindowList::kZip));
  // A rename stopped half-way (the program killed) is finished before the lists show its files.
  ShowOperationReport(*this, FinishInterruptedRenameAtStart(state_.places.ramDir));
  dragDrop_->ForgetCategoryHover();
  std::vector<std::string> romNames;
  if (state_.places.romDir.empty()) {
    BuildCategoryList();  // none: no ROM directory is chosen yet
  } else {
    FilesAndSubdirectories listed = ListFilesAndSubdirectories(state_.places.romDir, kRomPatterns);
    ShowCategories(std::move(listed.subdirectories), *c_.categoryList);
    romNames = std::move(listed.files);
  }
  ShowPlacesToChoose();
  return romNames;
}

void MainWindow::BuildCategoryList() { cs::gui::BuildCategoryList(state_.places.romDir, *c_.categoryList); }

void MainWindow::LoadCursors() {
  const ProgramCursors cursors = LoadProgramCursors(FromBytes(state_.appDir));
  setCursor(cursors.arrow);  // every control of the window shows the arrow
  emit ArrowCursorLoaded(cursors.arrow);
  // ROM-list rows show the multiple-drag cursor, zip-list rows the drag cursor.
  c_.romList->SetDragCursors(cursors.multiDrag, cursors.noDrop);
  c_.zipList->SetDragCursors(cursors.drag, cursors.noDrop);
}

void MainWindow::WatchTick() {
  // A pulled disk leaves its mount point behind: the zip side follows the disk, not the directory.
  const bool zipNow = cs::ZipDiskPresent(state_.places);
  // A disk that comes in may hold what an interrupted copy left: gone before
  // the fill, so that the free space it shows counts their room.
  if (zipNow && !state_.zipPresent) cs::ZipDiskArrived(state_.places);
  WatchSide(state_.zipPresent, zipNow, state_.places.zipDir, *c_.zipList);
  // Only the first watch, right after Startup, has the listing of RomDir at hand.
  const std::optional<std::vector<std::string>> listed = std::exchange(startRomNames_, std::nullopt);
  WatchSide(state_.romDirPresent, cs::fs::DirectoryExists(state_.places.romDir), state_.places.romDir, *c_.romList,
            listed ? &*listed : nullptr);
}

void MainWindow::WatchSide(bool& present, bool now, const std::string& dir, RomGrid& grid,
                           const std::vector<std::string>* romNames) {
  const bool was = present;
  present = now;
  if (was && !present) {
    FillRomGrid("", grid);
  } else if (!was && present && romNames != nullptr) {
    cs::gui::FillRomGrid(ListFillContext(), dir, *romNames, grid);
  } else if (!was && present) {
    FillRomGrid(std::string(dir), grid);
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first tick runs as soon as the window is up, not a second later; the
  // timer starts again from there, so the watch keeps its one-second beat.
  if (shownOnce_ || !c_.tickTimer->isActive()) return;
  shownOnce_ = true;
  QTimer::singleShot(0, this, [this] {
    c_.tickTimer->start();
    RunTimerTick();
  });
}

}  // namespace cs::gui
