/*
 * Maps a category to its directory and moves a ROM's file set there. MoveRomToCategory first
 * refuses what needs no change on disk, then takes the collection lock, and only then moves files;
 * each refusal is told in the report.
 */
#include "core/categories.h"

#include <memory>

#include "core/collection_lock.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/name_rules.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_operand.h"

namespace cs {

std::string CategoryDirectory(const std::string& romDir, const std::string& category) {
  // romDir must end in a separator: "/r/roms/" with "RPG" gives "/r/roms/RPG/".
  return category == kRomDirCategory ? romDir : romDir + category + fs::kSeparator;
}

bool IsUsableCategoryName(const std::string& category) {
  return category == kRomDirCategory || IsAcceptableFileName(category);
}

CategoryMove MoveRomToCategory(const Places& places, const std::string& romPath, const std::string& category) {
  CategoryMove result;
  result.targetDir = CategoryDirectory(places.romDir, category);
  const std::string base = BaseNameOf(romPath);
  const std::string sourceDir = DirectoryPart(romPath);
  if (const std::string whyNot = WhyNotARomFile(romPath); !whyNot.empty()) {
    ++result.report.filesTotal;
    result.report.Add(romPath, "not moved: " + whyNot);
    return result;
  }
  if (sourceDir == result.targetDir) {
    result.alreadyThere = true;
    result.report.Add(romPath, "not moved: it is in " + result.targetDir + " already");
    return result;
  }
  const std::unique_ptr<CollectionLock> lock = BeginChange(places.ramDir, result.report);
  // Without the lock nothing is moved. When held, it lasts until the function returns.
  if (!lock) return result;
  const FileMask files(FileSetPattern(base), FileNamePart(romPath));
  // MoveMatching runs first, so ok() judges the report after the move.
  result.moved = MoveMatching(sourceDir, result.targetDir, files, result.report) && result.report.ok();
  return result;
}

}  // namespace cs
