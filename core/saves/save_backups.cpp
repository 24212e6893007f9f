/*
 * Keeps, lists, renames and restores dated copies of saves. Whatever replaces a save goes through
 * KeepCurrentSave, which lets the replacement go ahead only when the save is absent, has the same
 * bytes already or has been copied by MakeBackup. ListBackups reads the folder back and is the
 * base both for choosing a free name and for deleting old backups, so a name it does not accept is
 * neither counted nor deleted. Old backups go only after the new one is written. Symbolic links
 * are refused or skipped throughout.
 */
#include "core/saves/save_backups.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "core/files/file_compare.h"
#include "core/files/file_listing.h"
#include "core/files/side_files.h"
#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"

namespace cs {

namespace {

constexpr std::size_t kStampLength = 15;   // YYYYMMDD-HHMMSS
// Six digits also keep the counter within 32 bits while ParseStamp adds it up; FreeBackupName
// stops at the same limit.
constexpr std::size_t kCounterDigits = 6;  // a million backups of one save in one second will do

struct ParsedStamp {
  std::string second;  // YYYYMMDD-HHMMSS
  std::uint32_t counter = 0;
};

// The stamp of a backup name: the second, and "-N" (N from 1, no leading 0) after it.
std::optional<ParsedStamp> ParseStamp(std::string_view text) {
  if (text.size() < kStampLength) return std::nullopt;
  for (std::size_t i = 0; i < kStampLength; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (i == 8 ? text[i] != '-' : !digit) return std::nullopt;
  }
  ParsedStamp parsed{std::string(text.substr(0, kStampLength))};
  if (text.size() == kStampLength) return parsed;
  const std::string_view counter = text.substr(kStampLength);
  // The text after the second has to be a dash and one to six digits not starting with 0.
  // "20240102-030405-12" gives counter 12; "-0" and "-012" are refused, so each counter has one
  // spelling and no counter at all means 0.
  if (counter.size() < 2 || counter.size() > kCounterDigits + 1 || counter[0] != '-' || counter[1] == '0') {
    return std::nullopt;
  }
  for (const char c : counter.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    parsed.counter = parsed.counter * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return parsed;
}

bool IsStamp(std::string_view text) { return ParseStamp(text).has_value(); }

std::string BackupRoot(const std::string& ramDir) { return RamFolder(ramDir, kBackupFolder); }

// On POSIX systems a path ending in a slash is looked up through a link to the folder behind it,
// so the tests for a link need the bare name.
std::string WithoutTrailingSeparator(const std::string& dir) {
  return !dir.empty() && fs::IsSeparator(dir.back()) ? dir.substr(0, dir.size() - 1) : dir;
}

// Why dir may not hold backups (a symbolic link, which could lead the backups
// and the deletes of old ones into any folder); empty when it may.
std::string WhyNotABackupFolder(const std::string& dir) {
  if (fs::IsSymbolicLink(WithoutTrailingSeparator(dir))) return dir + " is a symbolic link, which backups never follow";
  return {};
}

// Creates dir unless it is there; false when it still is not a directory.
bool EnsureDirectory(const std::string& dir) {
  if (fs::DirectoryExists(dir)) return true;
  (void)fs::CreateOneDirectory(dir);  // the test after it decides
  // Testing again, rather than trusting the result of the creation, also accepts a folder that
  // something else created in between.
  return fs::DirectoryExists(dir);
}

void ReportNotReplaced(OperationReport& report, const std::string& savePath, const std::string& why) {
  report.Add(savePath, "not replaced, because its backup could not be written: " + why);
}

// The backups of one save in base's folder, oldest first.
std::vector<SaveBackup> BackupsOfSave(const std::string& ramDir, const std::string& base, const std::string& saveName) {
  // The folder is shared by all saves of the base, such as "Game.eep" and "Game.mpk", so each save
  // is picked out by name and has its own ten.
  std::vector<SaveBackup> backups;
  for (SaveBackup& backup : ListBackups(ramDir, base)) {
    if (EqualsIgnoringCase(backup.saveName, saveName)) backups.push_back(std::move(backup));
  }
  std::reverse(backups.begin(), backups.end());
  return backups;
}

// The oldest backups of saveName beyond the newest kBackupsKept, never justMade.
void DropOldBackupsIn(const std::string& ramDir, const std::string& base, const std::string& saveName,
                      OperationReport& report, const std::string& justMade) {
  // The backup just made is taken out by path, not by its place in the order: after the clock goes
  // back, its stamp can be older than the others and it would be the first to go.
  std::vector<SaveBackup> backups = BackupsOfSave(ramDir, base, saveName);
  backups.erase(
      std::remove_if(backups.begin(), backups.end(), [&](const SaveBackup& backup) { return backup.path == justMade; }),
      backups.end());
  // The backup just made fills one of the ten places. With 12 backups including it, 11 others
  // remain, 9 may stay and the 2 oldest are deleted.
  const std::size_t others = justMade.empty() ? kBackupsKept : kBackupsKept - 1;
  // Also guards the subtraction below, which is unsigned and would wrap to a huge number with
  // fewer backups than that.
  if (backups.size() <= others) return;
  for (std::size_t i = 0; i < backups.size() - others; ++i) {
    if (const fs::FileOutcome removed = fs::RemoveFile(backups[i].path); !removed) {
      report.Add(backups[i].path, "old backup could not be deleted: " + removed.Cause());
    }
  }
}

// The first free name for a backup of saveName in dir taken at now: past the
// counters of that second among backups (and other files) there already.
std::optional<std::string> FreeBackupName(const std::string& ramDir, const std::string& base, const std::string& dir,
                                          const std::string& saveName, std::time_t now) {
  const std::string second = BackupStamp(now);
  std::uint32_t counter = 0;
  for (const SaveBackup& backup : BackupsOfSave(ramDir, base, saveName)) {
    // Goes past the highest counter instead of filling gaps, so a later backup sorts as newer.
    // With the plain second and "-3" there already, the next one is "-4".
    if (backup.stamp.compare(0, kStampLength, second) == 0) counter = std::max(counter, backup.counter + 1);
  }
  // A file of that name that is no backup (a link, a folder) is passed over.
  for (std::uint32_t tries = 0; tries < 1000 && counter < 1000000; ++tries, ++counter) {
    const std::string candidate =
        dir + saveName + "." + second + (counter == 0 ? std::string() : "-" + std::to_string(counter));
    if (!fs::FindIgnoringCase(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

// Only builds the text and creates nothing. An empty base would yield the backup root itself,
// which is why the callers that touch the disk test for it.
std::string BackupDirectoryOf(const std::string& ramDir, const std::string& base) {
  return BackupRoot(ramDir) + base + fs::kSeparator;
}

// The fields have fixed widths, largest unit first, so comparing two stamps as text compares their
// times; StampBefore relies on this.
std::string BackupStamp(std::time_t t) {
  const std::tm local = fs::LocalCalendarTime(t);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// "20240102-030405-2" becomes "2024-01-02 03:04:05 (2)". Text that is no stamp comes back
// unchanged.
std::string StampText(const std::string& stamp) {
  const std::optional<ParsedStamp> parsed = ParseStamp(stamp);
  if (!parsed) return stamp;
  const std::string& t = parsed->second;
  std::string text = t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + " " + t.substr(9, 2) + ":" +
                     t.substr(11, 2) + ":" + t.substr(13, 2);
  if (parsed->counter != 0) text += " (" + std::to_string(parsed->counter) + ")";
  return text;
}

// The counter is compared as a number, because as text "-10" would come before "-9". If either
// side is no stamp, plain text order decides.
bool StampBefore(const std::string& a, const std::string& b) {
  const std::optional<ParsedStamp> pa = ParseStamp(a);
  const std::optional<ParsedStamp> pb = ParseStamp(b);
  if (!pa || !pb) return a < b;
  if (pa->second != pb->second) return pa->second < pb->second;
  return pa->counter < pb->counter;
}

std::vector<SaveBackup> ListBackups(const std::string& ramDir, const std::string& base) {
  std::vector<SaveBackup> backups;
  const std::string dir = BackupDirectoryOf(ramDir, base);
  if (base.empty()) return backups;
  // The root is tested as well as the base's folder, since a link at either level would lead the
  // listing elsewhere. This throws instead of returning an empty list, so a caller cannot take it
  // for "no backups".
  for (const std::string& folder : {BackupRoot(ramDir), dir}) {
    if (!WhyNotABackupFolder(folder).empty()) {
      throw FileSystemError(folder, "it is a symbolic link, which backups never follow");
    }
  }
  if (!fs::DirectoryExists(dir)) return backups;
  for (const std::string& name : ListFiles(dir, "*")) {
    // The stamp contains no dot, so the last dot parts it from the save name:
    // "Game.eep.20240102-030405" gives "Game.eep" and the stamp. A name with nothing before that
    // dot is skipped.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    const std::optional<ParsedStamp> stamp = ParseStamp(std::string_view(name).substr(dot + 1));
    // A link is no backup this program made: never read, counted or deleted as one.
    if (!stamp || fs::IsSymbolicLink(dir + name)) continue;
    SaveBackup backup;
    backup.path = dir + name;
    backup.saveName = name.substr(0, dot);
    backup.stamp = name.substr(dot + 1);
    backup.counter = stamp->counter;
    // A file gone since the listing stays in the list with 0 bytes.
    if (const auto head = fs::FileLengthAndDate(backup.path)) backup.bytes = head->length;
    backups.push_back(std::move(backup));
  }
  std::sort(backups.begin(), backups.end(), [](const SaveBackup& a, const SaveBackup& b) {
    // The arguments are swapped to put the newest first; BackupsOfSave reverses this order to get
    // the oldest first.
    if (a.stamp != b.stamp) return StampBefore(b.stamp, a.stamp);
    return CompareIgnoringCase(a.saveName, b.saveName) < 0;
  });
  return backups;
}

namespace {

// A copy of file in base's backup folder under saveName and the stamp of now
// (with a counter when a backup of that save has that second already); its
// path, or nullopt with the problem in report (path: file).
// Copies file, or writes contents when given (file then only names it in the report).
std::optional<std::string> MakeBackup(const std::string& ramDir, const std::string& base, const std::string& file,
                                      std::time_t now, OperationReport& report, const std::string& saveName,
                                      const std::string* contents = nullptr) {
  const std::string name = saveName.empty() ? FileNamePart(file) : saveName;
  const std::string root = BackupRoot(ramDir);
  const std::string dir = BackupDirectoryOf(ramDir, base);
  // Lets every failure below be reported and returned in one statement, with the source file as
  // the path.
  const auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    report.Add(file, why);
    return std::nullopt;
  };
  if (base.empty() || name.empty()) return refuse("it has no base name to keep it under");
  // The root comes first because EnsureDirectory makes one level at a time. Each folder is tested
  // for a link before anything is created in it.
  for (const std::string& folder : {root, dir}) {
    if (const std::string why = WhyNotABackupFolder(folder); !why.empty()) return refuse(why);
    if (!EnsureDirectory(folder)) return refuse(folder + " cannot be created");
  }
  // What an interrupted backup left there goes, as in every folder a copy writes to.
  fs::RemoveStaleTemporaryFiles(dir);
  std::optional<std::string> target;
  try {
    // Looking for a name lists the folder, which throws when it cannot be read; here that becomes
    // a refusal like the others.
    target = FreeBackupName(ramDir, base, dir, name, now);
  } catch (const FileSystemError& error) {
    return refuse(error.what());
  }
  if (!target) return refuse(dir + " has no free backup name for this second");
  if (contents != nullptr) {
    try {
      fs::WriteFileAtomically(*target, *contents);
    } catch (const FileSystemError& error) {
      return refuse(error.what());
    }
  } else if (const fs::FileOutcome kept = fs::CopyFileReplacing(file, *target); !kept) {
    return refuse(kept.Path() + ": " + kept.Cause());
  }
  return target;
}

// The default refuses, so returning an empty KeptSave means that the save must stay as it is.
struct KeptSave {
  bool mayReplace = false;
  std::string backup;  // the backup made; empty when none was needed
};

// Finds the save without regard to letter case, so a file spelled differently from savePath is
// kept too. On a refusal the cause is in report under savePath.
KeptSave KeepCurrentSave(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                         std::time_t now, OperationReport& report) {
  const auto current = fs::FindIgnoringCase(savePath);
  if (!current || !fs::FileExists(*current)) return {true, {}};  // nothing there to lose
  try {
    // Equal bytes need no backup: the replacement would lose nothing, and repeated transfers would
    // otherwise push real older states out of the ten.
    if (SameContents(*current, replacement)) return {true, {}};
  } catch (const FileSystemError& error) {
    // When the files cannot be compared, it is unknown whether something would be lost, so the
    // replacement is refused.
    ReportNotReplaced(report, savePath, error.what());
    return {};
  }
  const std::string saveName = FileNamePart(*current);
  // MakeBackup reports under the path of the file it copies, so its problems are gathered apart
  // and passed on under savePath.
  OperationReport made;
  const std::optional<std::string> backup = MakeBackup(ramDir, BaseNameOf(saveName), *current, now, made, {});
  // The problem names the save as the caller knows it.
  for (FileProblem& problem : made.problems) ReportNotReplaced(report, savePath, problem.cause);
  if (!backup) return {};
  return {true, *backup};
}

}  // namespace

// Exactly one field of the result is filled: the path on success, the cause otherwise. With
// contents given, those bytes are written and source is not read. Older backups are not deleted
// here; that is left to DropOldBackups.
BackupOutcome KeepAsBackup(const std::string& ramDir, const std::string& source, const std::string& saveName,
                           std::time_t now, const std::string* contents) {
  OperationReport made;
  if (const std::optional<std::string> path =
          MakeBackup(ramDir, BaseNameOf(saveName), source, now, made, saveName, contents)) {
    return {*path, {}};
  }
  return {{}, made.problems.empty() ? std::string("it could not be written") : made.problems[0].cause};
}

bool KeepBeforeReplacing(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                         std::time_t now, OperationReport& report) {
  return KeepCurrentSave(ramDir, savePath, replacement, now, report).mayReplace;
}

// With justMade empty the newest ten stay; with a path, that backup and the newest nine others.
void DropOldBackups(const std::string& ramDir, const std::string& saveName, OperationReport& report,
                    const std::string& justMade) {
  DropOldBackupsIn(ramDir, BaseNameOf(saveName), saveName, report, justMade);
}

bool BackUpBeforeReplacing(const std::string& ramDir, const std::string& savePath, const std::string& replacement,
                           std::time_t now, OperationReport& report) {
  const KeptSave kept = KeepCurrentSave(ramDir, savePath, replacement, now, report);
  if (!kept.mayReplace) return false;
  // Takes the name as spelled on disk, falling back to savePath when there is no such file. An old
  // backup that cannot be deleted is reported but does not stop the replacement.
  DropOldBackups(ramDir, FileNamePart(fs::FindIgnoringCase(savePath).value_or(savePath)), report, kept.backup);
  return true;
}

std::optional<std::string> ExistingBackupDirectory(const std::string& ramDir, const std::string& base) {
  // With an empty base the search would find the backup root itself, and a caller would treat the
  // folders of all ROMs as one.
  if (base.empty()) return std::nullopt;
  const auto found = fs::FindIgnoringCase(BackupRoot(ramDir) + base);
  if (!found || !fs::DirectoryExists(*found)) return std::nullopt;
  return *found + fs::kSeparator;
}

// Renames the folder first and then the files in it, calling afterEach after every rename that
// worked. If it stops between the two, the folder has the new name while files in it still have
// the old one; a call with resuming set picks up from there.
bool RenameBackups(const std::string& ramDir, const std::string& oldBase, const std::string& newBase,
                   OperationReport& report, bool resuming, const std::function<void()>& afterEach) {
  const std::optional<std::string> oldDir = ExistingBackupDirectory(ramDir, oldBase);
  const std::string newDir = BackupDirectoryOf(ramDir, newBase);
  const auto renameBackupsIn = [&](const std::string& dir) {
    bool complete = true;
    for (const std::string& name : ListFiles(dir, LiteralPattern(oldBase) + ".*")) {
      // Swaps only the leading base and keeps the rest: from "Old" to "New",
      // "Old.eep.20240102-030405" becomes "New.eep.20240102-030405". One failure does not stop the
      // others, it only makes the result false.
      if (const fs::FileOutcome renamed = fs::RenameEntry(dir + name, dir + newBase + name.substr(oldBase.size()));
          !renamed) {
        report.Add(dir + name, "backup not renamed: " + renamed.Path() + ": " + renamed.Cause());
        complete = false;
      } else if (afterEach) {
        afterEach();
      }
    }
    return complete;
  };
  if (!oldDir) {
    // Stopped after the folder was renamed: the backups in it follow now.
    const auto renamedDir = ExistingBackupDirectory(ramDir, newBase);
    // Without resuming, a missing old folder means there was nothing to rename, and a folder under
    // the new name belongs to another ROM and is left alone.
    if (!resuming || !renamedDir || fs::IsSymbolicLink(WithoutTrailingSeparator(*renamedDir))) return true;
    return renameBackupsIn(*renamedDir);
  }
  if (fs::IsSymbolicLink(WithoutTrailingSeparator(*oldDir))) {
    report.Add(*oldDir, "backups not renamed: " + *oldDir + " is a symbolic link, which backups never follow");
    return false;
  }
  // Any entry of that name blocks the rename, a file as well as a folder. As the search ignores
  // letter case, going from "game" to "Game" finds the old folder itself, which gets its own
  // message.
  if (const auto taken = fs::FindIgnoringCase(BackupRoot(ramDir) + newBase)) {
    const bool itself = *taken + fs::kSeparator == *oldDir;
    report.Add(*oldDir, itself ? "backups not renamed: the new name differs from the old one only in letter case"
                               : "backups not renamed: " + *taken + fs::kSeparator +
                                     " exists already, and the backups of two ROMs are not mixed");
    return false;
  }
  // The directory first: when it cannot be renamed, nothing has changed.
  if (const fs::FileOutcome moved =
          fs::RenameEntry(WithoutTrailingSeparator(*oldDir), WithoutTrailingSeparator(newDir));
      !moved) {
    report.Add(*oldDir, "backups not renamed: " + moved.Path() + ": " + moved.Cause());
    return false;
  }
  if (afterEach) afterEach();
  return renameBackupsIn(newDir);
}

// Checks the path in full before touching the save, then keeps the current save, copies the backup
// over it and only at the end deletes old backups. Each way out before the copy has succeeded
// leaves a problem in report.
void PutBackBackup(const std::string& ramDir, const std::string& backupPath, std::time_t now, OperationReport& report) {
  report.filesTotal += 1;
  const std::string name = FileNamePart(backupPath);
  const std::size_t dot = name.rfind('.');
  const std::string saveName = dot == std::string::npos ? std::string() : name.substr(0, dot);
  // The name alone is not enough: the file must also lie in the folder that belongs to its own
  // save name, so "Game.eep.20240102-030405" is accepted only in the backup folder of "Game".
  const bool isBackup = !saveName.empty() && IsStamp(std::string_view(name).substr(dot + 1)) &&
                        EqualsIgnoringCase(DirectoryPart(backupPath), BackupDirectoryOf(ramDir, BaseNameOf(saveName)));
  if (!isBackup) {
    report.Add(backupPath, "not a save backup in " + BackupRoot(ramDir));
    return;
  }
  for (const std::string& link : {DirectoryPart(backupPath), backupPath}) {
    if (fs::IsSymbolicLink(WithoutTrailingSeparator(link))) {
      report.Add(backupPath, "not restored: " + link + " is a symbolic link, which backups never follow");
      return;
    }
  }
  if (!fs::FileExists(backupPath)) {
    report.Add(backupPath, "no such backup");
    return;
  }
  const std::string savePath = ramDir + saveName;
  // BackUpBeforeReplacing would not do here, as it deletes old backups at once. With ten there and
  // the oldest being restored, keeping the current save makes eleven, and the one to be read next
  // would be deleted.
  const KeptSave kept = KeepCurrentSave(ramDir, savePath, backupPath, now, report);
  if (!kept.mayReplace) return;
  if (const fs::FileOutcome restored = fs::CopyFileReplacing(backupPath, savePath); !restored) {
    report.Add(savePath, "could not be replaced by " + backupPath + ": " + restored.Cause());
    return;
  }
  // Counted as done before the clean-up, so an old backup that cannot be deleted adds a problem
  // but leaves the restore a success.
  report.filesDone = 1;
  // Only now: the backup put back may itself be the oldest of the ones kept.
  DropOldBackups(ramDir, FileNamePart(fs::FindIgnoringCase(savePath).value_or(savePath)), report, kept.backup);
}

}  // namespace cs
