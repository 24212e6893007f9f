/*
 * Writes small ROM images, reads them back as records and compares the fields of their text in the
 * plain and the UTF-8 form. The record holds the name as raw bytes; decoding and the replacement
 * of "|" happen when RecordText builds the line.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/rom/rom_reader.h"
#include "core/rom/rom_record.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

// "ポケモン" in Shift-JIS: the second byte of "ポ" is the byte of "|".
const std::string kPokemonBytes = "\x83\x7C\x83\x50\x83\x82\x83\x93";

class RecordTextTest : public testing::Test {
 protected:
  RecordTextTest() : places(test::MakePlaces(tmp)) {}
  RomRecord Read(const std::string& file, const std::string& name) {
    test::RomImage image;
    image.name = name;
    test::WriteRom(places.romDir + file, image);
    return ReadRomRecord(places.romDir + file, places);
  }
  // Declared before places, whose initialiser uses it: members are built in this order.
  test::TempDir tmp;
  Places places;
};

TEST_F(RecordTextTest, Utf8FormDecodesTheNameBeforeBarsAreReplaced) {
  const RomRecord record = Read("poke.z64", kPokemonBytes);
  EXPECT_EQ(record.name, kPokemonBytes + std::string(12, ' '));  // the record keeps the bytes
  const auto bytes = test::RawFields(RecordText(record));
  EXPECT_EQ(bytes[0], "\x83!\x83\x50\x83\x82\x83\x93" + std::string(12, ' '));  // as before: "|" replaced
  const auto text = test::RawFields(RecordText(record, RecordTextForm::kUtf8));
  ASSERT_EQ(text.size(), 9u);
  // The padding is not recounted after decoding: 8 name bytes and 12 spaces become four characters
  // and the same 12 spaces.
  EXPECT_EQ(text[0], "ポケモン" + std::string(12, ' '));
  EXPECT_EQ(text[7], record.path);
}

TEST_F(RecordTextTest, Utf8FormReadsOtherBytesAsWindows1252AndKeepsUtf8) {
  test::WriteFile(places.ramDir + "caf\xC3\xA9.txl", "http://caf\xE9.example/\r\n");
  const RomRecord record = Read("caf\xC3\xA9.rom", "\x80 CAF | BAR");  // 0x80 starts no Shift-JIS character
  const auto text = test::RawFields(RecordText(record, RecordTextForm::kUtf8));
  ASSERT_EQ(text.size(), 9u);
  // The name written is 11 bytes long, so nine spaces fill the 20-byte field.
  EXPECT_EQ(text[0], "\xE2\x82\xAC CAF ! BAR         ");
  EXPECT_EQ(text[3], "http://caf\xC3\xA9.example/");
  EXPECT_EQ(text[7], places.romDir + "caf\xC3\xA9.rom");
  EXPECT_EQ(RecordText(UnreadableRecord(), RecordTextForm::kUtf8), kErrorRecord);
}

}  // namespace
}  // namespace cs
