/*
 * Checks how names are matched against patterns and how directories are listed with them. The
 * pattern tests work on plain strings; the listing tests use a directory that the fixture fills
 * anew for each test. ListFiles is checked against written-out names and then serves as the
 * reference for the snapshot and for the combined listing. A fault in matching can therefore show
 * up in the later tests too, so read the pattern failures first.
 */
#include "core/files/file_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numeric>

#include "core/platform/errors.h"
#include "core/text/fields.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::TempDir;
using test::WriteFile;
using Names = std::vector<std::string>;

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(MatchesPatternTest, WildcardsAndCase) {
  // Some rows need the matcher to go back to a star: for "abcabcabd" and "*abd" the tries at
  // offsets 0 and 3 fail on "c", and only the one at 6 reaches the end. A match has to cover the
  // whole name, which is why "alpha.v64.bak" fails "*.v64".
  const PatternCase cases[] = {
      {"alpha.v64", "Alpha.V64", true},
      {"ALPHA.ROM", "alpha.rom", true},
      {"alpha.v64", "alpha.v6", false},
      {"alpha.v6", "alpha.v64", false},
      {"alpha.v64", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"alpha.eep", "alpha.*", true},
      {"alpha.", "alpha.*", true},
      {"alpha", "alpha.*", false},
      {"Alpha Beta.v64", "alpha.*", false},
      {"alpha.v64", "a?pha.v64", true},
      {"apha.v64", "a?pha.v64", false},
      {"alpha.v64", "*.V64", true},
      {"alpha.v64.bak", "*.v64", false},
      {"alpha.v64.bak", "*.v64*", true},
      {"abcabcabd", "*abd", true},
      {"abcabcab", "a*b*c*b", true},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*ppx", false},
      {"\xC4pfel.rom", "\xE4pfel.rom", false},  // only ASCII letters fold
      // "/" quotes the next character.
      {"a*.v64", "a/*.v64", true},
      {"ab.v64", "a/*.v64", false},
      {"a?.v64", "a/?.v64", true},
      {"ab.v64", "a/?.v64", false},
      {"a;b.v64", "a/;b.v64", true},
      {"a/b", "a//b", true},
      {"ab", "a//b", false},
      // ">" at the end: one extension, without a further ".".
      {"alpha.eep", "alpha.>", true},
      {"alpha.", "alpha.>", true},
      {"alpha.old.eep", "alpha.>", false},
      {"alpha", "alpha.>", false},
      {"a.b.c", "*.>", true},
      {"a.b.c", "a.>", false},
      {"a.b.c", "a.b.>", true},
      {"Dr. Mario.eep", "Dr. Mario.>", true},
      {"a>", "a>", true},  // elsewhere a plain character
      {"a>", "a/>", true},
      {"ab", "a/>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

// The name holds no "b", so the first pattern must fail after all its stars were tried. A matcher
// that retried every star for every split of 4000 letters would practically never finish; there is
// no timer, so such a change shows as a hanging test.
TEST(MatchesPatternTest, ManyStarsMatchLikeFew) {
  const std::string name(4000, 'a');
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*a";
  EXPECT_FALSE(MatchesPattern(name, pattern + "*b"));
  EXPECT_TRUE(MatchesPattern(name, pattern + "*"));
}

TEST(MatchesPatternListTest, SplitsAtUnquotedSemicolons) {
  // A closing ";" leaves an empty last pattern, which must not turn into a match for everything. A
  // quoted ";" belongs to the name, so "a/;b.v64;" is one pattern and neither "a" nor "b.v64"
  // matches it.
  const PatternCase cases[] = {
      {"alpha.rom", "Alpha.V64;Alpha.ROM;", true},
      {"alpha.v64", "Alpha.V64;Alpha.ROM;", true},
      {"alpha.eep", "Alpha.V64;Alpha.ROM;", false},
      {"", ";", false},  // empty patterns match nothing, also an empty name
      {"", "", false},
      {"x", ";;", false},
      {"a;b.v64", "a/;b.v64;", true},
      {"a", "a/;b.v64;", false},
      {"b.v64", "a/;b.v64;", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPatternList(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(LiteralPatternTest, ANameMatchesOnlyItself) {
  // The list holds each special character beside names that an unquoted one would also take, such
  // as "ab" for "a*" and "a?". No two names differ only in case, which lets the byte comparison
  // below stand for the expected answer.
  const Names names = {"a*", "a?", "a;b", "a/b", "ab", "aX", "a", "plain name"};
  for (const auto& pattern : names) {
    for (const auto& name : names) {
      // The ";" is added so that the pattern goes through the list splitter, where an unquoted
      // "a;b" would fall apart.
      EXPECT_EQ(MatchesPatternList(name, LiteralPattern(pattern) + ";"), name == pattern) << name << " ~ " << pattern;
    }
  }
  EXPECT_TRUE(MatchesPattern("A*", LiteralPattern("a*")));  // still without regard to case
}

class ListFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The base "alpha" comes in several spellings and "Alpha Beta" shares its start, so both case
    // folding and the end of the base are put to the test.
    for (const char* name : {"alpha.v64", "Alpha.rom", "ALPHA.eep", "beta.v64", ".alpha.sra", "Alpha Beta.v64"}) {
      WriteFile(dir / name, "x");
    }
    // A directory named like a save file: a listing that went by the name alone would return it as
    // a file.
    dir.MakeDir("alpha.sav");
    dir.MakeDir(".hidden");
    dir.MakeDir("Puzzle");
    test::MakeHidden(dir / ".alpha.sra");
    test::MakeHidden(dir / ".hidden");
    if (test::kWindows) {
      // Links need a privilege there: a plain file and a directory stand in for them.
      WriteFile(dir / "alpha.txl", "x");
      dir.MakeDir("arcade");
    } else {
      // The target is never created; a dangling link must not be listed as a file, while the two
      // links below count as what they point to.
      std::filesystem::create_symlink(dir / "nowhere", dir / "alpha.lnk");
      std::filesystem::create_symlink(dir / "beta.v64", dir / "alpha.txl");
      std::filesystem::create_symlink(dir / "Puzzle", dir / "arcade");
    }
  }
  TempDir dir;
};

TEST_F(ListFilesTest, ListsVisiblePlainFilesInCaseFreeOrder) {
  struct Case {
    const char* patterns;
    Names expected;
  } cases[] = {
      {"Alpha.V64;Alpha.ROM;", {"Alpha.rom", "alpha.v64"}},
      {"Alpha.ROM;Alpha.V64;", {"Alpha.rom", "alpha.v64"}},
      {"alpha.*", {"ALPHA.eep", "Alpha.rom", "alpha.txl", "alpha.v64"}},
      {"*.v64", {"Alpha Beta.v64", "alpha.v64", "beta.v64"}},
      {"*.sra;*.sav;*.lnk", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListFiles(dir.Path(), c.patterns), c.expected) << c.patterns;
}

TEST_F(ListFilesTest, ReadOnlyFilesAreListed) {
  test::SetMode(dir / "beta.v64", 0444);
  EXPECT_EQ(ListFiles(dir.Path(), "BETA.V64"), Names{"beta.v64"});
}

TEST_F(ListFilesTest, NamesEqualButForCaseKeepAFixedOrder) {
  CS_POSIX_ONLY("two names that differ only in case cannot both exist on Windows");
  // Joins the fixture's beta.v64. With case ignored the two are equal, so their bytes decide, and
  // "B" comes before "b".
  WriteFile(dir / "BETA.V64", "x");
  EXPECT_EQ(ListFiles(dir.Path(), "beta.v64"), (Names{"BETA.V64", "beta.v64"}));
}

TEST_F(ListFilesTest, AFileSetTakesOneOfNamesEqualButForCase) {
  CS_POSIX_ONLY("two names that differ only in case cannot both exist on Windows");
  // With the fixture's beta.v64 this makes a run of three images and a run of two saves; a set
  // takes one name from each run.
  for (const char* name : {"BETA.V64", "Beta.v64", "beta.EEP", "BETA.eep"}) WriteFile(dir / name, "x");
  struct Case {
    const char* romName;
    Names expected;
  } cases[] = {
      {"beta.v64", {"beta.EEP", "beta.v64"}},  // the ROM itself, and its base among the saves
      {"Beta.v64", {"BETA.eep", "Beta.v64"}},  // no save of that base: the first of the run
      {"BETA.V64", {"BETA.eep", "BETA.V64"}},  // same base, itself first
      {"beta.eep", {"beta.EEP", "beta.v64"}},  // the base decides where the name does not
      {"bEtA.v64", {"BETA.eep", "BETA.V64"}},  // neither: the first of each run
  };
  for (const auto& c : cases) EXPECT_EQ(ListFileSet(dir.Path(), "beta.*", c.romName), c.expected) << c.romName;
  // Without twins the set is the plain listing.
  EXPECT_EQ(ListFileSet(dir.Path(), "alpha.*", "alpha.v64"), ListFiles(dir.Path(), "alpha.*"));
}

// A listing kept from the first call would miss the file made in between.
TEST_F(ListFilesTest, ReadsTheDirectoryAfreshEachTime) {
  EXPECT_EQ(ListFiles(dir.Path(), "gamma.*"), Names{});
  WriteFile(dir / "Gamma.mpk", "x");
  EXPECT_EQ(ListFiles(dir.Path(), "gamma.*"), Names{"Gamma.mpk"});
}

TEST_F(ListFilesTest, SubdirectoriesAreVisibleDirectoriesOnly) {
  // "arcade" stands before "Puzzle" only because case is ignored; by bytes the capital would come
  // first. The hidden directory is left out.
  EXPECT_EQ(ListSubdirectories(dir.Path()), (Names{"alpha.sav", "arcade", "Puzzle"}));
}

// The files come as read (a fill orders its rows itself), the subdirectories sorted.
TEST_F(ListFilesTest, OneReadingListsTheFilesAndTheSubdirectoriesAsTheirOwnListings) {
  // "none" matches no file, yet the subdirectories must still be complete: the patterns apply to
  // files alone.
  for (const char* patterns : {"*", "*.v64;*.rom", "alpha.*", "none"}) {
    FilesAndSubdirectories listed = ListFilesAndSubdirectories(dir.Path(), patterns);
    std::sort(listed.files.begin(), listed.files.end(), LessIgnoringCaseThenBytes);
    EXPECT_EQ(listed.files, ListFiles(dir.Path(), patterns)) << patterns;
    EXPECT_EQ(listed.subdirectories, ListSubdirectories(dir.Path())) << patterns;
  }
}

TEST_F(ListFilesTest, MissingDirectoryIsAnError) {
  const std::string missing = dir / "gone/";
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list could not be looped over.
  for (const auto& call :
       {+[](const std::string& d) { ListFiles(d, "*"); }, +[](const std::string& d) { ListSubdirectories(d); },
        +[](const std::string& d) { DirectorySnapshot{d}; },
        +[](const std::string& d) { ListFilesAndSubdirectories(d, "*"); }}) {
    try {
      call(missing);
      // Not fatal, so the remaining calls are still tried. The error must carry the path just as
      // it was passed, closing slash included.
      ADD_FAILURE() << "no error";
    } catch (const FileSystemError& e) {
      EXPECT_EQ(e.Path(), missing);
    }
  }
}

TEST_F(ListFilesTest, SnapshotAnswersAsAListingWould) {
  // Beside ab.v64 this name shows whether the base "a*" is taken literally or as a wildcard. Where
  // the system cannot hold such a name, the base is still queried below.
  if (test::NameCanExist("a*.v64")) WriteFile(dir / "a*.v64", "x");
  WriteFile(dir / "ab.v64", "x");
  WriteFile(dir / "alpha.a.b", "x");
  WriteFile(dir / "alpha", "x");
  WriteFile(dir / "Dr. Mario 64 (USA).z64", "x");
  WriteFile(dir / "Dr. Mario 64 (USA).eep", "x");
  WriteFile(dir / "Dr.z64", "x");
  const DirectorySnapshot snapshot(dir.Path());
  for (const std::string base : {"alpha", "ALPHA", "Alpha Beta", "a*", "a", "beta", "", "alpha.a", "gamma", "Dr",
                                 "Dr. Mario 64 (USA)", "dr. mario 64 (usa)", "Dr. Mario 64"}) {
    EXPECT_EQ(snapshot.FilesOfBase(base), ListFiles(dir.Path(), FileSetPattern(base))) << base;
  }
  // A base ends at the last dot: "alpha.a.b" belongs to "alpha.a", and "Dr" does not take in the
  // files of "Dr. Mario 64 (USA)".
  EXPECT_EQ(snapshot.FilesOfBase("alpha.a"), std::vector<std::string>{"alpha.a.b"});
  EXPECT_EQ(snapshot.FilesOfBase("Dr"), std::vector<std::string>{"Dr.z64"});
  EXPECT_EQ(snapshot.FilesOfBase("Dr. Mario 64 (USA)"),
            (std::vector<std::string>{"Dr. Mario 64 (USA).eep", "Dr. Mario 64 (USA).z64"}));
  EXPECT_EQ(snapshot.FilesMatching("*.v64;"), ListFiles(dir.Path(), "*.v64;"));
}

// A scan asks for the memory of the next queries ahead of them, at every
// step, for bases there and missing, in an empty snapshot too: no answer changes.
TEST_F(ListFilesTest, PrefetchChangesNoAnswer) {
  // Numbers 0 to 39 make "Game 3" the start of ten other bases, and leave "Game 40" missing.
  for (int i = 0; i < 40; ++i) WriteFile(dir / ("Game " + std::to_string(i) + ".eep"), "x");
  WriteFile(dir / "no dot", "x");
  const DirectorySnapshot snapshot(dir.Path());
  test::TempDir empty;
  const DirectorySnapshot none(empty.Path());
  for (const std::string base : {"Game 3", "game 39", "Game 40", "", "no dot", "no"}) {
    const Names before = snapshot.FilesOfBase(base);
    // Steps run upward from 0 for one key, on the filled and the empty snapshot alike.
    for (int step = 0; step < DirectorySnapshot::kPrefetchSteps; ++step) {
      snapshot.Prefetch(DirectorySnapshot::PrefetchKey(base), step);
      none.Prefetch(DirectorySnapshot::PrefetchKey(base), step);
    }
    EXPECT_EQ(snapshot.FilesOfBase(base), before) << base;
    // Compared with a fresh listing as well, since the answers before and after could agree and
    // both be wrong.
    EXPECT_EQ(snapshot.FilesOfBase(base), ListFiles(dir.Path(), FileSetPattern(base))) << base;
    EXPECT_TRUE(none.FilesOfBase(base).empty()) << base;
  }
}

TEST(DirectorySnapshotTest, ManyLookupsIntoALargeDirectoryStayCheap) {
  TempDir temp;
  // Creating the names is what takes the time; memory is quicker than a disk where it can be had.
  const test::ScratchVolume volume(temp / "names/", "8m");
  const std::string names = volume.Mounted() ? volume.Path() : temp.Path();
  constexpr int kRoms = test::kWindows ? 2000 : 10000;  // every file costs far more under wine
  const char* extensions[] = {"v64", "eep", "sra", "txt", "zcc"};
  for (int i = 0; i < kRoms; ++i) {
    for (const char* ext : extensions) {
      FILE* f = std::fopen((names + ("Game " + std::to_string(i) + "." + ext)).c_str(), "wb");
      // Fatal, because closing a null file is undefined and a full volume would fail again for
      // each remaining name.
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
  }
  const DirectorySnapshot snapshot(names);
  std::size_t found = 0;
  // With 10000 ROMs the factor 5 spreads the 2000 lookups over the whole range, up to "GAME 9995".
  // With 2000 ROMs it wraps around and asks for 400 bases five times each. Every lookup finds five
  // files either way, so the total below holds for both.
  for (int i = 0; i < 2000; ++i) found += snapshot.FilesOfBase("GAME " + std::to_string(i * 5 % kRoms)).size();
  EXPECT_EQ(found, 2000u * std::size(extensions));
  EXPECT_EQ(snapshot.FilesOfBase("game 77"),
            (Names{"Game 77.eep", "Game 77.sra", "Game 77.txt", "Game 77.v64", "Game 77.zcc"}));
}

}  // namespace
}  // namespace cs
