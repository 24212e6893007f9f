// Volumes on POSIX systems: free space, what is known of a directory where the
// zip disk is expected to be mounted, and the list of mounted volumes.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "core/platform/paths.h"
#include "core/platform/platform_fs_posix_internal.h"

namespace cs::fs {

namespace {

std::string DecodeMountField(const std::string& field) {
  // /proc/self/mounts writes blanks, tabs, newlines and backslashes as \ooo.
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsUserVolume(const std::string& mountPoint, const std::string& type) {
  if (mountPoint == "/") return true;
  static const std::set<std::string> kPseudo = {
      "proc",      "sysfs",    "cgroup",          "cgroup2",     "devpts", "devtmpfs", "mqueue",
      "debugfs",   "tracefs",  "securityfs",      "pstore",      "bpf",    "configfs", "fusectl",
      "hugetlbfs", "autofs",   "binfmt_misc",     "rpc_pipefs",  "nsfs",   "efivarfs", "selinuxfs",
      "ramfs",     "squashfs", "fuse.gvfsd-fuse", "fuse.portal", "tmpfs",  "overlay",  "shm"};
  const bool userPlace =
      StartsWith(mountPoint, "/media/") || StartsWith(mountPoint, "/mnt/") || StartsWith(mountPoint, "/run/media/");
  // A tmpfs or overlay is a real place only where the user mounts disks.
  if (kPseudo.count(type) != 0) return userPlace && (type == "tmpfs" || type == "ramfs");
  for (const char* system : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
    if (mountPoint == system || StartsWith(mountPoint, std::string(system) + "/")) return userPlace;
  }
  return true;
}

// The mount table MountPointFactsOf reads, replaceable by tests.
struct MountTableChoice {
  std::mutex mutex;
  std::string path = "/etc/fstab";
};

MountTableChoice& MountTable() {
  static MountTableChoice choice;
  return choice;
}

// Where disks are mounted for the user: by the desktop (/media, /run/media) or by hand (/mnt).
bool InRemovableMountArea(const std::string& real) {
  for (const char* area : {"/media", "/run/media", "/mnt"}) {
    if (real == area || StartsWith(real, std::string(area) + "/")) return true;
  }
  return false;
}

bool IsEmptyDirectory(const std::string& real) {
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(real.c_str()), ::closedir);
  if (!handle) return false;
  while (const dirent* entry = ::readdir(handle.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") return false;
  }
  return true;
}

bool OnDeviceOfParent(const std::string& real) {
  struct stat here, parent;
  return StatFollowing(real, here) && StatFollowing(real + "/..", parent) && here.st_dev == parent.st_dev;
}

// dir as the kernel names it: links resolved, no trailing "/" (except "/").
std::string RealDirectory(const std::string& dir) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(dir.c_str(), nullptr), std::free);
  std::string real = resolved ? std::string(resolved.get()) : dir;
  while (real.size() > 1 && real.back() == '/') real.pop_back();
  return real;
}

// True when a volume is mounted on the directory real (a path from RealDirectory).
bool IsMountedNow(const std::string& real) {
  std::ifstream mounts("/proc/self/mounts");
  std::string device, mountPoint, rest;
  while (mounts >> device >> mountPoint) {
    std::getline(mounts, rest);
    if (DecodeMountField(mountPoint) == real) return true;
  }
  // Without the kernel's list: the root of a volume lies on another device than its parent.
  struct stat here, parent;
  return StatFollowing(real, here) && StatFollowing(real + "/..", parent) &&
         (here.st_dev != parent.st_dev || here.st_ino == parent.st_ino);
}

// True when the mount table (fstab format) names real as a mount point.
bool NamedInMountTable(const std::string& table, const std::string& real) {
  std::ifstream file(table);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    if (!(fields >> device >> mountPoint) || device[0] == '#') continue;
    mountPoint = DecodeMountField(mountPoint);
    if (mountPoint.empty() || mountPoint[0] != '/') continue;  // swap, none
    while (mountPoint.size() > 1 && mountPoint.back() == '/') mountPoint.pop_back();
    if (mountPoint == real || RealDirectory(mountPoint) == real) return true;
  }
  return false;
}

}  // namespace

std::optional<std::uint64_t> VolumeFreeBytes(const std::string& dir) {
  struct statvfs info;
  if (dir.empty() || ::statvfs(dir.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.f_bfree) * static_cast<std::uint64_t>(info.f_frsize);
}

std::optional<VolumeSpace> SpaceFor(const std::string& dir) {
  struct statvfs info;
  if (dir.empty() || ::statvfs(dir.c_str(), &info) != 0) return std::nullopt;
  const std::uint64_t block = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  VolumeSpace space;
  space.availableBytes = static_cast<std::uint64_t>(info.f_bavail) * block;
  space.blockSize = block != 0 ? block : 1;
  return space;
}

void SetMountTableFile(std::string path) {
  const std::lock_guard<std::mutex> lock(MountTable().mutex);
  MountTable().path = std::move(path);
}

std::optional<MountPointFacts> MountPointFactsOf(const std::string& dir) {
  if (!DirectoryExists(dir)) return std::nullopt;
  MountPointFacts facts;
  facts.key = RealDirectory(dir);
  facts.volumeMountedOn = IsMountedNow(facts.key);
  if (facts.volumeMountedOn) return facts;  // nothing else counts then
  std::string table;
  {
    const std::lock_guard<std::mutex> lock(MountTable().mutex);
    table = MountTable().path;
  }
  facts.namedInMountTable = NamedInMountTable(table, facts.key);
  facts.bareMountPoint = InRemovableMountArea(facts.key) && IsEmptyDirectory(facts.key) && OnDeviceOfParent(facts.key);
  return facts;
}

std::vector<Volume> ListVolumes() {
  std::ifstream mounts("/proc/self/mounts");
  std::map<std::string, Volume> byRoot;  // a later mount on the same point hides the earlier one
  std::string device, mountPoint, type, rest;
  while (mounts >> device >> mountPoint >> type) {
    std::getline(mounts, rest);
    mountPoint = DecodeMountField(mountPoint);
    if (!IsUserVolume(mountPoint, type)) continue;
    Volume volume;
    volume.root = WithTrailingSeparator(mountPoint);
    volume.label = DecodeMountField(device);
    volume.removable = StartsWith(mountPoint, "/media/") || StartsWith(mountPoint, "/run/media/");
    byRoot[volume.root] = volume;
  }
  if (byRoot.empty()) byRoot["/"] = Volume{"/", "", false};
  std::vector<Volume> volumes;
  for (auto& [root, volume] : byRoot) volumes.push_back(std::move(volume));
  return volumes;
}

}  // namespace cs::fs
