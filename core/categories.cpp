#include "core/categories.h"

#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/name_rules.h"
#include "core/paths.h"
#include "core/platform_fs.h"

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
  // ".*" alone would name the files of no ROM.
  result.moved = !base.empty() && MoveMatching(DirectoryPart(romPath), result.targetDir, LiteralPattern(base) + ".*");
  if (!result.moved) {
    result.report.Add(romPath, "not moved into " + result.targetDir +
                                   " (the same directory, or a file of that name is there already)");
  }
  return result;
}

}  // namespace cs
