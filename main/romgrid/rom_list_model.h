#pragma once
// The rows of one ROM list: one RomRecord per row, in the order the fill gave
// them (the sort proxy in front of it decides what the list shows). Every
// text, sort key, colour, picture and tooltip is computed from the record when
// asked for; a row keeps only what a record does not hold: its selection mark,
// and on the zip list the states of its saves that differ from home.
// Rows are 0-based.
#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rom/rom_record.h"
#include "main/romgrid/flag_pictures.h"
#include "main/romgrid/rom_list_columns.h"

namespace cs::gui {

class RomListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    // The cell's sort key as bytes (QByteArray), apart from the shown text.
    kSortKeyRole = Qt::UserRole + 1,
    // The row's selection mark (bool).
    kMarkedRole,
  };

  // The free megabits on the zip disk, asked for at every paint; a size above it is maroon.
  using RoomOnDisk = std::function<std::uint32_t()>;

  explicit RomListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Every row at once, unmarked, as one model reset. filesHints is empty or
  // holds one text per record: the states of its saves that differ from home
  // ("GAME.EEP: newer on disk", one per line), empty for none.
  void SetRecords(std::vector<RomRecord> records, std::vector<std::string> filesHints = {});
  const std::vector<RomRecord>& Records() const { return records_; }
  const RomRecord& RecordAt(int row) const { return records_[static_cast<std::size_t>(row)]; }
  // New save states for the rows as they stand (same form as SetRecords').
  void SetFilesHints(std::vector<std::string> filesHints);
  void RemoveRecordRow(int row);

  bool IsMarked(int row) const { return marks_[static_cast<std::size_t>(row)] != 0; }
  void SetMarked(int row, bool marked);
  void ClearMarks();

  // The row painted as current (or -1); the view keeps it in step.
  void SetCurrentRow(int row) { currentRow_ = row; }
  void SetRoomOnDisk(RoomOnDisk room) { roomOnDisk_ = std::move(room); }
  // The ROM directory whose categories the rows' tooltips name (a list of
  // every category at once); empty names none.
  void SetCategoryRoot(std::string romDir) { categoryRoot_ = std::move(romDir); }

  // What a heading click orders the rows by in column: the bytes as the list
  // shows them (the flag column has none, so it sorts by the columns to its right).
  std::string SortKey(int row, RomListColumn column) const;

 private:
  const std::string& FilesHint(int row) const;
  bool SizeTooLarge(const RomRecord& record) const;
  void RowChanged(int row);

  std::vector<RomRecord> records_;
  std::vector<char> marks_;
  std::vector<std::string> filesHints_;  // empty, or one per record
  int currentRow_ = -1;
  RoomOnDisk roomOnDisk_;
  std::string categoryRoot_;
};

// The Files cell's text: "MENU" for a flash cart's menu program (no game, and no delete takes it).
std::string FilesText(const RomRecord& record);

// The tooltip of a damaged file's "Error !" row: its file name and why it did not read.
std::string DamageHint(const RomRecord& record);
// The tooltip of a row's cells that tell nothing else: the file name, and on
// the next line the folder it lies in.
std::string FileHint(const RomRecord& record);
// FileHint, and below it "Category: <name>" for a ROM in romDir ("-") or one of its categories.
std::string FileHintWithCategory(const RomRecord& record, const std::string& romDir);

}  // namespace cs::gui
