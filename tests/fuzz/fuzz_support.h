#pragma once
// Helpers shared by the fuzz targets and the tests that replay their findings.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace cs::fuzz {

// A property of a reader that an input broke. Uncaught in a fuzz target it
// ends the run as a crash; the regression tests report it as a failure.
class InvariantBroken : public std::logic_error {
 public:
  explicit InvariantBroken(const std::string& what) : std::logic_error("invariant broken: " + what) {}
};

inline void Check(bool ok, const char* what) {
  if (!ok) throw InvariantBroken(what);
}

// A scratch directory of this process under the temp dir (parallel jobs each
// get their own), removed with its content when the process ends.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(
            (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()))).string() +
            static_cast<char>(std::filesystem::path::preferred_separator)) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The directory value, ending in the separator; sub is created inside it.
  const std::string& Path() const { return path_; }
  std::string MakeDir(const std::string& sub) const {
    std::filesystem::create_directories(path_ + sub);
    return path_ + sub + static_cast<char>(std::filesystem::path::preferred_separator);
  }

 private:
  std::string path_;
};

}  // namespace cs::fuzz
