#pragma once
// Which file names the platform can hold, for tests and fuzz targets that make
// files of chosen names.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/text/text_encoding.h"

namespace cs::test {

// False for a file name the platform cannot hold as it is: on Windows one with
// control characters or any of < > : " \ | ? *, one ending in "." or a blank
// (Windows drops them), a device name (con, nul, com1...) or one that is not
// UTF-8 (the core holds Windows names as UTF-8); elsewhere one with "/" or a
// NUL byte.
inline bool NameCanExist(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
#ifdef _WIN32
  if (name.back() == '.' || name.back() == ' ' || !IsValidUtf8(name)) return false;
  constexpr std::string_view kForbidden = "<>:\"\\|?*";
  if (std::any_of(name.begin(), name.end(), [&](char c) {
        return static_cast<unsigned char>(c) < 32 || kForbidden.find(c) != std::string_view::npos;
      })) {
    return false;
  }
  std::string device = name.substr(0, name.find('.'));
  for (char& c : device) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool numbered = device.size() == 4 && (device.rfind("com", 0) == 0 || device.rfind("lpt", 0) == 0) &&
                        device[3] >= '1' && device[3] <= '9';
  return !(device == "con" || device == "prn" || device == "aux" || device == "nul" || numbered);
#else
  return name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
#endif
}

}  // namespace cs::test
