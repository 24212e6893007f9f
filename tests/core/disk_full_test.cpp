// A copy or a settings write that fails half-way must leave the file it
// would replace byte for byte, and nothing of its own behind: tried on a real
// full disk (a small tmpfs, mounted when the tests run as root) and with
// sources that open but cannot be read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_sets.h"
#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "core/settings/settings_file.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

namespace stdfs = std::filesystem;
using test::EntriesOf;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Bytes that differ from file to file, so a mixed-up or partial copy shows.
std::string Pattern(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 9)) & 0xff);
  return bytes;
}

constexpr std::size_t kKiB = 1024;

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override { CS_REQUIRE_VOLUME(volume_); }

  void EmptyDisk() const {
    for (const auto& entry : stdfs::directory_iterator(disk_)) stdfs::remove_all(entry.path());
  }

  // Writes a filler file until the disk refuses another byte, so that not
  // even a new small file fits.
  void FillDisk() const {
    const std::string filler = disk_ + "filler";
    FILE* f = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::setvbuf(f, nullptr, _IONBF, 0);
    const std::string chunk(4 * kKiB, 'F');
    while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size()) {
    }
    while (std::fwrite("F", 1, 1, f) == 1) {
    }
    std::fclose(f);
  }

  TempDir tmp_;
  test::ScratchVolume volume_{tmp_ / "disk/", "300k"};
  const std::string disk_ = volume_.Path();
};

TEST_F(FullDiskTest, CopyThatDoesNotFitKeepsTheOldTargetWhole) {
  struct Case {
    const char* what;
    std::size_t sourceSize;
    const char* targetOnDisk;  // the existing target, as the disk names it
    const char* copiedAs;      // the name the copy is asked to write
    bool fits;
  } const cases[] = {
      {"source a little larger than the free space", 250 * kKiB, "game.v64", "game.v64", false},
      {"source far larger than the disk", 1024 * kKiB, "GAME.V64", "game.v64", false},
      {"source that fits beside the old target", 150 * kKiB, "game.v64", "GAME.v64", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyDisk();
    const std::string oldBytes = Pattern(100 * kKiB, 1);
    const std::string newBytes = Pattern(c.sourceSize, 2);
    WriteFile(disk_ + c.targetOnDisk, oldBytes);
    const std::string source = tmp_ / "game.v64";
    WriteFile(source, newBytes);

    EXPECT_EQ(fs::CopyFileReplacing(source, disk_ + c.copiedAs).Ok(), c.fits);
    EXPECT_EQ(ReadFile(disk_ + c.targetOnDisk) == newBytes, c.fits);
    if (!c.fits) {
      EXPECT_EQ(ReadFile(disk_ + c.targetOnDisk), oldBytes);
    }
    EXPECT_EQ(EntriesOf(disk_), std::vector<std::string>{c.targetOnDisk}) << "temporary or partial file left";
  }
}

TEST_F(FullDiskTest, CopyMatchingKeepsWhatDoesNotFitAndCopiesTheRest) {
  const std::string src = tmp_.MakeDir("roms");
  const std::string oldRom = Pattern(100 * kKiB, 3);
  WriteFile(disk_ + "game.v64", oldRom);
  WriteFile(src + "game.v64", Pattern(1024 * kKiB, 4));
  const std::string save = Pattern(2 * kKiB, 5);
  WriteFile(src + "game.eep", save);

  EXPECT_TRUE(CopyMatching(src, disk_, "game.*"));  // single failed copies go unreported
  EXPECT_EQ(ReadFile(disk_ + "game.v64"), oldRom);
  EXPECT_EQ(ReadFile(disk_ + "game.eep"), save);
  EXPECT_EQ(EntriesOf(disk_), (std::vector<std::string>{"game.eep", "game.v64"}));
}

TEST_F(FullDiskTest, WritesOnAFullDiskThrowAndKeepTheOldFile) {
  const std::string ini = disk_ + "cshelf.ini";
  WriteSetting(ini, "Files", "zipdir", "/media/zip/");
  WriteSetting(ini, "Files", "romdir", "/home/me/roms/");
  const std::string oldIni = ReadFile(ini);
  const std::string note = disk_ + "game.txt";
  const std::string oldNote = Pattern(3 * kKiB, 6);
  WriteFile(note, oldNote);
  FillDisk();

  try {
    WriteSetting(ini, "Files", "romdir", "/somewhere/else/entirely/");
    ADD_FAILURE() << "WriteSetting on a full disk did not throw";
  } catch (const FileSystemError& e) {
    EXPECT_NE(std::string(e.what()).find(ini), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFile(ini), oldIni);
  EXPECT_EQ(ReadSetting(ini, "Files", "romdir", "?"), "/home/me/roms/");

  EXPECT_THROW(fs::WriteFileAtomically(note, Pattern(20 * kKiB, 7)), FileSystemError);
  EXPECT_EQ(ReadFile(note), oldNote);
  EXPECT_EQ(EntriesOf(disk_), (std::vector<std::string>{"cshelf.ini", "filler", "game.txt"}));
}

// Sources that are there but give no content: the copy fails, the target stays.
TEST(UnreadableSourceTest, CopyKeepsTheTargetWhole) {
  TempDir tmp;
  const std::string src = tmp.MakeDir("src");
  const std::string dst = tmp.MakeDir("dst");
  const std::string oldBytes = Pattern(10 * kKiB, 8);

  struct Source {
    std::string what;
    std::string path;
    bool unreadable = false;  // copied while test::UnreadableFiles holds it
  };
  std::vector<Source> sources;
  stdfs::create_directory(src + "dir.v64");
  sources.push_back({"a directory", src + "dir.v64"});
  WriteFile(src + "locked.v64", Pattern(1 * kKiB, 9));
  sources.push_back({"a file that cannot be read", src + "locked.v64", true});
  // FIFOs and /proc are POSIX forms.
  if (!test::kWindows) {
    ASSERT_TRUE(test::MakeFifo(src + "fifo.v64"));
    sources.push_back({"a FIFO without a writer", src + "fifo.v64"});
    if (test::Exists("/proc/self/mem")) sources.push_back({"a file whose reads fail (EIO)", "/proc/self/mem"});
  }
  // Only the source may stand in the way: the user can write the target's directory.
  test::OpenToEveryone({tmp.Path(), src, dst});

  for (const auto& [what, source, unreadable] : sources) {
    SCOPED_TRACE(what);
    WriteFile(dst + "game.v64", oldBytes);
    {
      std::optional<test::UnreadableFiles> locked;
      if (unreadable) locked.emplace(std::vector<std::string>{source});
      EXPECT_FALSE(fs::CopyFileReplacing(source, dst + "game.v64"));
    }
    EXPECT_EQ(ReadFile(dst + "game.v64"), oldBytes);
    EXPECT_EQ(EntriesOf(dst), std::vector<std::string>{"game.v64"}) << "temporary or partial file left";
  }
}

}  // namespace
}  // namespace cs
