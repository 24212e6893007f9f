#include "core/rom/rom_record.h"

#include <algorithm>
#include <charconv>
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
  if (!HoldsRecordBreak(text)) return;
  std::replace_if(
      line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), [](char c) { return BreaksRecordText(c); },
      substitute);
}

}  // namespace

bool HoldsRecordBreak(std::string_view text) {
  // A short field (country, id, the side files) is looked at byte by byte;
  // over a long one three searches of one byte each run many bytes at a time
  // (find_first_of would look for the three at every byte).
  constexpr std::size_t kShort = 24;
  if (text.size() < kShort) return std::any_of(text.begin(), text.end(), [](char c) { return BreaksRecordText(c); });
  constexpr std::size_t kNone = std::string_view::npos;
  return text.find('|') != kNone || text.find('\n') != kNone || text.find('\r') != kNone;
}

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
  if (!record.readable) return {};
  // The digits padded to three on the left, as PadLeft would, made in place: every record's text holds one.
  constexpr std::size_t kWidth = 3;
  char digits[24];
  const std::size_t count =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, record.sizeMbit).ptr - digits);
  std::string text(count < kWidth ? kWidth - count : 0, ' ');
  text.append(digits, count);
  return text;
}

std::string DateText(const RomRecord& record) { return fs::ShortDate(record.modified); }

namespace {

constexpr int kFieldSeparators = 8;  // between the nine fields

// True when line holds no CR or LF and exactly separators "|".
bool BreaksOnlyAtSeparators(std::string_view line, int separators) {
  constexpr std::size_t kNone = std::string_view::npos;
  if (line.find('\r') != kNone || line.find('\n') != kNone) return false;
  int found = 0;
  for (std::size_t at = line.find('|'); at != kNone; at = line.find('|', at + 1)) {
    if (++found > separators) return false;
  }
  return found == separators;
}

// The bytes form with every field as it stands, or an empty text when a
// field holds a byte to substitute: most records hold none, and one look at
// the whole line costs less than one per field.
std::string UnsubstitutedBytesText(const RomRecord& record) {
  const std::string date = DateText(record);
  std::string line;
  line.reserve(96 + record.link.size() + record.path.size());
  for (const std::string_view field : {std::string_view(record.name), std::string_view(record.country)}) {
    line += field;
    line += '|';
  }
  line += SizeText(record);
  for (const std::string_view field :
       {std::string_view(record.link), std::string_view(record.sideFiles), std::string_view(record.cartridgeId)}) {
    line += '|';
    line += field;
  }
  line += '|';
  line += ByteOrderText(record.byteOrder);
  line += '|';
  line += record.path;
  line += '|';
  line += date;
  if (!BreaksOnlyAtSeparators(line, kFieldSeparators)) line.clear();
  return line;
}

}  // namespace

std::string RecordText(const RomRecord& record, RecordTextForm form) {
  if (!record.readable) return kErrorRecord;
  const bool utf8 = form == RecordTextForm::kUtf8;
  if (!utf8) {
    std::string plain = UnsubstitutedBytesText(record);
    if (!plain.empty()) return plain;
  }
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
