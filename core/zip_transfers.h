#pragma once
// How a ROM and its saves travel between the PC and the zip disk.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/operation_report.h"
#include "core/places.h"
#include "core/rom_record.h"
#include "core/rom_record.h"

namespace cs {

class CopyObserver;

// ROM pattern list of base name b: b.V64;b.ROM;b.Z64;b.N64; (b taken literally).
std::string RomPatternList(const std::string& base);

// Side-file pattern list: b.E; for every extension e of the blank-separated
// side-file text, stopping at the first empty field, "-" skipped.
std::string SideFilePatternList(const std::string& base, const std::string& sideFiles);

// What a transfer may be given besides its row.
struct TransferOptions {
  // Told of every block copied; a stop abandons the file being copied (its
  // old target stays whole) and every file after it.
  CopyObserver* observer = nullptr;
  // Receives the files not copied: saves whose backup could not be written,
  // failed and cancelled copies. Without one, a save that cannot be backed up
  // throws FileSystemError instead of going unreported.
  OperationReport* report = nullptr;
  // Names the backups of saves replaced in RamDir; 0 takes the time of the call.
  std::time_t now = 0;
};

// What travels with the ROM image follows places.zipLayout: beside the ROM,
// the side files of the row under their own names; with the saves folder,
// the battery save alone as saves/<base>.sav (see saves_folder_plan.h).
enum class TransferKind {
  ToZip,        // ROM image and side files (from RamDir) to the zip disk's root
  FromZip,      // ROM image into CurrentDir unless it holds b.V64, b.ROM, b.Z64 or b.N64; side files to RamDir
  UpdateSaves,  // side files from the zip ROM's directory to RamDir
};

// Runs one transfer of a list row (its ROM path and side-file text). Saves
// that replace files in RamDir are backed up first (only when they differ).
// Files the layout leaves at home, or copies under an unexpected name, are
// told in the report's notes.
void Transfer(TransferKind kind, const Places& places, const std::string& romPath, const std::string& sideFiles,
              const TransferOptions& options = {});

// The bytes the transfer would copy, for a progress display.
std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::string& romPath,
                            const std::string& sideFiles);

// The transfer of each ROM in turn: the one walk behind the window's buttons,
// menu entries and drops and the command line's to-zip, from-zip and
// update-saves. ROMs without a path (an unreadable file, a list's placeholder
// row) are passed over. Once options.observer asks for a stop, every ROM left
// goes to options.report as not transferred. An exception ends the walk where
// it is: the ROMs before stay done.
void TransferRoms(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms,
                  const TransferOptions& options = {});

// The bytes TransferRoms would copy, for a progress display.
std::uint64_t TransferBytes(TransferKind kind, const Places& places, const std::vector<RomRecord>& roms);

void CopyRomToZip(const Places& places, const std::string& romPath, const std::string& sideFiles,
                  const TransferOptions& options = {});
void CopyRomFromZip(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                    const TransferOptions& options = {});
void UpdateSaves(const Places& places, const std::string& zipRomPath, const std::string& sideFiles,
                 const TransferOptions& options = {});

// Whole megabits (131072 bytes, fraction dropped) in a byte count; capped at the largest value.
std::uint32_t MbitFromBytes(std::uint64_t bytes);

// Free megabits (131072 bytes) on the zip disk; 0 when ZipDir does not exist
// or the volume query fails.
std::uint32_t ZipFreeMbit(const Places& places);

}  // namespace cs
