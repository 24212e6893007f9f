#pragma once
// Renaming a ROM everywhere its files lie: the image with the side files
// beside it, the saves, notes, cheats and link in RamDir, the backups of its
// saves in RamDir/backup, and the pictures in RamDir/screens and
// RamDir/boxart. The window's "Rename" and the command line's rename verb
// both run this.
#include <string>
#include <vector>

#include "core/operation_report.h"
#include "core/places.h"

namespace cs {

// The four folders in the order they are renamed in.
std::vector<std::string> RenameFolders(const Places& places, const std::string& romPath);

struct FolderRename {
  std::string dir;
  bool renamed = false;  // every file of the old base in dir now has the new one (also when dir held none)
};

struct RomRename {
  // The new name is not one plain base name (see IsAcceptableBaseName): no file was touched.
  bool refused = false;
  // No ROM (an empty path) or the new base is the old one: nothing to do, no file touched.
  bool unchanged = false;
  std::vector<FolderRename> folders;  // one per folder of RenameFolders, in that order
  // No backup of the old base's saves is left behind (also when there was none).
  bool backupsRenamed = false;
  // Every file not renamed, with why (a name in the way, a failed rename).
  OperationReport report;
};

// Renames romPath's base to newBase in each folder, each whatever the one
// before it did (nothing is rolled back). Right after RamDir come the save
// backups, which follow the saves only when all of them were renamed: the
// backups of a save left under its old name stay beside it. Throws
// FileSystemError as the renames do (the folders after it are then left as
// they are).
RomRename RenameRomEverywhere(const Places& places, const std::string& romPath, const std::string& newBase);

}  // namespace cs
