#pragma once
// A record's fields exactly as it holds them (GetField would trim them).
#include <string>
#include <vector>

namespace cs::test {

inline std::vector<std::string> RawFields(const std::string& record) {
  std::vector<std::string> fields(1);
  for (char c : record) {
    if (c == '|') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace cs::test
