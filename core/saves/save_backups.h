#pragma once
// Backups of the saves in RamDir. Before a save is replaced by a copy from the
// zip disk, and only when the two differ, the old file is kept as
// RamDir/backup/<base>/<file name>.<YYYYMMDD-HHMMSS> (local time of the
// replacement); a second backup of that save within the same second takes
// "-1", the next "-2", and so on. The newest kBackupsKept of each save file
// stay, older ones go, by the order of their stamps (second, then counter),
// which is the order they were taken in. The backups lie in a sub-directory,
// so no listing of RamDir shows them as side files and no transfer takes them
// to the disk. A backup folder or backup file that is a symbolic link is
// never followed: it is refused, named in the report.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/operation_report.h"

namespace cs {

inline constexpr std::size_t kBackupsKept = 10;

// RamDir + "backup" + separator + base + separator.
std::string BackupDirectoryOf(const std::string& ramDir, const std::string& base);

// "YYYYMMDD-HHMMSS" of t in local time.
std::string BackupStamp(std::time_t t);

struct SaveBackup {
  std::string path;           // the backup file
  std::string saveName;       // the save it was taken of, "Game.eep"
  std::string stamp;          // "YYYYMMDD-HHMMSS", or "YYYYMMDD-HHMMSS-N" for the (N+1)th of that second
  std::uint32_t counter = 0;  // the N of the stamp, 0 for none
  std::uint64_t bytes = 0;
};

// "YYYY-MM-DD HH:MM:SS" of a stamp, as the lists show it; "... HH:MM:SS (N)"
// for one with a counter.
std::string StampText(const std::string& stamp);

// True when a is an older stamp than b (the second first, then the counter).
bool StampBefore(const std::string& a, const std::string& b);

// The backups of every save of base, newest first (then by save name).
// Empty when there are none. A backup file that is a symbolic link is none.
// Throws FileSystemError when the backup directory exists but cannot be read,
// or is a symbolic link.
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
// replaced, or a save on the zip disk before it is deleted. Its stamp is the
// second of now, with the next counter when a backup of that save has that
// second already, so the stamps of one save only grow and never lie ahead of
// now; the stale temporary files of interrupted copies in the backup folder
// go first. A backup folder that is a symbolic link is refused. Old backups
// stay: DropOldBackups with the path made follows. With contents given, the
// backup holds those bytes (a save in another form than source's, as it would
// come home) and source only names it.
BackupOutcome KeepAsBackup(const std::string& ramDir, const std::string& source, const std::string& saveName,
                           std::time_t now, const std::string* contents = nullptr);

// Deletes the backups of saveName beyond the newest kBackupsKept, never
// justMade (the backup taken now, which a clock set back can make the oldest
// by its stamp); a backup that cannot be deleted goes into report.
void DropOldBackups(const std::string& ramDir, const std::string& saveName, OperationReport& report,
                    const std::string& justMade = {});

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
// its path and the cause. A backup folder that is a symbolic link is not
// renamed. resuming finishes a rename that was stopped after the folder got
// its new name: the backups in it still named after oldBase take newBase.
// afterEach is called after each folder or file renamed.
bool RenameBackups(const std::string& ramDir, const std::string& oldBase, const std::string& newBase,
                   OperationReport& report, bool resuming = false, const std::function<void()>& afterEach = {});

// Puts a backup back in place of its save in ramDir, keeping the current save
// first (as a transfer would), for a caller that holds the collection lock.
// A path that is no backup of ramDir is refused with a problem in report.
void PutBackBackup(const std::string& ramDir, const std::string& backupPath, std::time_t now, OperationReport& report);

}  // namespace cs
