#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

// Japanese cartridges (country 'J') and names with a double-byte character
// read as Shift-JIS when the whole name is valid Shift-JIS; every other name
// as Windows-1252, whose letters overlap the half-width katakana.
TEST(HeaderNameToUtf8, ShiftJisOnlyForJapaneseCartridgesOrDoubleByteNames) {
  const struct {
    std::string bytes;
    bool japanese;
    std::string text;
  } cases[] = {
      {"SUPER MARIO 64      ", false, "SUPER MARIO 64      "},
      {"SUPER MARIO 64      ", true, "SUPER MARIO 64      "},
      // Half-width katakana, as most Japanese cartridges write their names.
      {"\xBE\xDE\xD9\xC0\xDE\xC9\xC3\xDE\xDD\xBE\xC2", true, "ｾﾞﾙﾀﾞﾉﾃﾞﾝｾﾂ"},
      {"\xCA\xDF\xB2\xDB\xAF\xC4\xB3\xB2\xDD\xB8\xDE\xBD\x36\x34  ", true, "ﾊﾟｲﾛｯﾄｳｲﾝｸﾞｽ64  "},
      // The same bytes on a cartridge of another country are Latin letters.
      {"\xBE\xDE\xD9\xC0", false, "\xC2\xBE\xC3\x9E\xC3\x99\xC3\x80"},
      // A French name: 0xC9 is "É", not the katakana "ﾉ".
      {"CAF\xC9", false, "CAF\xC3\x89"},
      {"CAF\xC9", true, "CAFﾉ"},
      // Double-byte characters, with the padding blanks and zeros kept, on any cartridge.
      {"\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0   ", true, "ゼルダの伝説   "},
      {"\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0   ", false, "ゼルダの伝説   "},
      {std::string("\x83\x7C\x83\x50\x83\x82\x83\x93\x83\x58\x83\x5E\x83\x57\x83\x41\x83\x80\0\0", 20), false,
       std::string("ポケモンスタジアム\0\0", 29)},
      // A double-byte character makes the half-width letters beside it katakana.
      {"\xCC\xDE\xDB\xAF\xB8 \x88\x9F", false, "ﾌﾞﾛｯｸ 亜"},
      // Not Shift-JIS, even on a Japanese cartridge: a lead byte at the end, a
      // byte no character starts with, a pair of the user-defined rows, a trail
      // byte out of range.
      {"CAF\xC9 ABC\x83", true, "CAF\xC3\x89 ABC\xC6\x92"},
      {"CAFE\xE9", true, "CAFE\xC3\xA9"},
      {"\x80 EURO", true, "\xE2\x82\xAC EURO"},
      {"NBSP\xA0", true, "NBSP\xC2\xA0"},
      {"\xF0\x40", true, "\xC3\xB0\x40"},
      {"\x81\x7F", true, "\xC2\x81\x7F"},
      {"\x81\x7F", false, "\xC2\x81\x7F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes) + (c.japanese ? " japanese" : " other"));
    EXPECT_EQ(HeaderNameToUtf8(c.bytes, c.japanese), c.text);
  }
}

TEST(HeaderNameToUtf8, ShiftJisMeansTheWholeNameDecodes) {
  // One valid half-width letter does not make a name Japanese when the rest is not Shift-JIS.
  EXPECT_EQ(HeaderNameToUtf8("\xC9\x83", true), "\xC3\x89\xC6\x92");
  EXPECT_EQ(ShiftJisToUtf8("\xC9\x83"), std::nullopt);
  EXPECT_EQ(ShiftJisToUtf8("\xC9"), "ﾉ");
  EXPECT_EQ(ShiftJisToUtf8("\x88\x9F"), "亜");
  // A double-byte character is looked for in reading order: "\x85\x88" is a
  // pair of an unused row, so its trail 0x88 leads no pair with the 0x9F
  // after it ("\x88\x9F" alone would be "亜").
  EXPECT_TRUE(HoldsShiftJisDoubleByte("A\x83\x88"));
  EXPECT_FALSE(HoldsShiftJisDoubleByte("\x85\x88\x9F"));
  EXPECT_FALSE(HoldsShiftJisDoubleByte("\xC9\xC9 CAFE"));
  EXPECT_FALSE(HoldsShiftJisDoubleByte("\x83"));
}

TEST(FieldTextToUtf8, Utf8StaysAndOtherBytesReadAsWindows1252) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"/roms/ゼルダ.z64", "/roms/ゼルダ.z64"},
      {"Pok\xE9mon", "Pok\xC3\xA9mon"},
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"\xC0\x80", "\xC3\x80\xE2\x82\xAC"},                              // overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                  // a surrogate
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // past U+10FFFF
      {"\xE3\x81", "\xC3\xA3\xC2\x81"},                                  // cut short
      {"\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},                          // four bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(FieldTextToUtf8(c.bytes), c.text);
  }
}

TEST(LocaleNameIsUtf8, TheCharacterSetAfterTheDotInAnySpelling) {
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "de_DE.utf-8@euro", "ja_JP.Utf8"})
    EXPECT_TRUE(LocaleNameIsUtf8(name)) << name;
  for (const char* name : {"", "C", "POSIX", "en_US", "de_DE.ISO-8859-15", "ja_JP.eucJP", "en_US.UTF-16", "UTF-8"})
    EXPECT_FALSE(LocaleNameIsUtf8(name)) << name;
}

}  // namespace
}  // namespace cs
