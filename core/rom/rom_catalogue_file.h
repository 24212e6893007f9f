#pragma once
// The one ROM catalogue of a run: read from its file the first time it is
// asked for, then kept. Safe to ask from any thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rom/rom_catalogue.h"

namespace cs {

// The name of the catalogue file, as the emulator's data package installs it
// and as a copy beside the program is called.
inline constexpr const char* kRomCatalogueFileName = "mupen64plus.ini";

// A larger file is no catalogue (the real one is under half a megabyte).
inline constexpr std::uint64_t kRomCatalogueMaxBytes = 64u << 20;

// Where the catalogue is looked for, first first: the file given for this
// run (--catalogue) alone when there is one; else a copy beside the running
// program (for portable and Windows set-ups), then the one the Debian
// package mupen64plus-data installs. programDir and dataDir end in the
// separator and may be empty (not known).
std::vector<std::string> RomCatalogueCandidates(const std::optional<std::string>& givenFile,
                                                const std::string& programDir, const std::string& dataDir);

// The file the catalogue is read from in this run (nullopt: the usual
// places). Drops a catalogue read from another file before, so the next ask
// reads the new one.
void UseRomCatalogueFile(std::optional<std::string> path);

// The catalogue of this run, read on the first call: from the first
// candidate that exists. nullptr when none does. Throws FileSystemError
// naming the file and the cause when a candidate exists but cannot be read
// (or a file given for the run is missing), again on every later call.
std::shared_ptr<const RomCatalogue> RunCatalogue();

// Reads and parses one catalogue file. Throws FileSystemError.
RomCatalogue ReadRomCatalogue(const std::string& path);

}  // namespace cs
