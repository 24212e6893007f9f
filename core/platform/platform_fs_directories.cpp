// Listing and making directories, the same on every system; the system's
// parts are VisitDirectory and the step MakeDirectory of
// platform_fs_directories_posix.cpp and _windows.cpp.
#include <string>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_causes.h"
#include "core/platform/platform_fs_steps.h"

namespace cs::fs {

std::vector<DirEntry> ReadDirectory(const std::string& dir) {
  std::vector<DirEntry> entries;
  // Room reserved as hinted spares a long listing the copies, and the fresh
  // pages, of a vector that keeps growing; room that stays unused is never touched.
  VisitDirectory(
      dir,
      [&](const DirEntryView& entry) {
        entries.push_back(DirEntry{std::string(entry.name), entry.isDirectory, entry.isFile, entry.isHidden});
      },
      [&](std::size_t expected) { entries.reserve(expected); });
  return entries;
}

std::string ParentOf(const std::string& path) {
  std::string dir = DirectoryPart(path);
  return dir.empty() ? std::string(".") + kSeparator : dir;
}

FileOutcome CreateOneDirectory(const std::string& path) {
  if (path.empty()) return FileOutcome::Failed(path, cause::kNoFolder);
  if (const step::SystemError error = step::MakeDirectory(path, false); error.Failed()) {
    return FileOutcome::Failed(path, step::CauseOf(error));
  }
  return FileOutcome::Done();
}

void CreateDirectories(const std::string& dir) {
  if (dir.empty() || DirectoryExists(dir)) return;
  // Each prefix that ends before a separator ("/" too on Windows), the whole
  // path last; the root, a drive ("c:") and what exists already are passed over.
  const std::string path = WithTrailingSeparator(dir);
  const auto endsPart = [](char c) { return c == '/' || c == kSeparator; };
  for (std::size_t end = 0; end < path.size(); ++end) {
    if (!endsPart(path[end])) continue;
    const std::string part = path.substr(0, end);
    if (part.empty() || IsSeparator(part.back()) || DirectoryExists(part)) continue;
    if (const step::SystemError error = step::MakeDirectory(part, true); error.Failed()) {
      // A file stands where the directory should be.
      throw FileSystemError(part, step::IsNameTaken(error) ? cause::kNotADirectory : step::ErrorText(error));
    }
  }
}

}  // namespace cs::fs
