#pragma once
// Where the zip disk keeps a ROM's saves. The old backup device reads them
// beside the ROM under their PC extensions; the open-source menu of today's
// flash carts reads one "<base>.sav" per ROM from a "saves" folder beside it.
#include <optional>
#include <string>
#include <string_view>

namespace cs {

enum class ZipLayout {
  SavesBeside,  // <dir>/<base>.eep, .sra, .fla, .mpk, ... beside <dir>/<base>.v64
  SavesFolder,  // <dir>/saves/<base>.sav for <dir>/<base>.v64
};

// The settings key (section "Files") and its two values; a file without the
// key was written before the layout could be chosen and means SavesBeside.
inline constexpr const char* kZipLayoutKey = "ziplayout";
inline constexpr const char* kSavesBesideValue = "beside";
inline constexpr const char* kSavesFolderValue = "savesfolder";

// "beside" or "savesfolder".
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
