#pragma once
// Whether a disk is there for the zip drive's directory. A pulled card leaves
// its mount point behind as an empty directory of the system disk, and
// nothing may be written there: so a directory once seen as the root of a
// mounted volume counts only while a volume is mounted on it, in this run and
// in every later one (window or command line), as does a mount point that the
// system's mount table names, and an empty directory where disks are mounted
// (/media, /run/media, /mnt) on the device of its parent.
#include <string>

namespace cs {

// The file of the state directory that keeps the directories seen as volume
// roots, one a line, as the system names them.
inline constexpr const char* kVolumeRootsFileName = "volume-roots.txt";

// True when dir is a directory that a disk is there for (see above). A volume
// root seen here is added to stateDir's record (made when missing); with an
// empty stateDir, or when the record cannot be written, it is kept for the
// rest of this run only. Throws FileSystemError when the record exists but
// cannot be read.
bool DiskPresent(const std::string& dir, const std::string& stateDir);

}  // namespace cs
