// This program's temporary files on Windows: their names beside a target, and
// cleaning up those that interrupted copies left behind.
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/paths.h"
#include "core/platform/platform_fs_windows_internal.h"
#include "core/platform/temporary_files.h"

namespace cs::fs {

std::string NewTempPath(const std::string& dir) {
  const std::string name = NewTemporaryFileName(GetCurrentProcessId());
  RecordLiveTemporaryFile(name);
  return WithTrailingSeparator(dir) + name;
}

void ForgetTempPath(const std::string& path) { ForgetLiveTemporaryFile(FileNamePart(path)); }

namespace {

bool ProcessRuns(std::uint64_t pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

}  // namespace

std::size_t RemoveStaleTemporaryFiles(const std::string& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Wide(WithTrailingSeparator(dir) + ".cartshelf-tmp-*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  std::vector<std::string> stale;
  const std::uint64_t self = GetCurrentProcessId();
  do {
    const std::string name = Utf8(data.cFileName);
    const auto parsed = ParseTemporaryFileName(name);
    // Earlier versions on this platform used other names; only the program's own are taken.
    if (!parsed || !parsed->pid || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (*parsed->pid == self ? IsLiveTemporaryFile(name) : ProcessRuns(*parsed->pid)) continue;
    stale.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  std::size_t removed = 0;
  // A file a running copy still holds open cannot be deleted, so it stays.
  for (const std::string& name : stale) removed += DeleteFileW(Wide(WithTrailingSeparator(dir) + name).c_str()) ? 1 : 0;
  return removed;
}

}  // namespace cs::fs
