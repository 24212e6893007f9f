#pragma once
// What the transfers do with a ROM's saves under a layout of one save per
// ROM (the saves folder, ".sav" beside the ROM, the EverDrive's gamedata
// folder): the one battery save goes to the card in the cartridge's form,
// converted from the form home keeps it in, and comes back home converted the
// other way, under the extension it has (or should have) there. A save whose
// size fits no save type, or not the game's, stays where it is and is a
// problem; everything that does not travel, or travels under a name the user
// would not expect, is told in notes.
#include <optional>
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/settings/places.h"

namespace cs {

struct SaveCopy {
  std::string source;  // the file copied
  std::string target;  // the path it is copied to, under a name of its own
  // The converted save written to target in place of source's bytes; nullopt
  // when they are source's own (a plain copy, its date kept).
  std::optional<std::string> contents = {};
};

struct SaveCopyPlan {
  std::optional<SaveCopy> copy;
  std::vector<FileProblem> notes;     // files left at home, or copied under an unexpected name
  std::vector<FileProblem> problems;  // saves not copied: their size fits no save type, or not the game's
};

// Copy to Zip for the ROM at romPath (a ROM-list row, sideFiles its Files
// text): of the listed side files in RamDir, the battery save chosen by
// ChooseBatterySave goes to the disk save of the ROM's copy on the zip disk,
// in the cartridge's form; every other listed side file (a controller pak, a
// second battery save, a cheat list, ...) stays at home with a note. Throws
// FileSystemError when a side file is listed but RamDir or the save cannot be read.
SaveCopyPlan PlanSaveToDisk(const Places& places, const std::string& romPath, const std::string& sideFiles);

// Update or the copy back for the ROM at zipRomPath: its disk save, when
// there is one, goes to RamDir in the home form as <base>.<ext> with the
// extension of the battery save already at home (the one ChooseBatterySave
// picks), or else the one its save type has.
SaveCopyPlan PlanSaveHome(const Places& places, const std::string& zipRomPath);

// The RamDir file the disk save of zipRomPath comes home as (what Update
// would replace with it); empty without a RamDir.
std::string HomeSaveTargetOf(const Places& places, const std::string& zipRomPath);

}  // namespace cs
