#pragma once
// Which files are ROM images: the names of the late 1990s (".v64", ".rom")
// and those of today's collections (".z64", ".n64"), whatever their byte order.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/text/fields.h"

namespace cs {

// Upper-case, in the order the ROM pattern lists of the transfers name them.
inline constexpr std::string_view kRomImageExtensions[] = {"V64", "ROM", "Z64", "N64"};

// The pattern list of the list fill: every ROM image extension, any case.
inline constexpr const char* kRomPatterns = "*.v64;*.rom;*.z64;*.n64";

// True when ext (without its dot) is a ROM image extension, letter case ignored.
inline bool IsRomImageExtension(std::string_view ext) {
  return std::any_of(std::begin(kRomImageExtensions), std::end(kRomImageExtensions),
                     [ext](std::string_view known) { return EqualsIgnoringCase(ext, known); });
}

}  // namespace cs
