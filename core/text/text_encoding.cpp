/*
 * Decodes byte texts to UTF-8, choosing between Shift-JIS, Windows-1252 and UTF-8 by testing the
 * bytes. Header names and field texts each have an entry function that tries the stricter reading
 * first and falls back to Windows-1252, which gives a character for every byte and so cannot fail.
 * Shift-JIS pairs are looked up through two indexes, lead and trail, and both the decoder and the
 * double-byte test use the same look-up.
 */
#include "core/text/text_encoding.h"

#include <algorithm>

#include "core/text/shift_jis_table.h"

namespace cs {

namespace {

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Position of a lead byte in the table, or -1 for a byte that leads no pair.
int LeadIndex(unsigned char byte) {
  if (byte >= 0x81 && byte <= 0x9F) return byte - 0x81;
  // The 31 leads 0x81..0x9F take 0 to 30, so 0xE0 follows at 31 and 0xFC ends at 59.
  if (byte >= 0xE0 && byte <= 0xFC) return 31 + (byte - 0xE0);
  return -1;
}

int TrailIndex(unsigned char byte) {
  if (byte >= 0x40 && byte <= 0x7E) return byte - 0x40;
  // 0x7F is no trail byte and has no column: 0x7E gives 62 and 0x80 gives 63.
  if (byte >= 0x80 && byte <= 0xFC) return 63 + (byte - 0x80);
  return -1;
}

// The character of a lead and trail byte pair; 0 for a pair that names none.
std::uint16_t DoubleByteUnit(int lead, int trail) {
  // One row of kTrailCount units per lead, so both indexes must be checked as not negative first.
  // The pair 0x82 0xA0 has lead 1 and trail 95, which is entry 1 * 188 + 95 = 283.
  return shift_jis::kDoubleByteUnits[static_cast<std::size_t>(lead) * shift_jis::kTrailCount +
                                     static_cast<std::size_t>(trail)];
}

constexpr unsigned char kFirstHalfWidth = 0xA1;
constexpr unsigned char kLastHalfWidth = 0xDF;
constexpr char32_t kHalfWidthStart = 0xFF61;  // HALFWIDTH IDEOGRAPHIC FULL STOP

}  // namespace

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, Windows1252Unit(static_cast<unsigned char>(c)));
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    std::size_t more = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      more = 1, code = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      more = 2, code = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      more = 3, code = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // The sequence needs more + 1 bytes from i on; a text cut off inside one is refused before the
    // loop below could read past its end.
    if (bytes.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

std::optional<std::string> ShiftJisToUtf8(std::string_view bytes) {
  std::string out;
  // Only a first guess: a pair gives at most three bytes, but one half-width byte gives three as
  // well, and then the string grows.
  out.reserve(bytes.size() * 3 / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (b >= kFirstHalfWidth && b <= kLastHalfWidth) {
      // The half-width block keeps the order of the bytes: 0xB1 is 0x10 past the first and gives
      // U+FF71.
      AppendUtf8(out, kHalfWidthStart + (b - kFirstHalfWidth));
    } else {
      const int lead = LeadIndex(b);
      // The length test must come before the trail byte is read by ++i below.
      if (lead < 0 || i + 1 >= bytes.size()) return std::nullopt;
      const int trail = TrailIndex(static_cast<unsigned char>(bytes[++i]));
      if (trail < 0) return std::nullopt;
      const std::uint16_t unit = DoubleByteUnit(lead, trail);
      if (unit == 0) return std::nullopt;
      AppendUtf8(out, unit);
    }
  }
  return out;
}

bool HoldsShiftJisDoubleByte(std::string_view bytes) {
  // Read as the decoder reads, so that the trail byte of one pair is never
  // taken for the lead byte of another.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    const int lead = LeadIndex(static_cast<unsigned char>(bytes[i]));
    if (lead < 0) continue;
    const int trail = TrailIndex(static_cast<unsigned char>(bytes[i + 1]));
    if (trail >= 0 && DoubleByteUnit(lead, trail) != 0) return true;
    // Steps over the trail byte even when the pair names no character, to stay in step with pairs.
    // Half-width bytes have no lead index and pass singly above.
    ++i;
  }
  return false;
}

std::string HeaderNameToUtf8(std::string_view bytes, bool japaneseCartridge) {
  // Pure ASCII reads the same both ways, so it skips the Shift-JIS attempt. A lone 0xC9 holds no
  // pair and goes that way only for a Japanese cartridge.
  if (std::any_of(bytes.begin(), bytes.end(), IsHigh) && (japaneseCartridge || HoldsShiftJisDoubleByte(bytes))) {
    if (std::optional<std::string> japanese = ShiftJisToUtf8(bytes)) return *std::move(japanese);
  }
  return Windows1252ToUtf8(bytes);
}

std::string FieldTextToUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

bool LocaleNameIsUtf8(std::string_view localeName) {
  const std::size_t dot = localeName.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = localeName.substr(dot + 1);
  // Without an '@' find gives npos, and substr then keeps the whole text.
  codeset = codeset.substr(0, codeset.find('@'));
  std::string folded;
  for (char c : codeset) {
    if (c != '-') folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return folded == "utf8";
}

}  // namespace cs
