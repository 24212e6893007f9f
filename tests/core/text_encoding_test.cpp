#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

TEST(HeaderNameToUtf8, ValidShiftJisWithHighBytesDecodesAndAnyOtherNameReadsAsWindows1252) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"SUPER MARIO 64      ", "SUPER MARIO 64      "},
      // Half-width katakana, as most Japanese cartridges write their names.
      {"\xBE\xDE\xD9\xC0\xDE\xC9\xC3\xDE\xDD\xBE\xC2", "ｾﾞﾙﾀﾞﾉﾃﾞﾝｾﾂ"},
      {"\xCA\xDF\xB2\xDB\xAF\xC4\xB3\xB2\xDD\xB8\xDE\xBD\x36\x34  ", "ﾊﾟｲﾛｯﾄｳｲﾝｸﾞｽ64  "},
      // Double-byte characters, with the padding blanks and zeros kept.
      {"\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x93\x60\x90\xE0   ", "ゼルダの伝説   "},
      {std::string("\x83\x7C\x83\x50\x83\x82\x83\x93\x83\x58\x83\x5E\x83\x57\x83\x41\x83\x80\0\0", 20),
       std::string("ポケモンスタジアム\0\0", 29)},
      // Not Shift-JIS: a lead byte at the end, a byte no character starts with,
      // a pair of the user-defined rows, a trail byte out of range.
      {"CAF\xC9 ABC\x83", "CAF\xC3\x89 ABC\xC6\x92"},
      {"CAFE\xE9", "CAFE\xC3\xA9"},
      {"\x80 EURO", "\xE2\x82\xAC EURO"},
      {"NBSP\xA0", "NBSP\xC2\xA0"},
      {"\xF0\x40", "\xC3\xB0\x40"},
      {"\x81\x7F", "\xC2\x81\x7F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(HeaderNameToUtf8(c.bytes), c.text);
  }
}

TEST(HeaderNameToUtf8, ShiftJisMeansTheWholeNameDecodes) {
  // One valid half-width letter does not make a name Japanese when the rest is not Shift-JIS.
  EXPECT_EQ(HeaderNameToUtf8("\xC9\x83"), "\xC3\x89\xC6\x92");
  EXPECT_EQ(ShiftJisToUtf8("\xC9\x83"), std::nullopt);
  EXPECT_EQ(ShiftJisToUtf8("\xC9"), "ﾉ");
  EXPECT_EQ(ShiftJisToUtf8("\x88\x9F"), "亜");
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

}  // namespace
}  // namespace cs
