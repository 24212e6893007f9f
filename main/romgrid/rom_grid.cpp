// Construction, look and row access of the ROM list.
#include "main/romgrid/rom_grid.h"

#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "main/romgrid/flag_delegate.h"
#include "main/romgrid/flat_scroll_bar_style.h"
#include "main/romgrid/rom_grid_impl.h"
#include "main/romgrid/rom_list_order.h"
#include "ui/colours.h"
#include "ui/pixel_font.h"

namespace cs::gui {

RomGrid::RomGrid(const RomGridStyle& style, QWidget* parent)
    : QTableView(parent),
      rows_(new RomListModel(this)),
      order_(new RomListOrder(*rows_, this)),
      impl_(std::make_unique<Impl>()) {
  impl_->style = style;
  setModel(order_);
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
  for (int col = 0; col < kRomListColumns; ++col) heading->resizeSection(col, style.columnWidths[col]);
  const int fileColumn = ColumnIndex(RomListColumn::kFile);
  heading->moveSection(heading->visualIndex(fileColumn), ColumnIndex(RomListColumn::kName) + 1);
  heading->setSectionHidden(fileColumn, true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  impl_->headingMenu = new QMenu(this);
  impl_->headingMenu->setObjectName(QStringLiteral("headingmenu"));
  impl_->fileColumnEntry = impl_->headingMenu->addAction(QStringLiteral("File"));
  impl_->fileColumnEntry->setObjectName(QStringLiteral("filecolumn"));
  impl_->fileColumnEntry->setCheckable(true);
  connect(impl_->fileColumnEntry, &QAction::triggered, this, [this](bool shown) {
    SetFileColumnShown(shown);
    emit FileColumnShownChanged(shown);
  });
  // The header shows the indicator; the sorting itself is ours, not the view's.
  setSortingEnabled(false);
  heading->setSortIndicatorShown(false);
  heading->viewport()->installEventFilter(this);
  connect(heading, &QHeaderView::sectionClicked, this, [this](int col) { SortByHeading(col); });
}

RomGrid::~RomGrid() = default;

void RomGrid::ShowRecords(std::vector<RomRecord> records, std::vector<std::string> filesHints) {
  // New rows show in the fill's order; the order of an earlier heading click
  // refers to rows that are gone (the next click still goes on from it).
  order_->sort(-1);
  rows_->SetRecords(std::move(records), std::move(filesHints));
  SetCurrentRow(0);
  if (RowCount() > 0) SetMarked(0, true);
}

void RomGrid::SetFilterText(const QString& text) {
  const std::string currentPath = CurrentRecord() != nullptr ? CurrentRecord()->path : std::string();
  order_->SetFilterText(text);
  // A hidden mark would come back with the row when the text changes again,
  // and be acted on unseen.
  for (int modelRow = 0; modelRow < static_cast<int>(rows_->Records().size()); ++modelRow) {
    if (!order_->mapFromSource(rows_->index(modelRow, 0)).isValid()) rows_->SetMarked(modelRow, false);
  }
  int current = 0;
  for (int row = 0; row < RowCount(); ++row) {
    if (rows_->RecordAt(ModelRow(row)).path == currentPath) current = row;
  }
  SetCurrentRow(current);
  if (RowCount() > 0 && MarkedRows().empty()) SetMarked(current, true);
  viewport()->update();
}

int RomGrid::RowCount() const { return order_->rowCount(); }

int RomGrid::ModelRow(int row) const { return order_->mapToSource(order_->index(row, 0)).row(); }

const RomRecord* RomGrid::CurrentRecord() const {
  const int row = CurrentRow();
  return row >= 0 ? &rows_->RecordAt(ModelRow(row)) : nullptr;
}

std::vector<RomRecord> RomGrid::MarkedRecords() const {
  std::vector<RomRecord> records;
  for (int row : MarkedRows()) records.push_back(rows_->RecordAt(ModelRow(row)));
  return records;
}

std::vector<RomRecord> RomGrid::AllRecords() const {
  std::vector<RomRecord> records;
  records.reserve(static_cast<std::size_t>(RowCount()));
  for (int row = 0; row < RowCount(); ++row) records.push_back(rows_->RecordAt(ModelRow(row)));
  return records;
}

void RomGrid::RemoveRowOf(const std::string& romPath) {
  const std::vector<RomRecord>& records = rows_->Records();
  const auto found =
      std::find_if(records.begin(), records.end(), [&](const RomRecord& record) { return record.path == romPath; });
  if (romPath.empty() || found == records.end()) return;
  // The view would move the current index with its ROM (or to the row above
  // a removed current row); the list keeps the current row's place instead,
  // clamped to the rows that are left.
  const int current = CurrentRow();
  const int anchor = impl_->anchor;
  rows_->RemoveRecordRow(static_cast<int>(found - records.begin()));
  SetCurrentRow(current);
  impl_->anchor = anchor;
}

bool RomGrid::IsMarked(int row) const { return row >= 0 && row < RowCount() && rows_->IsMarked(ModelRow(row)); }

void RomGrid::SetMarked(int row, bool marked) {
  if (row >= 0 && row < RowCount()) rows_->SetMarked(ModelRow(row), marked);
}

void RomGrid::ClearMarks() { rows_->ClearMarks(); }

std::vector<int> RomGrid::MarkedRows() const {
  std::vector<int> marked;
  for (int row = 0; row < RowCount(); ++row) {
    if (rows_->IsMarked(ModelRow(row))) marked.push_back(row);
  }
  return marked;
}

int RomGrid::CurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void RomGrid::SetCurrentRow(int row) {
  if (RowCount() == 0) return;
  const int clamped = std::clamp(row, 0, RowCount() - 1);
  impl_->anchor = clamped;
  selectionModel()->setCurrentIndex(order_->index(clamped, 0), QItemSelectionModel::NoUpdate);
}

void RomGrid::SetRoomOnDisk(RomListModel::RoomOnDisk room) {
  rows_->SetRoomOnDisk(std::move(room));
  viewport()->update();
}

void RomGrid::SetFileColumnShown(bool shown) {
  impl_->fileColumnEntry->setChecked(shown);
  horizontalHeader()->setSectionHidden(ColumnIndex(RomListColumn::kFile), !shown);
  setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  StretchFiller();
  updateGeometries();
}

bool RomGrid::FileColumnShown() const {
  return !horizontalHeader()->isSectionHidden(ColumnIndex(RomListColumn::kFile));
}

void RomGrid::SetRightPressMarksRow(bool marks) { impl_->rightPressMarksRow = marks; }

void RomGrid::SetDropHandlers(DropAccepts accepts, DropHandler dropped) {
  impl_->dropAccepts = std::move(accepts);
  impl_->dropHandler = std::move(dropped);
}

void RomGrid::SortByHeading(int col) {
  QHeaderView* heading = horizontalHeader();
  if (col < 0 || col >= kRomListColumns || RowCount() < 2) {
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
  order_->sort(col, SortOrder());
  heading->setSortIndicatorShown(true);
  heading->setSortIndicator(col, SortOrder());
}

Qt::SortOrder RomGrid::SortOrder() const { return impl_->sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder; }

void RomGrid::RepaintNow() {
  viewport()->repaint();
  horizontalHeader()->viewport()->repaint();
}

void RomGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (RowCount() > 0) return;
  // An empty list still shows where its current row would be: the bar at the
  // top, in the colour and with the line of a current row.
  QPainter painter(viewport());
  const QRect bar(0, 0, viewport()->width(), impl_->style.rowHeight);
  painter.fillRect(bar, QColor(kMarkedRow));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(bar.bottomLeft(), bar.bottomRight());
}

void RomGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  rows_->SetCurrentRow(current.isValid() ? order_->mapToSource(current).row() : -1);
  viewport()->update();
}

void RomGrid::keyboardSearch(const QString&) {}

void RomGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  StretchFiller();
}

void RomGrid::StretchFiller() {
  // A list made wider than its columns carries the heading and the row lines
  // (and a marked row's colour) on to its right edge, as at its first size.
  QHeaderView* heading = horizontalHeader();
  const int filler = ColumnIndex(RomListColumn::kFiller);
  int others = 0;
  for (int col = 0; col < kRomListColumns; ++col) {
    if (col != filler && !heading->isSectionHidden(col)) others += heading->sectionSize(col);
  }
  heading->resizeSection(filler, std::max(impl_->style.columnWidths[filler], viewport()->width() - others));
}

void RomGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (!FileColumnShown()) {
    horizontalScrollBar()->setRange(0, 0);  // the other columns are laid out to fit
    return;
  }
  const QHeaderView* heading = horizontalHeader();
  int contentWidth = 0;
  for (int col = 0; col < kRomListColumns; ++col) {
    if (col != ColumnIndex(RomListColumn::kFiller)) contentWidth += heading->sectionSize(col);
  }
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

}  // namespace cs::gui
