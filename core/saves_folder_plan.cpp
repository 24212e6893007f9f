/*
 * Decides, without copying anything, which single battery save travels between RamDir and the
 * disk's saves folder, and what the user is told about the rest. Both planners return an empty
 * plan when what they need is missing, and both let ChooseBatterySave pick among the battery saves
 * at home. Going out, the picked save is the source and DiskSaveTarget gives the target. Coming
 * back, FindDiskSave gives the source and the picked save only lends its name.
 */
#include "core/saves_folder_plan.h"

#include "core/battery_save.h"
#include "core/file_head.h"
#include "core/file_listing.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/saves_folder.h"
#include "core/zip_transfers.h"

namespace cs {

namespace {

// "2,048 bytes": the sizes a user compares with the ones the note lists.
std::string BytesText(std::uint64_t bytes) {
  std::string digits = std::to_string(bytes);
  // Commas go in from the right, so the positions further left stay valid: for 98304, at is 5 and
  // the comma lands at index 2, giving 98,304; at is then 2 and the loop ends. The strict test
  // against 3 keeps 512 from becoming ",512".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace

SaveCopyPlan PlanSaveToDisk(const Places& places, const std::string& romPath, const std::string& sideFiles) {
  SaveCopyPlan plan;
  const std::string base = BaseNameOf(romPath);
  const std::string patterns = SideFilePatternList(base, sideFiles);
  if (base.empty() || patterns.empty() || places.ramDir.empty()) return plan;

  const std::vector<std::string> listed = ListFiles(places.ramDir, patterns);
  const std::vector<HomeSave> battery = BatterySavesAmong(places.ramDir, listed);
  std::vector<std::string> others;
  for (const std::string& name : listed) {
    if (!IsBatterySaveName(name)) others.push_back(name);
  }
  // Only the file name of romPath is kept, so the saves folder is looked up on the disk and not
  // beside the ROM at home.
  const std::string romOnDisk = DirectoryPart(places.zipDir) + FileNamePart(romPath);
  const std::string target = DiskSaveTarget(romOnDisk);
  // Without a battery save the copy stays unset, yet the loop over the other files still adds
  // their notes.
  if (const auto chosen = ChooseBatterySave(battery)) {
    const std::string& winner = battery[*chosen].name;
    plan.copy = SaveCopy{places.ramDir + winner, target};
    for (const HomeSave& save : battery) {
      if (save.name == winner) continue;
      plan.notes.push_back({places.ramDir + save.name,
                            "not copied: the saves folder holds one save per ROM, and " + winner + " goes there as " +
                                target + " (of several, the battery save of a fitting size written last is taken)"});
    }
  }
  for (const std::string& name : others) {
    plan.notes.push_back({places.ramDir + name, IsControllerPakName(name)
                                                    ? "not copied: a controller pak save stays at home (the saves "
                                                      "folder on the disk holds only the cartridge's battery save)"
                                                    : "not copied: with the saves folder layout only the ROM and its "
                                                      "battery save go to the disk"});
  }
  return plan;
}

SaveCopyPlan PlanSaveHome(const Places& places, const std::string& zipRomPath) {
  SaveCopyPlan plan;
  if (places.ramDir.empty()) return plan;
  const std::optional<std::string> disk = FindDiskSave(zipRomPath);
  if (!disk) return plan;
  const std::string base = BaseNameOf(zipRomPath);
  const std::vector<HomeSave> home = HomeBatterySaves(places.ramDir, base);
  // A save already at home settles the name whatever the size of the disk's save, so the copy
  // lands on that file and leaves no second one beside it.
  if (const auto chosen = ChooseBatterySave(home)) {
    plan.copy = SaveCopy{*disk, places.ramDir + home[*chosen].name};
    return plan;
  }
  const auto head = fs::FileLengthAndDate(*disk);
  // A length that cannot be had counts as 0 bytes, both for the extension and in the note.
  const std::uint64_t bytes = head ? head->length : 0;
  if (const auto ext = ExtensionForSaveSize(bytes)) {
    plan.copy = SaveCopy{*disk, places.ramDir + base + "." + *ext};
    return plan;
  }
  // Set before the note is built, because the note's text reads plan.copy->target.
  plan.copy = SaveCopy{*disk, places.ramDir + base + "." + kDiskSaveExtension};
  plan.notes.push_back({*disk, "copied home as " + plan.copy->target + ": its size, " + BytesText(bytes) +
                                   ", is none of a battery save's (512 or 2,048 bytes: .eep; 32,768 or 98,304: "
                                   ".sra; 131,072: .fla), so it keeps the extension .sav"});
  return plan;
}

}  // namespace cs
