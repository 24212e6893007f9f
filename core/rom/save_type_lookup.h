#pragma once
// The save kind of one ROM of the collection or of the zip disk, from the
// best fact there is: the homebrew header, then the ROM catalogue, then the
// size of its battery save at home.
#include <optional>
#include <string>

#include "core/rom/rom_catalogue.h"
#include "core/saves/save_type.h"
#include "core/settings/places.h"

namespace cs {

// Reads the ROM's header only, and the whole image only for the few
// checksum pairs whose catalogue entries name different kinds (the MD5
// tells them apart). A ROM that cannot be read, and one whose kind nothing
// tells, gives SaveType::Unknown. Throws FileSystemError when the
// catalogue file is there but cannot be read (see RunCatalogue).
KnownSaveType LookUpSaveType(const Places& places, const std::string& romPath);

struct RomSaveFacts {
  KnownSaveType saveType;
  std::optional<CatalogueFacts> catalogue;  // nullopt: the catalogue does not know the ROM, or there is none
};

// LookUpSaveType, with what the catalogue tells of the ROM besides (its
// name, players, accessories) also when the header names the kind.
RomSaveFacts LookUpRomSaveFacts(const Places& places, const std::string& romPath);

// The kind a battery save of this many bytes has when nothing else tells:
// 512 and 2,048 bytes EEPROM, 32,768 and 98,304 SRAM, 131,072 FlashRAM (the
// size cannot tell it from SRAM 1 Mbit); nullopt for any other size.
std::optional<SaveType> SaveTypeOfSize(std::uint64_t bytes);

}  // namespace cs
