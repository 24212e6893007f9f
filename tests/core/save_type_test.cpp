/*
 * Checks how a save type is read from a homebrew ROM header, and which cartridge size and text
 * value belong to each type; HeaderWith builds the headers in memory, so no ROM file is needed.
 */
#include "core/saves/save_type.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

std::string HeaderWith(std::string mark, unsigned char byte3f) {
  std::string header(64, '\0');
  // The mark takes bytes 0x3C and 0x3D, the type byte is the last of the 64.
  header.replace(0x3C, 2, mark);
  header[0x3F] = static_cast<char>(byte3f);
  return header;
}

TEST(SaveTypeTest, TheHomebrewHeaderNamesTheKindInTheHighNibble) {
  const struct {
    std::string mark;
    unsigned char byte;
    std::optional<SaveType> type;
  } cases[] = {
      {"ED", 0x10, SaveType::kEeprom4k}, {"ED", 0x2F, SaveType::kEeprom16k}, {"ED", 0x30, SaveType::kSram256k},
      {"ED", 0x40, SaveType::kSram768k}, {"ED", 0x51, SaveType::kFlash1m},   {"ED", 0x60, SaveType::kSram1m},
      {"ED", 0x00, std::nullopt},        {"ED", 0x70, std::nullopt},         {"NX", 0x10, std::nullopt},
  };
  // The low nibble is ignored: 0x2F gives 2, a 16 Kbit EEPROM. Nibbles 0 and 7 name no type, nor
  // does 0x10 under another mark.
  for (const auto& c : cases) EXPECT_EQ(HomebrewHeaderSaveType(HeaderWith(c.mark, c.byte)), c.type) << int(c.byte);
  // With 63 bytes, index 0x3F lies just past the end.
  EXPECT_EQ(HomebrewHeaderSaveType(std::string(0x3F, '\0')), std::nullopt);  // too short
}

TEST(SaveTypeTest, EachKindHasItsCartridgeSizeAndNames) {
  const struct {
    SaveType type;
    std::uint64_t bytes;
    const char* value;
  } cases[] = {
      {SaveType::kEeprom4k, 512, "eeprom4k"},
      {SaveType::kEeprom16k, 2048, "eeprom16k"},
      {SaveType::kSram256k, 32768, "sram256k"},
      {SaveType::kSram768k, 98304, "sram768k"},
      {SaveType::kSram1m, 131072, "sram1m"},
      {SaveType::kFlash1m, 131072, "flash1m"},
      {SaveType::kNone, 0, "none"},
      {SaveType::kUnknown, 0, "unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CartridgeSaveBytes(c.type), c.bytes) << c.value;
    EXPECT_STREQ(SaveTypeValue(c.type), c.value);
  }
}

}  // namespace
}  // namespace cs
