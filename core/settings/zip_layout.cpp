/*
 * Turns a zip disk layout into its settings word and its caption, and a settings word back into a
 * layout. Parsing compares the text with ZipLayoutValue for each entry of kZipLayouts, so reading
 * and writing share one spelling. A layout left out of that array could be stored but would read
 * back as kSavesBeside.
 */
#include "core/settings/zip_layout.h"

#include "core/settings/place_settings.h"
#include "core/settings/settings_file.h"
#include "core/text/fields.h"

namespace cs {

bool HoldsOneCartridgeSave(ZipLayout layout) { return layout != ZipLayout::kSavesBeside; }

const char* ZipLayoutValue(ZipLayout layout) {
  switch (layout) {
    case ZipLayout::kSavesFolder: return kSavesFolderValue;
    case ZipLayout::kSavBeside: return kSavBesideValue;
    case ZipLayout::kEverDrive: return kEverDriveValue;
    // Leaves the switch for the last return, so a value outside the enum gives "beside" too.
    case ZipLayout::kSavesBeside: break;
  }
  return kSavesBesideValue;
}

std::optional<ZipLayout> ParseZipLayout(std::string_view value) {
  const std::string text = LowerAscii(Trim(value));
  for (ZipLayout layout : kZipLayouts) {
    // " SavesFolder " has become "savesfolder" by now and matches.
    if (text == ZipLayoutValue(layout)) return layout;
  }
  return std::nullopt;
}

ZipLayout ZipLayoutOfSetting(std::string_view value) { return ParseZipLayout(value).value_or(ZipLayout::kSavesBeside); }

ZipLayout ReadZipLayout(const std::string& settingsFile) {
  return ZipLayoutOfSetting(ReadSetting(settingsFile, kPlacesSection, kZipLayoutKey, kSavesBesideValue));
}

void WriteZipLayout(const std::string& settingsFile, ZipLayout layout) {
  WriteSetting(settingsFile, kPlacesSection, kZipLayoutKey, ZipLayoutValue(layout));
}

const char* ZipLayoutCaption(ZipLayout layout) {
  switch (layout) {
    case ZipLayout::kSavesFolder: return "saves folder (.sav)";
    case ZipLayout::kSavBeside: return ".sav beside the ROM";
    case ZipLayout::kEverDrive: return "EverDrive 64 OS";
    case ZipLayout::kSavesBeside: break;
  }
  return "saves beside the ROM";
}

}  // namespace cs
