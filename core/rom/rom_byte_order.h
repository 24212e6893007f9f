#pragma once
// The three byte orders ROM images come in. Copiers of the late 1990s wrote
// every 16-bit pair swapped, today's tools write the console's own big-endian
// order, and some emulators keep 32-bit words reversed.
#include <cstddef>
#include <string>
#include <string_view>

namespace cs {

enum class RomByteOrder {
  kBigEndian,     // 80 37 12 40: as the console reads the cartridge (".z64")
  kByteSwapped,   // 37 80 40 12: every 2-byte pair reversed (".v64")
  kLittleEndian,  // 40 12 37 80: every 4-byte word reversed (".n64")
  kUnknown,       // none of these
};

// The order told by the first four bytes; kUnknown when they are none of the
// three marks (also when fewer than four bytes are given).
RomByteOrder DetectRomByteOrder(std::string_view head);

// The order the header is read in: the detected one, or for a file that
// shows none of the marks the older rule of the order mark at offset 1 alone
// (0x80 byte-swapped, anything else big-endian). Never kUnknown. head must
// hold at least two bytes.
RomByteOrder ReadingOrder(std::string_view head);

// Where the byte that lies at bigEndianOffset in the big-endian image lies in
// a file of the given order (kUnknown is read as big-endian).
constexpr std::size_t FileOffsetOf(std::size_t bigEndianOffset, RomByteOrder order) {
  switch (order) {
    case RomByteOrder::kByteSwapped: return bigEndianOffset ^ 1;
    case RomByteOrder::kLittleEndian: return bigEndianOffset ^ 3;
    default: return bigEndianOffset;
  }
}

// Puts bytes, which start at a file offset that is a multiple of 4, into
// big-endian order in place. A partial pair or word at the end stays as it is.
void ToBigEndian(std::string& bytes, RomByteOrder order);

// The word the command line prints: "z64", "v64", "n64" or "unknown".
std::string_view ByteOrderWord(RomByteOrder order);

}  // namespace cs
