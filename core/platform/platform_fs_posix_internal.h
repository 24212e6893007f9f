#pragma once
// What the POSIX files of the file-system layer share; not for use outside
// them. Names are matched without regard to ASCII case although the file
// system itself is case-sensitive, so the program behaves the same as on
// Windows and never creates two names that differ only in case.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_causes.h"
#include "core/platform/platform_fs_steps.h"

namespace cs::fs {

std::string ErrorText(int error);

// The cause of a failed file operation in words a user understands.
std::string CauseOf(int error);

using cause::kDirectoryChanged;
using cause::kGone;
using cause::kWriteProtected;

bool StatFollowing(const std::string& path, struct stat& st);

// The permission bits of a file this program writes: those of the file it
// replaces (existing, when given), else the user's default (0666 less the
// umask), whatever mode the source reports (a FAT or exFAT card makes up 0777).
mode_t ModeOfWrittenFile(const struct stat* existing);

// StatFollowing of the entry FindIgnoringCase finds for path. The name as
// given is tried first, so a name with the right case costs a single stat;
// errno is that of the name as given when no entry is found.
bool StatIgnoringCase(const std::string& path, struct stat& st);

// Closes a descriptor at the end of its scope.
struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
};

// Opens a file for reading. O_NONBLOCK keeps a FIFO or device node from
// blocking the open (every caller refuses it right after as not a plain
// file); it changes nothing for plain files.
int OpenForReading(const std::string& path);

bool SameFile(const struct stat& a, const struct stat& b);

// Why an existing file may not be replaced or deleted: no write bit at all is
// the write protection of the Windows read-only attribute and binds root as
// well; otherwise the user's own right to write it. Empty when it may.
std::string WhyNotWritable(int dirFd, const std::string& name, const struct stat& st);

// A directory held open for the length of a write into it, so that the write
// lands in the directory it began in (never in the empty mount point of a
// disk that was unmounted meanwhile) and the change can be seen.
class TargetDirectory {
 public:
  explicit TargetDirectory(std::string path);
  ~TargetDirectory();
  TargetDirectory(const TargetDirectory&) = delete;
  TargetDirectory& operator=(const TargetDirectory&) = delete;

  bool Ok() const { return fd_ >= 0 && error_ == 0; }
  int Fd() const { return fd_; }
  int Error() const { return error_; }

  // True while the path still names the directory that was opened.
  bool StillThere() const;

  bool ReadOnlyVolume() const;

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  struct stat st_ {};
};

// A temporary file of this program beside a target: closed and removed again
// unless committed. It is in this process's record of live temporary files
// before it exists and holds a lock while open, so that no cleanup of stale
// temporary files, here or in another process, takes it for a leftover.
class TempFile {
 public:
  explicit TempFile(const TargetDirectory& dir);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }
  int Error() const { return error_; }

  bool WriteAll(const char* data, std::size_t size);

  // Flushes the content to the disk; a full disk often shows only here.
  bool Sync();

  // Renames the finished file to name in the same directory, keeping the
  // lock until it is in place.
  bool RenameTo(const std::string& name);

 private:
  int dirFd_;
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
  bool created_ = false;
  bool committed_ = false;
};

}  // namespace cs::fs
