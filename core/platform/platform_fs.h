#pragma once
// The one place where the platforms differ. Everything above this layer
// works on byte-string paths whose directory values end in kSeparator.
//
// Names are matched without regard to ASCII letter case on every platform:
// on a case-sensitive file system the functions look for the real entry and
// act on it, so two names that differ only in case are never created.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {
class CopyObserver;
}

namespace cs::fs {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
// The characters that end a directory part.
inline constexpr std::string_view kSeparators = "\\:";
#else
inline constexpr char kSeparator = '/';
inline constexpr std::string_view kSeparators = "/";
#endif

// True for the characters that end a directory part: "\" and ":" on Windows, "/" elsewhere.
constexpr bool IsSeparator(char c) {
  for (const char separator : kSeparators) {
    if (c == separator) return true;
  }
  return false;
}

// The root of the system's first volume: "c:\" on Windows, "/" elsewhere.
std::string RootDirectory();

// The value of a directory setting that the settings file lacks: "c:\" on
// Windows, as it always was there; empty (not configured) elsewhere, where the
// root directory is never a collection nor a card.
std::string UnconfiguredPlace();

// True for a path that names its place without the working directory's
// folder: "/..." elsewhere; "c:\...", "c:", "\\server\..." or "\..." on Windows.
bool IsAbsolutePath(const std::string& path);

struct DirEntry {
  std::string name;          // name as it stands on disk
  bool isDirectory = false;  // a directory, or a link to one
  bool isFile = false;       // a plain file, or a link to one (a dangling link is neither)
  bool isHidden = false;     // hidden or system (attributes on Windows, leading "." elsewhere)
};

// Every entry of dir except "." and "..", unsorted. An empty dir is a place
// not configured and holds nothing (never the working directory). Throws
// FileSystemError naming dir and the cause when dir is missing or cannot be read.
std::vector<DirEntry> ReadDirectory(const std::string& dir);

// An entry as VisitDirectory reads it: name is good for the one call only.
struct DirEntryView {
  std::string_view name;
  bool isDirectory = false;
  bool isFile = false;
  bool isHidden = false;
};

// ReadDirectory's entries handed to visit one at a time as they are read, for
// a listing that keeps only a part of each (a directory of thousands of names
// then needs no vector of them all). expect, when given, may first be told
// about how many entries to expect (a hint, at most about a million, for room
// to reserve). Throws as ReadDirectory does.
void VisitDirectory(const std::string& dir, const std::function<void(const DirEntryView&)>& visit,
                    const std::function<void(std::size_t)>& expect = {});

// True only for an existing directory (a link to one counts).
bool DirectoryExists(const std::string& path);

// The real path of the entry that path names, its last component matched
// without regard to case; nullopt when there is none.
std::optional<std::string> FindIgnoringCase(const std::string& path);

// True only for an existing plain file (a link to one counts), name matched without regard to case.
bool FileExists(const std::string& path);

// What became of one file operation: done, or which file it failed at (the
// source, or the target or its folder) and why, in words a user understands
// ("no space left on the disk", "the file is write-protected").
class [[nodiscard]] FileOutcome {
 public:
  static FileOutcome Done() { return FileOutcome(); }
  static FileOutcome Failed(std::string path, std::string cause) {
    FileOutcome outcome;
    outcome.path_ = std::move(path);
    outcome.cause_ = cause.empty() ? std::string("failed") : std::move(cause);
    return outcome;
  }
  bool Ok() const { return cause_.empty(); }
  explicit operator bool() const { return Ok(); }
  // Both empty when done.
  const std::string& Path() const { return path_; }
  const std::string& Cause() const { return cause_; }

 private:
  std::string path_;
  std::string cause_;
};

// Creates one directory whose parent exists (an existing one is a failure).
FileOutcome CreateOneDirectory(const std::string& path);

// Creates dir and every missing directory above it; the new ones are open to
// the user alone (they hold the user's settings). An existing directory is
// left as it is. Throws FileSystemError naming the directory that could not
// be made and the cause.
void CreateDirectories(const std::string& dir);

// The path of the running program's executable file. Throws FileSystemError
// when the system cannot tell it.
std::string RunningProgramPath();

// The folder where the system's packages keep their shared data files,
// ending in the separator ("/usr/share/"); nullopt where there is none (Windows).
std::optional<std::string> SystemDataDirectory();

// Runs program with args (args[0] the name it is started under) in place of
// this process: on POSIX the process becomes the program and the call does
// not return; on Windows the program runs as a child and its exit code is
// returned. Throws FileSystemError naming program and the cause when it
// cannot be started.
int RunInPlace(const std::string& program, const std::vector<std::string>& args);

// The user's directory for program settings, ending in the separator:
// $XDG_CONFIG_HOME when it holds an absolute path, otherwise ~/.config/.
// nullopt where settings stay in the working directory (Windows) or no home
// directory is known.
std::optional<std::string> UserConfigDirectory();

// The user's directory for what the program keeps between runs that is no
// setting, ending in the separator: $XDG_STATE_HOME when it holds an absolute
// path, otherwise ~/.local/state/. nullopt where such files stay beside the
// settings file (Windows) or no home directory is known.
std::optional<std::string> UserStateDirectory();

// Copies src to dst, replacing a file of that name (matched without regard to
// case; the existing entry keeps its name). A target that is write-protected
// (no write permission bit; the read-only attribute on Windows) or that the
// user may not write is refused, also for root, as is a read-only volume. The
// copy goes to a temporary file of this program in the target directory and
// is renamed over the target only when complete, so a failed copy leaves the
// old target whole and nothing of its own behind. A directory that is
// removed, or whose disk is unmounted, during the copy is a failure too: the
// copy never lands anywhere but in the directory it started in.
// observer, when given, hears of each block and may stop the copy (a failure then).
FileOutcome CopyFileReplacing(const std::string& src, const std::string& dst, CopyObserver* observer = nullptr);

// The block a copy reads and writes at once: large enough for the copy to run
// at the speed of the plain copy tools, small enough that progress moves and
// a stop takes effect within a fraction of a second on a slow card. Measured
// against 128 KB, 256 KB and 4 MB (bench/copy_progress, onto a tmpfs and onto
// exFAT through FUSE), 1 MB copied fastest: it stays in the processor's cache.
inline constexpr std::size_t kCopyBlockBytes = 1u << 20;

// Moves src to dst; never replaces an existing target (matched without regard
// to case) and also works across volumes (copy, then delete).
FileOutcome MoveFileNoReplace(const std::string& src, const std::string& dst);

// Deletes one file (a write-protected one is refused, as on Windows).
FileOutcome RemoveFile(const std::string& path);

// Why path cannot be read as a file ("the file is not there (any more)",
// "it is a folder, not a file", "permission denied"); empty when it can.
std::string WhyNotReadable(const std::string& path);

// Size in bytes of a plain file (name matched without regard to case); nullopt when there is none.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Deletes the temporary files that copies of this program left in dir when
// they were interrupted (killed, power lost, disk pulled): only names this
// program gives its temporary files, and only those of no copy running now
// in this or another process. Returns how many were deleted; one that cannot
// be deleted stays for the next time.
std::size_t RemoveStaleTemporaryFiles(const std::string& dir);

// Gives the file or directory from (no trailing separator) the name to, on
// the same volume; never replaces an entry of that name (matched without
// regard to case).
FileOutcome RenameEntry(const std::string& from, const std::string& to);

// Reads a whole file. Throws FileSystemError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

// Replaces path's content with bytes through a temporary file and a rename,
// so a failed write leaves the old file byte for byte. Throws FileSystemError.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// Sets the length of an existing file to at least length. The bytes past the
// old end read as zeros and, where the file system allows, take no disk
// space (a sparse file). Throws FileSystemError.
void ExtendSparse(const std::string& path, std::uint64_t length);

// Last-modification time. Throws FileSystemError when it cannot be read.
std::time_t ModificationTime(const std::string& path);

// t as a calendar time in the local time zone (safe on any thread).
std::tm LocalCalendarTime(std::time_t t);

// The date part of t in local time in the user's short date format.
std::string ShortDate(std::time_t t);

// Total free bytes of the volume that holds dir (not reduced by quotas); nullopt when the query fails.
std::optional<std::uint64_t> VolumeFreeBytes(const std::string& dir);

struct VolumeSpace {
  std::uint64_t availableBytes = 0;  // what this user may still write
  std::uint64_t blockSize = 1;       // files take whole blocks (clusters on FAT)
};

// Space a copy into dir may use; nullopt when the query fails.
std::optional<VolumeSpace> SpaceFor(const std::string& dir);

// What the system tells of a directory where a disk may be mounted, for the
// rule of disk_presence.h.
struct MountPointFacts {
  // The directory as the system names it (links resolved; no trailing "/"
  // elsewhere, lower case on Windows): what the record of volume roots keeps.
  std::string key;
  // A volume's root is the directory now (a drive root that is ready, or a mount point with its disk).
  bool volumeMountedOn = false;
  // The system's mount table (/etc/fstab) names the directory as a mount point.
  bool namedInMountTable = false;
  // An empty directory where removable disks are mounted (/media, /run/media,
  // /mnt and below) on the device of its parent: a mount point without its disk.
  bool bareMountPoint = false;
};

// The facts for dir; nullopt when dir is no directory (or its drive is not ready, on Windows).
std::optional<MountPointFacts> MountPointFactsOf(const std::string& dir);

// The mount table MountPointFactsOf reads: /etc/fstab unless replaced (tests point it at a fixture).
void SetMountTableFile(std::string path);

struct Volume {
  std::string root;   // drive root ("e:\") or mount point ("/media/zip/"), ends in the separator
  std::string label;  // volume name or device, may be empty
  bool removable = false;
};

// The program's arguments as the core's byte strings, argv[0] first: on
// Windows read from the system's UTF-16 command line as UTF-8 (argv holds
// them in the code page, which loses every name outside it), elsewhere argv.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes a console that shows the program's output show its UTF-8 (on
// Windows it shows the code page otherwise) until the program ends; output
// to a file or a pipe is bytes as ever. Nothing to do elsewhere.
void ShowUtf8InConsole();

// A value of the settings file as the core's bytes. Earlier versions for
// Windows wrote the values in the system's code page: there a value that is
// not valid UTF-8 reads as Windows-1252. Elsewhere the bytes are the value.
std::string FromSettingsFileText(std::string value);

// True when the process's standard error is a terminal (a progress line may redraw itself there).
bool StandardErrorIsTerminal();

// True when the process's standard output is a terminal.
bool StandardOutputIsTerminal();

// True when the text the user reads is UTF-8: on POSIX systems the locale's
// character set (the first of $LC_ALL, $LC_CTYPE and $LANG that is set and
// not empty; none means the "C" locale), on Windows the console's output code
// page, or the system's code page when there is no console.
bool UserTextIsUtf8();

// Drives present (Windows) or mounted volumes (elsewhere), in a stable order.
std::vector<Volume> ListVolumes();

// True when path itself is a symbolic link (on Windows: any reparse point,
// a junction too), whatever it points to; false when there is no such entry.
// The name is taken as it is, not matched without regard to case.
bool IsSymbolicLink(const std::string& path);

// An exclusive advisory lock on a directory, shared with every process and
// every other lock object of this one (two threads holding two objects
// exclude each other): on POSIX systems flock on the directory itself, on
// Windows LockFileEx on a hidden file ".cartshelf-lock" in it that goes away
// with the last handle. Released when the object goes; a process that dies
// loses its locks with it. Programs that do not ask for the lock are not kept
// out of the directory.
class DirectoryLock {
 public:
  enum class Attempt {
    kHeld,         // this object holds the lock now
    kBusy,         // another holder has it
    kUnavailable,  // no lock can be had here (a missing directory, a file system without locks)
  };
  DirectoryLock() = default;
  ~DirectoryLock() { Release(); }
  DirectoryLock(DirectoryLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  DirectoryLock& operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // One try, without waiting; an object that holds a lock already gives it up first.
  Attempt TryLock(const std::string& dir);
  bool Held() const { return handle_ != kNone; }
  void Release();

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // a descriptor, or a HANDLE
};

}  // namespace cs::fs
