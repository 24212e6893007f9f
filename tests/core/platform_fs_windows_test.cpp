// The Windows forms of what the POSIX tests try with modes, mount points and
// names: the read-only, hidden and system attributes, names Windows forbids,
// a drive root as the zip disk and a drive that is not there.
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN 1
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/files/disk_presence.h"
#include "core/files/operation_report.h"
#include "core/platform/errors.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_scan.h"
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

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(path.c_str()); }

void AddAttributes(const std::string& path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), AttributesOf(path) | attributes)) << path;
}

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// --- attributes ---

// Set as Explorer's "Read-only" box sets it: each way of changing the file
// is refused before anything is written, and says which file and why.
TEST(WindowsAttributesTest, TheReadOnlyAttributeRefusesEveryChangeWithItsCause) {
  TempDir dir;
  WriteFile(dir / "new.eep", "new");
  const std::string target = dir / "game.eep";
  const struct {
    const char* change;
    std::function<fs::FileOutcome()> attempt;
  } changes[] = {
      {"copied over", [&] { return fs::CopyFileReplacing(dir / "new.eep", target); }},
      {"deleted", [&] { return fs::RemoveFile(target); }},
      {"rewritten",
       [&] {
         try {
           fs::WriteFileAtomically(target, "new");
         } catch (const FileSystemError& e) {
           return fs::FileOutcome::Failed(e.Path(), e.Cause());
         }
         return fs::FileOutcome::Done();
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    WriteFile(target, "kept");
    AddAttributes(target, FILE_ATTRIBUTE_READONLY);
    const fs::FileOutcome outcome = c.attempt();
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.Path(), target);
    EXPECT_EQ(outcome.Cause(), "the file is write-protected");
    EXPECT_EQ(ReadFile(target), "kept");
    EXPECT_EQ(EntriesOf(dir.Path()), (Names{"game.eep", "new.eep"})) << "a temporary file left";
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(WindowsAttributesTest, ARewriteKeepsTheHiddenAndSystemAttributes) {
  TempDir dir;
  const std::string ini = dir / "cshelf.ini";
  WriteFile(ini, "[files]\r\n");
  AddAttributes(ini, kHiddenSystem);
  fs::WriteFileAtomically(ini, "[files]\r\nzipdir=e:\\\r\n");
  EXPECT_EQ(ReadFile(ini), "[files]\r\nzipdir=e:\\\r\n");
  EXPECT_EQ(AttributesOf(ini) & kHiddenSystem, kHiddenSystem);
}

// The attributes are the file's, as the mode is on POSIX systems: a copy takes
// the source's, whatever the file it replaces had.
TEST(WindowsAttributesTest, ACopyTakesTheSourcesAttributes) {
  TempDir dir;
  WriteFile(dir / "plain.eep", "plain");
  WriteFile(dir / "marked.eep", "marked");
  AddAttributes(dir / "marked.eep", kHiddenSystem | FILE_ATTRIBUTE_READONLY);
  WriteFile(dir / "was-marked.eep", "old");
  AddAttributes(dir / "was-marked.eep", kHiddenSystem);

  ASSERT_TRUE(fs::CopyFileReplacing(dir / "marked.eep", dir / "copy.eep"));
  EXPECT_EQ(AttributesOf(dir / "copy.eep") & (kHiddenSystem | FILE_ATTRIBUTE_READONLY),
            kHiddenSystem | FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(fs::CopyFileReplacing(dir / "plain.eep", dir / "was-marked.eep"));
  EXPECT_EQ(AttributesOf(dir / "was-marked.eep") & kHiddenSystem, 0u);
  EXPECT_EQ(ReadFile(dir / "was-marked.eep"), "plain");
}

// --- names ---

TEST(WindowsNamesTest, ACopyToANameWindowsForbidsFailsWithTheTargetAndLeavesNothing) {
  TempDir dir;
  WriteFile(dir / "game.eep", "save");
  for (const char* name : {"a|b.eep", "a?b.eep", "a*b.eep", "a<b.eep", "a>b.eep", "a\"b.eep"}) {
    SCOPED_TRACE(name);
    const fs::FileOutcome outcome = fs::CopyFileReplacing(dir / "game.eep", dir / name);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.Path(), dir / name);
    EXPECT_FALSE(outcome.Cause().empty());
    EXPECT_EQ(EntriesOf(dir.Path()), Names{"game.eep"});
  }
}

// The core's names are UTF-8 and reach the system as UTF-16: a name outside
// the code page is the file of that name for the wide API too, both ways.
TEST(WindowsNamesTest, ANameOutsideTheCodePageIsThatNameForTheSystem) {
  TempDir dir;
  const std::wstring wideDir(dir.Path().begin(), dir.Path().end());  // the temporary folder's name is ASCII
  fs::WriteFileAtomically(dir / "ポケモン.eep", "save");
  EXPECT_NE(GetFileAttributesW((wideDir + L"ポケモン.eep").c_str()), INVALID_FILE_ATTRIBUTES);

  const HANDLE made = CreateFileW((wideDir + L"Ζέλντα Покемон.sra").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  std::vector<std::string> names;
  for (const fs::DirEntry& entry : fs::ReadDirectory(dir.Path())) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"Ζέλντα Покемон.sra", "ポケモン.eep"}));
}

// The arguments come from the UTF-16 command line, not from argv in the code
// page: this test program starts itself again with a name in three scripts
// (and a quote and a trailing backslash, which the quoting must keep), and
// the restarted program finds it among its own arguments.
constexpr const char* kArgumentChildVariable = "CARTSHELF_TEST_ARGUMENT_CHILD";
constexpr const char* kArgumentOutsideTheCodePage = "ポケモン \"Pokémon\" Покемон\\";

TEST(WindowsArgumentsTest, ArgumentsOutsideTheCodePageReachTheProgramAsUtf8) {
  if (std::getenv(kArgumentChildVariable) != nullptr) {  // the restarted program
    // The system holds the name itself, not its UTF-8 bytes read in the code page.
    EXPECT_NE(std::wstring(GetCommandLineW()).find(L"ポケモン \\\"Pokémon\\\" Покемон"), std::wstring::npos);
    const std::vector<std::string> args = fs::ProgramArguments(0, nullptr);
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args.back(), kArgumentOutsideTheCodePage);
    return;
  }
  test::EnvironmentVariable mark(kArgumentChildVariable, "1");
  const int code = fs::RunInPlace(
      fs::RunningProgramPath(),
      {"core_tests", "--gtest_filter=WindowsArgumentsTest.ArgumentsOutsideTheCodePageReachTheProgramAsUtf8",
       kArgumentOutsideTheCodePage});
  EXPECT_EQ(code, 0) << "the restarted program did not find the argument as given";
}

// --- drives ---

class WindowsDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places = test::MakePlaces(tmp);  // each test sets its own zip disk
    rom = places.romDir + "game.v64";
    test::RomImage image;
    image.size = 64 * 1024;  // fits a small drive
    test::WriteRom(rom, image);
    WriteFile(places.ramDir + "game.eep", "save");
  }

  TempDir tmp;
  Places places;
  std::string rom;
};

TEST_F(WindowsDriveTest, ADriveRootIsAZipDiskLikeAFolder) {
  test::ScratchVolume disk(tmp / "disk/", "1m");
  CS_REQUIRE_VOLUME(disk);
  places.zipDir = disk.Root();
  ASSERT_EQ(places.zipDir.size(), 3u) << places.zipDir;  // "s:\"
  EXPECT_TRUE(ZipDiskPresent(places));
  EXPECT_EQ(ZipFreeMbit(places), 8u);

  const OperationReport copied = CopyRomToZip(places, rom, "EEP");
  ASSERT_TRUE(copied.Ok()) << copied.problems[0].path << ": " << copied.problems[0].cause;
  EXPECT_EQ(ReadFile(places.zipDir + "game.eep"), "save");
  const std::vector<RomRecord> onDisk = ScanRomDirectory(places.zipDir, places);
  ASSERT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(onDisk[0].path, places.zipDir + "game.v64");
  EXPECT_EQ(onDisk[0].sideFiles, "EEP");

  WriteFile(places.zipDir + "game.eep", "played on the console");
  ASSERT_TRUE(UpdateSaves(places, onDisk[0].path, onDisk[0].sideFiles).Ok());
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), "played on the console");
}

// A card reader whose card is out answers "not ready", a pulled stick takes
// its drive letter along; wine shows the second, the first only Windows does.
TEST_F(WindowsDriveTest, ADriveThatIsNotThereIsNoDisk) {
  const DWORD drives = GetLogicalDrives();
  char letter = 'Z';
  while (letter > 'D' && (drives & (1u << (letter - 'A')))) --letter;
  ASSERT_GT(letter, 'D') << "every drive letter is taken";
  places.zipDir = std::string(1, letter) + ":\\";

  EXPECT_FALSE(ZipDiskPresent(places));
  EXPECT_FALSE(DiskPresent(places.zipDir, ""));
  EXPECT_EQ(ZipFreeMbit(places), 0u);
  for (const OperationReport& report :
       {CopyRomToZip(places, rom, "EEP"), UpdateSaves(places, places.zipDir + "game.v64", "EEP")}) {
    ASSERT_FALSE(report.problems.empty());
    for (const FileProblem& problem : report.problems) EXPECT_EQ(problem.cause, kZipDiskNotPresent) << problem.path;
    EXPECT_EQ(report.filesDone, 0u);
  }
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), "save");
}

}  // namespace
}  // namespace cs
