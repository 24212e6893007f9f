// Start-up and the drive watch of the main window, driven by its timer list.
#include <QFile>
#include <QTimer>

#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/settings_file.h"
#include "main/category_list.h"
#include "main/cursors/cursor_loader.h"
#include "main/error_report.h"
#include "main/mainunit.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

void TMain::RunTimerTick() {
  if (HandlerRunning()) return;
  RunHandler([this] {
    // Both events fall due on the first tick; Startup must come first so the
    // first watch sees both flags false and fills both lists. A failing
    // Startup ends the tick, so that watch waits for the next one.
    if (!startupDone_) {
      startupDone_ = true;
      StartupTimer();
    }
    watchTimer();
  });
}

void TMain::StartupTimer() {
  init();
  state_.ZipPresent = false;
  state_.RomDirPresent = false;
}

void TMain::init() {
  state_.AppDir = WithTrailingSeparator(workingDir_);
  state_.IniPath = state_.AppDir + "cshelf.ini";
  LoadCursors();

  const std::array<std::string, RomGrid::kColumns> headings{"Name", "Nat", "Size", "Files", "", "", "", ""};
  c_.romgrid->SetHeadings(headings);
  c_.zipgrid->SetHeadings(headings);

  const std::string root = cs::fs::RootDirectory();
  state_.places.zipDir = ReadSetting(state_.IniPath, "Files", "zipdir", root);
  state_.places.romDir = ReadSetting(state_.IniPath, "Files", "romdir", root);
  state_.places.ramDir = ReadSetting(state_.IniPath, "Files", "ramdir", root);
  state_.places.currentDir = state_.places.romDir;
  state_.SavedDirRow = -1;
  BuildCategoryList();
}

void TMain::BuildCategoryList() { cs::gui::BuildCategoryList(state_.places.romDir, *c_.dirlist); }

void TMain::LoadCursors() {
  const ProgramCursors cursors = LoadProgramCursors(QFile::decodeName(QByteArray::fromStdString(state_.AppDir)));
  setCursor(cursors.arrow);  // every control of the window shows the arrow
  RomGrid::SetDragCursors(cursors.multiDrag, cursors.drag, cursors.noDrop);
}

void TMain::watchTimer() {
  WatchSide(state_.ZipPresent, state_.places.zipDir, *c_.zipgrid);
  WatchSide(state_.RomDirPresent, state_.places.romDir, *c_.romgrid);
}

void TMain::WatchSide(bool& present, const std::string& dir, RomGrid& grid) {
  const bool was = present;
  present = cs::fs::DirectoryExists(dir);
  if (was && !present) {
    FillRomGrid("", grid);
  } else if (!was && present) {
    FillRomGrid(std::string(dir), grid);
  }
}

}  // namespace cs::gui
