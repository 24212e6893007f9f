// Commands in separate processes: the RAM directory's lock keeps two of them
// from interleaving, and a rename killed half-way is finished by the next.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/collection_lock.h"
#include "core/files/rename_journal.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::Exists;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

struct Ran {
  int code = -1;  // the exit code; 128 + the signal for a process killed by one
  std::string err;
};

class CollectionProcessTest : public ::testing::Test {
 protected:
  CollectionProcessTest() {
    test::WriteRom(tmp.MakeDir("roms") + "game.rom", {});
    tmp.MakeDir("zip");
    tmp.MakeDir("ram/screens");
    WriteFile(tmp / "ram/game.eep", "home save");
    WriteFile(tmp / "ram/game.txt", "note");
    WriteFile(tmp.MakeDir("ram/boxart") + "game.jpg", "box");
    WriteFile(tmp.MakeDir("ram/backup/game") + "game.eep.20250101-120000", "older save");
    WriteFile(tmp / "cshelf.ini", "[files]\r\nzipdir=" + (tmp / "zip/") + "\r\nromdir=" + (tmp / "roms/") +
                                      "\r\nramdir=" + (tmp / "ram/") + "\r\n");
  }
  // The command in tmp with the given operands.
  std::string Command(const std::string& operands) const { return std::string(CARTSHELF_COMMAND) + " " + operands; }
  // The same command line, in a process that ends as if killed after the rename's step.
  std::string CommandStoppedAfterRenameStep(int step, const std::string& operands) const {
    return std::string(CARTSHELF_RENAME_STOPPED_AT_STEP) + " " + std::to_string(step) + " " + operands;
  }
  Ran Run(const std::string& shellLine) const {
    const std::string err = tmp / "stderr";
    const int status = std::system(("cd " + tmp.Path() + " && " + shellLine + " >/dev/null 2>" + err).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
  }
  TempDir tmp;
};

TEST_F(CollectionProcessTest, ACommandLineIsRefusedWhileAnotherProcessChangesTheFiles) {
  for (const char* operands : {"rename roms/game.rom other", "to-zip roms/game.rom"}) {
    SCOPED_TRACE(operands);
    Ran refused;
    {
      const CollectionLock held(tmp / "ram/");
      ASSERT_TRUE(held.Granted());
      refused = Run(Command(operands));
    }
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "cartshelf64: " + (tmp / "ram/") + ": another Cartshelf 64 is changing these files\n");
    EXPECT_TRUE(Exists(tmp / "roms/game.rom"));
    EXPECT_TRUE(EntriesOf(tmp / "zip/").empty());
  }
}

TEST_F(CollectionProcessTest, TwoRenamesAtOnceNeverSplitTheFileSet) {
  for (int i = 0; i < 200; ++i) WriteFile(tmp / ("ram/game.s" + std::to_string(i)), "");
  const Ran both =
      Run("(" + Command("rename roms/game.rom first") + " & " + Command("rename roms/game.rom second") + " & wait)");
  const bool first = Exists(tmp / "roms/first.rom");
  EXPECT_NE(first, Exists(tmp / "roms/second.rom"));
  const std::string winner = first ? "first." : "second.";
  for (const std::string& name : EntriesOf(tmp / "ram/")) {
    if (name != "backup" && name != "boxart" && name != "screens") {
      EXPECT_EQ(name.rfind(winner, 0), 0u) << name;
    }
  }
  EXPECT_NE(both.err.find("not renamed: the ROM file is not there (any more)"), std::string::npos) << both.err;
}

TEST_F(CollectionProcessTest, ARenameKilledHalfWayIsFinishedByTheNextCall) {
  // Step 1 writes the journal, step 2 renames the image: the process dies with the saves under the old name.
  const Ran killed = Run(CommandStoppedAfterRenameStep(2, "rename roms/game.rom other"));
  EXPECT_EQ(killed.code, 137);
  EXPECT_TRUE(Exists(tmp / "roms/other.rom"));
  EXPECT_TRUE(Exists(tmp / "ram/game.eep"));
  EXPECT_TRUE(Exists(RenameJournalPath(tmp / "ram/")));

  // The same rename given again (the ROM under its old name) finishes it and says so.
  const Ran again = Run(Command("rename roms/game.rom other"));
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.err.find("stopped half-way before, is finished now"), std::string::npos) << again.err;
  EXPECT_EQ(EntriesOf(tmp / "ram/"),
            (std::vector<std::string>{"backup", "boxart", "other.eep", "other.txt", "screens"}));
  EXPECT_EQ(EntriesOf(tmp / "ram/boxart/"), std::vector<std::string>{"other.jpg"});
  EXPECT_EQ(ReadFile(tmp / "ram/backup/other/other.eep.20250101-120000"), "older save");
  EXPECT_FALSE(Exists(RenameJournalPath(tmp / "ram/")));
}

TEST_F(CollectionProcessTest, ARenameKilledHalfWayIsFinishedByAnyCommandThatChangesFiles) {
  const Ran killed = Run(CommandStoppedAfterRenameStep(2, "rename roms/game.rom other"));
  EXPECT_EQ(killed.code, 137);
  ASSERT_TRUE(Exists(tmp / "ram/game.eep"));
  const Ran copied = Run(Command("to-zip roms/other.rom"));
  EXPECT_EQ(copied.code, 0) << copied.err;
  EXPECT_EQ(EntriesOf(tmp / "ram/"),
            (std::vector<std::string>{"backup", "boxart", "other.eep", "other.txt", "screens"}));
  // The copy saw the finished rename: the save went along under its new name.
  EXPECT_EQ(EntriesOf(tmp / "zip/"), (std::vector<std::string>{"other.eep", "other.rom"}));
}

}  // namespace
}  // namespace cs
