#pragma once
// The settings file on any content: reading never fails on an existing
// file, a written value reads back trimmed, a write leaves the other keys
// as they were, the rewritten file ends every line in CR LF, and writing
// the same value again changes nothing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "core/settings/settings_file.h"
#include "core/text/fields.h"
#include "tests/fuzz/fuzz_support.h"

namespace cs::fuzz {

namespace detail {

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool EveryLineEndsInCrLf(const std::string& bytes) {
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

constexpr const char* kKeys[] = {"zipdir", "romdir", "ramdir", "other"};
constexpr const char* kDefault = "c:\\";

}  // namespace detail

inline void CheckSettingsFile(const std::uint8_t* data, std::size_t size) {
  using namespace detail;
  static const cs::fuzz::ScratchDir scratch("cartshelf-fuzz-ini");
  static const std::string ini = scratch.Path() + "cshelf.ini";
  const std::string content(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << content;
    Check(static_cast<bool>(out), "cannot write the scratch settings file");
  }

  std::string before[4];
  for (int k = 0; k < 4; ++k) {
    before[k] = cs::ReadSetting(ini, "Files", kKeys[k], kDefault);
    Check(before[k] == cs::ReadSetting(ini, "FILES", cs::UpperAscii(kKeys[k]), kDefault),
          "section and key are not matched without regard to case");
  }

  // The value written: the first bytes of the input, without the bytes a
  // single settings line cannot carry.
  std::string value = content.substr(0, 12);
  for (char& c : value) {
    if (c == '\r' || c == '\n' || c == '=') c = '_';
  }
  const int written = static_cast<int>(size % 3);
  cs::WriteSetting(ini, "Files", kKeys[written], value);

  for (int k = 0; k < 4; ++k) {
    const std::string after = cs::ReadSetting(ini, "Files", kKeys[k], kDefault);
    if (k == written) {
      Check(after == cs::Trim(value), "the written value does not read back trimmed");
    } else {
      Check(after == before[k], "writing one key changed another");
    }
  }
  const std::string once = Slurp(ini);
  Check(EveryLineEndsInCrLf(once), "the rewritten file has a line not ended by CR LF");
  cs::WriteSetting(ini, "Files", kKeys[written], value);
  Check(Slurp(ini) == once, "writing the same value twice changed the file");
}

}  // namespace cs::fuzz
