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
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "core/copy_progress.h"
#include "core/errors.h"
#include "core/fields.h"
#include "core/file_head.h"
#include "core/paths.h"
#include "core/platform_fs.h"

namespace cs::fs {

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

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

// A temporary file beside a target: closed and removed again unless committed.
class TempFile {
 public:
  // Creates a fresh temporary file in dir; fd() < 0 and error() set on failure.
  explicit TempFile(const std::string& dir) : path_(dir + ".cartshelf-tmp-XXXXXX") {
    fd_ = ::mkstemp(path_.data());
    if (fd_ < 0) error_ = errno;
    created_ = fd_ >= 0;
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !committed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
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

  // Flushes the content to the disk and closes; a full disk often shows only here.
  bool SyncAndClose() {
    if (::fsync(fd_) != 0 && errno != EINVAL) {
      error_ = errno;
      return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      error_ = errno;
      return false;
    }
    return true;
  }

  void Commit() { committed_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  bool created_ = false;
  bool committed_ = false;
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
ssize_t CopyOneBlock(int srcFd, int dstFd, std::vector<char>& buffer, bool& inKernel) {
  if (inKernel) {
    const ssize_t n = ::copy_file_range(srcFd, nullptr, dstFd, nullptr, buffer.size(), 0);
    if (n >= 0) return n;
    // Other file systems, old kernels, special files: the offsets have not moved, so the buffer takes over.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) return -1;
    inKernel = false;
  }
  const ssize_t n = ::read(srcFd, buffer.data(), buffer.size());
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
std::unique_ptr<TempFile> CopyToTemp(int srcFd, const struct stat& srcStat, const std::string& dir, int& error,
                                     CopyObserver* observer = nullptr) {
  auto temp = std::make_unique<TempFile>(dir);
  if (temp->fd() < 0) {
    error = temp->error();
    return nullptr;
  }
  std::vector<char> buffer(kCopyBlockBytes);
  bool inKernel = true;
  std::uint64_t offset = 0, previous = 0;
  for (;;) {
    const ssize_t n = CopyOneBlock(srcFd, temp->fd(), buffer, inKernel);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return nullptr;
    }
    if (n == 0) break;
    const auto length = static_cast<std::uint64_t>(n);
    PaceWriteBack(temp->fd(), offset, length, previous);
    offset += length;
    previous = length;
    if (observer != nullptr && !observer->BlockCopied(length)) {
      error = ECANCELED;
      return nullptr;
    }
  }
  ::fchmod(temp->fd(), srcStat.st_mode & 07777);
  const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
  ::futimens(temp->fd(), times);
  if (!temp->SyncAndClose()) {
    error = temp->error();
    return nullptr;
  }
  return temp;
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

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool IsUserVolume(const std::string& mountPoint, const std::string& type) {
  if (mountPoint == "/") return true;
  static const std::set<std::string> kPseudo = {
      "proc",     "sysfs",     "cgroup",  "cgroup2",   "devpts",     "devtmpfs",    "mqueue",
      "debugfs",  "tracefs",   "securityfs", "pstore", "bpf",        "configfs",    "fusectl",
      "hugetlbfs", "autofs",   "binfmt_misc", "rpc_pipefs", "nsfs",  "efivarfs",    "selinuxfs",
      "ramfs",    "squashfs",  "fuse.gvfsd-fuse", "fuse.portal", "tmpfs", "overlay", "shm"};
  const bool userPlace = StartsWith(mountPoint, "/media/") || StartsWith(mountPoint, "/mnt/") ||
                         StartsWith(mountPoint, "/run/media/");
  // A tmpfs or overlay is a real place only where the user mounts disks.
  if (kPseudo.count(type) != 0) return userPlace && (type == "tmpfs" || type == "ramfs");
  for (const char* system : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
    if (mountPoint == system || StartsWith(mountPoint, std::string(system) + "/")) return userPlace;
  }
  return true;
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

bool CreateOneDirectory(const std::string& path) { return !path.empty() && ::mkdir(path.c_str(), 0777) == 0; }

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

bool CopyFileReplacing(const std::string& src, const std::string& dst, CopyObserver* observer) {
  const auto realSrc = FindIgnoringCase(src);
  if (!realSrc || dst.empty()) return false;
  const OpenFile source(OpenForReading(*realSrc));
  struct stat srcStat;
  if (source.fd < 0 || ::fstat(source.fd, &srcStat) != 0 || !S_ISREG(srcStat.st_mode)) return false;
  if (observer != nullptr) observer->FileStarted(src, static_cast<std::uint64_t>(srcStat.st_size));

  // An existing target of another case keeps its name.
  const std::string target = FindIgnoringCase(dst).value_or(dst);
  struct stat dstStat;
  if (StatFollowing(target, dstStat) && SameFile(srcStat, dstStat)) return true;

  int error = 0;
  auto temp = CopyToTemp(source.fd, srcStat, ParentOf(target), error, observer);
  if (!temp) return false;
  if (::rename(temp->path().c_str(), target.c_str()) != 0) return false;
  temp->Commit();
  return true;
}

bool MoveFileNoReplace(const std::string& src, const std::string& dst) {
  const auto realSrc = FindIgnoringCase(src);
  if (!realSrc || dst.empty() || AnyCaseVariantExists(dst)) return false;
  const int error = RenameNoReplace(*realSrc, dst);
  if (error == 0) return true;
  if (error != EXDEV) return false;

  // Another volume: copy beside the target, put it in place, then drop the source.
  std::unique_ptr<TempFile> temp;
  {
    const OpenFile source(OpenForReading(*realSrc));
    struct stat srcStat;
    int copyError = 0;
    if (source.fd < 0 || ::fstat(source.fd, &srcStat) != 0 || !S_ISREG(srcStat.st_mode)) return false;
    temp = CopyToTemp(source.fd, srcStat, ParentOf(dst), copyError);
  }
  if (!temp) return false;
  if (RenameNoReplace(temp->path(), dst) != 0) return false;
  temp->Commit();
  if (::unlink(realSrc->c_str()) != 0) {
    // Two copies would turn a move into a copy: take the new one back.
    ::unlink(dst.c_str());
    return false;
  }
  return true;
}

bool RemoveFile(const std::string& path) {
  const auto real = FindIgnoringCase(path);
  return real && ::unlink(real->c_str()) == 0;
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
  mode_t mode;
  struct stat st;
  if (StatFollowing(target, st)) {
    mode = st.st_mode & 07777;
    // A rename over the file needs only the directory's permission: a file the
    // user may not write is left as it is, as it would be on Windows.
    if (S_ISREG(st.st_mode)) {
      const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) throw FileSystemError(path, ErrorText(errno));
      ::close(fd);
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  TempFile temp(ParentOf(target));
  if (temp.fd() < 0) throw FileSystemError(path, ErrorText(temp.error()));
  ::fchmod(temp.fd(), mode);
  if (!temp.WriteAll(bytes.data(), bytes.size()) || !temp.SyncAndClose()) {
    throw FileSystemError(path, ErrorText(temp.error()));
  }
  if (::rename(temp.path().c_str(), target.c_str()) != 0) throw FileSystemError(path, ErrorText(errno));
  temp.Commit();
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
