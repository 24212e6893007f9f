/*
 * Exercises the file layer on real files in scratch directories, and on small separate volumes
 * where a full disk or a move between file systems matters. Lookups take a name in any case and
 * prefer the exact one; copies replace the entry found, while moves refuse an existing target. The
 * failure tests look at the disk afterwards: old content must be whole and no partial file left.
 * The rest covers directory listings, sparse files, free space, the list of volumes and short
 * dates.
 */
#include "core/platform/platform_fs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "core/platform/errors.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using Names = std::vector<std::string>;

std::string Bytes(std::size_t n, char c) { return std::string(n, c); }

// Content no file system can store as holes or compress away.
std::string Noise(std::size_t n) {
  std::string text(n, '\0');
  // A fixed start value gives the same bytes on every run, so a failure can be repeated.
  unsigned value = 12345;
  for (auto& c : text) {
    // Unsigned overflow wraps by definition, which this sequence relies on. Its lowest bits repeat
    // after a few steps, so the byte is taken from bits 16 to 23.
    value = value * 1103515245u + 12345u;
    c = static_cast<char>(value >> 16);
  }
  return text;
}

// Fills the volume that holds dir until a write fails for want of space.
void FillUp(const std::string& dir) {
  FILE* f = std::fopen((dir + "filler").c_str(), "wb");
  // A failed ASSERT returns from this function only; the calling test goes on.
  ASSERT_NE(f, nullptr);
  const std::string chunk(4096, 'F');
  // The flush after each chunk brings the lack of space to light at once; fwrite alone can succeed
  // into its buffer. The filler file stays and keeps the space taken.
  while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size() && std::fflush(f) == 0) {
  }
  std::fclose(f);
}

// --- names without regard to case on a case-sensitive file system ---

TEST(FindIgnoringCaseTest, PrefersTheExactEntryThenTheFirstVariant) {
  CS_POSIX_ONLY("two names that differ only in case cannot both exist on Windows");
  TempDir dir;
  WriteFile(dir / "alpha.V64", "lower");
  WriteFile(dir / "ALPHA.v64", "upper");
  WriteFile(dir / "Beta.rom", "b");
  // For "Alpha.v64" no entry matches exactly; "ALPHA.v64" comes before "alpha.V64" because capital
  // letters have the lower byte values.
  struct Case {
    std::string asked;
    std::optional<std::string> found;
  } cases[] = {
      {"alpha.V64", "alpha.V64"},  // exact entry first
      {"Alpha.v64", "ALPHA.v64"},  // else the first variant in byte order
      {"BETA.ROM", "Beta.rom"},
      {"gamma.rom", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = fs::FindIgnoringCase(dir / c.asked);
    // Stops before the lookup's result is compared with a name that c.found may not hold.
    ASSERT_EQ(found.has_value(), c.found.has_value()) << c.asked;
    if (found) {
      EXPECT_EQ(*found, dir / *c.found) << c.asked;
    }
  }
  // A missing directory and an empty path give no result rather than an error.
  EXPECT_FALSE(fs::FindIgnoringCase(dir / "missing/x.rom"));
  EXPECT_FALSE(fs::FindIgnoringCase(""));
}

TEST(FileExistsTest, CountsPlainFilesAndLinksToThemOnly) {
  TempDir dir;
  WriteFile(dir / "Alpha.v64", "x");
  dir.MakeDir("game.sav");
  EXPECT_TRUE(fs::FileExists(dir / "ALPHA.V64"));
  // A directory is no file, even when its name looks like a save.
  EXPECT_FALSE(fs::FileExists(dir / "game.sav"));
  if (!test::kWindows) {  // links need a privilege on Windows
    std::filesystem::create_symlink(dir / "Alpha.v64", dir / "link.v64");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.v64");
    EXPECT_TRUE(fs::FileExists(dir / "LINK.v64"));
    // The entry is in the directory, but it leads to no file.
    EXPECT_FALSE(fs::FileExists(dir / "dangling.v64"));
  }
  EXPECT_FALSE(fs::FileExists(dir / "other.v64"));
  // Directory values are used as they are: only a file system that ignores case finds another case.
  EXPECT_EQ(fs::DirectoryExists(dir / "GAME.SAV"), test::kWindows);
  EXPECT_TRUE(fs::DirectoryExists(dir / "game.sav/"));
}

TEST(CopyFileReplacingTest, CopyOntoACaseVariantReplacesThatEntry) {
  TempDir dir;
  const std::string target = dir.MakeDir("zip");
  WriteFile(dir / "new.v64", "new content");
  WriteFile(target + "Alpha.v64", "old");
  // The target is asked for in another case than its entry has. On a case-sensitive file system a
  // plain copy would leave two files side by side.
  ASSERT_TRUE(fs::CopyFileReplacing(dir / "new.v64", target + "alpha.V64"));
  EXPECT_EQ(EntriesOf(target), Names{"Alpha.v64"});
  EXPECT_EQ(ReadFile(target + "Alpha.v64"), "new content");
}

TEST(CopyFileReplacingTest, CopiesReadOnlyFilesKeepingModeAndDateButNeverReplacesOne) {
  TempDir dir;
  WriteFile(dir / "save.eep", "eeprom");
  test::SetMode(dir / "save.eep", 0444);
  // 400 days back, so a date carried over cannot be mistaken for the time of the copy.
  const auto date = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  std::filesystem::last_write_time(dir / "save.eep", date);
  WriteFile(dir / "old.eep", "previous");

  // Only the source is read-only here. The old target can be replaced, and takes over mode and
  // date with the content.
  ASSERT_TRUE(fs::CopyFileReplacing(dir / "save.eep", dir / "old.eep"));
  EXPECT_EQ(ReadFile(dir / "old.eep"), "eeprom");
  // The read-only attribute is the mode's Windows form.
  EXPECT_EQ(test::ModeOf(dir / "old.eep") & 0777, 0444u);
  EXPECT_EQ(fs::ModificationTime(dir / "old.eep"), fs::ModificationTime(dir / "save.eep"));

  // The copy is write-protected now, as on Windows: a second copy over it is
  // refused, also for root, and says which file and why.
  WriteFile(dir / "newer.eep", "newer");
  const fs::FileOutcome again = fs::CopyFileReplacing(dir / "newer.eep", dir / "OLD.eep");
  EXPECT_FALSE(again);
  // The path reported is the entry found in the directory, not the spelling asked for.
  EXPECT_EQ(again.Path(), dir / "old.eep");
  EXPECT_EQ(again.Cause(), "the file is write-protected");
  EXPECT_EQ(ReadFile(dir / "old.eep"), "eeprom");
  EXPECT_EQ(EntriesOf(dir.Path()), (Names{"newer.eep", "old.eep", "save.eep"}));
}

// A card's FAT or exFAT reports 0777 for every file: a copy gets no more than the user's default mode.
TEST(CopyFileReplacingTest, ACopyGetsNoMoreThanTheUsersDefaultMode) {
  CS_POSIX_ONLY("permission bits and the umask are POSIX modes");
  TempDir dir;
  WriteFile(dir / "card.eep", "from the card");
  test::SetMode(dir / "card.eep", 0777);
  const struct {
    // The result is 0666 without the bits of the mask, whatever the source's 0777 says: mask 022
    // gives 0644, 077 gives 0600 and 002 gives 0664.
    unsigned mask;
    bool targetThere;
    unsigned expected;
  } cases[] = {{022, false, 0644}, {077, false, 0600}, {022, true, 0644}, {002, false, 0664}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask) + (c.targetThere ? " over a file" : " new"));
    // Takes away the copy of the round before; without this the rounds marked as new would find a
    // target.
    std::filesystem::remove(dir / "home.eep");
    if (c.targetThere) WriteFile(dir / "home.eep", "old");
    {
      // The inner block ends the mask's life right after the copy, so it does not reach the next
      // round's files.
      const test::UserMask mask(c.mask);
      ASSERT_TRUE(fs::CopyFileReplacing(dir / "card.eep", dir / "home.eep"));
    }
    EXPECT_EQ(test::ModeOf(dir / "home.eep"), c.expected);
  }
}

TEST(CopyFileReplacingTest, CopyOfAFileOntoItselfLeavesItAlone) {
  TempDir dir;
  WriteFile(dir / "Alpha.v64", "image");
  // The target differs in spelling and case but is the source itself. Opening it for writing would
  // empty the file before it was read, so the copy reports success and does nothing.
  EXPECT_TRUE(fs::CopyFileReplacing(dir / "Alpha.v64", dir / "./alpha.v64"));
  EXPECT_EQ(ReadFile(dir / "Alpha.v64"), "image");
  EXPECT_EQ(EntriesOf(dir.Path()), Names{"Alpha.v64"});
}

TEST(CopyFileReplacingTest, RefusesWhatIsNoFile) {
  TempDir dir;
  dir.MakeDir("folder.v64");
  EXPECT_FALSE(fs::CopyFileReplacing(dir / "missing.v64", dir / "copy.v64"));
  // A directory is refused as a source, whether or not the target's folder exists; the listing
  // below shows that nothing was created on the way.
  EXPECT_FALSE(fs::CopyFileReplacing(dir / "folder.v64", dir / "copy.v64"));
  EXPECT_FALSE(fs::CopyFileReplacing(dir / "folder.v64", dir / "nodir/copy.v64"));
  EXPECT_EQ(EntriesOf(dir.Path()), Names{"folder.v64"});
}

TEST(CopyFileReplacingTest, UnreadableSourceLeavesTheOldTargetWhole) {
  CS_POSIX_ONLY(
      "/proc/self/mem opens but cannot be read; the Windows form, a file another handle has locked, wine does "
      "not enforce on reading (a file held open without sharing, which cannot be opened, is among the sources "
      "of UnreadableSourceTest)");
  // Opening works, reading fails: the copy breaks off after it has begun.
  const std::string unreadable = "/proc/self/mem";
  TempDir dir;
  WriteFile(dir / "target.rom", "old target");
  // Reading starts at address 0 of the process, which is not mapped, so the very first read fails
  // although the file opened.
  EXPECT_FALSE(fs::CopyFileReplacing(unreadable, dir / "target.rom"));
  EXPECT_EQ(ReadFile(dir / "target.rom"), "old target");
  EXPECT_EQ(EntriesOf(dir.Path()), Names{"target.rom"});
}

TEST(CopyFileReplacingTest, FullDiskLeavesTheOldTargetWhole) {
  TempDir dir;
  test::ScratchVolume volume(dir / "disk/", "384k");
  CS_REQUIRE_VOLUME(volume);
  const std::string disk = volume.Path();
  const std::string old = Bytes(100 * 1024, 'A');
  WriteFile(disk + "game.rom", old);
  // 300 KiB does not fit beside the old 100 KiB on a volume of 384 KiB, and the filler takes what
  // is left. Noise keeps the file system from making it fit by compression.
  WriteFile(dir / "bigger.rom", Noise(300 * 1024));
  FillUp(disk);

  EXPECT_FALSE(fs::CopyFileReplacing(dir / "bigger.rom", disk + "game.rom"));
  EXPECT_EQ(ReadFile(disk + "game.rom"), old);
  // The filler is still on the volume, so the check is for temporary names and not for an exact
  // list.
  for (const auto& name : EntriesOf(disk)) EXPECT_EQ(name.find(".cartshelf-tmp"), std::string::npos) << name;
}

// --- moves never replace ---

TEST(MoveFileNoReplaceTest, MovesWithinAVolume) {
  TempDir dir;
  const std::string cat = dir.MakeDir("Puzzle");
  WriteFile(dir / "Alpha.v64", "image");
  ASSERT_TRUE(fs::MoveFileNoReplace(dir / "alpha.V64", cat + "Alpha.v64"));  // source found in any case
  EXPECT_EQ(EntriesOf(cat), Names{"Alpha.v64"});
  EXPECT_EQ(ReadFile(cat + "Alpha.v64"), "image");
  EXPECT_FALSE(test::Exists(dir / "Alpha.v64"));
  EXPECT_FALSE(fs::MoveFileNoReplace(dir / "Alpha.v64", cat + "Beta.v64"));  // source gone
}

TEST(MoveFileNoReplaceTest, RefusesAnExistingTargetInAnyCase) {
  TempDir dir;
  WriteFile(dir / "Alpha.v64", "source");
  // The second spelling is the harder one on a case-sensitive file system: a plain rename would
  // succeed there and leave two names that differ only in case.
  for (const std::string existing : {"Gamma.v64", "GAMMA.V64"}) {
    WriteFile(dir / existing, "target");
    EXPECT_FALSE(fs::MoveFileNoReplace(dir / "Alpha.v64", dir / "Gamma.v64")) << existing;
    EXPECT_EQ(ReadFile(dir / "Alpha.v64"), "source");
    EXPECT_EQ(ReadFile(dir / existing), "target");
    // Clears the way for the next spelling, which must be the only variant in the directory.
    std::filesystem::remove(dir / existing);
  }
  // A rename that changes only the case meets the file itself.
  EXPECT_FALSE(fs::MoveFileNoReplace(dir / "Alpha.v64", dir / "ALPHA.v64"));
  EXPECT_EQ(EntriesOf(dir.Path()), Names{"Alpha.v64"});
}

TEST(MoveFileNoReplaceTest, MovesAcrossVolumes) {
  TempDir dir;
  test::ScratchVolume volume(dir / "disk/", "512k");
  CS_REQUIRE_VOLUME(volume);
  const std::string disk = volume.Path();
  const std::string image = Noise(64 * 1024);
  WriteFile(dir / "Alpha.v64", image);
  WriteFile(dir / "Beta.v64", "beta");
  // Same name as Beta.v64 but for the case, so the refusal is also tested where source and target
  // lie on different volumes.
  WriteFile(disk + "beta.V64", "on disk");

  // A rename cannot cross file systems, so the content has to be copied and the source removed
  // after that.
  ASSERT_TRUE(fs::MoveFileNoReplace(dir / "Alpha.v64", disk + "Alpha.v64"));
  EXPECT_EQ(ReadFile(disk + "Alpha.v64"), image);
  EXPECT_FALSE(test::Exists(dir / "Alpha.v64"));

  EXPECT_FALSE(fs::MoveFileNoReplace(dir / "Beta.v64", disk + "Beta.v64"));
  EXPECT_EQ(ReadFile(dir / "Beta.v64"), "beta");

  // A write-protected file moves whole, its protection with it: never two copies.
  WriteFile(dir / "Gamma.eep", "protected");
  test::SetMode(dir / "Gamma.eep", 0444);
  ASSERT_TRUE(fs::MoveFileNoReplace(dir / "Gamma.eep", disk + "Gamma.eep"));
  EXPECT_FALSE(test::Exists(dir / "Gamma.eep"));
  EXPECT_EQ(ReadFile(disk + "Gamma.eep"), "protected");
  // No write permission for anybody may appear on the way.
  EXPECT_EQ(test::ModeOf(disk + "Gamma.eep") & 0222, 0u);
  EXPECT_EQ(EntriesOf(disk), (Names{"Alpha.v64", "Gamma.eep", "beta.V64"}));
}

TEST(MoveFileNoReplaceTest, FailedMoveAcrossVolumesKeepsTheSource) {
  TempDir dir;
  test::ScratchVolume volume(dir / "disk/", "256k");
  CS_REQUIRE_VOLUME(volume);
  const std::string disk = volume.Path();
  // 400 KiB can never fit on a volume of 256 KiB, so the copy breaks off before the source may be
  // removed.
  const std::string image = Noise(400 * 1024);
  WriteFile(dir / "Alpha.v64", image);
  EXPECT_FALSE(fs::MoveFileNoReplace(dir / "Alpha.v64", disk + "Alpha.v64"));
  EXPECT_EQ(ReadFile(dir / "Alpha.v64"), image);
  // The part already copied is gone again, leaving the volume empty.
  EXPECT_EQ(EntriesOf(disk), Names{});
}

// --- whole-file reads and writes ---

TEST(WriteFileAtomicallyTest, ReplacesContentAndKeepsTheCaseOfTheName) {
  TempDir dir;
  fs::WriteFileAtomically(dir / "cshelf.ini", "[Files]\r\n");
  EXPECT_EQ(fs::ReadWholeFile(dir / "cshelf.ini"), "[Files]\r\n");
  // Without this the exact name would still exist, and the write would go to it instead of the
  // entry in capitals.
  std::filesystem::remove(dir / "cshelf.ini");
  WriteFile(dir / "CSHELF.INI", "old");
  fs::WriteFileAtomically(dir / "cshelf.ini", "new");
  EXPECT_EQ(EntriesOf(dir.Path()), Names{"CSHELF.INI"});
  EXPECT_EQ(fs::ReadWholeFile(dir / "cshelf.ini"), "new");
}

TEST(WriteFileAtomicallyTest, FailureNamesThePathAndKeepsTheOldFile) {
  TempDir dir;
  try {
    fs::WriteFileAtomically(dir / "missing/cshelf.ini", "x");
    FAIL() << "no error";
  } catch (const FileSystemError& e) {
    // The error names the file the caller asked for, so a message made from it makes sense to the
    // user.
    EXPECT_EQ(e.Path(), dir / "missing/cshelf.ini");
    EXPECT_FALSE(e.Cause().empty());
  }

  test::ScratchVolume volume(dir / "disk/", "256k");
  CS_REQUIRE_VOLUME(volume);
  const std::string disk = volume.Path();
  const std::string old = "[Files]\r\nzipdir=/media/zip/\r\n";
  WriteFile(disk + "cshelf.ini", old);
  FillUp(disk);
  // 200 KiB would find room on a volume of 256 KiB holding only this small file; it is the filler
  // that makes the write fail. The new content may not touch the old before it is complete.
  EXPECT_THROW(fs::WriteFileAtomically(disk + "cshelf.ini", Noise(200 * 1024)), FileSystemError);
  EXPECT_EQ(ReadFile(disk + "cshelf.ini"), old);
}

TEST(FileErrorsTest, MissingThingsThrowWithTheirPath) {
  TempDir dir;
  const std::string missing = dir / "gone.rom";
  // The three calls name the missing thing as a file or, with a final separator, as a directory,
  // so the check looks for the name anywhere in the message.
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { fs::ReadWholeFile(missing); },
           [&] { fs::ModificationTime(missing); },
           [&] { fs::ReadDirectory(missing + "/"); },
       }) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const FileSystemError& e) {
      EXPECT_NE(std::string(e.what()).find("gone.rom"), std::string::npos) << e.what();
    }
  }
}

TEST(ReadDirectoryTest, MarksHiddenEntriesAndFollowsLinks) {
  TempDir dir;
  WriteFile(dir / "game.rom", "x");
  WriteFile(dir / ".hidden.eep", "x");
  test::MakeHidden(dir / ".hidden.eep");
  dir.MakeDir("Arcade");
  if (test::kWindows) {  // links need a privilege there: the entries they would give stand in
    dir.MakeDir("ArcadeLink");
  } else {
    std::filesystem::create_symlink(dir / "Arcade", dir / "ArcadeLink");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.rom");
  }
  auto entries = fs::ReadDirectory(dir.Path());
  // Sorted by name here, so the test does not depend on the order in which the directory is read.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  struct Expected {
    const char* name;
    bool isDirectory, isFile, isHidden;
  };
  // A link to a directory counts as a directory. A link that leads nowhere is still listed, but as
  // neither file nor directory.
  std::vector<Expected> expected = {
      {".hidden.eep", false, true, true},    {"Arcade", true, false, false},   {"ArcadeLink", true, false, false},
      {"dangling.rom", false, false, false}, {"game.rom", false, true, false},
  };
  // Entry 3 is the dangling link, which is not made on Windows; a change to the table's order has
  // to change this index too.
  if (test::kWindows) expected.erase(expected.begin() + 3);
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].isDirectory, expected[i].isDirectory) << expected[i].name;
    EXPECT_EQ(entries[i].isFile, expected[i].isFile) << expected[i].name;
    EXPECT_EQ(entries[i].isHidden, expected[i].isHidden) << expected[i].name;
  }
}

TEST(ExtendSparseTest, LengthensWithZerosThatTakeNoDiskSpace) {
  TempDir dir;
  const std::string rom = dir / "game.rom";
  WriteFile(rom, "head");
  // 8 MiB, far above the 1 MiB of disk space allowed below, so a file written out with real zeros
  // would fail the check.
  constexpr std::uint64_t kLength = 8 * 1024 * 1024;
  fs::ExtendSparse(rom, kLength);
  fs::ExtendSparse(rom, 16);  // never shortens
  const std::string bytes = ReadFile(rom);
  ASSERT_EQ(bytes.size(), kLength);
  EXPECT_EQ(bytes.substr(0, 4), "head");
  // The search starts at 4, right after "head": every byte added must read as zero.
  EXPECT_EQ(bytes.find_first_not_of('\0', 4), std::string::npos);
  EXPECT_LT(test::AllocatedBytes(rom), 1u << 20);
  EXPECT_THROW(fs::ExtendSparse(dir / "missing.rom", 16), FileSystemError);
}

// --- volumes ---

TEST(VolumeTest, FreeBytesAreTheWholeFreeSpace) {
  TempDir dir;
  // A missing directory gives no value instead of an exception, unlike the reads tested above.
  EXPECT_FALSE(fs::VolumeFreeBytes(dir / "missing/"));
  EXPECT_TRUE(fs::VolumeFreeBytes(dir.Path()).has_value());
  test::ScratchVolume volume(dir / "disk/", "512k");
  CS_REQUIRE_VOLUME(volume);
  const std::string disk = volume.Path();
  // 512 KiB is 524288 bytes; an empty volume must report all of them, with nothing held back.
  EXPECT_EQ(fs::VolumeFreeBytes(disk), 524288u);
  // 131072 bytes are 32 blocks of 4096, so rounding up to such blocks takes nothing extra and the
  // difference comes out exact.
  WriteFile(disk + "game.rom", Noise(131072));
  EXPECT_EQ(fs::VolumeFreeBytes(disk), 524288u - 131072u);
}

TEST(VolumeTest, ListsTheRootInAStableOrder) {
  const auto volumes = fs::ListVolumes();
  ASSERT_FALSE(volumes.empty());
  // The system's own root: "/" here, the system drive "c:\" on Windows.
  EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(), [](const auto& v) { return v.root == fs::RootDirectory(); }));
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    EXPECT_EQ(volumes[i].root.back(), fs::kSeparator) << volumes[i].root;
    if (i > 0) {
      // Strictly ascending, which rules out the same root listed twice as well as a changing
      // order.
      EXPECT_LT(volumes[i - 1].root, volumes[i].root);
    }
    // rfind with position 0 tests the beginning of the text only. Since each root ends in a
    // separator, "/sys/" also covers a volume mounted at /sys itself.
    EXPECT_EQ(volumes[i].root.rfind("/proc", 0), std::string::npos) << volumes[i].root;
    EXPECT_EQ(volumes[i].root.rfind("/sys/", 0), std::string::npos) << volumes[i].root;
  }
  EXPECT_EQ(fs::ListVolumes().size(), volumes.size());
}

TEST(ShortDateTest, GivesADateWithoutTheTime) {
  // At noon UTC the local date is 1 January, or 2 January in the zones furthest east. Both fall in
  // 2000, so "00" appears whether the year has two digits or four.
  const std::string date = fs::ShortDate(std::time_t{946684800 + 12 * 3600});  // noon, 1 Jan 2000 UTC
  EXPECT_FALSE(date.empty());
  EXPECT_EQ(date.find(':'), std::string::npos) << date;
  EXPECT_NE(date.find("00"), std::string::npos) << date;
}

TEST(ShortDateTest, EveryTimeGetsTheDateOfItsOwnDay) {
  // Runs of equal times and days, then a day again after another one: a date
  // kept from one call must never stand for another day.
  constexpr std::time_t kNoon2000 = 946684800 + 12 * 3600;
  constexpr std::time_t kDay = 24 * 3600;
  // The last steps of 11 hours stay within one UTC day, from 01:00 to 23:00, but in many zones
  // they fall on different local days; the expected dates are therefore worked out in local time.
  const std::time_t times[] = {kNoon2000,
                               kNoon2000,
                               kNoon2000 + 60,
                               kNoon2000 + kDay,
                               kNoon2000 + kDay,
                               kNoon2000,
                               kNoon2000 + 400 * kDay,
                               kNoon2000 - 30 * kDay,
                               kNoon2000 - 11 * 3600,
                               kNoon2000 + 11 * 3600,
                               kNoon2000};
  std::vector<std::string> dates;
  // All dates are asked for in one run, in this order, before any is compared, so each call
  // directly follows the one for the time before it.
  for (const std::time_t t : times) dates.push_back(fs::ShortDate(t));
  for (std::size_t i = 0; i < std::size(times); ++i) {
    EXPECT_EQ(dates[i], test::SystemShortDate(test::LocalTime(times[i]))) << "time " << times[i];
  }
  // Times a day apart, and 430 days apart, must differ; a constant text would fail here.
  EXPECT_NE(dates[0], dates[3]);
  EXPECT_NE(dates[6], dates[7]);
}

TEST(ShortDateTest, DaysOfAClockChangeGetTheirOwnDates) {
  CS_POSIX_ONLY("the time zone is taken from TZ; Windows takes the system's, which a test cannot set");
  // Central European time, rules given in the variable itself (no time zone
  // files needed): on 28 March 2021 the clock went from 02:00 to 03:00, on
  // 31 October 2021 from 03:00 back to 02:00. Each time is asked right after
  // one of the day before or after, in both directions.
  struct ZoneReread {
    ~ZoneReread() { ::tzset(); }  // after the variable is back
  } reread;
  // In this notation "-1" means one hour east of UTC. "M3.5.0" is the last Sunday of March, at
  // 02:00 when no hour is given; "M10.5.0/3" is the last Sunday of October at 03:00.
  test::EnvironmentVariable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  ::tzset();
  constexpr std::time_t kMarch28 = 1616886000;    // 00:00 CET, 27 March 23:00 UTC
  constexpr std::time_t kOctober31 = 1635631200;  // 00:00 CEST, 30 October 22:00 UTC
  // 28 March has 23 hours and 31 October 25, so the next day begins at those offsets. Reckoning
  // with days of 24 hours would put the last or the first hour on the wrong date.
  const std::time_t times[] = {kMarch28 - 1, kMarch28,       kMarch28 + 23 * 3600 - 1,   kMarch28 + 23 * 3600,
                               kMarch28 + 1, kMarch28 - 1,   kOctober31 + 25 * 3600 - 1, kOctober31 + 25 * 3600,
                               kOctober31,   kOctober31 - 1, kOctober31 + 25 * 3600 - 1};
  for (const std::time_t t : times) {
    EXPECT_EQ(fs::ShortDate(t), test::SystemShortDate(test::LocalTime(t))) << "time " << t;
  }
  // The last second of the short day and the first of the next get different dates; the line below
  // asks the same of the long day.
  EXPECT_NE(fs::ShortDate(kMarch28 + 23 * 3600 - 1), fs::ShortDate(kMarch28 + 23 * 3600));
  EXPECT_NE(fs::ShortDate(kOctober31 + 25 * 3600 - 1), fs::ShortDate(kOctober31 + 25 * 3600));
}

}  // namespace
}  // namespace cs
