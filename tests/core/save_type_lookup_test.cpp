// The save kind of a ROM from each source, best first: the homebrew header,
// the catalogue, the size of the battery save at home.
#include "core/rom/save_type_lookup.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_catalogue_file.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

class SaveTypeLookupTest : public ::testing::Test {
 protected:
  SaveTypeLookupTest() : places(test::MakePlaces(tmp)) {
    test::WriteFile(CataloguePath(), test::RomCatalogueFixture());
    UseRomCatalogueFile(CataloguePath());
  }
  // The next suite finds the catalogue where a run finds it.
  ~SaveTypeLookupTest() override { UseRomCatalogueFile(std::nullopt); }

  std::string CataloguePath() const { return tmp / "catalogue.ini"; }

  std::string AddRom(const std::string& name, const test::CatalogueRom& rom,
                     RomByteOrder order = RomByteOrder::kBigEndian, char homebrewKind = 0) {
    std::string image = test::CatalogueImage(rom);
    if (homebrewKind != 0) {
      image.replace(0x3C, 2, "ED");
      image[0x3F] = homebrewKind;
    }
    const std::string path = places.romDir + name;
    test::WriteFile(path, test::InByteOrder(image, order));
    return path;
  }

  test::TempDir tmp;
  Places places;
};

TEST_F(SaveTypeLookupTest, TakesTheHeaderThenTheCatalogueThenTheHomeSaveSize) {
  const struct {
    const char* name;
    test::CatalogueRom rom;
    char homebrewKind;
    std::size_t homeSaveBytes;  // 0: none
    KnownSaveType expected;
  } cases[] = {
      // The header wins over the catalogue and the size.
      {"Header.z64", test::kAlphaRacer, 0x50, 512, {SaveType::kFlash1m, SaveTypeSource::kHeader}},
      {"Sram1m.z64", test::kQuietDemo, 0x60, 0, {SaveType::kSram1m, SaveTypeSource::kHeader}},
      // The catalogue wins over the size; its "None" is an answer.
      {"Alpha.z64", test::kAlphaRacer, 0, 32768, {SaveType::kEeprom4k, SaveTypeSource::kCatalogue}},
      {"Quiet.z64", test::kQuietDemo, 0, 2048, {SaveType::kNone, SaveTypeSource::kCatalogue}},
      {"Chained.z64", test::kFlashHack, 0, 0, {SaveType::kFlash1m, SaveTypeSource::kCatalogue}},
      // An entry without a kind, and a ROM the catalogue does not know, leave it to the size.
      {"Mystery.z64", test::kMystery, 0, 32768, {SaveType::kSram256k, SaveTypeSource::kSize}},
      {"Unknown.z64", {"", {1, 2}, 'x'}, 0, 512, {SaveType::kEeprom4k, SaveTypeSource::kSize}},
      {"Nothing.z64", {"", {1, 2}, 'x'}, 0, 0, {SaveType::kUnknown, SaveTypeSource::kUnknown}},
  };
  for (const auto& c : cases) {
    const std::string rom = AddRom(c.name, c.rom, RomByteOrder::kBigEndian, c.homebrewKind);
    if (c.homeSaveBytes != 0) {
      const char* extension = c.homeSaveBytes <= 2048 ? ".eep" : ".sra";
      test::WriteFile(places.ramDir + BaseNameOf(rom) + extension, std::string(c.homeSaveBytes, '\0'));
    }
    EXPECT_EQ(LookUpSaveType(places, rom), c.expected) << c.name;
  }
}

TEST_F(SaveTypeLookupTest, FindsTheCatalogueEntryInEveryByteOrderAndTellsItsFacts) {
  for (const RomByteOrder order : {RomByteOrder::kBigEndian, RomByteOrder::kByteSwapped, RomByteOrder::kLittleEndian}) {
    const RomSaveFacts facts = LookUpRomSaveFacts(places, AddRom("Alpha.rom", test::kAlphaRacer, order));
    EXPECT_EQ(facts.saveType, (KnownSaveType{SaveType::kEeprom4k, SaveTypeSource::kCatalogue}));
    ASSERT_TRUE(facts.catalogue);
    EXPECT_EQ(facts.catalogue->name, "Alpha Racer (U)");
    EXPECT_EQ(facts.catalogue->players, 4u);
  }
  // The header's kind, and still the catalogue's name.
  const RomSaveFacts header = LookUpRomSaveFacts(places, AddRom("Header.z64", test::kFlashPoint, {}, 0x10));
  EXPECT_EQ(header.saveType, (KnownSaveType{SaveType::kEeprom4k, SaveTypeSource::kHeader}));
  ASSERT_TRUE(header.catalogue);
  EXPECT_EQ(header.catalogue->name, "Flash Point (U) [!]");
  EXPECT_FALSE(LookUpRomSaveFacts(places, AddRom("Unknown.z64", {"", {1, 2}, 'x'})).catalogue);
}

// The two entries of one checksum pair name different kinds: the image's
// MD5, over its big-endian bytes whatever order the file has, tells which.
TEST_F(SaveTypeLookupTest, TellsThePairWithTwoKindsApartByTheImagesMd5) {
  for (const RomByteOrder order : {RomByteOrder::kBigEndian, RomByteOrder::kByteSwapped, RomByteOrder::kLittleEndian}) {
    EXPECT_EQ(LookUpSaveType(places, AddRom("U.z64", test::kTwinShardsU, order)),
              (KnownSaveType{SaveType::kEeprom16k, SaveTypeSource::kCatalogue}));
    EXPECT_EQ(LookUpSaveType(places, AddRom("J.z64", test::kTwinShardsJ, order)),
              (KnownSaveType{SaveType::kSram256k, SaveTypeSource::kCatalogue}));
  }
  // Another image of that pair: the catalogue cannot tell, the size may.
  const std::string other = AddRom("Other.z64", {"", test::kTwinShardsU.checksums, 'z'});
  test::WriteFile(places.ramDir + std::string("Other.fla"), std::string(131072, '\0'));
  EXPECT_EQ(LookUpSaveType(places, other), (KnownSaveType{SaveType::kFlash1m, SaveTypeSource::kSize}));
}

// Read once per run: a change of the file is not seen, another file given is.
TEST_F(SaveTypeLookupTest, ReadsTheCatalogueOnceUntilAnotherFileIsGiven) {
  const std::string rom = AddRom("Alpha.z64", test::kAlphaRacer);
  const std::shared_ptr<const RomCatalogue> first = RunCatalogue();
  std::vector<std::thread> threads;
  std::vector<std::shared_ptr<const RomCatalogue>> seen(8);
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = RunCatalogue(); });
  for (auto& thread : threads) thread.join();
  for (const auto& catalogue : seen) EXPECT_EQ(catalogue, first);

  test::WriteFile(CataloguePath(), "");
  EXPECT_EQ(LookUpSaveType(places, rom).source, SaveTypeSource::kCatalogue);
  const std::string other = tmp / "other.ini";
  test::WriteFile(other, "");
  UseRomCatalogueFile(other);
  EXPECT_EQ(LookUpSaveType(places, rom).source, SaveTypeSource::kUnknown);
}

TEST_F(SaveTypeLookupTest, AGivenCatalogueThatCannotBeReadIsReportedWithItsPath) {
  const std::string rom = AddRom("Alpha.z64", test::kAlphaRacer);
  const std::string missing = tmp / "missing.ini";
  UseRomCatalogueFile(missing);
  try {
    LookUpSaveType(places, rom);
    ADD_FAILURE() << "no error";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.Path(), missing);
  }
  UseRomCatalogueFile(tmp.Path());  // a folder
  EXPECT_THROW(RunCatalogue(), FileSystemError);
}

TEST(RomCatalogueCandidatesTest, AGivenFileAloneElseBesideTheProgramThenTheInstalledOne) {
  const std::string s(1, fs::kSeparator);
  EXPECT_EQ(RomCatalogueCandidates(std::string("given.ini"), "p" + s, "d" + s), std::vector<std::string>{"given.ini"});
  EXPECT_EQ(RomCatalogueCandidates(std::nullopt, "p" + s, "d" + s),
            (std::vector<std::string>{"p" + s + "mupen64plus.ini",
                                      "d" + s + "games" + s + "mupen64plus" + s + "mupen64plus.ini"}));
  EXPECT_EQ(RomCatalogueCandidates(std::nullopt, "", ""), std::vector<std::string>{});
}

}  // namespace
}  // namespace cs
