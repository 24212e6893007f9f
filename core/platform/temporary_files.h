#pragma once
// The names of this program's temporary files, the same on every platform and
// file system, and the record of those this process is writing now. A copy
// writes into ".cartshelf-tmp-<process id>-<8 letters or digits>" beside its
// target and renames it into place when complete, so an interrupted copy
// leaves a file that can be told from any of the user's files and from the
// temporary file of a copy that is still running: by its process id (is that
// process alive?), by this record (for this process) and by the lock its
// writer holds. Lower-case letters only, so the names stay distinct on file
// systems that ignore letter case (FAT, exFAT).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cs::fs {

// A fresh name for a temporary file of process pid, not yet in this process's record.
std::string NewTemporaryFileName(std::uint64_t pid);

struct TemporaryFileName {
  // The process that wrote it; nullopt for the names of earlier versions of
  // this program (".cartshelf-tmp-" and six letters or digits), which carry none.
  std::optional<std::uint64_t> pid;
};

// What name tells when it is one of this program's temporary files; nullopt for any other name.
std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name);

// The temporary files this process has created and not yet renamed or
// removed, by name. Any thread may use it.
void RecordLiveTemporaryFile(const std::string& name);
void ForgetLiveTemporaryFile(const std::string& name);
bool IsLiveTemporaryFile(const std::string& name);

}  // namespace cs::fs
