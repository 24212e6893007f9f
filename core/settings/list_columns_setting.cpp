/*
 * Keeps one shown-or-hidden flag per list; reader and writer take the key from the same helper, so
 * they cannot drift apart.
 */
#include "core/settings/list_columns_setting.h"

#include "core/settings/settings_file.h"

namespace cs {

namespace {

const char* FileColumnKey(WindowList list) { return list == WindowList::kRoms ? "romlistfile" : "ziplistfile"; }

}  // namespace

bool ReadFileColumnShown(const std::string& settingsFile, WindowList list) {
  // The comparison is exact: "true" or "01" reads as hidden.
  return ReadSetting(settingsFile, kListsSection, FileColumnKey(list), "0") == "1";
}

void WriteFileColumnShown(const std::string& settingsFile, WindowList list, bool shown) {
  WriteSetting(settingsFile, kListsSection, FileColumnKey(list), shown ? "1" : "0");
}

}  // namespace cs
