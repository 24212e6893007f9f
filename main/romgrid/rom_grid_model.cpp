/*
 * Feeds Qt views from rows_ and a parallel marks_ vector. The setters change the stored rows and
 * emit the matching model signal; a view then calls data(), which derives text, colours and
 * tooltips from the row. Both vectors keep the same length and hold at least one row, so resizing,
 * removal and sorting change them together. Row and column numbers given to the setters index the
 * vectors directly and must be in range. SetCurrentRow stays silent and leaves the repaint to its
 * caller.
 */
#include "main/romgrid/rom_grid_model.h"

#include <QBrush>
#include <QPixmap>
#include <algorithm>

#include "core/rom_record.h"
#include "dialogs/common/text_bytes.h"
#include "main/romgrid/row_order.h"

namespace cs::gui {

namespace {
// A ROM's name cell holds the header's bytes; Japanese cartridges write them in Shift-JIS.
QString ShownCell(const RomRow& row, int column) {
  const std::string& text = row.cells[column];
  constexpr int kNameColumn = 0;
  // A row with an empty path has no ROM behind it, so its name is decoded like the other cells.
  return column == kNameColumn && !row.record.path.empty() ? FromHeaderName(text, IsJapaneseCartridge(row.record))
                                                           : FromBytes(text);
}
}  // namespace

// The loops and cell lookups here run up to kColumns, so a RomRow with fewer cells would be read
// past its end.
static_assert(std::tuple_size_v<decltype(RomRow::cells)> == RomGridModel::kColumns);

// Starts with the one blank, unmarked placeholder row that the other methods preserve.
RomGridModel::RomGridModel(QObject* parent) : QAbstractTableModel(parent), rows_(1), marks_(1, 0) {}

int RomGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RomGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant RomGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const RomRow& row = rows_[index.row()];
  const std::string& text = row.cells[index.column()];
  switch (role) {
    case Qt::DisplayRole: return ShownCell(row, index.column());
    // Raw bytes, not the decoded text, so sorting does not depend on the name's character set.
    case SortKeyRole: return QByteArray::fromStdString(text);
    case MarkedRole: return IsMarked(index.row());
    case Qt::DecorationRole:
      if (index.column() == 1 && row.flag != FlagKind::None) return FlagPicture(row.flag);
      return {};
    case Qt::BackgroundRole:
      if (Highlighted(index.row())) return QBrush(HighlightColor());
      return {};
    case Qt::ForegroundRole:
      // The provider counts the heading as row 0, so model row 0 is passed as 1. Its colour wins
      // over the one for differing saves.
      if (auto colour = CellColor(index.column(), index.row() + 1, text)) return QBrush(*colour);
      if (index.column() == kFilesColumn && !row.filesHint.empty()) return QBrush(SavesDifferColor());
      return {};
    case Qt::ToolTipRole:
      // The Files cell prefers its own hint; without one it falls through to the hint shared by
      // the whole row.
      if (index.column() == kFilesColumn && !row.filesHint.empty()) return FromBytes(row.filesHint);
      if (!row.rowHint.empty()) return FromBytes(row.rowHint);
      return {};
    default: return {};
  }
}

QVariant RomGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (role) {
    case Qt::DisplayRole: return FromBytes(headings_[section]);
    case Qt::ForegroundRole:
      if (auto colour = CellColor(section, 0, headings_[section])) return QBrush(*colour);
      return {};
    default: return {};
  }
}

Qt::ItemFlags RomGridModel::flags(const QModelIndex& index) const {
  // Enabled only: marks replace Qt's selection, and cells are never edited.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void RomGridModel::SetHeadings(const std::array<std::string, kColumns>& headings) {
  headings_ = headings;
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void RomGridModel::SetRows(int count) {
  const int wanted = std::max(count, 1);
  // Growing appends blank unmarked rows and shrinking drops rows from the end; the rows that stay
  // keep their contents and marks.
  ChangeRowCount(wanted, [&] {
    rows_.resize(wanted);
    marks_.resize(wanted, 0);
  });
}

void RomGridModel::ReplaceRows(std::vector<RomRow> rows) {
  if (rows.empty()) rows.resize(1);
  // The count is read before the swap, while rows still holds the new contents. Going from 5 rows
  // to 8 is announced as an insertion of rows 4 + 1 to 7, although rows 0 to 4 change too.
  ChangeRowCount(static_cast<int>(rows.size()), [&] {
    rows_.swap(rows);
    marks_.assign(rows_.size(), 0);
  });
  // The insertion or removal says nothing about the positions that existed before, so their new
  // contents need this signal.
  emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

void RomGridModel::ChangeRowCount(int wanted, const std::function<void()>& change) {
  // One insertion or removal at the end, so the view keeps its current index.
  const int have = static_cast<int>(rows_.size());
  // Qt requires the change to happen between the begin and end calls, with the affected range
  // given first. From 5 rows to 2, the range removed is 2 to 4.
  if (wanted > have) {
    beginInsertRows(QModelIndex(), have, wanted - 1);
    change();
    endInsertRows();
  } else if (wanted < have) {
    beginRemoveRows(QModelIndex(), wanted, have - 1);
    change();
    // Done before endRemoveRows, which notifies the view: the view may call SetCurrentRow from
    // there, and a later reset here would overwrite its choice.
    if (currentRow_ >= wanted) currentRow_ = -1;
    endRemoveRows();
  } else {
    change();
  }
}

void RomGridModel::SetText(int row, int col, const std::string& text) {
  rows_[row].cells[col] = text;
  const QModelIndex cell = index(row, col);
  emit dataChanged(cell, cell);
}

void RomGridModel::SetFlag(int row, FlagKind flag) {
  rows_[row].flag = flag;
  const QModelIndex cell = index(row, 1);
  emit dataChanged(cell, cell, {Qt::DecorationRole});
}

void RomGridModel::SetFilesHint(int row, const std::string& hint) {
  if (rows_[row].filesHint == hint) return;
  rows_[row].filesHint = hint;
  const QModelIndex cell = index(row, kFilesColumn);
  emit dataChanged(cell, cell, {Qt::ForegroundRole, Qt::ToolTipRole});
}

void RomGridModel::ClearRow(int row) {
  // A fresh RomRow also drops both hints. The row count stays, so a plain change signal is enough.
  rows_[row] = RomRow{};
  RowChanged(row);
}

void RomGridModel::ClearAllCells() {
  for (RomRow& row : rows_) row = RomRow{};
  emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

void RomGridModel::RemoveRow(int row) {
  // The row is blanked in place instead of erased, since the model must not fall to zero rows.
  if (rows_.size() == 1) {
    rows_[0] = RomRow{};
    marks_[0] = 0;
    RowChanged(0);
    return;
  }
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  marks_.erase(marks_.begin() + row);
  // Rows below the removed one move up by one, and the current row follows: with row 4 current,
  // removing row 2 makes it 3.
  if (currentRow_ == row) {
    currentRow_ = -1;
  } else if (currentRow_ > row) {
    --currentRow_;
  }
  endRemoveRows();
}

void RomGridModel::SetMarked(int row, bool marked) {
  // Returning early keeps ClearMarks from signalling rows that were not marked.
  if (IsMarked(row) == marked) return;
  marks_[row] = marked ? 1 : 0;
  RowChanged(row);
}

void RomGridModel::ClearMarks() {
  for (int row = 0; row < rowCount(); ++row) SetMarked(row, false);
}

void RomGridModel::SetCurrentRow(int row) { currentRow_ = row; }

void RomGridModel::SortRows(int col, bool ascending) {
  const auto compareRows = [&](std::size_t first, std::size_t second) {
    // Columns left of col take no part; rows equal from col to the last column count as a tie.
    for (int c = col; c < kColumns; ++c) {
      const int result = CompareCells(rows_[first].cells[c], rows_[second].cells[c]);
      if (result != 0) return result;
    }
    return 0;
  };
  // Works on row numbers, leaving rows_ untouched until the order is known. A tie answers false in
  // both directions, so descending is not simply the ascending result reversed.
  const std::vector<std::size_t> order = StableOrder(rows_.size(), [&](std::size_t left, std::size_t right) {
    const int result = compareRows(left, right);
    return ascending ? result > 0 : result < 0;
  });

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newPlace(rows_.size());
  std::vector<RomRow> sorted;
  std::vector<char> sortedMarks;
  sorted.reserve(rows_.size());
  sortedMarks.reserve(rows_.size());
  for (std::size_t place = 0; place < order.size(); ++place) {
    // order maps new place to old row; newPlace is the inverse, needed to move indexes along. For
    // order {2, 0, 1} it becomes {1, 2, 0}: old row 0 now stands at 1.
    newPlace[order[place]] = static_cast<int>(place);
    sorted.push_back(std::move(rows_[order[place]]));
    sortedMarks.push_back(marks_[order[place]]);
  }
  rows_.swap(sorted);
  marks_.swap(sortedMarks);
  if (currentRow_ >= 0) currentRow_ = newPlace[currentRow_];
  // Read only after layoutAboutToBeChanged, because views and proxies may create persistent
  // indexes in answer to that signal, and those must be moved as well.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& old : before) after.append(index(newPlace[old.row()], old.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool RomGridModel::Highlighted(int row) const { return row == currentRow_ || IsMarked(row); }

// Covers all columns because the highlight is the background of the whole row; naming no roles
// means any of them may have changed.
void RomGridModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, kColumns - 1)); }

std::optional<QColor> RomGridModel::CellColor(int col, int gridRow, const std::string& text) const {
  // Calling an empty std::function would throw, so a missing provider means no special colour.
  if (!colorProvider_) return std::nullopt;
  return colorProvider_(col, gridRow, text);
}

}  // namespace cs::gui
