// Advisory locks and symbolic links on Windows.
#include <string>

#include "core/platform/paths.h"
#include "core/platform/platform_fs_windows_internal.h"

namespace cs::fs {

bool IsSymbolicLink(const std::string& path) {
  std::string name = path;
  // "dir\" would still name the entry; the attributes are the link's own.
  while (name.size() > 3 && IsSeparator(name.back()) && name[name.size() - 2] != ':') name.pop_back();
  const DWORD attributes = GetFileAttributesW(Wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

void DirectoryLock::Release() {
  if (handle_ == kNone) return;
  // Closing the handle drops the lock, and the last handle takes the file with it.
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

DirectoryLock::Attempt DirectoryLock::TryLock(const std::string& dir) {
  Release();
  if (dir.empty()) return Attempt::kUnavailable;
  // A directory cannot be locked itself: a file in it stands for it.
  const std::string path = WithTrailingSeparator(dir) + ".cartshelf-lock";
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // The file of a holder that is just closing it cannot be opened while its
    // delete is pending; anything else means no lock here.
    const bool closing =
        GetLastError() == ERROR_ACCESS_DENIED && GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    return closing ? Attempt::kBusy : Attempt::kUnavailable;
  }
  OVERLAPPED whole{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return Attempt::kHeld;
  }
  const DWORD error = GetLastError();
  CloseHandle(file);
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Attempt::kBusy : Attempt::kUnavailable;
}

}  // namespace cs::fs
