/*
 * Turns a RomRecord into the texts a list shows. RecordText joins nine fields with "|", passing
 * free text through AppendField so that the separators stay the only bars in the line.
 */
#include "core/rom_record.h"

#include <algorithm>
#include <string_view>

#include "core/fields.h"
#include "core/platform_fs.h"

namespace cs {

namespace {

// Appends text with every "|" replaced, so no field text can split the line.
void AppendField(std::string& line, std::string_view text, char substitute) {
  // Remembering where this field starts limits the replacement to the new text, so the separators
  // already in line survive. A name "A|B" is added as "A!B".
  const std::size_t start = line.size();
  line += text;
  if (text.find('|') == std::string_view::npos) return;
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), '|', substitute);
}

}  // namespace

RomRecord UnreadableRecord() {
  RomRecord record;
  record.readable = false;
  record.name = kErrorRecord;
  return record;
}

// An unknown order shares the default text with big-endian.
const char* ByteOrderText(RomByteOrder order) {
  switch (order) {
    case RomByteOrder::kByteSwapped: return "DOC";
    case RomByteOrder::kLittleEndian: return "N64";
    default: return "Z64";
  }
}

std::string SizeText(const RomRecord& record) {
  return record.readable ? PadLeft(std::to_string(record.sizeMbit), 3) : std::string();
}

std::string DateText(const RomRecord& record) { return fs::ShortDate(record.modified); }

std::string RecordText(const RomRecord& record) {
  // An unreadable record is this text alone, without separators or a path.
  if (!record.readable) return kErrorRecord;
  std::string line;
  // The reserve only spares reallocations; a longer line still grows as needed.
  line.reserve(96 + record.link.size() + record.path.size());
  AppendField(line, record.name, kFieldBarSubstitute);
  line += '|';
  AppendField(line, record.country, kFieldBarSubstitute);
  line += '|';
  line += SizeText(record);
  line += '|';
  AppendField(line, record.link, kFieldBarSubstitute);
  line += '|';
  AppendField(line, record.sideFiles, kFieldBarSubstitute);
  line += '|';
  AppendField(line, record.cartridgeId, kFieldBarSubstitute);
  line += '|';
  line += ByteOrderText(record.byteOrder);
  line += '|';
  AppendField(line, record.path, kPathBarSubstitute);
  line += '|';
  AppendField(line, DateText(record), kFieldBarSubstitute);
  return line;
}

}  // namespace cs
