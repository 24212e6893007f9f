#pragma once
// Backups of the saves in RamDir. Before a save is replaced by a copy from the
// zip disk, and only when the two differ, the old file is kept as
// RamDir/backup/<base>/<file name>.<YYYYMMDD-HHMMSS> (local time of the
// replacement); the newest kBackupsKept of each save file stay, older ones go.
// The backups lie in a sub-directory, so no listing of RamDir shows them as
// side files and no transfer takes them to the disk.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/operation_report.h"

namespace cs {

inline constexpr std::size_t kBackupsKept = 10;

// RamDir + "backup" + separator + base + separator.
std::string BackupDirectoryOf(const std::string& ramDir, const std::string& base);

// "YYYYMMDD-HHMMSS" of t in local time.
std::string BackupStamp(std::time_t t);

struct SaveBackup {
  std::string path;      // the backup file
  std::string saveName;  // the save it was taken of, "Game.eep"
  std::string stamp;     // "YYYYMMDD-HHMMSS"
  std::uint64_t bytes = 0;
};

// "YYYY-MM-DD HH:MM:SS" of a stamp, as the lists show it.
std::string StampText(const std::string& stamp);

// The backups of every save of base, newest first (then by save name).
// Empty when there are none. Throws FileSystemError when the backup directory
// exists but cannot be read.
std::vector<SaveBackup> ListBackups(const std::string& ramDir, const std::string& base);

// Keeps savePath (a save in ramDir) before it is replaced by replacement: when
// savePath exists and its bytes differ from replacement's, it is copied into
// its backup directory. True when the replacement may go ahead; false, with
// the problem in report, when the backup could not be written (the save must
// then stay as it is). now names the backup.
bool KeepBeforeReplacing(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                         std::time_t now, OperationReport& report);

struct BackupOutcome {
  std::string path;    // the backup written; empty when none was
  std::string whyNot;  // why none could be written
};

// Keeps a copy of source as the newest backup of the save saveName
// ("Game.eep") of ramDir, whatever source is: the save itself before it is
// replaced, or a save on the zip disk before it is deleted.
BackupOutcome KeepAsBackup(const std::string& ramDir, const std::string& source, const std::string& saveName,
                           std::time_t now);

// Deletes the backups of saveName beyond the newest kBackupsKept; a backup
// that cannot be deleted goes into report.
void DropOldBackups(const std::string& ramDir, const std::string& saveName, OperationReport& report);

// KeepBeforeReplacing, then DropOldBackups for that save: the step a
// transfer takes before it replaces a save.
bool BackUpBeforeReplacing(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                           std::time_t now, OperationReport& report);

// The backup directory of base as it stands on disk (its name matched
// without regard to case), ending in the separator; nullopt when there is none.
std::optional<std::string> ExistingBackupDirectory(const std::string& ramDir, const std::string& base);

// Moves the backups of oldBase over to newBase when a ROM is renamed:
// RamDir/backup/<oldBase>/ becomes RamDir/backup/<newBase>/ and each
// <oldBase>.<ext>.<stamp> in it <newBase>.<ext>.<stamp>. A backup directory
// of newBase that exists already is never merged into (it holds the backups
// of another ROM of that name, or of one that is gone, and the newest ten of
// each save would be counted across both): the backups then stay where they
// are. True when no backup of oldBase is left behind (also when there was
// none); otherwise every backup or directory not renamed is in report with
// its path and the cause.
bool RenameBackups(const std::string& ramDir, const std::string& oldBase, const std::string& newBase,
                   OperationReport& report);

// Puts a backup back in place of its save in ramDir, keeping the current save
// first (as a transfer would). A path that is no backup of ramDir is refused
// with a problem in the report.
OperationReport RestoreBackup(const std::string& ramDir, const std::string& backupPath, std::time_t now);

}  // namespace cs
