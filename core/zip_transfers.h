#pragma once
// How a ROM and its saves travel between the PC and the zip disk. Every file
// not done is in the returned report with its path and cause.
#include <cstdint>
#include <string>

#include "core/operation_report.h"
#include "core/places.h"

namespace cs {

// The cause of every transfer refused because the zip disk is not there.
inline constexpr const char* kZipDiskNotPresent = "zip disk not present";

// ROM pattern list of base name b: b.V64;b.ROM; (b taken literally).
std::string RomPatternList(const std::string& base);

// Side-file pattern list: b.E; for every extension e of the blank-separated
// side-file text, stopping at the first empty field, "-" skipped.
std::string SideFilePatternList(const std::string& base, const std::string& sideFiles);

// True while a disk is there for ZipDir (a pulled disk's empty mount point is no disk).
bool ZipDiskPresent(const Places& places);

// ROM image and side files (from RamDir) to the zip disk's root. Refused
// whole, with no file touched, when the zip disk is not present or when the
// set does not fit in its free space; checked again before each file.
OperationReport CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles);

// ROM image into CurrentDir unless it holds b.V64 or b.ROM already; side files to RamDir.
OperationReport CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles);

// Side files from the zip ROM's directory to RamDir.
OperationReport UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles);

// Whole megabits (131072 bytes, fraction dropped) in a byte count; capped at the largest value.
std::uint32_t MbitFromBytes(std::uint64_t bytes);

// Free megabits (131072 bytes) on the zip disk; 0 when it is not present
// or the volume query fails.
std::uint32_t ZipFreeMbit(const Places& places);

}  // namespace cs
