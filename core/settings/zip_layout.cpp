#include "core/settings/zip_layout.h"

#include "core/settings/place_settings.h"
#include "core/settings/settings_file.h"
#include "core/text/fields.h"

namespace cs {

bool HoldsOneCartridgeSave(ZipLayout layout) { return layout != ZipLayout::SavesBeside; }

const char* ZipLayoutValue(ZipLayout layout) {
  switch (layout) {
    case ZipLayout::SavesFolder: return kSavesFolderValue;
    case ZipLayout::SavBeside: return kSavBesideValue;
    case ZipLayout::EverDrive: return kEverDriveValue;
    case ZipLayout::SavesBeside: break;
  }
  return kSavesBesideValue;
}

std::optional<ZipLayout> ParseZipLayout(std::string_view value) {
  const std::string text = LowerAscii(Trim(value));
  for (ZipLayout layout : kZipLayouts) {
    if (text == ZipLayoutValue(layout)) return layout;
  }
  return std::nullopt;
}

ZipLayout ZipLayoutOfSetting(std::string_view value) { return ParseZipLayout(value).value_or(ZipLayout::SavesBeside); }

ZipLayout ReadZipLayout(const std::string& settingsFile) {
  return ZipLayoutOfSetting(ReadSetting(settingsFile, kPlacesSection, kZipLayoutKey, kSavesBesideValue));
}

void WriteZipLayout(const std::string& settingsFile, ZipLayout layout) {
  WriteSetting(settingsFile, kPlacesSection, kZipLayoutKey, ZipLayoutValue(layout));
}

const char* ZipLayoutCaption(ZipLayout layout) {
  switch (layout) {
    case ZipLayout::SavesFolder: return "saves folder (.sav)";
    case ZipLayout::SavBeside: return ".sav beside the ROM";
    case ZipLayout::EverDrive: return "EverDrive 64 OS";
    case ZipLayout::SavesBeside: break;
  }
  return "saves beside the ROM";
}

}  // namespace cs
