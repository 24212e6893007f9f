// The directories of the view of all categories, the category a ROM's folder
// is, and whether a ROM is at home in a directory the ROM list shows.
#include <gtest/gtest.h>

#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "core/settings/list_columns_setting.h"
#include "core/settings/settings_file.h"
#include "core/transfers/categories.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::WriteFile;

// A hidden folder, a folder two levels down and a plain file lie beside the one real category, and
// none of them may be listed. A missing ROM directory throws instead of giving an empty list.
TEST(AllCategories, TheDirectoriesAreRomDirThenEachVisibleCategoryFolder) {
  test::TempDir tmp;
  const std::string romDir = tmp.MakeDir("roms");
  const std::string arcade = tmp.MakeDir("roms/Arcade");
  tmp.MakeDir("roms/.hidden");
  tmp.MakeDir("roms/Arcade/Nested");
  WriteFile(romDir + "plain.v64", "");
  EXPECT_EQ(AllCategoryDirectories(romDir), (std::vector<std::string>{romDir, arcade}));
  EXPECT_THROW(AllCategoryDirectories(tmp / "missing/"), FileSystemError);
}

TEST(AllCategories, TheCategoryOfADirectoryIsItsFolderUnderRomDir) {
  const std::string sep(1, fs::kSeparator);
  // The final separator matters: with "/" as separator, "/romsX/Arcade/" begins with "/roms" but
  // not with "/roms/". These paths are plain text and none of them is created.
  const std::string romDir = sep + "roms" + sep;
  const struct {
    std::string dir;
    std::string category;
  } cases[] = {
      {romDir, "-"},
      {romDir + "Arcade" + sep, "Arcade"},
      {romDir + "(all)" + sep, "(all)"},               // a folder of that name is a category like any other
      {romDir + "Arcade" + sep + "Nested" + sep, ""},  // two levels down: no category
      {sep + "romsX" + sep + "Arcade" + sep, ""},      // beside RomDir, not in it
      {sep + "elsewhere" + sep, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CategoryOfDirectory(romDir, c.dir), c.category) << c.dir;
  EXPECT_EQ(CategoryOfDirectory("", romDir), "") << "no ROM directory chosen";
}

// ROMs are asked for by base name, without directory or extension: "golf" stands for golf.z64 in
// Sports, "top" for top.v64 in the ROM directory itself.
TEST(AllCategories, ARomIsShownAtHomeInTheCurrentDirectoryOrWithAllInAnyCategory) {
  test::TempDir tmp;
  Places places = test::MakePlaces(tmp);
  const std::string sports = tmp.MakeDir("roms/Sports");
  WriteFile(sports + "golf.z64", "");
  WriteFile(places.romDir + "top.v64", "");
  EXPECT_TRUE(RomImageShown(places, "top"));
  EXPECT_FALSE(RomImageShown(places, "golf")) << "another category does not count";
  // With Sports as the current directory the answers swap: the ROM directory gets no special
  // treatment.
  places.currentDir = sports;
  EXPECT_TRUE(RomImageShown(places, "golf"));
  EXPECT_FALSE(RomImageShown(places, "top"));
  // Set back first, so that golf can only be found through allCategories and not through the
  // current directory.
  places.currentDir = places.romDir;
  places.allCategories = true;
  EXPECT_TRUE(RomImageShown(places, "golf"));
  EXPECT_TRUE(RomImageShown(places, "top"));
  // Showing all categories still requires that the ROM exists in one of them.
  EXPECT_FALSE(RomImageShown(places, "none"));
}

TEST(FileColumnSetting, HiddenUntilWrittenShownAndEachListHasItsOwn) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  EXPECT_FALSE(ReadFileColumnShown(ini, WindowList::kRoms)) << "no file";
  // An unrelated setting goes in first, to show further down that writing a column's state keeps
  // the rest of the file.
  WriteSetting(ini, "Files", "romdir", tmp.Path());
  WriteFileColumnShown(ini, WindowList::kZip, true);
  // The file exists by now, but showing the column in the zip list must not show it in the ROM
  // list.
  EXPECT_FALSE(ReadFileColumnShown(ini, WindowList::kRoms));
  EXPECT_TRUE(ReadFileColumnShown(ini, WindowList::kZip));
  EXPECT_EQ(ReadSetting(ini, "Files", "romdir", ""), tmp.Path()) << "the places stay";
  WriteFileColumnShown(ini, WindowList::kZip, false);
  EXPECT_FALSE(ReadFileColumnShown(ini, WindowList::kZip));
  // Written as a raw setting because WriteFileColumnShown takes a bool and so offers no way to
  // store such a word.
  WriteSetting(ini, "Lists", "romlistfile", "yes");
  EXPECT_FALSE(ReadFileColumnShown(ini, WindowList::kRoms)) << "only \"1\" shows it";
}

}  // namespace
}  // namespace cs
