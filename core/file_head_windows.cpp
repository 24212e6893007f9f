/*
 * Reads the first bytes of a file together with its length and modification time, all through one
 * handle. A file that cannot be opened, or a directory, gives no value; a failure after the open
 * throws with the system's message.
 */
#include <windows.h>

#include "core/errors.h"
#include "core/file_head.h"

namespace cs::fs {

namespace {

std::string LastErrorText() {
  char buffer[512];
  // Must run right after the failed call, before another one replaces the last error. Inserts are
  // ignored because no arguments are passed for them.
  const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   ::GetLastError(), 0, buffer, sizeof buffer, nullptr);
  std::string text(buffer, n);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.')) text.pop_back();
  return text;
}

// For example, 116444736000000000 intervals are 11644473600 seconds, which gives 0.
std::time_t ToTimeT(const FILETIME& ft) {
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  // 100-ns intervals since 1601-01-01 to seconds since 1970-01-01.
  return static_cast<std::time_t>(t.QuadPart / 10000000ULL - 11644473600ULL);
}

}  // namespace

std::optional<FileHead> ReadFileHead(const std::string& path, std::size_t count) {
  // Shared read/write/delete access: a read-only or busy file is still read.
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  // Closes the handle on every return and throw below.
  struct Closer {
    HANDLE h;
    ~Closer() { ::CloseHandle(h); }
  } closer{h};
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h, &info)) throw FileSystemError(path, LastErrorText());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  FileHead head;
  head.length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  head.modified = ToTimeT(info.ftLastWriteTime);
  head.bytes.resize(count);
  DWORD got = 0;
  if (!::ReadFile(h, head.bytes.data(), static_cast<DWORD>(count), &got, nullptr)) {
    throw FileSystemError(path, LastErrorText());
  }
  // Reading past the end is no error: asking for 64 bytes of a 10-byte file leaves 10.
  head.bytes.resize(got);
  return head;
}

}  // namespace cs::fs
