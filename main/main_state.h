#pragma once
// The state values of the main window. TMain owns the one instance for the
// whole run and hands it by reference to the units that read or change it.
#include <cstdint>
#include <string>

#include "core/places.h"

namespace cs::gui {

struct MainState {
  std::string AppDir;   // working directory at program start, ends in the separator
  std::string IniPath;  // AppDir + "cshelf.ini"
  cs::Places places;    // ZipDir, RomDir, RamDir, CurrentDir
  // Whether ZipDir / RomDir existed at the last watch tick.
  bool ZipPresent = false;
  bool RomDirPresent = false;
  // -1, or the category row that was current when a ROM-list drag first hovered
  // over the category list. 0 until start-up, so the category list ignores
  // clicks before it is built.
  int SavedDirRow = 0;
  // Free megabits on the zip disk as of the latest fill of either list.
  std::uint32_t ZipFree = 0;
};

}  // namespace cs::gui
