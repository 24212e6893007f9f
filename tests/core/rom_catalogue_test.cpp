#include "core/rom/rom_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/catalogue_fixture.h"

namespace cs {
namespace {

using test::CatalogueMd5;
using test::CatalogueRom;

std::optional<Md5Digest> Md5OfHex(const std::string& hex) {
  Md5Digest md5{};
  for (std::size_t i = 0; i < 16; ++i) md5[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return md5;
}

const CatalogueEntry& EntryOf(const RomCatalogue& catalogue, const CatalogueRom& rom) {
  const CatalogueEntry* entry = catalogue.FindByMd5(*Md5OfHex(CatalogueMd5(rom)));
  EXPECT_NE(entry, nullptr) << rom.goodName;
  static const CatalogueEntry kNone;
  return entry != nullptr ? *entry : kNone;
}

// An MD5 that must not be needed: the lookup fails the test if it asks.
std::optional<Md5Digest> NotAsked() {
  ADD_FAILURE() << "the image's MD5 was asked for";
  return std::nullopt;
}

TEST(RomCatalogueTest, ReadsTheFieldsAndFollowsRefMd5Chains) {
  const RomCatalogue catalogue = RomCatalogue::Parse(test::RomCatalogueFixture());
  EXPECT_EQ(catalogue.Size(), 11u);

  const CatalogueEntry& alpha = EntryOf(catalogue, test::kAlphaRacer);
  EXPECT_EQ(alpha.goodName, "Alpha Racer (U) [!]");
  EXPECT_EQ(alpha.checksums, (HeaderChecksums{0x11111111, 0x22222222}));
  EXPECT_EQ(alpha.saveType, SaveType::kEeprom4k);
  EXPECT_EQ(alpha.players, 4u);
  EXPECT_EQ(alpha.rumble, true);
  EXPECT_EQ(alpha.controllerPak, true);

  // Inherits every field it lacks, keeps its own name.
  const CatalogueEntry& bad = EntryOf(catalogue, test::kAlphaRacerBad);
  EXPECT_EQ(bad.goodName, "Alpha Racer (U) [b1]");
  EXPECT_EQ(bad.saveType, SaveType::kEeprom4k);
  EXPECT_EQ(bad.players, 4u);

  // Two steps of RefMD5, the entry's own Players kept over the inherited one.
  const CatalogueEntry& hack = EntryOf(catalogue, test::kFlashHack);
  EXPECT_EQ(hack.saveType, SaveType::kFlash1m);
  EXPECT_EQ(hack.players, 2u);
  EXPECT_EQ(hack.rumble, true);
  EXPECT_EQ(hack.checksums, (HeaderChecksums{0x77777777, 0x88888888}));

  // A cycle ends: each of the two takes what the other has at most, and no save kind appears.
  EXPECT_EQ(EntryOf(catalogue, test::kLoopA).saveType, std::nullopt);
  EXPECT_EQ(EntryOf(catalogue, test::kLoopB).saveType, std::nullopt);

  EXPECT_EQ(EntryOf(catalogue, test::kMystery).checksums, (HeaderChecksums{0x0ABC1234, 0x00DE5678}));
  EXPECT_EQ(EntryOf(catalogue, test::kTwinShardsJ).saveType, SaveType::kSram256k);
  EXPECT_EQ(EntryOf(catalogue, test::kQuietDemo).saveType, SaveType::kNone);
}

TEST(RomCatalogueTest, LooksUpByTheChecksumPairAndByMd5OnlyWhereTheKindsDisagree) {
  const RomCatalogue catalogue = RomCatalogue::Parse(test::RomCatalogueFixture());

  // Two entries that agree: the shared facts, the shared part of the names, no MD5 read.
  const auto alpha = catalogue.LookUp(test::kAlphaRacer.checksums, NotAsked);
  ASSERT_TRUE(alpha);
  EXPECT_EQ(*alpha, (CatalogueFacts{"Alpha Racer (U)", SaveType::kEeprom4k, 4u, true, true}));

  // An entry that says nothing of the kind says nothing, which is not "None".
  const auto mystery = catalogue.LookUp(test::kMystery.checksums, NotAsked);
  ASSERT_TRUE(mystery);
  EXPECT_EQ(*mystery, (CatalogueFacts{"Mystery Cart (E)", std::nullopt, 2u, std::nullopt, std::nullopt}));
  EXPECT_EQ(catalogue.LookUp(test::kQuietDemo.checksums, NotAsked)->saveType, SaveType::kNone);

  // The pair with two kinds: the MD5 chooses the entry, and all its facts.
  int asked = 0;
  const auto shardsJ = catalogue.LookUp(test::kTwinShardsJ.checksums, [&] {
    ++asked;
    return Md5OfHex(CatalogueMd5(test::kTwinShardsJ));
  });
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(shardsJ);
  EXPECT_EQ(*shardsJ, (CatalogueFacts{"Twin Shards (J) [f1]", SaveType::kSram256k, 1u, false, std::nullopt}));
  EXPECT_EQ(catalogue.LookUp(test::kTwinShardsU.checksums, [] { return Md5OfHex(CatalogueMd5(test::kTwinShardsU)); })
                ->saveType,
            SaveType::kEeprom16k);
  // An image of that pair that is neither entry (or cannot be read): the kind stays unknown.
  const auto other =
      catalogue.LookUp(test::kTwinShardsU.checksums, [] { return Md5OfHex(CatalogueMd5(test::kLoopA)); });
  ASSERT_TRUE(other);
  EXPECT_EQ(*other, (CatalogueFacts{"Twin Shards", std::nullopt, 1u, std::nullopt, std::nullopt}));
  EXPECT_EQ(catalogue.LookUp(test::kTwinShardsU.checksums, [] { return std::optional<Md5Digest>(); })->saveType,
            std::nullopt);

  EXPECT_FALSE(catalogue.LookUp({0x12345678, 0x9ABCDEF0}, NotAsked));
}

TEST(RomCatalogueTest, SharesNamesUpToWholeWordsAndGroups) {
  const struct {
    std::vector<std::string_view> names;
    const char* shared;
  } cases[] = {
      {{"GoldenEye 007 (U) [!]", "GoldenEye 007 (U) [b1]", "GoldenEye 007 (U) (G5 Multi Hack)"}, "GoldenEye 007 (U)"},
      {{"1080 Snowboarding (JU) (M2)", "1080 Snowboarding (JU) (M2) [f1] (DS-1)"}, "1080 Snowboarding (JU) (M2)"},
      {{"Doctor V64 BIOS V1.09", "Doctor V64 BIOS V1.31"}, "Doctor V64 BIOS"},
      {{"Bust-A-Move 3 DX (E) [f2] (NTSC-Z64)", "Bust-A-Move 3 DX (E) [f3] (NTSC)"}, "Bust-A-Move 3 DX (E)"},
      {{"Foo (E)", "Foo (U)"}, "Foo"},
      {{"Dexanoid R1", "XtraLife Dextrose Demo"}, ""},
      {{"Same Name", "Same Name"}, "Same Name"},
  };
  for (const auto& c : cases) EXPECT_EQ(SharedNamePart(c.names), c.shared) << c.names.front();
}

// What a broken or hostile file holds is passed over, never trusted.
TEST(RomCatalogueTest, PassesOverWhatItCannotRead) {
  const std::string md5a(32, 'a');
  const std::string md5b(32, 'b');
  const std::string text =
      "GoodName=before any section\nCRC=11111111 22222222\n"
      "[not an md5]\nGoodName=Ignored\nCRC=11111111 22222222\nSaveType=SRAM\n"
      "[" +
      md5a +
      "]\r\n  GoodName = Kept \r\nCRC=1111111G 22222222\nSaveType=Eeprom 8KB\nPlayers=-1\n"
      "Players=999\nRumble=Maybe\nnonsense line\n=\n[" +
      md5a +
      "]\nGoodName=Second section of one MD5\n"
      "[" +
      md5b + "\nGoodName=Unclosed\n[" + md5b + "]\nCRC=33333333 44444444 55555555\nRefMD5=" + md5b + "\n[]\n[\n";
  const RomCatalogue catalogue = RomCatalogue::Parse(text);
  ASSERT_EQ(catalogue.Size(), 2u);
  const CatalogueEntry& kept = catalogue.Entries()[0];
  EXPECT_EQ(kept.goodName, "Kept");
  EXPECT_EQ(kept.checksums, std::nullopt);
  EXPECT_EQ(kept.saveType, std::nullopt);
  EXPECT_EQ(kept.players, std::nullopt);
  EXPECT_EQ(kept.rumble, std::nullopt);
  const CatalogueEntry& selfReference = catalogue.Entries()[1];
  EXPECT_EQ(selfReference.goodName, "");
  EXPECT_EQ(selfReference.checksums, std::nullopt);
  EXPECT_FALSE(catalogue.LookUp({0x11111111, 0x22222222}, NotAsked));
}

// A chain as long as the file allows is followed without recursion, once per entry.
TEST(RomCatalogueTest, FollowsAChainOfAnyLength) {
  constexpr int kLength = 50000;
  const auto md5 = [](int i) {
    char hex[33];
    std::snprintf(hex, sizeof hex, "%032x", i);
    return std::string(hex);
  };
  std::string text;
  for (int i = 0; i < kLength; ++i) {
    text += "[" + md5(i) + "]\nCRC=1 " + std::to_string(i) + "\n";
    text += i + 1 < kLength ? "RefMD5=" + md5(i + 1) + "\n" : "SaveType=Flash RAM\n";
  }
  const RomCatalogue catalogue = RomCatalogue::Parse(text);
  ASSERT_EQ(catalogue.Size(), std::size_t(kLength));
  EXPECT_EQ(catalogue.LookUp({1, 0}, NotAsked)->saveType, SaveType::kFlash1m);
}

}  // namespace
}  // namespace cs
