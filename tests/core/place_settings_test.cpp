/*
 * Checks how the zip, ROM and RAM directories are written to an ini file and read back. Reading
 * combines the file with optional overrides, which win, then brings each value to one form:
 * absolute and ending in the separator. A relative value raises an error, a place nobody chose
 * gets the platform's unconfigured value, and the current directory starts at the ROM directory.
 */
#include "core/settings/place_settings.h"

#include <gtest/gtest.h>

#include "core/platform/platform_fs.h"

#include "tests/support/test_support.h"

namespace cs {
namespace {

TEST(PlaceSettings, WrittenPlacesReadBackUnderTheFilesSectionKeys) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  WritePlaces(ini, Places{"/zip/", "/roms/", "/ram/", "/roms/Racing/"});
  // The section is written in lower case, while the files of the other tests say "[Files]":
  // reading takes both.
  EXPECT_EQ(test::ReadFile(ini), "[files]\r\nzipdir=/zip/\r\nromdir=/roms/\r\nramdir=/ram/\r\n");
  const Places read = ReadPlaces(ini);
  EXPECT_EQ(read.zipDir, "/zip/");
  EXPECT_EQ(read.romDir, "/roms/");
  EXPECT_EQ(read.ramDir, "/ram/");
  EXPECT_EQ(read.currentDir, "/roms/") << "CurrentDir is not kept: it starts at RomDir";
}

TEST(PlaceSettings, MissingKeysAreNotConfiguredAndOverridesWin) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  // Never the system disk's root: empty where nothing was chosen (Windows keeps its "c:\\").
  const std::string unconfigured = test::kWindows ? "c:\\" : "";
  // The ini file does not exist yet: reading it is no error and leaves each place unconfigured.
  const Places none = ReadPlaces(ini);
  EXPECT_EQ(none.zipDir, unconfigured);
  EXPECT_EQ(none.romDir, unconfigured);
  EXPECT_EQ(none.ramDir, unconfigured);
  EXPECT_EQ(none.currentDir, unconfigured);
  test::WriteFile(ini, "[Files]\r\nzipdir=/zip/\r\nromdir=/roms/\r\n");
  // Only the ROM directory is overridden. The zip directory still comes from the file, the RAM
  // directory from neither, and the current directory follows the override.
  const Places mixed = ReadPlaces(ini, PlaceOverrides{std::nullopt, "/other/", std::nullopt});
  EXPECT_EQ(mixed.zipDir, "/zip/");
  EXPECT_EQ(mixed.romDir, "/other/");
  EXPECT_EQ(mixed.ramDir, unconfigured);
  EXPECT_EQ(mixed.currentDir, "/other/");
  // A file that names the root keeps it, as written.
  test::WriteFile(ini, "[Files]\r\nzipdir=/\r\nromdir=/\r\nramdir=/\r\n");
  const Places root = ReadPlaces(ini);
  EXPECT_EQ(root.zipDir, "/");
  EXPECT_EQ(root.romDir, "/");
  EXPECT_EQ(root.ramDir, "/");
  EXPECT_EQ(UnconfiguredPlacesText(root), "");
}

// Every place read gets its final separator, whichever key it has and whether
// it comes from the file or an override, so no file name is ever glued to it.
TEST(PlaceSettings, EveryPlaceEndsInTheSeparatorAndARelativeOneIsRefused) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  const std::string sep(1, fs::kSeparator);
  const std::string card = test::kWindows ? "e:\\card" : "/media/card";
  for (const char* key : {kZipDirKey, kRomDirKey, kRamDirKey}) {
    SCOPED_TRACE(key);
    test::WriteFile(ini, std::string("[Files]\r\n") + key + "=" + card + "\r\n");
    const Places read = ReadPlaces(ini);
    for (const std::string* place : {&read.zipDir, &read.romDir, &read.ramDir}) {
      // The file sets one key at a time, so the other places are unconfigured and are passed over
      // here.
      if (!place->empty() && *place != fs::UnconfiguredPlace()) {
        EXPECT_EQ(*place, card + sep);
      }
    }
    test::WriteFile(ini, std::string("[Files]\r\n") + key + "=card\r\n");
    try {
      ReadPlaces(ini);
      // ADD_FAILURE does not leave the test, so the remaining keys are still tried.
      ADD_FAILURE() << "a relative value was taken";
    } catch (const PlaceValueError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(key) + " \"card\" is not an absolute path (in " + ini + ")");
    }
  }
  // No file has this name, so the values can come from the overrides alone.
  const Places overridden = ReadPlaces(ini + ".none", PlaceOverrides{card, card, card});
  EXPECT_EQ(overridden.zipDir, card + sep);
  EXPECT_EQ(overridden.romDir, card + sep);
  EXPECT_EQ(overridden.ramDir, card + sep);
  EXPECT_EQ(overridden.currentDir, card + sep);

  // Three outcomes: an empty value stays empty, a separator already there is not doubled, and a
  // relative path gives no value at all.
  EXPECT_EQ(NormalisedPlace(""), "");
  EXPECT_EQ(NormalisedPlace(card + sep), card + sep);
  EXPECT_EQ(NormalisedPlace("./card"), std::nullopt);
  EXPECT_EQ(NormalisedPlace("card/"), std::nullopt);
}

TEST(PlaceSettings, TheTextNamesThePlacesNotChosen) {
  Places places;
  // Places made without values count as not chosen. The text keeps a fixed order and puts "and"
  // before the last name, with commas only when there are three.
  EXPECT_EQ(UnconfiguredPlacesText(places), "the ROM directory, the RAM directory and the zip drive");
  places.romDir = "/roms/";
  EXPECT_EQ(UnconfiguredPlacesText(places), "the RAM directory and the zip drive");
  places.zipDir = "/zip/";
  EXPECT_EQ(UnconfiguredPlacesText(places), "the RAM directory");
}

}  // namespace
}  // namespace cs
