/*
 * Sorts and filters the rows of a RomListModel without moving them there. sort() ranks all source
 * rows in place_ and then runs the base class sort, which asks lessThan() to compare those ranks.
 * Filtering is separate: it tests names and leaves the ranks alone.
 */
#include "main/romgrid/rom_list_order.h"

#include <string>

#include "core/platform/paths.h"
#include "main/romgrid/rom_list_model.h"
#include "main/romgrid/row_order.h"
#include "ui/text_bytes.h"

namespace cs::gui {

// Keeps a plain reference to rows and does not own it, so the model must outlive the use of this
// proxy.
RomListOrder::RomListOrder(RomListModel& rows, QObject* parent) : QSortFilterProxyModel(parent), rows_(rows) {
  // Marks and save states change cells all the time; the order changes only by a heading click.
  setDynamicSortFilter(false);
  setSourceModel(&rows);
}

void RomListOrder::sort(int column, Qt::SortOrder order) {
  place_.clear();
  if (column >= 0 && column < kRomListColumns) {
    // Counts the model's rows, including those the filter hides, because lessThan() looks places
    // up by source row.
    const std::size_t count = rows_.Records().size();
    // The keys of the sorted column and those to its right, then the path.
    std::vector<std::vector<std::string>> keys;
    for (int c = column; c < kRomListColumns; ++c) {
      std::vector<std::string>& columnKeys = keys.emplace_back();
      columnKeys.reserve(count);
      for (std::size_t row = 0; row < count; ++row) {
        // Built once per cell here, since the comparisons below would otherwise rebuild the same
        // strings many times.
        columnKeys.push_back(rows_.SortKey(static_cast<int>(row), static_cast<RomListColumn>(c)));
      }
    }
    const auto compare = [&](std::size_t first, std::size_t second) {
      for (const std::vector<std::string>& columnKeys : keys) {
        const int result = CompareCells(columnKeys[first], columnKeys[second]);
        if (result != 0) return result;
      }
      return CompareCells(rows_.Records()[first].path, rows_.Records()[second].path);
    };
    const bool ascending = order == Qt::AscendingOrder;
    const std::vector<std::size_t> sorted = StableOrder(count, [&](std::size_t left, std::size_t right) {
      const int result = compare(left, right);
      return ascending ? result > 0 : result < 0;
    });
    place_.resize(count);
    // Turns the sorted list of rows into a rank per row: sorted {1, 2, 0} gives place_ {2, 0, 1}.
    for (std::size_t at = 0; at < sorted.size(); ++at) place_[sorted[at]] = static_cast<int>(at);
  }
  // Without places, because the column is out of range or the list is empty, -1 puts the base
  // class back to source order.
  QSortFilterProxyModel::sort(place_.empty() && column >= 0 ? -1 : column, order);
}

bool RomListOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto a = static_cast<std::size_t>(left.row());
  const auto b = static_cast<std::size_t>(right.row());
  // Rows that have no place compare by their source number, which is the fill's order.
  if (a >= place_.size() || b >= place_.size()) return a < b;
  // A descending sort asks with the two swapped; the places already hold the order asked for.
  return sortOrder() == Qt::AscendingOrder ? place_[a] < place_[b] : place_[a] > place_[b];
}

void RomListOrder::SetFilterText(const QString& text) {
  if (text == filterText_) return;
  filterText_ = text;
  invalidateFilter();
}

bool RomListOrder::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (filterText_.isEmpty()) return true;
  // Goes through the model's display text, so the match is against the decoded name the user sees,
  // not the header bytes.
  const QString shownName =
      rows_.index(sourceRow, ColumnIndex(RomListColumn::kName), sourceParent).data(Qt::DisplayRole).toString();
  if (shownName.contains(filterText_, Qt::CaseInsensitive)) return true;
  const RomRecord& record = rows_.RecordAt(sourceRow);
  return FromBytes(cs::FileNamePart(record.path)).contains(filterText_, Qt::CaseInsensitive);
}

}  // namespace cs::gui
