#pragma once
// Drags between the main window's lists: ROM-list rows onto the zip list
// (copy to the zip disk), zip-list rows onto the ROM list (copy back), and
// ROM-list rows onto the category list (move into the category under the
// pointer). Nothing else is taken: a list never takes its own rows and the
// category list never takes zip rows. The pointer shows the program's
// multiple-drag cursor for ROM rows and its drag cursor for zip rows over a
// place that takes them, the no-drop cursor elsewhere.
#include <QPoint>
#include <optional>

class QObject;

namespace cs::gui {

class CategoryList;
class RomLists;

class MainDragDrop {
 public:
  MainDragDrop(RomLists& lists, CategoryList& categoryList);

  // Hooks the handlers into the three lists (they run guarded: an error
  // ends the drop and is reported).
  void Install();

  bool ZipListAcceptsDrag(const QObject* source) const;
  void ZipListDrop();
  bool RomListAcceptsDrag(const QObject* source) const;
  void RomListDrop();

  // A drag entering or moving over the category list (at a viewport point),
  // or leaving it (nullopt). Accepted only from the ROM list; the row under
  // the pointer (the last row off the entries) is highlighted without
  // switching the category.
  bool CategoryListDragOver(const QObject* source, std::optional<QPoint> viewportPoint);
  // Moves the marked ROM rows' files into the highlighted category, then
  // gives the highlight back to the category shown.
  void CategoryListDrop();

  // The category row that was current when a ROM-list drag first hovered over
  // the category list; set until the drop, a press on the list or a new start.
  // Meanwhile the list's click event highlights a category without choosing it.
  std::optional<int> SavedCategoryRow() const { return savedCategoryRow_; }
  // Ends the hover state without giving the highlight back.
  void ForgetCategoryHover() { savedCategoryRow_.reset(); }

 private:
  RomLists& lists_;
  CategoryList& categoryList_;
  std::optional<int> savedCategoryRow_;
};

}  // namespace cs::gui
