#include "main/drag_drop.h"

#include "core/transfers/categories.h"
#include "main/batch_commands.h"
#include "main/category_list.h"
#include "main/error_report.h"
#include "main/operation_report_box.h"
#include "main/rom_lists.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// Ends a hover of the category list: the category shown before the drag gets
// its highlight back (its click event still ignored), then clicks count again.
// Also when a move or refill fails, so the highlight never names a category
// that is not shown.
class HoverEnd {
 public:
  HoverEnd(CategoryList& list, std::optional<int>& savedRow) : list_(list), savedRow_(savedRow) {}
  ~HoverEnd() {
    if (savedRow_ && *savedRow_ > 0) list_.SetCurrentRow(*savedRow_);
    savedRow_.reset();
  }
  HoverEnd(const HoverEnd&) = delete;
  HoverEnd& operator=(const HoverEnd&) = delete;

 private:
  CategoryList& list_;
  std::optional<int>& savedRow_;
};

}  // namespace

MainDragDrop::MainDragDrop(RomLists& lists, CategoryList& categoryList) : lists_(lists), categoryList_(categoryList) {}

void MainDragDrop::Install() {
  lists_.ZipList().SetDropHandlers([this](const RomGrid* source) { return ZipListAcceptsDrag(source); },
                                   [this](const RomGrid*, const QPoint&) { RunHandler([this] { ZipListDrop(); }); });
  lists_.RomList().SetDropHandlers([this](const RomGrid* source) { return RomListAcceptsDrag(source); },
                                   [this](const RomGrid*, const QPoint&) { RunHandler([this] { RomListDrop(); }); });
  categoryList_.SetDragHandlers(
      [this](QObject* source, std::optional<QPoint> at) { return CategoryListDragOver(source, at); },
      [this](QObject*, const QPoint&) { RunHandler([this] { CategoryListDrop(); }); });
}

bool MainDragDrop::ZipListAcceptsDrag(const QObject* source) const {
  return source != nullptr && source == &lists_.RomList();
}

void MainDragDrop::ZipListDrop() { CopyMarkedToZip(lists_); }

bool MainDragDrop::RomListAcceptsDrag(const QObject* source) const {
  return source != nullptr && source == &lists_.ZipList();
}

void MainDragDrop::RomListDrop() { CopyMarkedFromZip(lists_); }

bool MainDragDrop::CategoryListDragOver(const QObject* source, std::optional<QPoint> viewportPoint) {
  if (source == nullptr || source != &lists_.RomList()) return false;
  if (!savedCategoryRow_) savedCategoryRow_ = categoryList_.CurrentRow();
  // The list's click event fires for these row changes but does nothing while
  // a row is saved: hovering highlights a category, it does not choose it.
  const int under = viewportPoint ? categoryList_.RowAt(*viewportPoint) : 0;
  const int lastRow = categoryList_.RowCount() - 1;
  const int row = under > 0 ? under : lastRow;
  // "(all)" is no folder to move into: the drop is refused there.
  if (categoryList_.IsAllCategoriesRow(row)) return false;
  if (row > 0) categoryList_.SetCurrentRow(row);
  return true;
}

void MainDragDrop::CategoryListDrop() {
  RomGrid& romList = lists_.RomList();
  HoverEnd hoverEnd(categoryList_, savedCategoryRow_);
  const int target = categoryList_.CurrentRow();
  const std::string entry = categoryList_.IsAllCategoriesRow(target) ? std::string() : categoryList_.Entry(target);
  lists_.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  // The view of all categories keeps a moved ROM's row; it shows its new folder after one refill.
  const bool allCategories = lists_.Places().allCategories;
  bool anyMoved = false;
  cs::OperationReport report;
  if (!entry.empty()) {  // no category list (the ROM directory was missing at start): nowhere to move to
    // Bottom to top, as the list has always moved them (the report names them in this order).
    const std::vector<cs::RomRecord> marked = romList.MarkedRecords();
    for (auto rom = marked.rbegin(); rom != marked.rend(); ++rom) {
      const std::string& romPath = rom->path;
      const cs::CategoryMove move = MoveRomToCategory(lists_.Places(), romPath, entry);
      // A row without a file names nothing to move, and a drop onto the ROM's
      // own category leaves it where the user wants it: neither is a failure.
      if (!romPath.empty() && !move.alreadyThere) report.Merge(move.report);
      if (!move.moved) continue;  // no ROM file, its own directory, a clash or a file not moved: the row stays
      anyMoved = true;
      if (allCategories) continue;
      if (romList.RowCount() > 1) {
        romList.RemoveRowOf(romPath);
      } else {
        lists_.RefillRomList();
      }
    }
  }
  if (allCategories && anyMoved) {
    try {
      lists_.RefillRomList();
    } catch (...) {
      ShowOperationReport(lists_, report);  // the moves are done whatever the refill met
      throw;
    }
  }
  ShowOperationReport(lists_, report);
}

}  // namespace cs::gui
