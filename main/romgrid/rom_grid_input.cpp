// Selection rules of the ROM list: mouse presses, key releases and navigation.
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "main/romgrid/rom_grid.h"
#include "main/romgrid/rom_grid_impl.h"

namespace cs::gui {

namespace {
// The press is a drag once the pointer has gone this far on either axis.
constexpr int kDragThreshold = 5;
}  // namespace

void RomGrid::PressRow(int row, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  if (!ctrl && !shift && IsMarked(row)) {
    // The marks stay until the release, so that a drag from here carries them all.
    SetCurrentRow(row);
    impl_->markOnlyAtRelease = row;
    return;
  }
  int unmark = -1;
  if (!ctrl) {
    ClearMarks();
  } else if (IsMarked(row)) {
    unmark = row;
  }
  const int anchor = std::clamp(impl_->anchor, 0, RowCount() - 1);
  SetCurrentRow(row);
  if (shift) impl_->anchor = anchor;  // SetCurrentRow moved it; a range keeps its start
  const int first = shift ? std::min(anchor, row) : row;
  const int last = shift ? std::max(anchor, row) : row;
  for (int r = first; r <= last; ++r) SetMarked(r, true);
  if (unmark >= 0) SetMarked(unmark, false);
}

void RomGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QModelIndex cell = indexAt(point);
  const bool overRow = cell.isValid();
  impl_->markOnlyAtRelease = -1;
  if (event->button() == Qt::LeftButton) {
    if (overRow) {
      PressRow(cell.row(), event->modifiers());
      emit RowClicked();
    }
    impl_->dragArmed = true;
    impl_->pressPoint = point;
    impl_->pressMarks = MarkedRows();
    event->accept();
    return;
  }
  if (event->button() == Qt::RightButton) {
    if (impl_->rightPressMarksRow && overRow) {
      const int before = CurrentRow();
      SetCurrentRow(cell.row());
      RepaintNow();
      ClearMarks();
      SetMarked(cell.row(), true);
      if (CurrentRow() != before) emit RowClicked();
    }
    emit ContextMenuRequested(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  event->ignore();
}

bool RomGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::RightButton) {
      // The heading is no row: nothing changes, but its own menu opens.
      impl_->headingMenu->popup(press->globalPosition().toPoint());
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void RomGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a press like any other.
  mousePressEvent(event);
}

void RomGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!impl_->dragArmed || !event->buttons().testFlag(Qt::LeftButton)) return;
  const QPoint moved = event->position().toPoint() - impl_->pressPoint;
  if (std::abs(moved.x()) < kDragThreshold && std::abs(moved.y()) < kDragThreshold) return;
  impl_->dragArmed = false;
  impl_->markOnlyAtRelease = -1;
  BeginRowDrag(impl_->pressMarks);
}

void RomGrid::mouseReleaseEvent(QMouseEvent* event) {
  impl_->dragArmed = false;
  if (impl_->markOnlyAtRelease >= 0 && event->button() == Qt::LeftButton) {
    // A click without a drag on a marked row: that row alone stays marked.
    const int row = impl_->markOnlyAtRelease;
    impl_->markOnlyAtRelease = -1;
    ClearMarks();
    if (row < RowCount()) SetMarked(row, true);
  }
  event->accept();
}

void RomGrid::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    for (int row = 0; row < RowCount(); ++row) SetMarked(row, true);
    // The release of A must not take the marks back, whichever key is let go first.
    impl_->keepMarksAtRelease = event->key();
    event->accept();
    return;
  }
  const bool menuKey =
      event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (menuKey) {
    const QModelIndex current = currentIndex();
    const QPoint at = current.isValid() ? visualRect(current).center() : QPoint(4, 4);
    emit ContextMenuRequested(viewport()->mapToGlobal(at));
    event->accept();
    return;
  }
  const int before = CurrentRow();
  QTableView::keyPressEvent(event);
  if (CurrentRow() == before) return;
  if (!event->modifiers().testFlag(Qt::ShiftModifier)) impl_->anchor = CurrentRow();
  emit RowClicked();
}

void RomGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  // Windows repeats only the key-down of a held key; a repeated release is noise.
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control) return;
  if (event->key() == impl_->keepMarksAtRelease) {
    impl_->keepMarksAtRelease = 0;
    return;
  }
  // Keys that give commands (Enter, F2, Delete, F5, the menu key) leave the marks as they are.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_Delete:
    case Qt::Key_F5:
    case Qt::Key_F10:
    case Qt::Key_Menu:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return;
    default: break;
  }
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::ShiftModifier || held == Qt::ControlModifier) return;
  ClearMarks();
  SetMarked(CurrentRow(), true);
}

QModelIndex RomGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  switch (cursorAction) {
    case MoveLeft:
    case MoveRight:
    case MoveNext:
    case MovePrevious:
      // Rows only: the columns beyond the right edge must never scroll into view.
      return current;
    case MoveHome: return model()->index(0, 0);
    case MoveEnd: return model()->index(RowCount() - 1, 0);
    default: {
      const QModelIndex moved = QTableView::moveCursor(cursorAction, modifiers);
      return moved.isValid() ? model()->index(moved.row(), 0) : current;
    }
  }
}

}  // namespace cs::gui
