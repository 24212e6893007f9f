#pragma once
// The rows of one ROM list: a record, eight byte-string cells, a flag picture
// and a selection mark per row, plus the headings. Model rows are 0-based; the
// list's own numbering (heading = row 0) lives in RomGrid.
#include <QAbstractTableModel>
#include <QColor>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/common/colours.h"
#include "main/romgrid/flag_pictures.h"
#include "main/romgrid/rom_row.h"

namespace cs::gui {

class RomGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kColumns = 8;

  enum Role {
    // The cell's bytes (QByteArray): the sort key, apart from the shown text.
    SortKeyRole = Qt::UserRole + 1,
    // The row's selection mark (bool).
    MarkedRole,
  };

  // Font colour of a cell; gridRow counts the heading as row 0.
  using CellColorProvider = std::function<std::optional<QColor>(int col, int gridRow, const std::string& text)>;

  // The colour of the current and the marked rows.
  static QColor HighlightColor() { return QColor(kMarkedRow); }
  static QColor SavesDifferColor() { return QColor(kSavesDiffer); }
  static constexpr int kFilesColumn = 3;

  explicit RomGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void SetHeadings(const std::array<std::string, kColumns>& headings);
  const std::string& Heading(int col) const { return headings_[col]; }

  // Never below one row: the placeholder stays.
  void SetRows(int count);
  const RomRow& RowAt(int row) const { return rows_[row]; }
  bool IsMarked(int row) const { return marks_[row] != 0; }
  // All rows at once, unmarked, with one change signal for the cells (a fill
  // writes thousands); no rows leaves an empty placeholder.
  void ReplaceRows(std::vector<RomRow> rows);
  void SetText(int row, int col, const std::string& text);
  void SetFlag(int row, FlagKind flag);
  void SetFilesHint(int row, const std::string& hint);
  // Empties the record, the cells and the picture of row, keeping its mark.
  void ClearRow(int row);
  void ClearAllCells();
  // Removes a row with its mark; the last row becomes an unmarked placeholder.
  void RemoveRow(int row);

  void SetMarked(int row, bool marked);
  void ClearMarks();

  // The row painted as current (or -1); the view keeps it in step and repaints
  // (this may be called from inside a row removal, so it signals nothing).
  void SetCurrentRow(int row);

  void SetCellColorProvider(CellColorProvider provider) { colorProvider_ = std::move(provider); }

  // Sorts the rows by col, ties by the columns to its right. Rows move whole;
  // persistent indexes (the view's current index) follow their rows.
  void SortRows(int col, bool ascending);

 private:
  bool Highlighted(int row) const;
  // Brings the row count to wanted (at least 1) by change(), signalled as one
  // insertion or removal at the end.
  void ChangeRowCount(int wanted, const std::function<void()>& change);
  void RowChanged(int row);
  std::optional<QColor> CellColor(int col, int gridRow, const std::string& text) const;

  std::array<std::string, kColumns> headings_;
  std::vector<RomRow> rows_;
  // The selection marks, one per row, apart from the rows so a fill hands its
  // rows over as they are.
  std::vector<char> marks_;
  int currentRow_ = -1;
  CellColorProvider colorProvider_;
};

}  // namespace cs::gui
