#pragma once
// The RAM directory's layout, spelt once: beside each ROM's saves, named after
// its base name, its note "<base>.txt" (Rich Text Format), cheat list
// "<base>.zcc" and web link "<base>.txl"; its pictures in the folders
// "screens" and "boxart"; the backups of its saves in "backup/<base>/".
// Reading a side file keeps a missing file and one that is there but cannot
// be read apart.
#include <string>

#include "core/files/operation_report.h"

namespace cs {

inline constexpr const char* kNoteExtension = "txt";
inline constexpr const char* kCheatListExtension = "zcc";
inline constexpr const char* kLinkExtension = "txl";
inline constexpr const char* kScreensFolder = "screens";
inline constexpr const char* kBoxartFolder = "boxart";
inline constexpr const char* kBackupFolder = "backup";

// The picture extensions in the order they are looked for: ".bmp" first,
// which older collections hold, then the formats pictures come in today.
inline constexpr const char* kPictureExtensions[] = {".bmp", ".png", ".jpg", ".jpeg"};

// ramDir + folder + separator, for the three folders above.
std::string RamFolder(const std::string& ramDir, const char* folder);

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
  enum class Kind { kMissing, kRead, kUnreadable };
  Kind kind = Kind::kMissing;
  std::string bytes;  // the whole file when Read
  std::string error;  // why it could not be read when Unreadable
};

// Missing when nothing of that name is there; Unreadable when the name is
// taken by a directory or the file cannot be read.
SideFileContent ReadSideFile(const std::string& path);

// The link file's line as the record shows it: its first line.
std::string LinkFileLine(const std::string& path);

// The bytes of a link file holding link: one line ended by CR LF.
std::string LinkFileBytes(const std::string& link);

// Makes the "screens" and "boxart" folders of ramDir that are missing; each
// one that cannot be made is in the report. Nothing without a RAM directory.
OperationReport MakePictureFolders(const std::string& ramDir);

}  // namespace cs
