#include "core/zip_transfers.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/copy_progress.h"
#include "core/errors.h"
#include "core/fields.h"
#include "core/file_head.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_files.h"
#include "core/rom_header.h"
#include "core/save_backups.h"
#include "core/saves_folder_plan.h"

namespace cs {

namespace {

// One copy of a transfer: every file of srcDir matching mask into dstDir under
// its own name, or (sourceName set) that one file into dstDir as targetName.
struct CopyStep {
  std::string srcDir;
  std::string dstDir;
  std::string mask;
  std::string sourceName = {};
  std::string targetName = {};
};

// The copies a transfer of one row consists of, in their order, and what the
// user is told of the files it leaves alone.
struct TransferPlan {
  std::vector<CopyStep> steps;
  std::vector<FileProblem> notes;
};

void AddSaveCopy(TransferPlan& plan, SaveCopyPlan saves) {
  if (saves.copy) {
    plan.steps.push_back({DirectoryPart(saves.copy->source), DirectoryPart(saves.copy->target), {},
                          FileNamePart(saves.copy->source), FileNamePart(saves.copy->target)});
  }
  plan.notes = std::move(saves.notes);
}

TransferPlan PlanOf(TransferKind kind, const Places& places, const std::string& romPath, const std::string& sideFiles) {
  const std::string base = BaseNameOf(romPath);
  const std::string romDir = DirectoryPart(romPath);
  const bool savesFolder = places.zipLayout == ZipLayout::SavesFolder;
  TransferPlan plan;
  switch (kind) {
    case TransferKind::ToZip: {
      const std::string zipTarget = DirectoryPart(places.zipDir);
      plan.steps.push_back({romDir, zipTarget, RomPatternList(base)});
      if (savesFolder) {
        // Only when the ROM itself could go: a row without a path copies nothing.
        if (!romDir.empty()) AddSaveCopy(plan, PlanSaveToDisk(places, romPath, sideFiles));
      } else {
        plan.steps.push_back({places.ramDir, zipTarget, SideFilePatternList(base, sideFiles)});
      }
      break;
    }
    case TransferKind::FromZip: {
      const std::string pcTarget = DirectoryPart(places.currentDir);
      // Only the directory shown in the ROM list counts; a copy in another category does not.
      const bool atHome = std::any_of(std::begin(kRomImageExtensions), std::end(kRomImageExtensions),
                                      [&](std::string_view ext) { return fs::FileExists(pcTarget + base + "." + std::string(ext)); });
      if (!atHome) plan.steps.push_back({romDir, pcTarget, RomPatternList(base)});
      [[fallthrough]];
    }
    case TransferKind::UpdateSaves:
      if (savesFolder) {
        if (!romDir.empty()) AddSaveCopy(plan, PlanSaveHome(places, romPath));
      } else {
        plan.steps.push_back({romDir, places.ramDir, SideFilePatternList(base, sideFiles)});
      }
      break;
  }
  return plan;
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

void Transfer(TransferKind kind, const Places& places, const std::string& romPath, const std::string& sideFiles,
              const TransferOptions& options) {
  const std::time_t now = options.now != 0 ? options.now : std::time(nullptr);
  TransferPlan plan = PlanOf(kind, places, romPath, sideFiles);
  if (options.report != nullptr) {
    for (FileProblem& note : plan.notes) options.report->Note(std::move(note.path), std::move(note.cause));
  }
  for (const CopyStep& step : plan.steps) {
    CopyHooks hooks;
    hooks.observer = options.observer;
    hooks.report = options.report;
    // Only the saves at home are kept before they are replaced; the disk's copies are the user's to lose.
    if (step.dstDir == places.ramDir) {
      hooks.beforeReplacing = [&](const std::string& target, const std::string& source) {
        OperationReport own;
        OperationReport& report = options.report != nullptr ? *options.report : own;
        const bool mayReplace = BackUpBeforeReplacing(places.ramDir, target, source, now, report);
        if (options.report == nullptr && !own.ok()) throw FileSystemError(own.problems[0].path, own.problems[0].cause);
        return mayReplace;
      };
    }
    if (step.sourceName.empty()) {
      CopyMatchingWith(step.srcDir, step.dstDir, step.mask, hooks);
    } else {
      CopyFileWith(step.srcDir + step.sourceName, step.dstDir + step.targetName, hooks);
    }
  }
}

std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles) {
  std::uint64_t bytes = 0;
  for (const CopyStep& step : PlanOf(kind, places, romPath, sideFiles).steps) {
    if (!step.sourceName.empty()) {
      if (const auto head = fs::FileLengthAndDate(step.srcDir + step.sourceName)) bytes += head->length;
      continue;
    }
    if (step.srcDir.empty() || step.mask.empty() || step.srcDir == step.dstDir || !fs::DirectoryExists(step.srcDir)) {
      continue;
    }
    for (const std::string& name : ListFiles(step.srcDir, step.mask)) {
      if (const auto head = fs::FileLengthAndDate(step.srcDir + name)) bytes += head->length;
    }
  }
  return bytes;
}

void CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles,
                  const TransferOptions& options) {
  Transfer(TransferKind::ToZip, places, romPath, sideFiles, options);
}

void CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                    const TransferOptions& options) {
  Transfer(TransferKind::FromZip, places, zipRomPath, sideFiles, options);
}

void UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                 const TransferOptions& options) {
  Transfer(TransferKind::UpdateSaves, places, zipRomPath, sideFiles, options);
}

void TransferRoms(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms,
                  const TransferOptions& options) {
  for (const RomRecord& rom : roms) {
    if (rom.path.empty()) continue;
    if (options.observer != nullptr && options.observer->StopRequested()) {
      if (options.report != nullptr) options.report->Add(rom.path, "not transferred: the transfer was cancelled");
      continue;
    }
    Transfer(kind, places, rom.path, rom.sideFiles, options);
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
  if (!fs::DirectoryExists(places.zipDir)) return 0;
  const auto freeBytes = fs::VolumeFreeBytes(places.zipDir);
  return freeBytes ? MbitFromBytes(*freeBytes) : 0;
}

}  // namespace cs
