#pragma once
// The saves folder of the zip disk: the menu of today's flash carts keeps the
// save of <dir>/<base>.z64 as <dir>/saves/<base>.sav. A card written on
// another system may spell the folder "SAVES" or "Saves"; every spelling is
// the same folder to the menu, so here too: a save is looked for in each and
// replaced where it lies, and a new folder is made only when there is none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_listing.h"

namespace cs {

inline constexpr const char* kSavesFolderName = "saves";
inline constexpr const char* kDiskSaveExtension = "sav";

// The sub-directories of dir named "saves" in any letter case, as directory
// values: the exact spelling first, then in byte order. Empty when there is
// none or dir does not exist. Throws FileSystemError when dir cannot be read.
std::vector<std::string> SavesFolders(const std::string& dir);

// True for "<base>.sav" (the extension in any case, one "." in the name).
bool IsDiskSaveNameOf(std::string_view name, std::string_view base);

// The disk save of the ROM at romPath: <base>.sav in the first saves folder
// beside the ROM that holds one; nullopt when none does.
std::optional<std::string> FindDiskSave(const std::string& romPath);

// Every disk save of the ROM: each "<base>.sav" of every saves folder beside
// it (what a delete of the ROM removes).
std::vector<std::string> DiskSavesOf(const std::string& romPath);

// Where the disk save of romPath is written: over the one there already, else
// as <base>.sav in the first saves folder, else in a new "saves" folder.
std::string DiskSaveTarget(const std::string& romPath);

// The disk saves of many ROMs of one directory from one reading of its saves
// folders (a list fill). The folders are read at the first question.
class DiskSaveIndex {
 public:
  explicit DiskSaveIndex(std::string romDir) : romDir_(std::move(romDir)) {}
  const std::string& romDir() const { return romDir_; }
  // The path of base's disk save, as FindDiskSave would find it; nullopt for none.
  std::optional<std::string> SaveOf(std::string_view base);
  // Every disk save of base, as DiskSavesOf finds them.
  std::vector<std::string> AllSavesOf(std::string_view base);

 private:
  const std::vector<DirectorySnapshot>& Folders();

  std::string romDir_;
  std::optional<std::vector<DirectorySnapshot>> folders_;
};

}  // namespace cs
