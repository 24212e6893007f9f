#pragma once
// The side files the details window shows for one ROM, all named after its
// base name in RamDir, and reading them so that a missing file and a file
// that is there but cannot be read stay apart. No window code.
#include <string>

namespace cs::gui {

// The picture extensions in the order they are looked for: ".bmp" first,
// which older collections hold, then the formats pictures come in today.
inline constexpr const char* kPictureExtensions[] = {".bmp", ".png", ".jpg", ".jpeg"};

struct SideFilePaths {
  std::string boxart;  // RamDir + "boxart" + separator + base + the first of kPictureExtensions there (".bmp" for none)
  std::string screen;  // RamDir + "screens" + separator + base + the same
  std::string cheat;   // RamDir + base + ".zcc"
  std::string note;    // RamDir + base + ".txt"
  std::string link;    // RamDir + base + ".txl"
};

// ramDir ends in the separator; an empty base gives RamDir + ".txt" and so
// on. An empty ramDir (not configured) gives empty paths. The pictures are
// looked up: of base + each of kPictureExtensions (any letter case) the first
// name that is taken counts, so a directory or a damaged file of that name is
// reported rather than passed over.
SideFilePaths SideFilePathsFor(const std::string& ramDir, const std::string& base);

// dir + base + the first of kPictureExtensions whose name is taken in dir;
// dir + base + ".bmp" when none is.
std::string PicturePath(const std::string& dir, const std::string& base);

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
