// The Windows steps of copying and moving a file (the rules are in
// platform_fs_copy.cpp): the block copy into a temporary file beside the
// target and its move into place, the rename that never replaces, deleting.
#include <memory>
#include <string>
#include <vector>

#include "core/platform/copy_progress.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_windows_internal.h"

namespace cs::fs {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

step::SystemError SystemErrorOf(DWORD error) { return {error}; }
step::SystemError LastError() { return {GetLastError()}; }

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

namespace step {

struct Source::State {
  Handle file{INVALID_HANDLE_VALUE};
  BY_HANDLE_FILE_INFORMATION info{};
};

Source::Source() : state_(std::make_unique<State>()) {}
Source::~Source() = default;

std::string Source::Open(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return kGone;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return cause::kIsAFolder;
  state_->file.value = CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (!state_->file.Ok() || !GetFileInformationByHandle(state_->file.value, &state_->info)) {
    return fs::CauseOf(GetLastError());
  }
  return {};
}

std::uint64_t Source::Size() const {
  return (static_cast<std::uint64_t>(state_->info.nFileSizeHigh) << 32) | state_->info.nFileSizeLow;
}

struct Folder::State {
  std::string dir;  // ends in the separator
};

Folder::Folder(const std::string& dir) : state_(std::make_unique<State>(State{WithTrailingSeparator(dir)})) {}
Folder::~Folder() = default;

std::string Folder::WhyNotUsable() const {
  const DWORD attributes = AttributesOf(state_->dir);
  if (attributes == INVALID_FILE_ATTRIBUTES) return fs::CauseOf(GetLastError());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::string() : cause::kPartNotAFolder;
}

// A write-protected disk shows when the copy is made (ERROR_WRITE_PROTECT).
bool Folder::ReadOnlyVolume() const { return false; }

// Windows keeps no handle on the directory: a pulled drive fails the rename itself.
bool Folder::StillThere() const { return true; }

Existing LookAt(const Folder& folder, const std::string& name, const Source& source) {
  const std::string path = folder.SystemState().dir + name;
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  Handle target(
      CreateFileW(Wide(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (target.Ok() && GetFileInformationByHandle(target.value, &info) && SameIdentity(info, source.SystemState().info)) {
    return {Existing::Kind::kTheSource, {}};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {Existing::Kind::kFolder, {}};
  // Windows itself refuses to replace a read-only file; said here so that
  // every file system (and wine) refuses it alike.
  return {Existing::Kind::kFile, IsReadOnlyFile(attributes) ? kWriteProtected : ""};
}

std::string AsSpeltOnDisk(const std::string& path) { return FindIgnoringCase(path).value_or(path); }

struct TemporaryCopy::State {
  std::string path;  // the temporary file
  std::string dir;   // its folder, ending in the separator
  bool placed = false;
};

TemporaryCopy::TemporaryCopy(const Folder& folder) : state_(std::make_unique<State>()) {
  state_->dir = folder.SystemState().dir;
  state_->path = NewTempPath(state_->dir);
}

TemporaryCopy::~TemporaryCopy() {
  if (!state_->placed) DeleteEvenIfReadOnly(state_->path);
  ForgetTempPath(state_->path);
}

// The loop is the program's own rather than CopyFileEx's so that the blocks,
// the pause and the stop are the same on every system (and under wine, whose
// CopyFileEx calls no progress routine).
std::optional<TemporaryCopy::Failure> TemporaryCopy::Fill(Source& source, CopyObserver* observer) {
  const HANDLE in = source.SystemState().file.value;
  const BY_HANDLE_FILE_INFORMATION& info = source.SystemState().info;
  {
    Handle out(
        CreateFileW(Wide(state_->path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.Ok()) return Failure{LastError(), false};
    // Made once a thread: the files of a transfer, copied one after another on its thread, share it.
    thread_local std::vector<char> buffer(kCopyBlockBytes);
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
        return Failure{LastError(), true};
      }
      if (read == 0) break;
      if (const DWORD error = WriteAll(out.value, buffer.data(), read); error != ERROR_SUCCESS) {
        return Failure{SystemErrorOf(error), false};
      }
      if (observer != nullptr && !observer->BlockCopied(read)) {
        return Failure{SystemErrorOf(ERROR_REQUEST_ABORTED), false};
      }
    }
    if (!SetFileTime(out.value, nullptr, nullptr, &info.ftLastWriteTime) || !FlushFileBuffers(out.value)) {
      return Failure{LastError(), false};
    }
  }
  // The attributes travel with the content, as the mode does on POSIX systems.
  if (!SetAttributes(state_->path, info.dwFileAttributes & kKeptAttributes)) return Failure{LastError(), false};
  return std::nullopt;
}

SystemError TemporaryCopy::PutInPlace(const std::string& name, bool replace) {
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target itself.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!MoveFileExW(Wide(state_->path).c_str(), Wide(state_->dir + name).c_str(), flags)) return LastError();
  state_->placed = true;
  return {};
}

SystemError RenameNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target
  // itself; without MOVEFILE_COPY_ALLOWED another volume is an error.
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH) ? SystemError{} : LastError();
}

SystemError RemoveMovedSource(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  const std::wstring name = Wide(path);
  SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (DeleteFileW(name.c_str())) return {};
  const SystemError error = LastError();
  if (attributes != INVALID_FILE_ATTRIBUTES) SetAttributes(path, attributes & kKeptAttributes);
  return error;
}

void TakeBack(const Folder& folder, const std::string& name) { DeleteEvenIfReadOnly(folder.SystemState().dir + name); }

bool IsWriteProtectedFile(const std::string& path) { return IsReadOnlyFile(AttributesOf(path)); }

SystemError DeleteOneFile(const std::string& path) {
  if (const DWORD attributes = AttributesOf(path);
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return SystemErrorOf(kErrorDirectoryNotSupported);
  }
  return DeleteFileW(Wide(path).c_str()) ? SystemError{} : LastError();
}

}  // namespace step

}  // namespace cs::fs
