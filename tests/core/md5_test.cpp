/*
 * Compares MD5 digests, written as hexadecimal text, with fixed expected values. One test hashes
 * short texts in a single call; the other hashes generated bytes both in a single call and through
 * Update and Finish, and wants the same digest from both ways.
 */
#include "core/rom/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

TEST(Md5Test, GivesTheDigestsOfTheStandardsTestSuite) {
  const struct {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Md5Hex(Md5Of(c.bytes)), c.digest) << '"' << c.bytes << '"';
}

// Lengths around the block of 64 bytes and the 56 bytes before its length
// field, where the padding takes one block or two; and the bytes given in
// pieces that cross the blocks anywhere.
TEST(Md5Test, PadsEveryLengthAndTakesTheBytesInAnyPieces) {
  // The padding adds at least 9 bytes: 55 + 9 = 64 fills one block, 56 + 9 = 65 needs a second;
  // likewise 119 fits in two blocks and 120 needs three.
  const struct {
    std::size_t length;
    const char* digest;
  } cases[] = {
      {55, "8d24280288a696559fd8d5aa1b6d8c6e"},   {56, "ef2c72b7254c92459e498eddd4ace573"},
      {57, "5e319059f1ba9373988437b589fb9f21"},   {63, "c4c8c6d513f4e1604eb18508a1769364"},
      {64, "a2fcb39a253b9b785b1f97518fa37683"},   {65, "e49fe82d0bb12967a196c85de313e446"},
      {119, "1640deea49ebb258ec6ede18d4b2d2d7"},  {120, "05f879f7b542a7ebf0605adff67d4423"},
      {1000, "de809ff794e91b68f9e91a2b7030bcb0"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    // The pattern repeats only after 256 bytes, so neighbouring blocks differ and a block skipped
    // or taken twice changes the digest.
    for (std::size_t i = 0; i < c.length; ++i) bytes += static_cast<char>((i * 7) & 255);
    EXPECT_EQ(Md5Hex(Md5Of(bytes)), c.digest) << c.length;
    for (const std::size_t piece : {1u, 3u, 63u, 64u, 65u}) {
      Md5 md5;
      // substr cuts the last piece short: 1000 bytes in pieces of 65 end with one of 25.
      for (std::size_t at = 0; at < bytes.size(); at += piece) md5.Update(std::string_view(bytes).substr(at, piece));
      EXPECT_EQ(Md5Hex(md5.Finish()), c.digest) << c.length << " in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace cs
