#pragma once
// The directory values the core works on, and how the zip disk keeps saves.
// The main window owns one of these and passes it to every core call; the
// core itself keeps no state.
#include <string>

#include "core/home_save_form.h"
#include "core/zip_layout.h"

namespace cs {

struct Places {
  std::string zipDir;      // root of the zip disk, ends in the separator
  std::string romDir;      // the ROM directory, ends in the separator
  std::string ramDir;      // saves and side files, ends in the separator
  std::string currentDir;  // directory shown in the ROM list
  ZipLayout zipLayout = ZipLayout::SavesBeside;
  HomeSaveForm homeSaves = HomeSaveForm::Console;  // how RamDir keeps battery saves
};

}  // namespace cs
