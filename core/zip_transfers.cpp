#include "core/zip_transfers.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "core/fields.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/transfer_progress.h"

namespace cs {

namespace {

constexpr std::uint64_t kBytesPerMbit = 131072;

std::uint64_t RoundUpToBlocks(std::uint64_t bytes, std::uint64_t block) {
  return block <= 1 ? bytes : (bytes + block - 1) / block * block;
}

// One file the copy to the zip disk will write.
struct PlannedCopy {
  std::string source;
  std::string target;
};

// The ROM's files that go to the zip disk, in the order they are copied.
std::vector<PlannedCopy> PlanCopyToZip(const Places& places, const std::string& romPath, const std::string& sideFiles) {
  const std::string zipTarget = DirectoryPart(places.zipDir);
  const std::string romDir = DirectoryPart(romPath);
  const std::string base = BaseNameOf(romPath);
  std::vector<PlannedCopy> plan;
  const auto add = [&](const std::string& dir, const std::string& patterns) {
    // The guards of a copy between file sets: the same directory, or nothing asked.
    if (dir.empty() || dir == zipTarget || patterns.empty()) return;
    for (const std::string& name : ListFiles(dir, patterns)) plan.push_back({dir + name, zipTarget + name});
  };
  add(romDir, RomPatternList(base));
  add(places.ramDir, SideFilePatternList(base, sideFiles));
  return plan;
}

// Empty when the planned files fit in the zip disk's free space, copied one
// after another (each new file is whole beside the old one before it replaces
// it); otherwise why not.
std::string WhyNotFitting(const Places& places, const std::vector<PlannedCopy>& plan) {
  const auto space = fs::SpaceFor(places.zipDir);
  if (!space) return "the free space of the zip disk cannot be read";
  std::uint64_t peak = 0;   // the most the copies need at any one time
  std::int64_t grown = 0;   // what the copies done so far took in all
  for (const PlannedCopy& copy : plan) {
    const std::uint64_t size = RoundUpToBlocks(fs::FileSize(copy.source).value_or(0), space->blockSize);
    const std::uint64_t old = RoundUpToBlocks(fs::FileSize(copy.target).value_or(0), space->blockSize);
    const std::int64_t before = std::max<std::int64_t>(grown, 0);
    peak = std::max(peak, static_cast<std::uint64_t>(before) + size);
    grown += static_cast<std::int64_t>(size) - static_cast<std::int64_t>(old);
  }
  if (peak <= space->availableBytes) return {};
  return "no space left on the zip disk: needs " + ByteCountText(peak) + ", " + ByteCountText(space->availableBytes) +
         " free";
}

// The files of a ROM that no transfer touched, all for one cause.
OperationReport RefusedWhole(const std::string& romPath, std::size_t files, const std::string& cause) {
  OperationReport report;
  report.filesTotal = std::max<std::size_t>(files, 1);
  report.Add(romPath, cause);
  return report;
}

}  // namespace

std::string RomPatternList(const std::string& base) {
  const std::string literal = LiteralPattern(base);
  return literal + ".V64;" + literal + ".ROM;";
}

std::string SideFilePatternList(const std::string& base, const std::string& sideFiles) {
  const std::string literal = LiteralPattern(base);
  std::string list;
  for (long long n = 1;; ++n) {
    const std::string extension = GetField(sideFiles, ' ', n);
    if (extension.empty()) break;
    if (extension == "-") continue;
    list += literal + "." + LiteralPattern(extension) + ";";
  }
  return list;
}

bool ZipDiskPresent(const Places& places) { return fs::DiskPresent(places.zipDir); }

OperationReport CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles) {
  if (romPath.empty()) return {};
  if (!ZipDiskPresent(places)) return RefusedWhole(romPath, 0, kZipDiskNotPresent);
  std::vector<PlannedCopy> plan;
  try {
    plan = PlanCopyToZip(places, romPath, sideFiles);
  } catch (const FileSystemError& e) {
    // A folder that cannot be listed (RamDir missing): none of the set goes, the next ROM may.
    return RefusedWhole(romPath, 0, "not copied, " + e.path() + " cannot be read: " + e.cause());
  }
  const std::string whyNot = WhyNotFitting(places, plan);
  if (!whyNot.empty()) return RefusedWhole(romPath, plan.size(), whyNot);

  OperationReport report;
  fs::RemoveStaleTemporaryFiles(DirectoryPart(places.zipDir));
  for (const PlannedCopy& copy : plan) {
    // A disk pulled between two files must not turn its mount point into the target.
    if (!ZipDiskPresent(places)) {
      ++report.filesTotal;
      report.Add(copy.source, kZipDiskNotPresent);
      continue;
    }
    Count(fs::CopyFileReplacing(copy.source, copy.target), report);
  }
  return report;
}

OperationReport CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles) {
  if (zipRomPath.empty()) return {};
  if (!ZipDiskPresent(places)) return RefusedWhole(zipRomPath, 0, kZipDiskNotPresent);
  const std::string zipRomDir = DirectoryPart(zipRomPath);
  const std::string pcTarget = DirectoryPart(places.currentDir);
  const std::string base = BaseNameOf(zipRomPath);
  OperationReport report;
  // Only the directory shown in the ROM list counts; a copy in another category does not.
  if (!fs::FileExists(pcTarget + base + ".V64") && !fs::FileExists(pcTarget + base + ".ROM")) {
    CopyMatching(zipRomDir, pcTarget, RomPatternList(base), report);
  }
  CopyMatching(zipRomDir, places.ramDir, SideFilePatternList(base, sideFiles), report);
  return report;
}

OperationReport UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles) {
  if (zipRomPath.empty()) return {};
  if (!ZipDiskPresent(places)) return RefusedWhole(zipRomPath, 0, kZipDiskNotPresent);
  OperationReport report;
  CopyMatching(DirectoryPart(zipRomPath), places.ramDir, SideFilePatternList(BaseNameOf(zipRomPath), sideFiles),
               report);
  return report;
}

std::uint32_t MbitFromBytes(std::uint64_t bytes) {
  const std::uint64_t mbit = bytes / kBytesPerMbit;
  return mbit > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                          : static_cast<std::uint32_t>(mbit);
}

std::uint32_t ZipFreeMbit(const Places& places) {
  if (!ZipDiskPresent(places)) return 0;
  const auto freeBytes = fs::VolumeFreeBytes(places.zipDir);
  return freeBytes ? MbitFromBytes(*freeBytes) : 0;
}

}  // namespace cs
