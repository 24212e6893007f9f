// Error causes, attributes and handles on Windows: what the other Windows
// files of the file-system layer build on.
#include <algorithm>
#include <string>

#include "core/errors.h"
#include "core/fields.h"
#include "core/paths.h"
#include "core/platform_fs_windows_internal.h"

namespace cs::fs {

std::string ErrorText(DWORD error) {
  char* text = nullptr;
  // The system allocates the buffer and stores its address in text, hence the cast; inserts are
  // ignored because no arguments are passed for them.
  const DWORD n =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = n != 0 && text != nullptr ? Trim(std::string(text, n)) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  return message;
}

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

// Reads the thread's last error, so it must come straight after the failed call, before a handle
// is closed or a file deleted.
FileOutcome Failed(const std::string& path) { return FileOutcome::Failed(path, CauseOf(GetLastError())); }

[[noreturn]] void ThrowLastError(const std::string& path) { throw FileSystemError(path, ErrorText(GetLastError())); }

DWORD AttributesOf(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

// A bare name such as "a.sav" has no directory part and belongs to the current directory.
std::string ParentOf(const std::string& path) {
  std::string dir = DirectoryPart(path);
  return dir.empty() ? std::string(".\\") : dir;
}

// Windows refuses to delete a read-only file, so the attribute goes first. Both results are
// ignored and the last error may change, so an outcome must be built before this call.
void DeleteEvenIfReadOnly(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

bool IsFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// INVALID_FILE_ATTRIBUTES has every bit set, so without IsFile a missing file would count as
// read-only.
bool IsReadOnlyFile(DWORD attributes) { return IsFile(attributes) && (attributes & FILE_ATTRIBUTE_READONLY) != 0; }

bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesA(path.c_str(), attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Access 0 asks for metadata only, and FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened
  // too.
  Handle ha(CreateFileA(a.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  Handle hb(CreateFileA(b.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!ha.ok() || !hb.ok()) return false;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!GetFileInformationByHandle(ha.value, &ia) || !GetFileInformationByHandle(hb.value, &ib)) return false;
  // Volume serial number and file index together identify a file, so two hard links to it compare
  // equal.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

DWORD WriteAll(HANDLE file, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    // At most 1 MiB a call, which also keeps the cast to DWORD lossless: 2.5 MiB is offered as 1,
    // 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, data + done, chunk, &written, nullptr)) return GetLastError();
    // Without this return, a write that keeps taking nothing would repeat for ever.
    if (written == 0) return ERROR_DISK_FULL;
    done += written;
  }
  return ERROR_SUCCESS;
}

}  // namespace cs::fs
