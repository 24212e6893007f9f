#include "core/transfers/save_comparison.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "core/files/file_compare.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/rom/save_type_lookup.h"
#include "core/saves/battery_save.h"
#include "core/saves/save_conversion.h"
#include "core/text/fields.h"

namespace cs {

namespace {

std::vector<std::string> SavesOf(std::string_view base, const DirectorySnapshot& dir) {
  std::vector<std::string> names = dir.FilesOfBase(base);
  std::erase_if(names, [](const std::string& name) { return !IsSideFileName(name); });
  return names;
}

// The state of a save found on both sides, from the lengths and dates of the
// two files; sameContents() reads both, asked only when those cannot tell.
template <class SameContentsQuestion>
SaveState StateOfPair(const std::optional<fs::FileHead>& disk, const std::optional<fs::FileHead>& home,
                      const SameContentsQuestion& sameContents) {
  // A file gone since the listing counts as missing on its side.
  if (!disk) return home ? SaveState::kOnlyAtHome : SaveState::kSame;
  if (!home) return SaveState::kOnlyOnDisk;
  if (disk->length == home->length && (disk->modified == home->modified || sameContents())) return SaveState::kSame;
  return disk->modified > home->modified ? SaveState::kNewerOnDisk : SaveState::kNewerAtHome;
}

// The same for a pair whose two sides keep one save in two forms (the card's
// and mupen64plus's): their lengths may differ, so the converted bytes decide.
SaveState StateOfConvertedPair(const std::optional<fs::FileHead>& disk, const std::optional<fs::FileHead>& home,
                               const std::function<bool()>& sameSave) {
  if (!disk) return home ? SaveState::kOnlyAtHome : SaveState::kSame;
  if (!home) return SaveState::kOnlyOnDisk;
  if (sameSave()) return SaveState::kSame;
  return disk->modified > home->modified ? SaveState::kNewerOnDisk : SaveState::kNewerAtHome;
}

// True when the card's save diskPath, brought home as Update brings it, holds
// the bytes of homePath.
bool SameSaveOnceConverted(const Places& places, const std::string& romPath, const std::string& diskPath,
                           const std::string& homePath) {
  const std::string home = fs::ReadWholeFile(homePath);
  const ConvertedSave converted =
      ConvertToHome(LookUpSaveType(places, romPath), places.homeSaves, fs::ReadWholeFile(diskPath), home);
  return converted.Ok() && converted.bytes == home;
}

// The saves of each ROM of a comparison. A save found on both sides waits as
// a pair until every ROM is matched; then each side's lengths and dates are
// asked in one batch per directory, which walks the path to the directory
// once instead of once a save. (Asking the two sides on two threads at once
// measured no faster.)
class Comparisons {
 public:
  // Starts the saves of the next ROM.
  void NextRom() { saves_.emplace_back(); }
  void AddSettled(std::string name, SaveState state) { saves_.back().push_back({std::move(name), state}); }
  // A save that lies as diskName in diskDir and as homeName in homeDir.
  // sameSave, when given, says whether the two hold one save (in two forms) in place of a byte comparison.
  void AddPair(std::string name, const std::string& diskDir, std::string diskName, const std::string& homeDir,
               std::string homeName, std::function<bool()> sameSave = {}) {
    disk_.Add(diskDir, std::move(diskName));
    home_.Add(homeDir, std::move(homeName));
    pairs_.push_back({saves_.size() - 1, saves_.back().size(), std::move(sameSave)});
    saves_.back().push_back({std::move(name), SaveState::kSame});
  }

  // Settles every pair, then puts each ROM's saves in listing order of their names.
  std::vector<std::vector<SaveComparison>> Settle() {
    disk_.Ask();
    home_.Ask();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      saves_[pairs_[i].rom][pairs_[i].save].state =
          pairs_[i].sameSave ? StateOfConvertedPair(disk_.heads[i], home_.heads[i], pairs_[i].sameSave)
                             : StateOfPair(disk_.heads[i], home_.heads[i], [&] {
                                 // The lengths are equal, asked a moment ago: only the bytes are still to be read.
                                 return SameListedContents(disk_.PathOf(i), home_.PathOf(i), disk_.heads[i]->length);
                               });
    }
    for (std::vector<SaveComparison>& rom : saves_) {
      std::stable_sort(rom.begin(), rom.end(), [](const SaveComparison& a, const SaveComparison& b) {
        return CompareIgnoringCase(a.saveName, b.saveName) < 0;
      });
    }
    return std::move(saves_);
  }

 private:
  // One side's file of every pair, grouped by directory for the asking.
  struct Side {
    struct Directory {
      std::string dir;
      std::vector<std::string> names;
    };
    std::vector<Directory> dirs;                              // few: the disk's root or its saves folders, RamDir
    std::vector<std::pair<std::size_t, std::size_t>> places;  // (directory, name) of each pair
    std::vector<std::optional<fs::FileHead>> heads;           // of each pair, once asked

    void Add(const std::string& dir, std::string name) {
      auto found = std::find_if(dirs.rbegin(), dirs.rend(), [&](const Directory& d) { return d.dir == dir; });
      Directory& d = found != dirs.rend() ? *found : dirs.emplace_back(Directory{dir, {}});
      places.emplace_back(static_cast<std::size_t>(&d - dirs.data()), d.names.size());
      d.names.push_back(std::move(name));
    }
    void Ask() {
      std::vector<std::vector<std::optional<fs::FileHead>>> found;
      for (const Directory& d : dirs) found.push_back(fs::LengthsAndDates(d.dir, d.names));
      heads.clear();
      for (const auto& [dir, name] : places) heads.push_back(std::move(found[dir][name]));
    }
    std::string PathOf(std::size_t pair) const {
      const Directory& d = dirs[places[pair].first];
      return d.dir + d.names[places[pair].second];
    }
  };

  struct Pair {
    std::size_t rom;
    std::size_t save;
    std::function<bool()> sameSave;
  };

  std::vector<std::vector<SaveComparison>> saves_;
  std::vector<Pair> pairs_;
  Side disk_;
  Side home_;
};

// The side files of base on the disk (disk: a snapshot of the zip disk's
// root) against those of base at home (home: a snapshot of RamDir), as the
// next ROM of comparisons. Equal contents are "same"; when they differ, the
// later modification time is the newer (equal times count as newer at home,
// the side Update would overwrite). Contents are read only when the lengths
// agree and the dates do not.
void AddSavesBeside(Comparisons& comparisons, std::string_view base, const DirectorySnapshot& disk,
                    const DirectorySnapshot& home) {
  comparisons.NextRom();
  const std::vector<std::string> onDisk = SavesOf(base, disk);
  std::vector<std::string> atHome = SavesOf(base, home);
  for (const std::string& name : onDisk) {
    const auto match =
        std::find_if(atHome.begin(), atHome.end(), [&](const std::string& h) { return EqualsIgnoringCase(h, name); });
    if (match == atHome.end()) {
      comparisons.AddSettled(name, SaveState::kOnlyOnDisk);
      continue;
    }
    comparisons.AddPair(name, disk.Dir(), name, home.Dir(), *match);
    atHome.erase(match);
  }
  for (std::string& name : atHome) comparisons.AddSettled(std::move(name), SaveState::kOnlyAtHome);
}

// The same with the disk laid out in saves folders: the disk save of base
// (diskSaves reads the saves folders beside the ROMs) against the home battery
// save it comes home over, the one ChooseBatterySave picks of those home holds.
// The other files at home (a controller pak, a second battery save, a cheat
// list) never travel in this layout and are not compared. No save when
// neither side has one.
void AddSaveInFolder(Comparisons& comparisons, const Places& places, const std::string& romPath,
                     DiskSaveIndex& diskSaves, const DirectorySnapshot& home) {
  const std::string base = BaseNameOf(romPath);
  comparisons.NextRom();
  const std::optional<std::string> disk = diskSaves.SaveOf(base);
  const std::vector<HomeSave> atHome = BatterySavesAmong(home.Dir(), home.FilesOfBase(base));
  const std::optional<std::size_t> chosen = ChooseBatterySave(atHome);
  if (disk) {
    // The folder is part of the name: "saves/Game.sav" beside "Game.eep" says which layout it is.
    std::string name = disk->compare(0, diskSaves.RomDir().size(), diskSaves.RomDir()) == 0
                           ? disk->substr(diskSaves.RomDir().size())
                           : *disk;  // the EverDrive's folder may lie above the ROM's
    if (chosen) {
      std::function<bool()> sameSave;
      // The home form of the console is the card's: its bytes compare as they are.
      if (places.homeSaves != HomeSaveForm::kConsole) {
        sameSave = [&places, romPath, diskPath = *disk, homePath = home.Dir() + atHome[*chosen].name] {
          return SameSaveOnceConverted(places, romPath, diskPath, homePath);
        };
      }
      comparisons.AddPair(std::move(name), DirectoryPart(*disk), FileNamePart(*disk), home.Dir(), atHome[*chosen].name,
                          std::move(sameSave));
    } else {
      comparisons.AddSettled(std::move(name), SaveState::kOnlyOnDisk);
    }
  } else if (chosen) {
    comparisons.AddSettled(atHome[*chosen].name, SaveState::kOnlyAtHome);
  }
}

std::string FoldedBase(std::string_view name) { return LowerAscii(BaseNameOf(name)); }

// Lower-cased base names of the ROM files of RomDir and of its categories.
std::set<std::string> CollectionBases(const std::string& romDir) {
  std::set<std::string> bases;
  const auto addDir = [&](const std::string& dir) {
    for (const std::string& name : ListFiles(dir, kRomPatterns)) bases.insert(FoldedBase(name));
  };
  // One reading of RomDir gives its ROMs and its categories.
  const FilesAndSubdirectories top = ListFilesAndSubdirectories(romDir, kRomPatterns);
  for (const std::string& name : top.files) bases.insert(FoldedBase(name));
  for (const std::string& category : top.subdirectories) addDir(romDir + category + fs::kSeparator);
  return bases;
}

}  // namespace

const char* SaveStateText(SaveState state) {
  switch (state) {
    case SaveState::kSame: return "same";
    case SaveState::kNewerOnDisk: return "newer on disk";
    case SaveState::kNewerAtHome: return "newer at home";
    case SaveState::kOnlyOnDisk: return "only on disk";
    case SaveState::kOnlyAtHome: return "only at home";
  }
  return "";
}

std::vector<std::vector<SaveComparison>> CompareRecordSaves(const std::vector<RomRecord>& records, const Places& places,
                                                            LazyDirectorySnapshot& disk,
                                                            const DirectorySnapshot& home) {
  std::optional<DiskSaveIndex> diskSaves;
  if (HoldsOneCartridgeSave(places.zipLayout)) diskSaves.emplace(places.zipDir, places.zipLayout);
  Comparisons comparisons;
  for (const RomRecord& record : records) {
    if (!record.readable) {
      comparisons.NextRom();
    } else if (diskSaves) {
      AddSaveInFolder(comparisons, places, record.path, *diskSaves, home);
    } else {
      AddSavesBeside(comparisons, BaseNameOf(record.path), disk.Get(), home);
    }
  }
  return comparisons.Settle();
}

bool AnySaveDiffers(const std::vector<SaveComparison>& saves) {
  return std::any_of(saves.begin(), saves.end(), [](const SaveComparison& s) { return s.state != SaveState::kSame; });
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
  if (HoldsOneCartridgeSave(places.zipLayout)) diskSaves.emplace(places.zipDir, places.zipLayout);
  std::vector<DiskRomComparison> result;
  Comparisons comparisons;
  for (const std::string& name : disk.FilesMatching(kRomPatterns)) {
    DiskRomComparison& rom = result.emplace_back();
    rom.romPath = places.zipDir + name;
    rom.inCollection = collection.count(FoldedBase(name)) != 0;
    if (diskSaves) {
      AddSaveInFolder(comparisons, places, rom.romPath, *diskSaves, home);
    } else {
      AddSavesBeside(comparisons, BaseNameOf(name), disk, home);
    }
  }
  std::vector<std::vector<SaveComparison>> saves = comparisons.Settle();
  for (std::size_t i = 0; i < result.size(); ++i) result[i].saves = std::move(saves[i]);
  return result;
}

std::vector<std::string> ZipListSaveHints(const std::string& dir, const Places& places,
                                          const std::vector<RomRecord>& records, LazyDirectorySnapshot& sideFiles) {
  std::vector<std::string> hints;
  if (!EqualsIgnoringCase(dir, places.zipDir) || EqualsIgnoringCase(places.zipDir, places.ramDir) ||
      !fs::DirectoryExists(places.ramDir)) {
    return hints;
  }
  const DirectorySnapshot home(places.ramDir);
  for (const std::vector<SaveComparison>& saves : CompareRecordSaves(records, places, sideFiles, home)) {
    hints.push_back(AnySaveDiffers(saves) ? SaveStatesText(saves) : std::string());
  }
  return hints;
}

}  // namespace cs
