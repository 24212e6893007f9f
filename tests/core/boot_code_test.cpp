#include "core/rom/boot_code.h"

#include <gtest/gtest.h>

#include <string>

namespace cs {
namespace {

void PutWord(std::string& image, std::size_t offset, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<char>(word >> (24 - 8 * i));
}

TEST(BootCode, Crc32IsTheCommonOne) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(std::string(4032, '\0')), 0xE8B8467Du);
}

TEST(BootCode, EachKnownBootCodeCrcNamesItsVariant) {
  const struct {
    std::uint32_t crc;
    CicVariant variant;
    const char* name;
  } cases[] = {
      {0x6170A4A1, CicVariant::k6101, "6101"},       {0x90BB6CB5, CicVariant::k6102, "6102"},
      {0x0B050EE0, CicVariant::k6103, "6103"},       {0x98BC2C86, CicVariant::k6105, "6105"},
      {0xACC8580A, CicVariant::k6106, "6106"},       {0x009E9EA3, CicVariant::k7102, "7102"},
      {0x0E018159, CicVariant::k8303, "8303"},       {0x587BD543, CicVariant::k5101, "5101"},
      {0x00000000, CicVariant::kUnknown, "unknown"}, {0x90BB6CB4, CicVariant::kUnknown, "unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CicVariantOfBootCodeCrc(c.crc), c.variant);
    EXPECT_EQ(CicVariantName(c.variant), c.name);
  }
}

TEST(BootCode, AnImageTooShortForItsBootCodeHasNoVariantAndNoStoredChecksums) {
  std::string image(kBootCodeEnd - 1, '\0');
  EXPECT_EQ(CicVariantOf(image), CicVariant::kUnknown);
  EXPECT_FALSE(StoredChecksums(image));
  image += '\0';
  EXPECT_TRUE(StoredChecksums(image));
}

// One image for every variant: the word 0x12345678 first in the checksummed
// range and zeros after it, and boot-code words 0x01010101 * (k + 1) at
// 0x750 + 4k, which only 6105 reads. With every later word zero the loop
// reduces to closed forms of the starting value (seed times multiplier plus
// one) and that first word; the numbers below come from those forms, so
// each tells a wrong seed, multiplier or finish apart.
TEST(BootCode, EachVariantSumsByItsOwnSeedAndRule) {
  std::string image(kChecksummedEnd, '\0');
  PutWord(image, kChecksummedOffset, 0x12345678);
  for (std::uint32_t k = 0; k < 64; ++k) PutWord(image, 0x750 + 4 * k, 0x01010101u * (k + 1));

  const struct {
    CicVariant variant;
    std::uint32_t seed;
    HeaderChecksums expected;
  } cases[] = {
      {CicVariant::k6101, 0x3F, {0x18CAF22D, 0x039A644C}}, {CicVariant::k6102, 0x3F, {0x18CAF22D, 0x039A644C}},
      {CicVariant::k7102, 0x3F, {0x18CAF22D, 0x039A644C}}, {CicVariant::k6103, 0x78, {0xC7F10BA9, 0xC0596221}},
      {CicVariant::k6105, 0x91, {0xE36F1CD6, 0x83D0A242}}, {CicVariant::k6106, 0x85, {0x05689256, 0x339E5F12}},
      {CicVariant::k5101, 0xAC, {0xB570F02D, 0x57F0624D}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CicVariantName(c.variant));
    const std::optional<ChecksumRule> rule = ChecksumRuleOf(c.variant);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->seed, c.seed);
    const std::optional<HeaderChecksums> sums = ComputeChecksums(image, *rule);
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->first, c.expected.first);
    EXPECT_EQ(sums->second, c.expected.second);
  }
  EXPECT_FALSE(ChecksumRuleOf(CicVariant::k8303));
  EXPECT_FALSE(ChecksumRuleOf(CicVariant::kUnknown));
}

TEST(BootCode, TheSumNeedsTheWholeRangeAndStopsWhenAsked) {
  const ChecksumRule rule = *ChecksumRuleOf(CicVariant::k6102);
  EXPECT_FALSE(ComputeChecksums(std::string(kChecksummedEnd - 1, '\0'), rule));
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(ComputeChecksums(std::string(kChecksummedEnd, '\0'), rule, stop.get_token()));
}

}  // namespace
}  // namespace cs
