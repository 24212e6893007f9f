#pragma once
// The ROM header reader and the RomRecord text it produces:
// name|country|size|link|side files|cartridge id|byte order|path|date
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_listing.h"
#include "core/places.h"

namespace cs {

inline constexpr const char* kErrorRecord = "Error !";

// A "|" inside a field would shift every later field, so field texts never
// hold one. In the shown fields (name, country, link, id, extensions) it
// becomes kFieldBarSubstitute; in the path field it becomes kPathBarSubstitute,
// a byte no path can hold, and RecordPath() turns it back.
inline constexpr char kFieldBarSubstitute = '!';
inline constexpr char kPathBarSubstitute = '\0';

// Reads path into its record; "Error !" for a missing or unopenable file.
// Throws FileSystemError for a read error (file too short), an unreadable
// link file, a missing side-file directory or an unreadable date.
std::string ReadRomRecord(const std::string& path, const Places& places);

// The same, with the side files taken from sideFiles, a snapshot of the
// side-file directory this ROM would list (for a list fill).
std::string ReadRomRecord(const std::string& path, const Places& places, const DirectorySnapshot& sideFiles);

// A snapshot of one side-file directory taken at the first ROM that gets as
// far as its side files, so a scan lists the directory once, and only when a
// single reading would have listed it (a missing directory fails there too).
class LazyDirectorySnapshot {
 public:
  explicit LazyDirectorySnapshot(std::string dir) : dir_(std::move(dir)) {}
  // Takes the snapshot on the first call. Throws FileSystemError when dir is missing.
  const DirectorySnapshot& Get();

 private:
  std::string dir_;
  std::optional<DirectorySnapshot> snapshot_;
};

std::string ReadRomRecord(const std::string& path, const Places& places, LazyDirectorySnapshot& sideFiles);

// The directory whose files are the side files of a ROM in romDir: ZipDir when
// romDir equals ZipDir (ASCII case ignored), RamDir otherwise.
const std::string& SideFileDirectoryFor(const std::string& romDir, const Places& places);

// True for a name that counts as one of a ROM's side files (a save, a cheat
// list, ...): its extension is not empty and is none of the ROM image, note,
// category and link extensions. The Files field lists exactly these.
bool IsSideFileName(std::string_view name);

// Field n of a record (GetField at "|").
std::string RecordField(std::string_view record, int n);

// Field n exactly as the record holds it, blanks kept; empty when missing.
std::string RawRecordField(std::string_view record, int n);

// Field 8 with any "|" of the real path restored, taken as the record holds
// it (not trimmed, so a name with blanks or a "|" at its end survives).
std::string RecordPath(std::string_view record);

// Last-modification time of a file. Throws FileSystemError.
std::time_t FileDateOf(const std::string& path);

}  // namespace cs
