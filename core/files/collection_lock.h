#pragma once
// Only one command at a time changes a collection's files. Transfers, rename,
// move, delete and restore each hold the advisory lock of the RAM directory
// for as long as they run, so two of them (two windows, a window and a
// command line, two command lines) never interleave: the second waits up to
// CollectionLockWait(), then is refused with kCollectionBusy.
//
// The same thread may take the lock again while it holds it (a walk over
// ROMs whose every transfer takes it too); the lock goes with the outermost.
#include <chrono>
#include <optional>
#include <string>

#include "core/platform/platform_fs.h"

namespace cs {

inline constexpr const char* kCollectionBusy = "another Cartshelf 64 is changing these files";

// How long a command waits for the lock before it is refused.
std::chrono::milliseconds CollectionLockWait();
// Sets that wait for this process (tests take a short one).
void SetCollectionLockWait(std::chrono::milliseconds wait);

class CollectionLock {
 public:
  // Waits for the lock of ramDir. Where no lock can be had (no RamDir, a file
  // system without locks) nothing can be shared either, and the command goes on.
  explicit CollectionLock(const std::string& ramDir);
  ~CollectionLock();
  CollectionLock(const CollectionLock&) = delete;
  CollectionLock& operator=(const CollectionLock&) = delete;

  // False when another holder kept it for the whole wait: the command must not change anything.
  bool Granted() const { return granted_; }
  // True for the outermost holder on this thread (the one that took it from the system).
  bool Outermost() const { return outermost_; }

 private:
  std::string ramDir_;
  fs::DirectoryLock lock_;
  bool granted_ = false;
  bool outermost_ = false;
};

}  // namespace cs
