// Where the settings file is found on Windows: always the working directory's
// cshelf.ini, as it always was there; XDG means nothing to Windows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings/settings_file.h"
#include "core/settings/settings_location.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

TEST(SettingsLocationOnWindows, AlwaysTheWorkingDirectorysFileWhateverXdgSays) {
  test::TempDir tmp;
  const struct {
    const char* what;
    const char* besideName;  // file in the working directory, or nullptr
    std::optional<std::string> configHome;
    const char* expectedName;
  } cases[] = {
      {"a file there", "cshelf.ini", tmp / "xdg", "cshelf.ini"},
      {"a file there, other letter case", "CShelf.INI", tmp / "xdg", "CShelf.INI"},
      {"no file yet, XDG_CONFIG_HOME set", nullptr, tmp / "xdg", "cshelf.ini"},
      {"no file yet, XDG_CONFIG_HOME unset", nullptr, std::nullopt, "cshelf.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = tmp.MakeDir(std::string("w-") + std::to_string(&c - cases));
    if (c.besideName != nullptr) test::WriteFile(dir + c.besideName, "[files]\r\n");
    test::EnvironmentVariable configHome("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(SettingsFilePath(dir), dir + c.expectedName);
    EXPECT_EQ(SettingsFilePath(dir.substr(0, dir.size() - 1)), dir + c.expectedName) << "no separator at the end";
  }
  // The first write makes no other directory.
  const std::string ini = SettingsFilePath(tmp.MakeDir("fresh"));
  CreateSettingsDirectory(ini);
  WriteSetting(ini, "Files", "romdir", "c:\\roms\\");
  EXPECT_EQ(test::ReadFile(ini), "[files]\r\nromdir=c:\\roms\\\r\n");
  EXPECT_FALSE(test::Exists(tmp / "xdg"));
}

// The record of volume roots lies beside the settings file in use, as the settings do.
TEST(SettingsLocationOnWindows, TheStateDirectoryIsTheSettingsFilesWhateverXdgSays) {
  test::TempDir tmp;
  const test::EnvironmentVariable stateHome("XDG_STATE_HOME", tmp / "xdg");
  const std::string dir = tmp.MakeDir("portable");
  EXPECT_EQ(StateDirectory(dir + "cshelf.ini"), dir);
  EXPECT_EQ(StateDirectory("cshelf.ini"), ".\\");
}

}  // namespace
}  // namespace cs
