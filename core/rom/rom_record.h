#pragma once
// A ROM as the catalogue knows it, read from its header and its side files,
// and the one-line text form of it that the command line prints and the list
// order compares: name|country|size|link|side files|cartridge id|byte order|path|date
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "core/rom/rom_byte_order.h"

namespace cs {

// The text of a ROM file that is missing or would not open.
inline constexpr const char* kErrorRecord = "Error !";

// A "|" inside a field would shift every later field of the text form, and a
// CR or LF would split its line in two, so the text never holds one: in the
// shown fields (name, country, link, id, extensions) each becomes
// kFieldSubstitute; in the path field each becomes kPathSubstitute, a byte no
// path can hold. The members keep the real bytes.
inline constexpr char kFieldSubstitute = '!';
inline constexpr char kPathSubstitute = '\0';

// True for the bytes the text form substitutes: "|", CR and LF.
constexpr bool BreaksRecordText(char c) { return c == '|' || c == '\r' || c == '\n'; }

// True when text holds a byte that BreaksRecordText.
bool HoldsRecordBreak(std::string_view text);

struct RomRecord {
  // False for a file that is missing or would not open: its name is "Error !",
  // every other member is empty and its text is "Error !" alone. Also false
  // for a damaged file (see DamagedRecord), which keeps its path and damage.
  bool readable = true;
  std::string
      name;  // the header's 20 name bytes as they stand (padding kept: the list order counts it); "-" when blank
  std::string country;         // "USA", "JAP", ..., the code itself when unknown, "???" when blank
  std::uint64_t sizeMbit = 0;  // whole megabits of the file length
  std::string link;            // first line of RamDir/<base>.txl; empty on the zip disk or without one
  std::string sideFiles;       // upper-case extensions of the side files, blank-separated; "-" for none
  std::string cartridgeId;     // the two id bytes as they stand; "??" when blank
  RomByteOrder byteOrder = RomByteOrder::kBigEndian;  // the order the header was read in, never kUnknown
  std::string path;                                   // the ROM file; empty for an unreadable one
  std::time_t modified = 0;                           // last modification of the file
  std::string damage;  // why a file that opened did not read as a ROM; empty for any other record

  bool operator==(const RomRecord&) const = default;
};

// The record of a file that is missing or would not open.
RomRecord UnreadableRecord();

// The record of a file that opened but did not read as a ROM ("file too short
// for a ROM header (10 bytes)"): "Error !" as an unreadable file's, but it
// keeps its path, so a list gives it a row of its own that names the file,
// and the commands that need no header (Delete) can act on it.
RomRecord DamagedRecord(std::string path, std::string damage);

// True for a record made by DamagedRecord.
inline bool IsDamaged(const RomRecord& record) { return !record.readable && !record.path.empty(); }

// The country text of the country byte 'J'.
inline constexpr const char* kJapanCountry = "JAP";

// True for a cartridge made for Japan, whose name is written in Shift-JIS.
bool IsJapaneseCartridge(const RomRecord& record);

// The name as text, decoded as HeaderNameToUtf8 reads it for this cartridge:
// what the lists, the details window and the command line's UTF-8 form show.
std::string NameTextOf(const RomRecord& record);

// "DOC" byte-swapped, "N64" little-endian, "Z64" big-endian.
const char* ByteOrderText(RomByteOrder order);

// The size as the text form holds it: at least three characters, blanks in
// front ("  8", " 64", "256"); empty for an unreadable record.
std::string SizeText(const RomRecord& record);

// The date as the text form holds it (the system's short date format).
std::string DateText(const RomRecord& record);

enum class RecordTextForm {
  kBytes,  // every field's bytes as they stand
  kUtf8,   // every field as UTF-8 text: the name as HeaderNameToUtf8 reads it, the rest as FieldTextToUtf8
};

// The one-line text form; "Error !" for an unreadable record.
std::string RecordText(const RomRecord& record, RecordTextForm form = RecordTextForm::kBytes);

}  // namespace cs
