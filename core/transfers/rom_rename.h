#pragma once
// Renaming a ROM everywhere its files lie: the image with the side files
// beside it, the saves, notes, cheats and link in RamDir, the backups of its
// saves in RamDir/backup, and the pictures in RamDir/screens and
// RamDir/boxart. The window's "Rename" and the command line's rename verb
// both run this.
//
// A rename is finished, whatever stops it: before its first file moves it
// writes its journal (see rename_journal.h), after its last it removes it. A
// journal found by the next command that changes the collection's files (a
// rename, the transfers, move, delete, restore: see BeginChange) or by the
// window's start belongs to a rename that was stopped half-way (killed, power
// lost), and that command first finishes it, so no save stays under a base
// name that no ROM has.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/files/rename_journal.h"
#include "core/settings/places.h"

namespace cs {

// The four folders in the order they are renamed in.
std::vector<std::string> RenameFolders(const Places& places, const std::string& romPath);

struct FolderRename {
  std::string dir;
  bool renamed = false;  // every file of the old base in dir now has the new one (also when dir held none)
};

struct RomRename {
  // The new name is not one plain base name (see IsAcceptableBaseName): no file was touched.
  bool refused = false;
  // No ROM (an empty path) or the new base is the old one: nothing to do, no file touched.
  bool unchanged = false;
  std::vector<FolderRename> folders;  // one per folder of RenameFolders, in that order
  // No backup of the old base's saves is left behind (also when there was none).
  bool backupsRenamed = false;
  // Every file not renamed, with why (a name in the way, a failed rename).
  OperationReport report;
};

// Renames romPath's base to newBase in each folder, each whatever the one
// before it did (nothing is rolled back); a picture folder that is not there
// holds nothing to rename. Right after RamDir come the save backups, which
// follow the saves only when all of them were renamed: the backups of a save
// left under its old name stay beside it. A folder that cannot be read is in
// the report and the rename goes on with the next. It holds the collection
// lock (refused with kCollectionBusy while another command changes the
// files) and first finishes a rename that was stopped half-way; when that
// was this same rename (romPath under its old or its new name, to newBase),
// that is all it does. A ROM file that is not there is reported, and so is a
// journal that cannot be written (then no file is touched).
RomRename RenameRomEverywhere(const Places& places, const std::string& romPath, const std::string& newBase);

struct FinishedRename {
  RenameJournal journal;
  RomRename outcome;
};

// Finishes the rename whose journal lies in ramDir, if there is one: the
// files still under the old base take the new one, its problems and a note
// saying so go into report, and the journal goes. The caller holds the
// collection lock (BeginChange calls this). nullopt when there was none.
std::optional<FinishedRename> FinishInterruptedRename(const std::string& ramDir, OperationReport& report);

// The window's start: FinishInterruptedRename under the collection lock.
// Nothing is done, and nothing said, while another command holds the lock:
// that one finishes the rename.
OperationReport FinishInterruptedRenameAtStart(const std::string& ramDir);

// Called after each step of every rename from now on (the journal written,
// each file or folder renamed); for tests, which stop a rename there as a
// kill would by throwing. An empty function removes it.
void SetRenameStepHook(std::function<void()> hook);

}  // namespace cs
