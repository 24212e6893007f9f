#include "core/rom_rename.h"

#include "core/file_sets.h"
#include "core/name_rules.h"
#include "core/paths.h"
#include "core/platform_fs.h"

namespace cs {

std::vector<std::string> RenameFolders(const Places& places, const std::string& romPath) {
  return {DirectoryPart(romPath), places.ramDir, places.ramDir + "screens" + fs::kSeparator,
          places.ramDir + "boxart" + fs::kSeparator};
}

RomRename RenameRomEverywhere(const Places& places, const std::string& romPath, const std::string& newBase) {
  RomRename result;
  // A name that is not one plain file name would move files out of their
  // directory or make names some systems cannot hold: refuse it whole.
  if (!IsAcceptableBaseName(newBase)) {
    result.refused = true;
    return result;
  }
  const std::string oldBase = BaseNameOf(romPath);
  if (romPath.empty() || oldBase == newBase) {
    result.unchanged = true;
    return result;
  }
  // ".*" alone would name the files of no ROM.
  if (oldBase.empty()) {
    result.report.Add(romPath, "not renamed: no ROM file has that name");
    return result;
  }
  for (const std::string& dir : RenameFolders(places, romPath)) {
    result.folders.push_back({dir, RenameFileSet(oldBase, newBase, dir, result.report)});
  }
  return result;
}

}  // namespace cs
