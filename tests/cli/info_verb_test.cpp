// info: each ROM's catalogue name, save kind and its source, and the
// accessories the catalogue names, one tab-separated line per file.
#include <gtest/gtest.h>

#include <string>

#include "core/platform/paths.h"
#include "core/rom/rom_catalogue_file.h"
#include "tests/cli/cli_run.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

// Runs the info verb on ROM images made to match, or miss, the entries of a fixture catalogue.
// Member order matters: places and catalogue are both built from tmp, so tmp has to stay declared
// before them.
class InfoVerbTest : public testing::Test {
 protected:
  InfoVerbTest() : places(test::MakePlaces(tmp)) { test::WriteFile(catalogue, test::RomCatalogueFixture()); }
  // The catalogue choice is set through a free function and is not held by the fixture, so it is
  // cleared here. This body runs before tmp is destroyed.
  ~InfoVerbTest() override { UseRomCatalogueFile(std::nullopt); }

  // Writes an image to the ROM directory and returns its path. A nonzero homebrewKind first puts
  // "ED" at 0x3C and the kind byte at 0x3F, leaving 0x3E alone; 0 keeps the image unchanged.
  std::string AddRom(const std::string& name, const test::CatalogueRom& rom, char homebrewKind = 0) {
    std::string image = test::CatalogueImage(rom);
    if (homebrewKind != 0) {
      image.replace(0x3C, 2, "ED");
      image[0x3F] = homebrewKind;
    }
    test::WriteFile(places.romDir + name, image);
    return places.romDir + name;
  }
  Outcome Info(std::vector<std::string> args) {
    // Goes in front of the ROM paths, so the verb stays the first argument.
    args.insert(args.begin(), {"info", "--catalogue", catalogue});
    return RunCli(WithPlaces(tmp / "cshelf.ini", places, args));
  }

  test::TempDir tmp;
  Places places;
  const std::string catalogue = tmp / "mupen64plus.ini";
};

TEST_F(InfoVerbTest, PrintsTheNameTheSaveTypeItsSourceAndTheAccessories) {
  const std::string alpha = AddRom("Alpha.z64", test::kAlphaRacer);
  // Same catalogue ROM as Quiet.z64 apart from the header bytes: the header's sram768k must win
  // over the catalogue's "none", while the name still comes from the catalogue.
  const std::string header = AddRom("Homebrew.z64", test::kQuietDemo, 0x40);
  const std::string quiet = AddRom("Quiet.z64", test::kQuietDemo);
  const std::string shards = AddRom("Shards.z64", test::kTwinShardsJ);
  const std::string mystery = AddRom("Mystery.z64", test::kMystery);
  const std::string unknown = AddRom("Unknown.z64", {"", {1, 2}, 'x'});
  const std::string nothing = AddRom("Nothing.z64", {"", {3, 4}, 'x'});
  // With no kind from header or catalogue, the save's size decides: 32768 bytes are 256 Kbit,
  // hence sram256k, and 131072 bytes are 1 Mbit, hence flash1m. Nothing.z64 has no save and stays
  // unknown.
  test::WriteFile(places.ramDir + "Mystery.sra", std::string(32768, '\0'));
  test::WriteFile(places.ramDir + "Unknown.fla", std::string(131072, '\0'));
  const Outcome o = Info({alpha, header, quiet, shards, mystery, unknown, nothing});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.err, "");
  // Empty columns keep their tabs, so each line has seven fields; a blank accessory differs from
  // an explicit "no".
  EXPECT_EQ(o.out, alpha + "\tAlpha Racer (U)\teeprom4k\tcatalogue\t4\tyes\tyes\n" +        //
                       header + "\tQuiet Demo (PD)\tsram768k\theader\t\t\t\n" +             //
                       quiet + "\tQuiet Demo (PD)\tnone\tcatalogue\t\t\t\n" +               //
                       shards + "\tTwin Shards (J) [f1]\tsram256k\tcatalogue\t1\tno\t\n" +  //
                       mystery + "\tMystery Cart (E)\tsram256k\tsize\t2\t\t\n" +            //
                       unknown + "\t\tflash1m\tsize\t\t\t\n" + nothing + "\t\tunknown\tunknown\t\t\t\n");
}

TEST_F(InfoVerbTest, AFieldKeepsItsLineAndAMissingFileOrCatalogueIsAFileError) {
  const std::string alpha = AddRom("Alpha.z64", test::kAlphaRacer);
  // The name holds a real tab, which would split the column if printed as it is; the output shows
  // "!" in its place.
  test::WriteFile(catalogue, "[" + test::CatalogueMd5(test::kAlphaRacer) +
                                 "]\nGoodName=Tab\there\nCRC=11111111 22222222\nSaveType=Eeprom 16KB\n");
  Outcome o = Info({alpha});
  EXPECT_EQ(o.out, alpha + "\tTab!here\teeprom16k\tcatalogue\t\t\t\n");

  const std::string missing = places.romDir + "missing.z64";
  o = Info({alpha, missing});
  // One missing ROM sets the exit code, yet the line of the readable one is still printed.
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, alpha + "\tTab!here\teeprom16k\tcatalogue\t\t\t\n");
  EXPECT_EQ(o.err, "cartshelf64: " + missing + ": the file is not there (any more)\n");

  const std::string noCatalogue = tmp / "none.ini";
  // Bypasses Info, which would pass the fixture's own catalogue. Here the missing catalogue ends
  // the run before any line for alpha.
  o = RunCli(WithPlaces(tmp / "cshelf.ini", places, {"info", "--catalogue", noCatalogue, alpha}));
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err.rfind("cartshelf64: " + noCatalogue + ": ", 0), 0u) << o.err;
  // Verbs that look no save kind up never read it.
  o = RunCli(WithPlaces(tmp / "cshelf.ini", places, {"record", "--catalogue", noCatalogue, alpha}));
  EXPECT_EQ(o.code, 0);
}

}  // namespace
}  // namespace cs::cli
