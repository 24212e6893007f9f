#pragma once
// The double-byte half of Shift-JIS as a table generated from a reference
// codec (scripts/generate_shift_jis_table.py).
#include <cstddef>
#include <cstdint>

namespace cs::shift_jis {

// Lead bytes 0x81..0x9F and 0xE0..0xFC; trail bytes 0x40..0x7E and 0x80..0xFC.
inline constexpr std::size_t kLeadCount = 31 + 29;
inline constexpr std::size_t kTrailCount = 63 + 125;

// The UTF-16 unit of each lead and trail pair in that order, 0 where the
// pair is no character.
extern const std::uint16_t kDoubleByteUnits[kLeadCount * kTrailCount];

}  // namespace cs::shift_jis
