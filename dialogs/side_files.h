#pragma once
// The side files the details window shows for one ROM, all named after its
// base name in RamDir, and reading them so that a missing file and a file
// that is there but cannot be read stay apart. No window code.
#include <string>

namespace cs::gui {

struct SideFilePaths {
  std::string boxart;  // RamDir + "boxart" + separator + base + ".bmp"
  std::string screen;  // RamDir + "screens" + separator + base + ".bmp"
  std::string cheat;   // RamDir + base + ".zcc"
  std::string note;    // RamDir + base + ".txt"
  std::string link;    // RamDir + base + ".txl"
};

// ramDir ends in the separator; an empty base gives RamDir + ".txt" and so
// on. An empty ramDir (not configured) gives empty paths.
SideFilePaths SideFilePathsFor(const std::string& ramDir, const std::string& base);

struct SideFileContent {
  enum class Kind { Missing, Read, Unreadable };
  Kind kind = Kind::Missing;
  std::string bytes;  // the whole file when Read
  std::string error;  // why it could not be read when Unreadable
};

// Missing when nothing of that name is there; Unreadable when the name is
// taken by a directory or the file cannot be read.
SideFileContent ReadSideFile(const std::string& path);

}  // namespace cs::gui
