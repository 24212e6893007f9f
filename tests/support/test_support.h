#pragma once
// Fixtures shared by the test suites: a scratch directory, ROM image files
// with chosen header bytes, and small file helpers.
#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/places.h"
#include "core/rom_byte_order.h"

namespace cs::test {

// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory value, ending in the separator.
  const std::string& path() const { return path_; }
  // path() + relative; a trailing "/" in relative makes a directory value.
  std::string operator/(const std::string& relative) const { return path_ + relative; }
  // Creates path() + relative (and parents) as a directory and returns its directory value.
  std::string MakeDir(const std::string& relative) const;

 private:
  std::string path_;
};

// Places under tmp: zip/, roms/ and ram/ created, CurrentDir = RomDir.
Places MakePlaces(const TempDir& tmp);

struct RomImage {
  std::string name = "TEST ROM";   // internal name, padded with blanks to 20 bytes
  char country = 'E';
  std::string cartridgeId = "NX";  // two bytes
  bool byteSwapped = false;        // order mark 0x80 and every pair swapped
  std::uint64_t size = 8388608;    // file length; large files are sparse
  int orderMark = -1;              // overrides the order mark byte when >= 0
};

// The 64 header bytes of romImage, big-endian (not yet swapped).
std::string RomHeader(const RomImage& romImage);

// A big-endian image as a tool writing order stores it (pairs swapped, or
// 4-byte words reversed), made without the code under test; a partial pair or
// word at the end stays.
std::string InByteOrder(std::string bigEndian, RomByteOrder order);

// Writes a ROM file: the header (swapped when asked) and a sparse tail up to romImage.size.
void WriteRom(const std::string& path, const RomImage& romImage);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

// Names (not paths) of the entries of dir, sorted by byte value.
std::vector<std::string> EntriesOf(const std::string& dir);

// Permission bits do not bind root, and the tests also run as root (CI does).
// For its scope this takes on the rights of an ordinary user (nobody, 65534,
// without supplementary groups) when the process is root and gives root back
// at the end, so an unreadable or unwritable file fails as it does for a user.
// Outside root it changes nothing. The directories the code under test must
// reach have to be open to that user (OpenToEveryone).
class AsUnprivilegedUser {
 public:
  static constexpr uid_t kUser = 65534;
  static constexpr gid_t kGroup = 65534;

  AsUnprivilegedUser();
  ~AsUnprivilegedUser();
  AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
  AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

 private:
  bool changed_ = false;
  std::vector<gid_t> groups_;
};

// Adds read, write and search rights for everyone to each path.
void OpenToEveryone(std::initializer_list<std::string> paths);

// Sets (or, with nullopt, removes) an environment variable for its scope and
// puts the old value back at the end.
class EnvironmentVariable {
 public:
  EnvironmentVariable(std::string name, const std::optional<std::string>& value);
  ~EnvironmentVariable();
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// Directory of the ten public-domain ROM images kept in tests/data, ending in "/".
std::string PublicDomainRomDir();

}  // namespace cs::test
