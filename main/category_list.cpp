/*
 * Shows a one-column list of category names and turns presses, keys, heading clicks and drags into
 * a few plain signals and callbacks. The names live in a small model that is swapped as a whole,
 * by SetContent and by the heading sort, and the row is then chosen again through MakeCurrent.
 * Public row numbers are one higher than model rows, because the heading counts as row 0. The
 * quiet_ flag separates changes made by the code from those the view makes itself, so one change
 * gives at most one click. Drags are judged by a pair of handlers supplied from outside.
 */
#include "main/category_list.h"

#include <QAbstractTableModel>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

#include "core/files/file_listing.h"
#include "core/transfers/categories.h"
#include "main/panels.h"
#include "main/romgrid/list_drag_events.h"
#include "main/romgrid/rom_grid.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

// Horizontal grid lines only: the default cell, then a line along its bottom.
class RowLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    // Without the focus state the style draws no focus frame, so the current row shows by its
    // highlight alone.
    opt.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, opt, index);
    // The view uses one painter for many cells, so the pen must not leak into the next one.
    painter->save();
    painter->setPen(QColor(kGrey));
    // QRect's bottom is top + height - 1, so in a 17-pixel row the line falls on offset 16, inside
    // the cell.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

class CategoryModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override {
    // A flat table has no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : static_cast<int>(entries.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return FromBytes(entries[static_cast<std::size_t>(index.row())]);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != 0) return {};
    return FromBytes(heading);
  }
  // The reset makes the view drop its current index and selection, so the caller must choose a row
  // afterwards. Both arguments are taken by value, which lets a caller pass the model's own
  // heading.
  void Replace(std::string newHeading, std::vector<std::string> newEntries) {
    beginResetModel();
    heading = std::move(newHeading);
    entries = std::move(newEntries);
    endResetModel();
  }

  std::string heading;
  std::vector<std::string> entries;
};

CategoryList::CategoryList(QWidget* parent) : QTableView(parent), model_(new CategoryModel(this)) {
  setModel(model_);
  setItemDelegate(new RowLineDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);

  const QFont font = ArialPx(12);
  setFont(font);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The header's minimum otherwise follows style and font and could keep rows taller than the 17
  // pixels set next.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(17);
  QHeaderView* heading = horizontalHeader();
  heading->setFont(font);
  heading->setFixedHeight(17);
  heading->setStretchLastSection(true);
  heading->setHighlightSections(false);
  heading->setSectionsClickable(true);
  heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(heading, &QHeaderView::sectionClicked, this, [this](int) { SortByHeadingClick(); });
  // Mouse events of the heading arrive at the header's viewport, not at this table, so eventFilter
  // has to watch that widget.
  heading->viewport()->installEventFilter(this);

  QPalette pal = palette();
  // Both groups get the same colours, so the chosen row looks alike whether or not the window is
  // active.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Base, QColor(kSilver));
    pal.setColor(group, QPalette::Highlight, QColor(kMarkedRow));
    pal.setColor(group, QPalette::HighlightedText, Qt::black);
  }
  setPalette(pal);
}

CategoryList::~CategoryList() = default;

// With allEntry, entries {"-", "A"} become rows 1 "(all)", 2 "-" and 3 "A", and row 2 becomes
// current. With empty entries the row asked for is out of range, so none is current.
void CategoryList::SetContent(const std::string& heading, const std::vector<std::string>& entries, bool allEntry) {
  std::vector<std::string> rows;
  rows.reserve(entries.size() + 1);
  if (allEntry) rows.emplace_back(kAllCategoriesEntry);
  rows.insert(rows.end(), entries.begin(), entries.end());
  quiet_ = true;
  model_->Replace(heading, std::move(rows));
  quiet_ = false;
  allEntry_ = allEntry;
  // The heading sort flips this flag before sorting, so the first click on new content sorts
  // descending.
  sortDescending_ = false;
  MakeCurrent(allEntry ? 2 : 1, false);
}

bool CategoryList::IsAllCategoriesRow(int row) const { return allEntry_ && row == 1; }

std::string CategoryList::Heading() const { return model_->heading; }
std::vector<std::string> CategoryList::Entries() const { return model_->entries; }

int CategoryList::RowCount() const {
  // Built with a heading and no entries, the list counts 1 row; with three entries it counts 4.
  const bool built = !model_->heading.empty() || !model_->entries.empty();
  return built ? 1 + static_cast<int>(model_->entries.size()) : 0;
}

std::string CategoryList::Entry(int row) const {
  // The heading (row 0) and rows past the end give an empty string.
  if (row < 1 || row > static_cast<int>(model_->entries.size())) return {};
  return model_->entries[static_cast<std::size_t>(row - 1)];
}

int CategoryList::CurrentRow() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.row() + 1 : 0;
}

void CategoryList::SetCurrentRow(int row) {
  if (row != CurrentRow()) MakeCurrent(row, true);
}

// Rows out of range are ignored, without a click. The quiet_ flag silences currentChanged, so
// fireClick alone decides about the signal. It is emitted last, when selection and scrolling are
// done and quiet_ is off again, so a slot reads the new row.
void CategoryList::MakeCurrent(int row, bool fireClick) {
  if (row < 1 || row > static_cast<int>(model_->entries.size())) return;
  quiet_ = true;
  const QModelIndex index = model_->index(row - 1, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
  quiet_ = false;
  if (fireClick) emit clicked();
}

int CategoryList::RowAt(const QPoint& viewportPoint) const {
  // rowAt looks at the height alone, so a point beside the list must be turned away here.
  if (!viewport()->rect().contains(viewportPoint)) return 0;
  const int row = rowAt(viewportPoint.y());
  return row < 0 ? 0 : row + 1;
}

// Sorts positions instead of the names, so the current entry can be followed even among equal
// names. From "(all)", "-", "A", "B" the first click gives "(all)", "B", "A", "-": a current "-"
// moves from row 2 to 4 and fires a click, while a current "A" stays at row 3 and fires none.
void CategoryList::SortByHeadingClick() {
  auto& entries = model_->entries;
  // "(all)" is no folder: it keeps the top row, the folders sort below it.
  const std::size_t fixed = allEntry_ ? 1 : 0;
  // Returning before the flip leaves the direction unchanged when there is nothing to sort.
  if (entries.size() < fixed + 2) return;
  sortDescending_ = !sortDescending_;
  // Must be read before Replace, whose reset clears the current index.
  const int current = CurrentRow();
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // std::string compares by unsigned byte values: plain character codes.
  std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(fixed), order.end(), [&](std::size_t a, std::size_t b) {
    // Swapping the operands, rather than negating the result, keeps the ordering strict as
    // stable_sort requires.
    return sortDescending_ ? entries[b] < entries[a] : entries[a] < entries[b];
  });
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  // Stays 0 when no row was current, and MakeCurrent then does nothing.
  int newCurrent = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(entries[order[i]]);
    if (static_cast<int>(order[i]) + 1 == current) newCurrent = static_cast<int>(i) + 1;
  }
  quiet_ = true;
  model_->Replace(model_->heading, std::move(sorted));
  quiet_ = false;
  // The chosen entry stays current; when it moved, the list reports a click as
  // any change of its current row does.
  MakeCurrent(newCurrent, newCurrent != current);
}

void CategoryList::SetDragHandlers(DragOverHandler over, DropHandler dropped) {
  dragOver_ = std::move(over);
  dropped_ = std::move(dropped);
}

// The base handler is not called, so Qt's own selection by mouse does not run. A press on the row
// already current still fires a click, unlike SetCurrentRow.
void CategoryList::mousePressEvent(QMouseEvent* event) {
  emit pressed();
  if (event->button() != Qt::LeftButton) return;  // the pop-up menu has no entries
  setFocus(Qt::MouseFocusReason);
  const int row = RowAt(event->position().toPoint());
  if (row > 0) MakeCurrent(row, true);  // a press on an entry always chooses it
}

bool CategoryList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) emit pressed();
  // The event goes on to the base, so the heading still gets the press and can report its section
  // click.
  return QTableView::eventFilter(watched, event);
}

// The grid moves its current row only by presses and keys, not by dragging over it.
void CategoryList::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void CategoryList::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
// Qt sends the second press of a double click as this event, so it fires neither pressed nor
// clicked.
void CategoryList::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CategoryList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Keyboard moves are reported here. An invalid previous index has row -1, so the first row to
  // become current counts as a change.
  if (!quiet_ && current.isValid() && current.row() != previous.row()) emit clicked();
}

namespace {

// QDropEvent::source() knows only drags that QDrag runs in this program; rows
// of a ROM list also name their grid in the payload.
QObject* SourceOf(const QDropEvent* event) {
  if (QObject* source = event->source()) return source;
  return const_cast<RomGrid*>(RomGrid::DragSourceOf(event));
}

}  // namespace

void CategoryList::dragEnterEvent(QDragEnterEvent* event) {
  // Remembered because a leave event carries neither source nor payload, yet the handler is to be
  // told whose drag left.
  dragSource_ = SourceOf(event);
  if (dragOver_ && dragOver_(dragSource_, event->position().toPoint())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CategoryList::dragMoveEvent(QDragMoveEvent* event) {
  if (dragOver_ && dragOver_(SourceOf(event), event->position().toPoint())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CategoryList::dragLeaveEvent(QDragLeaveEvent* event) {
  // The result is ignored, as there is nothing left to accept.
  if (dragOver_) dragOver_(dragSource_, std::nullopt);
  dragSource_ = nullptr;
  event->accept();
}

void CategoryList::dropEvent(QDropEvent* event) {
  // A drop ends the drag without a leave event, so the source is forgotten here, also when the
  // drop is refused.
  dragSource_ = nullptr;
  QObject* source = SourceOf(event);
  // The handler is asked again at the drop point, because the last move may have been elsewhere.
  if (!dropped_ || !dragOver_ || !dragOver_(source, event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  dropped_(source, event->position().toPoint());
}

bool CategoryList::event(QEvent* event) {
  // The lambda gives the helper access to the protected viewportEvent. When the helper returns
  // true, the base class does not see the event.
  return PassDragToViewport(*this, event, [this](QEvent* moved) { return viewportEvent(moved); }) ||
         QTableView::event(event);
}

void BuildCategoryList(const std::string& romDir, CategoryList& list) {
  // No ROM directory chosen yet: no categories at all, never those of another folder.
  if (romDir.empty()) {
    // Leaves the heading alone, with RowCount 1 and no current row.
    list.SetContent("Dirs", {});
    return;
  }
  ShowCategories(ListSubdirectories(romDir), list);  // throws before anything changes
}

void ShowCategories(std::vector<std::string> subdirectories, CategoryList& list) {
  // With no folder, "(all)" would show just what "-" shows.
  const bool allEntry = !subdirectories.empty();
  // The emptiness test has to come before this insert, after which the vector is never empty. Two
  // folders give four entries with the ROM directory current at row 2; no folders give that one
  // entry at row 1.
  subdirectories.insert(subdirectories.begin(), kRomDirCategory);
  list.SetContent("Dirs", subdirectories, allEntry);
}

}  // namespace cs::gui
