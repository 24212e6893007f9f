/*
 * Plans the copy of one ROM's battery save between RamDir and the zip disk, in either direction,
 * and writes nothing itself. The source is read whole and converted between the home form and the
 * cartridge's; the plan then carries source, target and, if conversion changed them, the bytes to
 * write. ChooseBatterySave picks the home file both ways. What cannot be copied goes into the
 * plan's problems, and what stays at home by design into its notes.
 */
#include "core/transfers/saves_folder_plan.h"

#include "core/files/file_listing.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/save_type_lookup.h"
#include "core/saves/battery_save.h"
#include "core/saves/save_conversion.h"
#include "core/saves/saves_folder.h"
#include "core/text/fields.h"
#include "core/transfers/zip_transfers.h"

namespace cs {

namespace {

// Where the layout keeps the save, for the notes.
const char* SavePlaceText(ZipLayout layout) {
  switch (layout) {
    case ZipLayout::kSavBeside: return "the .sav beside the ROM";
    case ZipLayout::kEverDrive: return "the EverDrive's gamedata folder";
    // Both layouts share the wording after the switch.
    case ZipLayout::kSavesFolder:
    case ZipLayout::kSavesBeside: break;
  }
  return "the saves folder";
}

// The converted bytes as a copy writes them: none when they are the source's own.
std::optional<std::string> ContentsOf(ConvertedSave converted, const std::string& original) {
  // Equal bytes give nullopt, so the plan holds contents only for a save whose form really
  // changed.
  if (converted.bytes == original) return std::nullopt;
  return std::move(converted.bytes);
}

// The home extension of a save that has none at home yet: the EverDrive's
// name says SRAM where the size alone would say FlashRAM.
std::string HomeExtensionOf(const std::string& diskSave, SaveType type) {
  const std::string ext = LowerAscii(ExtensionOf(diskSave));
  // "Game.srm" comes home as "Game.sra" whatever its size; an extension such as "sav" falls
  // through to the one for the cartridge size of type.
  if (ext == "srm") return "sra";
  if (ext == "fla" || ext == "eep") return ext;
  return ExtensionForSaveSize(CartridgeSaveBytes(type)).value_or(kDiskSaveExtension);
}

// The RamDir file a disk save comes home over, when one is there.
std::optional<std::string> ExistingHomeSave(const Places& places, const std::string& base) {
  const std::vector<HomeSave> home = HomeBatterySaves(places.ramDir, base);
  // RamDir is joined without a separator, so it has to end with one.
  if (const auto chosen = ChooseBatterySave(home)) return places.ramDir + home[*chosen].name;
  return std::nullopt;
}

}  // namespace

// Lists the side files sideFiles admits, splits them into battery saves and others, and converts
// only the chosen battery save. A source that cannot be read throws FileSystemError to the caller,
// while PlanSaveHome records it as a problem.
SaveCopyPlan PlanSaveToDisk(const Places& places, const std::string& romPath, const std::string& sideFiles) {
  SaveCopyPlan plan;
  const std::string base = BaseNameOf(romPath);
  const std::string patterns = SideFilePatternList(base, sideFiles);
  if (base.empty() || patterns.empty() || places.ramDir.empty()) return plan;

  const std::vector<std::string> listed = ListFiles(places.ramDir, patterns);
  // Only listed names are candidates, so a battery save the patterns leave out is neither copied
  // nor noted.
  const std::vector<HomeSave> battery = BatterySavesAmong(places.ramDir, listed);
  std::vector<std::string> others;
  for (const std::string& name : listed) {
    if (!IsBatterySaveName(name)) others.push_back(name);
  }
  const std::string romOnDisk = DirectoryPart(places.zipDir) + FileNamePart(romPath);
  const char* place = SavePlaceText(places.zipLayout);
  if (const auto chosen = ChooseBatterySave(battery)) {
    const std::string& winner = battery[*chosen].name;
    const std::string source = places.ramDir + winner;
    const KnownSaveType known = LookUpSaveType(places, romPath);
    const std::string original = fs::ReadWholeFile(source);
    ConvertedSave converted = ConvertToCartridge(known, places.homeSaves, original);
    std::string target;
    if (converted.Ok()) {
      // The target needs converted.type, so it is worked out before the next line moves converted
      // away.
      target = DiskSaveTarget(romOnDisk, places.zipLayout, converted.type, IsDecisive(known));
      plan.copy = SaveCopy{source, target, ContentsOf(std::move(converted), original)};
    } else {
      plan.problems.push_back({source, "not copied to the zip disk: " + converted.whyNot});
    }
    for (const HomeSave& save : battery) {
      if (save.name == winner) continue;
      plan.notes.push_back(
          {places.ramDir + save.name, std::string("not copied: ") + place + " holds one save per ROM, and " + winner +
                                          " goes " + (target.empty() ? "there" : "there as " + target) +
                                          " (of several, the battery save of a fitting size written last is taken)"});
    }
  }
  // These are never copied in these layouts; each gets a note so that its absence from the disk is
  // explained.
  for (const std::string& name : others) {
    plan.notes.push_back({places.ramDir + name, IsControllerPakName(name)
                                                    ? std::string("not copied: a controller pak save stays at home (") +
                                                          place +
                                                          " on the disk holds only the cartridge's battery save)"
                                                    : std::string("not copied: with ") + place +
                                                          " only the ROM and its battery save "
                                                          "go to the disk"});
  }
  return plan;
}

// A battery save already at home gives the name; otherwise the disk save's extension and size do,
// without reading or converting it.
std::string HomeSaveTargetOf(const Places& places, const std::string& zipRomPath) {
  if (places.ramDir.empty()) return {};
  const std::string base = BaseNameOf(zipRomPath);
  if (auto existing = ExistingHomeSave(places, base)) return *existing;
  const std::optional<std::string> disk = FindDiskSave(zipRomPath, places.zipLayout);
  if (!disk) return places.ramDir + base + "." + kDiskSaveExtension;
  // A size that cannot be read counts as 0 bytes, and a size no type fits becomes kUnknown.
  const std::optional<SaveType> type = SaveTypeOfSize(fs::FileSize(*disk).value_or(0));
  return places.ramDir + base + "." + HomeExtensionOf(*disk, type.value_or(SaveType::kUnknown));
}

// No disk save is no problem: the plan just stays empty.
SaveCopyPlan PlanSaveHome(const Places& places, const std::string& zipRomPath) {
  SaveCopyPlan plan;
  if (places.ramDir.empty()) return plan;
  const std::optional<std::string> disk = FindDiskSave(zipRomPath, places.zipLayout);
  if (!disk) return plan;
  const std::string base = BaseNameOf(zipRomPath);
  try {
    const std::optional<std::string> existing = ExistingHomeSave(places, base);
    const std::string card = fs::ReadWholeFile(*disk);
    // The conversion also gets the present home save, or an empty string when there is none.
    const std::string oldHome = existing ? fs::ReadWholeFile(*existing) : std::string();
    ConvertedSave converted = ConvertToHome(LookUpSaveType(places, zipRomPath), places.homeSaves, card, oldHome);
    if (!converted.Ok()) {
      plan.problems.push_back({*disk, "not copied home: " + converted.whyNot});
      return plan;
    }
    // An existing home save keeps its name, so no second battery save appears beside it under
    // another extension.
    const std::string target =
        existing ? *existing : places.ramDir + base + "." + HomeExtensionOf(*disk, converted.type);
    plan.copy = SaveCopy{*disk, target, ContentsOf(std::move(converted), card)};
  } catch (const FileSystemError& e) {
    // The error's own path is reported, since either the disk save or the old home save may have
    // failed.
    plan.problems.push_back({e.Path(), "not copied home, it cannot be read: " + e.Cause()});
  }
  return plan;
}

}  // namespace cs
