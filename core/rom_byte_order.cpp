/*
 * Recognises the byte order of a ROM image from its first four bytes and rearranges the image to
 * big-endian. DetectRomByteOrder reports only an exact match, while ReadingOrder always settles on
 * an order, so its result can go straight to ToBigEndian.
 */
#include "core/rom_byte_order.h"

#include <algorithm>

#include "core/rom_header.h"

namespace cs {

namespace {

bool StartsWith(std::string_view head, const unsigned char (&mark)[4]) {
  if (head.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (static_cast<unsigned char>(head[i]) != mark[i]) return false;
  }
  return true;
}

// Reverses every group of width bytes; a shorter group at the end stays.
void ReverseGroups(std::string& bytes, std::size_t width) {
  // The bound admits whole groups only: with width 4 and 7 bytes, the first 4 are reversed and the
  // last 3 stay.
  for (std::size_t i = 0; i + width <= bytes.size(); i += width) {
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                 bytes.begin() + static_cast<std::ptrdiff_t>(i + width));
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
  // Without a known first word a single mark byte decides. A head too short to hold it counts as
  // big-endian.
  const bool swapped = head.size() > kOrderMarkOffset && static_cast<unsigned char>(head[kOrderMarkOffset]) == kSwappedOrderMark;
  return swapped ? RomByteOrder::kByteSwapped : RomByteOrder::kBigEndian;
}

// Width 2 turns 37 80 40 12 into 80 37 12 40, and width 4 does the same for 40 12 37 80.
// Big-endian and unknown orders leave the bytes alone.
void ToBigEndian(std::string& bytes, RomByteOrder order) {
  if (order == RomByteOrder::kByteSwapped) ReverseGroups(bytes, 2);
  if (order == RomByteOrder::kLittleEndian) ReverseGroups(bytes, 4);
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
