#pragma once
// How a ROM and its saves travel between the PC and the zip disk. Every file
// not done is in the returned report with its path and cause.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/files/operation_report.h"
#include "core/rom/rom_record.h"
#include "core/settings/places.h"

namespace cs {

class CopyObserver;

// The cause of every transfer refused because the zip disk is not there.
inline constexpr const char* kZipDiskNotPresent = "zip disk not present";

// ROM pattern list of base name b: b.V64;b.ROM;b.Z64;b.N64; (b taken literally).
std::string RomPatternList(const std::string& base);

// Side-file pattern list: b.E; for every extension e of the blank-separated
// side-file text, stopping at the first empty field, "-" skipped.
std::string SideFilePatternList(const std::string& base, const std::string& sideFiles);

// True while a disk is there for ZipDir (a pulled disk's empty mount point is no disk).
bool ZipDiskPresent(const Places& places);

// The step for a zip disk that has just come in: the temporary files that
// interrupted copies left on it go (those of copies still running stay), so
// the free space shown next counts their room.
void ZipDiskArrived(const Places& places);

// What a transfer may be given besides its row.
struct TransferOptions {
  // Told of every block copied; a stop abandons the file being copied (its
  // old target stays whole) and every file after it.
  CopyObserver* observer = nullptr;
  // Names the backups of saves replaced in RamDir; 0 takes the time of the call.
  std::time_t now = 0;
};

// What travels with the ROM image follows places.zipLayout: beside the ROM,
// the side files of the row under their own names; with the saves folder,
// the battery save alone as saves/<base>.sav (see saves_folder_plan.h).
enum class TransferKind {
  kToZip,        // ROM image and side files (from RamDir) to the zip disk's root
  kFromZip,      // ROM image into CurrentDir unless it holds b.V64, b.ROM, b.Z64 or b.N64; side files to RamDir
  kUpdateSaves,  // side files from the zip ROM's directory to RamDir
};

// Runs one transfer of a list row (its ROM path and side-file text). Every
// transfer is refused whole, with no file touched, when the zip disk is not
// present (each file of the set in the report: those at home for ToZip, those
// the row names on the disk for the others); one to the zip disk also when
// the set does not fit in its free space, its files rounded up to the disk's
// clusters, with a cluster for each folder it makes and each directory that
// grows. Each file, to or from the disk, waits for the disk to be there
// still: a disk that goes away at any point leaves every file not done in
// the report. Saves that
// replace files in RamDir are backed up first (only when they differ); one
// whose backup cannot be written stays as it is and is in the report. Files
// the layout leaves at home, or copies under an unexpected name, are told in
// the report's notes. It holds the collection lock for its length (see
// BeginChange: refused with kCollectionBusy while another command changes the files).
OperationReport Transfer(TransferKind kind, const Places& places, const std::string& romPath,
                         const std::string& sideFiles, const TransferOptions& options = {});

// The bytes the transfer would copy, for a progress display.
std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles);

// The transfer of each ROM in turn: the one walk behind the window's buttons,
// menu entries and drops and the command line's to-zip, from-zip and
// update-saves. ROMs without a path (an unreadable file, a list's placeholder
// row) are passed over; a damaged file's row goes to report as not done,
// with its damage. Every file not done goes to report, also each file of the
// ROMs after a disk that went away; once options.observer asks for a stop,
// every ROM left goes there as not transferred. An exception other than a
// file-system error ends the walk where it is: the ROMs before stay
// done and their problems stay in report. The collection lock is held for
// the whole walk.
void TransferRoms(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms, OperationReport& report,
                  const TransferOptions& options = {});

// The bytes TransferRoms would copy, for a progress display.
std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms);

OperationReport CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles,
                             const TransferOptions& options = {});
OperationReport CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                               const TransferOptions& options = {});
OperationReport UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                            const TransferOptions& options = {});

// Whole megabits (131072 bytes, fraction dropped) in a byte count; capped at the largest value.
std::uint32_t MbitFromBytes(std::uint64_t bytes);

// Free megabits (131072 bytes) on the zip disk; 0 when it is not present
// or the volume query fails.
std::uint32_t ZipFreeMbit(const Places& places);

}  // namespace cs
