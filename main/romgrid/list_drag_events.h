#pragma once
// A list takes drops on all of itself, not only on its rows: the window system
// gives a drag over the heading row, the scroll bar or the frame to the list
// widget (only its viewport handles drags), where the scroll area would let
// it fall. Such a drag is handled as if it were over the viewport, at the same
// screen point, so that one set of handlers decides.
#include <functional>

class QAbstractScrollArea;
class QEvent;

namespace cs::gui {

// For a drag event (enter, move, leave, drop) that reached list itself: hands
// a copy placed in the viewport's coordinates to viewportEvent (the list's own
// viewport handler), copies back whether it was accepted and the drop action,
// and returns true. Any other event: false, untouched.
//
// The copy goes to the handler directly, not through the application: the
// application delivers every drag event after the enter to the widget that
// took the enter (here the list), never to the one it is sent to.
bool PassDragToViewport(QAbstractScrollArea& list, QEvent* event, const std::function<bool(QEvent*)>& viewportEvent);

}  // namespace cs::gui
