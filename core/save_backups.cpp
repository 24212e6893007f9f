/*
 * Keeps dated copies of save files under the RAM directory's backup folder, one subfolder per ROM
 * base name. Before a save is overwritten, KeepBeforeReplacing copies it through KeepAsBackup, and
 * DropOldBackups then trims the oldest copies of that save. RestoreBackup runs the same steps
 * around its own copy, with the trimming last. The file name is the only record of which save a
 * backup belongs to and when it was taken, so listing, trimming, renaming and restoring all depend
 * on its form, save name plus stamp.
 */
#include "core/save_backups.h"

#include <algorithm>
#include <cstdio>

#include "core/errors.h"
#include "core/fields.h"
#include "core/file_compare.h"
#include "core/file_head.h"
#include "core/file_listing.h"
#include "core/paths.h"
#include "core/platform_fs.h"

namespace cs {

namespace {

constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

bool IsStamp(std::string_view text) {
  if (text.size() != kStampLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // Position 8 must hold the dash and the others digits. Only the shape is tested, not whether
    // the digits form a real date.
    if (i == 8 ? text[i] != '-' : !digit) return false;
  }
  return true;
}

// ramDir must end with a separator, since the folder name is appended directly.
std::string BackupRoot(const std::string& ramDir) { return ramDir + "backup" + fs::kSeparator; }

// Creates dir unless it is there; false when it still is not a directory.
bool EnsureDirectory(const std::string& dir) {
  if (fs::DirectoryExists(dir)) return true;
  (void)fs::CreateOneDirectory(dir);  // the test after it decides
  return fs::DirectoryExists(dir);
}

void ReportNotReplaced(OperationReport& report, const std::string& savePath, const std::string& why) {
  report.Add(savePath, "not replaced, because its backup could not be written: " + why);
}

// The backups of one save, oldest first.
std::vector<SaveBackup> BackupsOfSave(const std::string& ramDir, const std::string& saveName) {
  std::vector<SaveBackup> backups;
  // The folder holds the backups of every save with this base, for example Alpha.eep and
  // Alpha.sra, so those of the other saves are filtered out.
  for (SaveBackup& backup : ListBackups(ramDir, BaseNameOf(saveName))) {
    if (EqualsIgnoringCase(backup.saveName, saveName)) backups.push_back(std::move(backup));
  }
  // ListBackups gives the newest first; reversing puts the ones to delete at the front.
  std::reverse(backups.begin(), backups.end());
  return backups;
}

}  // namespace

std::string BackupDirectoryOf(const std::string& ramDir, const std::string& base) {
  return BackupRoot(ramDir) + base + fs::kSeparator;
}

std::string BackupStamp(std::time_t t) {
  const std::tm local = fs::LocalCalendarTime(t);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0. The zero-padded fixed widths make text order equal
  // to calendar order, which the sort in ListBackups relies on.
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string StampText(const std::string& stamp) {
  // Text of another form is returned unchanged; 20240101-120000 becomes 2024-01-01 12:00:00.
  if (!IsStamp(stamp)) return stamp;
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
         stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

std::vector<SaveBackup> ListBackups(const std::string& ramDir, const std::string& base) {
  std::vector<SaveBackup> backups;
  const std::string dir = BackupDirectoryOf(ramDir, base);
  if (base.empty() || !fs::DirectoryExists(dir)) return backups;
  for (const std::string& name : ListFiles(dir, "*")) {
    const std::size_t dot = name.rfind('.');
    // The last dot separates save name and stamp: "Alpha.eep.20240101-120000" splits into
    // "Alpha.eep" and "20240101-120000". Files without a save name or a valid stamp are passed
    // over.
    if (dot == std::string::npos || dot == 0 || !IsStamp(std::string_view(name).substr(dot + 1))) continue;
    SaveBackup backup;
    backup.path = dir + name;
    backup.saveName = name.substr(0, dot);
    backup.stamp = name.substr(dot + 1);
    // A backup whose length cannot be read is still listed, with bytes left at its default.
    if (const auto head = fs::FileLengthAndDate(backup.path)) backup.bytes = head->length;
    backups.push_back(std::move(backup));
  }
  std::sort(backups.begin(), backups.end(), [](const SaveBackup& a, const SaveBackup& b) {
    if (a.stamp != b.stamp) return a.stamp > b.stamp;
    return CompareIgnoringCase(a.saveName, b.saveName) < 0;
  });
  return backups;
}

// True means the caller may overwrite savePath: nothing was there, the contents are already the
// same, or a backup was written. False means the save must stay as it is, and the reason is in
// report.
bool KeepBeforeReplacing(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                         std::time_t now, OperationReport& report) {
  // The save on disk may differ from savePath in letter case; the backup is named after the file
  // found.
  const auto current = fs::FindIgnoringCase(savePath);
  if (!current || !fs::FileExists(*current)) return true;  // nothing there to lose
  try {
    // Identical contents lose nothing, so no backup is made that would push an older, different
    // one out.
    if (SameContents(*current, replacement)) return true;
  } catch (const FileSystemError& error) {
    ReportNotReplaced(report, savePath, error.what());
    return false;
  }
  const BackupOutcome kept = KeepAsBackup(ramDir, *current, FileNamePart(*current), now);
  if (kept.path.empty()) {
    ReportNotReplaced(report, savePath, kept.whyNot);
    return false;
  }
  return true;
}

BackupOutcome KeepAsBackup(const std::string& ramDir, const std::string& source, const std::string& saveName,
                           std::time_t now) {
  const std::string dir = BackupDirectoryOf(ramDir, BaseNameOf(saveName));
  // The root comes first because each call creates a single directory level.
  if (!EnsureDirectory(BackupRoot(ramDir)) || !EnsureDirectory(dir)) return {{}, dir + " cannot be created"};
  // Two replacements within one second keep both old files: the later one
  // takes the next free second, so names stay in the order they were taken.
  std::string target;
  // Tries the stamps from now to now + 59. The test for a free name matters because
  // CopyFileReplacing would overwrite an earlier backup.
  for (std::time_t t = now; t < now + 60; ++t) {
    const std::string candidate = dir + saveName + "." + BackupStamp(t);
    if (!fs::FindIgnoringCase(candidate)) {
      target = candidate;
      break;
    }
  }
  if (target.empty()) return {{}, dir + " has no free backup name for this second"};
  if (const fs::FileOutcome kept = fs::CopyFileReplacing(source, target); !kept) {
    return {{}, kept.path() + ": " + kept.cause()};
  }
  return {target, {}};
}

void DropOldBackups(const std::string& ramDir, const std::string& saveName, OperationReport& report) {
  const std::vector<SaveBackup> backups = BackupsOfSave(ramDir, saveName);
  // This return also protects the loop bound: with fewer backups than kBackupsKept the unsigned
  // subtraction would wrap to a huge count.
  if (backups.size() <= kBackupsKept) return;
  for (std::size_t i = 0; i < backups.size() - kBackupsKept; ++i) {
    // A failed deletion is reported and the loop goes on to the next one.
    if (const fs::FileOutcome removed = fs::RemoveFile(backups[i].path); !removed) {
      report.Add(backups[i].path, "old backup could not be deleted: " + removed.cause());
    }
  }
}

bool BackUpBeforeReplacing(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                           std::time_t now, OperationReport& report) {
  if (!KeepBeforeReplacing(ramDir, savePath, replacement, now, report)) return false;
  // The name is looked up on disk because KeepAsBackup derived the folder from that spelling, and
  // a case-sensitive file system would not find the folder under another.
  DropOldBackups(ramDir, FileNamePart(fs::FindIgnoringCase(savePath).value_or(savePath)), report);
  return true;
}

std::optional<std::string> ExistingBackupDirectory(const std::string& ramDir, const std::string& base) {
  if (base.empty()) return std::nullopt;
  const auto found = fs::FindIgnoringCase(BackupRoot(ramDir) + base);
  if (!found || !fs::DirectoryExists(*found)) return std::nullopt;
  // Returns the folder as spelled on disk, which may differ from base in case.
  return *found + fs::kSeparator;
}

bool RenameBackups(const std::string& ramDir, const std::string& oldBase, const std::string& newBase,
                   OperationReport& report) {
  const std::optional<std::string> oldDir = ExistingBackupDirectory(ramDir, oldBase);
  if (!oldDir) return true;
  const std::string newDir = BackupDirectoryOf(ramDir, newBase);
  if (const auto taken = fs::FindIgnoringCase(BackupRoot(ramDir) + newBase)) {
    // A change such as "alpha" to "Alpha" finds the old folder itself, so it is told apart from a
    // folder of another ROM.
    const bool itself = *taken + fs::kSeparator == *oldDir;
    report.Add(*oldDir, itself ? "backups not renamed: the new name differs from the old one only in letter case"
                               : "backups not renamed: " + *taken + fs::kSeparator +
                                     " exists already, and the backups of two ROMs are not mixed");
    return false;
  }
  // The directory first: when it cannot be renamed, nothing has changed.
  if (const fs::FileOutcome moved =
          fs::RenameEntry(oldDir->substr(0, oldDir->size() - 1), newDir.substr(0, newDir.size() - 1));
      !moved) {
    report.Add(*oldDir, "backups not renamed: " + moved.path() + ": " + moved.cause());
    return false;
  }
  bool complete = true;
  // A backup is named after its save and stamp ("Alpha.eep.20240101-120000"), so more than one extension follows the
  // base.
  for (const std::string& name : ListFiles(newDir, LiteralPattern(oldBase) + ".*")) {
    // Everything after the old base is kept: renaming Alpha to Beta turns
    // "Alpha.eep.20240101-120000" into "Beta.eep.20240101-120000".
    if (const fs::FileOutcome renamed = fs::RenameEntry(newDir + name, newDir + newBase + name.substr(oldBase.size()));
        !renamed) {
      report.Add(newDir + name, "backup not renamed: " + renamed.path() + ": " + renamed.cause());
      // The remaining backups are still tried; the false result tells the caller that some kept
      // the old base.
      complete = false;
    }
  }
  return complete;
}

OperationReport RestoreBackup(const std::string& ramDir, const std::string& backupPath, std::time_t now) {
  OperationReport report;
  report.filesTotal = 1;
  const std::string name = FileNamePart(backupPath);
  const std::size_t dot = name.rfind('.');
  const std::string saveName = dot == std::string::npos ? std::string() : name.substr(0, dot);
  // The path must lie in the very folder its own name leads to, so a file elsewhere is turned down
  // even with a valid stamp. Without a dot saveName is empty, and the later tests are not reached.
  const bool isBackup = !saveName.empty() && IsStamp(std::string_view(name).substr(dot + 1)) &&
                        EqualsIgnoringCase(DirectoryPart(backupPath), BackupDirectoryOf(ramDir, BaseNameOf(saveName)));
  if (!isBackup) {
    report.Add(backupPath, "not a save backup in " + BackupRoot(ramDir));
    return report;
  }
  if (!fs::FileExists(backupPath)) {
    report.Add(backupPath, "no such backup");
    return report;
  }
  const std::string savePath = ramDir + saveName;
  // The current save is backed up first, so a restore can itself be undone. If that fails, the
  // save is left alone and filesDone is not set to 1.
  if (!KeepBeforeReplacing(ramDir, savePath, backupPath, now, report)) return report;
  if (const fs::FileOutcome restored = fs::CopyFileReplacing(backupPath, savePath); !restored) {
    report.Add(savePath, "could not be replaced by " + backupPath + ": " + restored.cause());
    return report;
  }
  report.filesDone = 1;
  // Only now: the backup put back may itself be the oldest of the ones kept.
  DropOldBackups(ramDir, FileNamePart(fs::FindIgnoringCase(savePath).value_or(savePath)), report);
  return report;
}

}  // namespace cs
