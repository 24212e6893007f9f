#pragma once
// The ROM list component, used twice in the main window (romList, zipList): a
// view with the selection rules of the ROM lists over a RomListModel (one
// record per row) seen through RomListOrder (the order heading clicks choose),
// and a delegate for the flag pictures.
//
// Rows are counted from 0 in the order the list shows them. Every row carries
// its own selection mark, separate from the current row. An empty list shows
// no row, only the bar of the current row at the top.
#include <QTableView>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/rom/rom_record.h"
#include "main/romgrid/rom_list_columns.h"
#include "main/romgrid/rom_list_model.h"

class QCursor;
class QDropEvent;
class QMimeData;

namespace cs::gui {

class RomListOrder;

struct RomGridStyle {
  int fontPixelSize = 12;  // bold Arial
  int rowHeight = 17;
  bool flatScrollBar = false;
  std::array<int, kRomListColumns> columnWidths{168, 42, 40, 124, 127, 150};
};

class RomGrid : public QTableView {
  Q_OBJECT
 public:
  explicit RomGrid(const RomGridStyle& style, QWidget* parent = nullptr);
  ~RomGrid() override;

  // The list's rows in the fill's order, for a fill or a refresh of its save states.
  RomListModel& Rows() { return *rows_; }
  const RomListModel& Rows() const { return *rows_; }
  // Shows records (in this order, whatever heading was clicked last) and
  // their save states (see RomListModel::SetRecords); the first row is
  // current and the only marked one. No records empties the list.
  void ShowRecords(std::vector<RomRecord> records, std::vector<std::string> filesHints = {});

  // Shows only the rows whose shown name or file name holds text (any letter
  // case); every other call of the list sees the shown rows alone. Marks of
  // hidden rows are dropped; the current row stays when it is shown, else
  // the first row becomes current.
  void SetFilterText(const QString& text);

  int RowCount() const;
  // The ROM of the current row; nullptr for an empty list.
  const RomRecord* CurrentRecord() const;
  // The ROMs of the marked rows, or of every row, top to bottom.
  std::vector<RomRecord> MarkedRecords() const;
  std::vector<RomRecord> AllRecords() const;
  // Removes the row of the ROM file romPath with its mark; the current row
  // keeps its place (the last row when it was below the new end).
  void RemoveRowOf(const std::string& romPath);

  bool IsMarked(int row) const;
  void SetMarked(int row, bool marked);
  void ClearMarks();
  std::vector<int> MarkedRows() const;  // ascending

  int CurrentRow() const;  // -1 for an empty list
  void SetCurrentRow(int row);

  // The free megabits of the zip disk, asked for at every paint: sizes above it are maroon.
  void SetRoomOnDisk(RomListModel::RoomOnDisk room);

  // The File column: hidden until shown here or by the heading's pop-up menu.
  // Shown, it lies right of Name and the list scrolls sideways to the columns
  // it pushes past the right edge.
  void SetFileColumnShown(bool shown);
  bool FileColumnShown() const;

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

  // Repaints at once (before long work).
  void RepaintNow();

  // The MIME type of a drag of marked rows; QDrag's source is the dragging grid.
  static const char* DragMimeType();
  // The drag payload of source's marked rows.
  static QMimeData* NewDragData(const RomGrid* source);
  // The grid a drag comes from: event->source(), or the one named in the
  // payload; nullptr for drags from elsewhere.
  static const RomGrid* DragSourceOf(const QDropEvent* event);

  // The cursors of drags of this grid's rows: accepted over a place that takes
  // them, refused over one that does not. Null cursors (files missing, or no
  // call) leave the platform's own.
  void SetDragCursors(const QCursor& accepted, const QCursor& refused);

  // Qt's type-ahead search would move the current row; a ROM list has none.
  void keyboardSearch(const QString& search) override;

 signals:
  // The list's click event: a left press on a row (at the press, before any
  // drag), keyboard moves of the current row, a right press that changes it.
  void RowClicked();
  // A right press on the rows; the pop-up menu opens at globalPos.
  void ContextMenuRequested(const QPoint& globalPos);
  // The user showed or hid the File column with the heading's pop-up menu.
  void FileColumnShownChanged(bool shown);

 protected:
  // Runs the drag of the rows marked at the press (blocks until the drop); tests replace it.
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
  // Drags over the heading and the scroll bar count as drags over the list.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // A right press on the heading opens the heading's own pop-up menu (the columns to show).
  bool eventFilter(QObject* watched, QEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  // No horizontal scrolling past the last column with content: the filler
  // column is no sight to scroll to.
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A heading click: sorts by col, again on the same column the other way round.
  void SortByHeading(int col);
  Qt::SortOrder SortOrder() const;
  // The left-button selection rules of a press on a row.
  void PressRow(int row, Qt::KeyboardModifiers modifiers);
  // The model row behind a shown row.
  int ModelRow(int row) const;
  // The filler column at its own width or up to the right edge, whichever is wider.
  void StretchFiller();

  RomListModel* rows_;
  RomListOrder* order_;
  // implementation state (anchor, drag start, handlers) lives in the .cpp's Impl
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cs::gui
