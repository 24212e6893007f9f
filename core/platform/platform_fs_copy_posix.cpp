// The POSIX steps of copying and moving a file (the rules are in
// platform_fs_copy.cpp): the block copy into a temporary file beside the
// target and its move into place, the rename that never replaces, deleting.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // renameat2
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/platform/copy_progress.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_posix_internal.h"
#include "core/text/fields.h"

namespace cs::fs {

namespace {

// Starts the write-back of one block and waits for the block before it, so
// the page cache never holds more than two blocks of a copy: the bytes a copy
// reports are on the disk but for one block, and the closing flush is short.
// Nothing happens where the kernel has no such call.
void PaceWriteBack(int fd, std::uint64_t offset, std::uint64_t length, std::uint64_t previousLength) {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
  if (previousLength > 0) {
    ::sync_file_range(fd, static_cast<off_t>(offset - previousLength), static_cast<off_t>(previousLength),
                      SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  }
#else
  (void)fd, (void)offset, (void)length, (void)previousLength;
#endif
}

// One block of the copy, in the kernel where source and target allow it, else
// through buffer. The bytes copied, 0 at the end, -1 with errno on failure.
ssize_t CopyOneBlock(int srcFd, TempFile& dst, std::vector<char>& buffer, bool& inKernel, bool& readFailed) {
  readFailed = false;
  if (inKernel) {
    const ssize_t n = ::copy_file_range(srcFd, nullptr, dst.Fd(), nullptr, buffer.size(), 0);
    if (n >= 0) return n;
    // Other file systems, old kernels, special files: the offsets have not moved, so the buffer takes over.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) return -1;
    inKernel = false;
  }
  const ssize_t n = ::read(srcFd, buffer.data(), buffer.size());
  readFailed = n < 0;
  if (n <= 0) return n;
  return dst.WriteAll(buffer.data(), static_cast<std::size_t>(n)) ? n : -1;
}

// The buffer of this thread's copies, made once: a transfer copies file after
// file on its own thread, and a buffer made anew for each file would have its
// pages faulted in again for each.
std::vector<char>& CopyBuffer() {
  thread_local std::vector<char> buffer(kCopyBlockBytes);
  return buffer;
}

// Renames from to to unless to exists; 0 or the errno of the failure.
int RenameNoReplaceErrno(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  // A hard link fails when the target exists, so no other writer can slip in between.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST || errno == EXDEV || errno == ENOENT) return errno;
  // File systems without hard links (FAT on a zip disk): test, then rename.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

step::SystemError SystemErrorOf(int error) { return {static_cast<unsigned long>(error)}; }

}  // namespace

namespace step {

struct Source::State {
  int fd = -1;
  struct stat st {};
  ~State() {
    if (fd >= 0) ::close(fd);
  }
};

Source::Source() : state_(std::make_unique<State>()) {}
Source::~Source() = default;

std::string Source::Open(const std::string& path) {
  const auto real = FindIgnoringCase(path);
  if (!real) return kGone;
  state_->fd = OpenForReading(*real);
  if (state_->fd < 0) return fs::CauseOf(errno);
  if (::fstat(state_->fd, &state_->st) != 0) return fs::CauseOf(errno);
  if (S_ISDIR(state_->st.st_mode)) return fs::CauseOf(EISDIR);
  if (!S_ISREG(state_->st.st_mode)) return cause::kNotAPlainFile;
  return {};
}

std::uint64_t Source::Size() const { return static_cast<std::uint64_t>(state_->st.st_size); }

struct Folder::State {
  explicit State(std::string path) : dir(std::move(path)) {}
  TargetDirectory dir;
};

Folder::Folder(const std::string& dir) : state_(std::make_unique<State>(dir)) {}
Folder::~Folder() = default;

std::string Folder::WhyNotUsable() const { return state_->dir.Ok() ? std::string() : fs::CauseOf(state_->dir.Error()); }
bool Folder::ReadOnlyVolume() const { return state_->dir.ReadOnlyVolume(); }
bool Folder::StillThere() const { return state_->dir.StillThere(); }

Existing LookAt(const Folder& folder, const std::string& name, const Source& source) {
  const TargetDirectory& dir = folder.SystemState().dir;
  struct stat st;
  if (::fstatat(dir.Fd(), name.c_str(), &st, 0) != 0) return {};
  if (SameFile(source.SystemState().st, st)) return {Existing::Kind::kTheSource, {}};
  if (S_ISDIR(st.st_mode)) return {Existing::Kind::kFolder, {}};
  return {Existing::Kind::kFile, WhyNotWritable(dir.Fd(), name, st)};
}

// On a card that ignores case itself (FAT, exFAT) the name as given opens
// "GAME.EEP" too, and a rename over it under that name would respell the
// user's file; on other file systems an exact name is that entry.
std::string AsSpeltOnDisk(const std::string& path) {
  const auto found = FindIgnoringCase(path);
  if (!found || *found != path) return found.value_or(path);
  const std::string name = FileNamePart(path);
  // Only where the name in other letters opens a file too is the directory read
  // (FUSE may number one file differently under two names: no inode tells).
  std::string flipped = path;
  for (std::size_t i = flipped.size() - name.size(); i < flipped.size(); ++i) {
    const char c = flipped[i];
    if (c >= 'a' && c <= 'z') flipped[i] = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') flipped[i] = static_cast<char>(c - 'A' + 'a');
  }
  struct stat other;
  if (flipped == path || ::lstat(flipped.c_str(), &other) != 0) return path;
  std::optional<std::string> spelt;
  try {
    for (const DirEntry& entry : ReadDirectory(ParentOf(path))) {
      if (entry.name == name) return path;
      if (EqualsIgnoringCase(entry.name, name) && (!spelt || entry.name < *spelt)) spelt = entry.name;
    }
  } catch (const FileSystemError&) {
    return path;  // the copy itself tells why the folder cannot be used
  }
  return spelt ? DirectoryPart(path) + *spelt : path;
}

struct TemporaryCopy::State {
  explicit State(const TargetDirectory& folder) : dir(folder), temp(folder) {}
  const TargetDirectory& dir;
  TempFile temp;
};

TemporaryCopy::TemporaryCopy(const Folder& folder) : state_(std::make_unique<State>(folder.SystemState().dir)) {}
TemporaryCopy::~TemporaryCopy() = default;

// A copy keeps what the source's mode withholds (a write-protected file stays
// so, as the read-only attribute does on Windows) but never gets more than the
// user's default mode: a card's FAT or exFAT reports every file as 0777.
std::optional<TemporaryCopy::Failure> TemporaryCopy::Fill(Source& source, CopyObserver* observer) {
  TempFile& temp = state_->temp;
  if (temp.Fd() < 0) return Failure{SystemErrorOf(temp.Error()), false};
  const int srcFd = source.SystemState().fd;
  const struct stat& srcStat = source.SystemState().st;
  std::vector<char>& buffer = CopyBuffer();
  bool inKernel = true;
  std::uint64_t offset = 0, previous = 0;
  for (;;) {
    bool readFailed = false;
    const ssize_t n = CopyOneBlock(srcFd, temp, buffer, inKernel, readFailed);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure{SystemErrorOf(errno), readFailed};
    }
    if (n == 0) break;
    const auto length = static_cast<std::uint64_t>(n);
    PaceWriteBack(temp.Fd(), offset, length, previous);
    offset += length;
    previous = length;
    if (observer != nullptr && !observer->BlockCopied(length)) return Failure{SystemErrorOf(ECANCELED), false};
  }
  ::fchmod(temp.Fd(), (srcStat.st_mode & 0777) & ModeOfWrittenFile(nullptr));
  const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  ::futimens(temp.Fd(), times);
  if (!temp.Sync()) return Failure{SystemErrorOf(temp.Error()), false};
  return std::nullopt;
}

SystemError TemporaryCopy::PutInPlace(const std::string& name, bool replace) {
  TempFile& temp = state_->temp;
  const int dirFd = state_->dir.Fd();
  if (!replace && ::linkat(dirFd, temp.Name().c_str(), dirFd, name.c_str(), 0) == 0) {
    return {};  // the temporary name goes with the temporary file's destructor
  }
  if (!replace) {
    if (errno == EEXIST) return SystemErrorOf(EEXIST);
    // File systems without hard links: test, then rename.
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return SystemErrorOf(EEXIST);
  }
  return temp.RenameTo(name) ? SystemError{} : SystemErrorOf(temp.Error());
}

SystemError RenameNoReplace(const std::string& from, const std::string& to) {
  return SystemErrorOf(RenameNoReplaceErrno(from, to));
}

SystemError RemoveMovedSource(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? SystemError{} : SystemErrorOf(errno);
}

void TakeBack(const Folder& folder, const std::string& name) {
  ::unlinkat(folder.SystemState().dir.Fd(), name.c_str(), 0);
}

bool IsWriteProtectedFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

SystemError DeleteOneFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? SystemError{} : SystemErrorOf(errno);
}

}  // namespace step

}  // namespace cs::fs
