#include "core/transfers/rom_rename.h"

#include <memory>

#include "core/files/collection_lock.h"
#include "core/files/file_sets.h"
#include "core/files/side_files.h"
#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/name_rules.h"
#include "core/rom/rom_operand.h"
#include "core/saves/save_backups.h"
#include "core/settings/place_settings.h"

namespace cs {

namespace {

constexpr std::size_t kRamDirStep = 1;     // in the order of RenameFolders
constexpr std::size_t kFirstPictures = 2;  // screens, then boxart

std::function<void()>& StepHook() {
  static std::function<void()> hook;
  return hook;
}

void StepDone() {
  if (StepHook()) StepHook()();
}

std::vector<std::string> FoldersOf(const std::string& romDir, const std::string& ramDir) {
  return {romDir, ramDir, RamFolder(ramDir, kScreensFolder), RamFolder(ramDir, kBoxartFolder)};
}

// The steps of a rename after its journal: each folder in turn, whatever the
// one before did, the backups right after RamDir. resuming: a journal's
// rename, finished after it was stopped.
void RenameInFolders(const RenameJournal& rename, const std::string& ramDir, bool resuming, RomRename& result) {
  const std::string romName = FileNamePart(rename.romPath);
  const std::vector<std::string> dirs = FoldersOf(DirectoryPart(rename.romPath), ramDir);
  const std::function<void()> afterEach = StepDone;
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    bool renamed = true;
    if (ramDir.empty() && i >= kRamDirStep) {
      // No RamDir configured: no saves to follow the ROM.
    } else if (i >= kFirstPictures && !fs::DirectoryExists(dirs[i])) {
      // Most collections have no pictures of one kind: nothing to rename there.
    } else {
      try {
        renamed = RenameFileSet(rename.oldBase, rename.newBase, dirs[i], result.report, romName, afterEach);
      } catch (const FileSystemError& error) {
        ++result.report.filesTotal;
        result.report.Add(error.Path(), "not renamed: " + error.Cause());
        renamed = false;
      }
    }
    result.folders.push_back({dirs[i], renamed});
    if (i != kRamDirStep) continue;
    if (ramDir.empty()) {
      result.backupsRenamed = true;
    } else if (renamed) {
      try {
        result.backupsRenamed =
            RenameBackups(ramDir, rename.oldBase, rename.newBase, result.report, resuming, afterEach);
      } catch (const FileSystemError& error) {
        result.report.Add(error.Path(), "backups not renamed: " + error.Cause());
      }
    } else if (const auto kept = ExistingBackupDirectory(ramDir, rename.oldBase)) {
      result.report.Add(*kept, "backups not renamed, because the saves in " + ramDir + " were not all renamed");
    } else {
      result.backupsRenamed = true;
    }
  }
}

// Removes the journal after the last step; one that stays is reported (the
// next command would do the rename's steps once more, which finds nothing left).
void RemoveJournal(const std::string& ramDir, OperationReport& report) {
  const std::string path = RenameJournalPath(ramDir);
  if (const fs::FileOutcome removed = fs::RemoveFile(path); !removed) {
    report.Add(path, "the record of the rename could not be removed: " + removed.Cause());
  }
}

}  // namespace

std::vector<std::string> RenameFolders(const Places& places, const std::string& romPath) {
  return FoldersOf(DirectoryPart(romPath), places.ramDir);
}

std::optional<FinishedRename> FinishInterruptedRename(const std::string& ramDir, OperationReport& report) {
  if (ramDir.empty()) return std::nullopt;
  const std::string path = RenameJournalPath(ramDir);
  // The journal is only ever written under this very name, so it is looked
  // up as such: a search in any letter case would read the whole RAM
  // directory at every start and at the start of every change.
  if (!fs::FileLengthAndDate(path)) return std::nullopt;
  std::optional<RenameJournal> journal;
  try {
    journal = ParseRenameJournal(fs::ReadWholeFile(path));
  } catch (const FileSystemError& error) {
    report.Add(path, "a rename stopped half-way cannot be finished, its record cannot be read: " + error.Cause());
    return std::nullopt;
  }
  if (!journal) {
    report.Add(path, "not the record of a rename; it is removed");
    RemoveJournal(ramDir, report);
    return std::nullopt;
  }
  FinishedRename finished{*journal, {}};
  RenameInFolders(*journal, ramDir, true, finished.outcome);
  RemoveJournal(ramDir, finished.outcome.report);
  for (const FileProblem& problem : finished.outcome.report.problems) report.Add(problem.path, problem.cause);
  report.Note(journal->romPath, "the rename to \"" + journal->newBase + "\", stopped half-way before, is finished now");
  return finished;
}

OperationReport FinishInterruptedRenameAtStart(const std::string& ramDir) {
  OperationReport report;
  const CollectionLock lock(ramDir);
  if (lock.Granted() && lock.Outermost()) FinishInterruptedRename(ramDir, report);
  return report;
}

void SetRenameStepHook(std::function<void()> hook) { StepHook() = std::move(hook); }

RomRename RenameRomEverywhere(const Places& places, const std::string& romPath, const std::string& newBase) {
  RomRename result;
  // A name that is not one plain file name would move files out of their
  // directory or make names some systems cannot hold: refuse it whole.
  if (!IsAcceptableBaseName(newBase)) {
    result.refused = true;
    return result;
  }
  if (romPath.empty()) {
    result.unchanged = true;
    return result;
  }
  const std::string oldBase = BaseNameOf(romPath);
  // ".*" alone would name the files of no ROM.
  if (oldBase.empty()) {
    result.report.Add(romPath, "not renamed: " + WhyNoBaseName(romPath));
    return result;
  }
  // Without a RAM directory its folders would be those of the working directory.
  if (places.ramDir.empty()) {
    result.report.Add(romPath, std::string("not renamed: ") + kNoRamDirConfigured);
    return result;
  }
  // Two renames at once would split the set between their two new names.
  const CollectionLock lock(places.ramDir);
  if (!lock.Granted()) {
    ++result.report.filesTotal;
    result.report.Add(places.ramDir, kCollectionBusy);
    return result;
  }
  if (lock.Outermost()) {
    if (std::optional<FinishedRename> finished = FinishInterruptedRename(places.ramDir, result.report)) {
      const RenameJournal& done = finished->journal;
      const bool sameRename = DirectoryPart(done.romPath) == DirectoryPart(romPath) && done.newBase == newBase &&
                              (oldBase == done.oldBase || oldBase == done.newBase);
      if (sameRename) {
        result.folders = std::move(finished->outcome.folders);
        result.backupsRenamed = finished->outcome.backupsRenamed;
        result.report.filesDone += finished->outcome.report.filesDone;
        result.report.filesTotal += finished->outcome.report.filesTotal;
        return result;
      }
    }
  }
  if (oldBase == newBase) {
    result.unchanged = true;
    return result;
  }
  if (!fs::FileExists(romPath)) {
    ++result.report.filesTotal;
    result.report.Add(romPath, "not renamed: the ROM file is not there (any more)");
    return result;
  }
  const RenameJournal rename{romPath, oldBase, newBase};
  if (!places.ramDir.empty()) {
    try {
      WriteRenameJournal(places.ramDir, rename);
    } catch (const FileSystemError& error) {
      ++result.report.filesTotal;
      result.report.Add(romPath, "not renamed: the rename cannot be recorded in " + places.ramDir +
                                     " to be finished if it is stopped: " + error.what());
      return result;
    }
    StepDone();
  }
  RenameInFolders(rename, places.ramDir, false, result);
  if (!places.ramDir.empty()) RemoveJournal(places.ramDir, result.report);
  return result;
}

}  // namespace cs
