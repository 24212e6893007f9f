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
      const bool atHome = std::any_of(std::begin(kRomImageExtensions), std::end(kRomImageExtensions),
                                      [&](std::string_view ext) { return fs::FileExists(pcTarget + base + "." + std::string(ext)); });
      if (!atHome) steps.push_back({romDir, pcTarget, RomPatternList(base)});
      steps.push_back({romDir, places.ramDir, sides});
      return steps;
    }
    case TransferKind::UpdateSaves:
      return {{romDir, places.ramDir, sides}};
  }
  return {};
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
  for (const CopyStep& step : StepsOf(kind, places, romPath, sideFiles)) {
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
    CopyMatchingWith(step.srcDir, step.dstDir, step.mask, hooks);
  }
}

std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles) {
  std::uint64_t bytes = 0;
  for (const CopyStep& step : StepsOf(kind, places, romPath, sideFiles)) {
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
