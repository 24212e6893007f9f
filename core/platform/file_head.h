#pragma once
// Reading the first bytes of a file together with its length and date in one
// open: a list fill reads thousands of ROM headers, and every system call per
// ROM shows in the time a list takes to appear.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace cs::fs {

struct FileHead {
  std::string bytes;         // the first bytes of the file, fewer when the file is shorter
  std::uint64_t length = 0;  // file length in bytes
  std::time_t modified = 0;  // last-modification time
};

// Opens path for reading only (its name matched without regard to case, as
// everywhere) and reads up to count bytes from offset 0. nullopt when path
// names no plain file or the file cannot be opened. Throws FileSystemError
// when a read fails after the file was opened.
std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t count);

// Length and date of the plain file that path names exactly as it stands on
// disk (a name from a listing), without opening it; nullopt when there is none.
// FileHead::bytes stays empty.
std::optional<FileHead> FileLengthAndDate(const std::string& path);

// FileLengthAndDate of dir + each of names (names from a listing of dir), in
// their order. The names are looked up inside dir, held open for the time, so
// the path up to it is walked once rather than once a name: a comparison asks
// this for thousands of saves.
std::vector<std::optional<FileHead>> LengthsAndDates(const std::string& dir, const std::vector<std::string>& names);

// A directory held open while the heads of many of its files are read, each
// opened relative to it where the system allows (openat on POSIX): the path
// up to the directory is walked once rather than once a file.
class HeadReader {
 public:
  // dir ends in the separator. A directory that cannot be held leaves each read to its full path.
  explicit HeadReader(std::string dir);
  ~HeadReader();
  HeadReader(const HeadReader&) = delete;
  HeadReader& operator=(const HeadReader&) = delete;

  // ReadFileHead(dir + name, count) for name as listed in dir.
  std::optional<FileHead> Read(const std::string& name, std::size_t count) const;

  // The same for the full path dir + name, for a caller that holds that path
  // already (a scan keeps it in the record): no path is put together per file.
  // A path outside dir is read by its full path.
  std::optional<FileHead> ReadPath(const std::string& path, std::size_t count) const;

 private:
  std::string dir_;
  int fd_ = -1;  // the held directory; -1 where none is held
};

// The bytes of the plain file that path names exactly as it stands on disk,
// from one open and no further query: for a comparison that has the file's
// length and date from LengthsAndDates already. nullopt when the file cannot
// be opened, as ReadFileHead; throws FileSystemError when a read fails.
std::optional<std::string> ReadListedFile(const std::string& path, std::uint64_t expectedLength);

}  // namespace cs::fs
