// Collections as people keep them today: ".z64" and ".n64" files next to
// ".v64" and ".rom", in all three byte orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/rom/rom_files.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

// One byte order with the extension that goes with it here and the text expected for it in the
// seventh field of RecordText.
struct OrderCase {
  RomByteOrder order;
  const char* extension;
  const char* field;
};
constexpr OrderCase kOrders[] = {
    {RomByteOrder::kBigEndian, ".z64", "Z64"},
    {RomByteOrder::kByteSwapped, ".v64", "DOC"},
    {RomByteOrder::kLittleEndian, ".n64", "N64"},
};

class RomByteOrdersTest : public testing::Test {
 protected:
  RomByteOrdersTest() : places(test::MakePlaces(tmp)) {}
  // Returns the path it wrote, so that a call can stand as the argument of ReadRomRecord.
  std::string Write(const std::string& path, const std::string& bytes) {
    test::WriteFile(path, bytes);
    return path;
  }
  // The header is big-endian; tests that need another order pass it through InByteOrder.
  std::string SampleHeader() {
    test::RomImage image;
    image.name = "SUPER GAME";
    image.country = 'J';
    image.cartridgeId = "NX";
    return test::RomHeader(image);
  }
  // Must stay above places, which is built from this folder.
  test::TempDir tmp;
  Places places;
};

TEST_F(RomByteOrdersTest, NameIdAndCountryReadTheSameInEveryOrder) {
  // The save is empty: a file of the ROM's base name is enough for "EEP" to be listed, whatever it
  // holds.
  test::WriteFile(places.ramDir + "game.eep", "");
  for (const OrderCase& c : kOrders) {
    SCOPED_TRACE(c.field);
    const std::string path = Write(places.romDir + "game" + c.extension, test::InByteOrder(SampleHeader(), c.order));
    const RomRecord record = ReadRomRecord(path, places);
    // The name keeps its padding: 10 characters and 10 spaces make the 20 of the header field.
    EXPECT_EQ(record.name, "SUPER GAME          ");
    EXPECT_EQ(record.country, "JAP");
    EXPECT_EQ(record.cartridgeId, "NX");
    EXPECT_EQ(record.byteOrder, c.order);
    EXPECT_EQ(test::RawFields(RecordText(record))[6], c.field);
    EXPECT_EQ(record.sideFiles, "EEP");
    std::remove(path.c_str());
  }
}

TEST_F(RomByteOrdersTest, RealImagesGiveOneRecordInEveryOrder) {
  for (const char* rom : {"CPUADD.N64", "FrameBufferCPU32BPP640X480.N64", "LongShotSTEREOALAWRDP.N64"}) {
    const std::string original = test::ReadFile(test::PublicDomainRomDir() + rom);
    // The big-endian reading is the yardstick. The loop writes to this same path, so the path in
    // the records cannot differ, and the extension stays ".z64" for all orders, which shows that
    // the order is told from the content.
    const RomRecord bigEndian = ReadRomRecord(Write(places.romDir + "x.z64", original), places);
    for (const OrderCase& c : kOrders) {
      SCOPED_TRACE(std::string(rom) + " " + c.field);
      const std::string path = Write(places.romDir + "x.z64", test::InByteOrder(original, c.order));
      RomRecord expected = bigEndian;
      expected.byteOrder = c.order;
      RomRecord record = ReadRomRecord(path, places);
      // Each rewrite may change the file's time, so it is levelled before whole records are
      // compared; any other field that depended on the order would still show.
      record.modified = expected.modified;
      EXPECT_EQ(record, expected);
    }
  }
}

// In a little-endian file the last header word is reversed: the console's byte 60, where the
// cartridge id starts, lies at file offset 63. A file cut to 63 bytes has lost it, so the read
// must throw rather than give a partial id.
TEST_F(RomByteOrdersTest, ALittleEndianFileNeedsTheWholeLastWord) {
  const std::string header = test::InByteOrder(SampleHeader(), RomByteOrder::kLittleEndian);
  EXPECT_THROW(ReadRomRecord(Write(places.romDir + "short.n64", header.substr(0, 63)), places), FileSystemError);
  EXPECT_EQ(ReadRomRecord(Write(places.romDir + "whole.n64", header), places).cartridgeId, "NX");
}

TEST_F(RomByteOrdersTest, EveryRomImageExtensionIsListedAndNoneCountsAsASideFile) {
  for (const char* name : {"a.z64", "b.N64", "c.V64", "d.rom", "e.bin"}) Write(places.romDir + name, SampleHeader());
  // Of these, only the save kinds may turn up as side files of "a"; the ROM extensions, in either
  // case, and the text and category files must not.
  for (const char* name : {"a.eep", "a.Z64", "a.n64", "a.v64", "a.ROM", "a.txt", "a.txl", "a.cat", "a.sra"}) {
    Write(places.ramDir + name, "");
  }
  const std::vector<RomRecord> records = ScanRomDirectory(places.romDir, places);
  std::vector<std::string> paths;
  for (const RomRecord& r : records) paths.push_back(FileNamePart(r.path));
  // Sorted so that the test does not depend on the order in which the scan lists the files.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"a.z64", "b.N64", "c.V64", "d.rom"}));
  EXPECT_EQ(ReadRomRecord(places.romDir + "a.z64", places).sideFiles, "EEP SRA");
  // Extensions are given without their dot and compared without regard to case.
  for (const char* ext : {"z64", "N64", "v64", "Rom"}) EXPECT_TRUE(IsRomImageExtension(ext)) << ext;
  for (const char* ext : {"z65", "bin", "", "n6"}) EXPECT_FALSE(IsRomImageExtension(ext)) << ext;
}

TEST_F(RomByteOrdersTest, Z64AndN64TravelToTheDiskAndBackLikeV64) {
  Write(places.romDir + "Alpha.z64", SampleHeader());
  Write(places.romDir + "Alpha.n64", test::InByteOrder(SampleHeader(), RomByteOrder::kLittleEndian));
  Write(places.ramDir + "Alpha.eep", "save");
  // The copy goes by base name: asking for Alpha.z64 takes Alpha.n64 along, as the listing below
  // shows.
  CopyRomToZip(places, places.romDir + "Alpha.z64", "EEP");
  EXPECT_EQ(test::EntriesOf(places.zipDir), (std::vector<std::string>{"Alpha.eep", "Alpha.n64", "Alpha.z64"}));

  // Back from the disk: a ROM of that base already at home in any of the four forms stays as it is.
  for (const char* home : {"Alpha.z64", "Alpha.N64", "Alpha.v64", "Alpha.rom"}) {
    SCOPED_TRACE(home);
    const std::string category = tmp.MakeDir(std::string("roms/") + home + ".dir");
    // ROMs from the disk land in currentDir, so each pass gets a folder of its own holding just
    // the one ROM. A single match on the base name holds back both ROMs on the disk, even where
    // the extensions differ.
    places.currentDir = category;
    Write(category + home, "kept");
    CopyRomFromZip(places, places.zipDir + "Alpha.z64", "EEP");
    EXPECT_EQ(test::EntriesOf(category), std::vector<std::string>{home});
  }
  // With no ROM of that base at home, both forms arrive.
  const std::string empty = tmp.MakeDir("roms/empty");
  places.currentDir = empty;
  CopyRomFromZip(places, places.zipDir + "Alpha.z64", "EEP");
  EXPECT_EQ(test::EntriesOf(empty), (std::vector<std::string>{"Alpha.n64", "Alpha.z64"}));
}

TEST_F(RomByteOrdersTest, Z64AndN64AreRenamedWithTheirSideFilesLikeV64) {
  // These folders lie inside ramDir, so they appear in its listing after the rename.
  tmp.MakeDir("ram/screens");
  tmp.MakeDir("ram/boxart");
  for (const char* extension : {".z64", ".N64", ".v64"}) {
    SCOPED_TRACE(extension);
    const std::string rom = Write(places.romDir + "Old" + extension, SampleHeader());
    Write(places.ramDir + "Old.eep", "save");
    Write(places.ramDir + "Old.txt", "note");
    const RomRename renamed = RenameRomEverywhere(places, rom, "New");
    EXPECT_TRUE(renamed.report.Ok());
    EXPECT_EQ(test::EntriesOf(places.romDir), std::vector<std::string>{std::string("New") + extension});
    EXPECT_EQ(test::EntriesOf(places.ramDir), (std::vector<std::string>{"New.eep", "New.txt", "boxart", "screens"}));
    // The save is found under the new base name; the note was renamed too but is not counted among
    // the side files.
    EXPECT_EQ(ReadRomRecord(places.romDir + "New" + extension, places).sideFiles, "EEP");
    // The next pass renames to "New" again and compares exact listings, so nothing of this one may
    // remain.
    std::filesystem::remove(places.romDir + "New" + extension);
    std::filesystem::remove(places.ramDir + "New.eep");
    std::filesystem::remove(places.ramDir + "New.txt");
  }
}

}  // namespace
}  // namespace cs
