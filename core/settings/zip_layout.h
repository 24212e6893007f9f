#pragma once
// Where the zip disk keeps a ROM's saves. The old backup device reads them
// beside the ROM under their PC extensions; the open-source menu of today's
// flash carts reads one "<base>.sav" per ROM from a "saves" folder beside it,
// or beside the ROM itself with that folder off; the EverDrive 64's own menu
// keeps every game's save in one folder at the card's root.
#include <optional>
#include <string>
#include <string_view>

namespace cs {

enum class ZipLayout {
  kSavesBeside,  // <dir>/<base>.eep, .sra, .fla, .mpk, ... beside <dir>/<base>.v64
  kSavesFolder,  // <dir>/saves/<base>.sav for <dir>/<base>.v64
  kSavBeside,    // <dir>/<base>.sav beside <dir>/<base>.v64
  kEverDrive,    // <card root>/ED64/gamedata/<base>.eep, .srm or .fla, whichever folder <base>.v64 lies in
};

// True for the layouts that keep one file per save in the cartridge's own
// form: a save goes there converted from the home form, and comes back so.
bool HoldsOneCartridgeSave(ZipLayout layout);

// The settings key (section "Files") and its values; a file without the
// key was written before the layout could be chosen and means SavesBeside.
inline constexpr const char* kZipLayoutKey = "ziplayout";
inline constexpr const char* kSavesBesideValue = "beside";
inline constexpr const char* kSavesFolderValue = "savesfolder";
inline constexpr const char* kSavBesideValue = "savbeside";
inline constexpr const char* kEverDriveValue = "everdrive";

// Every layout, in the order the configuration dialog offers them.
inline constexpr ZipLayout kZipLayouts[] = {ZipLayout::kSavesBeside, ZipLayout::kSavesFolder, ZipLayout::kSavBeside,
                                            ZipLayout::kEverDrive};

// "beside", "savesfolder", "savbeside" or "everdrive".
const char* ZipLayoutValue(ZipLayout layout);

// The layout a value names (blanks around it and ASCII case ignored); nullopt
// for any other text.
std::optional<ZipLayout> ParseZipLayout(std::string_view value);

// The layout a settings value stands for: a value that names none (an empty
// or hand-edited one) is taken as SavesBeside, the layout every older version
// used and the one that never puts a save where the old device cannot see it.
ZipLayout ZipLayoutOfSetting(std::string_view value);

// The layout settingsFile keeps in section "Files"; SavesBeside when the file
// or the key is missing. Throws FileSystemError when the file exists but
// cannot be read.
ZipLayout ReadZipLayout(const std::string& settingsFile);

// Stores the layout's value under its key. Throws FileSystemError.
void WriteZipLayout(const std::string& settingsFile, ZipLayout layout);

// How the configuration dialog names each layout.
const char* ZipLayoutCaption(ZipLayout layout);

}  // namespace cs
