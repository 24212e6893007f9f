#pragma once
// Reading a record's one-line text form (the `record` and `list` output) back
// into fields, and printing records in test failures.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/rom/rom_record.h"
#include "core/text/fields.h"
#include "core/text/text_list.h"

namespace cs {

// gtest shows a record by its text form.
inline void PrintTo(const RomRecord& record, std::ostream* out) { *out << RecordText(record); }

namespace test {

// The fields exactly as the line holds them (GetField would trim them).
inline std::vector<std::string> RawFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '|') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Field n (from 1), trimmed as GetField trims.
inline std::string RecordField(std::string_view line, int n) { return GetField(line, '|', n); }

// The path as the text form's path field shows it: "|", CR and LF substituted.
inline std::string ShownPath(std::string path) {
  std::replace_if(path.begin(), path.end(), BreaksRecordText, kPathSubstitute);
  return path;
}

// The path field untrimmed, with any "|" of the real path restored (a path
// holding CR or LF does not come back: those share the substitute).
inline std::string RecordPath(const std::string& line) {
  const std::vector<std::string> fields = RawFields(line);
  std::string path = fields.size() >= 8 ? fields[7] : std::string();
  std::replace(path.begin(), path.end(), kPathSubstitute, '|');
  return path;
}

// The lines of a text list, in its order.
inline std::vector<std::string> Lines(const TextList& list) { return {list.begin(), list.end()}; }

// The text forms of records, in their order.
inline std::vector<std::string> RecordTexts(const std::vector<RomRecord>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const RomRecord& record : records) lines.push_back(RecordText(record));
  return lines;
}

}  // namespace test
}  // namespace cs
