// Directory listing and names on POSIX systems: separators, listings, finding
// an entry whatever the letter case, and the step that makes a directory.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_posix_internal.h"
#include "core/text/fields.h"

namespace cs::fs {

std::string RootDirectory() { return "/"; }

std::string UnconfiguredPlace() { return {}; }

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

void VisitDirectory(const std::string& dir, const std::function<void(const DirEntryView&)>& visit,
                    const std::function<void(std::size_t)>& expect) {
  if (dir.empty()) return;
  DIR* handle = ::opendir(dir.c_str());
  if (handle == nullptr) throw FileSystemError(dir, ErrorText(errno));
  std::unique_ptr<DIR, int (*)(DIR*)> closer(handle, ::closedir);
  const int dirFd = ::dirfd(handle);
  // A directory's size hints at how many entries it holds (no file system
  // spends less than 16 bytes on one); a size past any real listing is not believed.
  struct stat dirStat;
  if (expect && ::fstat(dirFd, &dirStat) == 0 && dirStat.st_size > 0) {
    constexpr std::size_t kMostExpected = std::size_t{1} << 20;
    expect(std::min(static_cast<std::size_t>(dirStat.st_size) / 16, kMostExpected));
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(handle);
    if (e == nullptr) {
      if (errno != 0) throw FileSystemError(dir, ErrorText(errno));
      break;
    }
    DirEntryView entry;
    entry.name = e->d_name;
    if (entry.name == "." || entry.name == "..") continue;
    entry.isHidden = entry.name[0] == '.';
    // The type from the directory saves a stat per name; links and unknown types need one.
    if (e->d_type == DT_DIR) {
      entry.isDirectory = true;
    } else if (e->d_type == DT_REG) {
      entry.isFile = true;
    } else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(dirFd, e->d_name, &st, 0) == 0) {
        entry.isDirectory = S_ISDIR(st.st_mode);
        entry.isFile = S_ISREG(st.st_mode);
      }
    }
    visit(entry);
  }
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && StatFollowing(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::string> FindIgnoringCase(const std::string& path) {
  if (path.empty()) return std::nullopt;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return path;
  const std::string name = FileNamePart(path);
  if (name.empty()) return std::nullopt;
  const std::string dirPart = DirectoryPart(path);
  DIR* handle = ::opendir(ParentOf(path).c_str());
  if (handle == nullptr) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> closer(handle, ::closedir);
  std::optional<std::string> best;
  while (const dirent* e = ::readdir(handle)) {
    const std::string_view candidate = e->d_name;
    if (EqualsIgnoringCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  if (!best) return std::nullopt;
  return dirPart + *best;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return StatIgnoringCase(path, st) && S_ISREG(st.st_mode);
}

step::SystemError step::MakeDirectory(const std::string& path, bool forUserAlone) {
  if (::mkdir(path.c_str(), forUserAlone ? 0700 : 0777) == 0) return {};
  return {static_cast<unsigned long>(errno)};
}

}  // namespace cs::fs
