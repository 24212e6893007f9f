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
  explicit RowDragData(const RomGrid* source) : source_(source) {
    // What a drop takes are the source's marked rows as they stand at the drop.
    setData(QString::fromLatin1(RomGrid::DragMimeType()), QByteArray());
  }
  const RomGrid* Source() const { return source_; }

 private:
  QPointer<const RomGrid> source_;
};

}  // namespace

const char* RomGrid::DragMimeType() { return "application/x-cartshelf-rom-rows"; }

QMimeData* RomGrid::NewDragData(const RomGrid* source) { return new RowDragData(source); }

const RomGrid* RomGrid::DragSourceOf(const QDropEvent* event) {
  if (const auto* grid = qobject_cast<const RomGrid*>(event->source())) return grid;
  if (const auto* data = dynamic_cast<const RowDragData*>(event->mimeData())) return data->Source();
  return nullptr;
}

void RomGrid::SetDragCursors(const QCursor& accepted, const QCursor& refused) {
  impl_->acceptedCursor = accepted.pixmap();
  impl_->refusedCursor = refused.pixmap();
}

void RomGrid::BeginRowDrag(const std::vector<int>& /*rows*/) {
  auto* drag = new QDrag(this);
  drag->setMimeData(NewDragData(this));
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
