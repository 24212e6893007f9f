#pragma once
// The steps each system provides for the rules of the file-system layer that
// are written once (platform_fs_copy.cpp, platform_fs_directories.cpp): the
// rules say what is done in which order, the steps how the system does it.
// Not for use outside the layer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/platform_fs.h"

namespace cs::fs {

// The directory to scan or to hold a temporary file for path: its directory
// part, or the working directory for a bare name.
std::string ParentOf(const std::string& path);

}  // namespace cs::fs

namespace cs::fs::step {

// A system's error number: errno on POSIX systems, GetLastError's on Windows.
struct SystemError {
  unsigned long number = 0;  // 0 for none
  bool Failed() const { return number != 0; }
};

// The cause in the words of platform_fs_causes.h, or the system's own text
// for an error they have no words for.
std::string CauseOf(SystemError error);

// The system's own text for the error.
std::string ErrorText(SystemError error);

// True for the error of a name that is taken already.
bool IsNameTaken(SystemError error);

// True for the error of a rename from one volume to another.
bool IsOtherVolume(SystemError error);

// A plain file held open as the source of a copy.
class Source {
 public:
  Source();
  ~Source();
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // Opens the file path names, found without regard to case. Empty when it
  // is open, else why it cannot be copied (not there, a folder, a device or
  // pipe, no permission).
  std::string Open(const std::string& path);
  std::uint64_t Size() const;

  struct State;
  const State& SystemState() const { return *state_; }
  State& SystemState() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// The directory a copy is written into, held for the length of the copy so
// that the copy lands where it began (see TargetDirectory on POSIX systems).
class Folder {
 public:
  explicit Folder(const std::string& dir);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Empty when a file can be written in it, else the cause.
  std::string WhyNotUsable() const;
  bool ReadOnlyVolume() const;
  // False once its path names another directory, or none (a pulled disk).
  bool StillThere() const;

  struct State;
  const State& SystemState() const { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// What stands under a target's name in its folder.
struct Existing {
  enum class Kind { kNothing, kTheSource, kFolder, kFile };
  Kind kind = Kind::kNothing;
  std::string whyNotReplaceable;  // for a file: empty when it may be replaced
};
Existing LookAt(const Folder& folder, const std::string& name, const Source& source);

// The path of the entry path names, spelt as its folder spells it, so that a
// file replaced under another letter case keeps its name; path itself when
// there is no such entry.
std::string AsSpeltOnDisk(const std::string& path);

// A copy of a source in a temporary file of this program in a folder; it
// goes again unless it is put in place.
class TemporaryCopy {
 public:
  explicit TemporaryCopy(const Folder& folder);
  ~TemporaryCopy();
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  struct Failure {
    SystemError error;
    bool reading = false;  // the source failed, not the copy
  };
  // Copies the source's content block by block (telling observer of each
  // block; a stop is a failure), then its modification time and its write
  // protection (the mode, or the attributes), and flushes it to the disk.
  std::optional<Failure> Fill(Source& source, CopyObserver* observer);

  // Gives the finished file the name in its folder: over a file of that name
  // when replace is true, else never over an entry (IsNameTaken then).
  SystemError PutInPlace(const std::string& name, bool replace);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Renames from to to, never over an existing entry; the error is IsNameTaken
// for a taken name and IsOtherVolume when to is on another volume.
SystemError RenameNoReplace(const std::string& from, const std::string& to);

// Deletes the source of a move whose copy is in place, write-protected or not.
SystemError RemoveMovedSource(const std::string& path);

// Deletes the copy of a move whose source could not be deleted.
void TakeBack(const Folder& folder, const std::string& name);

// True for a plain file that may not be changed whoever asks: no write
// permission bit at all, or the read-only attribute on Windows.
bool IsWriteProtectedFile(const std::string& path);

// Deletes one file; a folder is refused (kIsAFolder).
SystemError DeleteOneFile(const std::string& path);

// Makes one directory whose parent exists: open to the user alone when
// forUserAlone, else with the system's default rights.
SystemError MakeDirectory(const std::string& path, bool forUserAlone);

}  // namespace cs::fs::step
