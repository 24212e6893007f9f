/*
 * Checks the reading of a file's first bytes through a reader bound to one directory, and the
 * reading of a whole file whose length is only expected. The reader is compared with a plain read
 * by full path, so the expected values follow whatever the file system under the test does.
 */
#include "core/platform/file_head.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::WriteFile;

TEST(HeadReaderTest, ReadsWhatAReadByFullPathReads) {
  test::TempDir dir;
  WriteFile(dir / "Game.v64", "0123456789abcdef");
  WriteFile(dir / "short.rom", "01");
  dir.MakeDir("folder.z64");
  const fs::HeadReader heads(dir.Path());
  struct Case {
    const char* name;
    // A count may exceed the file: 64 is asked of 16 bytes, and 4 of the 2 in short.rom.
    std::size_t count;
  } cases[] = {{"Game.v64", 4}, {"Game.v64", 64}, {"short.rom", 4},
               {"GAME.V64", 4}, {"gone.n64", 4},  {"folder.z64", 4}};
  for (const Case& c : cases) {
    const auto relative = heads.Read(c.name, c.count);
    const auto fullPath = heads.ReadPath(dir / c.name, c.count);
    const auto byPath = fs::ReadFileHead(dir / c.name, c.count);
    // Whether "GAME.V64" opens depends on the file system's case rules, so the plain read decides.
    // These must be ASSERTs, since the results are dereferenced below.
    ASSERT_EQ(relative.has_value(), byPath.has_value()) << c.name;
    ASSERT_EQ(fullPath.has_value(), byPath.has_value()) << c.name;
    if (!relative) continue;
    EXPECT_EQ(relative->bytes, byPath->bytes) << c.name;
    EXPECT_EQ(relative->length, byPath->length) << c.name;
    EXPECT_EQ(relative->modified, byPath->modified) << c.name;
    EXPECT_EQ(fullPath->bytes, byPath->bytes) << c.name;
    EXPECT_EQ(fullPath->length, byPath->length) << c.name;
  }
  EXPECT_EQ(heads.Read("Game.v64", 4)->bytes, "0123");
  // A path outside the held directory is read by itself, not as a name in it.
  test::TempDir other;
  WriteFile(other / "Game.v64", "other bytes");
  EXPECT_EQ(heads.ReadPath(other / "Game.v64", 5)->bytes, "other");
}

TEST(HeadReaderTest, ADirectoryThatIsNoLongerThereReadsNothing) {
  test::TempDir dir;
  // Building the reader on a missing directory must not throw; the absence shows only as an empty
  // result.
  const fs::HeadReader heads(dir / "missing/");
  EXPECT_FALSE(heads.Read("Game.v64", 4).has_value());
}

TEST(ReadListedFileTest, ReadsTheWholeFileWhateverLengthWasExpected) {
  test::TempDir dir;
  WriteFile(dir / "Game.eep", "save bytes");
  // The expected length is a hint and no limit: the file has 10 bytes, so the values cover none,
  // too few, exact and too many.
  for (std::uint64_t expected : {0u, 4u, 10u, 4096u})
    EXPECT_EQ(fs::ReadListedFile(dir / "Game.eep", expected), "save bytes");
  EXPECT_EQ(fs::ReadListedFile(dir / "gone.eep", 4), std::nullopt);
}

}  // namespace
}  // namespace cs
