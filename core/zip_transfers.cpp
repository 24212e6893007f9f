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
#include "core/rom_header.h"
#include "core/save_backups.h"
#include "core/transfer_progress.h"

namespace cs {

namespace {

// One CopyMatching of a transfer.
struct CopyStep {
  std::string srcDir;
  std::string dstDir;
  std::string mask;
};

// The copies a transfer of one row consists of, in their order.
std::vector<CopyStep> StepsOf(TransferKind kind, const Places& places, const std::string& romPath,
                              const std::string& sideFiles) {
  const std::string base = BaseNameOf(romPath);
  const std::string romDir = DirectoryPart(romPath);
  const std::string sides = SideFilePatternList(base, sideFiles);
  switch (kind) {
    case TransferKind::ToZip: {
      const std::string zipTarget = DirectoryPart(places.zipDir);
      return {{romDir, zipTarget, RomPatternList(base)}, {places.ramDir, zipTarget, sides}};
    }
    case TransferKind::FromZip: {
      const std::string pcTarget = DirectoryPart(places.currentDir);
      std::vector<CopyStep> steps;
      // Only the directory shown in the ROM list counts; a copy in another category does not.
      if (!fs::FileExists(pcTarget + base + ".V64") && !fs::FileExists(pcTarget + base + ".ROM")) {
        steps.push_back({romDir, pcTarget, RomPatternList(base)});
      }
      steps.push_back({romDir, places.ramDir, sides});
      return steps;
    }
    case TransferKind::UpdateSaves:
      return {{romDir, places.ramDir, sides}};
  }
  return {};
}

// Every file the steps copy, in their order.
std::vector<FileCopy> PlanOf(const std::vector<CopyStep>& steps) {
  std::vector<FileCopy> plan;
  for (const CopyStep& step : steps) {
    const std::vector<FileCopy> files = PlanCopyMatching(step.srcDir, step.dstDir, step.mask);
    plan.insert(plan.end(), files.begin(), files.end());
  }
  return plan;
}

std::uint64_t RoundUpToBlocks(std::uint64_t bytes, std::uint64_t block) {
  return block <= 1 ? bytes : (bytes + block - 1) / block * block;
}

// Empty when the planned files fit in the zip disk's free space, copied one
// after another (each new file is whole beside the old one before it replaces
// it); otherwise why not.
std::string WhyNotFitting(const Places& places, const std::vector<FileCopy>& plan) {
  const auto space = fs::SpaceFor(places.zipDir);
  if (!space) return "the free space of the zip disk cannot be read";
  std::uint64_t peak = 0;   // the most the copies need at any one time
  std::int64_t grown = 0;   // what the copies done so far took in all
  for (const FileCopy& copy : plan) {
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

// Why the copy to the zip disk may not start: empty when the set fits.
std::string WhyNotCopyingToZip(const Places& places, const std::vector<CopyStep>& steps, std::size_t& files) {
  std::vector<FileCopy> plan;
  try {
    plan = PlanOf(steps);
  } catch (const FileSystemError& e) {
    // A folder that cannot be listed (RamDir missing): none of the set goes, the next ROM may.
    return "not copied, " + e.path() + " cannot be read: " + e.cause();
  }
  files = plan.size();
  return WhyNotFitting(places, plan);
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

OperationReport Transfer(TransferKind kind, const Places& places, const std::string& romPath,
                         const std::string& sideFiles, const TransferOptions& options) {
  if (romPath.empty()) return {};
  if (!ZipDiskPresent(places)) return RefusedWhole(romPath, 0, kZipDiskNotPresent);
  const std::vector<CopyStep> steps = StepsOf(kind, places, romPath, sideFiles);
  if (kind == TransferKind::ToZip) {
    std::size_t files = 0;
    const std::string whyNot = WhyNotCopyingToZip(places, steps, files);
    if (!whyNot.empty()) return RefusedWhole(romPath, files, whyNot);
  }

  const std::time_t now = options.now != 0 ? options.now : std::time(nullptr);
  OperationReport report;
  for (const CopyStep& step : steps) {
    CopyHooks hooks;
    hooks.observer = options.observer;
    if (step.dstDir == DirectoryPart(places.zipDir)) {
      // A disk pulled between two files must not turn its mount point into the target.
      hooks.whyNotNow = [&](const std::string&) { return ZipDiskPresent(places) ? std::string() : kZipDiskNotPresent; };
    }
    // Only the saves at home are kept before they are replaced; the disk's copies are the user's to lose.
    if (step.dstDir == places.ramDir) {
      hooks.beforeReplacing = [&](const std::string& target, const std::string& source) {
        return BackUpBeforeReplacing(places.ramDir, target, source, now, report);
      };
    }
    CopyMatching(step.srcDir, step.dstDir, step.mask, report, hooks);
  }
  return report;
}

std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles) {
  std::uint64_t bytes = 0;
  for (const CopyStep& step : StepsOf(kind, places, romPath, sideFiles)) {
    if (!fs::DirectoryExists(step.srcDir)) continue;
    for (const FileCopy& copy : PlanCopyMatching(step.srcDir, step.dstDir, step.mask)) {
      bytes += fs::FileSize(copy.source).value_or(0);
    }
  }
  return bytes;
}

OperationReport CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles,
                             const TransferOptions& options) {
  return Transfer(TransferKind::ToZip, places, romPath, sideFiles, options);
}

OperationReport CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                               const TransferOptions& options) {
  return Transfer(TransferKind::FromZip, places, zipRomPath, sideFiles, options);
}

OperationReport UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                            const TransferOptions& options) {
  return Transfer(TransferKind::UpdateSaves, places, zipRomPath, sideFiles, options);
}

void TransferRoms(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms,
                  OperationReport& report, const TransferOptions& options) {
  for (const RomRecord& rom : roms) {
    if (rom.path.empty()) continue;
    if (options.observer != nullptr && options.observer->StopRequested()) {
      ++report.filesTotal;
      report.Add(rom.path, "not transferred: the transfer was cancelled");
      continue;
    }
    report.Merge(Transfer(kind, places, rom.path, rom.sideFiles, options));
  }
}

std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms) {
  std::uint64_t bytes = 0;
  for (const RomRecord& rom : roms) {
    if (!rom.path.empty()) bytes += TransferBytes(kind, places, rom.path, rom.sideFiles);
  }
  return bytes;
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
