#include "core/zip_transfers.h"

#include <limits>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_header.h"

namespace cs {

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

void CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles) {
  const std::string zipTarget = DirectoryPart(places.zipDir);
  const std::string base = BaseNameOf(romPath);
  CopyMatching(DirectoryPart(romPath), zipTarget, RomPatternList(base));
  CopyMatching(places.ramDir, zipTarget, SideFilePatternList(base, sideFiles));
}

void CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles) {
  const std::string zipRomDir = DirectoryPart(zipRomPath);
  const std::string pcTarget = DirectoryPart(places.currentDir);
  const std::string base = BaseNameOf(zipRomPath);
  // Only the directory shown in the ROM list counts; a copy in another category does not.
  if (!fs::FileExists(pcTarget + base + ".V64") && !fs::FileExists(pcTarget + base + ".ROM")) {
    CopyMatching(zipRomDir, pcTarget, RomPatternList(base));
  }
  CopyMatching(zipRomDir, places.ramDir, SideFilePatternList(base, sideFiles));
}

void UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles) {
  CopyMatching(DirectoryPart(zipRomPath), places.ramDir, SideFilePatternList(BaseNameOf(zipRomPath), sideFiles));
}

OperationReport TransferRoms(const Places& places, ZipTransfer transfer, const std::vector<RomRecord>& roms) {
  OperationReport report;
  for (const RomRecord& rom : roms) {
    if (rom.path.empty()) continue;
    switch (transfer) {
      case ZipTransfer::ToZip: CopyRomToZip(places, rom.path, rom.sideFiles); break;
      case ZipTransfer::FromZip: CopyRomFromZip(places, rom.path, rom.sideFiles); break;
      case ZipTransfer::UpdateSaves: UpdateSaves(places, rom.path, rom.sideFiles); break;
    }
  }
  return report;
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
