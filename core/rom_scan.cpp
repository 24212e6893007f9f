#include "core/rom_scan.h"

#include <algorithm>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/rom_record.h"

namespace cs {

bool RecordHolder::Add(std::string record) {
  const auto at = std::lower_bound(records_.begin(), records_.end(), record, [](const std::string& held, const std::string& r) {
    return CompareIgnoringCase(held, r) < 0;
  });
  if (at != records_.end() && CompareIgnoringCase(*at, record) == 0) return false;
  records_.insert(at, std::move(record));
  return true;
}

std::vector<std::string> ScanRomDirectory(const std::string& dir, const Places& places) {
  const std::vector<std::string> names = ListFiles(dir, kRomPatterns);
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  RecordHolder holder;
  for (const std::string& name : names) holder.Add(ReadRomRecord(dir + name, places, sideFiles));
  return holder.records();
}

}  // namespace cs
