// The rules of copying, moving, renaming and deleting a file, the same on every system: what is
// checked, in which order, and which file a failure is told against. The
// system's part is in the steps (platform_fs_steps.h) of
// platform_fs_copy_posix.cpp and platform_fs_copy_windows.cpp.
#include <string>

#include "core/platform/copy_progress.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs_causes.h"
#include "core/platform/platform_fs_steps.h"

namespace cs::fs {

namespace {

// A failed copy into a temporary file: a read error belongs to the source, any other to the target.
FileOutcome CopyFailure(const std::string& src, const std::string& target, const step::TemporaryCopy::Failure& f) {
  return FileOutcome::Failed(f.reading ? src : target, step::CauseOf(f.error));
}

}  // namespace

FileOutcome CopyFileReplacing(const std::string& src, const std::string& dst, CopyObserver* observer) {
  if (dst.empty()) return FileOutcome::Failed(src, cause::kNoTarget);
  step::Source source;
  if (const std::string why = source.Open(src); !why.empty()) return FileOutcome::Failed(src, why);
  if (observer != nullptr) observer->FileStarted(src, source.Size());

  // An existing target of another case keeps its name.
  const std::string target = step::AsSpeltOnDisk(dst);
  const step::Folder folder(ParentOf(target));
  if (const std::string why = folder.WhyNotUsable(); !why.empty()) return FileOutcome::Failed(ParentOf(target), why);
  const std::string name = FileNamePart(target);
  const step::Existing existing = step::LookAt(folder, name, source);
  switch (existing.kind) {
    case step::Existing::Kind::kTheSource: return FileOutcome::Done();
    case step::Existing::Kind::kFolder: return FileOutcome::Failed(target, cause::kFolderInTheWay);
    case step::Existing::Kind::kFile:
      // Said before anything is written, on every file system alike.
      if (!existing.whyNotReplaceable.empty()) return FileOutcome::Failed(target, existing.whyNotReplaceable);
      break;
    case step::Existing::Kind::kNothing: break;
  }
  if (folder.ReadOnlyVolume()) return FileOutcome::Failed(target, cause::kReadOnlyDisk);

  // The copy goes beside the target and replaces it only when whole.
  step::TemporaryCopy temp(folder);
  if (const auto failure = temp.Fill(source, observer)) return CopyFailure(src, target, *failure);
  if (!folder.StillThere()) return FileOutcome::Failed(target, cause::kDirectoryChanged);
  if (const step::SystemError error = temp.PutInPlace(name, true); error.Failed()) {
    return FileOutcome::Failed(target, step::CauseOf(error));
  }
  return FileOutcome::Done();
}

FileOutcome MoveFileNoReplace(const std::string& src, const std::string& dst) {
  const auto realSrc = FindIgnoringCase(src);
  if (!realSrc) return FileOutcome::Failed(src, cause::kGone);
  if (dst.empty()) return FileOutcome::Failed(src, cause::kNoTarget);
  if (FindIgnoringCase(dst)) return FileOutcome::Failed(dst, cause::kNameTaken);
  const step::SystemError renameError = step::RenameNoReplace(*realSrc, dst);
  if (!renameError.Failed()) return FileOutcome::Done();
  if (step::IsNameTaken(renameError)) return FileOutcome::Failed(dst, cause::kNameTaken);
  if (!step::IsOtherVolume(renameError)) return FileOutcome::Failed(src, step::CauseOf(renameError));

  // Another volume. A copy written in place would leave part of a target when
  // it fails: copy beside the target, put it in place under a name nobody has
  // taken meanwhile, and only then drop the source.
  const step::Folder folder(ParentOf(dst));
  const std::string name = FileNamePart(dst);
  {
    step::Source source;
    if (const std::string why = source.Open(*realSrc); !why.empty()) return FileOutcome::Failed(src, why);
    if (const std::string why = folder.WhyNotUsable(); !why.empty()) return FileOutcome::Failed(ParentOf(dst), why);
    if (folder.ReadOnlyVolume()) return FileOutcome::Failed(dst, cause::kReadOnlyDisk);
    step::TemporaryCopy temp(folder);
    if (const auto failure = temp.Fill(source, nullptr)) return CopyFailure(src, dst, *failure);
    if (!folder.StillThere()) return FileOutcome::Failed(dst, cause::kDirectoryChanged);
    if (const step::SystemError error = temp.PutInPlace(name, false); error.Failed()) {
      return FileOutcome::Failed(dst, step::IsNameTaken(error) ? cause::kNameTaken : step::CauseOf(error));
    }
  }
  if (const step::SystemError error = step::RemoveMovedSource(*realSrc); error.Failed()) {
    // Two copies would turn a move into a copy: take the new one back.
    step::TakeBack(folder, name);
    return FileOutcome::Failed(src, cause::kSourceKept + step::CauseOf(error));
  }
  return FileOutcome::Done();
}

FileOutcome RenameEntry(const std::string& from, const std::string& to) {
  const auto real = FindIgnoringCase(from);
  if (!real) return FileOutcome::Failed(from, cause::kGone);
  if (const auto taken = FindIgnoringCase(to)) return FileOutcome::Failed(*taken, cause::kNameTaken);
  const step::SystemError error = step::RenameNoReplace(*real, to);
  if (!error.Failed()) return FileOutcome::Done();
  return FileOutcome::Failed(step::IsNameTaken(error) ? to : *real, step::CauseOf(error));
}

FileOutcome RemoveFile(const std::string& path) {
  const auto real = FindIgnoringCase(path);
  if (!real) return FileOutcome::Failed(path, cause::kGone);
  // Refused as Windows refuses it, also where the system would delete it.
  if (step::IsWriteProtectedFile(*real)) return FileOutcome::Failed(path, cause::kWriteProtected);
  if (const step::SystemError error = step::DeleteOneFile(*real); error.Failed()) {
    return FileOutcome::Failed(path, step::CauseOf(error));
  }
  return FileOutcome::Done();
}

std::string WhyNotReadable(const std::string& path) {
  step::Source source;
  return source.Open(path);
}

}  // namespace cs::fs
