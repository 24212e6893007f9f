#pragma once
// MD5 (RFC 1321), the digest the ROM catalogue names its images by. It is no
// protection against forgery here, only the name a catalogue entry goes by.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cs {

using Md5Digest = std::array<std::uint8_t, 16>;

// Digests bytes given in any number of pieces.
class Md5 {
 public:
  Md5();
  void Update(std::string_view bytes);
  // The digest of everything given; the object is spent afterwards.
  Md5Digest Finish();

 private:
  void Block(const unsigned char* block);

  std::array<std::uint32_t, 4> state_;
  std::uint64_t length_ = 0;  // bytes given so far
  std::array<unsigned char, 64> pending_{};
  std::size_t pendingBytes_ = 0;
};

Md5Digest Md5Of(std::string_view bytes);

// 32 lower-case hex digits.
std::string Md5Hex(const Md5Digest& digest);

}  // namespace cs
