#pragma once
// Operations on file sets: every file of a directory matching a pattern list.
// Every file not copied, moved or renamed goes into the caller's report with
// its path and cause; a missing source directory throws FileSystemError (the
// calling command is abandoned there).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/platform/platform_fs.h"

namespace cs {

class CopyObserver;

// Which files of a directory an operation takes: those patterns matches
// (without regard to case). With romName given (the file name of the ROM the
// set belongs to), names that differ only in letter case count once, as
// ListFileSet keeps them: "x.rom" and "X.ROM" of a case-sensitive disk each
// keep their own set.
struct FileMask {
  FileMask() = default;
  FileMask(std::string patternList, std::string ofRom = {})
      : patterns(std::move(patternList)), romName(std::move(ofRom)) {}
  FileMask(const char* patternList) : patterns(patternList) {}
  std::string patterns;
  std::string romName;
};

// One file a copy of a file set writes.
struct FileCopy {
  std::string source;
  std::string target;
  // The bytes written when the copy writes a converted save rather than
  // source's own; nullopt for a plain copy (source's size).
  std::optional<std::uint64_t> bytes = {};
};

// The copies CopyMatching makes, in their order; none when it is refused
// (equal directories or an empty argument). Throws FileSystemError when srcDir
// cannot be listed.
std::vector<FileCopy> PlanCopyMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask);

// What a copy of a file set may be asked besides copying.
struct CopyHooks {
  // Told of every block; a stop abandons the file being copied and the rest.
  CopyObserver* observer = nullptr;
  // Asked before each file, and before a missing target folder is made; a
  // cause leaves the file uncopied for that cause (the disk it goes to was
  // pulled meanwhile) and the folder unmade.
  std::function<std::string(const std::string& target)> whyNotNow;
  // Asked after each file is copied; a cause means the copy may have gone
  // where it must not stay (the disk it was for was pulled meanwhile, and the
  // folder left at its mount point took it): a file found at the target then
  // is deleted again, and the file is not done for that cause.
  std::function<std::string(const std::string& target)> whyNotKept;
  // Asked before an existing target is replaced by source; false keeps the
  // target as it is (the hook has put the cause in the report).
  std::function<bool(const std::string& target, const std::string& source)> beforeReplacing;
};

// Copies every listed file of srcDir into dstDir (created one level when
// missing), replacing files of the same name; first removes the stale
// temporary files of interrupted copies from dstDir. False when refused
// (equal directories or an empty argument), true otherwise.
bool CopyMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask, OperationReport& report,
                  const CopyHooks& hooks = {});

// The same over planned, what PlanCopyMatching gave for these arguments
// (a caller that looked at the files before): srcDir is not listed again.
bool CopyPlanned(const std::string& srcDir, const std::string& dstDir, const FileMask& mask,
                 const std::vector<FileCopy>& planned, OperationReport& report, const CopyHooks& hooks = {});

// Copies the one file source to target, a name of its own (target's
// directory created one level when missing, its stale temporary files
// removed first), with the same hooks and report. False when refused (an
// empty argument, or source is target).
bool CopyOneFile(const std::string& source, const std::string& target, OperationReport& report,
                 const CopyHooks& hooks = {});

// Writes contents (source converted, a save in another form) to target as
// CopyOneFile would copy source there: the same hooks and report, source
// named in the progress, a temporary file renamed into place; target's folder
// is made, and the one above it when that is missing too. A target that holds
// contents already is left as it is and counts as done. False when refused.
bool WriteOneFile(const std::string& source, const std::string& target, const std::string& contents,
                  OperationReport& report, const CopyHooks& hooks = {});

// The one copy CopyOneFile makes; none when it is refused.
std::vector<FileCopy> PlanCopyOneFile(const std::string& source, const std::string& target);

// Moves every listed file; stops with false at the first name already present
// in dstDir (the names before it stay moved; the clash is in report). False when refused.
bool MoveMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask, OperationReport& report);

// Renames every oldBase.* of dir to newBase.* keeping extensions; false when
// refused or stopped by a clash or a missing source (in report). Nothing is
// rolled back. romName, the ROM file whose set it is, picks among names that
// differ only in case (see ListFileSet); oldBase alone stands for it when empty.
// afterEach is called after each file renamed. Throws FileSystemError when dir
// cannot be listed.
bool RenameFileSet(const std::string& oldBase, const std::string& newBase, const std::string& dir,
                   OperationReport& report, const std::string& romName = {},
                   const std::function<void()>& afterEach = {});

// The same, for callers that need only the result.
bool CopyMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask);
bool MoveMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask);
bool RenameFileSet(const std::string& oldBase, const std::string& newBase, const std::string& dir);

// Adds one file operation's outcome to report: one more file done, or its problem.
void Count(const fs::FileOutcome& outcome, OperationReport& report);

}  // namespace cs
