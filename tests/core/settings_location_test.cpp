// Where the settings file is found: the working directory's cshelf.ini first,
// the user's configuration directory otherwise.
#include "core/settings/settings_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/platform/errors.h"
#include "core/settings/settings_file.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EnvironmentVariable;
using test::TempDir;

TEST(SettingsLocation, WorkingDirectoryFirstThenTheUserConfigurationDirectory) {
  CS_POSIX_ONLY("the user configuration directory follows XDG; on Windows the settings stay in the working directory");
  TempDir tmp;
  const std::string work = tmp.MakeDir("work");
  const std::string home = tmp.MakeDir("home");
  // Only a path: nothing in this test creates it, so the expected results show that the directory
  // need not exist to be chosen.
  const std::string xdg = tmp / "xdg";
  const struct {
    const char* what;
    const char* besideName;  // file in the working directory, or nullptr
    // nullopt leaves the variable unset, while "" sets it to an empty string; both must lead to
    // the directory under HOME.
    std::optional<std::string> configHome;
    std::string expected;  // empty: the file in the working directory
  } cases[] = {
      {"portable set-up", "cshelf.ini", xdg, ""},
      {"portable set-up, other letter case", "CShelf.INI", xdg, ""},
      {"XDG_CONFIG_HOME", nullptr, xdg, xdg + "/cartshelf64/cshelf.ini"},
      {"XDG_CONFIG_HOME with a separator at the end", nullptr, xdg + "/", xdg + "/cartshelf64/cshelf.ini"},
      {"XDG_CONFIG_HOME unset", nullptr, std::nullopt, home + ".config/cartshelf64/cshelf.ini"},
      {"XDG_CONFIG_HOME empty", nullptr, "", home + ".config/cartshelf64/cshelf.ini"},
      {"XDG_CONFIG_HOME relative, so ignored", nullptr, "rel/conf", home + ".config/cartshelf64/cshelf.ini"},
  };
  for (const auto& c : cases) {
    // c refers into the array, so the difference is the row's index and the directories are w-0 to
    // w-6. With one for each row, a file made for an earlier row cannot be found by a later one.
    const std::string dir = tmp.MakeDir(std::string("w-") + std::to_string(&c - cases));
    std::string expected = c.expected;
    if (c.besideName != nullptr) {
      test::WriteFile(dir + c.besideName, "[files]\r\n");
      // The result carries the spelling found on disk, such as CShelf.INI, not the usual
      // lower-case name.
      expected = dir + c.besideName;
    }
    EnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
    EnvironmentVariable homeVariable("HOME", home);
    EXPECT_EQ(SettingsFilePath(dir), expected) << c.what;
    // MakeDir's path ends in a separator; without it the result must be the same, with the
    // separator put in before the file name.
    EXPECT_EQ(SettingsFilePath(dir.substr(0, dir.size() - 1)), expected) << c.what << ", no separator at the end";
  }
  // Only a file counts: a directory of that name is not a settings file.
  tmp.MakeDir("work/cshelf.ini");
  EnvironmentVariable configHome("XDG_CONFIG_HOME", xdg);
  EXPECT_EQ(SettingsFilePath(work), xdg + "/cartshelf64/cshelf.ini");
}

// What the program keeps between runs follows XDG's state directory, whatever settings file is in use.
TEST(SettingsLocation, TheStateDirectoryIsTheUsersXdgStateHome) {
  CS_POSIX_ONLY("the state directory follows XDG; on Windows it lies beside the settings file (own test)");
  TempDir tmp;
  const std::string home = tmp.MakeDir("home");
  const std::string xdg = tmp / "state";
  const EnvironmentVariable homeVariable("HOME", home);
  const struct {
    std::optional<std::string> stateHome;
    std::string expected;
  } cases[] = {
      {xdg, xdg + "/cartshelf64/"},
      {xdg + "/", xdg + "/cartshelf64/"},
      {std::nullopt, home + ".local/state/cartshelf64/"},
      {"", home + ".local/state/cartshelf64/"},
      {"rel/state", home + ".local/state/cartshelf64/"},
  };
  for (const auto& c : cases) {
    const EnvironmentVariable stateHome("XDG_STATE_HOME", c.stateHome);
    // The settings path passed here lies in "portable", yet no expected value contains it: on
    // POSIX the argument has no influence. Each result ends in exactly one separator, also when
    // the variable already had one.
    EXPECT_EQ(StateDirectory(tmp / "portable/cshelf.ini"), c.expected) << c.stateHome.value_or("unset");
  }
}

TEST(SettingsLocation, FirstWriteCreatesThePrivateDirectoriesAndNothingBefore) {
  CS_POSIX_ONLY("the user configuration directory follows XDG; on Windows the settings stay in the working directory");
  TempDir tmp;
  EnvironmentVariable configHome("XDG_CONFIG_HOME", tmp / "config");
  const std::string ini = SettingsFilePath(tmp.MakeDir("work"));
  // Stops the test on a wrong path, because the steps below create directories and write a file
  // there.
  ASSERT_EQ(ini, tmp / "config/cartshelf64/cshelf.ini");

  EXPECT_EQ(ReadSetting(ini, "Files", "romdir", "/"), "/");
  EXPECT_FALSE(test::Exists(tmp / "config")) << "reading creates nothing";

  // Has to come before the write, as a file cannot be created in a directory that does not exist.
  // Two levels are missing here, config and cartshelf64, and both are made.
  CreateSettingsDirectory(ini);
  WriteSetting(ini, "Files", "romdir", "/roms/");
  EXPECT_EQ(test::ReadFile(ini), "[files]\r\nromdir=/roms/\r\n");
  for (const std::string& dir : {tmp / "config", tmp / "config/cartshelf64"}) {
    // The mask leaves only the permission bits, so a set-group-ID bit would not disturb the
    // comparison.
    EXPECT_EQ(test::ModeOf(dir) & 0777, 0700u) << dir;
  }
  // An existing directory keeps its rights and its files.
  test::SetMode(tmp / "config", 0755);
  // 0755 was set because it differs from the 0700 of a new directory: a second call that set the
  // rights again would show.
  CreateSettingsDirectory(ini);
  EXPECT_EQ(test::ModeOf(tmp / "config") & 0777, 0755u);
  EXPECT_EQ(test::ReadFile(ini), "[files]\r\nromdir=/roms/\r\n");
}

TEST(SettingsLocation, DirectoryThatCannotBeMadeIsAnErrorNamingIt) {
  TempDir tmp;
  test::WriteFile(tmp / "config", "a file where the directory should be");
  try {
    // The error has to name the level that blocks the way, "config", and not the full path that
    // was asked for.
    CreateSettingsDirectory(tmp / "config/cartshelf64/cshelf.ini");
    // FAIL returns from the test and throws no FileSystemError, so the handler below cannot
    // swallow it.
    FAIL() << "no error";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.Path(), tmp / "config");
    EXPECT_EQ(e.Cause(), "not a directory");
  }

  if (test::kWindows) return;  // a directory without write permission is a POSIX mode
  const std::string locked = tmp.MakeDir("locked");
  test::SetMode(locked, 0555);
  test::OpenToEveryone({tmp.Path()});
  // Comes after the set-up, which needs the original user's rights. It is destroyed before tmp,
  // since locals go in reverse order, so the switch is over when the directory object is.
  test::AsUnprivilegedUser user;
  try {
    CreateSettingsDirectory(locked + "cartshelf64/cshelf.ini");
    FAIL() << "no error";
  } catch (const FileSystemError& e) {
    // The locked directory itself exists; the path named is the first one that could not be
    // created inside it.
    EXPECT_EQ(e.Path(), locked + "cartshelf64");
    EXPECT_EQ(e.Cause(), "Permission denied");
  }
}

}  // namespace
}  // namespace cs
