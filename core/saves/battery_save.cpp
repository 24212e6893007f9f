/*
 * Decides which files at home are battery saves and which single one stands for a ROM.
 * HomeBatterySaves lists the files of a base and hands them to BatterySavesAmong, which keeps the
 * battery saves and adds size and date; ChooseBatterySave then ranks that list. The extension
 * table serves twice, as the test for a battery save and as the order that settles equal dates.
 */
#include "core/saves/battery_save.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/files/file_listing.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"

namespace cs {

namespace {

// In the order that breaks a tie of dates.
constexpr std::array<std::string_view, 4> kBatteryExtensions{"eep", "sra", "fla", "sav"};

std::string LowerExtensionOf(std::string_view name) { return LowerAscii(ExtensionOf(name)); }

// An extension not in the table gets the table's size, 4, which IsBatterySaveName takes as "no
// battery save".
std::size_t ExtensionRank(std::string_view name) {
  const std::string ext = LowerExtensionOf(name);
  return static_cast<std::size_t>(std::find(kBatteryExtensions.begin(), kBatteryExtensions.end(), ext) -
                                  kBatteryExtensions.begin());
}

// A ".sav" fits with any known save size, the others only with their own: 2,048 bytes fit
// "Game.eep" and "Game.sav" but not "Game.sra". An empty file fits nowhere.
bool SizeFitsExtension(const HomeSave& save) {
  const std::optional<std::string> ext = ExtensionForSaveSize(save.bytes);
  if (!ext) return false;
  const std::string own = LowerExtensionOf(save.name);
  return own == "sav" || own == *ext;
}

}  // namespace

std::optional<std::string> ExtensionForSaveSize(std::uint64_t bytes) {
  switch (bytes) {
    case 512:
    case 2048: return "eep";
    case 32768:
    case 98304: return "sra";
    case 131072: return "fla";
    default: return std::nullopt;
  }
}

bool IsBatterySaveName(std::string_view name) {
  // "Game.eep.bak" is no save: its extension is "bak".
  return ExtensionRank(name) < kBatteryExtensions.size();
}

bool IsControllerPakName(std::string_view name) { return LowerExtensionOf(name) == "mpk"; }

// Returns an index into saves, so it is valid only for that list in that order.
std::optional<std::size_t> ChooseBatterySave(const std::vector<HomeSave>& saves) {
  if (saves.empty()) return std::nullopt;
  const auto beats = [](const HomeSave& a, const HomeSave& b) {
    // Fit goes before date: a 512-byte "Game.eep" of last year beats an empty "Game.sra" written
    // today.
    if (SizeFitsExtension(a) != SizeFitsExtension(b)) return SizeFitsExtension(a);
    if (a.modified != b.modified) return a.modified > b.modified;
    return std::make_tuple(ExtensionRank(a.name), std::string_view(a.name)) <
           std::make_tuple(ExtensionRank(b.name), std::string_view(b.name));
  };
  std::size_t best = 0;
  for (std::size_t i = 1; i < saves.size(); ++i) {
    if (beats(saves[i], saves[best])) best = i;
  }
  return best;
}

std::vector<HomeSave> HomeBatterySaves(const std::string& ramDir, std::string_view base) {
  if (ramDir.empty() || !fs::DirectoryExists(ramDir)) return {};
  return BatterySavesAmong(ramDir, ListFiles(ramDir, FileSetPattern(base)));
}

std::vector<HomeSave> BatterySavesAmong(const std::string& ramDir, const std::vector<std::string>& names) {
  std::vector<HomeSave> saves;
  for (const std::string& name : names) {
    if (!IsBatterySaveName(name)) continue;
    const auto head = fs::FileLengthAndDate(ramDir + name);
    if (!head) continue;  // gone since the listing
    saves.push_back({name, head->length, head->modified});
  }
  return saves;
}

}  // namespace cs
