#pragma once
// Putting a save backup back, as a command of its own: under the collection
// lock, like every change to the collection's files.
#include <ctime>
#include <string>

#include "core/files/operation_report.h"

namespace cs {

// Puts a backup back in place of its save in ramDir, keeping the current save
// first (as a transfer would). A path that is no backup of ramDir is refused
// with a problem in the report.
OperationReport RestoreBackup(const std::string& ramDir, const std::string& backupPath, std::time_t now);

}  // namespace cs
