#pragma once
// The saves folder of the zip disk: the menu of today's flash carts keeps the
// save of <dir>/<base>.z64 as <dir>/saves/<base>.sav. A card written on
// another system may spell the folder "SAVES" or "Saves"; every spelling is
// the same folder to the menu, so here too: a save is looked for in each and
// replaced where it lies, and a new folder is made only when there is none.
//
// The other layouts of one file per save are found here too: "<base>.sav"
// beside the ROM, and the EverDrive 64's "ED64/gamedata/<base>.eep" (".srm",
// ".fla") at the root of its card, the folder that holds "ED64" (the menu's
// own folder, without which the cart does not start), whichever folder of the
// card the ROM lies in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_listing.h"
#include "core/saves/save_type.h"
#include "core/settings/zip_layout.h"

namespace cs {

inline constexpr const char* kSavesFolderName = "saves";
inline constexpr const char* kDiskSaveExtension = "sav";
inline constexpr const char* kEverDriveFolderName = "ED64";
inline constexpr const char* kEverDriveSavesName = "gamedata";

// The sub-directories of dir named "saves" in any letter case, as directory
// values: the exact spelling first, then in byte order. Empty when there is
// none or dir does not exist. Throws FileSystemError when dir cannot be read.
std::vector<std::string> SavesFolders(const std::string& dir);

// True for "<base>.sav" (the extension in any case, one "." in the name).
bool IsDiskSaveNameOf(std::string_view name, std::string_view base);

// True for a save of base as layout names it: "<base>.sav", or with the
// EverDrive "<base>.eep", ".srm" or ".fla" (extensions in any case).
bool IsCardSaveNameOf(std::string_view name, std::string_view base, ZipLayout layout);

// The root of the EverDrive card that holds romDir: romDir or the nearest
// folder above it with an "ED64" folder (in any case); romDir itself when none has.
std::string EverDriveCardRoot(const std::string& romDir);

// The folders layout reads the saves of romDir's ROMs from, in the order they
// are searched: the saves folders, romDir itself, or the EverDrive's gamedata
// folder. Empty when there is none yet.
std::vector<std::string> CardSaveFolders(const std::string& romDir, ZipLayout layout);

// The disk save of the ROM at romPath: <base>.sav in the first saves folder
// beside the ROM that holds one (or as layout keeps it); nullopt when none does.
std::optional<std::string> FindDiskSave(const std::string& romPath, ZipLayout layout = ZipLayout::kSavesFolder);

// Every disk save of the ROM: each "<base>.sav" of every saves folder beside
// it, or each save of its base as layout keeps them (what a delete of the ROM removes).
std::vector<std::string> DiskSavesOf(const std::string& romPath, ZipLayout layout = ZipLayout::kSavesFolder);

// Where the disk save of romPath is written: over the one there already, else
// as <base>.sav in the first saves folder, else in a new "saves" folder.
std::string DiskSaveTarget(const std::string& romPath);

// The same for any layout of one file per save and a save of type (known
// from the header or the catalogue when decisive): beside the ROM as
// <base>.sav, or for the EverDrive <card root>/ED64/gamedata/<base> with the
// type's extension, over a save of the base there already (of a 1 Mbit save
// whose type only its size tells, a ".srm" or a ".fla").
std::string DiskSaveTarget(const std::string& romPath, ZipLayout layout, SaveType type, bool decisive);

// The extension the EverDrive gives a save of type: "eep", "srm" or "fla"; empty for None and Unknown.
std::string EverDriveExtension(SaveType type);

// The disk saves of many ROMs of one directory from one reading of its saves
// folders (a list fill). The folders are read at the first question.
class DiskSaveIndex {
 public:
  explicit DiskSaveIndex(std::string romDir, ZipLayout layout = ZipLayout::kSavesFolder)
      : romDir_(std::move(romDir)), layout_(layout) {}
  const std::string& RomDir() const { return romDir_; }
  // The path of base's disk save, as FindDiskSave would find it; nullopt for none.
  std::optional<std::string> SaveOf(std::string_view base);
  // Every disk save of base, as DiskSavesOf finds them.
  std::vector<std::string> AllSavesOf(std::string_view base);

 private:
  const std::vector<DirectorySnapshot>& Folders();

  std::string romDir_;
  ZipLayout layout_;
  std::optional<std::vector<DirectorySnapshot>> folders_;
};

}  // namespace cs
