#pragma once
// How a ROM and its saves travel between the PC and the zip disk.
#include <cstdint>
#include <string>

#include "core/places.h"

namespace cs {

// ROM pattern list of base name b: b.V64;b.ROM;b.Z64;b.N64; (b taken literally).
std::string RomPatternList(const std::string& base);

// Side-file pattern list: b.E; for every extension e of the blank-separated
// side-file text, stopping at the first empty field, "-" skipped.
std::string SideFilePatternList(const std::string& base, const std::string& sideFiles);

// ROM image and side files (from RamDir) to the zip disk's root.
void CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles);

// ROM image into CurrentDir unless it holds b.V64, b.ROM, b.Z64 or b.N64
// already; side files to RamDir.
void CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles);

// Side files from the zip ROM's directory to RamDir.
void UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles);

// Whole megabits (131072 bytes, fraction dropped) in a byte count; capped at the largest value.
std::uint32_t MbitFromBytes(std::uint64_t bytes);

// Free megabits (131072 bytes) on the zip disk; 0 when ZipDir does not exist
// or the volume query fails.
std::uint32_t ZipFreeMbit(const Places& places);

}  // namespace cs
