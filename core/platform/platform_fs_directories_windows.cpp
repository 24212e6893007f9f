// Directory listing and names on Windows: separators, listings, an entry's
// name as it stands on disk, and the step that makes a directory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_windows_internal.h"

namespace cs::fs {

std::string RootDirectory() { return "c:\\"; }

std::string UnconfiguredPlace() { return RootDirectory(); }

bool IsAbsolutePath(const std::string& path) {
  const auto slash = [](char c) { return c == '\\' || c == '/'; };
  // "\\server\share" and "\games" (the root of the working directory's drive) name no folder of it.
  if (!path.empty() && slash(path[0])) return true;
  const bool letter = path.size() >= 2 && ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
  // "e:" alone is the drive, as the configuration dialog's drive values name it; "e:games" is relative.
  return letter && path[1] == ':' && (path.size() == 2 || slash(path[2]));
}

void VisitDirectory(const std::string& dir, const std::function<void(const DirEntryView&)>& visit,
                    const std::function<void(std::size_t)>&) {
  if (dir.empty()) return;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Wide(WithTrailingSeparator(dir) + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // An empty drive root has not even "." to report.
    if (error == ERROR_FILE_NOT_FOUND && DirectoryExists(dir)) return;
    throw FileSystemError(dir, ErrorText(error));
  }
  // Closed however the visit ends.
  struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
  };
  std::unique_ptr<void, FindCloser> closer(find);
  do {
    const std::string name = Utf8(data.cFileName);
    if (name == "." || name == "..") continue;
    DirEntryView entry;
    entry.name = name;
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isFile = !entry.isDirectory && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    entry.isHidden = (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    visit(entry);
  } while (FindNextFileW(find, &data));
  const DWORD error = GetLastError();
  if (error != ERROR_NO_MORE_FILES) throw FileSystemError(dir, ErrorText(error));
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::string> FindIgnoringCase(const std::string& path) {
  if (AttributesOf(path) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  // The name as it stands on disk, so a replacing rename keeps its letter case.
  const std::string name = FileNamePart(path);
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return path;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Wide(path).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return path;
  FindClose(find);
  return DirectoryPart(path) + Utf8(data.cFileName);
}

bool FileExists(const std::string& path) { return IsFile(AttributesOf(path)); }

step::SystemError step::MakeDirectory(const std::string& path, bool) {
  // A new directory takes its parent's rights, which the user's profile keeps to the user.
  if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return {};
  return {GetLastError()};
}

}  // namespace cs::fs
