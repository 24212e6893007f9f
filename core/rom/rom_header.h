#pragma once
// Where the fields of a ROM header lie, counted in the console's own
// big-endian order, and the one writer of such a header (the demo collection,
// the tests and the benchmarks all write their images through it).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/rom/rom_byte_order.h"

namespace cs {

inline constexpr std::size_t kRomHeaderBytes = 64;
// The byte whose value 0x80 marks a byte-swapped image when the header shows
// none of the full byte-order marks.
inline constexpr std::size_t kOrderMarkOffset = 1;
inline constexpr unsigned char kSwappedOrderMark = 0x80;
inline constexpr std::size_t kClockRateOffset = 4;
inline constexpr std::size_t kBootAddressOffset = 8;
inline constexpr std::size_t kNameOffset = 32;
inline constexpr std::size_t kNameLength = 20;
inline constexpr std::size_t kMediaFormatOffset = 59;
inline constexpr std::size_t kCartridgeIdOffset = 60;
inline constexpr std::size_t kCartridgeIdLength = 2;
inline constexpr std::size_t kCountryOffset = 62;

// Sizes are told in megabits of cartridge memory.
inline constexpr std::uint64_t kBytesPerMbit = 131072;

struct RomHeaderFields {
  std::string name;         // padded with blanks (or cut) to 20 bytes
  std::string cartridgeId;  // padded with zero bytes (or cut) to 2 bytes
  char country = 'E';
  char mediaFormat = '\0';  // 'N' for a cartridge
  std::uint32_t clockRate = 0;
  std::uint32_t bootAddress = 0;
  std::array<std::uint32_t, 2> checksums{};       // at kChecksumOffset (core/rom/boot_code.h)
  RomByteOrder order = RomByteOrder::kBigEndian;  // the order the bytes are written in
};

// The 64 header bytes: the big-endian mark 80 37 12 40 and the fields, then
// put into fields.order (kUnknown writes big-endian).
std::string RomHeaderBytes(const RomHeaderFields& fields);

}  // namespace cs
