#pragma once
// What the transfers do with a ROM's saves under the saves-folder layout: the
// one battery save goes to <dir>/saves/<base>.sav on the disk and comes back
// home under the extension it has (or should have) there. Everything that
// does not travel, or travels under a name the user would not expect, is told
// in notes.
#include <optional>
#include <string>
#include <vector>

#include "core/operation_report.h"
#include "core/places.h"

namespace cs {

struct SaveCopy {
  std::string source;  // the file copied
  std::string target;  // the path it is copied to, under a name of its own
};

struct SaveCopyPlan {
  std::optional<SaveCopy> copy;
  std::vector<FileProblem> notes;  // files left at home, or copied under an unexpected name
};

// Copy to Zip for the ROM at romPath (a ROM-list row, sideFiles its Files
// text): of the listed side files in RamDir, the battery save chosen by
// ChooseBatterySave goes to the disk save of the ROM's copy on the zip disk;
// every other listed side file (a controller pak, a second battery save, a
// cheat list, ...) stays at home with a note. Throws FileSystemError when a
// side file is listed but RamDir cannot be read.
SaveCopyPlan PlanSaveToDisk(const Places& places, const std::string& romPath, const std::string& sideFiles);

// Update or the copy back for the ROM at zipRomPath: its disk save, when
// there is one, goes to RamDir as <base>.<ext> with the extension of the
// battery save already at home (the one ChooseBatterySave picks), or else the
// one its size names; a save of any other size comes home as <base>.sav with
// a note.
SaveCopyPlan PlanSaveHome(const Places& places, const std::string& zipRomPath);

}  // namespace cs
