/*
 * Digests a byte stream by folding 64-byte blocks into a four-word state. Update hands whole
 * blocks to Block straight from the caller's memory and keeps a remainder of under 64 bytes in
 * pending_ for the next call, so the digest does not depend on how the input is cut. Finish sends
 * its padding through Update too, which changes state_ and length_, so an object yields one
 * digest.
 */
#include "core/rom/md5.h"

#include <cstring>

namespace cs {

namespace {

// The per-step shift amounts and the sine-derived constants of RFC 1321.
constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must lie in 1..31, since a shift by 32 is undefined; the amounts in kShift run from 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::Block(const unsigned char* block) {
  std::uint32_t words[16];
  for (int i = 0; i < 16; ++i) {
    // Built by shifts, low byte first, so the words come out alike whatever the machine's own byte
    // order.
    words[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
               std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int step = 0; step < 64; ++step) {
    std::uint32_t f;
    int word;
    switch (step / 16) {
      case 0:
        f = (b & c) | (~b & d);
        word = step;
        break;
      case 1:
        f = (d & b) | (~d & c);
        // The odd factors 5, 3 and 7 make each round read all 16 words once, in its own order:
        // steps 16, 17 and 18 take words 1, 6 and 11.
        word = (5 * step + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        word = (3 * step + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        word = (7 * step) % 16;
        break;
    }
    const std::uint32_t next = b + RotateLeft(a + f + kSine[step] + words[word], kShift[step]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  // Added to the state the block started from, not stored over it, so each block builds on those
  // before it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5::Update(std::string_view bytes) {
  length_ += bytes.size();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  // Pending bytes come before the new ones, so their block is completed first. With 10 pending and
  // 100 given, 54 fill the block and the other 46 become the new remainder.
  if (pendingBytes_ > 0) {
    const std::size_t taken = std::min(left, pending_.size() - pendingBytes_);
    std::memcpy(pending_.data() + pendingBytes_, in, taken);
    pendingBytes_ += taken;
    in += taken;
    left -= taken;
    if (pendingBytes_ < pending_.size()) return;
    Block(pending_.data());
    pendingBytes_ = 0;
  }
  for (; left >= 64; in += 64, left -= 64) Block(in);
  if (left > 0) std::memcpy(pending_.data(), in, left);
  pendingBytes_ = left;
}

Md5Digest Md5::Finish() {
  // Taken before the padding, because Update counts those bytes into length_ as well.
  const std::uint64_t bitLength = length_ * 8;
  // A one bit, zeros up to 56 bytes of the last block, then the length in bits, low byte first.
  static constexpr unsigned char kPadding[64] = {0x80};
  // Pads by 1 to 64 bytes so that 56 are pending: a remainder of 0 gets 56, 55 gets 1, and 56 gets
  // 64, running into another block. The 8 length bytes then complete the last block.
  Update(std::string_view(reinterpret_cast<const char*>(kPadding), 1 + (119 - length_ % 64) % 64));
  unsigned char lengthBytes[8];
  for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<unsigned char>(bitLength >> (8 * i));
  Update(std::string_view(reinterpret_cast<const char*>(lengthBytes), 8));
  Md5Digest digest;
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
  return digest;
}

Md5Digest Md5Of(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Finish();
}

std::string Md5Hex(const Md5Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (const std::uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace cs
