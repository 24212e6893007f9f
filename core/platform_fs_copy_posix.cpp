// Copying, moving, renaming and deleting files on POSIX systems: the block
// copy into a temporary file beside the target and its move into place.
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

#include "core/copy_progress.h"
#include "core/errors.h"
#include "core/fields.h"
#include "core/paths.h"
#include "core/platform_fs_posix_internal.h"

namespace cs::fs {

namespace {

struct CopyError {
  int number = 0;
  bool reading = false;  // the source failed, not the target
};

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
    const ssize_t n = ::copy_file_range(srcFd, nullptr, dst.fd(), nullptr, buffer.size(), 0);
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

// Copies the content and modification time of the open file src into a new
// temporary file in dir that gets mode, block by block, telling observer of each block.
// Returns the finished, closed temporary file, or nullptr (and the errno in
// error, ECANCELED when observer stopped it) on failure, with nothing left behind.
std::unique_ptr<TempFile> CopyToTemp(int srcFd, const struct stat& srcStat, mode_t mode, const TargetDirectory& dir,
                                     CopyError& error, CopyObserver* observer = nullptr) {
  auto temp = std::make_unique<TempFile>(dir);
  if (temp->fd() < 0) {
    error.number = temp->error();
    return nullptr;
  }
  std::vector<char>& buffer = CopyBuffer();
  bool inKernel = true;
  std::uint64_t offset = 0, previous = 0;
  for (;;) {
    bool readFailed = false;
    const ssize_t n = CopyOneBlock(srcFd, *temp, buffer, inKernel, readFailed);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = {errno, readFailed};
      return nullptr;
    }
    if (n == 0) break;
    const auto length = static_cast<std::uint64_t>(n);
    PaceWriteBack(temp->fd(), offset, length, previous);
    offset += length;
    previous = length;
    if (observer != nullptr && !observer->BlockCopied(length)) {
      error.number = ECANCELED;
      return nullptr;
    }
  }
  ::fchmod(temp->fd(), mode);
  const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  ::futimens(temp->fd(), times);
  if (!temp->Sync()) {
    error.number = temp->error();
    return nullptr;
  }
  return temp;
}

// Puts a finished temporary file in place as target (named name in dir),
// unless the directory it was written in is no longer the one its path names.
FileOutcome PutInPlace(TempFile& temp, const TargetDirectory& dir, const std::string& target) {
  if (!dir.StillThere()) return FileOutcome::Failed(target, kDirectoryChanged);
  if (!temp.RenameTo(FileNamePart(target))) return FileOutcome::Failed(target, CauseOf(temp.error()));
  return FileOutcome::Done();
}

// Renames from to to unless to exists; 0 or the errno of the failure.
int RenameNoReplace(const std::string& from, const std::string& to) {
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

// Opens src for copying: a plain file, found without regard to case.
FileOutcome OpenSource(const std::string& src, int& fd, struct stat& st) {
  const auto real = FindIgnoringCase(src);
  if (!real) return FileOutcome::Failed(src, kGone);
  fd = OpenForReading(*real);
  if (fd < 0) return FileOutcome::Failed(src, CauseOf(errno));
  if (::fstat(fd, &st) != 0) return FileOutcome::Failed(src, CauseOf(errno));
  if (S_ISDIR(st.st_mode)) return FileOutcome::Failed(src, CauseOf(EISDIR));
  if (!S_ISREG(st.st_mode)) return FileOutcome::Failed(src, "it is not a plain file");
  return FileOutcome::Done();
}

// A copy keeps what the source's mode withholds (a write-protected file stays
// so, as the read-only attribute does on Windows) but never gets more than the
// user's default mode: a card's FAT or exFAT reports every file as 0777.
mode_t ModeOfCopy(const struct stat& srcStat) { return (srcStat.st_mode & 0777) & ModeOfWrittenFile(nullptr); }

// A failed copy into a temporary file: a read error belongs to the source, any other to the target.
FileOutcome CopyFailure(const std::string& src, const std::string& target, const CopyError& error) {
  return FileOutcome::Failed(error.reading ? src : target, CauseOf(error.number));
}

// The path of the entry path names, spelt as its directory spells it. On a
// card that ignores case itself (FAT, exFAT) the name as given opens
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

// True when an entry named path, or one differing from it only in case, exists.
bool AnyCaseVariantExists(const std::string& path) { return FindIgnoringCase(path).has_value(); }

}  // namespace

FileOutcome CopyFileReplacing(const std::string& src, const std::string& dst, CopyObserver* observer) {
  if (dst.empty()) return FileOutcome::Failed(src, "no target named");
  int srcFd = -1;
  struct stat srcStat;
  const FileOutcome opened = OpenSource(src, srcFd, srcStat);
  const OpenFile source(srcFd);
  if (!opened) return opened;
  if (observer != nullptr) observer->FileStarted(src, static_cast<std::uint64_t>(srcStat.st_size));

  // An existing target of another case keeps its name.
  const std::string target = AsSpeltOnDisk(dst);
  const TargetDirectory dir(ParentOf(target));
  if (!dir.ok()) return FileOutcome::Failed(ParentOf(target), CauseOf(dir.error()));
  const std::string name = FileNamePart(target);
  struct stat dstStat;
  if (::fstatat(dir.fd(), name.c_str(), &dstStat, 0) == 0) {
    if (SameFile(srcStat, dstStat)) return FileOutcome::Done();
    if (S_ISDIR(dstStat.st_mode)) return FileOutcome::Failed(target, "a folder of that name is in the way");
    const std::string why = WhyNotWritable(dir.fd(), name, dstStat);
    if (!why.empty()) return FileOutcome::Failed(target, why);
  }
  if (dir.ReadOnlyVolume()) return FileOutcome::Failed(target, CauseOf(EROFS));

  CopyError error;
  auto temp = CopyToTemp(source.fd, srcStat, ModeOfCopy(srcStat), dir, error, observer);
  if (!temp) return CopyFailure(src, target, error);
  return PutInPlace(*temp, dir, target);
}

FileOutcome MoveFileNoReplace(const std::string& src, const std::string& dst) {
  const auto realSrc = FindIgnoringCase(src);
  if (!realSrc) return FileOutcome::Failed(src, kGone);
  if (dst.empty()) return FileOutcome::Failed(src, "no target named");
  if (AnyCaseVariantExists(dst)) return FileOutcome::Failed(dst, CauseOf(EEXIST));
  const int error = RenameNoReplace(*realSrc, dst);
  if (error == 0) return FileOutcome::Done();
  if (error == EEXIST) return FileOutcome::Failed(dst, CauseOf(EEXIST));
  if (error != EXDEV) return FileOutcome::Failed(src, CauseOf(error));

  // Another volume: copy beside the target, put it in place, then drop the source.
  int srcFd = -1;
  struct stat srcStat;
  const FileOutcome opened = OpenSource(*realSrc, srcFd, srcStat);
  const OpenFile source(srcFd);
  if (!opened) return opened;
  const TargetDirectory dir(ParentOf(dst));
  if (!dir.ok()) return FileOutcome::Failed(ParentOf(dst), CauseOf(dir.error()));
  if (dir.ReadOnlyVolume()) return FileOutcome::Failed(dst, CauseOf(EROFS));
  CopyError copyError;
  auto temp = CopyToTemp(source.fd, srcStat, ModeOfCopy(srcStat), dir, copyError);
  if (!temp) return CopyFailure(src, dst, copyError);
  const std::string name = FileNamePart(dst);
  if (!dir.StillThere()) return FileOutcome::Failed(dst, kDirectoryChanged);
  // The temporary file goes in place under a name nobody has taken meanwhile.
  if (::linkat(dir.fd(), temp->name().c_str(), dir.fd(), name.c_str(), 0) != 0) {
    if (errno == EEXIST) return FileOutcome::Failed(dst, CauseOf(EEXIST));
    struct stat st;
    if (::fstatat(dir.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      return FileOutcome::Failed(dst, CauseOf(EEXIST));
    if (!temp->RenameTo(name)) return FileOutcome::Failed(dst, CauseOf(temp->error()));
  }  // else the temporary name goes with the temporary file's destructor
  if (::unlink(realSrc->c_str()) != 0) {
    const int unlinkError = errno;
    // Two copies would turn a move into a copy: take the new one back.
    ::unlinkat(dir.fd(), name.c_str(), 0);
    return FileOutcome::Failed(src, "it could not be removed after its copy: " + CauseOf(unlinkError));
  }
  return FileOutcome::Done();
}

FileOutcome RenameEntry(const std::string& from, const std::string& to) {
  const auto real = FindIgnoringCase(from);
  if (!real) return FileOutcome::Failed(from, kGone);
  if (const auto taken = FindIgnoringCase(to)) return FileOutcome::Failed(*taken, CauseOf(EEXIST));
  const int error = RenameNoReplace(*real, to);
  if (error == 0) return FileOutcome::Done();
  return FileOutcome::Failed(error == EEXIST ? to : *real, CauseOf(error));
}

FileOutcome RemoveFile(const std::string& path) {
  const auto real = FindIgnoringCase(path);
  if (!real) return FileOutcome::Failed(path, kGone);
  struct stat st;
  if (::lstat(real->c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return FileOutcome::Failed(path, kWriteProtected);
  }
  if (::unlink(real->c_str()) != 0) return FileOutcome::Failed(path, CauseOf(errno));
  return FileOutcome::Done();
}

std::string WhyNotReadable(const std::string& path) {
  int fd = -1;
  struct stat st;
  const FileOutcome opened = OpenSource(path, fd, st);
  const OpenFile file(fd);
  return opened.cause();
}

}  // namespace cs::fs
