/*
 * Settles the working directories and save options from the settings file and the caller's
 * overrides, and stores the directories back. Each value is settled on its own, so one override
 * leaves the others to the file. The layout and the save form are read here but not written back.
 */
#include "core/place_settings.h"

#include "core/platform_fs.h"
#include "core/settings_file.h"

namespace cs {

namespace {

// An override counts by being set, not by its text: an empty one is returned as it is.
std::string Place(const std::string& settingsFile, const std::optional<std::string>& override, const char* key) {
  return override ? *override : ReadSetting(settingsFile, kPlacesSection, key, fs::RootDirectory());
}

}  // namespace

Places ReadPlaces(const std::string& settingsFile, const PlaceOverrides& overrides) {
  Places places;
  places.zipDir = Place(settingsFile, overrides.zipDir, kZipDirKey);
  places.romDir = Place(settingsFile, overrides.romDir, kRomDirKey);
  places.ramDir = Place(settingsFile, overrides.ramDir, kRamDirKey);
  // Taken after romDir is settled, so an overridden ROM directory carries over.
  places.currentDir = places.romDir;
  places.zipLayout = overrides.zipLayout ? *overrides.zipLayout : ReadZipLayout(settingsFile);
  places.homeSaves = overrides.homeSaves ? *overrides.homeSaves : ReadHomeSaveForm(settingsFile);
  return places;
}

void WritePlaces(const std::string& settingsFile, const Places& places) {
  WriteSetting(settingsFile, kPlacesSection, kZipDirKey, places.zipDir);
  WriteSetting(settingsFile, kPlacesSection, kRomDirKey, places.romDir);
  WriteSetting(settingsFile, kPlacesSection, kRamDirKey, places.ramDir);
}

}  // namespace cs
