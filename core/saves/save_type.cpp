/*
 * Holds the fixed tables that turn a save type into its identifier, display text and cartridge
 * size, and reads a type out of a homebrew ROM header. The lookups keep no state, and values
 * without an entry of their own fall through to the return after the switch.
 */
#include "core/saves/save_type.h"

namespace cs {

const char* SaveTypeValue(SaveType type) {
  switch (type) {
    case SaveType::kEeprom4k: return "eeprom4k";
    case SaveType::kEeprom16k: return "eeprom16k";
    case SaveType::kSram256k: return "sram256k";
    case SaveType::kSram768k: return "sram768k";
    case SaveType::kSram1m: return "sram1m";
    case SaveType::kFlash1m: return "flash1m";
    case SaveType::kNone: return "none";
    case SaveType::kUnknown: break;
  }
  return "unknown";
}

const char* SaveTypeSourceValue(SaveTypeSource source) {
  switch (source) {
    case SaveTypeSource::kHeader: return "header";
    case SaveTypeSource::kCatalogue: return "catalogue";
    case SaveTypeSource::kSize: return "size";
    case SaveTypeSource::kUnknown: break;
  }
  return "unknown";
}

const char* SaveTypeText(SaveType type) {
  switch (type) {
    case SaveType::kEeprom4k: return "EEPROM 4 Kbit";
    case SaveType::kEeprom16k: return "EEPROM 16 Kbit";
    case SaveType::kSram256k: return "SRAM 256 Kbit";
    case SaveType::kSram768k: return "SRAM 768 Kbit";
    case SaveType::kSram1m: return "SRAM 1 Mbit";
    case SaveType::kFlash1m: return "FlashRAM 1 Mbit";
    case SaveType::kNone: return "no save";
    case SaveType::kUnknown: break;
  }
  return "save type unknown";
}

std::uint64_t CartridgeSaveBytes(SaveType type) {
  switch (type) {
    case SaveType::kEeprom4k: return 512;
    case SaveType::kEeprom16k: return 2048;
    case SaveType::kSram256k: return 32768;
    case SaveType::kSram768k: return 98304;
    // Both types share one size, so a byte count alone cannot separate them.
    case SaveType::kSram1m:
    case SaveType::kFlash1m: return 131072;
    case SaveType::kNone:
    case SaveType::kUnknown: break;
  }
  return 0;
}

std::optional<SaveType> HomebrewHeaderSaveType(std::string_view header) {
  constexpr std::size_t kMarkOffset = 0x3C;
  constexpr std::size_t kSaveTypeOffset = 0x3F;
  // The length test must stay first: it guards the read of byte 0x3F and keeps substr from
  // throwing on a short header.
  if (header.size() <= kSaveTypeOffset || header.substr(kMarkOffset, 2) != "ED") return std::nullopt;
  // The cast stops a signed char from shifting as a negative number. Byte 0x51 gives 5, FlashRAM;
  // the low nibble is ignored.
  switch (static_cast<unsigned char>(header[kSaveTypeOffset]) >> 4) {
    case 1: return SaveType::kEeprom4k;
    case 2: return SaveType::kEeprom16k;
    case 3: return SaveType::kSram256k;
    case 4: return SaveType::kSram768k;
    // FlashRAM precedes SRAM 1 Mbit here, the reverse of the enum, so the nibble cannot simply be
    // cast to SaveType.
    case 5: return SaveType::kFlash1m;
    case 6: return SaveType::kSram1m;
    default: return std::nullopt;
  }
}

}  // namespace cs
