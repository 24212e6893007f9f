#pragma once
// Fixtures shared by the test suites: a scratch directory, ROM image files
// with chosen header bytes, and small file helpers. They build on POSIX
// systems and on Windows; what differs sits in test_platform_*.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/rom/rom_byte_order.h"
#include "core/settings/places.h"
#include "tests/support/platform_names.h"

namespace cs::test {

// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory value, ending in the separator.
  const std::string& Path() const { return path_; }
  // path() + relative, each "/" of relative written as the platform's
  // separator; a trailing "/" makes a directory value.
  std::string operator/(const std::string& relative) const;
  // Creates path() + relative ("/" as above, parents too) as a directory and returns its directory value.
  std::string MakeDir(const std::string& relative) const;

 private:
  std::string path_;
};

// Places under tmp: zip/, roms/ and ram/ created, CurrentDir = RomDir.
Places MakePlaces(const TempDir& tmp);

struct RomImage {
  std::string name = "TEST ROM";  // internal name, padded with blanks to 20 bytes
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
// Removes path and everything in it, write-protected files too.
void RemoveTree(const std::string& path);

// Names (not paths) of the entries of dir, sorted by byte value.
std::vector<std::string> EntriesOf(const std::string& dir);

// relative with each "/" written as the separator of the platform layer, for
// paths that tests spell out.
std::string Native(std::string relative);

// Permission bits do not bind root, and the tests also run as root (CI does).
// For its scope this takes on the rights of an ordinary user (nobody, 65534,
// without supplementary groups) when the process is root and gives root back
// at the end, so an unreadable or unwritable file fails as it does for a user.
// Outside root it changes nothing. The directories the code under test must
// reach have to be open to that user (OpenToEveryone). On Windows it changes
// nothing either: the read-only attribute binds administrators too.
class AsUnprivilegedUser {
 public:
  AsUnprivilegedUser();
  ~AsUnprivilegedUser();
  AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
  AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

 private:
  bool changed_ = false;
  std::vector<unsigned> groups_;
};

// Adds read, write and search rights for everyone to each path.
void OpenToEveryone(std::initializer_list<std::string> paths);

// For its scope the files cannot be read, in the form each platform has: on
// POSIX systems they lose their read permission and the process takes on an
// ordinary user's rights (AsUnprivilegedUser: the directories on the way must
// be open to that user), and get their modes back at the end; on Windows
// another handle holds each one open without sharing, as a program that has
// the file open does.
class UnreadableFiles {
 public:
  explicit UnreadableFiles(const std::vector<std::string>& paths);
  ~UnreadableFiles();
  UnreadableFiles(const UnreadableFiles&) = delete;
  UnreadableFiles& operator=(const UnreadableFiles&) = delete;

 private:
  std::vector<std::pair<std::string, unsigned>> modes_;
  std::optional<AsUnprivilegedUser> user_;
  std::vector<std::intptr_t> handles_;
};

// Sets the permission bits of path (on Windows only the owner's write bit
// counts: without it the file gets the read-only attribute).
void SetMode(const std::string& path, unsigned mode);
// The permission bits of path (07777 at most).
unsigned ModeOf(const std::string& path);

// Sets the process's umask for its scope and puts the old one back at the
// end; on Windows, which has no modes, it changes nothing.
class UserMask {
 public:
  explicit UserMask(unsigned mask);
  ~UserMask();
  UserMask(const UserMask&) = delete;
  UserMask& operator=(const UserMask&) = delete;

 private:
  unsigned old_ = 0;
};

// Gives a file whose name starts with "." the hidden attribute on Windows,
// where the name alone does not hide it; elsewhere the name is enough.
void MakeHidden(const std::string& path);

// The user's short date of local, as the system formats it (the reference
// the platform layer's ShortDate is checked against).
std::string SystemShortDate(const std::tm& local);

// Makes a FIFO; false where the platform has none (Windows).
bool MakeFifo(const std::string& path);

// Sets the last-modification time of path.
void SetModificationTime(const std::string& path, std::time_t t);

// t in local time.
std::tm LocalTime(std::time_t t);

// Bytes the file takes on its disk (less than its length for a sparse file).
std::uint64_t AllocatedBytes(const std::string& path);

// True for root on POSIX systems; false on Windows, where no user stands
// above the read-only attribute.
bool RunsAsRoot();

// Process ids for the cleanup of temporary files: this process's, that of
// another process running now, and that of one that has ended.
std::uint64_t ThisProcessId();
std::uint64_t RunningOtherProcessId();
std::uint64_t EndedProcessId();

// Holds a file open for its scope as a running copy holds its temporary file:
// locked on POSIX systems, opened without delete sharing on Windows.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

 private:
  std::intptr_t handle_;
};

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

// Sets name to value in this process's environment, or removes it for nullopt.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

// Directory of the ten public-domain ROM images kept in tests/data, ending in the separator.
std::string PublicDomainRomDir();

}  // namespace cs::test

namespace cs::test {
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif
}  // namespace cs::test

// Marks a test of a property that only POSIX systems have: on Windows it is
// skipped with the reason (the Windows form, where there is one, has its own test).
#ifdef _WIN32
#define CS_POSIX_ONLY(why) GTEST_SKIP() << "POSIX only: " << why
#else
#define CS_POSIX_ONLY(why) static_cast<void>(0)
#endif
