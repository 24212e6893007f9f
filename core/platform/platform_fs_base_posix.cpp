// Error causes, descriptors and the target directory held open: what the
// other POSIX files of the file-system layer build on.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "core/platform/platform_fs_posix_internal.h"

namespace cs::fs {

std::string ErrorText(int error) { return std::strerror(error); }

std::string CauseOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return cause::kNoSpace;
    case EROFS: return cause::kReadOnlyDisk;
    case EACCES:
    case EPERM: return cause::kPermissionDenied;
    case ENOENT: return cause::kPathGone;
    case ENOTDIR: return cause::kPartNotAFolder;
    case EISDIR: return cause::kIsAFolder;
    case EEXIST: return cause::kNameTaken;
    case EIO: return cause::kInputOutput;
    case ENODEV:
    case ENXIO:
    case ENOTCONN: return cause::kDiskGone;
    case EBUSY:
    case ETXTBSY: return cause::kInUse;
    case EFBIG: return cause::kTooLarge;
    case ENAMETOOLONG: return cause::kNameTooLong;
    case EMFILE:
    case ENFILE: return cause::kTooManyOpen;
    case ECANCELED: return cause::kStopped;
    // The text follows "<path>: " in messages, so its capital is lowered: "Invalid argument"
    // becomes "invalid argument".
    default: {
      std::string text = ErrorText(error);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

namespace step {

std::string CauseOf(SystemError error) { return fs::CauseOf(static_cast<int>(error.number)); }
std::string ErrorText(SystemError error) { return fs::ErrorText(static_cast<int>(error.number)); }
bool IsNameTaken(SystemError error) { return error.number == EEXIST; }
bool IsOtherVolume(SystemError error) { return error.number == EXDEV; }

}  // namespace step

bool StatFollowing(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// The exact name is tried first, which spares the search for another spelling when it exists. That
// search may change errno, so when it finds nothing the error of the first stat is put back for
// the caller.
bool StatIgnoringCase(const std::string& path, struct stat& st) {
  if (StatFollowing(path, st)) return true;
  const int error = errno;
  if (const auto real = FindIgnoringCase(path); real && *real != path) return StatFollowing(*real, st);
  errno = error;
  return false;
}

OpenFile::~OpenFile() {
  if (fd >= 0) ::close(fd);
}

// O_NONBLOCK keeps the open from waiting for a writer when path names a FIFO; O_CLOEXEC keeps the
// descriptor out of a program started by exec.
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

// Inode numbers are unique only within one device, so both must match.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string WhyNotWritable(int dirFd, const std::string& name, const struct stat& st) {
  // The mode bits are asked before faccessat, because root passes that check even when no write
  // bit is set.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kWriteProtected;
  // AT_EACCESS asks for the effective user, whose rights a write would use. Other errors, EROFS
  // among them, give the empty answer here; ReadOnlyVolume tells that case.
  if (::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
    return CauseOf(errno);
  }
  return {};
}

// Does not throw: a failed open or fstat leaves its errno in error_, and st_ is filled only when
// both succeed.
TargetDirectory::TargetDirectory(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
  } else if (::fstat(fd_, &st_) != 0) {
    error_ = errno;
  }
}

TargetDirectory::~TargetDirectory() {
  if (fd_ >= 0) ::close(fd_);
}

// The held descriptor stays valid after the directory is removed or another disk is mounted over
// it, so the path is looked up anew and compared with what was opened.
bool TargetDirectory::StillThere() const {
  struct stat now;
  return StatFollowing(path_, now) && SameFile(now, st_);
}

bool TargetDirectory::ReadOnlyVolume() const {
  struct statvfs info;
  return ::fstatvfs(fd_, &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

namespace {

// The umask as /proc tells it, without setting it: umask() alone changes it
// for a moment, and a file another thread creates meanwhile would get 0666.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The value is octal: "Umask:" followed by a tab and 0022 gives 022, as stoul skips the blank.
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
  }
  // Without that line in /proc the mask can be learned only by setting it, so it is put back at
  // once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

// A replaced file keeps its permission bits, setuid, setgid and sticky included; a new one gets
// what the umask leaves, 0644 for 022.
mode_t ModeOfWrittenFile(const struct stat* existing) {
  if (existing != nullptr) return existing->st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

}  // namespace cs::fs
