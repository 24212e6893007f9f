/*
 * Finds the kind of save a ROM uses from two sources in turn: the homebrew header of the ROM, then
 * the size of the battery save chosen for it at home. The answer carries its source, and is a
 * default KnownSaveType when neither tells.
 */
#include "core/save_type_lookup.h"

#include "core/battery_save.h"
#include "core/errors.h"
#include "core/file_head.h"
#include "core/paths.h"
#include "core/rom_byte_order.h"
#include "core/rom_header.h"

namespace cs {

// Only exact sizes count: a file of 2,047 bytes names no type.
std::optional<SaveType> SaveTypeOfSize(std::uint64_t bytes) {
  switch (bytes) {
    case 512: return SaveType::Eeprom4k;
    case 2048: return SaveType::Eeprom16k;
    case 32768: return SaveType::Sram256k;
    case 98304: return SaveType::Sram768k;
    case 131072: return SaveType::Flash1m;
    default: return std::nullopt;
  }
}

KnownSaveType LookUpSaveType(const Places& places, const std::string& romPath) {
  std::optional<fs::FileHead> head;
  try {
    head = fs::ReadFileHead(romPath, kRomHeaderBytes);
  } catch (const FileSystemError&) {
    // A header that cannot be read tells nothing; the save at home still may.
  }
  // A file shorter than a full header is not interpreted; the lookup goes on with the save at
  // home.
  if (head && head->bytes.size() == kRomHeaderBytes) {
    std::string header = head->bytes;
    ToBigEndian(header, ReadingOrder(header));
    if (const auto type = HomebrewHeaderSaveType(header)) return {*type, SaveTypeSource::Header};
  }
  const std::vector<HomeSave> home = HomeBatterySaves(places.ramDir, BaseNameOf(romPath));
  if (const auto chosen = ChooseBatterySave(home)) {
    if (const auto type = SaveTypeOfSize(home[*chosen].bytes)) return {*type, SaveTypeSource::Size};
  }
  return {};
}

}  // namespace cs
