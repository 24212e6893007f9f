/*
 * Builds a ROM header in both byte orders and checks it twice: byte by byte at the offset
 * constants, then through ReadRomRecord on a file that starts with it, so that writer, constants
 * and reader have to agree.
 */
#include "core/rom/rom_header.h"

#include <gtest/gtest.h>

#include "core/rom/boot_code.h"
#include "core/rom/rom_reader.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

TEST(RomHeader, FieldsLieWhereTheReaderLooksInEitherOrder) {
  for (const RomByteOrder order : {RomByteOrder::kBigEndian, RomByteOrder::kByteSwapped}) {
    SCOPED_TRACE(ByteOrderWord(order));
    RomHeaderFields fields;
    fields.name = "HEADER WRITER";
    fields.cartridgeId = "HW";
    fields.country = 'J';
    // Eight different bytes, so a swapped or shifted pair would show in the comparison at
    // kChecksumOffset.
    fields.checksums = {0x01020304, 0x05060708};
    fields.order = order;
    std::string header = RomHeaderBytes(fields);
    ASSERT_EQ(header.size(), kRomHeaderBytes);
    EXPECT_EQ(DetectRomByteOrder(header), order);
    ToBigEndian(header, order);
    EXPECT_EQ(header.substr(kNameOffset, kNameLength), "HEADER WRITER       ");
    EXPECT_EQ(header.substr(kCartridgeIdOffset, kCartridgeIdLength), "HW");
    EXPECT_EQ(header[kCountryOffset], 'J');
    EXPECT_EQ(header.substr(kChecksumOffset, 8), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));

    test::TempDir tmp;
    const Places places = test::MakePlaces(tmp);
    // The zero bytes after the header make up one whole megabit; the header's own bytes are a
    // fraction that the size drops, hence 1 below.
    test::WriteFile(places.romDir + "game.rom", RomHeaderBytes(fields) + std::string(kBytesPerMbit, '\0'));
    const RomRecord record = ReadRomRecord(places.romDir + "game.rom", places);
    EXPECT_EQ(record.name, "HEADER WRITER       ");
    EXPECT_EQ(record.cartridgeId, "HW");
    EXPECT_EQ(record.country, "JAP");
    EXPECT_EQ(record.byteOrder, order);
    EXPECT_EQ(record.sizeMbit, 1u);
  }
}

}  // namespace
}  // namespace cs
