#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/rom_header.h"

namespace cs::test {

namespace stdfs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = stdfs::temp_directory_path() /
                           ("cartshelf-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (stdfs::create_directory(candidate, ec)) {
      path_ = candidate.string() + "/";
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restore permissions a test may have taken away so removal succeeds.
  for (auto it = stdfs::recursive_directory_iterator(path_, stdfs::directory_options::skip_permission_denied, ec);
       !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    if (!it->is_symlink(ignored)) stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
  }
  stdfs::remove_all(path_, ec);
}

std::string TempDir::MakeDir(const std::string& relative) const {
  std::string dir = path_ + relative;
  stdfs::create_directories(dir);
  if (dir.back() != '/') dir += '/';
  return dir;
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
    if (romImage.orderMark >= 0) header[kOrderMarkOffset] = static_cast<char>(romImage.orderMark);
  }
  if (romImage.size < header.size()) header.resize(romImage.size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
  }
  if (romImage.size > header.size()) stdfs::resize_file(path, romImage.size);  // sparse tail
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return stdfs::exists(stdfs::symlink_status(path, ec));
}

std::vector<std::string> EntriesOf(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

AsUnprivilegedUser::AsUnprivilegedUser() {
  if (::geteuid() != 0) return;
  const int count = ::getgroups(0, nullptr);
  groups_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  if (count > 0 && ::getgroups(count, groups_.data()) != count) groups_.clear();
  // Groups first: without root's effective id they can no longer be changed.
  if (::setgroups(0, nullptr) != 0 || ::setegid(kGroup) != 0 || ::seteuid(kUser) != 0) {
    ADD_FAILURE() << "cannot take on the rights of user " << kUser;
  }
  changed_ = true;
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
  if (!changed_) return;
  if (::seteuid(0) != 0 || ::setegid(0) != 0 ||
      ::setgroups(groups_.size(), groups_.empty() ? nullptr : groups_.data()) != 0) {
    ADD_FAILURE() << "cannot return to root";
  }
}

void OpenToEveryone(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    stdfs::permissions(path, stdfs::perms::all, stdfs::perm_options::add);
  }
}

std::string PublicDomainRomDir() { return std::string(CARTSHELF_TESTDATA_DIR) + "/"; }

namespace {

void SetOrRemove(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

EnvironmentVariable::EnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  SetOrRemove(name_, value);
}

EnvironmentVariable::~EnvironmentVariable() { SetOrRemove(name_, saved_); }

}  // namespace cs::test
