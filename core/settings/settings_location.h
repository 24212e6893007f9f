#pragma once
// Where the settings file lies. A cshelf.ini in the working directory is used
// as it stands, so a portable set-up (program, settings and cursor files in
// one folder) keeps working; otherwise the file lives in the user's
// configuration directory, or in the working directory on a platform that
// has none.
#include <string>

namespace cs {

inline constexpr const char* kSettingsFileName = "cshelf.ini";

// The settings file of a program started in workingDir.
std::string SettingsFilePath(const std::string& workingDir);

// This user's state directory for a program whose settings are settingsFile,
// ending in the separator: cartshelf64/ in fs::UserStateDirectory(), or the
// directory of settingsFile where the system has none (Windows).
std::string StateDirectory(const std::string& settingsFile);

// Creates the directory that is to hold settingsFile, with every missing one
// above it, so that the first write can create the file. Throws FileSystemError.
void CreateSettingsDirectory(const std::string& settingsFile);

}  // namespace cs
