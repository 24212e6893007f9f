#pragma once
// "Delete" and "Delete all" on the zip disk. They remove exactly the files of
// the ROMs they act on: a ROM's images of its base name, its other files of
// that base in the disk's root and, with the saves folder, its disk saves.
// Never a file of another base, never a file of no ROM (a README, folders),
// never a flash cart's menu program. A save kept for the other layout (a
// ".eep" beside the ROM while the saves folder is in use, a ".sav" in the
// folder while saves lie beside) is never removed: switching the layout back
// finds it. No play is lost by a delete: a save on the disk that differs from
// the one at home, or has none there, is kept as a save backup first.
#include <ctime>
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/settings/places.h"

namespace cs {

// One file a delete removes.
struct ZipFileToDelete {
  std::string path;
  bool save = false;  // a battery save, a controller pak or a disk save
  // For a save: the RamDir file it would come home as (what Update would
  // replace with it), which names its backup; empty without a RamDir.
  std::string homeSave;
  // For a disk save of a one-save layout: the ROM it belongs to, whose save
  // type tells how it reads at home. Empty for any other file.
  std::string romPath;

  bool operator==(const ZipFileToDelete&) const = default;
};

// The files of the ROM at zipRomPath, root files in listing order and then
// its disk saves. Empty for an empty path or base name, or for a flash
// cart's menu program. Throws FileSystemError when the disk's root cannot be
// listed.
std::vector<ZipFileToDelete> ZipFilesOfRom(const Places& places, const std::string& zipRomPath);

// The files of "Delete all": those of every ROM in the disk's root (as
// ZipFilesOfRom), in listing order. Throws FileSystemError as above.
std::vector<ZipFileToDelete> ZipFilesToDeleteAll(const Places& places);

// Deletes files, the saves first. A save whose bytes differ from its home
// save, or that has none at home, is first kept as a backup of that home save
// (RamDir/backup/<base>/, named and counted as Update names and counts them);
// when the backup cannot be written, the save stays and is reported. Every
// file not deleted is in the report with its cause; each backup made is a
// note. now names the backups. It holds the collection lock (see BeginChange).
OperationReport DeleteFromZipDisk(const Places& places, const std::vector<ZipFileToDelete>& files, std::time_t now);

}  // namespace cs
