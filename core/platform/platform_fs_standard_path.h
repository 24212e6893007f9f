#pragma once
// The crossing between the core's paths and the standard library's: the
// core's byte strings are UTF-8 on Windows, which std::filesystem::path
// would read in the system's code page, and plain bytes elsewhere.
#include <filesystem>
#include <string>

namespace cs::fs {

inline std::filesystem::path StandardPath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  return std::filesystem::path(path);
#endif
}

inline std::string FromStandardPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
#else
  return path.string();
#endif
}

}  // namespace cs::fs
