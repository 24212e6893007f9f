/*
 * Presents ROM records to Qt as a table that cannot be edited. data() computes what a cell shows
 * from its record, and SortKey supplies both the sort bytes and, apart from name decoding, the
 * shown text. records_ and marks_ run parallel by row; filesHints_ does too, unless it is empty as
 * a whole. SetRecords replaces everything in one reset, while the other changes send narrower
 * signals so that views keep their state.
 */
#include "main/romgrid/rom_list_model.h"

#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <algorithm>

#include "core/platform/paths.h"
#include "core/text/fields.h"
#include "core/transfers/categories.h"
#include "core/transfers/flash_cart_menus.h"
#include "ui/colours.h"
#include "ui/text_bytes.h"

namespace cs::gui {

std::string FilesText(const RomRecord& record) {
  // The menu test comes first, so side files recorded for a menu program are not shown.
  return IsFlashCartMenuName(FileNamePart(record.path)) ? "MENU" : Trim(record.sideFiles);
}

std::string FileHint(const RomRecord& record) {
  // The shown name is the cartridge's header name; the file can be named anything.
  const std::string fileName = FileNamePart(record.path);
  // Cutting the file name off the end leaves the folder with its trailing separator:
  // "roms/a/GAME.z64" gives "GAME.z64" and, below it, "roms/a/".
  return fileName + "\n" + record.path.substr(0, record.path.size() - fileName.size());
}

std::string FileHintWithCategory(const RomRecord& record, const std::string& romDir) {
  const std::string category = CategoryOfDirectory(romDir, DirectoryPart(record.path));
  return category.empty() ? FileHint(record) : FileHint(record) + "\nCategory: " + category;
}

std::string DamageHint(const RomRecord& record) {
  // Empty for an undamaged record; data() relies on that to move on to the next tooltip.
  return IsDamaged(record) ? FileNamePart(record.path) + ": " + record.damage : std::string();
}

RomListModel::RomListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RomListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int RomListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRomListColumns; }

std::string RomListModel::SortKey(int row, RomListColumn column) const {
  const RomRecord& record = RecordAt(row);
  switch (column) {
    case RomListColumn::kName: return Trim(record.name);
    // Right-aligns short sizes to three characters, so a two-character text gains one leading
    // space. The Size cell shows the padded text too.
    case RomListColumn::kSize: return PadLeft(SizeText(record), 3);
    case RomListColumn::kFiles: return FilesText(record);
    case RomListColumn::kFile: return FileNamePart(record.path);
    case RomListColumn::kCountry:
    // An empty key makes all rows equal in this column, which leaves the order to the columns that
    // follow. These cells also show no text.
    case RomListColumn::kFiller: return {};
  }
  return {};
}

QVariant RomListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kRomListColumns) return {};
  const int row = index.row();
  const auto column = static_cast<RomListColumn>(index.column());
  const RomRecord& record = RecordAt(row);
  switch (role) {
    case Qt::DisplayRole:
      // The header's name bytes: Shift-JIS on Japanese cartridges.
      if (column == RomListColumn::kName && !record.path.empty()) {
        return FromHeaderName(Trim(record.name), IsJapaneseCartridge(record));
      }
      return FromBytes(SortKey(row, column));
    case kSortKeyRole: return QByteArray::fromStdString(SortKey(row, column));
    case kMarkedRole: return IsMarked(row);
    case Qt::DecorationRole:
      if (column == RomListColumn::kCountry) {
        const FlagKind flag = FlagKindFor(Trim(record.country));
        if (flag != FlagKind::kNone) return FlagPicture(flag);
      }
      return {};
    case Qt::BackgroundRole:
      if (row == currentRow_ || IsMarked(row)) return QBrush(QColor(kMarkedRow));
      return {};
    case Qt::ForegroundRole:
      // Asks for the free room again on each call, so the colour follows the disk without the
      // model storing a state.
      if (column == RomListColumn::kSize && SizeTooLarge(record)) return QBrush(QColor(kMaroon));
      if (column == RomListColumn::kFiles && !FilesHint(row).empty()) return QBrush(QColor(kSavesDiffer));
      return {};
    // The most specific text wins: differing saves on the Files cell, then damage on any column,
    // then the menu note on the Files cell, and last the file's location.
    case Qt::ToolTipRole: {
      if (column == RomListColumn::kFiles && !FilesHint(row).empty()) return FromBytes(FilesHint(row));
      const std::string damage = DamageHint(record);
      if (!damage.empty()) return FromBytes(damage);
      if (column == RomListColumn::kFiles && IsFlashCartMenuName(FileNamePart(record.path))) {
        return QString::fromLatin1(kFlashCartMenuHint);
      }
      return FromBytes(FileHintWithCategory(record, categoryRoot_));
    }
    default: return {};
  }
}

QVariant RomListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kRomListColumns) {
    return QString::fromLatin1(kRomListHeadings[static_cast<std::size_t>(section)]);
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RomListModel::flags(const QModelIndex& index) const {
  // Enabled only: marks replace Qt's selection, and cells are never edited.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void RomListModel::SetRecords(std::vector<RomRecord> records, std::vector<std::string> filesHints) {
  beginResetModel();
  records_ = std::move(records);
  marks_.assign(records_.size(), 0);
  // Compared with records_, so the records must be stored first. A list of another length cannot
  // be matched to rows and is dropped whole, leaving no hints.
  filesHints_ = filesHints.size() == records_.size() ? std::move(filesHints) : std::vector<std::string>();
  currentRow_ = -1;
  endResetModel();
}

void RomListModel::SetFilesHints(std::vector<std::string> filesHints) {
  filesHints_ = filesHints.size() == records_.size() ? std::move(filesHints) : std::vector<std::string>();
  // With no rows, rowCount() - 1 is -1 and there is no cell to signal.
  if (records_.empty()) return;
  const int files = ColumnIndex(RomListColumn::kFiles);
  emit dataChanged(index(0, files), index(rowCount() - 1, files), {Qt::ForegroundRole, Qt::ToolTipRole});
}

void RomListModel::RemoveRecordRow(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  const auto at = static_cast<std::ptrdiff_t>(row);
  records_.erase(records_.begin() + at);
  marks_.erase(marks_.begin() + at);
  // An empty filesHints_ means no row has a hint, so there is nothing to erase; otherwise it must
  // shrink along with the records to stay aligned.
  if (!filesHints_.empty()) filesHints_.erase(filesHints_.begin() + at);
  // Settled before endRemoveRows, so a view that repaints or sets a new current row in answer
  // finds the numbering already shifted.
  if (currentRow_ == row) {
    currentRow_ = -1;
  } else if (currentRow_ > row) {
    --currentRow_;
  }
  endRemoveRows();
}

void RomListModel::SetMarked(int row, bool marked) {
  if (IsMarked(row) == marked) return;
  marks_[static_cast<std::size_t>(row)] = marked ? 1 : 0;
  RowChanged(row);
}

void RomListModel::ClearMarks() {
  const auto first = std::find(marks_.begin(), marks_.end(), 1);
  if (first == marks_.end()) return;
  // Sends one signal for the span from the first to the last mark instead of one per row. For
  // marks {0, 1, 0, 1, 0}, top is 1; the reverse search stops one step in, so bottom is 5 - 1 - 1
  // = 3.
  const auto last = std::find(marks_.rbegin(), marks_.rend(), 1);
  const int top = static_cast<int>(first - marks_.begin());
  const int bottom = static_cast<int>(marks_.rend() - last) - 1;
  std::fill(marks_.begin(), marks_.end(), 0);
  emit dataChanged(index(top, 0), index(bottom, kRomListColumns - 1));
}

const std::string& RomListModel::FilesHint(int row) const {
  // The function returns a reference, so the empty answer has to outlive the call.
  static const std::string kNone;
  return filesHints_.empty() ? kNone : filesHints_[static_cast<std::size_t>(row)];
}

bool RomListModel::SizeTooLarge(const RomRecord& record) const {
  // The order of the tests matters: an unset roomOnDisk_ must not be called. Unreadable records
  // are never too large, and an exact fit is allowed: 256 megabits with 256 free stays uncoloured.
  return roomOnDisk_ && record.readable && record.sizeMbit > roomOnDisk_();
}

void RomListModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, kRomListColumns - 1)); }

}  // namespace cs::gui
