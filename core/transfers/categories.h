#pragma once
// Categories are the folders directly inside RomDir; "-" stands for RomDir
// itself. Moving a ROM into one takes its whole file set along (the window's
// drop onto the category list and the command line's move verb).
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/settings/places.h"

namespace cs {

// The entry that stands for RomDir itself.
inline constexpr const char* kRomDirCategory = "-";

// romDir for "-", else romDir + category + separator.
std::string CategoryDirectory(const std::string& romDir, const std::string& category);

// RomDir, then each of its visible category folders, in the order
// ListSubdirectories gives them: the directories of a view of all categories.
// Throws FileSystemError when romDir cannot be listed.
std::vector<std::string> AllCategoryDirectories(const std::string& romDir);

// The category whose directory is dir: "-" for romDir, else the folder's name;
// empty for a directory that is no category of romDir.
std::string CategoryOfDirectory(const std::string& romDir, const std::string& dir);

// Whether a ROM named base ("GAME") has an image of any form in a directory
// the ROM list shows: CurrentDir, or with allCategories RomDir and every category.
bool RomImageShown(const Places& places, const std::string& base);

// "-" or a name that is one acceptable file name (what a user may type as a category).
bool IsUsableCategoryName(const std::string& category);

struct CategoryMove {
  bool moved = false;         // every file of the ROM is in targetDir now
  bool alreadyThere = false;  // the category is the ROM's own directory: nothing to do
  std::string targetDir;
  OperationReport report;  // every file not moved, or the ROM when none could be
};

// Moves every file of romPath's base in its directory into the category's
// directory (created one level when missing). Not moved: a ROM without a
// base name, a target that is its own directory, or a name already there
// (the files before it stay moved), each in the report with why. It holds
// the collection lock (see BeginChange). Throws FileSystemError as the moves do.
CategoryMove MoveRomToCategory(const Places& places, const std::string& romPath, const std::string& category);

}  // namespace cs
