/*
 * Splits and trims the input with plain loops and compares GetField, Trim and PadLeft with the
 * result; a difference throws through Check. CheckFieldHelpers is the entry: it decodes the
 * separator and the numbers, splits the text once and hands the fields to CheckField, for the
 * decoded field number and then for edge values. The fields are views into the input bytes, so
 * data must outlive them.
 */
#pragma once
// GetField and PadLeft against a plain reference split, on any bytes.
// Input: byte 0 the separator, bytes 1-2 the field number and bytes 3-4 the
// width (both signed 16 bit, so negative, zero and out-of-range values come
// up), the rest the text.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/fields.h"
#include "tests/fuzz/fuzz_support.h"

namespace cs::fuzz {

namespace detail {

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as blanks.
inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

inline std::string ReferenceTrim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlankOrControl(s[b])) ++b;
  while (e > b && IsBlankOrControl(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

inline std::vector<std::string_view> ReferenceSplit(std::string_view text, char sep) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Runs one step past the end to close the last field too: "a;b;" split at ";" gives "a", "b" and
  // "", and an empty text gives one empty field.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

inline void CheckField(std::string_view text, char sep, long long n, const std::vector<std::string_view>& fields) {
  const std::string got = cs::GetField(text, sep, n);
  Check(got.empty() || (!IsBlankOrControl(got.front()) && !IsBlankOrControl(got.back())),
        "GetField result has a blank or control byte at an end");
  Check(got.find(sep) == std::string::npos, "GetField result holds the separator");
  // Fields count from 1. Without the first test 0 would pass the second, and n - 1 would wrap to a
  // huge index.
  const bool exists = n >= 1 && static_cast<unsigned long long>(n) <= fields.size();
  Check(got == (exists ? ReferenceTrim(fields[static_cast<std::size_t>(n - 1)]) : std::string()),
        "GetField differs from the reference split");
}

inline std::int16_t Int16At(const std::uint8_t* data) {
  // Low byte first: FE FF gives 0xFFFE, which is -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
}

}  // namespace detail

inline void CheckFieldHelpers(const std::uint8_t* data, std::size_t size) {
  using namespace detail;
  if (size < 5) return;
  const char sep = static_cast<char>(data[0]);
  const long long n = Int16At(data + 1);
  const long long width = Int16At(data + 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);
  const auto fields = ReferenceSplit(text, sep);

  CheckField(text, sep, n, fields);
  for (long long extreme : {0LL, 1LL, static_cast<long long>(fields.size()), static_cast<long long>(fields.size()) + 1,
                            std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()}) {
    CheckField(text, sep, extreme, fields);
  }
  Check(cs::Trim(text) == ReferenceTrim(text), "Trim differs from the reference");

  const std::string padded = cs::PadLeft(text, width);
  const std::size_t want =
      width > 0 && static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) : text.size();
  Check(padded.size() == want, "PadLeft has the wrong length");
  Check(std::string_view(padded).substr(want - text.size()) == text, "PadLeft changed the text");
  // For "ab" at width 5 the first non-blank must stand at 3 or later; a result of blanks only
  // gives npos, the largest value, and passes.
  Check(padded.find_first_not_of(' ') >= want - text.size(), "PadLeft put something other than blanks in front");
  Check(cs::PadLeft(text, std::numeric_limits<long long>::min()) == text, "PadLeft with a negative width");
}

}  // namespace cs::fuzz
