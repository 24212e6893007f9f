/*
 * Takes a directory's lock by trying again until a deadline passes. A count per thread and
 * directory lets a nested take succeed at once, without asking the system. The outermost object
 * holds the system's lock, so it must outlive the nested ones and be destroyed on the thread that
 * made it.
 */
#include "core/files/collection_lock.h"

#include <atomic>
#include <map>
#include <thread>

namespace cs {

namespace {

std::atomic<long long> lockWaitMs{3000};

// The locks this thread holds, by RamDir, with how deep each is taken.
std::map<std::string, int>& HeldOnThisThread() {
  thread_local std::map<std::string, int> held;
  return held;
}

}  // namespace

std::chrono::milliseconds CollectionLockWait() { return std::chrono::milliseconds(lockWaitMs.load()); }

void SetCollectionLockWait(std::chrono::milliseconds wait) { lockWaitMs.store(wait.count()); }

CollectionLock::CollectionLock(const std::string& ramDir) : ramDir_(ramDir) {
  auto& held = HeldOnThisThread();
  if (const auto it = held.find(ramDir); it != held.end()) {
    ++it->second;
    granted_ = true;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + CollectionLockWait();
  for (;;) {
    const fs::DirectoryLock::Attempt attempt = lock_.TryLock(ramDir);
    if (attempt != fs::DirectoryLock::Attempt::kBusy) break;
    // Tested after the attempt, so even a wait of zero tries once. granted_ stays false, and the
    // destructor then leaves the counts alone.
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  granted_ = true;
  outermost_ = true;
  held[ramDir] = 1;
}

CollectionLock::~CollectionLock() {
  if (!granted_) return;
  auto& held = HeldOnThisThread();
  const auto it = held.find(ramDir_);
  // One nested take brings the count to 2; the entry goes at 0, so the next take asks the system
  // again.
  if (it != held.end() && --it->second == 0) held.erase(it);
  lock_.Release();
}

}  // namespace cs
