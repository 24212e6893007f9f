#pragma once
// The saves on the zip disk against those at home (RamDir): for each ROM on
// the disk and each of its save files, whether the two copies are the same,
// which one is newer, or on which side it is missing; and which ROMs of the
// disk the collection does not hold.
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_listing.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_record.h"
#include "core/saves/saves_folder.h"
#include "core/settings/places.h"

namespace cs {

enum class SaveState { kSame, kNewerOnDisk, kNewerAtHome, kOnlyOnDisk, kOnlyAtHome };

// "same", "newer on disk", "newer at home", "only on disk", "only at home".
const char* SaveStateText(SaveState state);

struct SaveComparison {
  // As the disk names it (a disk save with its folder: "saves/Game.sav"), or
  // as home does when only there.
  std::string saveName;
  SaveState state = SaveState::kSame;
};

// True when some save of the list is not the same on both sides.
bool AnySaveDiffers(const std::vector<SaveComparison>& saves);

// "GAME.EEP: newer on disk" lines, one per save, for a tooltip.
std::string SaveStatesText(const std::vector<SaveComparison>& saves);

// The saves of each readable record of a zip-list scan against home, in
// record order (an unreadable record has none), as places.zipLayout keeps
// them: beside the ROMs read from disk (the snapshot of the zip disk's root,
// taken only then), or in the saves folders of the zip disk.
//
// Beside the ROMs, every side file of the ROM's base on either side is
// compared, in listing order of the names. In saves folders, the disk save of
// the ROM is compared with the home battery save it comes home over (the one
// ChooseBatterySave picks); the other files at home (a controller pak, a
// second battery save, a cheat list) never travel in this layout and are not
// compared. Equal contents are "same"; when they differ, the later
// modification time is the newer (equal times count as newer at home, the
// side Update would overwrite). Contents are read only when the lengths agree
// and the dates do not.
std::vector<std::vector<SaveComparison>> CompareRecordSaves(const std::vector<RomRecord>& records, const Places& places,
                                                            LazyDirectorySnapshot& disk, const DirectorySnapshot& home);

// For a list of the ROMs of dir: per record, the tooltip text of its saves
// ("GAME.EEP: newer on disk" lines) when some differ from home, else empty;
// from one listing of the disk (sideFiles) and one of RamDir. No texts at all
// when dir is not the zip disk or there is no home apart from it to compare with.
std::vector<std::string> ZipListSaveHints(const std::string& dir, const Places& places,
                                          const std::vector<RomRecord>& records, LazyDirectorySnapshot& sideFiles);

struct DiskRomComparison {
  std::string romPath;  // the ROM on the zip disk
  std::vector<SaveComparison> saves;
  bool inCollection = true;  // a ROM of its base name lies in RomDir or one of its categories
};

// Every ROM file on the zip disk, in listing order, its saves compared as
// places.zipLayout keeps them. Throws FileSystemError when ZipDir, RamDir or
// RomDir cannot be listed.
std::vector<DiskRomComparison> CompareDiskWithHome(const Places& places);

}  // namespace cs
