#include "core/zip_deletion.h"

#include <memory>
#include <set>

#include "core/battery_save.h"
#include "core/collection_lock.h"
#include "core/fields.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/saves_folder.h"

namespace cs {

namespace {

// With the saves folder in use, a save beside a ROM belongs to the other layout.
bool KeptForTheOtherLayout(const Places& places, const std::string& name) {
  return places.zipLayout == ZipLayout::SavesFolder && (IsBatterySaveName(name) || IsControllerPakName(name));
}

// The listed root files that go, and with the saves folder the disk saves of their base names.
// With romName given, only the files of that ROM (see ListFileSet).
std::vector<std::string> FilesThatGo(const Places& places, const std::string& patterns,
                                     const std::string& romName = {}) {
  std::vector<std::string> files;
  std::set<std::string> bases;
  const std::vector<std::string> names =
      romName.empty() ? ListFiles(places.zipDir, patterns) : ListFileSet(places.zipDir, patterns, romName);
  for (const std::string& name : names) {
    if (KeptForTheOtherLayout(places, name)) continue;
    files.push_back(places.zipDir + name);
    bases.insert(LowerAscii(BaseNameOf(name)));
  }
  if (places.zipLayout == ZipLayout::SavesFolder) {
    // One reading of the saves folders serves every base ("Delete all" asks for hundreds).
    DiskSaveIndex diskSaves(places.zipDir);
    for (const std::string& base : bases) {
      if (base.empty()) continue;
      for (std::string& save : diskSaves.AllSavesOf(base)) files.push_back(std::move(save));
    }
  }
  return files;
}

}  // namespace

std::vector<std::string> ZipFilesOfRom(const Places& places, const std::string& zipRomPath) {
  const std::string base = BaseNameOf(zipRomPath);
  if (zipRomPath.empty() || base.empty()) return {};  // ".*" alone would name files of no ROM
  return FilesThatGo(places, LiteralPattern(base) + ".*", FileNamePart(zipRomPath));
}

std::vector<std::string> ZipFilesToDeleteAll(const Places& places) { return FilesThatGo(places, "*"); }

OperationReport DeleteZipFiles(const Places& places, const std::vector<std::string>& files) {
  OperationReport report;
  if (files.empty()) return report;
  const std::unique_ptr<CollectionLock> lock = BeginChange(places.ramDir, report);
  if (!lock) return report;
  // The disk saves come last in the list: they go first, the ROM image last.
  for (auto file = files.rbegin(); file != files.rend(); ++file) Count(fs::RemoveFile(*file), report);
  return report;
}

}  // namespace cs
