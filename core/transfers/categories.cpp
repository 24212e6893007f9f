#include "core/transfers/categories.h"

#include <memory>

#include "core/files/collection_lock.h"
#include "core/files/file_listing.h"
#include "core/files/file_sets.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/name_rules.h"
#include "core/rom/rom_operand.h"
#include "core/transfers/collection_change.h"

namespace cs {

std::string CategoryDirectory(const std::string& romDir, const std::string& category) {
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
  if (!lock) return result;
  const FileMask files(FileSetPattern(base), FileNamePart(romPath));
  result.moved = MoveMatching(sourceDir, result.targetDir, files, result.report) && result.report.ok();
  return result;
}

}  // namespace cs
