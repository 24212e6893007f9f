#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/errors.h"
#include "core/file_head.h"
#include "core/platform_fs.h"

namespace cs::fs {

namespace {

// O_NONBLOCK keeps a FIFO or device node from blocking the open; such entries
// are refused right after it as not plain files.
int OpenForHead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t count) {
  int fd = OpenForHead(path);
  if (fd < 0 && errno == ENOENT) {
    // The name may differ from the entry on disk in letter case only.
    if (auto real = FindIgnoringCase(path)) fd = OpenForHead(*real);
  }
  if (fd < 0) return std::nullopt;
  Descriptor file(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) throw FileSystemError(path, std::strerror(errno));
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
      throw FileSystemError(path, std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.bytes.resize(got);
  return head;
}

}  // namespace cs::fs
