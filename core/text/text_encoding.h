#pragma once
// Byte texts turned into UTF-8 for display. The record and every comparison
// keep the bytes as read; only what is shown or printed as text is decoded.
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// Windows-1252 from 0x80 to 0x9F (Latin-1 from 0xA0 on). The five bytes the
// code page leaves undefined stand for the C1 control of the same value, as
// Windows reads them.
inline constexpr char16_t kWindows1252Low[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t Windows1252Unit(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252Low[byte - 0x80] : static_cast<char16_t>(byte);
}

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code);

std::string Windows1252ToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// The Shift-JIS reading of bytes: ASCII, half-width katakana (0xA1..0xDF)
// and the double-byte characters. nullopt when a byte or a pair is no
// Shift-JIS character, or a lead byte ends the text.
std::optional<std::string> ShiftJisToUtf8(std::string_view bytes);

// True when bytes, read from the start as Shift-JIS, hold at least one
// double-byte character (a lead byte and a trail byte that name one).
bool HoldsShiftJisDoubleByte(std::string_view bytes);

// A cartridge's internal name as text. Japanese cartridges write theirs in
// Shift-JIS; the others in Windows-1252, where a byte such as 0xC9 ("É") is a
// valid half-width katakana too. So a name reads as Shift-JIS only when the
// cartridge is Japanese (its country byte is 'J') or it holds a double-byte
// Shift-JIS character, and the whole name is valid Shift-JIS; any other name
// reads as Windows-1252. The lists, the details window, its print title and
// the command line's UTF-8 output all decode names here.
std::string HeaderNameToUtf8(std::string_view bytes, bool japaneseCartridge);

// Any other field as text: bytes that already are UTF-8 (file names on most
// systems) stay as they are, anything else reads as Windows-1252.
std::string FieldTextToUtf8(std::string_view bytes);

// True for a POSIX locale name whose character set is UTF-8: "C.UTF-8",
// "en_US.utf8", "de_DE.UTF-8@euro" (any letter case, with or without the dash).
bool LocaleNameIsUtf8(std::string_view localeName);

}  // namespace cs
