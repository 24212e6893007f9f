// Volumes on Windows: free space, whether a drive is ready and a directory a
// volume's root, and the list of drives.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "core/platform/paths.h"
#include "core/platform/platform_fs_windows_internal.h"
#include "core/text/fields.h"

namespace cs::fs {

std::optional<std::uint64_t> VolumeFreeBytes(const std::string& dir) {
  ULARGE_INTEGER available, total, totalFree;
  if (dir.empty() || !GetDiskFreeSpaceExW(Wide(dir).c_str(), &available, &total, &totalFree)) return std::nullopt;
  return totalFree.QuadPart;  // the whole free space, not the caller's quota share
}

std::optional<VolumeSpace> SpaceFor(const std::string& dir) {
  ULARGE_INTEGER available, total, totalFree;
  const std::wstring wideDir = Wide(dir);
  if (dir.empty() || !GetDiskFreeSpaceExW(wideDir.c_str(), &available, &total, &totalFree)) return std::nullopt;
  VolumeSpace space;
  space.availableBytes = available.QuadPart;
  wchar_t root[MAX_PATH + 1];
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (GetVolumePathNameW(wideDir.c_str(), root, MAX_PATH + 1) &&
      GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
    space.blockSize = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(sectorsPerCluster) * bytesPerSector);
  }
  return space;
}

void SetMountTableFile(std::string) {}  // drive letters need no mount table

std::optional<MountPointFacts> MountPointFactsOf(const std::string& dir) {
  // No "insert a disk" box for an empty drive while it is asked.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::optional<MountPointFacts> facts;
  if (DirectoryExists(dir)) {
    facts.emplace();
    facts->key = LowerAscii(WithTrailingSeparator(dir));
    wchar_t root[MAX_PATH + 1];
    if (GetVolumePathNameW(Wide(dir).c_str(), root, MAX_PATH + 1)) {
      const bool ready = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0 ||
                         GetLastError() != ERROR_NOT_READY;
      if (!ready) {
        facts.reset();
      } else {
        facts->volumeMountedOn = LowerAscii(Utf8(root)) == facts->key;
      }
    }
  }
  SetErrorMode(oldMode);
  return facts;
}

std::vector<Volume> ListVolumes() {
  // No "insert a disk" box for an empty drive while the names are read.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::vector<wchar_t> buffer(512);
  DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n > buffer.size()) {
    buffer.resize(n + 1);
    n = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  std::vector<Volume> volumes;
  for (const wchar_t* root = buffer.data(); n != 0 && *root != L'\0'; root += std::wcslen(root) + 1) {
    Volume volume;
    volume.root = LowerAscii(Utf8(root));
    const UINT type = GetDriveTypeW(root);
    volume.removable = type == DRIVE_REMOVABLE;
    wchar_t label[MAX_PATH + 1] = {};
    if (type != DRIVE_NO_ROOT_DIR &&
        GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) {
      volume.label = Utf8(label);
    }
    volumes.push_back(std::move(volume));
  }
  SetErrorMode(oldMode);
  return volumes;
}

}  // namespace cs::fs
