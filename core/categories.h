#pragma once
// Categories are the folders directly inside RomDir; "-" stands for RomDir
// itself. Moving a ROM into one takes its whole file set along (the window's
// drop onto the category list and the command line's move verb).
#include <string>

#include "core/operation_report.h"
#include "core/places.h"

namespace cs {

// The entry that stands for RomDir itself.
inline constexpr const char* kRomDirCategory = "-";

// romDir for "-", else romDir + category + separator.
std::string CategoryDirectory(const std::string& romDir, const std::string& category);

// "-" or a name that is one acceptable file name (what a user may type as a category).
bool IsUsableCategoryName(const std::string& category);

struct CategoryMove {
  bool moved = false;
  std::string targetDir;
  OperationReport report;  // the ROM, when it was not moved
};

// Moves every file of romPath's base in its directory into the category's
// directory (created one level when missing). Not moved: a ROM without a
// base name, a target that is its own directory, or a name already there
// (the files before it stay moved). Throws FileSystemError as the moves do.
CategoryMove MoveRomToCategory(const Places& places, const std::string& romPath, const std::string& category);

}  // namespace cs
