#include "core/zip_transfers.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/collection_lock.h"
#include "core/errors.h"
#include "core/everdrive_card.h"
#include "core/fields.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_files.h"
#include "core/rom_header.h"
#include "core/rom_operand.h"
#include "core/save_backups.h"
#include "core/saves_folder.h"
#include "core/saves_folder_plan.h"
#include "core/transfer_progress.h"

namespace cs {

namespace {

// One copy of a transfer: every file of srcDir matching mask into dstDir under
// its own name, or (sourceName set) that one file into dstDir as targetName.
struct CopyStep {
  std::string srcDir;
  std::string dstDir;
  FileMask mask;
  std::string sourceName = {};
  std::string targetName = {};
  // The files it copies, when they were listed before (to see whether they fit).
  std::optional<std::vector<FileCopy>> planned = {};
  // A converted save written as targetName in place of sourceName's bytes.
  std::optional<std::string> contents = {};
};

// The copies a transfer of one row consists of, in their order, and what the
// user is told of the files it leaves alone.
struct TransferPlan {
  std::vector<CopyStep> steps;
  std::vector<FileProblem> notes;
  std::vector<FileProblem> problems;  // files the plan refuses to copy (a save of no fitting size)
};

void AddSaveCopy(TransferPlan& plan, SaveCopyPlan saves) {
  if (saves.copy) {
    plan.steps.push_back({DirectoryPart(saves.copy->source),
                          DirectoryPart(saves.copy->target),
                          {},
                          FileNamePart(saves.copy->source),
                          FileNamePart(saves.copy->target),
                          std::nullopt,
                          std::move(saves.copy->contents)});
  }
  plan.notes = std::move(saves.notes);
  plan.problems = std::move(saves.problems);
}

TransferPlan PlanOf(TransferKind kind, const Places& places, const std::string& romPath, const std::string& sideFiles) {
  const std::string base = BaseNameOf(romPath);
  const std::string romName = FileNamePart(romPath);
  const std::string romDir = DirectoryPart(romPath);
  const bool savesFolder = HoldsOneCartridgeSave(places.zipLayout);
  TransferPlan plan;
  switch (kind) {
    case TransferKind::ToZip: {
      const std::string zipTarget = DirectoryPart(places.zipDir);
      plan.steps.push_back({romDir, zipTarget, {RomPatternList(base), romName}});
      if (savesFolder) {
        // Only when the ROM itself could go: a row without a path copies nothing.
        if (!romDir.empty()) AddSaveCopy(plan, PlanSaveToDisk(places, romPath, sideFiles));
      } else {
        plan.steps.push_back({places.ramDir, zipTarget, {SideFilePatternList(base, sideFiles), romName}});
      }
      break;
    }
    case TransferKind::FromZip: {
      const std::string pcTarget = DirectoryPart(places.currentDir);
      // Only the directory shown in the ROM list counts; a copy in another category does not.
      const bool atHome =
          std::any_of(std::begin(kRomImageExtensions), std::end(kRomImageExtensions),
                      [&](std::string_view ext) { return fs::FileExists(pcTarget + base + "." + std::string(ext)); });
      if (!atHome) plan.steps.push_back({romDir, pcTarget, {RomPatternList(base), romName}});
      [[fallthrough]];
    }
    case TransferKind::UpdateSaves:
      if (savesFolder) {
        if (!romDir.empty()) AddSaveCopy(plan, PlanSaveHome(places, romPath));
      } else {
        plan.steps.push_back({romDir, places.ramDir, {SideFilePatternList(base, sideFiles), romName}});
      }
      break;
  }
  return plan;
}

// The files one step copies, in their order.
std::vector<FileCopy> FilesOf(const CopyStep& step) {
  if (step.sourceName.empty()) return PlanCopyMatching(step.srcDir, step.dstDir, step.mask);
  std::vector<FileCopy> files = PlanCopyOneFile(step.srcDir + step.sourceName, step.dstDir + step.targetName);
  if (step.contents) {
    for (FileCopy& file : files) file.bytes = step.contents->size();
  }
  return files;
}

// The bytes a copy writes.
std::uint64_t BytesOf(const FileCopy& copy) { return copy.bytes ? *copy.bytes : fs::FileSize(copy.source).value_or(0); }

// Every file the steps copy, in their order; each step keeps its own as planned.
std::vector<FileCopy> PlanFilesOf(std::vector<CopyStep>& steps) {
  std::vector<FileCopy> files;
  for (CopyStep& step : steps) {
    const std::vector<FileCopy>& more = step.planned.emplace(FilesOf(step));
    files.insert(files.end(), more.begin(), more.end());
  }
  return files;
}

// True for a directory on the zip disk (its root or a folder inside it).
bool OnZipDisk(const Places& places, const std::string& dir) {
  std::string root = DirectoryPart(places.zipDir);
  // The EverDrive's save folder lies at the card's root, which may be above ZipDir.
  if (!root.empty() && places.zipLayout == ZipLayout::EverDrive) root = EverDriveCardRoot(root);
  return !root.empty() && dir.compare(0, root.size(), root) == 0;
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
  std::uint64_t peak = 0;  // the most the copies need at any one time
  std::int64_t grown = 0;  // what the copies done so far took in all
  for (const FileCopy& copy : plan) {
    const std::uint64_t size = RoundUpToBlocks(BytesOf(copy), space->blockSize);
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
  std::string list;
  for (std::string_view ext : kRomImageExtensions) {
    list += literal + ".";
    list += ext;
    list += ";";
  }
  return list;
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

namespace {
OperationReport TransferUnlocked(TransferKind kind, const Places& places, const std::string& romPath,
                                 const std::string& sideFiles, const TransferOptions& options);
}  // namespace

OperationReport Transfer(TransferKind kind, const Places& places, const std::string& romPath,
                         const std::string& sideFiles, const TransferOptions& options) {
  if (romPath.empty()) return {};
  if (const std::string whyNot = WhyNoBaseName(romPath); !whyNot.empty()) {
    return RefusedWhole(romPath, 0, "not transferred: " + whyNot);
  }
  OperationReport started;
  const std::unique_ptr<CollectionLock> lock = BeginChange(places.ramDir, started);
  if (!lock) return started;
  OperationReport report = TransferUnlocked(kind, places, romPath, sideFiles, options);
  report.problems.insert(report.problems.begin(), started.problems.begin(), started.problems.end());
  report.notes.insert(report.notes.begin(), started.notes.begin(), started.notes.end());
  return report;
}

namespace {

OperationReport TransferUnlocked(TransferKind kind, const Places& places, const std::string& romPath,
                                 const std::string& sideFiles, const TransferOptions& options) {
  if (!ZipDiskPresent(places)) return RefusedWhole(romPath, 0, kZipDiskNotPresent);
  if (kind == TransferKind::ToZip && places.zipLayout == ZipLayout::EverDrive) {
    const std::vector<std::string> sharing =
        EverDriveRomsSharingSave(DirectoryPart(places.zipDir), BaseNameOf(romPath));
    if (!sharing.empty()) {
      return RefusedWhole(romPath, 0,
                          "not copied: " + sharing.front() +
                              " has the same base name in another folder of the card, and the EverDrive keeps one "
                              "save per base name for the whole card, so both would play on one save");
    }
  }
  TransferPlan plan;
  if (kind != TransferKind::ToZip) {
    plan = PlanOf(kind, places, romPath, sideFiles);
  } else {
    std::vector<FileCopy> files;
    try {
      plan = PlanOf(kind, places, romPath, sideFiles);
      files = PlanFilesOf(plan.steps);
    } catch (const FileSystemError& e) {
      // A folder that cannot be listed (RamDir missing): none of the set goes, the next ROM may.
      return RefusedWhole(romPath, 0, "not copied, " + e.path() + " cannot be read: " + e.cause());
    }
    const std::string whyNot = WhyNotFitting(places, files);
    if (!whyNot.empty()) return RefusedWhole(romPath, files.size(), whyNot);
  }

  const std::time_t now = options.now != 0 ? options.now : std::time(nullptr);
  OperationReport report;
  for (FileProblem& note : plan.notes) report.Note(std::move(note.path), std::move(note.cause));
  for (FileProblem& problem : plan.problems) {
    ++report.filesTotal;
    report.Add(std::move(problem.path), std::move(problem.cause));
  }
  for (const CopyStep& step : plan.steps) {
    CopyHooks hooks;
    hooks.observer = options.observer;
    if (OnZipDisk(places, step.dstDir)) {
      // A disk pulled meanwhile must not turn its mount point into the target.
      hooks.whyNotNow = [&](const std::string&) { return ZipDiskPresent(places) ? std::string() : kZipDiskNotPresent; };
    }
    // Only the saves at home are kept before they are replaced; the disk's copies are the user's to lose.
    if (step.dstDir == places.ramDir) {
      hooks.beforeReplacing = [&](const std::string& target, const std::string& source) {
        return BackUpBeforeReplacing(places.ramDir, target, source, now, report);
      };
    }
    const std::size_t doneBefore = report.filesDone;
    if (step.contents) {
      WriteOneFile(step.srcDir + step.sourceName, step.dstDir + step.targetName, *step.contents, report, hooks);
    } else if (step.sourceName.empty() && step.planned) {
      CopyPlanned(step.srcDir, step.dstDir, step.mask, *step.planned, report, hooks);
    } else if (step.sourceName.empty()) {
      CopyMatching(step.srcDir, step.dstDir, step.mask, report, hooks);
    } else {
      CopyOneFile(step.srcDir + step.sourceName, step.dstDir + step.targetName, report, hooks);
    }
    const bool savePutOnCard = kind == TransferKind::ToZip && !step.targetName.empty() && report.filesDone > doneBefore;
    if (savePutOnCard && places.zipLayout == ZipLayout::EverDrive) {
      report.Note(step.dstDir + step.targetName, kEverDriveLastGameNote);
    }
  }
  return report;
}

}  // namespace

std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles) {
  std::uint64_t bytes = 0;
  for (const CopyStep& step : PlanOf(kind, places, romPath, sideFiles).steps) {
    if (!fs::DirectoryExists(step.srcDir)) continue;
    for (const FileCopy& copy : FilesOf(step)) bytes += BytesOf(copy);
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

void TransferRoms(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms, OperationReport& report,
                  const TransferOptions& options) {
  // One lock for the whole walk: no other command's change falls between two ROMs.
  const std::unique_ptr<CollectionLock> lock = BeginChange(places.ramDir, report);
  if (!lock) return;
  for (const RomRecord& rom : roms) {
    if (rom.path.empty()) continue;
    if (IsDamaged(rom)) {  // an "Error !" row the user marked: no ROM to take, and said so
      ++report.filesTotal;
      report.Add(rom.path, "not a readable ROM file: " + rom.damage);
      continue;
    }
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
    if (!rom.path.empty() && !IsDamaged(rom)) bytes += TransferBytes(kind, places, rom.path, rom.sideFiles);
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
