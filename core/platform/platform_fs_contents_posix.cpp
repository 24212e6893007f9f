// File contents on POSIX systems: sizes, whole files read and written in
// one go, sparse extension, and the heads, lengths and dates a list fill reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_posix_internal.h"

namespace cs::fs {

namespace {

FileHead LengthAndDateOf(const struct stat& st) {
  FileHead head;
  head.length = static_cast<std::uint64_t>(st.st_size);
  head.modified = st.st_mtime;
  return head;
}

}  // namespace

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat st;
  if (!StatIgnoringCase(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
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
  if (!dir.Ok()) throw FileSystemError(path, ErrorText(dir.Error()));
  const std::string name = FileNamePart(target);
  mode_t mode;
  struct stat st;
  if (::fstatat(dir.Fd(), name.c_str(), &st, 0) == 0) {
    mode = ModeOfWrittenFile(&st);
    // A rename over the file needs only the directory's permission: a file the
    // user may not write is left as it is, as it would be on Windows.
    if (S_ISREG(st.st_mode)) {
      const std::string why = WhyNotWritable(dir.Fd(), name, st);
      if (!why.empty()) throw FileSystemError(path, why);
    }
  } else {
    mode = ModeOfWrittenFile(nullptr);
  }
  TempFile temp(dir);
  if (temp.Fd() < 0) throw FileSystemError(path, ErrorText(temp.Error()));
  ::fchmod(temp.Fd(), mode);
  if (!temp.WriteAll(bytes.data(), bytes.size()) || !temp.Sync()) {
    throw FileSystemError(path, ErrorText(temp.Error()));
  }
  if (!dir.StillThere()) throw FileSystemError(path, kDirectoryChanged);
  if (!temp.RenameTo(name)) throw FileSystemError(path, ErrorText(temp.Error()));
}

void ExtendSparse(const std::string& path, std::uint64_t length) {
  struct stat st;
  if (!StatFollowing(path, st)) throw FileSystemError(path, ErrorText(errno));
  if (static_cast<std::uint64_t>(st.st_size) >= length) return;
  if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) throw FileSystemError(path, ErrorText(errno));
}

namespace {

// The head of the file open as fd, which path names; closes fd.
std::optional<FileHead> HeadOfOpenFile(int fd, const std::string& path, std::size_t count) {
  const OpenFile file(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) throw FileSystemError(path, ErrorText(errno));
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  FileHead head = LengthAndDateOf(st);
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

}  // namespace

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t count) {
  int fd = OpenForReading(path);
  if (fd < 0 && errno == ENOENT) {
    // The name may differ from the entry on disk in letter case only.
    if (auto real = FindIgnoringCase(path)) fd = OpenForReading(*real);
  }
  if (fd < 0) return std::nullopt;
  return HeadOfOpenFile(fd, path, count);
}

HeadReader::HeadReader(std::string dir)
    : dir_(std::move(dir)), fd_(::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

HeadReader::~HeadReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FileHead> HeadReader::Read(const std::string& name, std::size_t count) const {
  return ReadPath(dir_ + name, count);
}

std::optional<FileHead> HeadReader::ReadPath(const std::string& path, std::size_t count) const {
  if (fd_ < 0 || path.size() <= dir_.size() || path.compare(0, dir_.size(), dir_) != 0) {
    return ReadFileHead(path, count);
  }
  const int fd = ::openat(fd_, path.c_str() + dir_.size(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Gone or renamed since the listing: the full path's search, in any letter case, decides.
  if (fd < 0) return errno == ENOENT ? ReadFileHead(path, count) : std::nullopt;
  return HeadOfOpenFile(fd, path, count);
}

std::optional<FileHead> FileLengthAndDate(const std::string& path) {
  struct stat st;
  if (!StatFollowing(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return LengthAndDateOf(st);
}

std::vector<std::optional<FileHead>> LengthsAndDates(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::optional<FileHead>> heads;
  heads.reserve(names.size());
  // A directory that cannot be opened may still be searched: then each full path is asked.
  const OpenFile held(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const std::string& name : names) {
    struct stat st;
    const bool found = held.fd >= 0 ? ::fstatat(held.fd, name.c_str(), &st, 0) == 0 : StatFollowing(dir + name, st);
    if (found && S_ISREG(st.st_mode)) {
      heads.emplace_back(LengthAndDateOf(st));
    } else {
      heads.emplace_back();
    }
  }
  return heads;
}

std::optional<std::string> ReadListedFile(const std::string& path, std::uint64_t expectedLength) {
  const OpenFile file(OpenForReading(path));
  if (file.fd < 0) return std::nullopt;
  // One byte more than expected tells a file that grew since it was asked.
  std::string content(static_cast<std::size_t>(expectedLength) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == content.size()) content.resize(content.size() * 2);
    const ssize_t n = ::read(file.fd, content.data() + got, content.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileSystemError(path, ErrorText(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  content.resize(got);
  return content;
}

}  // namespace cs::fs
