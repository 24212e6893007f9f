/*
 * Checks the rules that find a ROM image's byte order and undo it. Detection names an order for a
 * full four-byte mark, while the reading order settles on a usable one even where detection says
 * unknown. ToBigEndian rewrites a whole buffer and FileOffsetOf finds one byte in an unconverted
 * file, so the two must describe the same layout.
 */
#include "core/rom/rom_byte_order.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

// Takes the length from the list, so zero bytes inside a head survive; a string made from a plain
// literal would end at the first one.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(RomByteOrder, FirstFourBytesTellTheOrderAndAnythingElseFallsBackToTheMarkAtOffsetOne) {
  const struct {
    std::string head;
    RomByteOrder detected;
    RomByteOrder reading;
    const char* word;
  } cases[] = {
      {Bytes({0x80, 0x37, 0x12, 0x40, 0x00}), RomByteOrder::kBigEndian, RomByteOrder::kBigEndian, "z64"},
      {Bytes({0x37, 0x80, 0x40, 0x12}), RomByteOrder::kByteSwapped, RomByteOrder::kByteSwapped, "v64"},
      {Bytes({0x40, 0x12, 0x37, 0x80}), RomByteOrder::kLittleEndian, RomByteOrder::kLittleEndian, "n64"},
      // None of the marks: the byte at offset 1 decides, 0x80 meaning byte-swapped.
      {Bytes({0x00, 0x80, 0x00, 0x00}), RomByteOrder::kUnknown, RomByteOrder::kByteSwapped, "unknown"},
      {Bytes({0x00, 0x37, 0x00, 0x00}), RomByteOrder::kUnknown, RomByteOrder::kBigEndian, "unknown"},
      {Bytes({0x80, 0x37, 0x12, 0x41}), RomByteOrder::kUnknown, RomByteOrder::kBigEndian, "unknown"},
      {Bytes({0x12, 0x00, 0x37, 0x80}), RomByteOrder::kUnknown, RomByteOrder::kBigEndian, "unknown"},
      // Too short for a mark: the old rule still reads a 2- or 3-byte file.
      {Bytes({0x37, 0x80, 0x40}), RomByteOrder::kUnknown, RomByteOrder::kByteSwapped, "unknown"},
      {Bytes({0x00, 0x00}), RomByteOrder::kUnknown, RomByteOrder::kBigEndian, "unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.head));
    EXPECT_EQ(DetectRomByteOrder(c.head), c.detected);
    EXPECT_EQ(ReadingOrder(c.head), c.reading);
    EXPECT_EQ(ByteOrderWord(c.detected), c.word);
  }
}

TEST(RomByteOrder, ConversionToBigEndianAndTheOffsetOfEachByteAgree) {
  const std::string bigEndian = "ABCDEFGHIJ";  // ten bytes: two words and a pair
  const struct {
    RomByteOrder order;
    std::string file;
  } cases[] = {
      {RomByteOrder::kBigEndian, "ABCDEFGHIJ"},
      {RomByteOrder::kUnknown, "ABCDEFGHIJ"},
      {RomByteOrder::kByteSwapped, "BADCFEHGJI"},
      {RomByteOrder::kLittleEndian, "DCBAHGFEIJ"},  // the two bytes after the last whole word stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ByteOrderWord(c.order));
    std::string converted = c.file;
    ToBigEndian(converted, c.order);
    EXPECT_EQ(converted, bigEndian);
    // Byte 0, "A", lies at offset 1 of "BADC" and at offset 3 of "DCBA". The loop ends at 8, after
    // the last whole word, because the little-endian file leaves its trailing pair unreversed and
    // the four-byte rule does not hold there.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(c.file[FileOffsetOf(i, c.order)], bigEndian[i]) << i;
  }
}

}  // namespace
}  // namespace cs
