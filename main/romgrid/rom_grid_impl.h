#pragma once
// State of a RomGrid shared by its source files (look, selection rules, drag).
#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <vector>

#include "main/romgrid/rom_grid.h"

namespace cs::gui {

struct RomGrid::Impl {
  RomGridStyle style;
  // The row a Shift+press ranges from.
  int anchor = 0;
  bool rightPressMarksRow = false;
  // The cursors of drags from this grid over places that take or refuse them.
  QPixmap acceptedCursor;
  QPixmap refusedCursor;
  DropAccepts dropAccepts;
  DropHandler dropHandler;
  // The heading's pop-up menu and its entry that shows the File column.
  QMenu* headingMenu = nullptr;
  QAction* fileColumnEntry = nullptr;
  int sortColumn = 0;
  bool sortAscending = true;

  // Set by a left press, cleared by the release or the drag it starts.
  bool dragArmed = false;
  QPoint pressPoint;
  std::vector<int> pressMarks;
  // A plain press on a marked row: the row that alone stays marked if the
  // release comes without a drag; -1 for none.
  int markOnlyAtRelease = -1;
  // The key whose release keeps the marks (the A of Ctrl+A); 0 for none.
  int keepMarksAtRelease = 0;

  // A drop is taken when it carries list rows and dropAccepts says yes.
  bool AcceptsDrop(const QDropEvent* event) const;
};

}  // namespace cs::gui
