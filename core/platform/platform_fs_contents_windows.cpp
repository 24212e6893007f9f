// File contents on Windows: sizes, whole files read and written in one go,
// sparse extension, and the heads, lengths and dates a list fill reads.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/file_head.h"
#include "core/platform/platform_fs_windows_internal.h"

namespace cs::fs {

std::optional<std::uint64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

namespace {

// The rest of the open file, with room made for expectedLength bytes; a read
// that fails throws, naming path.
std::string ReadToEnd(const Handle& file, const std::string& path, std::uint64_t expectedLength) {
  std::string content;
  content.reserve(static_cast<std::size_t>(expectedLength));
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.value, buffer, sizeof buffer, &n, nullptr)) ThrowLastError(path);
    if (n == 0) break;
    content.append(buffer, n);
  }
  return content;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Ok()) ThrowLastError(path);
  return ReadToEnd(file, path, 0);
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string target = FindIgnoringCase(path).value_or(path);
  const DWORD oldAttributes = AttributesOf(target);
  // Windows refuses to replace a read-only file; said before anything is written.
  if (IsReadOnlyFile(oldAttributes)) throw FileSystemError(path, kWriteProtected);
  const std::string temp = NewTempPath(ParentOf(target));
  DWORD error = ERROR_SUCCESS;
  {
    Handle file(CreateFileW(Wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Ok()) {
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
      !MoveFileExW(Wide(temp).c_str(), Wide(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != ERROR_SUCCESS) DeleteEvenIfReadOnly(temp);
  ForgetTempPath(temp);
  if (error != ERROR_SUCCESS) throw FileSystemError(path, ErrorText(error));
}

void ExtendSparse(const std::string& path, std::uint64_t length) {
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Ok()) ThrowLastError(path);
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
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Ok()) return std::nullopt;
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
  if (path.empty() || !GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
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

std::optional<std::string> ReadListedFile(const std::string& path, std::uint64_t expectedLength) {
  // As ReadFileHead: a file that does not open is no file to compare.
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Ok()) return std::nullopt;
  return ReadToEnd(file, path, expectedLength);
}

// Windows opens by full path only; the reader keeps the directory's name.
HeadReader::HeadReader(std::string dir) : dir_(std::move(dir)) {}
HeadReader::~HeadReader() = default;

std::optional<FileHead> HeadReader::Read(const std::string& name, std::size_t count) const {
  return ReadFileHead(dir_ + name, count);
}

std::optional<FileHead> HeadReader::ReadPath(const std::string& path, std::size_t count) const {
  return ReadFileHead(path, count);
}

}  // namespace cs::fs
