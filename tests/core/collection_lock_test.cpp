// Two commands that change a collection's files never interleave: the second
// waits for the RAM directory's lock, then is refused.
#include "core/files/collection_lock.h"
#include "core/transfers/backup_restore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "core/rom/rom_record.h"
#include "core/saves/save_backups.h"
#include "core/transfers/categories.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_deletion.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::WriteFile;

// A short wait for this suite, the usual one again afterwards.
class LockWait {
 public:
  // The old wait is read in the initializer list, before the body replaces it, so the destructor
  // can put it back even when a failed ASSERT leaves the test early.
  explicit LockWait(std::chrono::milliseconds wait) : saved_(CollectionLockWait()) { SetCollectionLockWait(wait); }
  ~LockWait() { SetCollectionLockWait(saved_); }
  // A copy would restore the wait a second time, at the end of its own life.
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;

 private:
  std::chrono::milliseconds saved_;
};

// Runs work on a thread of its own, as a second window or command would.
template <class Work>
auto OnAnotherThread(Work work) {
  // The result is made here and assigned on the other thread, so its type needs a default
  // constructor and work may not return void. The join comes before the return, so the value is
  // complete when it is read.
  decltype(work()) result;
  std::thread other([&] { result = work(); });
  other.join();
  return result;
}

// A ROM with a save at home and on the zip disk, one backup and an empty category: something for
// each command below to act on. The two saves differ in content, so it shows which one a file
// holds.
struct Collection {
  Collection() : places(test::MakePlaces(tmp)) {
    rom = places.romDir + "Game.v64";
    test::WriteRom(rom, {});
    WriteFile(places.ramDir + "Game.eep", "home");
    test::WriteRom(places.zipDir + "Game.v64", {});
    WriteFile(places.zipDir + "Game.eep", "disk");
    WriteFile(tmp.MakeDir("ram/backup/Game") + "Game.eep.20240101-120000", "older");
    tmp.MakeDir("roms/Sports");
  }
  // Must stay declared before places: members are initialised in this order, and MakePlaces needs
  // the finished directory.
  test::TempDir tmp;
  Places places;
  std::string rom;
};

TEST(CollectionLockTest, EveryCommandThatChangesFilesIsRefusedWhileAnotherHoldsTheLock) {
  const LockWait shortWait(std::chrono::milliseconds(100));
  const std::vector<std::pair<const char*, std::function<OperationReport(const Collection&)>>> commands = {
      {"rename", [](const Collection& c) { return RenameRomEverywhere(c.places, c.rom, "Other").report; }},
      {"move", [](const Collection& c) { return MoveRomToCategory(c.places, c.rom, "Sports").report; }},
      {"to-zip", [](const Collection& c) { return CopyRomToZip(c.places, c.rom, "EEP"); }},
      {"update-saves",
       [](const Collection& c) {
         RomRecord rom;
         rom.path = c.places.zipDir + "Game.v64";
         rom.sideFiles = "EEP";
         OperationReport report;
         TransferRoms(TransferKind::kUpdateSaves, c.places, {rom}, report);
         return report;
       }},
      {"delete",
       [](const Collection& c) {
         return DeleteFromZipDisk(c.places, ZipFilesOfRom(c.places, c.places.zipDir + "Game.v64"), 1800000000);
       }},
      {"restore",
       [](const Collection& c) {
         return RestoreBackup(c.places.ramDir, c.places.ramDir + test::Native("backup/Game/Game.eep.20240101-120000"),
                              1800000000);
       }},
  };
  for (const auto& [verb, command] : commands) {
    SCOPED_TRACE(verb);
    // A fresh set for each command, since the second run below does change files: after "rename",
    // for example, "move" would no longer find Game.v64.
    const Collection c;
    const std::vector<std::string> roms = EntriesOf(c.places.romDir), ram = EntriesOf(c.places.ramDir),
                                   zip = EntriesOf(c.places.zipDir);
    OperationReport refused;
    {
      // Held by this thread while the command runs on another. The end of the block frees it for
      // the second run.
      const CollectionLock held(c.places.ramDir);
      ASSERT_TRUE(held.Granted());
      refused = OnAnotherThread([&] { return command(c); });
    }
    // One problem for the whole command, naming the locked directory, not one for each file it
    // would have touched. ASSERT, because the next lines read element 0.
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].path, c.places.ramDir);
    EXPECT_EQ(refused.problems[0].cause, "another Cartshelf 64 is changing these files");
    EXPECT_EQ(refused.filesDone, 0u);
    EXPECT_EQ(EntriesOf(c.places.romDir), roms);
    EXPECT_EQ(EntriesOf(c.places.ramDir), ram);
    EXPECT_EQ(EntriesOf(c.places.zipDir), zip);
    // A save overwritten in place keeps its name, so the listings above would not show it.
    EXPECT_EQ(test::ReadFile(c.places.ramDir + "Game.eep"), "home");

    // Once the lock is free again, the same command does its work.
    const OperationReport done = OnAnotherThread([&] { return command(c); });
    // The streamed text is evaluated only when the check fails, so at(0) is not reached with the
    // empty list of a successful report.
    EXPECT_TRUE(done.Ok()) << done.problems.at(0).path << ": " << done.problems.at(0).cause;
    EXPECT_GT(done.filesDone, 0u);
  }
}

TEST(CollectionLockTest, TheSecondCommandWaitsForTheFirstToEnd) {
  // Far longer than the lock is held below, so the second command gets its turn instead of a
  // refusal.
  const LockWait longWait(std::chrono::seconds(60));
  const Collection c;
  std::atomic<bool> started{false};
  RomRename second;
  // On the heap, so that reset() can release the lock in the middle of the test.
  auto held = std::make_unique<CollectionLock>(c.places.ramDir);
  std::thread other([&] {
    // Set before the call, so it tells only that the thread runs, not that it has reached the
    // lock.
    started = true;
    second = RenameRomEverywhere(c.places, c.rom, "Other");
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // most often it waits by now; it passes either way
  EXPECT_TRUE(test::Exists(c.rom));
  held.reset();
  // Only after the join may this thread read second, which the other one writes.
  other.join();
  EXPECT_TRUE(second.report.Ok());
  EXPECT_TRUE(test::Exists(c.places.romDir + "Other.v64"));
}

TEST(CollectionLockTest, TwoRenamesOfOneRomAtOnceNeverSplitItsFiles) {
  const LockWait longWait(std::chrono::seconds(60));
  const Collection c;
  // Twenty more files, Game.s0 to Game.s19, make the renames longer and give them more chances to
  // interleave.
  for (int i = 0; i < 20; ++i) WriteFile(c.places.ramDir + "Game.s" + std::to_string(i), "side file");
  RomRename first, second;
  std::thread a([&] { first = RenameRomEverywhere(c.places, c.rom, "First"); });
  std::thread b([&] { second = RenameRomEverywhere(c.places, c.rom, "Second"); });
  a.join();
  b.join();
  // One of them renamed the whole set; the other found the ROM gone and said so.
  EXPECT_NE(first.report.Ok(), second.report.Ok());
  // Which thread comes first is up to the scheduler, so the winner is taken from the reports.
  const std::string winner = first.report.Ok() ? "First" : "Second";
  const RomRename& loser = first.report.Ok() ? second : first;
  ASSERT_EQ(loser.report.problems.size(), 1u);
  // This cause, not the one of a busy lock, shows that the loser got its turn and met the finished
  // rename.
  EXPECT_EQ(loser.report.problems[0].cause, "not renamed: the ROM file is not there (any more)");
  for (const std::string& name : EntriesOf(c.places.ramDir)) {
    if (name != "backup") {
      // rfind from position 0 is a "starts with" test: with winner "First", "First.eep" gives 0
      // and "Second.eep" gives npos.
      EXPECT_EQ(name.rfind(winner + ".", 0), 0u) << name;
    }
  }
}

}  // namespace
}  // namespace cs
