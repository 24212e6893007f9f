#pragma once
// The scan behind a list fill: list a directory's ROM files, read each into
// its record with one listing of the side-file directory for the whole scan,
// and keep the records in the sort holder's order.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/places.h"

namespace cs {

inline constexpr const char* kRomPatterns = "*.v64;*.rom";

// The sort holder: records kept in ascending order compared without regard to
// ASCII case; a record equal (by that comparison) to one held is dropped.
class RecordHolder {
 public:
  void Clear() { records_.clear(); }
  // False when an equal record is already held.
  bool Add(std::string record);
  // The same as Add for each record in turn, without shifting the held
  // records once per record (a fill adds thousands at once).
  void AddAll(std::vector<std::string> records);
  const std::vector<std::string>& records() const { return records_; }
  // Hands the records over and leaves the holder empty.
  std::vector<std::string> TakeRecords() { return std::exchange(records_, {}); }

 private:
  std::vector<std::string> records_;
};

// Records of the ROM files of dir in holder order; empty when dir holds none.
// Throws FileSystemError as a fill would (missing dir, read error, ...).
std::vector<std::string> ScanRomDirectory(const std::string& dir, const Places& places);

// The same scan over names, a listing of dir's ROM files the caller already
// holds (a fill that lists once to see whether there is anything to scan).
std::vector<std::string> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                      const Places& places);

}  // namespace cs
