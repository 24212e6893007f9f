// The catalogue as Debian's mupen64plus-data installs it, where it is
// installed; the suite runs without it, and says so.
#include <gtest/gtest.h>

#include <iostream>

#include "core/platform/platform_fs.h"
#include "core/rom/rom_catalogue_file.h"

namespace cs {
namespace {

TEST(InstalledCatalogueTest, KnowsTheWellKnownGamesByTheirChecksums) {
  const std::optional<std::string> dataDir = fs::SystemDataDirectory();
  const std::vector<std::string> candidates = RomCatalogueCandidates(std::nullopt, "", dataDir.value_or(""));
  // Only the last candidate is considered. An empty list has to be ruled out first, since back()
  // needs an element.
  if (candidates.empty() || !fs::FileExists(candidates.back())) {
    GTEST_SKIP() << "no installed ROM catalogue (install the package mupen64plus-data)";
  }
  const RomCatalogue catalogue = ReadRomCatalogue(candidates.back());
  EXPECT_GT(catalogue.Size(), 3000u);

  // A game is looked up by its pair of header checksums, so its name serves as a check on the
  // entry found.
  const auto mario = catalogue.LookUp({0x635A2BFF, 0x8B022326}, nullptr);
  ASSERT_TRUE(mario);
  EXPECT_EQ(mario->saveType, SaveType::kEeprom4k);
  // Tests for a prefix: rfind from position 0 can match only at the start, so whatever follows the
  // region is left open.
  EXPECT_EQ(mario->name.rfind("Super Mario 64 (U)", 0), 0u) << mario->name;
  const auto zelda = catalogue.LookUp({0xEC7011B7, 0x7616D72B}, nullptr);
  ASSERT_TRUE(zelda);
  EXPECT_EQ(zelda->saveType, SaveType::kSram256k);
  EXPECT_EQ(zelda->rumble, true);
  // "[b1]" inherits through RefMD5; the pair agrees.
  const auto perfectDark = catalogue.LookUp({0xE4B08007, 0xA602FF33}, nullptr);
  ASSERT_TRUE(perfectDark);
  EXPECT_EQ(*perfectDark, (CatalogueFacts{"Perfect Dark (E) (M5)", SaveType::kEeprom16k, 4u, true, true}));

  std::size_t verified = 0, withKind = 0;
  for (const CatalogueEntry& entry : catalogue.Entries()) {
    // Only entries marked "[!]" count towards the share below.
    if (entry.goodName.find("[!]") == std::string::npos) continue;
    ++verified;
    if (entry.saveType) ++withKind;
  }
  std::cout << candidates.back() << ": " << catalogue.Size() << " entries; " << withKind << " of " << verified
            << " \"[!]\" entries name a save type\n";
  // More than half must name a save type: of 7 entries at least 4, as 7 / 2 is 3. With no marked
  // entry at all the check fails too, because 0 is not greater than 0.
  EXPECT_GT(withKind, verified / 2);
}

}  // namespace
}  // namespace cs
