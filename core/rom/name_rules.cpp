/*
 * Judges a proposed name by its text alone. IsAcceptableBaseName applies every test of
 * IsAcceptableFileName first, then looks at what follows the last dot.
 */
#include "core/rom/name_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/rom/rom_files.h"
#include "core/text/fields.h"

namespace cs {

namespace {

// Compared as unsigned, so bytes from 0x80 up, as in UTF-8 names, do not count as control
// characters where char is signed.
bool IsRefusedCharacter(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// Windows treats these as devices whatever extension follows, so "con.v64" cannot be a file.
bool IsReservedDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kFixed{"con", "prn", "aux", "nul"};
  const std::string stem = LowerAscii(name.substr(0, name.find('.')));
  if (std::find(kFixed.begin(), kFixed.end(), stem) != kFixed.end()) return true;
  // The length test comes first and keeps stem[3] in range; "com1" is refused, "com0" and "com10"
  // pass.
  return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsAcceptableFileName(std::string_view name) {
  // The empty test must precede front() and back().
  if (name.empty() || name == "." || name == "..") return false;
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') return false;  // Windows drops both
  if (std::any_of(name.begin(), name.end(), IsRefusedCharacter)) return false;
  return !IsReservedDeviceName(name);
}

bool IsAcceptableBaseName(std::string_view name) {
  if (!IsAcceptableFileName(name)) return false;
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || !IsRomImageExtension(name.substr(dot + 1));
}

}  // namespace cs
