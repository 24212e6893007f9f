/*
 * Runs PutBackBackup only if BeginChange grants the lock, which is held until the return; a
 * refusal is already in the report.
 */
#include "core/transfers/backup_restore.h"

#include "core/saves/save_backups.h"
#include "core/transfers/collection_change.h"

namespace cs {

OperationReport RestoreBackup(const std::string& ramDir, const std::string& backupPath, std::time_t now) {
  OperationReport report;
  const std::unique_ptr<CollectionLock> lock = BeginChange(ramDir, report);
  if (lock) PutBackBackup(ramDir, backupPath, now, report);
  return report;
}

}  // namespace cs
