#include "core/zip_layout.h"

#include "core/fields.h"

namespace cs {

const char* ZipLayoutValue(ZipLayout layout) {
  return layout == ZipLayout::SavesFolder ? kSavesFolderValue : kSavesBesideValue;
}

std::optional<ZipLayout> ParseZipLayout(std::string_view value) {
  const std::string text = LowerAscii(Trim(value));
  if (text == kSavesBesideValue) return ZipLayout::SavesBeside;
  if (text == kSavesFolderValue) return ZipLayout::SavesFolder;
  return std::nullopt;
}

ZipLayout ZipLayoutOfSetting(std::string_view value) { return ParseZipLayout(value).value_or(ZipLayout::SavesBeside); }

const char* ZipLayoutCaption(ZipLayout layout) {
  return layout == ZipLayout::SavesFolder ? "saves folder (.sav)" : "saves beside the ROM";
}

}  // namespace cs
