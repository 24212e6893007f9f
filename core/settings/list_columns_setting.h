#pragma once
// Whether each list of the main window shows its File column, kept in the
// settings file beside the places: section "Lists", keys "romlistfile" and
// "ziplistfile", "1" for shown; anything else (or no key) is hidden.
#include <string>

namespace cs {

inline constexpr const char* kListsSection = "Lists";

enum class WindowList { kRoms, kZip };

// Throws FileSystemError when the file exists but cannot be read.
bool ReadFileColumnShown(const std::string& settingsFile, WindowList list);
// Throws FileSystemError when the file cannot be read or written.
void WriteFileColumnShown(const std::string& settingsFile, WindowList list, bool shown);

}  // namespace cs
