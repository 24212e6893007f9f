#include "core/saves/save_type.h"

namespace cs {

const char* SaveTypeValue(SaveType type) {
  switch (type) {
    case SaveType::Eeprom4k: return "eeprom4k";
    case SaveType::Eeprom16k: return "eeprom16k";
    case SaveType::Sram256k: return "sram256k";
    case SaveType::Sram768k: return "sram768k";
    case SaveType::Sram1m: return "sram1m";
    case SaveType::Flash1m: return "flash1m";
    case SaveType::None: return "none";
    case SaveType::Unknown: break;
  }
  return "unknown";
}

const char* SaveTypeSourceValue(SaveTypeSource source) {
  switch (source) {
    case SaveTypeSource::Header: return "header";
    case SaveTypeSource::Catalogue: return "catalogue";
    case SaveTypeSource::Size: return "size";
    case SaveTypeSource::Unknown: break;
  }
  return "unknown";
}

const char* SaveTypeText(SaveType type) {
  switch (type) {
    case SaveType::Eeprom4k: return "EEPROM 4 Kbit";
    case SaveType::Eeprom16k: return "EEPROM 16 Kbit";
    case SaveType::Sram256k: return "SRAM 256 Kbit";
    case SaveType::Sram768k: return "SRAM 768 Kbit";
    case SaveType::Sram1m: return "SRAM 1 Mbit";
    case SaveType::Flash1m: return "FlashRAM 1 Mbit";
    case SaveType::None: return "no save";
    case SaveType::Unknown: break;
  }
  return "save type unknown";
}

std::uint64_t CartridgeSaveBytes(SaveType type) {
  switch (type) {
    case SaveType::Eeprom4k: return 512;
    case SaveType::Eeprom16k: return 2048;
    case SaveType::Sram256k: return 32768;
    case SaveType::Sram768k: return 98304;
    case SaveType::Sram1m:
    case SaveType::Flash1m: return 131072;
    case SaveType::None:
    case SaveType::Unknown: break;
  }
  return 0;
}

std::optional<SaveType> HomebrewHeaderSaveType(std::string_view header) {
  constexpr std::size_t kMarkOffset = 0x3C;
  constexpr std::size_t kSaveTypeOffset = 0x3F;
  if (header.size() <= kSaveTypeOffset || header.substr(kMarkOffset, 2) != "ED") return std::nullopt;
  switch (static_cast<unsigned char>(header[kSaveTypeOffset]) >> 4) {
    case 1: return SaveType::Eeprom4k;
    case 2: return SaveType::Eeprom16k;
    case 3: return SaveType::Sram256k;
    case 4: return SaveType::Sram768k;
    case 5: return SaveType::Flash1m;
    case 6: return SaveType::Sram1m;
    default: return std::nullopt;
  }
}

}  // namespace cs
