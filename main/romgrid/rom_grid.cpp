// Construction, look and cell access of the ROM list.
#include "main/romgrid/rom_grid.h"

#include <QFont>
#include <QHeaderView>
#include <QScrollBar>

#include "dialogs/common/colours.h"
#include "dialogs/common/pixel_font.h"
#include "main/romgrid/flag_delegate.h"
#include "main/romgrid/flat_scroll_bar_style.h"
#include "main/romgrid/rom_grid_impl.h"
#include "main/romgrid/rom_grid_model.h"

namespace cs::gui {

RomGrid::RomGrid(const RomGridStyle& style, QWidget* parent)
    : QTableView(parent), model_(new RomGridModel(this)), impl_(std::make_unique<Impl>()) {
  impl_->style = style;
  setModel(model_);
  setItemDelegate(new FlagDelegate(this));

  // Marks replace Qt's selection; the current index is kept in column 0.
  setSelectionMode(QAbstractItemView::NoSelection);
  // Row behaviour keeps a heading press from making the top row of the pressed
  // column current (the table view's column selection); a heading click only sorts.
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setDragEnabled(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  const QFont font = ArialPx(style.fontPixelSize);
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(kSilver));
  colours.setColor(QPalette::Window, QColor(kSilver));
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::Mid, QColor(kGrey));
  setPalette(colours);

  // Horizontal lines only: the delegate draws them, Qt's grid would add verticals.
  setShowGrid(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (style.flatScrollBar) {
    auto* flat = new FlatScrollBarStyle();
    flat->setParent(this);
    verticalScrollBar()->setStyle(flat);
  }
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(style.rowHeight);

  QHeaderView* heading = horizontalHeader();
  heading->setFont(font);
  heading->setMinimumSectionSize(1);
  heading->setSectionResizeMode(QHeaderView::Fixed);
  heading->setStretchLastSection(false);
  heading->setHighlightSections(false);
  heading->setSectionsMovable(false);
  heading->setSectionsClickable(true);
  heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  heading->setFixedHeight(style.rowHeight);
  for (int col = 0; col < kColumns; ++col) heading->resizeSection(col, style.columnWidths[col]);
  // The header shows the indicator; the sorting itself is ours, not the view's.
  setSortingEnabled(false);
  heading->setSortIndicatorShown(false);
  heading->viewport()->installEventFilter(this);
  connect(heading, &QHeaderView::sectionClicked, this, [this](int col) { SortByHeadingClick(col); });

  SetCurrentRow(1);
}

RomGrid::~RomGrid() = default;

void RomGrid::SetHeadings(const std::array<std::string, kColumns>& headings) { model_->SetHeadings(headings); }

std::string RomGrid::Heading(int col) const {
  return col >= 0 && col < kColumns ? model_->Heading(col) : std::string();
}

int RomGrid::RowCount() const { return model_->rowCount() + 1; }

void RomGrid::SetRowCount(int rows) { model_->SetRows(rows - 1); }

void RomGrid::SetDataRows(std::vector<RomRow> rows) { model_->ReplaceRows(std::move(rows)); }

std::string RomGrid::Cell(int col, int row) const {
  if (col < 0 || col >= kColumns) return {};
  if (row == 0) return model_->Heading(col);
  if (row < 1 || row >= RowCount()) return {};
  return model_->RowAt(row - 1).cells[col];
}

void RomGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || col >= kColumns) return;
  if (row == 0) {
    std::array<std::string, kColumns> headings;
    for (int c = 0; c < kColumns; ++c) headings[c] = model_->Heading(c);
    headings[col] = text;
    model_->SetHeadings(headings);
  } else if (row >= 1 && row < RowCount()) {
    model_->SetText(row - 1, col, text);
  }
}

const cs::RomRecord& RomGrid::RecordAt(int row) const {
  static const cs::RomRecord kNoRecord;
  return row >= 1 && row < RowCount() ? model_->RowAt(row - 1).record : kNoRecord;
}

FlagKind RomGrid::Flag(int row) const {
  return row >= 1 && row < RowCount() ? model_->RowAt(row - 1).flag : FlagKind::None;
}

void RomGrid::SetFlag(int row, FlagKind flag) {
  if (row >= 1 && row < RowCount()) model_->SetFlag(row - 1, flag);
}

void RomGrid::SetFilesHint(int row, const std::string& hint) {
  if (row >= 1 && row < RowCount()) model_->SetFilesHint(row - 1, hint);
}

void RomGrid::ResetToPlaceholder() {
  model_->SetRows(1);
  model_->ClearRow(0);
}

bool RomGrid::IsPlaceholderOnly() const {
  if (RowCount() != 2) return false;
  const RomRow& row = model_->RowAt(0);
  if (row.flag != FlagKind::None) return false;
  for (const std::string& cell : row.cells) {
    if (!cell.empty()) return false;
  }
  return true;
}

bool RomGrid::IsMarked(int row) const { return row >= 1 && row < RowCount() && model_->IsMarked(row - 1); }

void RomGrid::SetMarked(int row, bool marked) {
  if (row >= 1 && row < RowCount()) model_->SetMarked(row - 1, marked);
}

void RomGrid::ClearMarks() { model_->ClearMarks(); }

std::vector<int> RomGrid::MarkedRows() const {
  std::vector<int> rows;
  for (int row = 1; row < RowCount(); ++row) {
    if (model_->IsMarked(row - 1)) rows.push_back(row);
  }
  return rows;
}

void RomGrid::RemoveDataRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  // The view would move the current index with its ROM (or to the row above
  // a removed current row); the list keeps the current row number instead,
  // clamped to the rows that are left.
  const int current = CurrentRow();
  const int anchor = impl_->anchor;
  model_->RemoveRow(row - 1);
  SetCurrentRow(current);
  impl_->anchor = anchor;
}

void RomGrid::ClearCells() { model_->ClearAllCells(); }

int RomGrid::CurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() + 1 : 1;
}

void RomGrid::SetCurrentRow(int row) {
  const int clamped = std::clamp(row, 1, RowCount() - 1);
  impl_->anchor = clamped;
  selectionModel()->setCurrentIndex(model_->index(clamped - 1, 0), QItemSelectionModel::NoUpdate);
}

std::optional<std::pair<int, int>> RomGrid::CellAt(const QPoint& viewportPoint) const {
  const int col = columnAt(viewportPoint.x());
  if (col < 0) return std::nullopt;
  // Above the viewport lies the heading, row 0.
  if (viewportPoint.y() < 0) {
    if (viewportPoint.y() >= -horizontalHeader()->height()) return std::make_pair(col, 0);
    return std::nullopt;
  }
  const int row = rowAt(viewportPoint.y());
  if (row < 0) return std::nullopt;
  return std::make_pair(col, row + 1);
}

void RomGrid::SetCellColorProvider(CellColorProvider provider) {
  model_->SetCellColorProvider(std::move(provider));
  viewport()->update();
  horizontalHeader()->viewport()->update();
}

void RomGrid::SetRightPressMarksRow(bool marks) { impl_->rightPressMarksRow = marks; }

void RomGrid::SetDropHandlers(DropAccepts accepts, DropHandler dropped) {
  impl_->dropAccepts = std::move(accepts);
  impl_->dropHandler = std::move(dropped);
}

int RomGrid::SortColumn() const { return impl_->sortColumn; }

bool RomGrid::SortAscending() const { return impl_->sortAscending; }

void RomGrid::SortByHeadingClick(int col) {
  QHeaderView* heading = horizontalHeader();
  if (col < 0 || col >= kColumns || RowCount() < 3) {
    // The header flips its own indicator on a click; keep it as it was.
    if (heading->isSortIndicatorShown()) heading->setSortIndicator(impl_->sortColumn, SortOrder());
    return;
  }
  if (col == impl_->sortColumn) {
    impl_->sortAscending = !impl_->sortAscending;
  } else {
    impl_->sortColumn = col;
    impl_->sortAscending = true;
  }
  model_->SortRows(col, impl_->sortAscending);
  heading->setSortIndicatorShown(true);
  heading->setSortIndicator(col, SortOrder());
}

Qt::SortOrder RomGrid::SortOrder() const { return impl_->sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder; }

void RomGrid::RepaintNow() {
  viewport()->repaint();
  horizontalHeader()->viewport()->repaint();
}

void RomGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  model_->SetCurrentRow(current.isValid() ? current.row() : -1);
  viewport()->update();
}

void RomGrid::keyboardSearch(const QString&) {}

void RomGrid::updateGeometries() {
  QTableView::updateGeometries();
  horizontalScrollBar()->setRange(0, 0);
}

}  // namespace cs::gui
