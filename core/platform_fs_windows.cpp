// The file-system layer on Windows, through the ANSI Win32 API so that paths
// stay byte strings in the system code page. The file system itself ignores
// letter case, so names need no lookup of their own here.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winioctl.h>

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/copy_progress.h"
#include "core/errors.h"
#include "core/fields.h"
#include "core/file_head.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/temporary_files.h"

namespace cs::fs {

namespace {

std::string ErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD n =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = n != 0 && text != nullptr ? Trim(std::string(text, n)) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  return message;
}

// The cause of a failed file operation in words a user understands.
std::string CauseOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "no space left on the disk";
    case ERROR_WRITE_PROTECT: return "the disk is write-protected (read-only)";
    case ERROR_ACCESS_DENIED: return "permission denied";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "the file or its folder is not there (any more)";
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return "the disk is not there (any more)";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "the file is in use";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "a file of that name is there already";
    default: return ErrorText(error);
  }
}

constexpr const char* kGone = "the file is not there (any more)";
constexpr const char* kWriteProtected = "the file is write-protected";

FileOutcome Failed(const std::string& path) { return FileOutcome::Failed(path, CauseOf(GetLastError())); }

[[noreturn]] void ThrowLastError(const std::string& path) { throw FileSystemError(path, ErrorText(GetLastError())); }

DWORD AttributesOf(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

std::string ParentOf(const std::string& path) {
  std::string dir = DirectoryPart(path);
  return dir.empty() ? std::string(".\\") : dir;
}

// Closes a handle at the end of its scope.
struct Handle {
  explicit Handle(HANDLE h) : value(h) {}
  ~Handle() {
    if (value != INVALID_HANDLE_VALUE && value != nullptr) CloseHandle(value);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return value != INVALID_HANDLE_VALUE && value != nullptr; }
  HANDLE value;
};

void DeleteEvenIfReadOnly(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

// A fresh name for a temporary file in dir, in this process's record of live
// temporary files until Forget; the caller creates the file.
std::string NewTempPath(const std::string& dir) {
  const std::string name = NewTemporaryFileName(GetCurrentProcessId());
  RecordLiveTemporaryFile(name);
  return WithTrailingSeparator(dir) + name;
}

void ForgetTempPath(const std::string& path) { ForgetLiveTemporaryFile(FileNamePart(path)); }

bool IsReadOnlyFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ProcessRuns(std::uint64_t pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

// Sets attributes, FILE_ATTRIBUTE_NORMAL standing for none.
bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesA(path.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

// The attributes a file keeps through a copy or a rewrite; directory, device
// and the like belong to the entry, not to its content.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool SameFile(const std::string& a, const std::string& b) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  Handle ha(CreateFileA(a.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  Handle hb(CreateFileA(b.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!ha.ok() || !hb.ok()) return false;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!GetFileInformationByHandle(ha.value, &ia) || !GetFileInformationByHandle(hb.value, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

std::time_t ToTimeT(const FILETIME& ft) {
  ULARGE_INTEGER value;
  value.LowPart = ft.dwLowDateTime;
  value.HighPart = ft.dwHighDateTime;
  constexpr unsigned long long kEpochDifference = 116444736000000000ULL;  // 1601 to 1970 in 100 ns
  if (value.QuadPart < kEpochDifference) return 0;
  return static_cast<std::time_t>((value.QuadPart - kEpochDifference) / 10000000ULL);
}

// Writes size bytes at the file's position; the error, ERROR_SUCCESS when all
// went. A write that takes fewer bytes than offered without an error (wine's,
// on a volume that fills up) goes on with the rest, and one that takes none
// means the disk is full.
DWORD WriteAll(HANDLE file, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, data + done, chunk, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    done += written;
  }
  return ERROR_SUCCESS;
}

// Copies src's content, date and attributes (the read-only one too, as the
// mode travels on POSIX systems) into temp, a new file from NewTempPath, block
// by block, telling observer of each block and stopping when it says so. The
// loop is the program's own rather than CopyFileEx's so that the blocks, the
// pause and the stop are the same on every system (and under wine, whose
// CopyFileEx calls no progress routine). On failure nothing is left behind and
// the outcome names the source when reading failed, else target.
FileOutcome CopyToTemp(const std::string& src, const std::string& temp, const std::string& target,
                       CopyObserver* observer) {
  Handle in(CreateFileA(src.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!in.ok() || !GetFileInformationByHandle(in.value, &info)) return Failed(src);
  FileOutcome outcome = FileOutcome::Done();
  {
    Handle out(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.ok()) return Failed(target);
    std::vector<char> buffer(kCopyBlockBytes);
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(in.value, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
        outcome = Failed(src);
        break;
      }
      if (read == 0) break;
      if (const DWORD error = WriteAll(out.value, buffer.data(), read); error != ERROR_SUCCESS) {
        outcome = FileOutcome::Failed(target, CauseOf(error));
        break;
      }
      if (observer != nullptr && !observer->BlockCopied(read)) {
        outcome = FileOutcome::Failed(target, CauseOf(ERROR_REQUEST_ABORTED));
        break;
      }
    }
    if (outcome && (!SetFileTime(out.value, nullptr, nullptr, &info.ftLastWriteTime) || !FlushFileBuffers(out.value))) {
      outcome = Failed(target);
    }
  }
  if (outcome && !SetAttributes(temp, info.dwFileAttributes & kKeptAttributes)) outcome = Failed(target);
  if (!outcome) DeleteEvenIfReadOnly(temp);
  return outcome;
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == ':'; }

std::string RootDirectory() { return "c:\\"; }

std::vector<DirEntry> ReadDirectory(const std::string& dir) {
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

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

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

std::string RunningProgramPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) ThrowLastError("the running program");
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int RunInPlace(const std::string& program, const std::vector<std::string>& args) {
  // Each argument quoted as the C runtime of the child splits its command line.
  std::string commandLine;
  for (const std::string& arg : args) {
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += '"';
    std::size_t backslashes = 0;
    for (const char c : arg) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      commandLine.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
      backslashes = 0;
      commandLine += c;
    }
    commandLine.append(backslashes * 2, '\\');
    commandLine += '"';
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ThrowLastError(program);
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// Settings stay in the working directory, beside the program, as they always have.
std::optional<std::string> UserConfigDirectory() { return std::nullopt; }

FileOutcome CopyFileReplacing(const std::string& src, const std::string& dst, CopyObserver* observer) {
  if (dst.empty()) return FileOutcome::Failed(src, "no target named");
  const std::string whyNot = WhyNotReadable(src);
  if (!whyNot.empty()) return FileOutcome::Failed(src, whyNot);
  if (observer != nullptr) observer->FileStarted(src, FileSize(src).value_or(0));
  const std::string target = FindIgnoringCase(dst).value_or(dst);
  const DWORD targetAttributes = AttributesOf(target);
  if (targetAttributes != INVALID_FILE_ATTRIBUTES) {
    if (SameFile(src, target)) return FileOutcome::Done();
    if (targetAttributes & FILE_ATTRIBUTE_DIRECTORY)
      return FileOutcome::Failed(target, "a folder of that name is in the way");
    // Windows itself refuses to replace a read-only file; said here so that
    // every file system (and wine) refuses it alike, before anything is written.
    if (IsReadOnlyFile(targetAttributes)) return FileOutcome::Failed(target, kWriteProtected);
  }
  const std::string temp = NewTempPath(ParentOf(target));
  FileOutcome outcome = CopyToTemp(src, temp, target, observer);
  if (outcome && !MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    outcome = Failed(target);
    DeleteEvenIfReadOnly(temp);
  }
  ForgetTempPath(temp);
  return outcome;
}

FileOutcome MoveFileNoReplace(const std::string& src, const std::string& dst) {
  if (!FileExists(src)) return FileOutcome::Failed(src, kGone);
  if (dst.empty()) return FileOutcome::Failed(src, "no target named");
  if (AttributesOf(dst) != INVALID_FILE_ATTRIBUTES) return FileOutcome::Failed(dst, CauseOf(ERROR_ALREADY_EXISTS));
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target itself.
  if (MoveFileExA(src.c_str(), dst.c_str(), MOVEFILE_WRITE_THROUGH)) return FileOutcome::Done();
  if (GetLastError() != ERROR_NOT_SAME_DEVICE) return Failed(src);

  // Another volume. MOVEFILE_COPY_ALLOWED would write the target in place
  // (a failed copy leaves part of it) and keep it beside a source it cannot
  // delete: copy to a temporary file beside the target, rename it into place,
  // and only then drop the source.
  const DWORD attributes = AttributesOf(src);
  const std::string temp = NewTempPath(ParentOf(dst));
  FileOutcome outcome = CopyToTemp(src, temp, dst, nullptr);
  if (outcome && !MoveFileExA(temp.c_str(), dst.c_str(), MOVEFILE_WRITE_THROUGH)) {
    outcome = Failed(dst);
    DeleteEvenIfReadOnly(temp);
  }
  ForgetTempPath(temp);
  if (!outcome) return outcome;
  SetFileAttributesA(src.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!DeleteFileA(src.c_str())) {
    // Two copies would turn a move into a copy: take the new one back.
    outcome = Failed(src);
    SetAttributes(src, attributes);
    DeleteEvenIfReadOnly(dst);
    return outcome;
  }
  return FileOutcome::Done();
}

FileOutcome RenameEntry(const std::string& from, const std::string& to) {
  if (AttributesOf(from) == INVALID_FILE_ATTRIBUTES) return FileOutcome::Failed(from, kGone);
  if (AttributesOf(to) != INVALID_FILE_ATTRIBUTES) return FileOutcome::Failed(to, CauseOf(ERROR_ALREADY_EXISTS));
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target itself.
  if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return Failed(from);
  return FileOutcome::Done();
}

FileOutcome RemoveFile(const std::string& path) {
  if (path.empty() || !FileExists(path)) return FileOutcome::Failed(path, kGone);
  if (IsReadOnlyFile(AttributesOf(path))) return FileOutcome::Failed(path, kWriteProtected);
  if (!DeleteFileA(path.c_str())) return Failed(path);
  return FileOutcome::Done();
}

std::string WhyNotReadable(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return kGone;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder, not a file";
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.ok() ? std::string() : CauseOf(GetLastError());
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::size_t RemoveStaleTemporaryFiles(const std::string& dir) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((WithTrailingSeparator(dir) + ".cartshelf-tmp-*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  std::vector<std::string> stale;
  const std::uint64_t self = GetCurrentProcessId();
  do {
    const std::string name = data.cFileName;
    const auto parsed = ParseTemporaryFileName(name);
    // Earlier versions on this platform used other names; only the program's own are taken.
    if (!parsed || !parsed->pid || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (*parsed->pid == self ? IsLiveTemporaryFile(name) : ProcessRuns(*parsed->pid)) continue;
    stale.push_back(name);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  std::size_t removed = 0;
  // A file a running copy still holds open cannot be deleted, so it stays.
  for (const std::string& name : stale) removed += DeleteFileA((WithTrailingSeparator(dir) + name).c_str()) ? 1 : 0;
  return removed;
}

std::string ReadWholeFile(const std::string& path) {
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) ThrowLastError(path);
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.value, buffer, sizeof buffer, &n, nullptr)) ThrowLastError(path);
    if (n == 0) break;
    content.append(buffer, n);
  }
  return content;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string target = FindIgnoringCase(path).value_or(path);
  const DWORD oldAttributes = AttributesOf(target);
  // Windows refuses to replace a read-only file; said before anything is written.
  if (IsReadOnlyFile(oldAttributes)) throw FileSystemError(path, kWriteProtected);
  const std::string temp = NewTempPath(ParentOf(target));
  DWORD error = ERROR_SUCCESS;
  {
    Handle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) {
      error = GetLastError();
    } else {
      error = WriteAll(file.value, bytes.data(), bytes.size());
      if (error == ERROR_SUCCESS && !FlushFileBuffers(file.value)) error = GetLastError();
    }
  }
  // The new content takes the place of the old one: a hidden or system file stays so.
  if (error == ERROR_SUCCESS && oldAttributes != INVALID_FILE_ATTRIBUTES &&
      !SetAttributes(temp, oldAttributes & kKeptAttributes)) {
    error = GetLastError();
  }
  if (error == ERROR_SUCCESS &&
      !MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != ERROR_SUCCESS) DeleteEvenIfReadOnly(temp);
  ForgetTempPath(temp);
  if (error != ERROR_SUCCESS) throw FileSystemError(path, ErrorText(error));
}

void ExtendSparse(const std::string& path, std::uint64_t length) {
  Handle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) ThrowLastError(path);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.value, &size)) ThrowLastError(path);
  if (static_cast<std::uint64_t>(size.QuadPart) >= length) return;
  // Without the sparse mark Windows writes out every zero; FAT has no such
  // mark, and there the file is simply long.
  DWORD returned = 0;
  DeviceIoControl(file.value, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(length);
  if (!SetFilePointerEx(file.value, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.value)) ThrowLastError(path);
}

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t count) {
  // Shared read/write/delete access: a read-only or busy file is still read.
  Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.value, &info)) ThrowLastError(path);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  FileHead head;
  head.length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  head.modified = ToTimeT(info.ftLastWriteTime);
  head.bytes.resize(count);
  DWORD got = 0;
  if (!ReadFile(file.value, head.bytes.data(), static_cast<DWORD>(count), &got, nullptr)) ThrowLastError(path);
  head.bytes.resize(got);
  return head;
}

std::optional<FileHead> FileLengthAndDate(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return std::nullopt;
  }
  FileHead head;
  head.length = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  head.modified = ToTimeT(data.ftLastWriteTime);
  return head;
}

std::vector<std::optional<FileHead>> LengthsAndDates(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::optional<FileHead>> heads;
  heads.reserve(names.size());
  for (const std::string& name : names) heads.push_back(FileLengthAndDate(dir + name));
  return heads;
}

std::time_t ModificationTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) ThrowLastError(path);
  return ToTimeT(data.ftLastWriteTime);
}

std::tm LocalCalendarTime(std::time_t t) {
  std::tm local{};
  localtime_s(&local, &t);
  return local;
}

std::string ShortDate(std::time_t t) {
  struct tm local;
  if (localtime_s(&local, &t) != 0) return {};
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(local.tm_year + 1900);
  st.wMonth = static_cast<WORD>(local.tm_mon + 1);
  st.wDay = static_cast<WORD>(local.tm_mday);
  st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  char buffer[128];
  const int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : std::string();
}

std::optional<std::uint64_t> VolumeFreeBytes(const std::string& dir) {
  ULARGE_INTEGER available, total, totalFree;
  if (dir.empty() || !GetDiskFreeSpaceExA(dir.c_str(), &available, &total, &totalFree)) return std::nullopt;
  return totalFree.QuadPart;  // the whole free space, not the caller's quota share
}

std::optional<VolumeSpace> SpaceFor(const std::string& dir) {
  ULARGE_INTEGER available, total, totalFree;
  if (dir.empty() || !GetDiskFreeSpaceExA(dir.c_str(), &available, &total, &totalFree)) return std::nullopt;
  VolumeSpace space;
  space.availableBytes = available.QuadPart;
  char root[MAX_PATH + 1];
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (GetVolumePathNameA(dir.c_str(), root, sizeof root) &&
      GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
    space.blockSize = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(sectorsPerCluster) * bytesPerSector);
  }
  return space;
}

void SetMountTableFile(std::string) {}  // drive letters need no mount table

bool DiskPresent(const std::string& dir) {
  // No "insert a disk" box for an empty drive while it is asked.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  bool present = DirectoryExists(dir);
  char root[MAX_PATH + 1];
  if (present && GetVolumePathNameA(dir.c_str(), root, sizeof root)) {
    present = GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0 ||
              GetLastError() != ERROR_NOT_READY;
  }
  SetErrorMode(oldMode);
  return present;
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

std::vector<Volume> ListVolumes() {
  // No "insert a disk" box for an empty drive while the names are read.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::vector<char> buffer(512);
  DWORD n = GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n > buffer.size()) {
    buffer.resize(n + 1);
    n = GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  std::vector<Volume> volumes;
  for (const char* root = buffer.data(); n != 0 && *root != '\0'; root += std::strlen(root) + 1) {
    Volume volume;
    volume.root = LowerAscii(std::string(root));
    const UINT type = GetDriveTypeA(root);
    volume.removable = type == DRIVE_REMOVABLE;
    char label[MAX_PATH + 1] = {};
    if (type != DRIVE_NO_ROOT_DIR &&
        GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) {
      volume.label = label;
    }
    volumes.push_back(std::move(volume));
  }
  SetErrorMode(oldMode);
  return volumes;
}

}  // namespace cs::fs
