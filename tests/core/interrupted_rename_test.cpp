// A rename stopped half-way (the program killed between two files) is
// finished by the next rename or the next command that changes the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/files/rename_journal.h"
#include "core/platform/platform_fs.h"
#include "core/transfers/categories.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::WriteFile;

// What a kill does to the rename: it ends where it is; nothing after it runs.
struct Killed {};

// Keeps a hook on the rename's steps for as long as the object lives. The destructor installs an
// empty hook, also when Killed unwinds the block, so the command that finishes the rename runs
// without it. A copy would clear the hook when it dies, which is why copying is deleted.
class StepHook {
 public:
  explicit StepHook(std::function<void()> hook) { SetRenameStepHook(std::move(hook)); }
  ~StepHook() { SetRenameStepHook({}); }
  StepHook(const StepHook&) = delete;
  StepHook& operator=(const StepHook&) = delete;
};

// A ROM "Old" with a file beside it, three side files, two backups and two pictures.
struct Collection {
  Collection() : places(test::MakePlaces(tmp)) {
    // The places come from the scratch directory, so each Collection starts from its own fresh set
    // of files.
    rom = places.romDir + "Old.v64";
    test::WriteRom(rom, {});
    WriteFile(places.romDir + "Old.eep", "beside");
    WriteFile(places.romDir + "Other.v64", "another ROM");
    // Each side file holds its own name as content. Other.eep belongs to the other ROM and has to
    // keep its name through every rename of Old.
    for (const char* name : {"Old.eep", "Old.sra", "Old.txt", "Other.eep"}) WriteFile(places.ramDir + name, name);
    const std::string backups = tmp.MakeDir("ram/backup/Old");
    // The two backups share one time stamp and differ in the "-1" at the end, so the rename has to
    // change the base and keep everything after it.
    WriteFile(backups + "Old.eep.20240101-120000", "b1");
    WriteFile(backups + "Old.eep.20240101-120000-1", "b2");
    WriteFile(tmp.MakeDir("ram/screens") + "Old.bmp", "screen");
    WriteFile(tmp.MakeDir("ram/boxart") + "Old.jpg", "box");
  }
  // Every folder's entries, by folder (named from the scratch directory).
  std::map<std::string, std::vector<std::string>> State() const {
    // Keys are cut at the length of the scratch path, so the states of two Collections in
    // different scratch directories compare equal. Names alone are recorded, not contents.
    std::map<std::string, std::vector<std::string>> state;
    for (const std::string& dir : {places.romDir, places.ramDir, places.ramDir + test::Native("screens/"),
                                   places.ramDir + test::Native("boxart/"), places.ramDir + test::Native("backup/")}) {
      state[dir.substr(tmp.Path().size())] = EntriesOf(dir);
    }
    // Both backup folders are looked for: one left behind under the old name adds a key and makes
    // the comparison fail.
    for (const char* base : {"Old", "New"}) {
      const std::string dir = places.ramDir + test::Native("backup/" + std::string(base) + "/");
      if (std::filesystem::exists(dir)) state[dir.substr(tmp.Path().size())] = EntriesOf(dir);
    }
    return state;
  }
  // Must stay the first member: members are initialised in the order of declaration, and places is
  // made from tmp.
  test::TempDir tmp;
  Places places;
  std::string rom;
};

// One line for each problem, for the message of a failed check.
std::string Problems(const OperationReport& report) {
  std::string text;
  for (const FileProblem& p : report.problems) text += p.path + ": " + p.cause + "\n";
  return text;
}

TEST(RenameJournalTest, ReadsBackWhatItWroteAndNothingElse) {
  // The path holds a line break and a colon beside a digit, characters the journal's own text uses
  // too, so reading it back by splitting at them would fail.
  const RenameJournal journal{"/roms/Dr. Mario 64 (USA).z64\n:1", "Dr. Mario 64 (USA)", "Dr. Mario"};
  const std::optional<RenameJournal> back = ParseRenameJournal(RenameJournalText(journal));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->romPath, journal.romPath);
  EXPECT_EQ(back->oldBase, journal.oldBase);
  EXPECT_EQ(back->newBase, journal.newBase);
  const std::string text = RenameJournalText(journal);
  // In turn: nothing, the last byte cut off, a byte too many at the end, a heading with three
  // empty fields, and a byte before the heading.
  for (const std::string& damaged : {std::string(), text.substr(0, text.size() - 1), text + "x",
                                     std::string("cartshelf64 rename 1\n0:\n0:\n0:\n"), "x" + text}) {
    EXPECT_FALSE(ParseRenameJournal(damaged)) << damaged;
  }
}

// The kill after each step of the rename in turn, each finished by another
// of the ways a next command comes.
TEST(InterruptedRenameTest, AKillAtAnyStepIsFinishedByTheNextCommand) {
  std::map<std::string, std::vector<std::string>> renamedState;
  std::size_t steps = 0;
  {
    Collection whole;
    // The uninterrupted run gives both the number of steps to kill at and the state every finished
    // rename is compared with.
    const StepHook counting([&] { ++steps; });
    const RomRename renamed = RenameRomEverywhere(whole.places, whole.rom, "New");
    ASSERT_TRUE(renamed.report.Ok()) << Problems(renamed.report);
    renamedState = whole.State();
    EXPECT_FALSE(test::Exists(RenameJournalPath(whole.places.ramDir)));
  }
  // The journal, 2 files beside the ROM, 3 in RamDir, the backup folder and its 2 files, 2 pictures.
  ASSERT_EQ(steps, 11u);

  const std::vector<std::pair<const char*, std::function<OperationReport(Collection&)>>> nextCommands = {
      {"the window's start", [](Collection& c) { return FinishInterruptedRenameAtStart(c.places.ramDir); }},
      {"the same rename, of the ROM under its old name",
       [](Collection& c) { return RenameRomEverywhere(c.places, c.rom, "New").report; }},
      {"the same rename, of the ROM under its new name",
       [](Collection& c) { return RenameRomEverywhere(c.places, c.places.romDir + "New.v64", "New").report; }},
      {"a transfer",
       [](Collection& c) {
         OperationReport report;
         TransferRoms(TransferKind::kUpdateSaves, c.places, {}, report);
         return report;
       }},
      {"a move of another ROM",
       [](Collection& c) {
         std::filesystem::create_directory(c.places.romDir + "Sports");
         OperationReport report = MoveRomToCategory(c.places, c.places.romDir + "Other.v64", "Sports").report;
         // Undoes the move itself, so that what State() then shows is the work of the finished
         // rename alone.
         std::filesystem::rename(c.places.romDir + test::Native("Sports/Other.v64"), c.places.romDir + "Other.v64");
         std::filesystem::remove(c.places.romDir + "Sports");
         return report;
       }},
  };
  for (std::size_t killedAfter = 1; killedAfter <= steps; ++killedAfter) {
    // With 5 commands and 11 steps, step 1 takes entry 1, step 5 entry 0 and step 11 entry 1
    // again; each command finishes at least two different kills.
    const auto& [how, next] = nextCommands[killedAfter % nextCommands.size()];
    SCOPED_TRACE("killed after step " + std::to_string(killedAfter) + ", finished by " + how);
    Collection c;
    {
      std::size_t done = 0;
      const StepHook kill([&] {
        // Killed has no base class, so a handler for std::exception in the rename would not catch
        // it. Unlike a real kill, the throw still runs destructors on its way out.
        if (++done == killedAfter) throw Killed{};
      });
      EXPECT_THROW(RenameRomEverywhere(c.places, c.rom, "New"), Killed);
    }
    // Holds for the first step and the last: the journal is there before any file is renamed and
    // goes only after the last step.
    ASSERT_TRUE(test::Exists(RenameJournalPath(c.places.ramDir)));
    const OperationReport finished = next(c);
    EXPECT_TRUE(finished.Ok()) << Problems(finished);
    EXPECT_EQ(c.State(), renamedState);
    EXPECT_FALSE(test::Exists(RenameJournalPath(c.places.ramDir)));
  }
}

TEST(InterruptedRenameTest, AnotherRenameOfTheSameRomFindsTheFirstFinished) {
  Collection c;
  {
    std::size_t done = 0;
    const StepHook kill([&] {
      if (++done == 2) throw Killed{};  // the image renamed, nothing else
    });
    EXPECT_THROW(RenameRomEverywhere(c.places, c.rom, "New"), Killed);
  }
  // The first rename is finished before this one looks for its ROM. Old.v64 is New.v64 by then, so
  // the old path leads nowhere: one problem for the request, one note under the same path.
  const RomRename other = RenameRomEverywhere(c.places, c.rom, "Third");
  ASSERT_EQ(other.report.problems.size(), 1u) << Problems(other.report);
  EXPECT_EQ(other.report.problems[0].path, c.rom);
  EXPECT_EQ(other.report.problems[0].cause, "not renamed: the ROM file is not there (any more)");
  ASSERT_EQ(other.report.notes.size(), 1u);
  EXPECT_EQ(other.report.notes[0].path, c.rom);
  // The side files carry the first rename's name, and nothing is called Third.
  EXPECT_EQ(EntriesOf(c.places.ramDir),
            (std::vector<std::string>{"New.eep", "New.sra", "New.txt", "Other.eep", "backup", "boxart", "screens"}));
}

TEST(InterruptedRenameTest, ARenameThatCannotBeRecordedTouchesNoFile) {
  Collection c;
  std::filesystem::create_directory(RenameJournalPath(c.places.ramDir));  // a folder where the journal goes
  // Taken after the folder was made, so the folder is part of both states.
  const auto before = c.State();
  const RomRename renamed = RenameRomEverywhere(c.places, c.rom, "New");
  ASSERT_EQ(renamed.report.problems.size(), 1u);
  EXPECT_EQ(renamed.report.problems[0].path, c.rom);
  EXPECT_NE(renamed.report.problems[0].cause.find("cannot be recorded"), std::string::npos);
  EXPECT_EQ(c.State(), before);
}

TEST(InterruptedRenameTest, MissingPictureFoldersHoldNothingAndTheRestIsRenamed) {
  for (const char* gone : {"screens", "boxart"}) {
    SCOPED_TRACE(gone);
    Collection c;
    std::filesystem::remove_all(c.places.ramDir + gone);
    const RomRename renamed = RenameRomEverywhere(c.places, c.rom, "New");
    EXPECT_TRUE(renamed.report.Ok()) << Problems(renamed.report);
    // Four entries are expected whichever picture folder is gone, and a missing folder must not
    // show up as a failed one.
    ASSERT_EQ(renamed.folders.size(), 4u);
    for (const FolderRename& folder : renamed.folders) EXPECT_TRUE(folder.renamed) << folder.dir;
    const std::string other = std::string(gone) == "screens" ? "boxart/" : "screens/";
    // The picture folder that is still there must hold the renamed picture, such as "New.jpg" when
    // screens is gone; at(0) throws if it is empty.
    EXPECT_EQ(EntriesOf(c.places.ramDir + test::Native(other)).at(0).substr(0, 4), "New.");
  }
}

}  // namespace
}  // namespace cs
