/*
 * Builds the files, directories and environment settings a test works on and undoes the scoped
 * ones in destructors. A TempDir owns one directory, the paths made from it lie below that
 * directory, and RemoveTree takes the whole tree away when the object goes out of scope. ROM
 * images start as big-endian header bytes, which are swapped if asked, written out and then
 * extended to the wanted length. Setup helpers mostly throw on failure, while the cleanup of a
 * tree passes over file-system errors.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_standard_path.h"
#include "core/rom/rom_header.h"
#include "tests/support/scratch_volume.h"

namespace cs::test {

namespace stdfs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate =
        stdfs::temp_directory_path() / ("cartshelf-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // create_directory returns false without an error when the name already exists, so true means
    // this call made the directory and the destructor may delete it.
    if (stdfs::create_directory(candidate, ec)) {
      path_ = fs::FromStandardPath(candidate) + fs::kSeparator;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() { RemoveTree(path_); }

void RemoveTree(const std::string& path) {
  std::error_code ec;
  // Restore permissions a test may have taken away so removal succeeds (on
  // Windows the read-only attribute keeps a file from being deleted).
  for (auto it = stdfs::recursive_directory_iterator(fs::StandardPath(path),
                                                     stdfs::directory_options::skip_permission_denied, ec);
       !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    // Changing permissions follows symlinks, so without this test a link could alter a file
    // outside the tree. A directory gets its rights here, before the increment tries to enter it.
    if (!it->is_symlink(ignored))
      stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
  }
  // Runs even if the walk stopped early; the error code is dropped because the destructor of
  // TempDir also comes through here.
  stdfs::remove_all(fs::StandardPath(path), ec);
}

std::string TempDir::operator/(const std::string& relative) const { return path_ + Native(relative); }

std::string TempDir::MakeDir(const std::string& relative) const {
  std::string dir = *this / relative;
  stdfs::create_directories(fs::StandardPath(dir));
  // A trailing "/" in relative has already become the separator, so "a" and "a/" give the same
  // directory value.
  if (dir.back() != fs::kSeparator) dir += fs::kSeparator;
  return dir;
}

std::string Native(std::string relative) {
  std::replace(relative.begin(), relative.end(), '/', fs::kSeparator);
  return relative;
}

Places MakePlaces(const TempDir& tmp) {
  Places places;
  places.zipDir = tmp.MakeDir("zip");
  places.romDir = tmp.MakeDir("roms");
  places.ramDir = tmp.MakeDir("ram");
  places.currentDir = places.romDir;
  return places;
}

std::string RomHeader(const RomImage& romImage) {
  RomHeaderFields fields;
  fields.name = romImage.name;
  fields.cartridgeId = romImage.cartridgeId;
  fields.country = romImage.country;
  std::string header = RomHeaderBytes(fields);
  if (romImage.orderMark >= 0) header[kOrderMarkOffset] = static_cast<char>(romImage.orderMark);
  return header;
}

std::string InByteOrder(std::string bigEndian, RomByteOrder order) {
  const std::size_t width = order == RomByteOrder::kByteSwapped ? 2 : order == RomByteOrder::kLittleEndian ? 4 : 1;
  // Stops before an incomplete group: "ABCDE" becomes "BADCE" with width 2 and "DCBAE" with width
  // 4. Width 1 changes nothing.
  for (std::size_t i = 0; i + width <= bigEndian.size(); i += width) {
    std::reverse(bigEndian.begin() + static_cast<std::ptrdiff_t>(i),
                 bigEndian.begin() + static_cast<std::ptrdiff_t>(i + width));
  }
  return bigEndian;
}

void WriteRom(const std::string& path, const RomImage& romImage) {
  std::string header = RomHeader(romImage);
  if (romImage.byteSwapped) {
    ToBigEndian(header, RomByteOrder::kByteSwapped);  // its own inverse: big-endian to swapped
    // The swap moved the chosen mark to the other byte of its pair, so it is written again at its
    // offset.
    if (romImage.orderMark >= 0) header[kOrderMarkOffset] = static_cast<char>(romImage.orderMark);
  }
  // A size below the header length gives a truncated header: size 10 writes just its first 10
  // bytes.
  if (romImage.size < header.size()) header.resize(romImage.size);
  {
    std::ofstream out(fs::StandardPath(path), std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
  }
  // The inner scope has closed the stream by now, so the header is in the file before it is
  // extended by path.
  if (romImage.size > header.size()) fs::ExtendSparse(path, romImage.size);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::StandardPath(path), std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(fs::StandardPath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling symlink counts as existing; a failed
  // lookup gives false.
  return stdfs::exists(stdfs::symlink_status(fs::StandardPath(path), ec));
}

std::vector<std::string> EntriesOf(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(fs::StandardPath(dir))) {
    names.push_back(fs::FromStandardPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void OpenToEveryone(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    stdfs::permissions(fs::StandardPath(path), stdfs::perms::all, stdfs::perm_options::add);
  }
}

void SetMode(const std::string& path, unsigned mode) {
  stdfs::permissions(path, static_cast<stdfs::perms>(mode & 07777), stdfs::perm_options::replace);
}

void SetModificationTime(const std::string& path, std::time_t t) {
  stdfs::last_write_time(path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(t)));
}

unsigned ModeOf(const std::string& path) { return static_cast<unsigned>(stdfs::status(path).permissions()) & 07777u; }

unsigned long long ScratchVolumeBytes(const std::string& size) {
  // stoull stops at the first non-digit, leaving the suffix to the switch: "64k" gives 64 * 1024 =
  // 65536.
  const unsigned long long number = std::stoull(size);
  switch (size.empty() ? ' ' : size.back()) {
    case 'k': return number * 1024;
    case 'm': return number * 1024 * 1024;
    default: return number;
  }
}

std::string PublicDomainRomDir() { return Native(CARTSHELF_TESTDATA_DIR) + fs::kSeparator; }

EnvironmentVariable::EnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before SetEnvironment, which may invalidate the pointer from getenv. If the variable
  // was unset, saved_ stays nullopt and the destructor removes it again.
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  SetEnvironment(name_, value);
}

EnvironmentVariable::~EnvironmentVariable() { SetEnvironment(name_, saved_); }

}  // namespace cs::test
