#pragma once
// The program's icon (three cartridges on a shelf) for its windows and the
// task bar: the PNG sizes that are installed into the icon theme, compiled
// into the program so the build folder shows it too.
#include <QIcon>

namespace cs::gui {

QIcon ProgramIcon();

}  // namespace cs::gui
