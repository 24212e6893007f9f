// A pulled disk is no disk, and what an interrupted copy left is cleaned up:
// tried with a fixture mount table, real mounts of a small tmpfs (as root) and
// temporary files of processes that are gone, running or this one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/files/disk_presence.h"
#include "core/files/operation_report.h"
#include "core/platform/copy_progress.h"
#include "core/platform/platform_fs.h"
#include "core/platform/temporary_files.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using Names = std::vector<std::string>;

class DiskPresenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places = test::MakePlaces(tmp);
    WriteFile(places.romDir + "game.v64", "image");
    WriteFile(places.ramDir + "game.eep", "save");
  }
  void TearDown() override { fs::SetMountTableFile("/etc/fstab"); }

  // A mount table naming the zip directory as a mount point, written as fstab writes blanks.
  void ZipDirInMountTable() {
    const std::string table = tmp / "fstab";
    WriteFile(table, "# fixture\nUUID=1 / ext4 defaults 0 1\n/dev/sdz1 " +
                         places.zipDir.substr(0, places.zipDir.size() - 1) +
                         " vfat noauto,user 0 0\nnone swap swap sw 0 0\n");
    fs::SetMountTableFile(table);
  }

  TempDir tmp;
  Places places;
};

TEST_F(DiskPresenceTest, APlainDirectoryIsThereWhileItExists) {
  EXPECT_TRUE(DiskPresent(places.zipDir, ""));
  EXPECT_FALSE(DiskPresent(tmp / "none/", ""));
  EXPECT_FALSE(DiskPresent("", ""));
}

TEST_F(DiskPresenceTest, AMountPointOfTheMountTableWithNothingMountedIsNoDisk) {
  CS_POSIX_ONLY("a mount table names the mount points; a Windows drive root that is not there has its own test");
  ZipDirInMountTable();
  EXPECT_FALSE(ZipDiskPresent(places));
  EXPECT_EQ(ZipFreeMbit(places), 0u);
  const OperationReport report = CopyRomToZip(places, places.romDir + "game.v64", "EEP");
  ASSERT_EQ(report.problems.size(), 2u);  // the image and its save, each named
  EXPECT_EQ(report.problems[0].path, places.romDir + "game.v64");
  EXPECT_EQ(report.problems[0].cause, "zip disk not present");
  EXPECT_EQ(report.problems[1].path, places.ramDir + "game.eep");
  EXPECT_EQ(report.problems[1].cause, "zip disk not present");
  EXPECT_EQ(EntriesOf(places.zipDir), Names{}) << "nothing written into the bare mount point";

  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  EXPECT_TRUE(ZipDiskPresent(places));
  EXPECT_TRUE(CopyRomToZip(places, places.romDir + "game.v64", "EEP").Ok());
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"game.eep", "game.v64"}));
}

TEST_F(DiskPresenceTest, ADiskSeenMountedEarlierIsGoneOnceItIsPulled) {
  CS_POSIX_ONLY("a pulled disk leaves its mount point behind; on Windows it takes the drive root with it (own test)");
  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  ASSERT_TRUE(ZipDiskPresent(places));  // not in the mount table: seen mounted here
  disk.Pull();
  ASSERT_TRUE(fs::DirectoryExists(places.zipDir));
  EXPECT_FALSE(ZipDiskPresent(places));
  EXPECT_EQ(ZipFreeMbit(places), 0u);
  const OperationReport report = CopyRomToZip(places, places.romDir + "game.v64", "EEP");
  ASSERT_EQ(report.problems.size(), 2u);  // the image and its save
  EXPECT_EQ(report.problems[0].cause, "zip disk not present");
  const OperationReport update = UpdateSaves(places, places.zipDir + "game.v64", "EEP");
  ASSERT_EQ(update.problems.size(), 1u);
  EXPECT_EQ(update.problems[0].path, places.zipDir + "game.EEP") << "the save left on the disk, as its row names it";
  EXPECT_EQ(EntriesOf(places.zipDir), Names{});
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), "save");
}

// The directories seen as volume roots are kept in the state directory, so a
// later run knows a pulled card's mount point too; the knowledge is the
// record's, not this process's.
TEST_F(DiskPresenceTest, AVolumeRootIsKeptInTheStateDirectoryForLaterRuns) {
  CS_POSIX_ONLY("a pulled disk leaves its mount point behind; on Windows it takes the drive root with it");
  const std::string stateDir = tmp / "state/cartshelf64/";
  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  ASSERT_TRUE(DiskPresent(places.zipDir, stateDir));
  const std::string key = places.zipDir.substr(0, places.zipDir.size() - 1);
  EXPECT_NE(ReadFile(stateDir + kVolumeRootsFileName).find("\n" + key + "\n"), std::string::npos);
  ASSERT_TRUE(DiskPresent(places.zipDir, stateDir));
  EXPECT_EQ(ReadFile(stateDir + kVolumeRootsFileName).find(key), ReadFile(stateDir + kVolumeRootsFileName).rfind(key))
      << "each directory once";
  disk.Pull();
  EXPECT_FALSE(DiskPresent(places.zipDir, stateDir));
  places.stateDir = stateDir;
  EXPECT_FALSE(ZipDiskPresent(places));
  EXPECT_TRUE(DiskPresent(places.zipDir, tmp / "fresh-state/")) << "another record has never seen it";
}

// The ROM folder of a card: the card's mount point decides. A pulled card's
// folder made again in its empty mount point is no disk.
TEST_F(DiskPresenceTest, AFolderOfAVolumeFollowsTheVolumesMountPoint) {
  CS_POSIX_ONLY("a pulled disk leaves its mount point behind; on Windows it takes the drive root with it");
  const std::string stateDir = tmp / "state/cartshelf64/";
  const std::string folder = places.zipDir + "N64/Games/";
  {
    test::ScratchVolume disk(places.zipDir, "256k");
    CS_REQUIRE_VOLUME(disk);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(DiskPresent(folder, stateDir));
    EXPECT_TRUE(DiskPresent(places.zipDir, stateDir));  // recorded as a volume root
    disk.Pull();
  }
  EXPECT_FALSE(DiskPresent(folder, stateDir)) << "gone with its card";
  std::filesystem::create_directories(folder);  // on the system disk now, below the empty mount point
  EXPECT_FALSE(DiskPresent(folder, stateDir));
  EXPECT_TRUE(DiskPresent(folder, tmp / "fresh-state/")) << "another record has never seen the card";
}

TEST_F(DiskPresenceTest, AStateDirectoryThatCannotBeWrittenStillProtectsThisRun) {
  CS_POSIX_ONLY("a pulled disk leaves its mount point behind; on Windows it takes the drive root with it");
  WriteFile(tmp / "blocked", "a file where the state directory would be");
  const std::string stateDir = tmp / "blocked/cartshelf64/";
  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  ASSERT_TRUE(DiskPresent(places.zipDir, stateDir));
  disk.Pull();
  EXPECT_FALSE(DiskPresent(places.zipDir, stateDir));
}

// A card's mount point where the desktop or the user mounts disks, seen for
// the first time without its card: an empty folder on its parent's device.
TEST(BareMountPointTest, AnEmptyFolderWhereDisksAreMountedIsNoDisk) {
  CS_POSIX_ONLY("/media, /run/media and /mnt are where POSIX desktops mount disks");
  const std::string folder = "/mnt/cartshelf-test-" + std::to_string(test::ThisProcessId());
  std::error_code error;
  if (!std::filesystem::create_directory(folder, error)) GTEST_SKIP() << "cannot make " << folder << " (needs root)";
  const struct Removed {
    std::string folder;
    ~Removed() { std::filesystem::remove_all(folder); }
  } removed{folder};
  const std::string dir = folder + "/";
  Places places;
  places.zipDir = dir;
  EXPECT_FALSE(DiskPresent(dir, ""));
  EXPECT_EQ(ZipFreeMbit(places), 0u);
  // A folder with files in it is one the user keeps there, not a mount point.
  WriteFile(dir + "game.v64", "image");
  EXPECT_TRUE(DiskPresent(dir, ""));
  std::filesystem::remove(dir + "game.v64");
  test::ScratchVolume disk(dir, "256k");
  CS_REQUIRE_VOLUME(disk);
  EXPECT_TRUE(DiskPresent(dir, "")) << "an empty card is a card";
}

// Runs an action once, at the first block a copy writes.
class AtFirstBlock : public CopyObserver {
 public:
  explicit AtFirstBlock(std::function<void()> action) : action_(std::move(action)) {}
  void FileStarted(const std::string&, std::uint64_t) override {}
  bool BlockCopied(std::uint64_t) override {
    if (action_) std::exchange(action_, nullptr)();
    return true;
  }
  bool StopRequested() const override { return false; }

 private:
  std::function<void()> action_;
};

// The disk pulled (umount -l) or the zip directory deleted while the image is
// being copied: the image is reported, the save is refused, and nothing is
// written where the disk was, nor is the directory made again.
TEST_F(DiskPresenceTest, ADiskPulledOrRemovedDuringTheCopyTakesNothingMore) {
  CS_POSIX_ONLY("a folder holding a file being written cannot be deleted, and a pulled disk leaves no mount point");
  WriteFile(places.romDir + "game.v64", std::string(512 * 1024, 'R'));
  for (const bool pull : {false, true}) {
    SCOPED_TRACE(pull ? "pulled" : "removed");
    std::optional<test::ScratchVolume> disk;
    if (pull) {
      disk.emplace(places.zipDir, "2m");
      CS_REQUIRE_VOLUME(*disk);
      ASSERT_TRUE(ZipDiskPresent(places));  // seen mounted
    }
    AtFirstBlock gone([&] {
      if (pull) {
        disk->Pull();
      } else {
        std::filesystem::remove_all(places.zipDir);
      }
    });
    TransferOptions options;
    options.observer = &gone;
    const OperationReport report = CopyRomToZip(places, places.romDir + "game.v64", "EEP", options);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].path, places.zipDir + "game.v64");
    EXPECT_EQ(report.problems[0].cause, "the disk was removed, or the folder moved or deleted, during the copy");
    EXPECT_EQ(report.problems[1].path, places.ramDir + "game.eep");
    EXPECT_EQ(report.problems[1].cause, "zip disk not present");
    EXPECT_EQ(report.filesDone, 0u);
    if (pull) {
      EXPECT_EQ(EntriesOf(places.zipDir), Names{}) << "nothing written into the bare mount point";
    } else {
      EXPECT_FALSE(test::Exists(places.zipDir)) << "the zip directory made again";
    }
    std::filesystem::create_directories(places.zipDir);
  }
}

TEST_F(DiskPresenceTest, WriteProtectedSavesAreNeverReplacedAlsoForRoot) {
  WriteFile(places.zipDir + "game.eep", "zip save");
  test::SetMode(places.zipDir + "game.eep", 0444);
  const OperationReport report = CopyRomToZip(places, places.romDir + "game.v64", "EEP");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].path, places.zipDir + "game.eep");
  EXPECT_EQ(report.problems[0].cause, "the file is write-protected");
  EXPECT_EQ(report.filesDone, 1u);  // the image went; the save on the disk stays as it was
  EXPECT_EQ(ReadFile(places.zipDir + "game.eep"), "zip save");
}

TEST_F(DiskPresenceTest, FilesOfAnotherOwnerAreNeverReplaced) {
  CS_POSIX_ONLY("a file writable by its owner alone is a mode; the read-only attribute binds every user alike");
  if (!test::RunsAsRoot()) GTEST_SKIP() << "needs root to write as the file's owner and copy as another user";
  // Writable by its owner only (root, who wrote them), and the program runs as someone else.
  WriteFile(places.zipDir + "game.v64", "image");
  WriteFile(places.zipDir + "game.eep", "zip save");
  test::OpenToEveryone({tmp.Path(), places.zipDir, places.romDir, places.ramDir, places.romDir + "game.v64",
                        places.ramDir + "game.eep"});
  OperationReport report;
  {
    test::AsUnprivilegedUser user;
    report = CopyRomToZip(places, places.romDir + "game.v64", "EEP");
  }
  ASSERT_EQ(report.problems.size(), 2u);
  for (const FileProblem& problem : report.problems) EXPECT_EQ(problem.cause, "permission denied") << problem.path;
  EXPECT_EQ(ReadFile(places.zipDir + "game.v64"), "image");
  EXPECT_EQ(ReadFile(places.zipDir + "game.eep"), "zip save");
}

// --- stale temporary files ---

TEST(TemporaryFileNameTest, OnlyTheProgramsOwnNamesAreTaken) {
  const struct {
    const char* name;
    bool ours;
    std::optional<std::uint64_t> pid;
  } cases[] = {
      {".cartshelf-tmp-1234-abcd0123", true, 1234},
      {".cartshelf-tmp-Ab12Cd", true, std::nullopt},  // earlier versions: no process id
      {".cartshelf-tmp-1234-ABCD0123", false, std::nullopt},
      {".cartshelf-tmp-1234-abcd012", false, std::nullopt},
      {".cartshelf-tmp--abcd0123", false, std::nullopt},
      {".cartshelf-tmp-notes.txt", false, std::nullopt},
      {"cartshelf-tmp-1234-abcd0123", false, std::nullopt},
      {"game.v64", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = fs::ParseTemporaryFileName(c.name);
    ASSERT_EQ(parsed.has_value(), c.ours) << c.name;
    if (parsed) {
      EXPECT_EQ(parsed->pid, c.pid) << c.name;
    }
  }
  const std::string fresh = fs::NewTemporaryFileName(77);
  ASSERT_TRUE(fs::ParseTemporaryFileName(fresh));
  EXPECT_EQ(fs::ParseTemporaryFileName(fresh)->pid, 77u);
}

TEST(StaleTemporaryFilesTest, OnlyLeftoversOfNoRunningCopyGo) {
  TempDir dir;
  const std::string self = std::to_string(test::ThisProcessId());
  const std::string dead = ".cartshelf-tmp-" + std::to_string(test::EndedProcessId()) + "-deadbeef";
  const std::string ownLeftover = ".cartshelf-tmp-" + self + "-0ld0ne00";
  const std::string ownLive = ".cartshelf-tmp-" + self + "-l1ve0000";
  const std::string otherLive = ".cartshelf-tmp-" + std::to_string(test::RunningOtherProcessId()) + "-runn1ng0";
  const std::string lockedDead = ".cartshelf-tmp-" + std::to_string(test::EndedProcessId()) + "-10cked00";
  const std::string oldNaming = ".cartshelf-tmp-Ab12Cd";  // just written: could be a running copy
  const Names kept = {".cartshelf-tmp-notes.txt", "game.v64", ".cartshelf-tmp-1-ABCDEFGH"};
  for (const std::string& name : {dead, ownLeftover, ownLive, otherLive, lockedDead, oldNaming}) {
    WriteFile(dir / name, std::string(4096, 'x'));
  }
  for (const std::string& name : kept) WriteFile(dir / name, "user's");
  fs::RecordLiveTemporaryFile(ownLive);
  {
    const test::HeldOpen lockHolder(dir / lockedDead);
    EXPECT_EQ(fs::RemoveStaleTemporaryFiles(dir.Path()), 2u);
  }
  Names expected = {ownLive, otherLive, lockedDead, oldNaming};
  expected.insert(expected.end(), kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(EntriesOf(dir.Path()), expected);
  fs::ForgetLiveTemporaryFile(ownLive);
}

TEST(StaleTemporaryFilesTest, ATransferCleansTheDirectoryItWritesInto) {
  TempDir tmp;
  const Places places = test::MakePlaces(tmp);
  WriteFile(places.romDir + "game.v64", "image");
  const std::string leftover = ".cartshelf-tmp-" + std::to_string(test::EndedProcessId()) + "-k1lled00";
  WriteFile(places.zipDir + leftover, std::string(100000, 'x'));  // a copy killed half-way
  EXPECT_TRUE(CopyRomToZip(places, places.romDir + "game.v64", "-").Ok());
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"game.v64"});

  WriteFile(places.zipDir + "game.eep", "zip save");
  WriteFile(places.ramDir + leftover, "x");
  EXPECT_TRUE(UpdateSaves(places, places.zipDir + "game.v64", "EEP").Ok());
  EXPECT_EQ(EntriesOf(places.ramDir), Names{"game.eep"});
}

}  // namespace
}  // namespace cs
