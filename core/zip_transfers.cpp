#include "core/zip_transfers.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_files.h"

namespace cs {

namespace {
constexpr std::uint64_t kBytesPerMbit = 131072;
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
  const bool atHome = std::any_of(std::begin(kRomImageExtensions), std::end(kRomImageExtensions),
                                  [&](std::string_view ext) { return fs::FileExists(pcTarget + base + "." + std::string(ext)); });
  if (!atHome) CopyMatching(zipRomDir, pcTarget, RomPatternList(base));
  CopyMatching(zipRomDir, places.ramDir, SideFilePatternList(base, sideFiles));
}

void UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles) {
  CopyMatching(DirectoryPart(zipRomPath), places.ramDir, SideFilePatternList(BaseNameOf(zipRomPath), sideFiles));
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
