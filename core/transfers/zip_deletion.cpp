#include "core/transfers/zip_deletion.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/files/collection_lock.h"
#include "core/files/file_compare.h"
#include "core/files/file_listing.h"
#include "core/files/file_sets.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"
#include "core/rom/save_type_lookup.h"
#include "core/saves/battery_save.h"
#include "core/saves/save_backups.h"
#include "core/saves/save_conversion.h"
#include "core/saves/saves_folder.h"
#include "core/text/fields.h"
#include "core/transfers/collection_change.h"
#include "core/transfers/everdrive_card.h"
#include "core/transfers/flash_cart_menus.h"
#include "core/transfers/saves_folder_plan.h"

namespace cs {

namespace {

bool IsSaveName(std::string_view name) { return IsBatterySaveName(name) || IsControllerPakName(name); }

// With a layout of one save per ROM in use, a save beside a ROM belongs to
// another layout (".sav" beside it is the save itself of one of them, listed
// with the disk saves).
bool KeptForTheOtherLayout(const Places& places, const std::string& name) {
  return HoldsOneCartridgeSave(places.zipLayout) && IsSaveName(name);
}

// The root files of one ROM (names of the disk's root) and then its disk
// saves; romPath is one of its images on the disk. saveInUse: another ROM of
// its name elsewhere on an EverDrive card, which keeps one save per name for
// the whole card, still plays on that save.
void AddFilesOfRom(const Places& places, const std::string& romPath, const std::vector<std::string>& rootNames,
                   bool saveInUse, DiskSaveIndex& diskSaves, std::vector<ZipFileToDelete>& files) {
  const bool savesFolder = HoldsOneCartridgeSave(places.zipLayout);
  for (const std::string& name : rootNames) {
    if (KeptForTheOtherLayout(places, name) || IsFlashCartMenuName(name)) continue;
    const bool save = !savesFolder && IsSaveName(name);
    files.push_back({places.zipDir + name, save, save && !places.ramDir.empty() ? places.ramDir + name : "", {}});
  }
  if (!savesFolder || saveInUse) return;
  const std::vector<std::string> saves = diskSaves.AllSavesOf(BaseNameOf(romPath));
  if (saves.empty()) return;
  // Each spelling of the folder holds a save the menu may load: each comes home as Update would bring the one found.
  const std::string home = HomeSaveTargetOf(places, romPath);
  for (const std::string& save : saves) files.push_back({save, true, home, romPath});
}

// Keeps a save of the disk as a backup unless home holds the same bytes;
// false when it must stay on the disk (in the report with why).
bool KeepBeforeDeleting(const Places& places, const ZipFileToDelete& file, std::time_t now, OperationReport& report) {
  if (file.homeSave.empty()) {
    report.Add(file.path, "not deleted: it is a save, and no RAM directory is configured to keep its backup in");
    return false;
  }
  const std::optional<std::string> home = fs::FindIgnoringCase(file.homeSave);
  const bool atHome = home && fs::FileExists(*home);
  // A disk save of a one-save layout is the cartridge's form: it is compared,
  // and kept, as it would come home (a save that converts to no type of the
  // game is kept as it stands, so nothing is lost either way).
  std::optional<std::string> asAtHome;
  try {
    if (!file.romPath.empty()) {
      const std::string oldHome = atHome ? fs::ReadWholeFile(*home) : std::string();
      ConvertedSave converted =
          ConvertToHome(LookUpSaveType(places, file.romPath), places.homeSaves, fs::ReadWholeFile(file.path), oldHome);
      if (converted.Ok()) asAtHome = std::move(converted.bytes);
      if (asAtHome && atHome && *asAtHome == oldHome) return true;
    }
    if (!asAtHome && atHome && SameContents(*home, file.path)) return true;
  } catch (const FileSystemError& e) {
    report.Add(file.path, std::string("not deleted: it cannot be compared with the save at home: ") + e.what());
    return false;
  }
  const std::string saveName = FileNamePart(atHome ? *home : file.homeSave);
  const BackupOutcome kept = KeepAsBackup(places.ramDir, file.path, saveName, now, asAtHome ? &*asAtHome : nullptr);
  if (kept.path.empty()) {
    report.Add(file.path, "not deleted, because its backup could not be written: " + kept.whyNot);
    return false;
  }
  DropOldBackups(places.ramDir, saveName, report, kept.path);
  report.Note(file.path, "kept as the save backup " + kept.path + " before it was deleted (" +
                             (atHome ? "it differed from the save at home" : "there was none at home") + ")");
  return true;
}

}  // namespace

std::vector<ZipFileToDelete> ZipFilesOfRom(const Places& places, const std::string& zipRomPath) {
  const std::string base = BaseNameOf(zipRomPath);
  if (zipRomPath.empty() || base.empty() || IsFlashCartMenuName(FileNamePart(zipRomPath))) return {};
  std::vector<ZipFileToDelete> files;
  DiskSaveIndex diskSaves(places.zipDir, places.zipLayout);
  const bool saveInUse =
      places.zipLayout == ZipLayout::kEverDrive && !EverDriveRomsSharingSave(places.zipDir, base).empty();
  AddFilesOfRom(places, zipRomPath, ListFileSet(places.zipDir, FileSetPattern(base), FileNamePart(zipRomPath)),
                saveInUse, diskSaves, files);
  return files;
}

std::vector<ZipFileToDelete> ZipFilesToDeleteAll(const Places& places) {
  // One listing of the root answers every ROM's files.
  const DirectorySnapshot root(places.zipDir);
  std::vector<std::string> roms = root.FilesMatching(kRomPatterns);
  std::erase_if(roms, [](const std::string& name) { return IsFlashCartMenuName(name) || BaseNameOf(name).empty(); });
  std::vector<ZipFileToDelete> files;
  DiskSaveIndex diskSaves(places.zipDir, places.zipLayout);
  const std::set<std::string> elsewhere =
      places.zipLayout == ZipLayout::kEverDrive ? EverDriveRomBasesOutside(places.zipDir) : std::set<std::string>();
  std::set<std::string> done;  // folded bases: the images of one base ("x.v64", "X.ROM") share their files
  for (const std::string& rom : roms) {
    const std::string base = BaseNameOf(rom);
    if (!done.insert(LowerAscii(base)).second) continue;
    AddFilesOfRom(places, places.zipDir + rom, root.FilesOfBase(base), elsewhere.contains(LowerAscii(base)), diskSaves,
                  files);
  }
  return files;
}

OperationReport DeleteFromZipDisk(const Places& places, const std::vector<ZipFileToDelete>& files, std::time_t now) {
  OperationReport report;
  if (files.empty()) return report;
  const std::unique_ptr<CollectionLock> lock = BeginChange(places.ramDir, report);
  if (!lock) return report;
  // The saves before the images: a save held back (its backup failed) is named before its ROM goes.
  std::vector<const ZipFileToDelete*> order;
  for (const ZipFileToDelete& file : files) order.push_back(&file);
  std::stable_partition(order.begin(), order.end(), [](const ZipFileToDelete* file) { return file->save; });
  for (const ZipFileToDelete* file : order) {
    if (file->save && !KeepBeforeDeleting(places, *file, now, report)) {
      ++report.filesTotal;
      continue;
    }
    Count(fs::RemoveFile(file->path), report);
  }
  return report;
}

}  // namespace cs
