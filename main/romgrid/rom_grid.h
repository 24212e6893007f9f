#pragma once
// The ROM list component, used twice in the main window (romList, zipList):
// a table model over rows that each hold a ROM's record and the byte-string
// cells shown for it, a view with the selection
// rules of the ROM lists, a delegate for the flag pictures.
//
// Rows are numbered as in the grid: row 0 is the heading, data rows are 1..n.
// Every data row carries its own selection mark, separate from the current row.
#include <QColor>
#include <QTableView>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/romgrid/flag_pictures.h"
#include "main/romgrid/rom_row.h"

class QCursor;
class QDropEvent;
class QMimeData;

namespace cs::gui {

class RomGridModel;

struct RomGridStyle {
  int fontPixelSize = 12;  // bold Arial
  int rowHeight = 17;
  bool flatScrollBar = false;
  std::array<int, 8> columnWidths{168, 42, 40, 124, 127, 64, 64, 64};
};

class RomGrid : public QTableView {
  Q_OBJECT
 public:
  static constexpr int kColumns = 8;

  explicit RomGrid(const RomGridStyle& style, QWidget* parent = nullptr);
  ~RomGrid() override;

  // Headings of row 0 (written once at start).
  void SetHeadings(const std::array<std::string, kColumns>& headings);
  std::string Heading(int col) const;

  // 1 + number of data rows; never below 2 (the placeholder row stays).
  int RowCount() const;
  void SetRowCount(int rows);  // new rows are empty, unmarked

  // Replaces every data row at once (rows 1..n in the given order, all
  // unmarked); no rows leaves the placeholder. The row count changes as with
  // SetRowCount.
  void SetDataRows(std::vector<RomRow> rows);

  // Row 0 is the heading; cells outside the list read as empty and ignore writes.
  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  // The ROM of a data row; an empty record (no path) for the placeholder or a
  // row outside the list.
  const cs::RomRecord& RecordAt(int row) const;
  FlagKind Flag(int row) const;
  void SetFlag(int row, FlagKind flag);  // FlagKind::None is the empty picture
  // Sets the Files cell's colour and tooltip (RomRow::filesHint); empty for none.
  void SetFilesHint(int row, const std::string& hint);

  // Back to the placeholder only: row count 2, row 1 with all cells empty and
  // the empty picture. Leaves row 1's mark.
  void ResetToPlaceholder();
  bool IsPlaceholderOnly() const;

  bool IsMarked(int row) const;
  void SetMarked(int row, bool marked);
  void ClearMarks();
  std::vector<int> MarkedRows() const;  // ascending

  // Removes one data row with its mark (the placeholder remains when it was the last).
  void RemoveDataRow(int row);
  // Clears every row's record, cell texts and picture, keeping the row count.
  void ClearCells();

  int CurrentRow() const;  // 1..n
  void SetCurrentRow(int row);

  // The (column, row) under a point of the viewport, nullopt for none.
  std::optional<std::pair<int, int>> CellAt(const QPoint& viewportPoint) const;

  // Font colour per cell, asked for at every paint; nullopt = normal colour.
  using CellColorProvider = std::function<std::optional<QColor>(int col, int row, const std::string& text)>;
  void SetCellColorProvider(CellColorProvider provider);

  // Right press marks the row under the pointer (ROM list) or changes nothing (zip list).
  void SetRightPressMarksRow(bool marks);

  // Drop targets: accepts(source) decides whether a drag from source may drop
  // here; dropped(source, viewportPoint) runs the drop. Unset: refuse all.
  // The grid itself refuses only drags that carry no rows of a ROM list; a list
  // never takes a drag from itself, so accepts must answer false for this.
  // source is the dragging grid (nullptr if it cannot be told).
  using DropAccepts = std::function<bool(const RomGrid* source)>;
  using DropHandler = std::function<void(const RomGrid* source, const QPoint& viewportPoint)>;
  void SetDropHandlers(DropAccepts accepts, DropHandler dropped);

  // Sort state of heading clicks (column 0 ascending at start).
  int SortColumn() const;
  bool SortAscending() const;
  // The same as a click on heading col.
  void SortByHeadingClick(int col);

  // Repaints at once (before long work).
  void RepaintNow();

  RomGridModel* romModel() const { return model_; }

  // The MIME type of a drag of marked rows; QDrag's source is the dragging grid.
  static const char* DragMimeType();
  // The drag payload: the marked rows (ascending) and the grid they come from.
  static QMimeData* NewDragData(const RomGrid* source, const std::vector<int>& rows);
  // The grid a drag comes from: event->source(), or the one named in the
  // payload; nullptr for drags from elsewhere.
  static const RomGrid* DragSourceOf(const QDropEvent* event);
  // The rows a drag carries; empty for foreign data.
  static std::vector<int> DraggedRows(const QMimeData* data);

  // The cursors of drags of this grid's rows: accepted over a place that takes
  // them, refused over one that does not. Null cursors (files missing, or no
  // call) leave the platform's own.
  void SetDragCursors(const QCursor& accepted, const QCursor& refused);

  // Qt's type-ahead search would move the current row; a ROM list has none.
  void keyboardSearch(const QString& search) override;

 signals:
  // The list's click event: a left press on a data row (at the press, before
  // any drag), keyboard moves of the current row, a right press that changes it.
  void rowClicked();
  // A right press; the pop-up menu opens at globalPos.
  void contextMenuRequested(const QPoint& globalPos);

 protected:
  // Runs the drag of rows (blocks until the drop); tests replace it.
  virtual void BeginRowDrag(const std::vector<int>& rows);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Drags over the heading row and the scroll bar count as drags over the list.
  bool event(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // A right press on the heading opens the pop-up menu too.
  bool eventFilter(QObject* watched, QEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  // No horizontal scrolling at all: the columns beyond the right edge hold data, not sights.
  void updateGeometries() override;

 private:
  Qt::SortOrder SortOrder() const;
  // The left-button selection rules of a press on a data row.
  void PressRow(int row, Qt::KeyboardModifiers modifiers);

  RomGridModel* model_;
  // implementation state (anchor, drag start, providers) lives in the .cpp's Impl
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cs::gui
