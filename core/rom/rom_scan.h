#pragma once
// The scan behind a list fill: list a directory's ROM files, read each into
// its record with one listing of the side-file directory for the whole scan,
// and keep the records in list order.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/operation_report.h"
#include "core/rom/rom_files.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_record.h"
#include "core/settings/places.h"
#include "core/text/fields.h"
#include "core/text/text_list.h"

namespace cs {

// What the list order compares: a record's text form (a plain text stands for
// itself). A path whose "|", CR or LF the text substitutes follows as it is,
// so two ROM files never share a key.
inline const std::string& ListKey(const std::string& text) { return text; }
std::string ListKey(const RomRecord& record);

// The list order of keys: ascending without regard to ASCII case, keys equal
// that way in byte order.
inline bool ListKeyLess(std::string_view a, std::string_view b) { return LessIgnoringCaseThenBytes(a, b); }

// Indices of keys in list order; of keys equal byte for byte only the first.
// So the files "x.rom" and "X.ROM" of a case-sensitive file system keep a row
// each, as does each damaged file, while any number of files that would not
// open give one "Error !" row.
std::vector<std::size_t> ListOrder(const std::vector<std::string>& keys);
// The same for count keys that keyAt gives by index (keys kept elsewhere).
std::vector<std::size_t> ListOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& keyAt);

// Records of the ROM files of dir in list order; empty when dir holds none.
// A damaged file (DamagedRomFile) gives its DamagedRecord and the scan goes
// on; any other FileSystemError ends it (missing dir, missing side-file
// directory, ...).
std::vector<RomRecord> ScanRomDirectory(const std::string& dir, const Places& places);

// The text forms of ScanRomDirectory's records, in the same order: what the
// command line's list prints. The order compares the records' keys, which
// begin with the bytes forms, so each of them is made once. damaged, when
// given, receives DamagedFiles of the records. In the UTF-8 form only a record
// whose bytes form holds a byte past ASCII is made again: any other reads the
// same either way.
TextList ScanRomDirectoryTexts(const std::string& dir, const Places& places,
                               std::vector<FileProblem>* damaged = nullptr,
                               RecordTextForm form = RecordTextForm::kBytes);

// The files of records that list as "Error !" rows of their own because they
// did not read as ROMs (IsDamaged), with the cause, in the order of records.
std::vector<FileProblem> DamagedFiles(const std::vector<RomRecord>& records);

// The same scan over names, a listing of dir's ROM files the caller already
// holds (a fill that lists once to see whether there is anything to scan).
std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names,
                                    const Places& places);

// The same, reading the side files from sideFiles (the caller keeps the one
// listing of the side-file directory for more work on it).
std::vector<RomRecord> ScanRomFiles(const std::string& dir, const std::vector<std::string>& names, const Places& places,
                                    LazyDirectorySnapshot& sideFiles);

}  // namespace cs
