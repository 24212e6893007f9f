// Drags of marked rows out of a ROM list and drops onto one.
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include "main/romgrid/list_drag_events.h"
#include "main/romgrid/rom_grid.h"
#include "main/romgrid/rom_grid_impl.h"

namespace cs::gui {

namespace {

// The payload names its grid as well, since QDropEvent::source() only knows
// drags that QDrag is running (not, say, a drop synthesised by a test).
class RowDragData : public QMimeData {
 public:
  RowDragData(const RomGrid* source, const std::vector<int>& rows) : source_(source), rows_(rows) {
    QByteArray text;
    for (int row : rows) text += QByteArray::number(row) + ' ';
    setData(QString::fromLatin1(RomGrid::DragMimeType()), text.trimmed());
  }
  const RomGrid* source() const { return source_; }
  const std::vector<int>& rows() const { return rows_; }

 private:
  QPointer<const RomGrid> source_;
  std::vector<int> rows_;
};

}  // namespace

const char* RomGrid::DragMimeType() { return "application/x-cartshelf-rom-rows"; }

QMimeData* RomGrid::NewDragData(const RomGrid* source, const std::vector<int>& rows) {
  return new RowDragData(source, rows);
}

const RomGrid* RomGrid::DragSourceOf(const QDropEvent* event) {
  if (const auto* grid = qobject_cast<const RomGrid*>(event->source())) return grid;
  if (const auto* data = dynamic_cast<const RowDragData*>(event->mimeData())) return data->source();
  return nullptr;
}

std::vector<int> RomGrid::DraggedRows(const QMimeData* data) {
  if (const auto* rows = dynamic_cast<const RowDragData*>(data)) return rows->rows();
  return {};
}

void RomGrid::SetDragCursors(const QCursor& accepted, const QCursor& refused) {
  impl_->acceptedCursor = accepted.pixmap();
  impl_->refusedCursor = refused.pixmap();
}

void RomGrid::BeginRowDrag(const std::vector<int>& rows) {
  auto* drag = new QDrag(this);
  drag->setMimeData(NewDragData(this, rows));
  if (!impl_->acceptedCursor.isNull()) drag->setDragCursor(impl_->acceptedCursor, Qt::CopyAction);
  if (!impl_->refusedCursor.isNull()) drag->setDragCursor(impl_->refusedCursor, Qt::IgnoreAction);
  drag->exec(Qt::CopyAction);
}

void RomGrid::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

bool RomGrid::Impl::AcceptsDrop(const QDropEvent* event) const {
  const bool carriesRows = event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(DragMimeType()));
  return carriesRows && dropAccepts && dropAccepts(DragSourceOf(event));
}

void RomGrid::dragMoveEvent(QDragMoveEvent* event) {
  if (impl_->AcceptsDrop(event)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void RomGrid::dropEvent(QDropEvent* event) {
  if (!impl_->AcceptsDrop(event)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (impl_->dropHandler) impl_->dropHandler(DragSourceOf(event), event->position().toPoint());
}

bool RomGrid::event(QEvent* event) {
  return PassDragToViewport(*this, event, [this](QEvent* moved) { return viewportEvent(moved); }) ||
         QTableView::event(event);
}

}  // namespace cs::gui
