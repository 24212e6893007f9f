#pragma once
// What the Windows files of the file-system layer share; not for use outside
// them. The core's byte strings are UTF-8 on Windows as everywhere, so that a
// name outside the system's code page (a Japanese name on a Western Windows)
// is a name like any other: the files call the wide Win32 API and convert at
// each call. The file system itself ignores letter case, so names need no
// lookup of their own here.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winioctl.h>  // needs windows.h before it

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "core/platform/platform_fs.h"
#include "core/platform/platform_fs_causes.h"
#include "core/platform/platform_fs_steps.h"

namespace cs::fs {

std::string ErrorText(DWORD error);

// The cause of a failed file operation in words a user understands.
std::string CauseOf(DWORD error);

// ERROR_DIRECTORY_NOT_SUPPORTED ("not supported on a directory"), which mingw's headers lack.
inline constexpr DWORD kErrorDirectoryNotSupported = 336;

using cause::kGone;
using cause::kWriteProtected;

// A UTF-8 byte string as the system's UTF-16 (a byte that is not UTF-8 turns into U+FFFD).
std::wstring Wide(std::string_view utf8);

// A UTF-16 text of the system as UTF-8.
std::string Utf8(std::wstring_view wide);

FileOutcome Failed(const std::string& path);

[[noreturn]] void ThrowLastError(const std::string& path);

DWORD AttributesOf(const std::string& path);

// Closes a handle at the end of its scope.
struct Handle {
  explicit Handle(HANDLE h) : value(h) {}
  ~Handle() {
    if (value != INVALID_HANDLE_VALUE && value != nullptr) CloseHandle(value);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Ok() const { return value != INVALID_HANDLE_VALUE && value != nullptr; }
  HANDLE value;
};

void DeleteEvenIfReadOnly(const std::string& path);

// A fresh name for a temporary file in dir, in this process's record of live
// temporary files until Forget; the caller creates the file.
std::string NewTempPath(const std::string& dir);

void ForgetTempPath(const std::string& path);

// True for the attributes of an existing entry that is no directory.
bool IsFile(DWORD attributes);

bool IsReadOnlyFile(DWORD attributes);

// Sets attributes, FILE_ATTRIBUTE_NORMAL standing for none.
bool SetAttributes(const std::string& path, DWORD attributes);

// The attributes a file keeps through a copy or a rewrite; directory, device
// and the like belong to the entry, not to its content.
inline constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool SameFile(const std::string& a, const std::string& b);

std::time_t ToTimeT(const FILETIME& ft);

// Writes size bytes at the file's position; the error, ERROR_SUCCESS when all
// went. A write that takes fewer bytes than offered without an error (wine's,
// on a volume that fills up) goes on with the rest, and one that takes none
// means the disk is full.
DWORD WriteAll(HANDLE file, const char* data, std::size_t size);

}  // namespace cs::fs
