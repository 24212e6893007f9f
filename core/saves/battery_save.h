#pragma once
// A ROM's battery save at home: the one file of RamDir that stands for the
// cartridge's EEPROM, SRAM or FlashRAM, and the PC extension a save of a given
// size has. The saves-folder layout keeps one ".sav" per ROM on the disk, so
// one home file has to be chosen to go there and to take it back.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// The PC extension of a battery save of this many bytes: "eep" for 512 or
// 2,048 (EEPROM 4 or 16 kbit), "sra" for 32,768 or 98,304 (SRAM), "fla" for
// 131,072 (FlashRAM); nullopt for any other size.
std::optional<std::string> ExtensionForSaveSize(std::uint64_t bytes);

// True when name's extension (ASCII case ignored) is one of a battery save's
// at home: ".eep", ".sra", ".fla", or ".sav" (a disk save brought home under
// its own extension because its size named no other).
bool IsBatterySaveName(std::string_view name);

// True for a controller pak save (".mpk"): it belongs to the pak, not to the
// cartridge, and the saves folder has no place for it.
bool IsControllerPakName(std::string_view name);

struct HomeSave {
  std::string name;  // file name in RamDir
  std::uint64_t bytes = 0;
  std::time_t modified = 0;
};

// The battery save that stands for the ROM when several lie at home, or
// nullopt for none. A cartridge has one kind of battery save, so a second
// file is a leftover (an emulator set to the wrong kind, a save brought from
// elsewhere) and the one written last holds the latest play. A file whose
// size fits its extension is preferred over one that does not (an empty or
// cut-off file is no save to carry); among those the newest wins; equal times
// go by the order ".eep", ".sra", ".fla", ".sav", then by name.
std::optional<std::size_t> ChooseBatterySave(const std::vector<HomeSave>& saves);

// The battery saves of base in ramDir (names matched without regard to case),
// with their sizes and dates. Empty when ramDir does not exist. Throws
// FileSystemError when ramDir exists but cannot be read.
std::vector<HomeSave> HomeBatterySaves(const std::string& ramDir, std::string_view base);

// The battery saves among names (files of ramDir listed before), with their
// sizes and dates; a file gone since the listing is left out.
std::vector<HomeSave> BatterySavesAmong(const std::string& ramDir, const std::vector<std::string>& names);

}  // namespace cs
