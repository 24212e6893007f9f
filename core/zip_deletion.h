#pragma once
// Which files "Delete" and "Delete all" remove from the zip disk. Beside the
// ROM, a ROM's files are every file of its base name in the disk's root; with
// the saves folder, they are its image and other files in the root and its
// disk save in the saves folder. A save kept for the other layout (a ".eep"
// beside the ROM while the saves folder is in use, a ".sav" in the folder
// while saves lie beside) is never removed: switching the layout back finds it.
#include <string>
#include <vector>

#include "core/operation_report.h"
#include "core/places.h"

namespace cs {

// The files of the ROM at zipRomPath, root files in listing order and then
// its disk saves. Empty for an empty path or base name. Throws
// FileSystemError when the disk's root cannot be listed.
std::vector<std::string> ZipFilesOfRom(const Places& places, const std::string& zipRomPath);

// The files of "Delete all": every plain file of the disk's root (hidden and
// system files and folders left alone), and with the saves folder the disk
// save of every base name among them. Throws FileSystemError as above.
std::vector<std::string> ZipFilesToDeleteAll(const Places& places);

// Deletes files (what the two functions above give), the last first, under
// the collection lock (see BeginChange); every file not deleted, or the
// refusal, is in the report.
OperationReport DeleteZipFiles(const Places& places, const std::vector<std::string>& files);

}  // namespace cs
