// This program's temporary files on POSIX systems: writing one beside its
// target, and cleaning up those that interrupted copies left behind.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include "core/platform/platform_fs_posix_internal.h"
#include "core/platform/temporary_files.h"

namespace cs::fs {

TempFile::TempFile(const TargetDirectory& dir) : dirFd_(dir.Fd()) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name_ = NewTemporaryFileName(static_cast<std::uint64_t>(::getpid()));
    RecordLiveTemporaryFile(name_);
    fd_ = ::openat(dirFd_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0 || errno != EEXIST) break;
    ForgetLiveTemporaryFile(name_);
  }
  if (fd_ < 0) {
    error_ = errno;
    ForgetLiveTemporaryFile(name_);
    return;
  }
  created_ = true;
  ::flock(fd_, LOCK_EX | LOCK_NB);  // a file system without locks still has the process id in the name
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (created_ && !committed_) ::unlinkat(dirFd_, name_.c_str(), 0);
  if (created_) ForgetLiveTemporaryFile(name_);
}

bool TempFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TempFile::Sync() {
  if (::fsync(fd_) != 0 && errno != EINVAL) {
    error_ = errno;
    return false;
  }
  return true;
}

bool TempFile::RenameTo(const std::string& name) {
  if (::renameat(dirFd_, name_.c_str(), dirFd_, name.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  committed_ = true;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    error_ = errno;
    return false;
  }
  return true;
}

std::size_t RemoveStaleTemporaryFiles(const std::string& dir) {
  const TargetDirectory directory(dir.empty() ? std::string("./") : dir);
  if (!directory.Ok()) return 0;
  DIR* handle = ::fdopendir(::dup(directory.Fd()));
  if (handle == nullptr) return 0;
  std::unique_ptr<DIR, int (*)(DIR*)> closer(handle, ::closedir);
  const std::uint64_t self = static_cast<std::uint64_t>(::getpid());
  const std::time_t now = std::time(nullptr);
  // Earlier versions named their files without a process id and held no
  // lock; one that has not changed for this long belongs to no running copy.
  constexpr std::time_t kOldNamesQuietFor = 10 * 60;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(handle)) {
    const std::string name = e->d_name;
    const auto parsed = ParseTemporaryFileName(name);
    if (!parsed) continue;
    if (parsed->pid) {
      if (*parsed->pid == self) {
        if (IsLiveTemporaryFile(name)) continue;
      } else if (*parsed->pid <= static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) &&
                 (::kill(static_cast<pid_t>(*parsed->pid), 0) == 0 || errno == EPERM)) {
        continue;  // its process runs (or the id was given again): leave it for a later cleanup
      }
    } else {
      struct stat st;
      if (::fstatat(directory.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (now - std::max(st.st_mtime, st.st_ctime) < kOldNamesQuietFor) continue;
    }
    stale.push_back(name);
  }
  std::size_t removed = 0;
  for (const std::string& name : stale) {
    const OpenFile file(::openat(directory.Fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat held, named;
    if (file.fd < 0 || ::fstat(file.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
    // A writer holds the lock for as long as its copy runs.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    if (::fstatat(directory.Fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(held, named)) continue;
    if (::unlinkat(directory.Fd(), name.c_str(), 0) == 0) ++removed;
  }
  return removed;
}

}  // namespace cs::fs
