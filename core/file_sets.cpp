/*
 * Copies, moves and renames the files that a pattern list picks from a directory, taking the names
 * one by one from ListFiles. Copying goes on past a file that fails, while moving and renaming
 * stop at the first clash. Paths are joined as plain text, so the directory arguments must already
 * end in a separator.
 */
#include "core/file_sets.h"

#include <algorithm>

#include "core/copy_progress.h"
#include "core/fields.h"
#include "core/file_listing.h"
#include "core/paths.h"
#include "core/platform_fs.h"

namespace cs {

namespace {

// The guards and the preparation that copying and moving share. Returns false
// when the operation is refused; the destination is created (one level, the
// outcome ignored) before the listing so a missing source still leaves it.
bool PrepareTransfer(const std::string& srcDir, const std::string& dstDir, const std::string& mask) {
  if (srcDir == dstDir || srcDir.empty() || dstDir.empty() || mask.empty()) return false;
  if (!fs::DirectoryExists(dstDir)) fs::CreateOneDirectory(dstDir);
  return true;
}

// A new base name holding a separator would carry the files into another directory.
bool HoldsSeparator(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return fs::IsSeparator(c) || c == '/'; });
}

}  // namespace

bool CopyMatching(const std::string& srcDir, const std::string& dstDir, const std::string& mask) {
  return CopyMatchingWith(srcDir, dstDir, mask, CopyHooks{});
}

bool CopyMatchingWith(const std::string& srcDir, const std::string& dstDir, const std::string& mask,
                      const CopyHooks& hooks) {
  if (!PrepareTransfer(srcDir, dstDir, mask)) return false;
  // Asked afresh at each call, so a stop that comes during a copy shows in that file's cause and
  // holds back the files after it.
  const auto stopped = [&] { return hooks.observer != nullptr && hooks.observer->StopRequested(); };
  for (const auto& name : ListFiles(srcDir, mask)) {
    const std::string source = srcDir + name;
    const std::string target = dstDir + name;
    // After a stop the loop still runs on, so that each remaining file gets its line in the
    // report. With five files and a stop during the third, filesTotal is 3, filesDone 2, and three
    // files are reported.
    if (stopped()) {
      if (hooks.report != nullptr) hooks.report->Add(source, "not copied: the transfer was cancelled");
      continue;
    }
    if (hooks.report != nullptr) ++hooks.report->filesTotal;
    // A file the hook declines stays counted in filesTotal but not in filesDone.
    if (hooks.beforeReplacing && fs::FileExists(target) && !hooks.beforeReplacing(target, source)) continue;
    if (fs::CopyFileReplacing(source, target, hooks.observer)) {
      if (hooks.report != nullptr) ++hooks.report->filesDone;
    } else if (hooks.report != nullptr) {
      hooks.report->Add(source, stopped() ? "copy cancelled; " + target + " stays as it was" : "could not be copied to " + target);
    }
  }
  // True even when single files failed; only the report tells of those.
  return true;
}

bool MoveMatching(const std::string& srcDir, const std::string& dstDir, const std::string& mask) {
  if (!PrepareTransfer(srcDir, dstDir, mask)) return false;
  for (const auto& name : ListFiles(srcDir, mask)) {
    // Checked file by file, not for the whole list beforehand: with a, b and c listed and b
    // already in dstDir, b and c stay where they are.
    if (fs::FileExists(dstDir + name)) return false;
    fs::MoveFileNoReplace(srcDir + name, dstDir + name);
  }
  return true;
}

bool RenameFileSet(const std::string& oldBase, const std::string& newBase, const std::string& dir) {
  if (oldBase == newBase || oldBase.empty() || newBase.empty() || HoldsSeparator(newBase)) return false;
  // LiteralPattern quotes characters such as "*" and ";", so a base name holding them matches only
  // itself.
  for (const auto& name : ListFiles(dir, LiteralPattern(BaseNameOf(oldBase)) + ".*")) {
    const std::string extension = GetField(name, '.', 2);
    // Built from oldBase, not from the listed name, hence the check below that such a file exists.
    const std::string source = dir + oldBase + "." + extension;
    const std::string target = dir + newBase + "." + extension;
    if (fs::FileExists(target) || !fs::FileExists(source)) return false;
    fs::MoveFileNoReplace(source, target);
  }
  return true;
}

}  // namespace cs
