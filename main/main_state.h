#pragma once
// The state values of the main window. MainWindow owns the one instance for the
// whole run; only the window's own files change it.
#include <cstdint>
#include <string>

#include "core/settings/places.h"

namespace cs::gui {

struct MainState {
  std::string appDir;   // working directory at program start, ends in the separator
  std::string iniPath;  // the settings file: appDir + "cshelf.ini" when that exists, see SettingsFilePath
  cs::Places places;    // ZipDir, RomDir, RamDir, CurrentDir
  // Whether ZipDir / RomDir existed at the last watch tick.
  bool zipPresent = false;
  bool romDirPresent = false;
  // Free megabits on the zip disk as of the latest fill of either list.
  std::uint32_t zipFree = 0;
};

}  // namespace cs::gui
