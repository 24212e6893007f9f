/*
 * Maps category names to directories under romDir and back, looks for a ROM's images in them, and
 * moves a ROM's file set between them. Directories are compared and cut as plain strings, so
 * romDir and every dir must end in the separator and be spelled alike. A move settles its refusals
 * first and takes the collection lock only when files may really change.
 */
#include "core/transfers/categories.h"

#include <algorithm>
#include <memory>

#include "core/files/collection_lock.h"
#include "core/files/file_listing.h"
#include "core/files/file_sets.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/name_rules.h"
#include "core/rom/rom_operand.h"
#include "core/transfers/collection_change.h"
#include "core/transfers/zip_transfers.h"

namespace cs {

std::string CategoryDirectory(const std::string& romDir, const std::string& category) {
  return category == kRomDirCategory ? romDir : romDir + category + fs::kSeparator;
}

std::vector<std::string> AllCategoryDirectories(const std::string& romDir) {
  std::vector<std::string> dirs{romDir};
  for (const std::string& category : ListSubdirectories(romDir)) dirs.push_back(CategoryDirectory(romDir, category));
  return dirs;
}

std::string CategoryOfDirectory(const std::string& romDir, const std::string& dir) {
  if (romDir.empty()) return {};
  if (dir == romDir) return kRomDirCategory;
  // Past romDir there must be at least one character and the closing separator.
  if (dir.size() <= romDir.size() + 1 || dir.compare(0, romDir.size(), romDir) != 0) return {};
  // With romDir "/roms/" and dir "/roms/RPG/" this takes 10 - 6 - 1 = 3 characters from position
  // 6, "RPG".
  const std::string category = dir.substr(romDir.size(), dir.size() - romDir.size() - 1);
  // A separator left inside means a deeper folder, which is no category.
  return category.find(fs::kSeparator) == std::string::npos ? category : std::string();
}

bool RomImageShown(const Places& places, const std::string& base) {
  const std::vector<std::string> dirs =
      places.allCategories ? AllCategoryDirectories(places.romDir) : std::vector<std::string>{places.currentDir};
  // One listing per directory answers every form in any letter case; a look-up
  // per form would read the whole directory again for each form it misses.
  const std::string patterns = RomPatternList(base);
  return std::any_of(dirs.begin(), dirs.end(), [&](const std::string& dir) {
    try {
      return !ListFiles(dir, patterns).empty();
    } catch (const FileSystemError&) {
      // Caught per directory, so the search goes on with the others; a failure to list romDir
      // itself in AllCategoryDirectories above still reaches the caller.
      return false;  // a directory that is gone shows no ROM
    }
  });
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
  // Must stay in scope to the end of the function, so that the whole set moves under one lock.
  const std::unique_ptr<CollectionLock> lock = BeginChange(places.ramDir, result.report);
  if (!lock) return result;
  const FileMask files(FileSetPattern(base), FileNamePart(romPath));
  // The report also holds whatever BeginChange added, so moved depends on that as well as on the
  // files moved here.
  result.moved = MoveMatching(sourceDir, result.targetDir, files, result.report) && result.report.Ok();
  return result;
}

}  // namespace cs
