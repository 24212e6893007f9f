/*
 * Tests how one ROM file becomes a record, and how that record reads as one line of nine fields
 * split by "|". The fixture gives each test its own directories; the tests put a ROM and files of
 * the same base name there, read the ROM and take the line apart. RawFields counts from 0 and
 * keeps the padding, while RecordField counts from 1 and trims, so fields[4] and field 5 are the
 * same side-file text. Failures come in two kinds: a file that cannot be opened gives
 * kErrorRecord, while a short header or a missing side-file directory throws.
 */
#include "core/rom/rom_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/file_listing.h"
#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_scan.h"
#include "core/text/fields.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using namespace std::string_literals;
using test::RomImage;
using test::WriteFile;
using test::WriteRom;

using test::RawFields;
using test::RecordField;
using test::RecordPath;

// Goes through the same two functions that the reading is measured against, so a comparison with
// it proves where the date stands in the line, not how it is written.
std::string DateOf(const std::string& path) { return fs::ShortDate(FileDateOf(path)); }

class RomRecordTest : public ::testing::Test {
 protected:
  RomRecordTest() : places(test::MakePlaces(tmp)) {}
  // Repeated calls with one name replace the file, which the table tests rely on when they read
  // the same path again for the next case.
  std::string Rom(const std::string& name, const RomImage& romImage = {}) {
    const std::string path = places.romDir + name;
    WriteRom(path, romImage);
    return path;
  }
  std::string Ram(const std::string& name, const std::string& bytes = "") {
    WriteFile(places.ramDir + name, bytes);
    return places.ramDir + name;
  }
  // Gives the text form, in which "|" and line breaks are substituted; tests that need the real
  // bytes call ReadRomRecord themselves. Exceptions pass through to the test.
  std::string Read(const std::string& path) { return RecordText(ReadRomRecord(path, places)); }

  // Must stay declared before places: members are initialised in this order, and the constructor
  // builds places from tmp.
  test::TempDir tmp;
  Places places;
};

TEST_F(RomRecordTest, SampleGameInBothByteOrders) {
  Ram("game.eep");
  // A .txt file is on the skip list, so the side-file field shows EEP and ZCC without it.
  Ram("game.txt");
  Ram("game.zcc");
  for (const bool swapped : {false, true}) {
    RomImage romImage;
    romImage.name = "SUPER GAME";
    romImage.country = 'E';
    romImage.cartridgeId = "NX";
    romImage.byteSwapped = swapped;
    const std::string path = Rom("game.rom", romImage);
    // The empty field between size and side files is the link, as there is no .txl file. The path
    // ends in .rom both times, so DOC or Z64 can come only from the bytes of the file.
    EXPECT_EQ(Read(path), "SUPER GAME          |USA| 64||EEP ZCC|NX|"s + (swapped ? "DOC" : "Z64") + "|" + path + "|" +
                              DateOf(path));
  }
}

TEST_F(RomRecordTest, HeaderFieldsFollowTheBlankAndTranslationRules) {
  const struct {
    const char* what;
    std::string name;
    char country;
    std::string id;
    // Negative where the case brings no mark of its own; such cases run in both byte orders, the
    // others in big-endian only.
    int orderMark;
    std::vector<std::string> expected;  // raw fields 1, 2, 6, 7 (7 only when not swapped)
  } cases[] = {
      {"order mark 0x00", "G", 'E', "NX", 0x00, {"G                   ", "USA", "NX", "Z64"}},
      {"order mark 0x12", "G", 'E', "NX", 0x12, {"G                   ", "USA", "NX", "Z64"}},
      {"country blank", "G", ' ', "NX", -1, {"G                   ", "???", "NX", "Z64"}},
      {"country 0x00", "G", '\0', "NX", -1, {"G                   ", "???", "NX", "Z64"}},
      {"country I kept", "G", 'I', "NX", -1, {"G                   ", "I", "NX", "Z64"}},
      {"country lower case kept", "G", 'e', "NX", -1, {"G                   ", "e", "NX", "Z64"}},
      {"country F", "G", 'F', "NX", -1, {"G                   ", "FRA", "NX", "Z64"}},
      {"country P", "G", 'P', "NX", -1, {"G                   ", "EUR", "NX", "Z64"}},
      {"country D", "G", 'D', "NX", -1, {"G                   ", "GER", "NX", "Z64"}},
      {"country J", "G", 'J', "NX", -1, {"G                   ", "JAP", "NX", "Z64"}},
      {"country byte 0xC4", "G", '\xC4', "NX", -1, {"G                   ", "\xC4", "NX", "Z64"}},
      {"name all 0x00", std::string(20, '\0'), 'E', "NX", -1, {"-", "USA", "NX", "Z64"}},
      {"name all blanks", std::string(20, ' '), 'E', "NX", -1, {"-", "USA", "NX", "Z64"}},
      {"name with blanks kept", "  GAME", 'E', "NX", -1, {"  GAME              ", "USA", "NX", "Z64"}},
      {"name with control and high bytes",
       "\x01\xE9t\xE9\t",
       'E',
       "NX",
       -1,
       {"\x01\xE9t\xE9\t               ", "USA", "NX", "Z64"}},
      {"id 0x00 0x20", "G", 'E', "\0 "s, -1, {"G                   ", "USA", "??", "Z64"}},
      {"id N 0x00 stored as read", "G", 'E', "N\0"s, -1, {"G                   ", "USA", "N\0"s, "Z64"}},
  };
  for (const auto& c : cases) {
    for (const bool swapped : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (swapped ? " (byte-swapped)" : ""));
      RomImage romImage;
      romImage.name = c.name;
      romImage.country = c.country;
      romImage.cartridgeId = c.id;
      romImage.orderMark = swapped ? -1 : c.orderMark;
      romImage.byteSwapped = swapped;
      if (swapped && c.orderMark >= 0) continue;  // a swapped file has the mark 0x80
      // The name ends in .v64 for both orders, so the order field cannot have been taken from the
      // extension.
      const auto fields = RawFields(Read(Rom("x.v64", romImage)));
      // ASSERT rather than EXPECT: with fewer fields the indexing below would run past the end of
      // the vector.
      ASSERT_EQ(fields.size(), 9u);
      EXPECT_EQ(fields[0], c.expected[0]);
      EXPECT_EQ(fields[1], c.expected[1]);
      EXPECT_EQ(fields[5], c.expected[2]);
      EXPECT_EQ(fields[6], swapped ? "DOC" : c.expected[3]);
    }
  }
  RomImage romImage;
  romImage.name = "  GAME";
  // The raw field keeps the two leading blanks, as the table shows; RecordField trims both ends.
  EXPECT_EQ(RecordField(Read(Rom("x.v64", romImage)), 1), "GAME");
}

// The length is divided by 131072 and the rest dropped: 131071 bytes give 0, and 3356162 bytes
// give 25 with 79362 left over. Three is a minimum width, so 1024 keeps its four digits.
TEST_F(RomRecordTest, SizeIsWholeMegabitsPaddedToThree) {
  const struct {
    std::uint64_t length;
    const char* size;
  } cases[] = {{64, "  0"},       {131071, "  0"},   {131072, "  1"},     {4194304, " 32"},
               {33554432, "256"}, {67108864, "512"}, {134217728, "1024"}, {3356162, " 25"}};
  for (const auto& c : cases) {
    RomImage romImage;
    romImage.size = c.length;
    EXPECT_EQ(RawFields(Read(Rom("size.rom", romImage)))[2], c.size) << c.length << " bytes";
  }
}

// The country byte is the last one needed. It lies at offset 62 in big-endian order, so 63 bytes
// are enough; swapping within pairs moves it to offset 63, so a byte-swapped file needs 64.
TEST_F(RomRecordTest, ShortFilesFailWhereTheLastHeaderByteWouldBeRead) {
  const struct {
    std::uint64_t length;
    bool swapped;
    bool reads;
  } cases[] = {{0, false, false}, {1, false, false},  {2, false, false}, {40, false, false},
               {51, true, false}, {62, false, false}, {62, true, false}, {63, false, true},
               {63, true, false}, {64, true, true},   {64, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.swapped ? " bytes, byte-swapped" : " bytes, big-endian"));
    RomImage romImage;
    romImage.size = c.length;
    romImage.byteSwapped = c.swapped;
    const std::string path = Rom("short.rom", romImage);
    if (c.reads) {
      const auto fields = RawFields(Read(path));
      ASSERT_EQ(fields.size(), 9u);
      EXPECT_EQ(fields[1], "USA");
      EXPECT_EQ(fields[2], "  0");
    } else {
      // A plain EXPECT_THROW could not look at the exception, whose path and cause are checked
      // here; if Read returns, ADD_FAILURE reports it.
      try {
        Read(path);
        ADD_FAILURE() << "no read error";
      } catch (const DamagedRomFile& e) {
        EXPECT_EQ(e.Path(), path);
        EXPECT_EQ(e.Cause(), "file too short for a ROM header (" + std::to_string(c.length) + " bytes)");
      }
      // The same failure without a throw: the record carries the path and the cause that the
      // exception held.
      EXPECT_EQ(ReadRomRecordOrDamaged(path, places),
                DamagedRecord(path, "file too short for a ROM header (" + std::to_string(c.length) + " bytes)"));
    }
  }
}

TEST_F(RomRecordTest, MissingDirectoryOrUnopenableGivesErrorRecord) {
  const std::string dir = tmp.MakeDir("roms/dir.rom");
  // The directory is asked for with and without its trailing separator, and the empty string
  // stands for no path at all.
  std::vector<std::string> paths = {places.romDir + "missing.rom", dir, dir.substr(0, dir.size() - 1), std::string()};
  if (!test::kWindows) {  // no FIFOs there, and links need a privilege
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a reader that
    // just opened the path would hang the test instead of failing it.
    const std::string fifo = places.romDir + "pipe.rom";
    ASSERT_TRUE(test::MakeFifo(fifo));
    std::filesystem::create_symlink(places.romDir + "nowhere.rom", places.romDir + "dangling.rom");
    paths.insert(paths.end(), {fifo, places.romDir + "dangling.rom"});
  }
  for (const std::string& path : paths) EXPECT_EQ(Read(path), kErrorRecord) << path;
  // Pins the constant itself: beyond "Error !" it names no country and no path, so the line does
  // not tell which file failed.
  EXPECT_EQ(RecordField(kErrorRecord, 1), "Error !");
  EXPECT_EQ(RecordField(kErrorRecord, 2), "");
  EXPECT_EQ(RecordPath(kErrorRecord), "");
  const std::string locked = Rom("locked.rom");
  test::OpenToEveryone({tmp.Path(), places.romDir, places.ramDir});
  // A named object, so that it lasts until the end of the test; a temporary would be gone before
  // the reading below.
  const test::UnreadableFiles unreadable({locked});
  EXPECT_EQ(Read(locked), kErrorRecord);
}

TEST_F(RomRecordTest, ReadOnlyFileIsReadLikeAnyOther) {
  const std::string path = Rom("ro.rom");
  // Without write permission, a reader that opened the file for writing too would fail here.
  test::SetMode(path, 0444);
  EXPECT_EQ(RecordField(Read(path), 7), "Z64");
}

TEST_F(RomRecordTest, NameDifferingInCaseFindsTheFileAndKeepsThePathAsPassed) {
  Rom("game.rom");
  const std::string asked = places.romDir + "GAME.ROM";
  const std::string record = Read(asked);
  EXPECT_EQ(RecordPath(record), asked);
  EXPECT_EQ(RecordField(record, 2), "USA");
}

// The link ends at the first CR or LF or at the end of the file, whichever comes first, so CRLF
// leaves no stray CR. Blanks are part of it, and lines of 1024, 5000 and 9000 bytes come back
// whole.
TEST_F(RomRecordTest, LinkIsTheFirstLineOfTheLinkFileUnchanged) {
  const struct {
    const char* what;
    const char* file;  // nullptr: no link file
    std::string bytes;
    std::string link;
  } cases[] = {
      {"no link file", nullptr, "", ""},
      {"first of two CRLF lines", "game.txl", "http://a.example/\r\nsecond", "http://a.example/"},
      {"LF line end", "game.txl", "http://b\nsecond\n", "http://b"},
      {"lone CR", "game.txl", "http://c\rsecond", "http://c"},
      {"no line end", "game.txl", "http://d", "http://d"},
      {"empty first line", "game.txl", "\r\nhttp://e", ""},
      {"zero bytes", "game.txl", "", ""},
      {"blanks at the ends stay", "game.txl", "  http://f \t\r\n", "  http://f \t"},
      {"name in other case", "GAME.TXL", "http://g", "http://g"},
      {"first line longer than the first block", "game.txl", std::string(5000, 'a') + "\r\nx", std::string(5000, 'a')},
      {"one line of 9000 bytes", "game.txl", std::string(9000, 'b'), std::string(9000, 'b')},
      {"one line of exactly 1024 bytes", "game.txl", std::string(1024, 'c'), std::string(1024, 'c')},
      {"line end right after 1024 bytes", "game.txl", std::string(1024, 'd') + "\n", std::string(1024, 'd')},
  };
  const std::string path = Rom("game.rom");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty directory: a game.txl left over from an earlier case would
    // compete with GAME.TXL. The directory itself has to be made again, since a reading throws
    // when it is missing.
    std::filesystem::remove_all(places.ramDir);
    tmp.MakeDir("ram");
    if (c.file) Ram(c.file, c.bytes);
    // Raw fields, because trimming would hide whether the blanks around the link were kept.
    const auto fields = RawFields(Read(path));
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[3], c.link);
    EXPECT_EQ(fields[4], "-") << "a link file is no side file";
  }
}

// A link file that exists but cannot be read is an error, unlike a missing one, which just leaves
// the link empty.
TEST_F(RomRecordTest, UnreadableLinkFileThrows) {
  const std::string link = Ram("game.txl", "http://x");
  const std::string rom = Rom("game.rom");
  // The ROM is in the list as well, so that the link file is the one thing left that can make the
  // reading fail.
  test::OpenToEveryone({tmp.Path(), places.romDir, places.ramDir, rom});
  const test::UnreadableFiles unreadable({link});
  EXPECT_THROW(Read(rom), FileSystemError);
}

// Files beside a ROM and the side-file text its record shows for them.
struct SideFileCase {
  const char* what;
  std::vector<std::string> files;
  // Extensions in upper case with one blank between them, or "-" when there are none to show.
  std::string sideFiles;
};

TEST_F(RomRecordTest, SideFileExtensionsFollowTheListingAndSkipRules) {
  const SideFileCase cases[] = {
      {"none", {}, "-"},
      {"listing order, not creation order", {"game.sra", "game.MPK", "game.eep"}, "EEP MPK SRA"},
      {"a further dot: a file of the base game.1", {"game.1.eep"}, "-"},
      {"second part v64 skipped", {"game.v64.bak"}, "-"},
      {"skipped extensions", {"game.V64", "game.rom", "game.txt", "game.CAT", "game.txl", "game.pal"}, "PAL"},
      {"upper-case name counts", {"GAME.EEP"}, "EEP"},
      {"other bases ignored", {"gamer.eep", "game eep", "agame.eep", "game"}, "-"},
      {"\"|\" in an extension", {"game.e|p"}, "E!P"},
      {"extension trimmed", {"game. sra"}, "SRA"},
  };
  const std::string path = Rom("game.rom");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!std::all_of(c.files.begin(), c.files.end(), test::NameCanExist)) continue;  // "|" on Windows
    std::filesystem::remove_all(places.ramDir);
    tmp.MakeDir("ram");
    tmp.MakeDir("ram/game.sav");  // a directory of the base name is never listed
    for (const auto& f : c.files) Ram(f);
    EXPECT_EQ(RawFields(Read(path))[4], c.sideFiles);
  }
}

// The side-file text is read back by the transfers as a list of single-blank
// separated extensions that ends at the first empty field.
TEST(SideFileTextTest, EmptyExtensionsNeverBreakTheList) {
  // In the first case "." sorts between "#" and "e", so the empty extension of "game..y" would
  // fall in the middle. Kept, it would give "#X", two blanks and "EEP", and a reader that stops at
  // the first empty field would lose EEP.
  const SideFileCase cases[] = {
      {"empty extension between two others", {"game.#x", "game..y", "game.eep"}, "#X EEP"},
      {"name ending in its first dot", {"game.", "game.eep"}, "EEP"},
      {"blank extension", {"game. .x", "game.sra"}, "SRA"},
      {"only empty extensions", {"game.", "game..z"}, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    const Places places = test::MakePlaces(tmp);
    test::WriteRom(places.romDir + "game.v64", {});
    for (const auto& name : c.files) WriteFile(places.ramDir + name, "save");
    const std::string single = RecordText(ReadRomRecord(places.romDir + "game.v64", places));
    // Checked beside the single reading because a scan also produces this text, and both have to
    // leave out empty extensions.
    const std::vector<std::string> scanned = test::RecordTexts(ScanRomDirectory(places.romDir, places));
    ASSERT_EQ(scanned.size(), 1u);
    for (const std::string& record : {single, scanned[0]}) {
      EXPECT_EQ(RecordField(record, 5), c.sideFiles);
    }
    // Every shown extension reaches the pattern list of the transfers.
    const std::string patterns = SideFilePatternList("game", RecordField(single, 5));
    // Walks the list as the transfers do, counting from 1 up to the first empty field: "#X EEP"
    // asks for "game.#X;" and "game.EEP;" and stops at 3. The "-" row is left out, as it stands
    // for no extension.
    for (long long n = 1; c.sideFiles != "-" && !GetField(c.sideFiles, ' ', n).empty(); ++n) {
      EXPECT_NE(patterns.find("game." + GetField(c.sideFiles, ' ', n) + ";"), std::string::npos) << patterns;
    }
  }
}

// Guards against a listing kept between calls: with the same path and the same ROM, the field has
// to follow the file as it appears and goes.
TEST_F(RomRecordTest, EveryReadingSeesTheSideFilesOfThatMoment) {
  const std::string path = Rom("game.rom");
  EXPECT_EQ(RecordField(Read(path), 5), "-");
  Ram("game.eep");
  EXPECT_EQ(RecordField(Read(path), 5), "EEP");
  std::filesystem::remove(places.ramDir + "game.eep");
  EXPECT_EQ(RecordField(Read(path), 5), "-");
}

// The place of the ROM decides where its side files are looked up. The link and the .sra file in
// the RAM directory match the base name but must not show for a ROM on the zip disk.
TEST_F(RomRecordTest, RomInZipDirHasNoLinkAndListsItsSideFilesFromTheZipDisk) {
  Ram("game.txl", "http://x");
  Ram("game.sra");
  WriteFile(places.zipDir + "game.eep", "");
  WriteFile(places.zipDir + "game.OoT", "");
  WriteRom(places.zipDir + "game.rom", {});
  const std::string path = places.zipDir + "game.rom";
  const auto fields = RawFields(Read(path));
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[3], "");
  EXPECT_EQ(fields[4], "EEP OOT");
  // A sub-directory of the zip disk is not the zip disk.
  const std::string sub = tmp.MakeDir("zip/sub");
  WriteRom(sub + "game.rom", {});
  // The two RAM files that the first reading passed over show up here, and the zip disk's EEP and
  // OOT do not.
  const auto subFields = RawFields(Read(sub + "game.rom"));
  EXPECT_EQ(subFields[3], "http://x");
  EXPECT_EQ(subFields[4], "SRA");
}

// The whole string has to match, trailing separator included, so "/media/Zip" falls back to the
// RAM directory. The answer is the spelling in places, not the one passed in.
TEST(SideFileDirectoryFor, ZipDirMatchesIgnoringAsciiCaseOnly) {
  Places places;
  places.zipDir = "/media/Zip/";
  places.ramDir = "/home/u/ram/";
  EXPECT_EQ(SideFileDirectoryFor("/media/Zip/", places), places.zipDir);
  EXPECT_EQ(SideFileDirectoryFor("/MEDIA/zIP/", places), places.zipDir);
  EXPECT_EQ(SideFileDirectoryFor("/media/Zip/sub/", places), places.ramDir);
  EXPECT_EQ(SideFileDirectoryFor("/media/Zip", places), places.ramDir);
  places.zipDir = fs::RootDirectory();
  EXPECT_EQ(SideFileDirectoryFor(fs::RootDirectory(), places), places.zipDir);
}

// Fixes the order of the steps: the ROM is opened and its header read before the side-file
// directory is listed. With that directory gone, a sound ROM throws for the directory, a missing
// ROM still gives the error record, and a short one throws for itself.
TEST_F(RomRecordTest, MissingSideFileDirectoryThrowsButErrorsBeforeItComeFirst) {
  const std::string path = Rom("game.rom");
  RomImage shortRomImage;
  shortRomImage.size = 10;
  const std::string shortPath = Rom("short.rom", shortRomImage);
  std::filesystem::remove_all(places.ramDir);
  try {
    Read(path);
    ADD_FAILURE() << "no directory error";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.Path(), places.ramDir);
  }
  EXPECT_EQ(Read(places.romDir + "missing.rom"), kErrorRecord);
  try {
    Read(shortPath);
    ADD_FAILURE() << "no read error";
  } catch (const FileSystemError& e) {
    EXPECT_EQ(e.Path(), shortPath);
  }
}

// A bar inside a value would read as a separator, so the text form writes "!" in its place. The
// path has a substitute that RecordPath turns back, because the path must still lead to the file.
TEST_F(RomRecordTest, BarsNeverShiftFieldsAndThePathRoundTrips) {
  // Windows names cannot hold "|": there only the header and the link bring bars.
  const char bar = test::NameCanExist("|") ? '|' : '_';
  const std::string dir = tmp.MakeDir(std::string("we") + bar + "rd dir");
  const std::string base = std::string("ga") + bar + "me";
  const std::string path = dir + base + ".rom " + (bar == '|' ? "|" : "x");
  RomImage romImage;
  romImage.name = "A|B";
  romImage.country = '|';
  romImage.cartridgeId = "|x";
  WriteRom(path, romImage);
  Ram(base + ".txl", "http://|/\r\n");
  Ram(base + ".e" + bar + "p");
  const std::string record = Read(path);
  const auto fields = RawFields(record);
  // Where names can hold a bar, eight of them go in: one each in name, country, link, side file
  // and id, and three in the path. Unsubstituted, they would make 17 fields out of 9.
  ASSERT_EQ(fields.size(), 9u) << record;
  EXPECT_EQ(fields[0], "A!B                 ");
  EXPECT_EQ(fields[1], "!");
  EXPECT_EQ(fields[3], "http://!/");
  EXPECT_EQ(fields[4], bar == '|' ? "E!P" : "E_P");
  EXPECT_EQ(fields[5], "!x");
  // The date stands last, so an extra bar in an earlier field would push it out of this place.
  EXPECT_EQ(fields[8], DateOf(path));
  EXPECT_EQ(RecordPath(record), path);
  EXPECT_EQ(RecordField(record, 9), DateOf(path));
  // Only the text form substitutes: the record itself keeps the real bytes.
  const RomRecord rom = ReadRomRecord(path, places);
  EXPECT_EQ(rom.name, "A|B                 ");
  EXPECT_EQ(rom.country, "|");
  EXPECT_EQ(rom.link, "http://|/");
  EXPECT_EQ(rom.sideFiles, bar == '|' ? "E|P" : "E_P");
  EXPECT_EQ(rom.cartridgeId, "|x");
  EXPECT_EQ(rom.path, path);
  EXPECT_EQ(rom.byteOrder, RomByteOrder::kBigEndian);
  EXPECT_EQ(rom.sizeMbit, romImage.size / 131072);
}

// One record is one line, so CR and LF are substituted in the text form just as "|" is; otherwise
// a single ROM could read as several rows.
TEST_F(RomRecordTest, LineBreaksNeverSplitTheLineAndTheRecordKeepsThem) {
  CS_POSIX_ONLY("Windows names cannot hold line breaks");
  const std::string dir = tmp.MakeDir("line\nbreak dir");
  const std::string path = dir + "ga\nme\r.rom";
  RomImage romImage;
  romImage.name = "A\nB\rC|D";
  WriteRom(path, romImage);
  // The base name with its line breaks has to match the ROM's, and the extension holds one more,
  // which shows as "E!EP".
  Ram("ga\nme\r.e\nep");
  const std::string record = Read(path);
  EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos) << record;
  const auto fields = RawFields(record);
  ASSERT_EQ(fields.size(), 9u) << record;
  // The seven characters of "A!B!C!D" and 13 blanks make up the 20 of the name field: a substitute
  // takes the place of one byte, so the width holds.
  EXPECT_EQ(fields[0], "A!B!C!D" + std::string(13, ' '));
  EXPECT_EQ(fields[4], "E!EP");
  EXPECT_EQ(fields[7], test::ShownPath(path));
  EXPECT_EQ(fields[8], DateOf(path));
  const RomRecord rom = ReadRomRecord(path, places);
  EXPECT_EQ(rom.name, "A\nB\rC|D" + std::string(13, ' '));
  EXPECT_EQ(rom.sideFiles, "E\nEP");
  EXPECT_EQ(rom.path, path);
}

TEST_F(RomRecordTest, DateIsTheModificationDateInShortFormat) {
  const std::string path = Rom("game.rom");
  // Counted from the start of 2000 in UTC: 40 days on, the 31 of January and 9 more, is 10
  // February.
  const std::time_t when = 946684800 + 86400 * 40;  // 2000-02-10
  // Moves the file's date far from the moment it was created, so that a creation date or the
  // current time could not pass.
  test::SetModificationTime(path, when);
  EXPECT_EQ(FileDateOf(path), when);
  EXPECT_EQ(RecordField(Read(path), 9), fs::ShortDate(when));
  // Asked for the date alone, a missing file throws, whereas reading it as a ROM gives the error
  // record.
  EXPECT_THROW(FileDateOf(places.romDir + "missing.rom"), FileSystemError);
}

// Reading through a ready or a lazy snapshot must give the same line as listing the directory
// anew. The files mix letter cases, a further dot and a foreign base name, where different
// matching would show. The snapshots are made after the last file is written, so they cover the
// same files as the fresh reading.
TEST_F(RomRecordTest, SnapshotReadingEqualsFreshReading) {
  Ram("game.eep");
  Ram("Game.TXL", "http://x");
  Ram("game.1.sra");
  Ram("GAME.eep");
  Ram("Game.MPK");
  Ram("gamE.Zip");
  Ram("other.eep");
  const std::string path = Rom("game.rom");
  const std::string fresh = Read(path);
  EXPECT_EQ(RecordText(ReadRomRecord(path, places, DirectorySnapshot(places.ramDir))), fresh);
  LazyDirectorySnapshot lazy(places.ramDir);
  EXPECT_EQ(RecordText(ReadRomRecord(path, places, lazy)), fresh);
}

// Real headers instead of built ones: these ROMs give no usable country or id, so both fields show
// their question marks. Names stop at 20 characters, as "Exception: SYSCALL (" does.
TEST_F(RomRecordTest, PublicDomainRomsReadWithTheirRealHeaders) {
  const struct {
    const char* file;
    const char* name;  // trimmed
    const char* size;
  } roms[] = {
      {"AlphaCompare.N64", "AlphaCompare tests", "  8"},
      {"CP1DIV.N64", "CPU TEST CP1 DIV", "  8"},
      {"CPUADD.N64", "CPU TEST CPU ADD", "  8"},
      {"CPUDDIV.N64", "CPU TEST CPU DDIV", "  8"},
      {"CPUTIMINGNTSC.N64", "CPU TEST CPU TIMING", "  8"},
      {"ExceptionSyscallDelay.n64", "Exception: SYSCALL (", "  8"},
      {"FillLine32BPP320X240.N64", "RDP FILL LINE 32BPP", "  8"},
      {"FrameBufferCPU32BPP640X480.N64", "FRAME BUFFER 32BPP C", " 16"},
      {"LongShotSTEREOALAWRDP.N64", "LONG SHOT ALAW STERE", " 25"},
      {"RSPXBUSRDP.N64", "RSP XBUS RDP TEST", "  8"},
  };
  int i = 0;
  for (const auto& rom : roms) {
    SCOPED_TRACE(rom.file);
    const std::string base = std::string(rom.file).substr(0, std::string(rom.file).find('.'));
    // Alternates .rom and .v64 over the list, and each file must still report Z64, since the order
    // is read from the bytes.
    const std::string path = places.romDir + base + (i++ % 2 ? ".v64" : ".rom");
    std::filesystem::copy_file(test::PublicDomainRomDir() + rom.file, path);
    // The copy can take over a read-only mode from its source, and Windows refuses to delete
    // read-only files.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    const auto fields = RawFields(Read(path));
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[0].size(), 20u);
    EXPECT_EQ(RecordField(Read(path), 1), rom.name);
    EXPECT_EQ(fields[1], "???");
    EXPECT_EQ(fields[2], rom.size);
    EXPECT_EQ(fields[5], "??");
    EXPECT_EQ(fields[6], "Z64");
    EXPECT_EQ(fields[7], path);
  }
}

}  // namespace
}  // namespace cs
