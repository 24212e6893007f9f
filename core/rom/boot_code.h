#pragma once
// The boot code of a cartridge (bytes 0x40 to 0xFFF) and the two header
// checksums it verifies before it starts the game. Each lockout chip (CIC)
// variant pairs with one boot code, hands it its own seed, and the boot code
// sums the first MiB after itself by a rule that differs between variants.
// Everything here works on big-endian bytes.
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

namespace cs {

inline constexpr std::size_t kBootCodeOffset = 0x40;
inline constexpr std::size_t kBootCodeEnd = 0x1000;
inline constexpr std::size_t kChecksumOffset = 0x10;  // the two checksums, 4 bytes each
inline constexpr std::size_t kChecksummedOffset = 0x1000;
inline constexpr std::size_t kChecksummedLength = 0x100000;
inline constexpr std::size_t kChecksummedEnd = kChecksummedOffset + kChecksummedLength;

// Variants that share a boot code with an earlier one (7101 with 6102, 7103
// with 6103, 7105 with 6105, 7106 with 6106) go by the earlier name.
enum class CicVariant { k6101, k6102, k6103, k6105, k6106, k7102, k8303, k5101, kUnknown };

// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320).
std::uint32_t Crc32(std::string_view bytes);

// The variant whose boot code has this CRC-32; kUnknown for any other value.
CicVariant CicVariantOfBootCodeCrc(std::uint32_t crc);

// The variant of a big-endian image's boot code; kUnknown when the image
// is shorter than kBootCodeEnd.
CicVariant CicVariantOf(std::string_view bigEndianImage);

// "6101" ... "5101", or "unknown".
std::string_view CicVariantName(CicVariant variant);

// How a variant's boot code finishes the two sums of its loop.
enum class ChecksumFinish {
  kXor,       // both sums closed with exclusive-or
  kAdd,       // the last step adds instead (6103)
  kMultiply,  // the sums are multiplied before the last add (6106)
};

struct ChecksumRule {
  std::uint32_t seed;        // what the lockout chip hands the boot code
  std::uint32_t multiplier;  // fixed in the boot code; seed times it, plus one, starts every sum
  ChecksumFinish finish;
  // 6105 mixes the words of its own boot code at 0x750..0x84F into the
  // second sum instead of the running rotation sum.
  bool mixesBootCode;
};

// nullopt for the variants whose rule is not known (8303) and for kUnknown.
std::optional<ChecksumRule> ChecksumRuleOf(CicVariant variant);

struct HeaderChecksums {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  bool operator==(const HeaderChecksums&) const = default;
};

// The two checksums stored at 0x10 and 0x14 of a big-endian image of at
// least kBootCodeEnd bytes (nullopt when shorter).
std::optional<HeaderChecksums> StoredChecksums(std::string_view bigEndianImage);

// The checksums the rule gives for a big-endian image of at least
// kChecksummedEnd bytes (nullopt when shorter). The sum looks at stop now
// and then and gives up (nullopt) once a stop is requested.
std::optional<HeaderChecksums> ComputeChecksums(std::string_view bigEndianImage, const ChecksumRule& rule,
                                                std::stop_token stop = {});

}  // namespace cs
