#pragma once
// The directory values the core works on, and how the zip disk keeps saves.
// The main window owns one of these and passes it to every core call; the
// core itself keeps no state.
#include <string>

#include "core/settings/home_save_form.h"
#include "core/settings/zip_layout.h"

namespace cs {

struct Places {
  // Each ends in the separator, or is empty where the user has not chosen it yet.
  std::string zipDir;      // root of the zip disk
  std::string romDir;      // the ROM directory
  std::string ramDir;      // saves and side files
  std::string currentDir;  // directory shown in the ROM list
  // The ROM list shows RomDir and every category at once; currentDir is RomDir then.
  bool allCategories = false;
  ZipLayout zipLayout = ZipLayout::kSavesBeside;
  // This user's state directory, ending in the separator: where the
  // directories seen as volume roots are kept (disk_presence.h). Empty keeps
  // them for this run only.
  std::string stateDir = {};
  HomeSaveForm homeSaves = HomeSaveForm::kConsole;  // how RamDir keeps battery saves
};

}  // namespace cs
