#include "core/files/file_sets.h"

#include <algorithm>

#include "core/files/file_listing.h"
#include "core/platform/copy_progress.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"

namespace cs {

namespace {

// The guards that copying and moving share: true when the operation is refused.
bool Refused(const std::string& srcDir, const std::string& dstDir, const FileMask& mask) {
  return srcDir == dstDir || srcDir.empty() || dstDir.empty() || mask.patterns.empty();
}

// The names of dir that mask takes, in listing order.
std::vector<std::string> NamesOf(const std::string& dir, const FileMask& mask) {
  return mask.romName.empty() ? ListFiles(dir, mask.patterns) : ListFileSet(dir, mask.patterns, mask.romName);
}

// The guards and the preparation that copying and moving share. Returns false
// when the operation is refused; a missing destination is created (one level)
// before the listing, and one that cannot be is a problem for the report
// (every file listed after it then fails with its own cause).
bool PrepareTransfer(const std::string& srcDir, const std::string& dstDir, const FileMask& mask,
                     OperationReport& report, bool mayWrite = true) {
  if (Refused(srcDir, dstDir, mask)) return false;
  if (mayWrite && !fs::DirectoryExists(dstDir)) {
    const fs::FileOutcome created = fs::CreateOneDirectory(dstDir);
    if (!created) report.Add(created.Path(), "the folder could not be created: " + created.Cause());
  }
  return true;
}

// A new base name holding a separator would carry the files into another directory.
bool HoldsSeparator(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return fs::IsSeparator(c) || c == '/'; });
}

// The cause that keeps copy from being made now; empty when it may go.
std::string WhyNotCopying(const FileCopy& copy, const CopyHooks& hooks) {
  if (hooks.observer != nullptr && hooks.observer->StopRequested()) return "not copied: the transfer was cancelled";
  return hooks.whyNotNow ? hooks.whyNotNow(copy.target) : std::string();
}

// One file of a copy: asked of the hooks, stopped when asked to, its outcome in report.
void CopyListedFile(const FileCopy& copy, OperationReport& report, const CopyHooks& hooks) {
  ++report.filesTotal;
  const std::string whyNot = WhyNotCopying(copy, hooks);
  if (!whyNot.empty()) {
    report.Add(copy.source, whyNot);
    return;
  }
  if (hooks.beforeReplacing && fs::FileExists(copy.target) && !hooks.beforeReplacing(copy.target, copy.source)) return;
  const fs::FileOutcome outcome = fs::CopyFileReplacing(copy.source, copy.target, hooks.observer);
  if (outcome) {
    const std::string whyNotKept = hooks.whyNotKept ? hooks.whyNotKept(copy.target) : std::string();
    if (whyNotKept.empty() || !fs::FileExists(copy.target)) {
      ++report.filesDone;
      return;
    }
    const fs::FileOutcome removed = fs::RemoveFile(copy.target);
    report.Add(copy.source, removed ? whyNotKept : whyNotKept + "; " + copy.target + " could not be removed again");
  } else if (hooks.observer != nullptr && hooks.observer->StopRequested()) {
    report.Add(copy.source, "copy cancelled; " + copy.target + " stays as it was");
  } else {
    report.Add(outcome.Path(), outcome.Cause());
  }
}

// False when the hooks say no file may be written into dstDir now (the disk
// it is on was pulled): then not even its folder is made there.
bool MayWriteInto(const std::string& dstDir, const CopyHooks& hooks) {
  return !hooks.whyNotNow || hooks.whyNotNow(dstDir).empty();
}

// The guards and the preparation of a copy into dstDir: false when refused;
// unless the hooks forbid writing there now, a missing dstDir is made and its
// stale temporary files go.
bool PrepareCopy(const std::string& srcDir, const std::string& dstDir, const FileMask& mask, OperationReport& report,
                 const CopyHooks& hooks) {
  const bool mayWrite = MayWriteInto(dstDir, hooks);
  if (!PrepareTransfer(srcDir, dstDir, mask, report, mayWrite)) return false;
  if (mayWrite) fs::RemoveStaleTemporaryFiles(dstDir);
  return true;
}

// The guard of a copy of one file under a name of its own: true when refused.
bool RefusedFile(const std::string& source, const std::string& target) {
  return source.empty() || source == target ||
         Refused(DirectoryPart(source), DirectoryPart(target), FileNamePart(source));
}

}  // namespace

void Count(const fs::FileOutcome& outcome, OperationReport& report) {
  ++report.filesTotal;
  if (outcome) {
    ++report.filesDone;
  } else {
    report.Add(outcome.Path(), outcome.Cause());
  }
}

std::vector<FileCopy> PlanCopyMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask) {
  std::vector<FileCopy> plan;
  if (Refused(srcDir, dstDir, mask)) return plan;
  for (const std::string& name : NamesOf(srcDir, mask)) plan.push_back({srcDir + name, dstDir + name});
  return plan;
}

std::vector<FileCopy> PlanCopyOneFile(const std::string& source, const std::string& target) {
  if (RefusedFile(source, target)) return {};
  return {{source, target}};
}

bool CopyMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask, OperationReport& report,
                  const CopyHooks& hooks) {
  if (!PrepareCopy(srcDir, dstDir, mask, report, hooks)) return false;
  for (const FileCopy& copy : PlanCopyMatching(srcDir, dstDir, mask)) CopyListedFile(copy, report, hooks);
  return true;
}

bool CopyPlanned(const std::string& srcDir, const std::string& dstDir, const FileMask& mask,
                 const std::vector<FileCopy>& planned, OperationReport& report, const CopyHooks& hooks) {
  if (!PrepareCopy(srcDir, dstDir, mask, report, hooks)) return false;
  for (const FileCopy& copy : planned) CopyListedFile(copy, report, hooks);
  return true;
}

bool CopyOneFile(const std::string& source, const std::string& target, OperationReport& report,
                 const CopyHooks& hooks) {
  if (RefusedFile(source, target)) return false;
  PrepareCopy(DirectoryPart(source), DirectoryPart(target), FileNamePart(source), report, hooks);
  CopyListedFile({source, target}, report, hooks);
  return true;
}

bool WriteOneFile(const std::string& source, const std::string& target, const std::string& contents,
                  OperationReport& report, const CopyHooks& hooks) {
  if (RefusedFile(source, target)) return false;
  const std::string dir = DirectoryPart(target);
  // A layout's folder of two levels (the EverDrive's "ED64/gamedata/") may be missing whole.
  const std::string above = DirectoryPart(std::string_view(dir).substr(0, dir.size() - 1));
  if (!above.empty() && !fs::DirectoryExists(dir) && !fs::DirectoryExists(above) && MayWriteInto(above, hooks)) {
    const fs::FileOutcome created = fs::CreateOneDirectory(above);
    if (!created) report.Add(created.Path(), "the folder could not be created: " + created.Cause());
  }
  PrepareCopy(DirectoryPart(source), dir, FileNamePart(source), report, hooks);
  ++report.filesTotal;
  const std::string whyNot = WhyNotCopying({source, target}, hooks);
  if (!whyNot.empty()) {
    report.Add(source, whyNot);
    return true;
  }
  try {
    const std::optional<std::string> existing = fs::FindIgnoringCase(target);
    const bool replacing = existing && fs::FileExists(*existing);
    if (replacing && fs::ReadWholeFile(*existing) == contents) {
      ++report.filesDone;
      return true;
    }
    if (replacing && hooks.beforeReplacing && !hooks.beforeReplacing(target, source)) return true;
    if (hooks.observer != nullptr) hooks.observer->FileStarted(source, contents.size());
    fs::WriteFileAtomically(replacing ? *existing : target, contents);
    if (hooks.observer != nullptr) hooks.observer->BlockCopied(contents.size());
    ++report.filesDone;
  } catch (const FileSystemError& e) {
    report.Add(e.Path(), e.Cause());
  }
  return true;
}

bool MoveMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask, OperationReport& report) {
  if (!PrepareTransfer(srcDir, dstDir, mask, report)) return false;
  fs::RemoveStaleTemporaryFiles(dstDir);
  for (const auto& name : NamesOf(srcDir, mask)) {
    if (fs::FileExists(dstDir + name)) {
      ++report.filesTotal;
      report.Add(srcDir + name, "not moved: a file of that name is in " + dstDir + " already");
      return false;
    }
    Count(fs::MoveFileNoReplace(srcDir + name, dstDir + name), report);
  }
  return true;
}

bool RenameFileSet(const std::string& oldBase, const std::string& newBase, const std::string& dir,
                   OperationReport& report, const std::string& romName, const std::function<void()>& afterEach) {
  if (oldBase == newBase || oldBase.empty() || newBase.empty() || HoldsSeparator(newBase)) return false;
  for (const auto& name : ListFileSet(dir, FileSetPattern(oldBase), romName.empty() ? oldBase + "." : romName)) {
    const std::string extension = ExtensionOf(name);
    const std::string source = dir + oldBase + "." + extension;
    const std::string target = dir + newBase + "." + extension;
    if (fs::FileExists(target)) {
      ++report.filesTotal;
      report.Add(source, "not renamed: " + target + " is there already");
      return false;
    }
    if (!fs::FileExists(source)) {
      ++report.filesTotal;
      report.Add(dir + name, "not renamed: its extension is not one name (" + source + " is not there)");
      return false;
    }
    const fs::FileOutcome moved = fs::MoveFileNoReplace(source, target);
    Count(moved, report);
    if (moved && afterEach) afterEach();
  }
  return true;
}

bool CopyMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask) {
  OperationReport ignored;
  return CopyMatching(srcDir, dstDir, mask, ignored);
}

bool MoveMatching(const std::string& srcDir, const std::string& dstDir, const FileMask& mask) {
  OperationReport ignored;
  return MoveMatching(srcDir, dstDir, mask, ignored);
}

bool RenameFileSet(const std::string& oldBase, const std::string& newBase, const std::string& dir) {
  OperationReport ignored;
  return RenameFileSet(oldBase, newBase, dir, ignored);
}

}  // namespace cs
