#include "core/transfers/zip_transfers.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/files/collection_lock.h"
#include "core/files/disk_presence.h"
#include "core/files/file_listing.h"
#include "core/files/file_sets.h"
#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_files.h"
#include "core/rom/rom_header.h"
#include "core/rom/rom_operand.h"
#include "core/saves/save_backups.h"
#include "core/saves/saves_folder.h"
#include "core/settings/place_settings.h"
#include "core/text/fields.h"
#include "core/transfers/categories.h"
#include "core/transfers/collection_change.h"
#include "core/transfers/everdrive_card.h"
#include "core/transfers/saves_folder_plan.h"
#include "core/transfers/transfer_progress.h"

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
    case TransferKind::kToZip: {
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
    case TransferKind::kFromZip: {
      const std::string pcTarget = DirectoryPart(places.currentDir);
      // Only the directories the ROM list shows count; a copy in another category does not.
      if (!RomImageShown(places, base)) plan.steps.push_back({romDir, pcTarget, {RomPatternList(base), romName}});
      [[fallthrough]];
    }
    case TransferKind::kUpdateSaves:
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
  if (!root.empty() && places.zipLayout == ZipLayout::kEverDrive) root = EverDriveCardRoot(root);
  return !root.empty() && dir.compare(0, root.size(), root) == 0;
}

std::uint64_t RoundUpToBlocks(std::uint64_t bytes, std::uint64_t block) {
  return block <= 1 ? bytes : (bytes + block - 1) / block * block;
}

// "6,242,304": a byte count to the byte, for figures that round alike.
std::string GroupedDigits(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// "needs 1.2 MB, 800 KB free"; to the byte when the two lie within a tenth of
// each other, where rounded figures would read alike or nearly so.
std::string NeedsAndFree(std::uint64_t needed, std::uint64_t available) {
  const std::string neededText = ByteCountText(needed);
  const std::string availableText = ByteCountText(available);
  if (neededText != availableText && needed - available >= needed / 10) {
    return "needs " + neededText + ", " + availableText + " free";
  }
  return "needs " + GroupedDigits(needed) + " bytes, " + GroupedDigits(available) + " free";
}

// The clusters the copies take besides their files: each folder they make
// takes one, and each directory that gets a new entry (every copy makes one,
// its temporary file, and a new folder makes one in its parent) may have to
// grow by one. A full FAT or exFAT card runs out here first.
std::uint64_t DirectoryClusters(const std::vector<FileCopy>& plan) {
  std::set<std::string> newFolders, growing;
  for (const FileCopy& copy : plan) {
    const std::string dir = DirectoryPart(copy.target);
    if (fs::DirectoryExists(dir)) {
      growing.insert(dir);
    } else if (newFolders.insert(dir).second) {
      growing.insert(DirectoryPart(dir.substr(0, dir.size() - 1)));
    }
  }
  return newFolders.size() + growing.size();
}

// Empty when the planned files fit in the zip disk's free space, copied one
// after another (each new file is whole beside the old one before it replaces
// it), with the clusters their folders take; otherwise why not.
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
  if (!plan.empty()) peak += DirectoryClusters(plan) * space->blockSize;
  if (peak <= space->availableBytes) return {};
  return "no space left on the zip disk: " + NeedsAndFree(peak, space->availableBytes);
}

// Why a transfer of kind cannot run on places: a place it reads or writes
// that the user has not chosen (an empty value would be the working
// directory); empty when all are there.
std::string WhyNotConfigured(TransferKind kind, const Places& places) {
  if (places.zipDir.empty()) return kNoZipDriveConfigured;
  if (places.ramDir.empty()) return kNoRamDirConfigured;
  if (kind == TransferKind::kFromZip && places.currentDir.empty()) return kNoRomDirConfigured;
  return {};
}

// The files of a ROM that no transfer touched, all for one cause.
OperationReport RefusedWhole(const std::string& romPath, std::size_t files, const std::string& cause) {
  OperationReport report;
  report.filesTotal = std::max<std::size_t>(files, 1);
  report.Add(romPath, cause);
  return report;
}

// Each of files not done, for one cause; the ROM itself when the list is empty.
OperationReport RefusedEach(const std::string& romPath, const std::vector<std::string>& files,
                            const std::string& cause) {
  if (files.empty()) return RefusedWhole(romPath, 0, cause);
  OperationReport report;
  for (const std::string& file : files) {
    ++report.filesTotal;
    report.Add(file, cause);
  }
  return report;
}

// The files a transfer of the row copies from the zip disk, named from the
// row alone, for a disk that cannot be read any more: the image (unless
// FromZip finds it at home) and each save the row lists.
std::vector<std::string> DiskFilesOfRow(TransferKind kind, const Places& places, const std::string& romPath,
                                        const std::string& sideFiles) {
  const std::string base = BaseNameOf(romPath);
  const std::string romDir = DirectoryPart(romPath);
  std::vector<std::string> files;
  if (kind == TransferKind::kFromZip) {
    if (!RomImageShown(places, base)) files.push_back(romPath);
  }
  for (long long n = 1;; ++n) {
    const std::string extension = GetField(sideFiles, ' ', n);
    if (extension.empty()) break;
    if (extension == "-") continue;
    if (places.zipLayout != ZipLayout::kSavesFolder) {
      files.push_back(romDir + base + "." + extension);
    } else if (CompareIgnoringCase(extension, kDiskSaveExtension) == 0) {
      files.push_back(romDir + kSavesFolderName + fs::kSeparator + base + "." + kDiskSaveExtension);
    }
  }
  return files;
}

// The files a transfer of the row does not do because the zip disk is gone:
// for ToZip its files at home, for the others those the row names on the disk.
OperationReport RefusedForAbsentDisk(TransferKind kind, const Places& places, const std::string& romPath,
                                     const std::string& sideFiles) {
  std::vector<std::string> files;
  if (kind == TransferKind::kToZip) {
    try {
      TransferPlan plan = PlanOf(kind, places, romPath, sideFiles);
      for (const FileCopy& copy : PlanFilesOf(plan.steps)) files.push_back(copy.source);
    } catch (const FileSystemError&) {
      files.clear();  // the ROM alone stands for its set
    }
  } else {
    files = DiskFilesOfRow(kind, places, romPath, sideFiles);
  }
  return RefusedEach(romPath, files, kZipDiskNotPresent);
}

// The planned files of step from the index first on, not copied for cause.
void AddNotCopied(const CopyStep& step, std::size_t first, const std::string& cause, OperationReport& report) {
  if (!step.planned) return;
  for (std::size_t i = first; i < step.planned->size(); ++i) {
    ++report.filesTotal;
    report.Add((*step.planned)[i].source, cause);
  }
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

void ZipDiskArrived(const Places& places) { fs::RemoveStaleTemporaryFiles(places.zipDir); }

bool ZipDiskPresent(const Places& places) { return DiskPresent(places.zipDir, places.stateDir); }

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
  if (const std::string why = WhyNotConfigured(kind, places); !why.empty()) return RefusedWhole(romPath, 0, why);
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
  if (!ZipDiskPresent(places)) return RefusedForAbsentDisk(kind, places, romPath, sideFiles);
  if (kind == TransferKind::kToZip && places.zipLayout == ZipLayout::kEverDrive) {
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
  try {
    plan = PlanOf(kind, places, romPath, sideFiles);
    const std::vector<FileCopy> files = PlanFilesOf(plan.steps);
    if (kind == TransferKind::kToZip) {
      const std::string whyNot = WhyNotFitting(places, files);
      if (!whyNot.empty()) return RefusedWhole(romPath, files.size(), whyNot);
    }
  } catch (const FileSystemError& e) {
    if (!ZipDiskPresent(places)) return RefusedForAbsentDisk(kind, places, romPath, sideFiles);
    // A folder that cannot be listed (RamDir missing): none of the set goes, the next ROM may.
    return RefusedWhole(romPath, 0, "not copied, " + e.Path() + " cannot be read: " + e.Cause());
  }
  // A disk pulled while it was listed may have shown its empty mount point: nothing to copy, wrongly.
  if (!ZipDiskPresent(places)) return RefusedForAbsentDisk(kind, places, romPath, sideFiles);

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
    const auto whyNotPresent = [&](const std::string&) {
      return ZipDiskPresent(places) ? std::string() : std::string(kZipDiskNotPresent);
    };
    // A disk pulled meanwhile must not turn its mount point into the target, nor pass for a disk with fewer files.
    if (OnZipDisk(places, step.dstDir) || OnZipDisk(places, step.srcDir)) hooks.whyNotNow = whyNotPresent;
    if (OnZipDisk(places, step.dstDir)) hooks.whyNotKept = whyNotPresent;
    // Only the saves at home are kept before they are replaced; the disk's copies are the user's to lose.
    if (step.dstDir == places.ramDir) {
      hooks.beforeReplacing = [&](const std::string& target, const std::string& source) {
        return BackUpBeforeReplacing(places.ramDir, target, source, now, report);
      };
    }
    const std::size_t filesBefore = report.filesTotal;
    const std::size_t doneBefore = report.filesDone;
    try {
      if (step.contents) {
        WriteOneFile(step.srcDir + step.sourceName, step.dstDir + step.targetName, *step.contents, report, hooks);
      } else if (step.sourceName.empty()) {
        CopyPlanned(step.srcDir, step.dstDir, step.mask, *step.planned, report, hooks);
      } else {
        CopyOneFile(step.srcDir + step.sourceName, step.dstDir + step.targetName, report, hooks);
      }
    } catch (const FileSystemError& e) {
      // The files of the step not reached yet are not done; the next step may be.
      const std::string cause = ZipDiskPresent(places) ? "not copied: " + std::string(e.what()) : kZipDiskNotPresent;
      AddNotCopied(step, report.filesTotal - filesBefore, cause, report);
    }
    const bool savePutOnCard =
        kind == TransferKind::kToZip && !step.targetName.empty() && report.filesDone > doneBefore;
    if (savePutOnCard && places.zipLayout == ZipLayout::kEverDrive) {
      report.Note(step.dstDir + step.targetName, kEverDriveLastGameNote);
    }
  }
  return report;
}

}  // namespace

std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles) {
  std::uint64_t bytes = 0;
  try {
    for (const CopyStep& step : PlanOf(kind, places, romPath, sideFiles).steps) {
      if (!fs::DirectoryExists(step.srcDir)) continue;
      for (const FileCopy& copy : FilesOf(step)) bytes += BytesOf(copy);
    }
  } catch (const FileSystemError&) {
    // A folder that cannot be read copies nothing; the transfer itself reports it.
  }
  return bytes;
}

OperationReport CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles,
                             const TransferOptions& options) {
  return Transfer(TransferKind::kToZip, places, romPath, sideFiles, options);
}

OperationReport CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                               const TransferOptions& options) {
  return Transfer(TransferKind::kFromZip, places, zipRomPath, sideFiles, options);
}

OperationReport UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                            const TransferOptions& options) {
  return Transfer(TransferKind::kUpdateSaves, places, zipRomPath, sideFiles, options);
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
