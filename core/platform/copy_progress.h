#pragma once
// What a file copy tells while it runs, and how it is stopped. The file-system
// layer copies in blocks and reports each one; an observer that answers false
// abandons the copy at once: the temporary file goes, the old target stays
// whole. A copy without an observer runs as before.
#include <cstdint>
#include <string>

namespace cs {

class CopyObserver {
 public:
  virtual ~CopyObserver() = default;
  // A copy of source (bytes long) begins.
  virtual void FileStarted(const std::string& source, std::uint64_t bytes) = 0;
  // bytes more were written; false stops the copy. Called from the copying thread.
  virtual bool BlockCopied(std::uint64_t bytes) = 0;
  // True once the observer has asked for a stop (or will at the next block).
  virtual bool StopRequested() const = 0;
};

}  // namespace cs
