#pragma once
// Volumes of a benchmark's own to copy onto, so that a copy takes the path a
// copy to a card takes (another volume: no copy inside one file system).
#include <string>
#include <vector>

namespace cs::bench {

struct ScratchVolume {
  std::string kind;  // "tmpfs", "exFAT through FUSE", ... for the report
  std::string dir;   // a directory on it, ending in "/"
};

// As root: a tmpfs mounted for the benchmark and, where /dev/fuse, mkfs.exfat
// losetup and mount.exfat-fuse are there, an exFAT image mounted through FUSE.
// Without root: a directory in /dev/shm (another volume than /tmp, but shared).
// Everything is unmounted and removed by Release or the destructor.
class ScratchVolumes {
 public:
  explicit ScratchVolumes(const std::string& prefix, int megabytes = 256);
  ~ScratchVolumes();
  ScratchVolumes(const ScratchVolumes&) = delete;
  ScratchVolumes& operator=(const ScratchVolumes&) = delete;

  const std::vector<ScratchVolume>& All() const { return volumes_; }
  void Release();

 private:
  std::vector<ScratchVolume> volumes_;
  std::vector<std::string> mountPoints_;  // to unmount, then remove
  std::vector<std::string> loopDevices_;  // to detach once unmounted
  std::vector<std::string> removeAfter_;  // images and directories
};

}  // namespace cs::bench
