/*
 * Runs the check verb inside the test program and pins its exit code, its tab-separated lines and
 * its messages. The tests of the verb write variants of one ROM image into a temporary directory,
 * hand their paths to RunCli and compare what was printed. The last test covers a verb that
 * refuses --utf8.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

class CheckVerbTest : public testing::Test {
 protected:
  CheckVerbTest() : rom(test::ReadFile(test::PublicDomainRomDir() + "CPUADD.N64")) {}
  std::string Write(const std::string& name, const std::string& bytes) {
    test::WriteFile(tmp / name, bytes);
    return tmp / name;
  }
  test::TempDir tmp;
  const std::string rom;
};

TEST_F(CheckVerbTest, OneTabSeparatedLinePerFileAndExitZeroWhenAllAreOk) {
  const std::string z64 = Write("a.z64", rom);
  const std::string v64 = Write("b.v64", test::InByteOrder(rom, RomByteOrder::kByteSwapped));
  const std::string n64 = Write("c.n64", test::InByteOrder(rom, RomByteOrder::kLittleEndian));
  const Outcome o = RunCli({"check", z64, v64, n64});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, z64 + "\tz64\t6102\tok\n" + v64 + "\tv64\t6102\tok\n" + n64 + "\tn64\t6102\tok\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(CheckVerbTest, ABadOrUnknownFileMakesTheExitOne) {
  std::string changed = rom;
  // The N64 header checksum covers the 1 MiB from 0x1000 on, so this bit spoils it. The boot code
  // before it stays whole, which is why 6102 is still recognised and only the last column turns
  // bad.
  changed[0x2000] ^= 0x10;
  std::string noBootCode = rom;
  // Offset 0x100 lies in the boot code (0x40 to 0xFFF). With the boot code not recognised, the
  // verdict is unknown rather than bad.
  noBootCode[0x100] ^= 0x10;
  const std::string ok = Write("ok.z64", rom);
  const std::string bad = Write("bad.z64", changed);
  // The extension .rom names no byte order, yet z64 is expected below: that column comes from the
  // contents.
  const std::string unknown = Write("unknown.rom", noBootCode);
  const std::string junk = Write("junk.rom", "not a rom at all");
  Outcome o = RunCli({"check", ok, bad});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, ok + "\tz64\t6102\tok\n" + bad + "\tz64\t6102\tbad\n");
  o = RunCli({"check", unknown, junk});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, unknown + "\tz64\tunknown\tunknown\n" + junk + "\tunknown\tunknown\tunknown\n");
}

TEST_F(CheckVerbTest, AMissingFileIsAFileErrorAfterTheLinesBeforeIt) {
  const std::string ok = Write("ok.z64", rom);
  const std::string missing = tmp / "missing.z64";
  // The second ok.z64 proves that the verb stops at the missing file, since only one line is
  // expected on stdout.
  const Outcome o = RunCli({"check", ok, missing, ok});
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.out, ok + "\tz64\t6102\tok\n");
  EXPECT_EQ(o.err, "cartshelf64: " + missing + ": no such file\n");
}

TEST_F(CheckVerbTest, Utf8PrintsThePathAsText) {
  CS_POSIX_ONLY("a name that is not UTF-8 cannot exist on Windows, whose names the core holds as UTF-8");
  // \xE9 is é as a single byte. Without --utf8 it goes out unchanged; with it the same name prints
  // as the two bytes C3 A9.
  const std::string path = Write("caf\xE9.z64", rom);
  Outcome o = RunCli({"check", path});
  EXPECT_EQ(o.out, path + "\tz64\t6102\tok\n");
  o = RunCli({"--utf8", "check", path});
  EXPECT_EQ(o.out, tmp.Path() + "caf\xC3\xA9.z64\tz64\t6102\tok\n");
}

// A name in UTF-8 is text already: it prints the same with and without --utf8.
TEST_F(CheckVerbTest, NamesOutsideTheCodePageAreCheckedAndPrintedAsGiven) {
  for (const char* name : {"ポケモン.z64", "Pokémon Stadium (Europe).z64", "Покемон.z64"}) {
    SCOPED_TRACE(name);
    const std::string path = Write(name, rom);
    for (const bool utf8 : {false, true}) {
      const Outcome o =
          RunCli(utf8 ? std::vector<std::string>{"--utf8", "check", path} : std::vector<std::string>{"check", path});
      EXPECT_EQ(o.code, 0) << o.err;
      EXPECT_EQ(o.out, path + "\tz64\t6102\tok\n");
    }
  }
}

TEST_F(CheckVerbTest, Utf8IsRefusedByVerbsThatPrintNoFields) {
  const Outcome o = RunCli({"--utf8", "free"});
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find("--utf8 does not apply to free"), std::string::npos);
}

}  // namespace
}  // namespace cs::cli
