/*
 * Works out how the saves on the zip disk and those at home stand to each other, ROM by ROM.
 * CompareDiskWithHome starts from the ROMs found on the disk, CompareRecordSaves from a list of
 * records, and both choose the comparison by the disk's layout. With a saves folder, the disk save
 * of a ROM is set against the one home battery save chosen for it; otherwise the side files of
 * both directories are paired by name. Either way StateOfPair judges a pair by length, date and,
 * where these leave a doubt, contents.
 */
#include "core/save_comparison.h"

#include <algorithm>
#include <set>

#include "core/battery_save.h"
#include "core/fields.h"
#include "core/file_compare.h"
#include "core/file_head.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_reader.h"
#include "core/rom_scan.h"

namespace cs {

namespace {

std::vector<std::string> SavesOf(std::string_view base, const DirectorySnapshot& dir) {
  std::vector<std::string> names = dir.FilesOfBase(base);
  std::erase_if(names, [](const std::string& name) { return !IsSideFileName(name); });
  return names;
}

// When both files are gone the answer is Same, so AnySaveDiffers does not count the pair as a
// difference.
SaveState StateOfPair(const std::string& diskFile, const std::string& homeFile) {
  const auto disk = fs::FileLengthAndDate(diskFile);
  const auto home = fs::FileLengthAndDate(homeFile);
  // A file gone since the listing counts as missing on its side.
  if (!disk) return home ? SaveState::OnlyAtHome : SaveState::Same;
  if (!home) return SaveState::OnlyOnDisk;
  // Contents are compared only when the lengths agree and the dates do not. Two 2,048-byte files
  // with the same bytes but different dates are the same save; 512 bytes against 2,048 is a
  // difference without opening either file.
  if (disk->length == home->length && (disk->modified == home->modified || SameContents(diskFile, homeFile))) {
    return SaveState::Same;
  }
  // Only a strictly later date on the disk gives NewerOnDisk, so files of unequal length with
  // equal dates come out as NewerAtHome.
  return disk->modified > home->modified ? SaveState::NewerOnDisk : SaveState::NewerAtHome;
}

// Both the collection's names and the disk's go through this, so a plain set lookup finds a ROM
// whatever its letter case or extension.
std::string FoldedBase(std::string_view name) { return LowerAscii(BaseNameOf(name)); }


// Lower-cased base names of the ROM files of RomDir and of its categories.
std::set<std::string> CollectionBases(const std::string& romDir) {
  std::set<std::string> bases;
  const auto addDir = [&](const std::string& dir) {
    for (const std::string& name : ListFiles(dir, kRomPatterns)) bases.insert(FoldedBase(name));
  };
  addDir(romDir);
  // Names are appended straight to romDir, so romDir has to end in a separator; the one added here
  // does the same for the category.
  for (const std::string& category : ListSubdirectories(romDir)) addDir(romDir + category + fs::kSeparator);
  return bases;
}

}  // namespace

const char* SaveStateText(SaveState state) {
  switch (state) {
    case SaveState::Same: return "same";
    case SaveState::NewerOnDisk: return "newer on disk";
    case SaveState::NewerAtHome: return "newer at home";
    case SaveState::OnlyOnDisk: return "only on disk";
    case SaveState::OnlyAtHome: return "only at home";
  }
  // Reached for a value that no case names; without it the function would end with no result.
  return "";
}

// Every save name of the base on either side gives one entry. An entry for a pair carries the
// disk's spelling of the name, even when the home file differs from it in letter case.
std::vector<SaveComparison> CompareSaves(std::string_view base, const DirectorySnapshot& disk,
                                         const DirectorySnapshot& home) {
  std::vector<SaveComparison> result;
  const std::vector<std::string> onDisk = SavesOf(base, disk);
  std::vector<std::string> atHome = SavesOf(base, home);
  for (const std::string& name : onDisk) {
    const auto match = std::find_if(atHome.begin(), atHome.end(),
                                    [&](const std::string& h) { return EqualsIgnoringCase(h, name); });
    if (match == atHome.end()) {
      result.push_back({name, SaveState::OnlyOnDisk});
      continue;
    }
    result.push_back({name, StateOfPair(disk.dir() + name, home.dir() + *match)});
    // A home file is paired once. Taking it out here means that what is left after the loop has no
    // partner on the disk.
    atHome.erase(match);
  }
  for (const std::string& name : atHome) result.push_back({name, SaveState::OnlyAtHome});
  // Home-only saves were appended after all those of the disk; sorting puts both into one list by
  // name.
  std::stable_sort(result.begin(), result.end(), [](const SaveComparison& a, const SaveComparison& b) {
    return CompareIgnoringCase(a.saveName, b.saveName) < 0;
  });
  return result;
}

// Gives at most one entry, as this layout has one save per ROM; the result is empty when neither
// side has one. Other battery saves at home are left out once ChooseBatterySave has picked.
std::vector<SaveComparison> CompareDiskSave(std::string_view base, DiskSaveIndex& diskSaves,
                                            const DirectorySnapshot& home) {
  std::vector<SaveComparison> result;
  const std::optional<std::string> disk = diskSaves.SaveOf(base);
  const std::vector<HomeSave> atHome = BatterySavesAmong(home.dir(), home.FilesOfBase(base));
  const std::optional<std::size_t> chosen = ChooseBatterySave(atHome);
  if (disk) {
    // The folder is part of the name: "saves/Game.sav" beside "Game.eep" says which layout it is.
    const std::string name = disk->substr(diskSaves.romDir().size());
    result.push_back({name, chosen ? StateOfPair(*disk, home.dir() + atHome[*chosen].name) : SaveState::OnlyOnDisk});
  } else if (chosen) {
    result.push_back({atHome[*chosen].name, SaveState::OnlyAtHome});
  }
  return result;
}

// The result runs parallel to records: entry i belongs to records[i], and an unreadable record
// gets an empty list rather than being skipped, which would shift those after it.
std::vector<std::vector<SaveComparison>> CompareRecordSaves(const std::vector<RomRecord>& records,
                                                            const Places& places, LazyDirectorySnapshot& disk,
                                                            const DirectorySnapshot& home) {
  // One index serves all records. The directory snapshot is asked for only in the other layout,
  // and only once a readable record needs it.
  std::optional<DiskSaveIndex> diskSaves;
  if (places.zipLayout == ZipLayout::SavesFolder) diskSaves.emplace(places.zipDir);
  std::vector<std::vector<SaveComparison>> result;
  result.reserve(records.size());
  for (const RomRecord& record : records) {
    if (!record.readable) {
      result.emplace_back();
    } else if (diskSaves) {
      result.push_back(CompareDiskSave(BaseNameOf(record.path), *diskSaves, home));
    } else {
      result.push_back(CompareSaves(BaseNameOf(record.path), disk.Get(), home));
    }
  }
  return result;
}

// False for an empty list: a ROM without saves has nothing that differs.
bool AnySaveDiffers(const std::vector<SaveComparison>& saves) {
  return std::any_of(saves.begin(), saves.end(), [](const SaveComparison& s) { return s.state != SaveState::Same; });
}

std::string SaveStatesText(const std::vector<SaveComparison>& saves) {
  std::string text;
  for (const SaveComparison& save : saves) {
    if (!text.empty()) text += '\n';
    text += save.saveName + ": " + SaveStateText(save.state);
  }
  return text;
}

std::vector<DiskRomComparison> CompareDiskWithHome(const Places& places) {
  const DirectorySnapshot disk(places.zipDir);
  const DirectorySnapshot home(places.ramDir);
  const std::set<std::string> collection = CollectionBases(places.romDir);
  std::optional<DiskSaveIndex> diskSaves;
  if (places.zipLayout == ZipLayout::SavesFolder) diskSaves.emplace(places.zipDir);
  std::vector<DiskRomComparison> result;
  for (const std::string& name : disk.FilesMatching(kRomPatterns)) {
    // The reference holds only until the next emplace_back, which may move the elements, so each
    // pass takes a new one.
    DiskRomComparison& rom = result.emplace_back();
    rom.romPath = places.zipDir + name;
    rom.saves = diskSaves ? CompareDiskSave(BaseNameOf(name), *diskSaves, home) : CompareSaves(BaseNameOf(name), disk, home);
    rom.inCollection = collection.count(FoldedBase(name)) != 0;
  }
  return result;
}

}  // namespace cs
