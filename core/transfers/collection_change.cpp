/*
 * Only the outermost holder finishes a stopped rename, so a nested command does not start that
 * work again under a lock already held.
 */
#include "core/transfers/collection_change.h"

#include "core/transfers/rom_rename.h"

namespace cs {

std::unique_ptr<CollectionLock> BeginChange(const std::string& ramDir, OperationReport& report) {
  auto lock = std::make_unique<CollectionLock>(ramDir);
  if (!lock->Granted()) {
    ++report.filesTotal;
    report.Add(ramDir, kCollectionBusy);
    return nullptr;
  }
  if (lock->Outermost()) FinishInterruptedRename(ramDir, report);
  return lock;
}

}  // namespace cs
