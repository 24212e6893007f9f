// Collections as users really have them: tens of thousands of ROMs and side
// files, names with bytes that are not UTF-8 or that mean something to a
// pattern, links, directories and other entries that only look like ROMs.
// The scan lists what it can, marks what it cannot read, never crashes, and
// every file-set operation touches only the files of its own base name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/files/file_listing.h"
#include "core/files/file_sets.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/settings/places.h"
#include "core/text/fields.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

namespace stdfs = std::filesystem;
using test::EntriesOf;
using test::RecordField;
using test::RecordPath;
using test::RomImage;
using test::TempDir;
using test::WriteRom;

// Side files are found by name, so empty ones are enough.
void Touch(const std::string& path) { test::WriteFile(path, ""); }

// Records by their path (field 8).
// Records by their path field as the text shows it (see ShownPath).
std::map<std::string, std::string> ByPath(const std::vector<std::string>& records) {
  std::map<std::string, std::string> byPath;
  for (const auto& record : records) {
    const std::vector<std::string> fields = test::RawFields(record);
    // Field 8 has index 7. Records too short to have a path share the empty key and overwrite one
    // another, as do records with equal paths, so callers check the number of records before they
    // use the map.
    byPath[fields.size() >= 8 ? fields[7] : std::string()] = record;
  }
  return byPath;
}

class HostileCollectionTest : public ::testing::Test {
 protected:
  // Must stay the first member: the directories below are made in it, and members are initialised
  // in the order of their declaration.
  TempDir tmp_;
  const std::string roms_ = tmp_.MakeDir("roms");
  const std::string ram_ = tmp_.MakeDir("ram");
  const std::string zip_ = tmp_.MakeDir("zip");
  const Places places_{zip_, roms_, ram_, roms_};
};

TEST_F(HostileCollectionTest, TwentyThousandRomsWithFiftyThousandSideFiles) {
  // Under wine every file costs a hundred times more: there a tenth of the
  // collection is made, which still holds every kind of entry.
  constexpr int kScale = test::kWindows ? 10 : 1;
  constexpr int kRoms = 20000 / kScale;
  // Each ROM brings two side files, so 40000 of the 50000 are taken and 10000 belong to no ROM; at
  // a scale of 10 that is 4000 and 1000.
  constexpr int kUnrelated = (50000 - 2 * 20000) / kScale;
  for (int i = 0; i < kRoms; ++i) {
    const std::string base = "game" + std::to_string(i);
    RomImage romImage;
    romImage.name = "ROM " + std::to_string(i);
    romImage.size = static_cast<std::uint64_t>(4 + i % 5) * 1048576;  // sparse
    // Byte order follows i % 3 and the extension i % 2, so the two disagree for many files:
    // game1.v64 is not swapped and game6.ROM is. Field 7 can therefore only come out right if it
    // is read from the content.
    romImage.byteSwapped = i % 3 == 0;
    WriteRom(roms_ + base + (i % 2 ? ".v64" : ".ROM"), romImage);
    Touch(ram_ + base + ".eep");
    Touch(ram_ + base + (i % 7 ? ".sra" : ".1.mpk"));
  }
  for (int i = 0; i < kUnrelated; ++i) Touch(ram_ + "other" + std::to_string(i) + ".bmp");

  const std::vector<std::string> records = test::RecordTexts(ScanRomDirectory(roms_, places_));

  ASSERT_EQ(records.size(), static_cast<std::size_t>(kRoms));
  EXPECT_TRUE(std::is_sorted(records.begin(), records.end(),
                             [](const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) < 0; }));
  const auto byPath = ByPath(records);
  // The first four indexes cover each pairing of i % 3 and i % 7 being zero or not, which decide
  // fields 7 and 5. The modulo keeps the fifth within the smaller collection, where 12345 becomes
  // 345.
  for (int i : {0, 1, 6, 7, 12345 % kRoms, kRoms - 1}) {
    SCOPED_TRACE(i);
    const std::string path = roms_ + "game" + std::to_string(i) + (i % 2 ? ".v64" : ".ROM");
    ASSERT_EQ(byPath.count(path), 1u);
    const std::string& record = byPath.at(path);
    EXPECT_EQ(RecordField(record, 1), "ROM " + std::to_string(i));
    // The size is shown in megabits: for i = 7 the file has 4 + 2 = 6 MiB, so the field reads 48.
    EXPECT_EQ(RecordField(record, 3), std::to_string((4 + i % 5) * 8));
    EXPECT_EQ(RecordField(record, 5), i % 7 ? "EEP SRA" : "EEP");  // game6.1.mpk is of the base game6.1
    EXPECT_EQ(RecordField(record, 7), i % 3 == 0 ? "DOC" : "Z64");
    EXPECT_EQ(RecordText(ReadRomRecord(path, places_)), record) << "a single reading differs from the scan";
  }
}

TEST_F(HostileCollectionTest, NamesWithOddBytesAreListedAndMatchOnlyTheirOwnSideFiles) {
  // The decoy has another extension than the side file, so a wrong match would add its kind to
  // field 5 and fail the comparison with shownSide.
  struct Case {
    std::string rom;    // ROM file name
    std::string side;   // its one side file in RamDir
    std::string decoy;  // a side file of another name that a loose pattern would catch
    std::string shownSide;
  } const cases[] = {
      {"caf\xc3\xa9 (E).v64", "caf\xc3\xa9 (E).eep", "CAF\xc3\x89 (E).sra", "EEP"},  // non-ASCII letters do not fold
      {"\xff\xfe bad utf8.v64", "\xff\xfe bad utf8.mpk", "\xff\xfe bad utf9.sra", "MPK"},
      {"two  blanks.rom", "two  blanks.sra", "two blanks.eep", "SRA"},
      {"bar|game.v64", "bar|game.e|p", "bar.eep", "E!P"},
      {"semi;colon.v64", "semi;colon.fla", "colon.eep", "FLA"},
      {"star*.v64", "star*.eep", "starlet.sra", "EEP"},
      {"what?.v64", "what?.pak", "whats.eep", "PAK"},
      {"[!] bracket [b1].v64", "[!] bracket [b1].eep", "[!] bracket [b2].sra", "EEP"},
      {"slash\\back.v64", "slash\\back.eep", "slash.sra", "EEP"},
      {"new\nline.v64", "new\nline.eep", "new.sra", "EEP"},
      {"tab\tname.v64", "tab\tname.srm", "tab.eep", "SRM"},
  };
  std::vector<Case> possible;  // Windows refuses "|", "*", "?", "\\" and control characters in names
  for (const Case& c : cases) {
    // A case is dropped as a whole if one of its three names cannot exist, since it proves nothing
    // without its side file or its decoy.
    if (test::NameCanExist(c.rom) && test::NameCanExist(c.side) && test::NameCanExist(c.decoy)) possible.push_back(c);
  }
  // All cases share the directories and one scan, so each ROM is also tested against the side
  // files and decoys of the others.
  for (const Case& c : possible) {
    RomImage romImage;
    romImage.name = "HOSTILE";
    WriteRom(roms_ + c.rom, romImage);
    Touch(ram_ + c.side);
    Touch(ram_ + c.decoy);
  }

  const std::vector<std::string> records = test::RecordTexts(ScanRomDirectory(roms_, places_));
  ASSERT_EQ(records.size(), possible.size());
  const auto byPath = ByPath(records);
  for (const Case& c : possible) {
    SCOPED_TRACE(c.rom);
    const std::string path = roms_ + c.rom;
    // The map is keyed by the path as the record shows it, which can differ from the path on disk,
    // so the lookup has to convert it as well. The reading further down takes the real path.
    ASSERT_EQ(byPath.count(test::ShownPath(path)), 1u) << "not listed, or its path field was shifted";
    const std::string& record = byPath.at(test::ShownPath(path));
    EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos) << "a line break split the record";
    // Nine fields make eight separators. A bar within a name must be replaced, as in the side file
    // bar|game.e|p, whose kind is shown as E!P.
    EXPECT_EQ(std::count(record.begin(), record.end(), '|'), 8) << "a \"|\" leaked into a field";
    EXPECT_EQ(RecordField(record, 1), "HOSTILE");
    EXPECT_EQ(RecordField(record, 5), c.shownSide);
    EXPECT_EQ(RecordText(ReadRomRecord(path, places_)), record);
  }
}

TEST_F(HostileCollectionTest, EntriesThatOnlyLookLikeRoms) {
  const std::string elsewhere = tmp_.MakeDir("elsewhere");
  RomImage real;
  real.name = "THROUGH LINK";
  real.size = 2097152;
  // The target lies outside the ROM directory and has no ROM extension, so it can only be listed
  // through its link.
  WriteRom(elsewhere + "real.bin", real);
  std::vector<std::string> notRoms = {"folder.v64"};
  std::vector<std::string> listed = {roms_ + "plain.v64"};
  // Links need a privilege on Windows and FIFOs do not exist there.
  if (!test::kWindows) {
    stdfs::create_symlink(elsewhere + "real.bin", roms_ + "linked.v64");
    stdfs::create_symlink(elsewhere + "gone.bin", roms_ + "dangling.v64");
    // Opening a FIFO for reading normally waits for a writer, so a scan that opened it like a file
    // would hang here instead of failing.
    ASSERT_TRUE(test::MakeFifo(roms_ + "pipe.rom"));
    notRoms.insert(notRoms.end(), {"dangling.v64", "pipe.rom"});
    // Goes to the front because listed is compared with sorted paths, and linked.v64 comes before
    // plain.v64.
    listed.insert(listed.begin(), roms_ + "linked.v64");
  }
  stdfs::create_directory(roms_ + "folder.v64");
  WriteRom(roms_ + ".hidden.v64", RomImage{});
  test::MakeHidden(roms_ + ".hidden.v64");
  WriteRom(roms_ + "plain.v64", RomImage{});
  // Only the last extension counts, so the .v64 inside this name does not make it a ROM.
  WriteRom(roms_ + "plain.v64.bak", RomImage{});

  const std::vector<std::string> records = test::RecordTexts(ScanRomDirectory(roms_, places_));
  std::vector<std::string> paths;
  for (const auto& r : records) paths.push_back(RecordPath(r));
  // Records are ordered by their own text, not by path, so the paths need sorting before the
  // comparison.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, listed);
  if (!test::kWindows) {
    const std::string linked = RecordText(ReadRomRecord(roms_ + "linked.v64", places_));
    EXPECT_EQ(RecordField(linked, 1), "THROUGH LINK");
    // The size is that of the target and not of the link: 2 MiB is 16 megabits.
    EXPECT_EQ(RecordField(linked, 3), "16");
  }

  // Asked for directly, these entries give the error record, although the scan leaves them out
  // altogether.
  for (const std::string& notARom : notRoms) {
    EXPECT_EQ(RecordText(ReadRomRecord(roms_ + notARom, places_)), kErrorRecord) << notARom;
  }
}

TEST_F(HostileCollectionTest, UnreadableRomIsMarkedAndTheRestIsListed) {
  WriteRom(roms_ + "fine.v64", RomImage{});
  WriteRom(roms_ + "locked.v64", RomImage{});
  test::OpenToEveryone({tmp_.Path(), roms_, ram_});
  const test::UnreadableFiles locked({roms_ + "locked.v64"});
  const std::vector<std::string> records = test::RecordTexts(ScanRomDirectory(roms_, places_));
  // The locked ROM still counts as a record. Dropping it would hide from the user that a file is
  // there.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], kErrorRecord);
  EXPECT_EQ(RecordPath(records[1]), roms_ + "fine.v64");
  EXPECT_EQ(RecordText(ReadRomRecord(roms_ + "locked.v64", places_)), kErrorRecord);
}

// Bases holding "*", "?" or ";" must not reach the files of other names.
TEST_F(HostileCollectionTest, FileSetOperationsTouchOnlyTheirOwnBase) {
  CS_POSIX_ONLY("Windows names cannot hold \"*\" or \"?\"");
  // Each special name has neighbours that a careless pattern would catch: a* read as a wildcard
  // takes ab.v64 and a*b.v64, a? takes ax.rom, and a;b read as a list falls apart into a and b,
  // both of which have files here.
  const std::vector<std::string> all = {"a*.v64",  "a*.eep", "ab.v64", "ab.eep", "a?.rom", "ax.rom",
                                        "a;b.v64", "b.v64",  "a.v64",  "a.eep",  "a*b.v64"};
  struct Case {
    const char* what;
    // The renames work within src and ignore dst, so their inDst is empty.
    std::function<bool(const std::string& src, const std::string& dst)> run;
    std::vector<std::string> leftInSrc;  // sorted
    std::vector<std::string> inDst;      // sorted
  } const cases[] = {
      {"CopyMatching of the ROMs of a*",
       [](const std::string& src, const std::string& dst) { return CopyMatching(src, dst, RomPatternList("a*")); },
       all,
       {"a*.v64"}},
      {"CopyMatching of the side files of a*",
       [](const std::string& src, const std::string& dst) {
         return CopyMatching(src, dst, SideFilePatternList("a*", "EEP"));
       },
       all,
       {"a*.eep"}},
      {"MoveMatching of a?.*",
       [](const std::string& src, const std::string& dst) {
         // Only the base is made literal; the ".*" is appended afterwards and keeps its meaning as
         // a wildcard for the extension.
         return MoveMatching(src, dst, LiteralPattern("a?") + ".*");
       },
       {"a*.eep", "a*.v64", "a*b.v64", "a.eep", "a.v64", "a;b.v64", "ab.eep", "ab.v64", "ax.rom", "b.v64"},
       {"a?.rom"}},
      {"RenameFileSet of a;b",
       [](const std::string& src, const std::string&) { return RenameFileSet("a;b", "renamed", src); },
       {"a*.eep", "a*.v64", "a*b.v64", "a.eep", "a.v64", "a?.rom", "ab.eep", "ab.v64", "ax.rom", "b.v64",
        "renamed.v64"},
       {}},
      {"RenameFileSet of a*",
       [](const std::string& src, const std::string&) { return RenameFileSet("a*", "star", src); },
       {"a*b.v64", "a.eep", "a.v64", "a;b.v64", "a?.rom", "ab.eep", "ab.v64", "ax.rom", "b.v64", "star.eep",
        "star.v64"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moves and renames change the source, so each case starts from the full set in a new
    // directory.
    TempDir scratch;
    const std::string src = scratch.MakeDir("src");
    const std::string dst = scratch.MakeDir("dst");
    for (const auto& name : all) Touch(src + name);
    EXPECT_TRUE(c.run(src, dst));
    std::vector<std::string> expectedSrc = c.leftInSrc;
    // Some cases pass all, which is in the order of creation, so a copy is sorted to match
    // EntriesOf. inDst is compared as written and must be sorted in the table.
    std::sort(expectedSrc.begin(), expectedSrc.end());
    EXPECT_EQ(EntriesOf(src), expectedSrc);
    EXPECT_EQ(EntriesOf(dst), c.inDst);
  }
}

}  // namespace
}  // namespace cs
