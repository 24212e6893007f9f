#include "core/files/disk_presence.h"

#include <mutex>
#include <set>
#include <sstream>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"

namespace cs {

namespace {

constexpr const char* kRecordHeading =
    "# Directories seen as the root of a mounted volume: cartshelf64 counts the zip disk as not present\n"
    "# while such a directory has no volume mounted on it. A line may be deleted by hand.\n";

// The volume roots that could not be kept in a record (no state directory, or
// one that cannot be written): known for the rest of this run.
struct RunMemory {
  std::mutex mutex;
  std::set<std::string> keys;
};

RunMemory& Memory() {
  static RunMemory memory;
  return memory;
}

bool Remembered(const std::string& key) {
  const std::lock_guard<std::mutex> lock(Memory().mutex);
  return Memory().keys.count(key) != 0;
}

void Remember(const std::string& key) {
  const std::lock_guard<std::mutex> lock(Memory().mutex);
  Memory().keys.insert(key);
}

std::string RecordPath(const std::string& stateDir) { return stateDir + kVolumeRootsFileName; }

// The text of the record, empty when there is none yet.
std::string RecordText(const std::string& stateDir) {
  const std::string path = RecordPath(stateDir);
  return fs::FileExists(path) ? fs::ReadWholeFile(path) : std::string();
}

bool Lists(const std::string& record, const std::string& key) {
  std::istringstream lines(record);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == key) return true;
  }
  return false;
}

// Adds key to the record; false when it cannot be kept there.
bool AddToRecord(const std::string& stateDir, const std::string& key) {
  if (stateDir.empty() || key.find('\n') != std::string::npos) return false;
  try {
    std::string record = RecordText(stateDir);
    if (Lists(record, key)) return true;
    if (record.empty()) record = kRecordHeading;
    if (record.back() != '\n') record += '\n';
    fs::CreateDirectories(stateDir);
    fs::WriteFileAtomically(RecordPath(stateDir), record + key + '\n');
    return true;
  } catch (const FileSystemError&) {
    // A state directory that cannot be written must not cost the user the card: this run still knows.
    return false;
  }
}

// The directory dir lies in, ending in the separator; empty above a root.
std::string ParentOf(const std::string& dir) {
  std::string inside = dir;
  while (!inside.empty() && fs::IsSeparator(inside.back())) inside.pop_back();
  const std::string parent = DirectoryPart(inside);
  return parent.size() < dir.size() ? parent : std::string();
}

}  // namespace

bool DiskPresent(const std::string& dir, const std::string& stateDir) {
  if (dir.empty()) return false;
  const std::optional<fs::MountPointFacts> facts = fs::MountPointFactsOf(dir);
  if (!facts) return false;
  if (facts->volumeMountedOn) {
    if (!Remembered(facts->key) && !AddToRecord(stateDir, facts->key)) Remember(facts->key);
    return true;
  }
  if (facts->namedInMountTable || facts->bareMountPoint || Remembered(facts->key)) return false;
  const std::string record = stateDir.empty() ? std::string() : RecordText(stateDir);
  if (Lists(record, facts->key)) return false;
  // A folder of a volume (the ROM folder of a card): the directory the volume
  // is mounted on decides, so a pulled card's folder made again in its empty
  // mount point is no disk either.
  for (std::string up = ParentOf(dir); !up.empty(); up = ParentOf(up)) {
    const std::optional<fs::MountPointFacts> above = fs::MountPointFactsOf(up);
    if (!above) return false;
    if (above->volumeMountedOn) return true;
    if (above->namedInMountTable || Remembered(above->key) || Lists(record, above->key)) return false;
  }
  return true;
}

}  // namespace cs
