/*
 * Converts the zip disk's layout between enum and settings text; reading falls back to
 * SavesBeside, while ParseZipLayout alone lets a caller tell unknown text from a real choice.
 */
#include "core/zip_layout.h"

#include "core/fields.h"
#include "core/place_settings.h"
#include "core/settings_file.h"

namespace cs {

const char* ZipLayoutValue(ZipLayout layout) {
  return layout == ZipLayout::SavesFolder ? kSavesFolderValue : kSavesBesideValue;
}

std::optional<ZipLayout> ParseZipLayout(std::string_view value) {
  // Only the input is lowered, so both constants must stay lower-case to match: " SavesFolder "
  // becomes "savesfolder".
  const std::string text = LowerAscii(Trim(value));
  if (text == kSavesBesideValue) return ZipLayout::SavesBeside;
  if (text == kSavesFolderValue) return ZipLayout::SavesFolder;
  return std::nullopt;
}

ZipLayout ZipLayoutOfSetting(std::string_view value) { return ParseZipLayout(value).value_or(ZipLayout::SavesBeside); }

ZipLayout ReadZipLayout(const std::string& settingsFile) {
  return ZipLayoutOfSetting(ReadSetting(settingsFile, kPlacesSection, kZipLayoutKey, kSavesBesideValue));
}

void WriteZipLayout(const std::string& settingsFile, ZipLayout layout) {
  // Stores the same constants that ParseZipLayout compares with, so the written value reads back.
  WriteSetting(settingsFile, kPlacesSection, kZipLayoutKey, ZipLayoutValue(layout));
}

const char* ZipLayoutCaption(ZipLayout layout) {
  return layout == ZipLayout::SavesFolder ? "saves folder (.sav)" : "saves beside the ROM";
}

}  // namespace cs
