// The file-system layer on POSIX systems (Linux). Names are matched without
// regard to ASCII case although the file system itself is case-sensitive, so
// the program behaves the same as on Windows and never creates two names that
// differ only in case.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // renameat2
#endif

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>

#include "core/copy_progress.h"
#include "core/errors.h"
#include "core/fields.h"
#include "core/file_head.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/temporary_files.h"

namespace cs::fs {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// The cause of a failed file operation in words a user understands.
std::string CauseOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "no space left on the disk";
    case EROFS: return "the disk is write-protected (read-only)";
    case EACCES:
    case EPERM: return "permission denied";
    case ENOENT: return "the file or its folder is not there (any more)";
    case ENOTDIR: return "a part of the path is not a folder";
    case EISDIR: return "it is a folder, not a file";
    case EEXIST: return "a file of that name is there already";
    case EIO: return "the disk could not be read or written (input/output error)";
    case ENODEV:
    case ENXIO: return "the disk is not there (any more)";
    case EBUSY:
    case ETXTBSY: return "the file is in use";
    case EFBIG: return "the file is too large for the disk's file system";
    case ENAMETOOLONG: return "the name is too long";
    case EMFILE:
    case ENFILE: return "too many files are open";
    case ECANCELED: return "stopped before it was complete";
    default: {
      std::string text = ErrorText(error);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

constexpr const char* kWriteProtected = "the file is write-protected";
constexpr const char* kGone = "the file is not there (any more)";
constexpr const char* kDirectoryChanged = "the disk was removed, or the folder moved or deleted, during the copy";

// The directory to scan or to hold a temporary file for path: its directory
// part, or the working directory for a bare name.
std::string ParentOf(const std::string& path) {
  std::string dir = DirectoryPart(path);
  return dir.empty() ? std::string("./") : dir;
}

bool StatFollowing(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Closes a descriptor at the end of its scope.
struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
};

// Opens a file for reading. O_NONBLOCK keeps a FIFO or device node from
// blocking the open (every caller refuses it right after as not a plain
// file); it changes nothing for plain files.
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Why an existing file may not be replaced or deleted: no write bit at all is
// the write protection of the Windows read-only attribute and binds root as
// well; otherwise the user's own right to write it. Empty when it may.
std::string WhyNotWritable(int dirFd, const std::string& name, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kWriteProtected;
  if (::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
    return CauseOf(errno);
  }
  return {};
}

// A directory held open for the length of a write into it, so that the write
// lands in the directory it began in (never in the empty mount point of a
// disk that was unmounted meanwhile) and the change can be seen.
class TargetDirectory {
 public:
  explicit TargetDirectory(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
    } else if (::fstat(fd_, &st_) != 0) {
      error_ = errno;
    }
  }
  ~TargetDirectory() {
    if (fd_ >= 0) ::close(fd_);
  }
  TargetDirectory(const TargetDirectory&) = delete;
  TargetDirectory& operator=(const TargetDirectory&) = delete;

  bool ok() const { return fd_ >= 0 && error_ == 0; }
  int fd() const { return fd_; }
  int error() const { return error_; }

  // True while the path still names the directory that was opened.
  bool StillThere() const {
    struct stat now;
    return StatFollowing(path_, now) && SameFile(now, st_);
  }

  bool ReadOnlyVolume() const {
    struct statvfs info;
    return ::fstatvfs(fd_, &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
  }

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
  explicit TempFile(const TargetDirectory& dir) : dirFd_(dir.fd()) {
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
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !committed_) ::unlinkat(dirFd_, name_.c_str(), 0);
    if (created_) ForgetLiveTemporaryFile(name_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  int error() const { return error_; }

  bool WriteAll(const char* data, std::size_t size) {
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

  // Flushes the content to the disk; a full disk often shows only here.
  bool Sync() {
    if (::fsync(fd_) != 0 && errno != EINVAL) {
      error_ = errno;
      return false;
    }
    return true;
  }

  // Renames the finished file to name in the same directory, keeping the
  // lock until it is in place.
  bool RenameTo(const std::string& name) {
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

 private:
  int dirFd_;
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
  bool created_ = false;
  bool committed_ = false;
};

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
ssize_t CopyOneBlock(int srcFd, int dstFd, std::vector<char>& buffer, bool& inKernel, bool& readFailed) {
  readFailed = false;
  if (inKernel) {
    const ssize_t n = ::copy_file_range(srcFd, nullptr, dstFd, nullptr, buffer.size(), 0);
    if (n >= 0) return n;
    // Other file systems, old kernels, special files: the offsets have not moved, so the buffer takes over.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) return -1;
    inKernel = false;
  }
  const ssize_t n = ::read(srcFd, buffer.data(), buffer.size());
  readFailed = n < 0;
  if (n <= 0) return n;
  std::size_t written = 0;
  while (written < static_cast<std::size_t>(n)) {
    const ssize_t w = ::write(dstFd, buffer.data() + written, static_cast<std::size_t>(n) - written);
    if (w < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    written += static_cast<std::size_t>(w);
  }
  return n;
}

// Copies the content, mode and modification time of the open file src into a
// new temporary file in dir, block by block, telling observer of each block.
// Returns the finished, closed temporary file, or nullptr (and the errno in
// error, ECANCELED when observer stopped it) on failure, with nothing left behind.
std::unique_ptr<TempFile> CopyToTemp(int srcFd, const struct stat& srcStat, const TargetDirectory& dir,
                                     CopyError& error, CopyObserver* observer = nullptr) {
  auto temp = std::make_unique<TempFile>(dir);
  if (temp->fd() < 0) {
    error.number = temp->error();
    return nullptr;
  }
  std::vector<char> buffer(kCopyBlockBytes);
  bool inKernel = true;
  std::uint64_t offset = 0, previous = 0;
  for (;;) {
    bool readFailed = false;
    const ssize_t n = CopyOneBlock(srcFd, temp->fd(), buffer, inKernel, readFailed);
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
  ::fchmod(temp->fd(), srcStat.st_mode & 07777);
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

// A failed copy into a temporary file: a read error belongs to the source, any other to the target.
FileOutcome CopyFailure(const std::string& src, const std::string& target, const CopyError& error) {
  return FileOutcome::Failed(error.reading ? src : target, CauseOf(error.number));
}

// True when an entry named path, or one differing from it only in case, exists.
bool AnyCaseVariantExists(const std::string& path) { return FindIgnoringCase(path).has_value(); }

void SetLocaleOnce() {
  static std::once_flag once;
  std::call_once(once, [] { std::setlocale(LC_TIME, ""); });
}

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

// What DiskPresent knows across calls: the mount table it reads and the
// directories it has seen a volume mounted on in this run.
struct DiskWatchState {
  std::mutex mutex;
  std::string mountTable = "/etc/fstab";
  std::set<std::string> seenMounted;
};

DiskWatchState& DiskWatch() {
  static DiskWatchState state;
  return state;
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

bool IsSeparator(char c) { return c == '/'; }

std::string RootDirectory() { return "/"; }

std::vector<DirEntry> ReadDirectory(const std::string& dir) {
  DIR* handle = ::opendir(dir.empty() ? "" : dir.c_str());
  if (handle == nullptr) throw FileSystemError(dir, ErrorText(errno));
  std::unique_ptr<DIR, int (*)(DIR*)> closer(handle, ::closedir);
  const int dirFd = ::dirfd(handle);
  std::vector<DirEntry> entries;
  // A directory's size hints at how many entries it holds (no file system
  // spends less than 16 bytes on one): room reserved for them spares a long
  // listing the copies, and the fresh pages, of a vector that keeps growing.
  // Room that stays unused is never touched.
  struct stat dirStat;
  if (::fstat(dirFd, &dirStat) == 0 && dirStat.st_size > 0) {
    constexpr std::size_t kMostReserved = std::size_t{1} << 20;
    entries.reserve(std::min(static_cast<std::size_t>(dirStat.st_size) / 16, kMostReserved));
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(handle);
    if (e == nullptr) {
      if (errno != 0) throw FileSystemError(dir, ErrorText(errno));
      break;
    }
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.name = name;
    entry.isHidden = name[0] == '.';
    // The type from the directory saves a stat per name; links and unknown types need one.
    if (e->d_type == DT_DIR) {
      entry.isDirectory = true;
    } else if (e->d_type == DT_REG) {
      entry.isFile = true;
    } else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(dirFd, e->d_name, &st, 0) == 0) {
        entry.isDirectory = S_ISDIR(st.st_mode);
        entry.isFile = S_ISREG(st.st_mode);
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && StatFollowing(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::string> FindIgnoringCase(const std::string& path) {
  if (path.empty()) return std::nullopt;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return path;
  const std::string name = FileNamePart(path);
  if (name.empty()) return std::nullopt;
  const std::string dirPart = DirectoryPart(path);
  DIR* handle = ::opendir(ParentOf(path).c_str());
  if (handle == nullptr) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> closer(handle, ::closedir);
  std::optional<std::string> best;
  while (const dirent* e = ::readdir(handle)) {
    const std::string_view candidate = e->d_name;
    if (EqualsIgnoringCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  if (!best) return std::nullopt;
  return dirPart + *best;
}

bool FileExists(const std::string& path) {
  const auto real = FindIgnoringCase(path);
  struct stat st;
  return real && StatFollowing(*real, st) && S_ISREG(st.st_mode);
}

FileOutcome CreateOneDirectory(const std::string& path) {
  if (path.empty()) return FileOutcome::Failed(path, "no folder named");
  if (::mkdir(path.c_str(), 0777) != 0) return FileOutcome::Failed(path, CauseOf(errno));
  return FileOutcome::Done();
}

void CreateDirectories(const std::string& dir) {
  if (dir.empty() || DirectoryExists(dir)) return;
  // Each prefix that ends before a separator, the whole path last; the root
  // and what exists already are passed over.
  const std::string path = WithTrailingSeparator(dir);
  for (std::size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    if (DirectoryExists(part)) continue;
    if (::mkdir(part.c_str(), 0700) != 0) {
      const int error = errno;
      throw FileSystemError(part, error == EEXIST ? "not a directory" : ErrorText(error));
    }
  }
}

std::string RunningProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) throw FileSystemError("/proc/self/exe", ErrorText(errno));
  if (static_cast<std::size_t>(length) == path.size()) throw FileSystemError("/proc/self/exe", "path too long");
  path.resize(static_cast<std::size_t>(length));
  return path;
}

int RunInPlace(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  throw FileSystemError(program, ErrorText(errno));
}

std::optional<std::string> UserConfigDirectory() {
  // A relative $XDG_CONFIG_HOME is to be ignored, as if it were unset.
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') return WithTrailingSeparator(configHome);
  std::string home;
  if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment != nullptr) home = fromEnvironment;
  if (home.empty()) {
    // A service or a cleared environment may lack $HOME; the password entry still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      home = found->pw_dir;
    }
  }
  if (home.empty() || home[0] != '/') return std::nullopt;
  return WithTrailingSeparator(home) + ".config/";
}

FileOutcome CopyFileReplacing(const std::string& src, const std::string& dst, CopyObserver* observer) {
  if (dst.empty()) return FileOutcome::Failed(src, "no target named");
  int srcFd = -1;
  struct stat srcStat;
  const FileOutcome opened = OpenSource(src, srcFd, srcStat);
  const OpenFile source(srcFd);
  if (!opened) return opened;
  if (observer != nullptr) observer->FileStarted(src, static_cast<std::uint64_t>(srcStat.st_size));

  // An existing target of another case keeps its name.
  const std::string target = FindIgnoringCase(dst).value_or(dst);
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
  auto temp = CopyToTemp(source.fd, srcStat, dir, error, observer);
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
  auto temp = CopyToTemp(source.fd, srcStat, dir, copyError);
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

std::optional<std::uint64_t> FileSize(const std::string& path) {
  const auto real = FindIgnoringCase(path);
  struct stat st;
  if (!real || !StatFollowing(*real, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t RemoveStaleTemporaryFiles(const std::string& dir) {
  const TargetDirectory directory(dir.empty() ? std::string("./") : dir);
  if (!directory.ok()) return 0;
  DIR* handle = ::fdopendir(::dup(directory.fd()));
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
      if (::fstatat(directory.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (now - std::max(st.st_mtime, st.st_ctime) < kOldNamesQuietFor) continue;
    }
    stale.push_back(name);
  }
  std::size_t removed = 0;
  for (const std::string& name : stale) {
    const OpenFile file(::openat(directory.fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat held, named;
    if (file.fd < 0 || ::fstat(file.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
    // A writer holds the lock for as long as its copy runs.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    if (::fstatat(directory.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(held, named)) continue;
    if (::unlinkat(directory.fd(), name.c_str(), 0) == 0) ++removed;
  }
  return removed;
}

std::string ReadWholeFile(const std::string& path) {
  const std::string real = FindIgnoringCase(path).value_or(path);
  const OpenFile file(OpenForReading(real));
  if (file.fd < 0) throw FileSystemError(path, ErrorText(errno));
  struct stat st;
  if (::fstat(file.fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    throw FileSystemError(path, S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : "not a plain file");
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileSystemError(path, ErrorText(errno));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string target = FindIgnoringCase(path).value_or(path);
  const TargetDirectory dir(ParentOf(target));
  if (!dir.ok()) throw FileSystemError(path, ErrorText(dir.error()));
  const std::string name = FileNamePart(target);
  mode_t mode;
  struct stat st;
  if (::fstatat(dir.fd(), name.c_str(), &st, 0) == 0) {
    mode = st.st_mode & 07777;
    // A rename over the file needs only the directory's permission: a file the
    // user may not write is left as it is, as it would be on Windows.
    if (S_ISREG(st.st_mode)) {
      const std::string why = WhyNotWritable(dir.fd(), name, st);
      if (!why.empty()) throw FileSystemError(path, why);
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  TempFile temp(dir);
  if (temp.fd() < 0) throw FileSystemError(path, ErrorText(temp.error()));
  ::fchmod(temp.fd(), mode);
  if (!temp.WriteAll(bytes.data(), bytes.size()) || !temp.Sync()) {
    throw FileSystemError(path, ErrorText(temp.error()));
  }
  if (!dir.StillThere()) throw FileSystemError(path, kDirectoryChanged);
  if (!temp.RenameTo(name)) throw FileSystemError(path, ErrorText(temp.error()));
}

void ExtendSparse(const std::string& path, std::uint64_t length) {
  struct stat st;
  if (!StatFollowing(path, st)) throw FileSystemError(path, ErrorText(errno));
  if (static_cast<std::uint64_t>(st.st_size) >= length) return;
  if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) throw FileSystemError(path, ErrorText(errno));
}

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t count) {
  int fd = OpenForReading(path);
  if (fd < 0 && errno == ENOENT) {
    // The name may differ from the entry on disk in letter case only.
    if (auto real = FindIgnoringCase(path)) fd = OpenForReading(*real);
  }
  if (fd < 0) return std::nullopt;
  const OpenFile file(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) throw FileSystemError(path, ErrorText(errno));
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  FileHead head;
  head.length = static_cast<std::uint64_t>(st.st_size);
  head.modified = st.st_mtime;
  head.bytes.resize(count);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, head.bytes.data() + got, count - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileSystemError(path, ErrorText(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.bytes.resize(got);
  return head;
}

std::optional<FileHead> FileLengthAndDate(const std::string& path) {
  struct stat st;
  if (!StatFollowing(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  FileHead head;
  head.length = static_cast<std::uint64_t>(st.st_size);
  head.modified = st.st_mtime;
  return head;
}

std::vector<std::optional<FileHead>> LengthsAndDates(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::optional<FileHead>> heads;
  heads.reserve(names.size());
  // A directory that cannot be opened may still be searched: then each full path is asked.
  const OpenFile held(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const std::string& name : names) {
    struct stat st;
    const bool found = held.fd >= 0 ? ::fstatat(held.fd, name.c_str(), &st, 0) == 0 : StatFollowing(dir + name, st);
    if (!found || !S_ISREG(st.st_mode)) {
      heads.emplace_back();
      continue;
    }
    FileHead& head = heads.emplace_back().emplace();
    head.length = static_cast<std::uint64_t>(st.st_size);
    head.modified = st.st_mtime;
  }
  return heads;
}

std::time_t ModificationTime(const std::string& path) {
  const std::string real = FindIgnoringCase(path).value_or(path);
  struct stat st;
  if (!StatFollowing(real, st)) throw FileSystemError(path, ErrorText(errno));
  return st.st_mtime;
}

std::tm LocalCalendarTime(std::time_t t) {
  struct tm local {};
  ::localtime_r(&t, &local);
  return local;
}

std::string ShortDate(std::time_t t) {
  SetLocaleOnce();
  // A fill formats one date per ROM, and the ROMs of a collection share few
  // days: the text of the last day asked is kept with the span of times that
  // day covers, so only a time outside it pays for the conversion. The short
  // date format shows nothing finer than the day, so equal days give equal texts.
  struct LastDate {
    std::time_t first = 1, last = 0;  // the day's span; empty at the start
    std::string text;
  };
  thread_local LastDate last;
  if (t >= last.first && t <= last.last) return last.text;
  struct tm local;
  if (::localtime_r(&t, &local) == nullptr) return {};
  char buffer[128];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &local);
  last.text.assign(buffer, n);
  // The span is kept only when the clock offset is the same at both of its
  // ends: a day with a daylight-saving change is not one plain run of seconds.
  const std::time_t sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
  const std::time_t first = t - sinceMidnight, lastSecond = first + 86399;
  struct tm atFirst, atLast;
  if (::localtime_r(&first, &atFirst) != nullptr && ::localtime_r(&lastSecond, &atLast) != nullptr &&
      atFirst.tm_gmtoff == local.tm_gmtoff && atLast.tm_gmtoff == local.tm_gmtoff) {
    last.first = first;
    last.last = lastSecond;
  } else {
    last.first = t;
    last.last = t;
  }
  return last.text;
}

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
  const std::lock_guard<std::mutex> lock(DiskWatch().mutex);
  DiskWatch().mountTable = std::move(path);
}

bool DiskPresent(const std::string& dir) {
  if (!DirectoryExists(dir)) return false;
  const std::string real = RealDirectory(dir);
  DiskWatchState& watch = DiskWatch();
  if (IsMountedNow(real)) {
    const std::lock_guard<std::mutex> lock(watch.mutex);
    watch.seenMounted.insert(real);
    return true;
  }
  std::string table;
  {
    const std::lock_guard<std::mutex> lock(watch.mutex);
    if (watch.seenMounted.count(real) != 0) return false;
    table = watch.mountTable;
  }
  return !NamedInMountTable(table, real);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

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
