// Advisory locks and symbolic links on POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/platform_fs_posix_internal.h"

namespace cs::fs {

bool IsSymbolicLink(const std::string& path) {
  struct stat st;
  std::string name = path;
  // "dir/" would name what the link points to.
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void DirectoryLock::Release() {
  if (handle_ == kNone) return;
  // Closing the last descriptor of the open directory drops its flock.
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

DirectoryLock::Attempt DirectoryLock::TryLock(const std::string& dir) {
  Release();
  if (dir.empty()) return Attempt::kUnavailable;
  // flock, not fcntl: fcntl locks belong to the process, so two holders in one
  // process (a window's two threads, a test) would not keep each other out.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Attempt::kUnavailable;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      handle_ = fd;
      return Attempt::kHeld;
    }
    if (errno == EINTR) continue;
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Attempt::kBusy : Attempt::kUnavailable;
  }
}

}  // namespace cs::fs
