#pragma once
// The start of every command that changes the collection's files: the
// collection lock, then, by its outermost holder, a rename that was stopped
// half-way finished first, so no command ever sees a half-renamed set.
#include <memory>
#include <string>

#include "core/files/collection_lock.h"
#include "core/files/operation_report.h"

namespace cs {

// The lock of ramDir, after any stopped rename is finished (its problems and
// a note in report). nullptr, with kCollectionBusy for ramDir in report, when
// the lock was not had.
std::unique_ptr<CollectionLock> BeginChange(const std::string& ramDir, OperationReport& report);

}  // namespace cs
