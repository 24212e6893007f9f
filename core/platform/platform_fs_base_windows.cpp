// Error causes, attributes and handles on Windows: what the other Windows
// files of the file-system layer build on.
#include <algorithm>
#include <string>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_windows_internal.h"
#include "core/text/fields.h"

namespace cs::fs {

// Translates between the portable layer's UTF-8 paths and error causes and the wide strings, error
// numbers and handles of Windows. A path is widened just before each system call, and a failure
// travels back as a DWORD that becomes either a fixed cause or the system's own message. The step
// functions unwrap a SystemError for the shared copy rules, which choose their next move by it.
// Failed and ThrowLastError read the thread's last error, so they must directly follow the call
// that failed.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The first call only counts and the second fills. With an explicit length no terminator is
  // counted; the string supplies its own.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // System messages end in a line break, which Trim removes. A number without a message, say
  // 99999, gives "error 99999".
  std::string message =
      n != 0 && text != nullptr ? Trim(Utf8(std::wstring_view(text, n))) : "error " + std::to_string(error);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER leaves the buffer to the caller, to be released with LocalFree
  // once the text is copied.
  if (text != nullptr) LocalFree(text);
  return message;
}

std::string CauseOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return cause::kNoSpace;
    case ERROR_WRITE_PROTECT: return cause::kReadOnlyDisk;
    case ERROR_ACCESS_DENIED: return cause::kPermissionDenied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return cause::kPathGone;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return cause::kDiskGone;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return cause::kInUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return cause::kNameTaken;
    case ERROR_FILENAME_EXCED_RANGE: return cause::kNameTooLong;
    case ERROR_TOO_MANY_OPEN_FILES: return cause::kTooManyOpen;
    case ERROR_FILE_TOO_LARGE: return cause::kTooLarge;
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return cause::kInputOutput;
    case ERROR_REQUEST_ABORTED: return cause::kStopped;
    case kErrorDirectoryNotSupported: return cause::kIsAFolder;
    default: return ErrorText(error);
  }
}

namespace step {

// The fs:: prefix is needed: inside step the plain name finds this overload, not the one taking a
// DWORD.
std::string CauseOf(SystemError error) { return fs::CauseOf(static_cast<DWORD>(error.number)); }
std::string ErrorText(SystemError error) { return fs::ErrorText(static_cast<DWORD>(error.number)); }
bool IsNameTaken(SystemError error) {
  return error.number == ERROR_ALREADY_EXISTS || error.number == ERROR_FILE_EXISTS;
}
// MoveFileNoReplace falls back to copy and delete on this error alone.
bool IsOtherVolume(SystemError error) { return error.number == ERROR_NOT_SAME_DEVICE; }

}  // namespace step

FileOutcome Failed(const std::string& path) { return FileOutcome::Failed(path, CauseOf(GetLastError())); }

[[noreturn]] void ThrowLastError(const std::string& path) { throw FileSystemError(path, ErrorText(GetLastError())); }

DWORD AttributesOf(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
}

void DeleteEvenIfReadOnly(const std::string& path) {
  const std::wstring name = Wide(path);
  // DeleteFileW refuses a read-only file, so the attribute goes first. Both calls may change the
  // last error; callers save theirs beforehand.
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(name.c_str());
}

bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// INVALID_FILE_ATTRIBUTES has every bit set, so without IsFile a missing path would count as
// read-only.
bool IsReadOnlyFile(DWORD attributes) { return IsFile(attributes) && (attributes & FILE_ATTRIBUTE_READONLY) != 0; }

bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesW(Wide(path).c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Access 0 suffices to query identity, and FILE_FLAG_BACKUP_SEMANTICS lets folders open too.
  Handle ha(CreateFileW(Wide(a).c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  Handle hb(CreateFileW(Wide(b).c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!ha.Ok() || !hb.Ok()) return false;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!GetFileInformationByHandle(ha.value, &ia) || !GetFileInformationByHandle(hb.value, &ib)) return false;
  // A file index is unique only within its volume, so the serial number must match as well.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

DWORD WriteAll(HANDLE file, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    // WriteFile counts in a DWORD, so larger sizes go in pieces of at most 1 MiB: 2,621,440 bytes
    // take 1,048,576 twice, then 524,288.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, data + done, chunk, &written, nullptr)) return GetLastError();
    // A successful write of nothing would loop forever; it is reported as a full disk.
    if (written == 0) return ERROR_DISK_FULL;
    done += written;
  }
  return ERROR_SUCCESS;
}

}  // namespace cs::fs
