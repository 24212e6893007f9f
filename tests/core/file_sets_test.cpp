/*
 * Checks which files CopyMatching, MoveMatching and RenameFileSet pick up, what they refuse, and
 * what is left on disk when they stop half way. Each test fills a temporary directory, runs an
 * operation and compares the sorted listing, often the content too, with what it expects. Rules
 * shared by copy and move are tested in a loop over kTransfers, where the second pass starts from
 * whatever the first one left behind. Most rename rules are rows of kRenames, each run in a
 * directory of its own.
 */
#include "core/files/file_sets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/platform/errors.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::Exists;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// A ROM directory with a category and the file set of Alpha around it.
class FileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only src is created; dst stays a bare path, so a test can tell whether an operation made the
    // directory.
    src = dir.MakeDir("roms");
    dst = dir / "roms/Puzzle/";
  }
  // The content records the name a file was born with, which shows after a copy, move or rename
  // where it came from. The folder needs its trailing separator, because the name is simply
  // appended.
  void Put(const std::string& folder, const Names& names) {
    for (const auto& name : names) WriteFile(folder + name, "content of " + name);
  }
  test::TempDir dir;
  std::string src;
  std::string dst;
};

using Transfer = bool (*)(const std::string&, const std::string&, const FileMask&);
using Operation = std::function<bool(const std::string&, const std::string&, const std::string&)>;
// The casts select the signature that takes a FileMask, while Operation accepts the pattern as
// text and converts it at the call. Copy has to stay ahead of move: a loop running both on one
// source needs the files still there for the second pass.
const struct NamedOperation {
  const char* name;
  Operation run;
} kTransfers[] = {{"CopyMatching", static_cast<Transfer>(CopyMatching)},
                  {"MoveMatching", static_cast<Transfer>(MoveMatching)}};

// Besides returning false, a refused call must not create dst, so the guards have to run before
// the directory is made.
TEST_F(FileSetTest, GuardsRefuseWithoutTouchingAnything) {
  Put(src, {"Alpha.v64"});
  for (const auto& op : kTransfers) {
    EXPECT_FALSE(op.run(src, dst, "")) << op.name;
    EXPECT_FALSE(op.run("", dst, "Alpha.*")) << op.name;
    EXPECT_FALSE(op.run(src, "", "Alpha.*")) << op.name;
    EXPECT_FALSE(op.run(src, src, "Alpha.*")) << op.name;
    EXPECT_FALSE(Exists(dst)) << op.name;
    EXPECT_EQ(EntriesOf(src), Names{"Alpha.v64"}) << op.name;
  }
}

TEST_F(FileSetTest, NoMatchStillCreatesTheDestination) {
  Put(src, {"Alpha.v64"});
  for (const auto& op : kTransfers) {
    // Takes away the empty directory left by the previous pass; on the first pass there is nothing
    // to remove, which is no error.
    std::filesystem::remove(dst);
    EXPECT_TRUE(op.run(src, dst, "Gamma.*")) << op.name;
    EXPECT_TRUE(std::filesystem::is_directory(dst)) << op.name;
  }
  EXPECT_TRUE(RenameFileSet("Gamma", "Delta", src));
}

// The destination is made before the source is listed, so a failed listing leaves an empty
// directory behind.
TEST_F(FileSetTest, MissingSourceIsAnErrorAfterTheDestinationWasMade) {
  for (const auto& op : kTransfers) {
    std::filesystem::remove(dst);
    EXPECT_THROW(op.run(dir / "gone/", dst, "Alpha.*"), FileSystemError) << op.name;
    EXPECT_TRUE(std::filesystem::is_directory(dst)) << op.name;
  }
  EXPECT_THROW(RenameFileSet("Alpha", "Gamma", dir / "gone/"), FileSystemError);
}

TEST_F(FileSetTest, PatternsFindNamesInAnyCaseAndCopiesKeepThem) {
  Put(src, {"alpha.v64", "Alpha.rom", "Alpha.eep"});
  // The ";" separates patterns and may also end the list. Alpha.eep fits neither pattern and stays
  // out.
  ASSERT_TRUE(CopyMatching(src, dst, "Alpha.V64;Alpha.ROM;"));
  EXPECT_EQ(EntriesOf(dst), (Names{"Alpha.rom", "alpha.v64"}));
  EXPECT_EQ(ReadFile(dst + "alpha.v64"), "content of alpha.v64");
}

TEST_F(FileSetTest, CopyReplacesFilesOfTheSameNameInAnyCase) {
  Put(src, {"Alpha.eep"});
  WriteFile(dir.MakeDir("roms/Puzzle") + "ALPHA.EEP", "old save");
  ASSERT_TRUE(CopyMatching(src, dst, "Alpha.EEP;"));
  // The copy goes into the existing file, which keeps its own spelling; a second file differing
  // only in case would show up here.
  EXPECT_EQ(EntriesOf(dst), Names{"ALPHA.EEP"});
  EXPECT_EQ(ReadFile(dst + "ALPHA.EEP"), "content of Alpha.eep");
}

TEST_F(FileSetTest, CopiesReadOnlyFilesAndSkipsHiddenFilesAndDirectories) {
  Put(src, {"Alpha.eep", ".Alpha.sra"});
  test::MakeHidden(src + ".Alpha.sra");
  test::SetMode(src + "Alpha.eep", 0444);
  // A directory whose name fits the pattern, to show that a match by name alone is not enough.
  dir.MakeDir("roms/Alpha.sav");
  for (const auto& op : kTransfers) {
    test::RemoveTree(dst);
    ASSERT_TRUE(op.run(src, dst, "Alpha.*")) << op.name;
    EXPECT_EQ(EntriesOf(dst), Names{"Alpha.eep"}) << op.name;
    EXPECT_EQ(ReadFile(dst + "Alpha.eep"), "content of Alpha.eep") << op.name;
  }
  EXPECT_EQ(EntriesOf(src), (Names{".Alpha.sra", "Alpha.sav", "Puzzle"}));  // the move took the copied file
}

TEST_F(FileSetTest, SameDirectoryUnderAnotherText) {
  Put(src, {"Alpha.v64", "Alpha.eep"});
  // Names the same directory with different text, so comparing the two strings does not reveal it.
  // Copy reports success and move failure, and both must leave the files whole.
  const std::string sameDir = src + "./";
  EXPECT_TRUE(CopyMatching(src, sameDir, "Alpha.*"));
  EXPECT_FALSE(MoveMatching(src, sameDir, "Alpha.*"));
  EXPECT_EQ(EntriesOf(src), (Names{"Alpha.eep", "Alpha.v64"}));
  EXPECT_EQ(ReadFile(src + "Alpha.v64"), "content of Alpha.v64");
}

// Alpha.eep moves first, Alpha.sra then meets alpha.SRA, and Alpha.v64 is not tried any more. What
// has already moved is not brought back.
TEST_F(FileSetTest, MoveStopsAtTheFirstNamePresent) {
  Put(src, {"Alpha.eep", "Alpha.sra", "Alpha.v64"});
  WriteFile(dir.MakeDir("roms/Puzzle") + "alpha.SRA", "already there");
  EXPECT_FALSE(MoveMatching(src, dst, "Alpha.*"));
  EXPECT_EQ(EntriesOf(src), (Names{"Alpha.sra", "Alpha.v64", "Puzzle"}));
  EXPECT_EQ(EntriesOf(dst), (Names{"Alpha.eep", "alpha.SRA"}));
  EXPECT_EQ(ReadFile(dst + "alpha.SRA"), "already there");
}

TEST_F(FileSetTest, ABaseNameMatchesOnlyItsOwnFiles) {
  CS_POSIX_ONLY("Windows names cannot hold \"*\" or \"?\"");
  Put(src, {"a*.v64", "a*.eep", "ab.v64", "ab.eep", "a?.v64"});
  ASSERT_TRUE(RenameFileSet("a*", "Star", src));
  EXPECT_EQ(EntriesOf(src), (Names{"Star.eep", "Star.v64", "a?.v64", "ab.eep", "ab.v64"}));
}

// A true result does not mean that a file was renamed: rows without a match expect it too. The
// names in after must be in byte order, as EntriesOf lists them.
struct RenameCase {
  const char* what;
  Names before;
  const char* oldBase;
  const char* newBase;
  bool result;
  Names after;
};

// The base ends at the last dot, so Alpha.a.b belongs to Alpha.a and not to Alpha. A rename that
// meets a taken name keeps what it has done: Alpha.eep is already Gamma.eep when Alpha.v64 finds
// Gamma.v64 present.
const RenameCase kRenames[] = {
    {"whole set, other bases alone",
     {"Alpha.v64", "Alpha.eep", "Alpha Beta.v64"},
     "Alpha",
     "Gamma",
     true,
     {"Alpha Beta.v64", "Gamma.eep", "Gamma.v64"}},
    {"listed in any case, extension case kept",
     {"ALPHA.EEP", "alpha.v64"},
     "Alpha",
     "Gamma",
     true,
     {"Gamma.EEP", "Gamma.v64"}},
    {"same name", {"Alpha.v64"}, "Alpha", "Alpha", false, {"Alpha.v64"}},
    {"empty new name", {"Alpha.v64"}, "Alpha", "", false, {"Alpha.v64"}},
    {"empty old name", {"Alpha.v64"}, "", "Gamma", false, {"Alpha.v64"}},
    {"only the case differs", {"Alpha.eep", "Alpha.v64"}, "Alpha", "ALPHA", false, {"Alpha.eep", "Alpha.v64"}},
    {"second target present",
     {"Alpha.eep", "Alpha.v64", "Gamma.v64"},
     "Alpha",
     "Gamma",
     false,
     {"Alpha.v64", "Gamma.eep", "Gamma.v64"}},
    {"two dots: a file of the base Alpha.a", {"Alpha.a.b"}, "Alpha", "Gamma", true, {"Alpha.a.b"}},
    {"two dots beside a file of the base", {"Alpha.a", "Alpha.a.b"}, "Alpha", "Gamma", true, {"Alpha.a.b", "Gamma.a"}},
    {"a base with inner dots",
     {"Dr. Mario 64 (USA).eep", "Dr. Mario 64 (USA).z64", "Dr. Mario 64 (USA).old.eep", "Dr.eep"},
     "Dr. Mario 64 (USA)",
     "Dr. Mario 64 (Europe)",
     true,
     {"Dr. Mario 64 (Europe).eep", "Dr. Mario 64 (Europe).z64", "Dr. Mario 64 (USA).old.eep", "Dr.eep"}},
    {"nothing matches", {"Beta.v64"}, "Alpha", "Gamma", true, {"Beta.v64"}},
    {"a new name never leaves the directory", {"Alpha.v64"}, "Alpha", "../Gamma", false, {"Alpha.v64"}},
};

TEST_F(FileSetTest, RenameFileSet) {
  for (const auto& c : kRenames) {
    // A new directory for each row, since files left by one row would appear in the listing of the
    // next.
    test::TempDir work;
    Put(work.Path(), c.before);
    EXPECT_EQ(RenameFileSet(c.oldBase, c.newBase, work.Path()), c.result) << c.what;
    EXPECT_EQ(EntriesOf(work.Path()), c.after) << c.what;
  }
}

// The table compares names only; this shows that each extension keeps its own content.
TEST_F(FileSetTest, RenameKeepsTheContentOfEachFile) {
  Put(src, {"Alpha.v64", "Alpha.eep"});
  ASSERT_TRUE(RenameFileSet("Alpha", "Gamma", src));
  EXPECT_EQ(ReadFile(src + "Gamma.eep"), "content of Alpha.eep");
  EXPECT_EQ(ReadFile(src + "Gamma.v64"), "content of Alpha.v64");
}

}  // namespace
}  // namespace cs
