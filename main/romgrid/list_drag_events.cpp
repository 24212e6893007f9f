/*
 * Sorts drag events by type, so that one template can rebuild enter, move and drop events alike.
 */
#include "main/romgrid/list_drag_events.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>

namespace cs::gui {

namespace {

template <typename DragEvent>
void Pass(QAbstractScrollArea& list, DragEvent* event, const std::function<bool(QEvent*)>& viewportEvent) {
  // With the viewport at (0, 17), a point (30, 5) on the heading becomes (30, -12).
  const QPoint at = list.viewport()->mapFrom(&list, event->position().toPoint());
  DragEvent moved(at, event->possibleActions(), event->mimeData(), event->buttons(), event->modifiers());
  // The copy starts in the original's state, so a handler that sets nothing changes nothing.
  moved.setDropAction(event->dropAction());
  moved.setAccepted(event->isAccepted());
  viewportEvent(&moved);
  event->setDropAction(moved.dropAction());
  event->setAccepted(moved.isAccepted());
}

}  // namespace

bool PassDragToViewport(QAbstractScrollArea& list, QEvent* event, const std::function<bool(QEvent*)>& viewportEvent) {
  switch (event->type()) {
    case QEvent::DragEnter: Pass(list, static_cast<QDragEnterEvent*>(event), viewportEvent); return true;
    case QEvent::DragMove: Pass(list, static_cast<QDragMoveEvent*>(event), viewportEvent); return true;
    case QEvent::Drop: Pass(list, static_cast<QDropEvent*>(event), viewportEvent); return true;
    // A leave carries no position, so it needs no copy.
    case QEvent::DragLeave: viewportEvent(event); return true;
    default: return false;
  }
}

}  // namespace cs::gui
