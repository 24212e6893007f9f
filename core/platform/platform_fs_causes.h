#pragma once
// The causes the file-system layer gives for a failed file operation, in
// words a user understands. Each system's CauseOf maps its own error numbers
// onto these, so a failure reads the same on every system.
namespace cs::fs::cause {

inline constexpr const char* kNoSpace = "no space left on the disk";
inline constexpr const char* kReadOnlyDisk = "the disk is write-protected (read-only)";
inline constexpr const char* kPermissionDenied = "permission denied";
inline constexpr const char* kPathGone = "the file or its folder is not there (any more)";
inline constexpr const char* kPartNotAFolder = "a part of the path is not a folder";
inline constexpr const char* kIsAFolder = "it is a folder, not a file";
inline constexpr const char* kNameTaken = "a file of that name is there already";
inline constexpr const char* kInputOutput = "the disk could not be read or written (input/output error)";
inline constexpr const char* kDiskGone = "the disk is not there (any more)";
inline constexpr const char* kInUse = "the file is in use";
inline constexpr const char* kTooLarge = "the file is too large for the disk's file system";
inline constexpr const char* kNameTooLong = "the name is too long";
inline constexpr const char* kTooManyOpen = "too many files are open";
inline constexpr const char* kStopped = "stopped before it was complete";

inline constexpr const char* kGone = "the file is not there (any more)";
inline constexpr const char* kWriteProtected = "the file is write-protected";
inline constexpr const char* kNotAPlainFile = "it is not a plain file";
inline constexpr const char* kDirectoryChanged =
    "the disk was removed, or the folder moved or deleted, during the copy";
inline constexpr const char* kNoTarget = "no target named";
inline constexpr const char* kNoFolder = "no folder named";
inline constexpr const char* kFolderInTheWay = "a folder of that name is in the way";
inline constexpr const char* kNotADirectory = "not a directory";
inline constexpr const char* kSourceKept = "it could not be removed after its copy: ";

}  // namespace cs::fs::cause
