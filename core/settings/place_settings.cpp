/*
 * Turns directory values from overrides or the settings file into a Places whose three paths are
 * either empty or absolute with a separator at the end, and stores them again. ReadPlaces sends
 * each path through one helper that normalises it or throws, so a relative path ends the read
 * before any Places is returned.
 */
#include "core/settings/place_settings.h"

#include <vector>

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_location.h"
#include "core/text/fields.h"

namespace cs {

namespace {

std::string Place(const std::string& settingsFile, const std::optional<std::string>& override, const char* key) {
  // An override counts even when it holds an empty string: the place is then unconfigured, and the
  // file's value is not consulted.
  const std::string value =
      override ? *override : ReadSetting(settingsFile, kPlacesSection, key, fs::UnconfiguredPlace());
  const std::optional<std::string> normalised = NormalisedPlace(value);
  if (!normalised) throw PlaceValueError(RelativePlaceMessage(key, value) + " (in " + settingsFile + ")");
  return *normalised;
}

}  // namespace

bool IsPlaceKey(std::string_view key) {
  const std::string trimmed = Trim(std::string(key));
  return EqualsIgnoringCase(trimmed, kZipDirKey) || EqualsIgnoringCase(trimmed, kRomDirKey) ||
         EqualsIgnoringCase(trimmed, kRamDirKey);
}

std::optional<std::string> NormalisedPlace(std::string_view value) {
  // Comes first because empty means not chosen rather than relative, and because back() below
  // needs at least one character.
  if (value.empty()) return std::string();
  if (!fs::IsAbsolutePath(std::string(value))) return std::nullopt;
  // "/" ends a directory on every system ("c:/games/" on Windows too).
  if (value.back() == '/') return std::string(value);
  return WithTrailingSeparator(value);
}

std::string RelativePlaceMessage(std::string_view key, std::string_view value) {
  return std::string(key) + " \"" + std::string(value) + "\" is not an absolute path";
}

Places ReadPlaces(const std::string& settingsFile, const PlaceOverrides& overrides) {
  Places places;
  places.zipDir = Place(settingsFile, overrides.zipDir, kZipDirKey);
  places.romDir = Place(settingsFile, overrides.romDir, kRomDirKey);
  places.ramDir = Place(settingsFile, overrides.ramDir, kRamDirKey);
  // Copied after romDir is filled, so it carries the normalised value, override included.
  places.currentDir = places.romDir;
  places.zipLayout = overrides.zipLayout ? *overrides.zipLayout : ReadZipLayout(settingsFile);
  places.stateDir = StateDirectory(settingsFile);
  places.homeSaves = overrides.homeSaves ? *overrides.homeSaves : ReadHomeSaveForm(settingsFile);
  return places;
}

void WritePlaces(const std::string& settingsFile, const Places& places) {
  // Each call rewrites the file on its own, so a failure at a later key leaves the earlier ones
  // already stored.
  WriteSetting(settingsFile, kPlacesSection, kZipDirKey, places.zipDir);
  WriteSetting(settingsFile, kPlacesSection, kRomDirKey, places.romDir);
  WriteSetting(settingsFile, kPlacesSection, kRamDirKey, places.ramDir);
}

std::string UnconfiguredPlacesText(const Places& places) {
  std::vector<const char*> missing;
  if (places.romDir.empty()) missing.push_back("the ROM directory");
  if (places.ramDir.empty()) missing.push_back("the RAM directory");
  if (places.zipDir.empty()) missing.push_back("the zip drive");
  std::string text;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    // The last name is joined with "and", the ones before it with a comma: with three missing, i =
    // 1 adds ", " and i = 2 adds " and "; with two missing, i = 1 is already the last.
    if (i > 0) text += i + 1 == missing.size() ? " and " : ", ";
    text += missing[i];
  }
  return text;
}

}  // namespace cs
