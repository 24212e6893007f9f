#include "core/rom_rename.h"

#include "core/file_sets.h"
#include "core/name_rules.h"
#include "core/paths.h"
#include "core/place_settings.h"
#include "core/platform_fs.h"
#include "core/rom_operand.h"
#include "core/save_backups.h"

namespace cs {

namespace {

constexpr std::size_t kRamDirStep = 1;  // in the order of RenameFolders

}  // namespace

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
    result.report.Add(romPath, "not renamed: " + WhyNoBaseName(romPath));
    return result;
  }
  // Without a RAM directory its folders would be those of the working directory.
  if (places.ramDir.empty()) {
    result.report.Add(romPath, std::string("not renamed: ") + kNoRamDirConfigured);
    return result;
  }
  const std::vector<std::string> dirs = RenameFolders(places, romPath);
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    const bool renamed = RenameFileSet(oldBase, newBase, dirs[i], result.report, FileNamePart(romPath));
    result.folders.push_back({dirs[i], renamed});
    if (i != kRamDirStep) continue;
    if (renamed) {
      result.backupsRenamed = RenameBackups(places.ramDir, oldBase, newBase, result.report);
    } else if (const auto kept = ExistingBackupDirectory(places.ramDir, oldBase)) {
      result.report.Add(*kept, "backups not renamed, because the saves in " + places.ramDir + " were not all renamed");
    } else {
      result.backupsRenamed = true;
    }
  }
  return result;
}

}  // namespace cs
