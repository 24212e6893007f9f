#pragma once
// Unexpected file-system failures travel as exceptions up to the one
// top-level handler of the program; expected ones are ordinary results.
#include <stdexcept>
#include <string>

namespace cs {

class FileSystemError : public std::runtime_error {
 public:
  // The message reads "<path>: <cause>" so the user sees which file failed and why.
  FileSystemError(std::string path, std::string cause)
      : std::runtime_error(path + ": " + cause), path_(std::move(path)), cause_(std::move(cause)) {}
  const std::string& Path() const { return path_; }
  const std::string& Cause() const { return cause_; }

 private:
  std::string path_;
  std::string cause_;
};

}  // namespace cs
