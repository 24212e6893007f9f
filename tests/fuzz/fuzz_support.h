#pragma once
// Helpers shared by the fuzz targets.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace cs::fuzz {

// Stops the run with a message the crash report shows.
inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// A scratch directory of this process under the temp dir (parallel jobs each
// get their own), removed with its content when the process ends.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string() + "/") {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The directory value, ending in "/"; sub + "/" is created inside it.
  const std::string& path() const { return path_; }
  std::string MakeDir(const std::string& sub) const {
    std::filesystem::create_directories(path_ + sub);
    return path_ + sub + "/";
  }

 private:
  std::string path_;
};

}  // namespace cs::fuzz
