#pragma once
// The kind of battery save a cartridge has. A flash cart's menu loads a save
// only at the exact size of the game's kind, and the emulators keep some
// kinds at other sizes or in another byte order, so a save is converted by
// its kind, never guessed from its file alone when better facts are known.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

enum class SaveType {
  kEeprom4k,   // 512 bytes
  kEeprom16k,  // 2,048 bytes
  kSram256k,   // 32,768 bytes
  kSram768k,   // 98,304 bytes, three banks
  kSram1m,     // 131,072 bytes
  kFlash1m,    // 131,072 bytes of FlashRAM
  kNone,       // the cartridge keeps no save
  kUnknown,    // nothing tells
};

// Where the kind was learnt, best first.
enum class SaveTypeSource {
  kHeader,     // the homebrew header ("ED" at 0x3C, the kind in byte 0x3F)
  kCatalogue,  // the ROM catalogue, by the header's checksum pair
  kSize,       // the size of the battery save at home
  kUnknown,
};

struct KnownSaveType {
  SaveType type = SaveType::kUnknown;
  SaveTypeSource source = SaveTypeSource::kUnknown;
  bool operator==(const KnownSaveType&) const = default;
};

// "eeprom4k", "eeprom16k", "sram256k", "sram768k", "sram1m", "flash1m", "none", "unknown".
const char* SaveTypeValue(SaveType type);

// "header", "catalogue", "size", "unknown".
const char* SaveTypeSourceValue(SaveTypeSource source);

// The words the details window shows ("EEPROM 4 Kbit", "FlashRAM 1 Mbit", ...).
const char* SaveTypeText(SaveType type);

// The exact size of a save of that kind as the cartridge holds it; 0 for None and Unknown.
std::uint64_t CartridgeSaveBytes(SaveType type);

// The homebrew header's kind: bytes 0x3C-0x3D "ED" and the high nibble of
// byte 0x3F (1 EEPROM 4 Kbit, 2 EEPROM 16 Kbit, 3 SRAM 256 Kbit, 4 SRAM 768
// Kbit, 5 FlashRAM 1 Mbit, 6 SRAM 1 Mbit); nullopt without that header or
// for another nibble. header is the first 64 bytes in big-endian order.
std::optional<SaveType> HomebrewHeaderSaveType(std::string_view header);

}  // namespace cs
