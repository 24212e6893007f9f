// Every input the fuzzers of the core readers ever broke, and their seeds,
// replayed through the same property checks in the ordinary test run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/field_checks.h"
#include "tests/fuzz/pattern_checks.h"
#include "tests/fuzz/rom_catalogue_checks.h"
#include "tests/fuzz/rom_header_checks.h"
#include "tests/fuzz/settings_checks.h"
#include "tests/fuzz/side_file_checks.h"

namespace cs {
namespace {

namespace stdfs = std::filesystem;

// Derived from the path this source was compiled under, two levels up and into fuzz, so the source
// tree must still be there when the test runs.
const stdfs::path kFuzzDir = stdfs::path(__FILE__).parent_path().parent_path() / "fuzz";

// The name is also the directory below regressions and seeds and the suffix of the test name,
// which googletest limits to letters, digits and underscores.
struct Target {
  const char* name;
  void (*check)(const std::uint8_t*, std::size_t);
};

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, KeptInputsKeepTheirProperties) {
  const Target& target = GetParam();
  int replayed = 0;
  for (const char* kind : {"regressions", "seeds"}) {
    const stdfs::path dir = kFuzzDir / kind / target.name;
    // A target may lack one of the two directories; lacking both is caught by the count at the
    // end.
    if (!stdfs::is_directory(dir)) continue;
    for (const auto& entry : stdfs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // An exception is reported with the path of its input and the loop goes on, so one run shows
      // each input that fails this way.
      try {
        target.check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      } catch (const std::exception& e) {
        ADD_FAILURE() << entry.path() << ": " << e.what();
      }
      ++replayed;
    }
  }
  // Without this a wrong directory or a misspelt target name would pass with nothing replayed.
  EXPECT_GT(replayed, 0) << "no inputs found under " << kFuzzDir;
}

INSTANTIATE_TEST_SUITE_P(CoreReaders, FuzzRegressionTest,
                         ::testing::Values(Target{"fuzz_getfield", cs::fuzz::CheckFieldHelpers},
                                           Target{"fuzz_rom_header", cs::fuzz::CheckRomHeader},
                                           Target{"fuzz_settings", cs::fuzz::CheckSettingsFile},
                                           Target{"fuzz_pattern", cs::fuzz::CheckPatterns},
                                           Target{"fuzz_side_files", cs::fuzz::CheckSideFiles},
                                           Target{"fuzz_rom_catalogue", cs::fuzz::CheckRomCatalogue}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cs
