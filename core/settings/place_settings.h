#pragma once
// The three places as the settings file keeps them: section "Files", keys
// "zipdir", "romdir" and "ramdir", and beside them the zip disk's layout
// (key "ziplayout", zip_layout.h) and how saves are kept at home (key
// "homesaves", home_save_form.h). The window's start-up and configuration
// dialog, the command line, the demo collection and the benchmarks all read
// and write them here.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/settings/places.h"

namespace cs {

inline constexpr const char* kPlacesSection = "Files";
inline constexpr const char* kZipDirKey = "zipdir";
inline constexpr const char* kRomDirKey = "romdir";
inline constexpr const char* kRamDirKey = "ramdir";

// What a command that needs a place the user has not chosen yet is told.
inline constexpr const char* kNoZipDriveConfigured = "no zip drive configured";
inline constexpr const char* kNoRomDirConfigured = "no ROM directory configured";
inline constexpr const char* kNoRamDirConfigured = "no RAM directory configured";

// A directory value that cannot be used: a relative path, which would mean
// another folder in every working directory.
class PlaceValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for the keys of the three places (any letter case, blanks around kept apart).
bool IsPlaceKey(std::string_view key);

// A directory value as every part of the program takes it: an empty one (not
// configured) stays empty, an absolute path gets the separator at its end
// when it lacks one, so that no file name is ever glued to it. nullopt for a
// relative path.
std::optional<std::string> NormalisedPlace(std::string_view value);

// The message for a value NormalisedPlace refuses: `zipdir "card" is not an absolute path`.
std::string RelativePlaceMessage(std::string_view key, std::string_view value);

// Values taken instead of the file's (a command line's --zipdir and so on).
struct PlaceOverrides {
  std::optional<std::string> zipDir, romDir, ramDir;
  std::optional<ZipLayout> zipLayout = {};
  std::optional<HomeSaveForm> homeSaves = {};
};

// The places of settingsFile, each normalised: a missing file or key gives
// fs::UnconfiguredPlace() (empty, not configured, except on Windows), an
// override is taken without asking the file for its key, CurrentDir is
// RomDir (the layout: saves beside the ROM). stateDir is StateDirectory of
// the file. Throws PlaceValueError for a relative value, FileSystemError when
// the file exists but cannot be read.
Places ReadPlaces(const std::string& settingsFile, const PlaceOverrides& overrides = {});

// Stores ZipDir, RomDir and RamDir, in that order (CurrentDir is not kept).
// Throws FileSystemError when the file cannot be read or written.
void WritePlaces(const std::string& settingsFile, const Places& places);

// The places not configured (empty), in words for a message: "the ROM
// directory, the RAM directory and the zip drive"; empty when all are chosen.
std::string UnconfiguredPlacesText(const Places& places);

}  // namespace cs
