/*
 * Gives a benchmark directories on other volumes and takes them down again. The constructor tries
 * the mounts that need root and falls back to shared memory when none succeeds, so at least one
 * volume is listed once it returns. Every resource goes into a member list as it is acquired, and
 * Release works through those lists in the reverse order of dependence: mounts, loop devices, then
 * directories.
 */
#include "bench/support/scratch_volumes.h"

#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace cs::bench {

namespace {

std::string MadeDirectory(const std::string& prefix) {
  std::string pattern = prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  return pattern;
}

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

// The first line command prints, empty when it fails.
std::string OutputOf(const std::string& command) {
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return {};
  char line[4096] = {};
  // The stream is closed whether or not a line came, since pclose also waits for the command and
  // yields its status. Text from a command that failed is dropped.
  const bool got = std::fgets(line, sizeof line, out) != nullptr;
  const int status = ::pclose(out);
  std::string text = got && status == 0 ? line : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

ScratchVolumes::ScratchVolumes(const std::string& prefix, int megabytes) {
  const std::string size = std::to_string(megabytes) + "m";
  if (::geteuid() == 0) {
    const std::string dir = MadeDirectory("/tmp/" + prefix + "-tmpfs");
    // Noted before the mount is tried, so the directory is removed even if mounting fails.
    removeAfter_.push_back(dir);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0) {
      mountPoints_.push_back(dir);
      volumes_.push_back({"a tmpfs of its own", dir + "/"});
    }
    if (Executable("/usr/sbin/mkfs.exfat") && Executable("/usr/sbin/mount.exfat-fuse") &&
        ::access("/dev/fuse", F_OK) == 0) {
      const std::string image = MadeDirectory("/tmp/" + prefix + "-image") + "/card.img";
      // The parent directory is noted, not the image, so one removal takes both.
      removeAfter_.push_back(std::filesystem::path(image).parent_path());
      const std::string mountPoint = MadeDirectory("/tmp/" + prefix + "-exfat");
      removeAfter_.push_back(mountPoint);
      // The FUSE driver mounts a block device when run as root: the image goes through a loop device.
      const std::string device =
          RunToEnd({"/usr/bin/truncate", "-s", size, image}) && RunToEnd({"/usr/sbin/mkfs.exfat", image})
              ? OutputOf("/usr/sbin/losetup --find --show '" + image + "'")
              : std::string();
      if (!device.empty()) {
        // Noted before the mount, so the device is detached even when mounting on it fails.
        loopDevices_.push_back(device);
        if (RunToEnd({"/usr/sbin/mount.exfat-fuse", device, mountPoint})) {
          mountPoints_.push_back(mountPoint);
          volumes_.push_back({"exFAT through FUSE", mountPoint + "/"});
        }
      }
    }
  }
  // Root gets here too when neither mount worked.
  if (volumes_.empty()) {
    const std::string dir = MadeDirectory("/dev/shm/" + prefix);
    removeAfter_.push_back(dir);
    volumes_.push_back({"/dev/shm (not root: no volume of its own)", dir + "/"});
  }
}

ScratchVolumes::~ScratchVolumes() { Release(); }

void ScratchVolumes::Release() {
  // The order matters: a mounted directory cannot be removed, and its loop device is still in use.
  // MNT_DETACH takes the mount out of the tree even while something holds it open.
  for (const std::string& dir : mountPoints_) ::umount2(dir.c_str(), MNT_DETACH);
  mountPoints_.clear();
  for (const std::string& device : loopDevices_) RunToEnd({"/usr/sbin/losetup", "--detach", device});
  loopDevices_.clear();
  std::error_code ec;
  for (const std::string& path : removeAfter_) std::filesystem::remove_all(path, ec);
  removeAfter_.clear();
  // With all lists empty a second call does nothing, so the destructor may follow an explicit
  // Release.
  volumes_.clear();
}

}  // namespace cs::bench
