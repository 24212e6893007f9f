// Copying, moving, renaming and deleting files on Windows: the block copy
// into a temporary file beside the target and its move into place.
#include <string>
#include <vector>

#include "core/copy_progress.h"
#include "core/platform_fs_windows_internal.h"

namespace cs::fs {

namespace {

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
    // Made once a thread: the files of a transfer, copied one after another on its thread, share it.
    thread_local std::vector<char> buffer(kCopyBlockBytes);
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
  const DWORD attributes = AttributesOf(src);
  if (!IsFile(attributes)) return FileOutcome::Failed(src, kGone);
  if (dst.empty()) return FileOutcome::Failed(src, "no target named");
  if (AttributesOf(dst) != INVALID_FILE_ATTRIBUTES) return FileOutcome::Failed(dst, CauseOf(ERROR_ALREADY_EXISTS));
  // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target itself.
  if (MoveFileExA(src.c_str(), dst.c_str(), MOVEFILE_WRITE_THROUGH)) return FileOutcome::Done();
  if (GetLastError() != ERROR_NOT_SAME_DEVICE) return Failed(src);

  // Another volume. MOVEFILE_COPY_ALLOWED would write the target in place
  // (a failed copy leaves part of it) and keep it beside a source it cannot
  // delete: copy to a temporary file beside the target, rename it into place,
  // and only then drop the source.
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
  const DWORD attributes = AttributesOf(path);
  if (!IsFile(attributes)) return FileOutcome::Failed(path, kGone);
  if (IsReadOnlyFile(attributes)) return FileOutcome::Failed(path, kWriteProtected);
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

}  // namespace cs::fs
