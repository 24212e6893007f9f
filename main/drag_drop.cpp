#include "main/drag_drop.h"

#include "core/categories.h"
#include "main/batch_commands.h"
#include "main/category_list.h"
#include "main/error_report.h"
#include "main/main_window.h"
#include "main/operation_report_box.h"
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
    if (state_.savedCategoryRow > 0) list_.SetCurrentRow(state_.savedCategoryRow);
    state_.savedCategoryRow = -1;
  }
  HoverEnd(const HoverEnd&) = delete;
  HoverEnd& operator=(const HoverEnd&) = delete;

 private:
  CategoryList& list_;
  MainState& state_;
};

}  // namespace

MainDragDrop::MainDragDrop(MainWindow& window) : window_(window) {}

void MainDragDrop::Install() {
  const MainControls& c = window_.controls();
  c.zipList->SetDropHandlers([this](const RomGrid* source) { return zipListAcceptsDrag(source); },
                             [this](const RomGrid*, const QPoint&) { RunHandler([this] { zipListDrop(); }); });
  c.romList->SetDropHandlers([this](const RomGrid* source) { return romListAcceptsDrag(source); },
                             [this](const RomGrid*, const QPoint&) { RunHandler([this] { romListDrop(); }); });
  c.categoryList->SetDragHandlers(
      [this](QObject* source, std::optional<QPoint> at) { return categoryListDragOver(source, at); },
      [this](QObject*, const QPoint&) { RunHandler([this] { categoryListDrop(); }); });
}

bool MainDragDrop::zipListAcceptsDrag(const QObject* source) const {
  return source != nullptr && source == window_.controls().romList;
}

void MainDragDrop::zipListDrop() { CopyMarkedToZip(window_); }

bool MainDragDrop::romListAcceptsDrag(const QObject* source) const {
  return source != nullptr && source == window_.controls().zipList;
}

void MainDragDrop::romListDrop() { CopyMarkedFromZip(window_); }

bool MainDragDrop::categoryListDragOver(const QObject* source, std::optional<QPoint> viewportPoint) {
  const MainControls& c = window_.controls();
  if (source == nullptr || source != c.romList) return false;
  MainState& state = window_.state();
  if (state.savedCategoryRow == -1) state.savedCategoryRow = c.categoryList->CurrentRow();
  // The list's click event fires for these row changes but does nothing while
  // savedCategoryRow is set: hovering highlights a category, it does not choose it.
  const int under = viewportPoint ? c.categoryList->RowAt(*viewportPoint) : 0;
  const int lastRow = c.categoryList->RowCount() - 1;
  const int row = under > 0 ? under : lastRow;
  if (row > 0) c.categoryList->SetCurrentRow(row);
  return true;
}

void MainDragDrop::categoryListDrop() {
  const MainControls& c = window_.controls();
  MainState& state = window_.state();
  RomGrid& romList = *c.romList;
  HoverEnd hoverEnd(*c.categoryList, state);
  const std::string entry = c.categoryList->Entry(c.categoryList->CurrentRow());
  cs::OperationReport report;
  if (!entry.empty()) {  // no category list (the ROM directory was missing at start): nowhere to move to
    // Downwards, so that removing a row never shifts one still to be visited.
    for (int row = romList.RowCount() - 1; row >= 1; --row) {
      if (!romList.IsMarked(row)) continue;
      const std::string romPath = romList.RecordAt(row).path;
      const cs::CategoryMove move = MoveRomToCategory(state.places, romPath, entry);
      // A row without a file names nothing to move, and a drop onto the ROM's
      // own category leaves it where the user wants it: neither is a failure.
      if (!romPath.empty() && !move.alreadyThere) report.Merge(move.report);
      if (!move.moved) continue;  // no ROM file, its own directory, a clash or a file not moved: the row stays
      if (romList.RowCount() > 2) {
        romList.RemoveDataRow(row);
      } else {
        window_.FillRomGrid(state.places.currentDir, romList);
      }
    }
  }
  ShowOperationReport(window_, report);
}

}  // namespace cs::gui
