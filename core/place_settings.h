#pragma once
// The three places as the settings file keeps them: section "Files", keys
// "zipdir", "romdir" and "ramdir", and beside them the zip disk's layout
// (key "ziplayout", zip_layout.h) and how saves are kept at home (key
// "homesaves", home_save_form.h). The window's start-up and configuration
// dialog, the command line, the demo collection and the benchmarks all read
// and write them here.
#include <optional>
#include <string>

#include "core/places.h"

namespace cs {

inline constexpr const char* kPlacesSection = "Files";
inline constexpr const char* kZipDirKey = "zipdir";
inline constexpr const char* kRomDirKey = "romdir";
inline constexpr const char* kRamDirKey = "ramdir";

// Values taken instead of the file's (a command line's --zipdir and so on).
struct PlaceOverrides {
  std::optional<std::string> zipDir, romDir, ramDir;
  std::optional<ZipLayout> zipLayout = {};
  std::optional<HomeSaveForm> homeSaves = {};
};

// The places of settingsFile: a missing file or key gives the file system's
// root (the layout: saves beside the ROM), an override is taken without
// asking the file for its key, CurrentDir is RomDir. Throws FileSystemError when the file exists but cannot be read.
Places ReadPlaces(const std::string& settingsFile, const PlaceOverrides& overrides = {});

// Stores ZipDir, RomDir and RamDir, in that order (CurrentDir is not kept).
// Throws FileSystemError when the file cannot be read or written.
void WritePlaces(const std::string& settingsFile, const Places& places);

}  // namespace cs
