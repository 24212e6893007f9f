#pragma once
// A ROM read from any file content: its text form must be well formed and its
// header fields must be what the bytes say, or the reader must throw
// FileSystemError for a file too short to hold the header.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/file_listing.h"
#include "core/platform/errors.h"
#include "core/rom/rom_reader.h"
#include "core/settings/places.h"
#include "core/text/fields.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/record_fields.h"

namespace cs::fuzz {

namespace detail {

struct Scratch {
  cs::fuzz::ScratchDir dir{"cartshelf-fuzz-rom"};
  std::string romDir = dir.MakeDir("roms");
  std::string ramDir = dir.MakeDir("ram");
  std::string zipDir = dir.MakeDir("zip");
  std::string romPath = romDir + "game.v64";
};

inline Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

using cs::test::RawFields;

inline std::string Shown(std::string text) {
  for (char& c : text) {
    if (cs::BreaksRecordText(c)) c = cs::kFieldSubstitute;
  }
  return text;
}

inline std::string ExpectedCountry(char byte) {
  const std::string c = cs::Trim(std::string(1, byte));
  if (c.empty()) return "???";
  static const char* const kTable[][2] = {{"E", "USA"}, {"F", "FRA"}, {"P", "EUR"}, {"D", "GER"}, {"J", "JAP"}};
  for (const auto& row : kTable) {
    if (c == row[0]) return row[1];
  }
  return Shown(c);
}

}  // namespace detail

inline void CheckRomHeader(const std::uint8_t* data, std::size_t size) {
  using namespace detail;
  Scratch& s = TheScratch();
  {
    std::ofstream out(s.romPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(out), "cannot write the scratch ROM");
  }
  const cs::Places places{s.zipDir, s.romDir, s.ramDir, s.romDir};
  // The first four bytes name the order when they are one of the three marks;
  // otherwise the byte at offset 1 decides between byte-swapped and big-endian.
  auto startsWith = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return size >= 4 && data[0] == a && data[1] == b && data[2] == c && data[3] == d;
  };
  const bool littleEndian = startsWith(0x40, 0x12, 0x37, 0x80);
  const bool swapped = !littleEndian && !startsWith(0x80, 0x37, 0x12, 0x40) &&
                       (startsWith(0x37, 0x80, 0x40, 0x12) || (size > 1 && data[1] == 0x80));
  const std::size_t flip = littleEndian ? 3 : swapped ? 1 : 0;  // file offset = image offset ^ flip
  const std::size_t needed = littleEndian || swapped ? 64 : 63;

  std::string record;
  try {
    record = cs::RecordText(cs::ReadRomRecord(s.romPath, places));
  } catch (const cs::FileSystemError&) {
    Check(size < needed, "a file holding the whole header threw");
    return;
  }
  Check(size >= needed, "a file too short for the header gave a record");
  Check(record == cs::RecordText(cs::ReadRomRecord(s.romPath, places, cs::DirectorySnapshot(s.ramDir))),
        "the snapshot reading differs from the plain one");

  const auto fields = RawFields(record);
  Check(fields.size() == 9, "the record does not have nine fields");
  auto at = [&](std::size_t offset) { return static_cast<char>(data[offset ^ flip]); };

  std::string name;
  for (std::size_t i = 32; i < 52; ++i) name += at(i);
  Check(fields[0] == (cs::Trim(name).empty() ? "-" : Shown(name)), "name field");
  Check(fields[1] == ExpectedCountry(at(62)), "country field");
  Check(fields[2] == cs::PadLeft(std::to_string(size / 131072), 3), "size field");
  Check(fields[3].empty(), "link field without a link file");
  Check(fields[4] == "-", "side-file field with an empty side-file directory");
  const std::string id{at(60), at(61)};
  Check(fields[5] == (cs::Trim(id).empty() ? "??" : Shown(id)), "cartridge id field");
  Check(fields[6] == (littleEndian ? "N64" : swapped ? "DOC" : "Z64"), "byte-order field");
  Check(cs::test::RecordPath(record) == s.romPath, "path field");
  Check(!fields[8].empty(), "date field");
}

}  // namespace cs::fuzz
