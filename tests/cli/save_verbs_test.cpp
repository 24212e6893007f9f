// The verbs around saves: backups, restore and compare.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/saves/save_backups.h"
#include "tests/cli/cli_run.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

using test::ReadFile;
using test::WriteFile;

// Runs each verb through the command line on places inside a temporary directory. The out and err
// members hold the text of the latest run only, so a test must take what it needs before running
// again.
class SaveVerbsTest : public ::testing::Test {
 protected:
  SaveVerbsTest() : places(test::MakePlaces(tmp)) {}
  // A run that yields no exit code comes back as -1, so it can't pass for success.
  int Run(std::vector<std::string> args) {
    const Outcome o = RunCli(WithPlaces(tmp / "cshelf.ini", places, std::move(args)));
    out = o.out;
    err = o.err;
    return o.code.value_or(-1);
  }
  // The date is set after the write, since writing would set the modification time to now.
  void Dated(const std::string& path, const std::string& bytes, std::time_t modified) {
    WriteFile(path, bytes);
    test::SetModificationTime(path, modified);
  }

  // Must stay declared before places, which the constructor builds from it: members are
  // initialized in the order of declaration.
  test::TempDir tmp;
  Places places;
  std::string out, err;
};

TEST_F(SaveVerbsTest, BackupsListsTheKeptSavesAndRestorePutsOneBack) {
  WriteFile(places.zipDir + "Game.eep", "card save");
  WriteFile(places.ramDir + "Game.eep", "home save");
  OperationReport report;
  // Dated a minute back, so its time differs from the present one at which restore runs below.
  ASSERT_TRUE(BackUpBeforeReplacing(places.ramDir, places.ramDir + "Game.eep", places.zipDir + "Game.eep",
                                    std::time(nullptr) - 60, report));
  WriteFile(places.ramDir + "Game.eep", "card save");

  ASSERT_EQ(Run({"backups", places.romDir + "Game.v64"}), 0) << err;
  // The path is the text before the first tab, and restore takes it exactly as backups printed it.
  const std::string backup = out.substr(0, out.find('\t'));
  EXPECT_EQ(backup.rfind(BackupDirectoryOf(places.ramDir, "Game") + "Game.eep.", 0), 0u) << out;
  EXPECT_NE(out.find("\t9\n"), std::string::npos) << out;  // "home save" is 9 bytes

  ASSERT_EQ(Run({"restore", backup}), 0) << err;
  EXPECT_EQ(ReadFile(places.ramDir + "Game.eep"), "home save");
  ASSERT_EQ(Run({"backups", places.romDir + "Game.v64"}), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;  // the card save was kept in turn

  // A live save in the RAM directory is refused with code 1, although the file exists.
  EXPECT_EQ(Run({"restore", places.ramDir + "Game.eep"}), 1);
  EXPECT_NE(err.find("not a save backup"), std::string::npos) << err;
}

TEST_F(SaveVerbsTest, CompareNamesEveryStateAndTheRomsNotInTheCollection) {
  // Equal dates go with equal bytes for the .eep; the .sra differs in content and is 60 seconds
  // later on the card, which makes it newer on disk.
  constexpr std::time_t kEarlier = 1700000000, kLater = kEarlier + 60;
  for (const char* rom : {"Alpha.v64", "Stray.rom"}) test::WriteRom(places.zipDir + rom, {});
  test::WriteRom(places.romDir + "Alpha.v64", {});
  Dated(places.zipDir + "Alpha.eep", "same", kEarlier);
  Dated(places.ramDir + "Alpha.eep", "same", kEarlier);
  Dated(places.zipDir + "Alpha.sra", "card", kLater);
  Dated(places.ramDir + "Alpha.sra", "home!", kEarlier);
  Dated(places.ramDir + "Alpha.fla", "home only", kEarlier);
  Dated(places.zipDir + "Stray.mpk", "card only", kEarlier);
  ASSERT_EQ(Run({"compare"}), 0) << err;
  const std::string zip = places.zipDir;
  // Compared as one string, so the order counts too: Alpha's saves come out as .eep, .fla, .sra
  // although the .sra was written before the .fla, and Stray.rom's own line follows its save.
  EXPECT_EQ(out, "same\t" + zip +
                     "Alpha.v64\tAlpha.eep\n"
                     "only at home\t" +
                     zip +
                     "Alpha.v64\tAlpha.fla\n"
                     "newer on disk\t" +
                     zip +
                     "Alpha.v64\tAlpha.sra\n"
                     "only on disk\t" +
                     zip +
                     "Stray.rom\tStray.mpk\n"
                     "not in the collection\t" +
                     zip + "Stray.rom\n");
}

}  // namespace
}  // namespace cs::cli
