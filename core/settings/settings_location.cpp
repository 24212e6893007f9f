/*
 * Works out where the settings file and the state directory lie. A settings file already in the
 * working directory wins over the user's configuration directory; where the system gives no user
 * directory, the path falls back to one beside the working directory or the settings file.
 */
#include "core/settings/settings_location.h"

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"

namespace cs {

namespace {

constexpr const char* kProgramDirectory = "cartshelf64";

}  // namespace

std::string SettingsFilePath(const std::string& workingDir) {
  const std::string beside = WithTrailingSeparator(workingDir) + kSettingsFileName;
  // The existing file keeps the spelling it has on disk ("CSHELF.INI" too).
  if (const auto existing = fs::FindIgnoringCase(beside); existing && fs::FileExists(*existing)) return *existing;
  const auto configDir = fs::UserConfigDirectory();
  if (!configDir) return beside;
  return *configDir + kProgramDirectory + fs::kSeparator + kSettingsFileName;
}

std::string StateDirectory(const std::string& settingsFile) {
  if (const auto stateDir = fs::UserStateDirectory()) return *stateDir + kProgramDirectory + fs::kSeparator;
  const std::string beside = DirectoryPart(settingsFile);
  // An empty result would mean state kept for this run only, so a settings path without a
  // directory part gives the current directory instead.
  return beside.empty() ? std::string(".") + fs::kSeparator : beside;
}

void CreateSettingsDirectory(const std::string& settingsFile) { fs::CreateDirectories(DirectoryPart(settingsFile)); }

}  // namespace cs
