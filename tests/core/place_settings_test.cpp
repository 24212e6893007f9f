#include "core/place_settings.h"

#include <gtest/gtest.h>

#include "core/platform_fs.h"

#include "tests/support/test_support.h"

namespace cs {
namespace {

TEST(PlaceSettings, WrittenPlacesReadBackUnderTheFilesSectionKeys) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  WritePlaces(ini, Places{"/zip/", "/roms/", "/ram/", "/roms/Racing/"});
  EXPECT_EQ(test::ReadFile(ini), "[files]\r\nzipdir=/zip/\r\nromdir=/roms/\r\nramdir=/ram/\r\n");
  const Places read = ReadPlaces(ini);
  EXPECT_EQ(read.zipDir, "/zip/");
  EXPECT_EQ(read.romDir, "/roms/");
  EXPECT_EQ(read.ramDir, "/ram/");
  EXPECT_EQ(read.currentDir, "/roms/") << "CurrentDir is not kept: it starts at RomDir";
}

TEST(PlaceSettings, MissingKeysGiveTheRootAndOverridesWin) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  const Places none = ReadPlaces(ini);
  EXPECT_EQ(none.zipDir, fs::RootDirectory());
  EXPECT_EQ(none.romDir, fs::RootDirectory());
  EXPECT_EQ(none.ramDir, fs::RootDirectory());
  test::WriteFile(ini, "[Files]\r\nzipdir=/zip/\r\nromdir=/roms/\r\n");
  const Places mixed = ReadPlaces(ini, PlaceOverrides{std::nullopt, "/other/", std::nullopt});
  EXPECT_EQ(mixed.zipDir, "/zip/");
  EXPECT_EQ(mixed.romDir, "/other/");
  EXPECT_EQ(mixed.ramDir, fs::RootDirectory());
  EXPECT_EQ(mixed.currentDir, "/other/");
}

}  // namespace
}  // namespace cs
