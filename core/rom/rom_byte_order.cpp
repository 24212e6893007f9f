#include "core/rom/rom_byte_order.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/rom/rom_header.h"

namespace cs {

namespace {

bool StartsWith(std::string_view head, const unsigned char (&mark)[4]) {
  if (head.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (static_cast<unsigned char>(head[i]) != mark[i]) return false;
  }
  return true;
}

// Rewrites every whole 4-byte word of bytes through swap; a partial word at
// the end is left to the caller. Whole words go through plain integers so the
// compiler can turn the loop into vector instructions: a check converts 1 MiB.
template <class Swap>
void SwapWords(std::string& bytes, Swap swap) {
  char* const data = bytes.data();
  const std::size_t whole = bytes.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) {
    std::uint32_t word;
    std::memcpy(&word, data + i, 4);
    word = swap(word);
    std::memcpy(data + i, &word, 4);
  }
}

}  // namespace

RomByteOrder DetectRomByteOrder(std::string_view head) {
  static constexpr unsigned char kBigEndian[4] = {0x80, 0x37, 0x12, 0x40};
  static constexpr unsigned char kByteSwapped[4] = {0x37, 0x80, 0x40, 0x12};
  static constexpr unsigned char kLittleEndian[4] = {0x40, 0x12, 0x37, 0x80};
  if (StartsWith(head, kBigEndian)) return RomByteOrder::kBigEndian;
  if (StartsWith(head, kByteSwapped)) return RomByteOrder::kByteSwapped;
  if (StartsWith(head, kLittleEndian)) return RomByteOrder::kLittleEndian;
  return RomByteOrder::kUnknown;
}

RomByteOrder ReadingOrder(std::string_view head) {
  const RomByteOrder detected = DetectRomByteOrder(head);
  if (detected != RomByteOrder::kUnknown) return detected;
  const bool swapped =
      head.size() > kOrderMarkOffset && static_cast<unsigned char>(head[kOrderMarkOffset]) == kSwappedOrderMark;
  return swapped ? RomByteOrder::kByteSwapped : RomByteOrder::kBigEndian;
}

void ToBigEndian(std::string& bytes, RomByteOrder order) {
  if (order == RomByteOrder::kByteSwapped) {
    // The two bytes of each pair trade places, whichever way the machine stores a word.
    SwapWords(bytes, [](std::uint32_t w) { return ((w & 0x00FF00FFu) << 8) | ((w >> 8) & 0x00FF00FFu); });
    const std::size_t tail = bytes.size() / 4 * 4;  // a last pair after the whole words
    if (bytes.size() - tail >= 2) std::swap(bytes[tail], bytes[tail + 1]);
  } else if (order == RomByteOrder::kLittleEndian) {
    SwapWords(bytes,
              [](std::uint32_t w) { return (w << 24) | ((w & 0xFF00u) << 8) | ((w >> 8) & 0xFF00u) | (w >> 24); });
  }
}

std::string_view ByteOrderWord(RomByteOrder order) {
  switch (order) {
    case RomByteOrder::kBigEndian: return "z64";
    case RomByteOrder::kByteSwapped: return "v64";
    case RomByteOrder::kLittleEndian: return "n64";
    case RomByteOrder::kUnknown: break;
  }
  return "unknown";
}

}  // namespace cs
