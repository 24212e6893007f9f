#include <gtest/gtest.h>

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
    test::WriteRom(places.romDir + "block.z64", image);
  }
  std::string RunCli(std::vector<std::string> args) {
    const Outcome o = cli::RunCli(WithPlaces(tmp / "cshelf.ini", places, std::move(args)));
    EXPECT_EQ(o.code, 0) << o.err;
    return o.out;
  }
  test::TempDir tmp;
  Places places;
};

TEST_F(Utf8OutputTest, RecordAndListPrintTheNameDecodedOnlyWhenAsked) {
  const std::string rom = places.romDir + "block.z64";
  const std::string bytes = RunCli({"record", rom});
  EXPECT_EQ(bytes.rfind("\xCC\xDE\xDB\xAF\xB8               |", 0), 0u) << bytes;
  const std::string text = RunCli({"record", "--utf8", rom});
  EXPECT_EQ(text.rfind("ﾌﾞﾛｯｸ               |", 0), 0u) << text;
  EXPECT_EQ(RunCli({"--utf8", "list", places.romDir}), text);
  EXPECT_EQ(RunCli({"list", places.romDir}), bytes);
}

}  // namespace
}  // namespace cs::cli
