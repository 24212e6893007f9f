#include "core/rom_scan.h"

#include <algorithm>
#include <iterator>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/rom_record.h"

namespace cs {

namespace {
bool Less(const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) < 0; }
bool Same(const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) == 0; }
}  // namespace

bool RecordHolder::Add(std::string record) {
  const auto at = std::lower_bound(records_.begin(), records_.end(), record, Less);
  if (at != records_.end() && Same(*at, record)) return false;
  records_.insert(at, std::move(record));
  return true;
}

void RecordHolder::AddAll(std::vector<std::string> records) {
  // A stable sort keeps equal records in the order they came, so dropping all
  // but the first of each run keeps the one that Add would have kept.
  std::stable_sort(records.begin(), records.end(), Less);
  records.erase(std::unique(records.begin(), records.end(), Same), records.end());
  std::vector<std::string> merged;
  merged.reserve(records_.size() + records.size());
  auto held = records_.begin();
  for (std::string& record : records) {
    while (held != records_.end() && Less(*held, record)) merged.push_back(std::move(*held++));
    if (held != records_.end() && Same(*held, record)) continue;  // the held one came earlier
    merged.push_back(std::move(record));
  }
  std::move(held, records_.end(), std::back_inserter(merged));
  records_ = std::move(merged);
}

std::vector<std::string> ScanRomDirectory(const std::string& dir, const Places& places) {
  return ScanRomFiles(dir, ListFiles(dir, kRomPatterns), places);
}

std::vector<std::string> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                      const Places& places) {
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  std::vector<std::string> records;
  records.reserve(names.size());
  for (const std::string& name : names) records.push_back(ReadRomRecord(dir + name, places, sideFiles));
  RecordHolder holder;
  holder.AddAll(std::move(records));
  return holder.TakeRecords();
}

}  // namespace cs
