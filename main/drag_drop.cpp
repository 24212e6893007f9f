#include "main/drag_drop.h"

#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "main/batch_commands.h"
#include "main/category_list.h"
#include "main/error_report.h"
#include "main/mainunit.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// Ends a hover of the category list: the category shown before the drag gets
// its highlight back (its click event still ignored), then clicks count again.
// Also when a move or refill fails, so the highlight never names a category
// that is not shown.
class HoverEnd {
 public:
  HoverEnd(CategoryList& list, MainState& state) : list_(list), state_(state) {}
  ~HoverEnd() {
    if (state_.SavedDirRow > 0) list_.SetCurrentRow(state_.SavedDirRow);
    state_.SavedDirRow = -1;
  }
  HoverEnd(const HoverEnd&) = delete;
  HoverEnd& operator=(const HoverEnd&) = delete;

 private:
  CategoryList& list_;
  MainState& state_;
};

}  // namespace

MainDragDrop::MainDragDrop(TMain& window) : window_(window) {}

void MainDragDrop::Install() {
  const MainControls& c = window_.controls();
  c.romgrid->SetDragCursorKind(true);   // ROM rows: multiple-drag cursor
  c.zipgrid->SetDragCursorKind(false);  // zip rows: drag cursor
  c.zipgrid->SetDropHandlers([this](const RomGrid* source) { return zipgridDragOver(source); },
                             [this](const RomGrid*, const QPoint&) { RunHandler([this] { zipgridDragDrop(); }); });
  c.romgrid->SetDropHandlers([this](const RomGrid* source) { return romgridDragOver(source); },
                             [this](const RomGrid*, const QPoint&) { RunHandler([this] { romgridDragDrop(); }); });
  c.dirlist->SetDragHandlers(
      [this](QObject* source, std::optional<QPoint> at) { return dirlistDragOver(source, at); },
      [this](QObject*, const QPoint&) { RunHandler([this] { dirlistDragDrop(); }); });
}

bool MainDragDrop::zipgridDragOver(const QObject* source) const {
  return source != nullptr && source == window_.controls().romgrid;
}

void MainDragDrop::zipgridDragDrop() { CopyMarkedToZip(window_); }

bool MainDragDrop::romgridDragOver(const QObject* source) const {
  return source != nullptr && source == window_.controls().zipgrid;
}

void MainDragDrop::romgridDragDrop() { CopyMarkedFromZip(window_); }

bool MainDragDrop::dirlistDragOver(const QObject* source, std::optional<QPoint> viewportPoint) {
  const MainControls& c = window_.controls();
  if (source == nullptr || source != c.romgrid) return false;
  MainState& state = window_.state();
  if (state.SavedDirRow == -1) state.SavedDirRow = c.dirlist->CurrentRow();
  // The list's click event fires for these row changes but does nothing while
  // SavedDirRow is set: hovering highlights a category, it does not choose it.
  const int under = viewportPoint ? c.dirlist->RowAt(*viewportPoint) : 0;
  const int lastRow = c.dirlist->RowCount() - 1;
  const int row = under > 0 ? under : lastRow;
  if (row > 0) c.dirlist->SetCurrentRow(row);
  return true;
}

void MainDragDrop::dirlistDragDrop() {
  const MainControls& c = window_.controls();
  MainState& state = window_.state();
  RomGrid& romgrid = *c.romgrid;
  HoverEnd hoverEnd(*c.dirlist, state);
  const std::string entry = c.dirlist->Entry(c.dirlist->CurrentRow());
  // Every row of the ROM list lies in the one directory it shows.
  const std::string sourceDir = DirectoryPart(romgrid.Cell(7, romgrid.CurrentRow()));
  if (!entry.empty()) {  // no category list (the ROM directory was missing at start): nowhere to move to
    const std::string targetDir = CategoryDirectory(state.places.romDir, entry);
    // Downwards, so that removing a row never shifts one still to be visited.
    for (int row = romgrid.RowCount() - 1; row >= 1; --row) {
      if (!romgrid.IsMarked(row)) continue;
      const std::string base = BaseNameOf(romgrid.Cell(7, row));
      if (base.empty()) continue;  // a row without a ROM file: ".*" alone would name other files
      if (!MoveMatching(sourceDir, targetDir, LiteralPattern(base) + ".*")) continue;  // refused or clash: the row stays
      if (romgrid.RowCount() > 2) {
        romgrid.RemoveDataRow(row);
      } else {
        window_.FillRomGrid(state.places.currentDir, romgrid);
      }
    }
  }
}

}  // namespace cs::gui
