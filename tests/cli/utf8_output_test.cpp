/*
 * Checks in which form the ROM names in the output of record and list are printed: as the bytes of
 * the header or decoded to UTF-8. Two ROMs with names in different encodings are written for each
 * fixture test, which then compares whole outputs or their beginnings. The form comes from an
 * option if one is given and otherwise from the default passed to RunCommandLine, and the last
 * test covers the function that picks such a default.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

class Utf8OutputTest : public testing::Test {
 protected:
  Utf8OutputTest() : places(test::MakePlaces(tmp)) {
    test::RomImage image;
    image.name = "\xCC\xDE\xDB\xAF\xB8";  // "ﾌﾞﾛｯｸ" in Shift-JIS
    // The country goes with the name's encoding, so whoever changes one must change the other: the
    // byte 0xC9 is valid in both encodings and can't tell them apart.
    image.country = 'J';
    test::WriteRom(places.romDir + "block.z64", image);
    image.name = "CAF\xC9";  // "CAFÉ" in Windows-1252, "CAFﾉ" if it were read as Shift-JIS
    image.country = 'F';
    test::WriteRom(places.romDir + "cafe.z64", image);
  }
  // Hides the free RunCli inside the fixture in order to pass a default form. It expects exit code
  // 0, so calls that should be refused can't go through it.
  std::string RunCli(std::vector<std::string> args, FieldOutput byDefault = FieldOutput::kBytes) {
    std::ostringstream out, err;
    const std::optional<int> code =
        RunCommandLine(WithPlaces(tmp / "cshelf.ini", places, std::move(args)), out, err, byDefault);
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
  }
  test::TempDir tmp;
  Places places;
};

TEST_F(Utf8OutputTest, RecordAndListPrintTheNameDecodedOnlyWhenAsked) {
  const std::string rom = places.romDir + "block.z64";
  const std::string bytes = RunCli({"record", rom});
  EXPECT_EQ(bytes.rfind("\xCC\xDE\xDB\xAF\xB8               |", 0), 0u) << bytes;
  const std::string text = RunCli({"record", "--utf8", rom});
  // As many blanks follow as in the byte form, though these five characters take 15 bytes in
  // UTF-8: the padding counts characters, not bytes.
  EXPECT_EQ(text.rfind("ﾌﾞﾛｯｸ               |", 0), 0u) << text;
  const std::string cafe = RunCli({"record", "--utf8", places.romDir + "cafe.z64"});
  EXPECT_EQ(cafe.rfind("CAFÉ                |FRA|", 0), 0u) << cafe;
  // "C" before 0xCC: the list order compares the bytes.
  EXPECT_EQ(RunCli({"--utf8", "list", places.romDir}), cafe + text);
  // A list is the records of its ROMs one after another, here in the byte form that the helper
  // uses by default.
  EXPECT_EQ(RunCli({"list", places.romDir}), RunCli({"record", places.romDir + "cafe.z64"}) + bytes);
}

// Where the output is read as UTF-8, the verbs print UTF-8 unless told
// --bytes; elsewhere the bytes unless told --utf8.
TEST_F(Utf8OutputTest, TheDefaultFormFollowsTheOutputAndEitherOptionOverridesIt) {
  // Each option is given under the opposite default, so these two outputs show that the option
  // wins.
  const std::string bytes = RunCli({"list", "--bytes", places.romDir}, FieldOutput::kUtf8);
  const std::string text = RunCli({"list", "--utf8", places.romDir}, FieldOutput::kBytes);
  // Were both forms equal, the comparisons below would prove nothing.
  ASSERT_NE(bytes, text);
  EXPECT_EQ(RunCli({"list", places.romDir}, FieldOutput::kUtf8), text);
  EXPECT_EQ(RunCli({"list", places.romDir}, FieldOutput::kBytes), bytes);
  EXPECT_EQ(RunCli({"list", "--bytes", places.romDir}, FieldOutput::kBytes), bytes);
  EXPECT_EQ(RunCli({"record", places.romDir + "block.z64"}, FieldOutput::kUtf8).rfind("ﾌﾞﾛｯｸ", 0), 0u);
  // A verb that prints no fields still runs under either default.
  EXPECT_FALSE(RunCli({"free"}, FieldOutput::kUtf8).empty());

  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"--utf8", "--bytes", "list", places.romDir}, "--utf8 and --bytes exclude each other"},
      {{"--bytes", "free"}, "--bytes does not apply to free"},
  };
  for (const auto& r : refused) {
    // The qualified name reaches the free function, past the fixture's helper that expects
    // success.
    const Outcome o = cli::RunCli(WithPlaces(tmp / "cshelf.ini", places, r.args));
    EXPECT_EQ(o.code, 2) << r.error;
    EXPECT_NE(o.err.find(r.error), std::string::npos) << o.err;
  }
}

// The result is a logical or of the two flags: either one alone is enough for UTF-8.
TEST(FieldOutputFor, BytesOnlyForAPipeOrFileOutsideAUtf8Locale) {
  EXPECT_EQ(FieldOutputFor(false, false), FieldOutput::kBytes);
  EXPECT_EQ(FieldOutputFor(false, true), FieldOutput::kUtf8);
  EXPECT_EQ(FieldOutputFor(true, false), FieldOutput::kUtf8);
  EXPECT_EQ(FieldOutputFor(true, true), FieldOutput::kUtf8);
}

}  // namespace
}  // namespace cs::cli
