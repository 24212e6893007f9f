#pragma once
// Where the main window's controls stand at a given window size. The default
// size is the long-standing fixed layout; a larger window gives the extra
// room to the three lists, a smaller one (down to kMainMinimumSize) takes it
// from the ROM list. Each button, caption and panel keeps its place relative
// to the list it belongs to; the buttons of the top row keep theirs to the
// window's corners.
#include <QRect>
#include <QSize>

namespace cs::gui {

struct MainControls;

inline constexpr QSize kMainDefaultSize{833, 357};
// Small enough for a 1,280x720 screen at 150 % (853x480) and a 1,600x900
// screen at 200 % (800x450), frame and task bar included.
inline constexpr QSize kMainMinimumSize{720, 300};

// The black frames of the three lists.
struct MainListPlaces {
  QRect categoryFrame;
  QRect romFrame;
  QRect zipFrame;
};

// The frames at a window size (sizes below the minimum count as the minimum).
MainListPlaces MainListPlacesAt(QSize windowSize);

// Moves and sizes the window's controls for windowSize.
void PlaceMainControls(const MainControls& c, QSize windowSize);

}  // namespace cs::gui
