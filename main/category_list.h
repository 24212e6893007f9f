#pragma once
// The category list (categoryList): a one-column grid with the heading "Dirs",
// the entry "(all)" for every category at once when there are category
// folders, the entry "-" for the ROM directory itself, then its visible
// sub-directories. Rows are numbered as in a grid: row 0 is the heading,
// entries are rows 1..n. Before it is first built it has neither heading nor entries.
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cs::gui {

class CategoryModel;

class CategoryList : public QTableView {
  Q_OBJECT
 public:
  explicit CategoryList(QWidget* parent = nullptr);
  ~CategoryList() override;

  // Replaces heading and entries; with allEntry, row 1 is the entry that
  // shows every category and entries follow it. The first of entries
  // becomes current. No click event fires.
  void SetContent(const std::string& heading, const std::vector<std::string>& entries, bool allEntry = false);
  std::string Heading() const;
  std::vector<std::string> Entries() const;
  int RowCount() const;  // 1 + entries once built, 0 before
  std::string Entry(int row) const;

  // Whether row is the entry that shows every category (a folder named
  // "(all)" is a category like any other).
  bool IsAllCategoriesRow(int row) const;

  int CurrentRow() const;  // 0 when there is none
  // Makes row current; the click event fires when the current row changes.
  void SetCurrentRow(int row);
  // The entry row under a viewport point, 0 for none (heading row, empty space, outside).
  int RowAt(const QPoint& viewportPoint) const;

  // A click on the heading: sorts the entries ("-" included) by plain
  // character codes when there are two or more, descending first, then
  // reversing; the current entry stays current and "(all)" stays on top.
  void SortByHeadingClick();

  // Drag-over and drop hooks for drags from elsewhere. over() is called when a
  // drag enters or moves (with its viewport point) and when it leaves
  // (nullopt); its result accepts or refuses the drag. dropped() runs when
  // over() accepts the drag at the drop point as well. Unset: refuse all.
  using DragOverHandler = std::function<bool(QObject* source, std::optional<QPoint> viewportPoint)>;
  using DropHandler = std::function<void(QObject* source, const QPoint& viewportPoint)>;
  void SetDragHandlers(DragOverHandler over, DropHandler dropped);

 signals:
  // Any mouse button pressed on the list, before any click event.
  void pressed();
  // The list's click event: a left press on an entry, the keyboard moving the
  // current row, the current row set from code.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Drags over the heading row and the scroll bar count as drags over the
  // list, off its entries.
  bool event(QEvent* event) override;
  // The heading row belongs to the list: a press on it counts as a press on the list.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeCurrent(int row, bool fireClick);

  CategoryModel* model_;
  bool quiet_ = false;           // current-row changes made without a click event
  bool sortDescending_ = false;  // direction of the last heading sort
  bool allEntry_ = false;        // row 1 shows every category
  DragOverHandler dragOver_;
  DropHandler dropped_;
  QObject* dragSource_ = nullptr;
};

// The entry that shows the ROMs of every category at once.
inline constexpr const char* kAllCategoriesEntry = "(all)";

// Category-list build: the heading "Dirs", "(all)" when there are visible
// sub-directories of romDir, "-", then their names. Throws FileSystemError, leaving the list as it
// was, when romDir is missing.
void BuildCategoryList(const std::string& romDir, CategoryList& list);
// The same build from the sub-directories of romDir as listed already.
void ShowCategories(std::vector<std::string> subdirectories, CategoryList& list);

}  // namespace cs::gui
