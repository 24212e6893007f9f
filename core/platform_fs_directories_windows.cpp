// Directory listing and names on Windows: separators, listings, an entry's
// name as it stands on disk, and making directories.
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/paths.h"
#include "core/platform_fs_windows_internal.h"

namespace cs::fs {

bool IsSeparator(char c) { return c == '\\' || c == ':'; }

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

std::vector<DirEntry> ReadDirectory(const std::string& dir) {
  if (dir.empty()) return {};
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((WithTrailingSeparator(dir) + "*").c_str(), &data);
  std::vector<DirEntry> entries;
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // An empty drive root has not even "." to report.
    if (error == ERROR_FILE_NOT_FOUND && DirectoryExists(dir)) return entries;
    throw FileSystemError(dir, ErrorText(error));
  }
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.name = name;
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isFile = !entry.isDirectory && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    entry.isHidden = (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entries.push_back(std::move(entry));
  } while (FindNextFileA(find, &data));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) throw FileSystemError(dir, ErrorText(error));
  return entries;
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
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return path;
  FindClose(find);
  return DirectoryPart(path) + data.cFileName;
}

bool FileExists(const std::string& path) { return IsFile(AttributesOf(path)); }

FileOutcome CreateOneDirectory(const std::string& path) {
  if (path.empty()) return FileOutcome::Failed(path, "no folder named");
  if (!CreateDirectoryA(path.c_str(), nullptr)) return Failed(path);
  return FileOutcome::Done();
}

void CreateDirectories(const std::string& dir) {
  if (dir.empty() || DirectoryExists(dir)) return;
  // Each prefix that ends before a separator, the whole path last; a drive
  // root ("c:", "c:\\") and what exists already are passed over.
  const std::string path = WithTrailingSeparator(dir);
  for (std::size_t end = path.find_first_of("\\/"); end != std::string::npos;
       end = path.find_first_of("\\/", end + 1)) {
    const std::string part = path.substr(0, end);
    if (part.empty() || part.back() == ':' || DirectoryExists(part)) continue;
    if (!CreateDirectoryA(part.c_str(), nullptr)) {
      // A file stands where the directory should be: said as the POSIX layer says it.
      const DWORD error = GetLastError();
      throw FileSystemError(part, error == ERROR_ALREADY_EXISTS ? "not a directory" : ErrorText(error));
    }
  }
}

}  // namespace cs::fs
