// The floor for `cartshelf64 list` as a whole process: a program that makes
// only the system calls no list can avoid (one listing of the ROM and RAM
// directories; per ROM an open relative to the held ROM directory, a 64-byte
// read, a size query, a close; one output line) and links nothing beyond the
// C library.
//   list_floor ROMDIR RAMDIR
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

int CountEntries(const char* dir) {
  DIR* d = ::opendir(dir);
  if (d == nullptr) return -1;
  int n = 0;
  while (::readdir(d) != nullptr) ++n;
  ::closedir(d);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || CountEntries(argv[2]) < 0) return 2;
  DIR* roms = ::opendir(argv[1]);
  if (roms == nullptr) return 2;
  while (const dirent* e = ::readdir(roms)) {
    if (e->d_name[0] == '.') continue;
    const int fd = ::openat(::dirfd(roms), e->d_name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 2;
    char header[64];
    struct stat st;
    if (::pread(fd, header, sizeof header, 0) != sizeof header || ::fstat(fd, &st) != 0) return 2;
    ::close(fd);
    std::printf("%.20s|%lld|%s%s\n", header + 32, static_cast<long long>(st.st_size), argv[1], e->d_name);
  }
  ::closedir(roms);
  return 0;
}
