#pragma once
// The ROM header reader: a ROM file and its side files into a RomRecord.
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_listing.h"
#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/rom/rom_record.h"
#include "core/saves/saves_folder.h"
#include "core/settings/places.h"

namespace cs {

// A ROM file that opened but does not read as one: it is too short for its
// header, or reading it failed. The error of that one file, where any other
// FileSystemError of a reading (a missing side-file directory, an unreadable
// link file) is one of the collection's.
class DamagedRomFile : public FileSystemError {
 public:
  using FileSystemError::FileSystemError;
};

// Reads path into its record; UnreadableRecord() for a missing or unopenable
// file. Throws DamagedRomFile as above, and FileSystemError for an unreadable
// link file, a missing side-file directory or an unreadable date.
RomRecord ReadRomRecord(std::string path, const Places& places);

// The same, but a damaged file gives its DamagedRecord: what a list shows of it.
RomRecord ReadRomRecordOrDamaged(std::string path, const Places& places);

// The same, with the side files taken from sideFiles, a snapshot of the
// side-file directory this ROM would list (for a list fill).
RomRecord ReadRomRecord(std::string path, const Places& places, const DirectorySnapshot& sideFiles);

// A snapshot of one side-file directory taken at the first ROM that gets as
// far as its side files, so a scan lists the directory once, and only when a
// single reading would have listed it (a missing directory fails there too).
class LazyDirectorySnapshot {
 public:
  explicit LazyDirectorySnapshot(std::string dir) : dir_(std::move(dir)) {}
  // Takes the snapshot on the first call. Throws FileSystemError when dir is missing.
  const DirectorySnapshot& Get();
  // The snapshot when Get has taken it; nullptr before.
  const DirectorySnapshot* Taken() const { return snapshot_ ? &*snapshot_ : nullptr; }
  // FilesOfBase of the snapshot (taken by Get) as views, good until the next
  // call: one vector serves every ROM of a scan.
  const std::vector<std::string_view>& FileViewsOfBase(std::string_view base);

 private:
  std::string dir_;
  std::optional<DirectorySnapshot> snapshot_;
  std::vector<std::string_view> views_;
};

// heads, when given, holds the directory of path open: the header is read
// from the file opened relative to it (a scan reads thousands).
RomRecord ReadRomRecord(std::string path, const Places& places, LazyDirectorySnapshot& sideFiles,
                        const fs::HeadReader* heads = nullptr);

// A ROM's head read ahead of its record: a scan reads the heads of a run of
// ROMs, then makes their records, so the system's work and the program's
// each run many times in a row rather than taking turns per ROM. It holds
// the head (nullopt for a file that would not open) or the DamagedRomFile
// its reading threw, which the record's making throws again.
struct RomHeadAhead {
  std::optional<fs::FileHead> head;
  std::exception_ptr damage;
};
RomHeadAhead ReadRomHeadAhead(const std::string& path, const fs::HeadReader* heads);

// ReadRomRecord(path, places, sideFiles) from its head read ahead.
RomRecord ReadRomRecord(std::string path, const Places& places, LazyDirectorySnapshot& sideFiles,
                        const RomHeadAhead& head);

// The same for a ROM of the zip disk under a layout of one save per ROM: its
// side files are its disk save alone ("SAV" or the EverDrive's "EEP", "SRM",
// "FLA" in the Files field, or "-").
RomRecord ReadRomRecord(std::string path, const Places& places, DiskSaveIndex& diskSaves,
                        const fs::HeadReader* heads = nullptr);

// True when the side files of the ROMs in romDir are their disk saves: romDir
// is ZipDir (ASCII case ignored) and the layout keeps one save per ROM (the
// saves folder, ".sav" beside the ROM, the EverDrive's gamedata folder). The
// other reads above then ask the saves folder instead of the directory given.
bool SideFilesInSavesFolder(const std::string& romDir, const Places& places);

// The directory whose files are the side files of a ROM in romDir: ZipDir when
// romDir equals ZipDir (ASCII case ignored), RamDir otherwise.
const std::string& SideFileDirectoryFor(const std::string& romDir, const Places& places);

// True for a name that counts as one of a ROM's side files (a save, a cheat
// list, ...): its extension is not empty and is none of the ROM image, note,
// category and link extensions. The Files field lists exactly these.
bool IsSideFileName(std::string_view name);

// Last-modification time of a file. Throws FileSystemError.
std::time_t FileDateOf(const std::string& path);

}  // namespace cs
