#include "core/rom/boot_code.h"

#include <array>
#include <bit>

namespace cs {

namespace {

std::uint32_t WordAt(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 3]));
}

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

struct KnownBootCode {
  std::uint32_t crc;
  CicVariant variant;
  const char* name;
};

// CRC-32 of bytes 0x40..0xFFF of each known boot code.
constexpr KnownBootCode kKnownBootCodes[] = {
    {0x6170A4A1, CicVariant::k6101, "6101"}, {0x90BB6CB5, CicVariant::k6102, "6102"},
    {0x0B050EE0, CicVariant::k6103, "6103"}, {0x98BC2C86, CicVariant::k6105, "6105"},
    {0xACC8580A, CicVariant::k6106, "6106"}, {0x009E9EA3, CicVariant::k7102, "7102"},
    {0x0E018159, CicVariant::k8303, "8303"}, {0x587BD543, CicVariant::k5101, "5101"},
};

constexpr std::uint32_t kMultiplierA = 0x5D588B65;
constexpr std::uint32_t kMultiplierB = 0x6C078965;

// 6105's boot code reads these 64 words of itself, one after the other, in a circle.
constexpr std::size_t kMixedBootCodeOffset = 0x750;
constexpr std::size_t kMixedBootCodeWords = 64;

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

CicVariant CicVariantOfBootCodeCrc(std::uint32_t crc) {
  for (const KnownBootCode& known : kKnownBootCodes) {
    if (known.crc == crc) return known.variant;
  }
  return CicVariant::kUnknown;
}

CicVariant CicVariantOf(std::string_view bigEndianImage) {
  if (bigEndianImage.size() < kBootCodeEnd) return CicVariant::kUnknown;
  return CicVariantOfBootCodeCrc(Crc32(bigEndianImage.substr(kBootCodeOffset, kBootCodeEnd - kBootCodeOffset)));
}

std::string_view CicVariantName(CicVariant variant) {
  for (const KnownBootCode& known : kKnownBootCodes) {
    if (known.variant == variant) return known.name;
  }
  return "unknown";
}

std::optional<ChecksumRule> ChecksumRuleOf(CicVariant variant) {
  switch (variant) {
    case CicVariant::k6101:
    case CicVariant::k6102:
    case CicVariant::k7102: return ChecksumRule{0x3F, kMultiplierA, ChecksumFinish::kXor, false};
    case CicVariant::k6103: return ChecksumRule{0x78, kMultiplierB, ChecksumFinish::kAdd, false};
    case CicVariant::k6105: return ChecksumRule{0x91, kMultiplierA, ChecksumFinish::kXor, true};
    case CicVariant::k6106: return ChecksumRule{0x85, kMultiplierB, ChecksumFinish::kMultiply, false};
    case CicVariant::k5101: return ChecksumRule{0xAC, kMultiplierB, ChecksumFinish::kXor, false};
    case CicVariant::k8303:
    case CicVariant::kUnknown: break;
  }
  return std::nullopt;
}

std::optional<HeaderChecksums> StoredChecksums(std::string_view bigEndianImage) {
  if (bigEndianImage.size() < kBootCodeEnd) return std::nullopt;
  return HeaderChecksums{WordAt(bigEndianImage, kChecksumOffset), WordAt(bigEndianImage, kChecksumOffset + 4)};
}

namespace {

// The running values of the boot code's loop. All arithmetic is modulo 2^32.
struct ChecksumState {
  std::uint32_t sum;          // plain sum of the words
  std::uint32_t carries;      // counts the carries out of sum
  std::uint32_t xorSum;       // exclusive-or of the words
  std::uint32_t rotationSum;  // sum of each word rotated left by its own low five bits
  std::uint32_t mixed;        // folds in sum or rotation, chosen by comparison with the word
  std::uint32_t second;       // sum of each word combined with rotationSum (or 6105's boot code)
};

// Sums the words [first, last) of the checksummed range. The variant's one
// difference inside the loop is a template argument, so the loop holds no
// branch on it.
template <bool kMixesBootCode>
void SumWords(std::string_view image, std::size_t first, std::size_t last, ChecksumState& s) {
  const char* words = image.data() + kChecksummedOffset;
  for (std::size_t i = first; i < last; ++i) {
    const std::uint32_t word = WordAt(std::string_view(words + 4 * i, 4), 0);
    const std::uint32_t newSum = s.sum + word;
    s.carries += newSum < s.sum ? 1 : 0;
    s.sum = newSum;
    const std::uint32_t rotated = std::rotl(word, static_cast<int>(word & 0x1F));
    s.xorSum ^= word;
    s.rotationSum += rotated;
    s.mixed ^= s.mixed < word ? (newSum ^ word) : rotated;
    if constexpr (kMixesBootCode) {
      s.second += word ^ WordAt(image, kMixedBootCodeOffset + 4 * (i % kMixedBootCodeWords));
    } else {
      s.second += word ^ s.rotationSum;
    }
  }
}

}  // namespace

std::optional<HeaderChecksums> ComputeChecksums(std::string_view bigEndianImage, const ChecksumRule& rule,
                                                std::stop_token stop) {
  if (bigEndianImage.size() < kChecksummedEnd) return std::nullopt;
  // Every running value starts from the same number.
  const std::uint32_t start = rule.seed * rule.multiplier + 1;
  ChecksumState s{start, start, start, start, start, start};
  constexpr std::size_t kWords = kChecksummedLength / 4;
  constexpr std::size_t kSlice = 0x4000;  // words between two looks at stop
  for (std::size_t first = 0; first < kWords; first += kSlice) {
    if (stop.stop_requested()) return std::nullopt;
    if (rule.mixesBootCode) {
      SumWords<true>(bigEndianImage, first, first + kSlice, s);
    } else {
      SumWords<false>(bigEndianImage, first, first + kSlice, s);
    }
  }

  switch (rule.finish) {
    case ChecksumFinish::kAdd:
      return HeaderChecksums{(s.sum ^ s.carries) + s.xorSum, (s.rotationSum ^ s.mixed) + s.second};
    case ChecksumFinish::kMultiply:
      return HeaderChecksums{s.sum * s.carries + s.xorSum, s.rotationSum * s.mixed + s.second};
    case ChecksumFinish::kXor: break;
  }
  return HeaderChecksums{s.sum ^ s.carries ^ s.xorSum, s.rotationSum ^ s.mixed ^ s.second};
}

}  // namespace cs
