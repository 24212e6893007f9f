#include "core/rom/rom_record.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/platform/platform_fs.h"
#include "core/text/fields.h"
#include "core/text/text_encoding.h"

namespace cs {

namespace {

// Appends text with every "|", CR and LF replaced, so no field text can shift
// the fields or split the line.
void AppendField(std::string& line, std::string_view text, char substitute) {
  const std::size_t start = line.size();
  line += text;
  // Three searches of one byte each run over many bytes at a time
  // (find_first_of would look for the three at every byte).
  constexpr std::size_t kNone = std::string_view::npos;
  if (text.find('|') == kNone && text.find('\n') == kNone && text.find('\r') == kNone) return;
  std::replace_if(
      line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), [](char c) { return BreaksRecordText(c); },
      substitute);
}

}  // namespace

RomRecord UnreadableRecord() {
  RomRecord record;
  record.readable = false;
  record.name = kErrorRecord;
  return record;
}

RomRecord DamagedRecord(std::string path, std::string damage) {
  RomRecord record = UnreadableRecord();
  record.path = std::move(path);
  record.damage = std::move(damage);
  return record;
}

const char* ByteOrderText(RomByteOrder order) {
  switch (order) {
    case RomByteOrder::kByteSwapped: return "DOC";
    case RomByteOrder::kLittleEndian: return "N64";
    default: return "Z64";
  }
}

bool IsJapaneseCartridge(const RomRecord& record) { return record.country == kJapanCountry; }

std::string NameTextOf(const RomRecord& record) { return HeaderNameToUtf8(record.name, IsJapaneseCartridge(record)); }

std::string SizeText(const RomRecord& record) {
  return record.readable ? PadLeft(std::to_string(record.sizeMbit), 3) : std::string();
}

std::string DateText(const RomRecord& record) { return fs::ShortDate(record.modified); }

std::string RecordText(const RomRecord& record, RecordTextForm form) {
  if (!record.readable) return kErrorRecord;
  const bool utf8 = form == RecordTextForm::kUtf8;
  // Text is decoded before any "|" is replaced: in Shift-JIS the second byte
  // of a character can be the byte of "|".
  // The bytes form appends each field as it stands: no copy of it per record.
  const auto add = [&](std::string& line, const std::string& bytes, char substitute) {
    if (utf8) {
      AppendField(line, FieldTextToUtf8(bytes), substitute);
    } else {
      AppendField(line, bytes, substitute);
    }
  };
  std::string line;
  line.reserve(96 + record.link.size() + record.path.size());
  if (utf8) {
    AppendField(line, NameTextOf(record), kFieldSubstitute);
  } else {
    AppendField(line, record.name, kFieldSubstitute);
  }
  line += '|';
  add(line, record.country, kFieldSubstitute);
  line += '|';
  line += SizeText(record);
  line += '|';
  add(line, record.link, kFieldSubstitute);
  line += '|';
  add(line, record.sideFiles, kFieldSubstitute);
  line += '|';
  add(line, record.cartridgeId, kFieldSubstitute);
  line += '|';
  line += ByteOrderText(record.byteOrder);
  line += '|';
  add(line, record.path, kPathSubstitute);
  line += '|';
  add(line, DateText(record), kFieldSubstitute);
  return line;
}

}  // namespace cs
