/*
 * Exercises the verbs and options of the command line end to end, inside the test program and
 * against real files in a temporary directory. The fixture supplies the zip, ROM and save
 * directories and the path of a settings file; Run passes them all as options, while tests about
 * the settings themselves call RunCli with options of their own. Each call returns an Outcome, and
 * the tests check its exit code, stdout and stderr together with the files left on disk. The exit
 * codes pinned here are 0 for done, 1 for an operand that could not be handled and 2 for a call
 * that was refused as a whole.
 */
#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/settings/places.h"
#include "core/transfers/zip_transfers.h"
#include "generated/program_version.h"
#include "tests/cli/cli_run.h"
#include "tests/support/record_fields.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

using test::EntriesOf;
using test::Exists;
using test::RawFields;
using test::ReadFile;
using test::RecordField;
using test::RecordPath;
using test::WriteFile;
using test::WriteRom;

// Keeps the working directory of the test program whatever a test does.
class WorkingDirectory {
 public:
  // The old directory is saved in the initializer list, before the switch. If the switch throws,
  // the destructor does not run, and nothing needs restoring.
  explicit WorkingDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  // The tests hold this object as a local, so the old directory is back before the fixture's
  // members, the temporary directory among them, are destroyed.
  ~WorkingDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

// Member order matters: tmp is declared first because both ini and places are built from it. Run
// reads places at each call, so a test can point zipDir at another volume halfway through and
// later calls follow.
class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() : places(test::MakePlaces(tmp)) {
    tmp.MakeDir("ram/screens");
    tmp.MakeDir("ram/boxart");
  }
  // Runs a verb with the test's places given as options.
  Outcome Run(std::vector<std::string> args) { return RunCli(WithPlaces(ini, places, std::move(args))); }
  // Writes a ROM whose header carries name, which is independent of the file name, and returns
  // path so that the call can stand where the path is needed.
  std::string Rom(const std::string& path, const std::string& name = "GAME") {
    test::RomImage romImage;
    romImage.name = name;
    WriteRom(path, romImage);
    return path;
  }

  test::TempDir tmp;
  // Only a path: the fixture creates no file there, so a test can tell from its existence whether
  // a verb wrote settings.
  const std::string ini = tmp / "cshelf.ini";
  Places places;
};

// An empty exit code means that the command line leaves the start to the window program. Arguments
// without a verb, such as the toolkit's -platform, must end there and not as usage errors.
TEST(CommandLine, NoVerbOrToolkitOptionsStartTheWindowProgram) {
  EXPECT_FALSE(RunCli({}).code.has_value());
  EXPECT_FALSE(RunCli({"-platform", "offscreen"}).code.has_value());
  EXPECT_FALSE(RunCli({"--catalogue", "mupen64plus.ini"}).code.has_value());
  const Outcome help = RunCli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, Usage());
}

TEST_F(CommandLineTest, UsageErrorsExitTwoWithTheUsageOnStderr) {
  // Run puts its own valid options in front of each case, so the fault lies in the words listed
  // here: an unknown verb or option, too few or too many operands, an option without its value, a
  // malformed pair, or --where in the wrong company.
  const std::vector<std::vector<std::string>> cases = {
      {"bogus"},
      {"record"},
      {"list"},
      {"list", "a", "b"},
      {"free", "x"},
      {"move", "a"},
      {"rename", "a"},
      {"to-zip"},
      {"--nosuch", "free"},
      {"free", "--romdir"},
      {"config", "novalue"},
      {"config", "romdir=/x/", "=y"},
      {"config", "--where", "romdir=/x/"},
      {"list", "--where"},
  };
  for (const auto& args : cases) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.code, 2) << args[0];
    EXPECT_TRUE(o.out.empty()) << args[0];
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The same idiom is used for other prefixes below.
    EXPECT_EQ(o.err.rfind("cartshelf64: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(Usage()), std::string::npos) << args[0];
  }
  // The case {"config", "romdir=/x/", "=y"} starts with a valid pair. That no file exists shows
  // that all pairs are checked before the first is written.
  EXPECT_FALSE(Exists(ini)) << "a refused config wrote nothing";
  // A settings file alone is no usage error: the window program starts on it.
  EXPECT_EQ(RunCli({"--ini", ini}).code, std::nullopt);
  EXPECT_EQ(RunCli({"--ini", ini, "--zipdir", "/x"}).code, 2) << "other options need a verb";
}

TEST_F(CommandLineTest, RecordPrintsEachRecordByteExact) {
  const std::string a = Rom(places.romDir + "a.rom", "ALPHA");
  const bool barInNames = test::NameCanExist("b|ar");  // not on Windows
  const std::string dir = tmp.MakeDir(barInNames ? "roms/b|ar" : "roms/bar");
  const std::string b = Rom(dir + "b.v64", "BETA");
  // An empty save is enough for the record to name it, as only its presence counts here. It
  // belongs to a.rom, so the two records differ in their save field too.
  WriteFile(places.ramDir + "a.eep", "");
  const std::string missing = places.romDir + "missing.rom";
  const Outcome o = Run({"record", a, b, missing});
  EXPECT_EQ(o.code, 0);
  // A path that does not exist prints "Error !" but leaves the exit code at 0 and stderr empty,
  // unlike the damaged files of the next test, which give 1 and a message each.
  EXPECT_EQ(o.out,
            RecordText(ReadRomRecord(a, places)) + "\n" + RecordText(ReadRomRecord(b, places)) + "\n" + "Error !\n");
  if (barInNames) {
    // The bar separates the fields of a record, so one inside a path is printed as a NUL byte;
    // otherwise a reader would split the path in two.
    EXPECT_NE(o.out.find('\0'), std::string::npos) << "the path's bar travels as its substitute";
  }
  EXPECT_TRUE(o.err.empty());
}

// A damaged file prints as "Error !" and the verb goes on: every other ROM is
// printed, each damaged file is named on stderr, and the exit code is 1.
TEST_F(CommandLineTest, DamagedFilesPrintAsErrorAndTheVerbGoesOnToExitOne) {
  const std::string a = Rom(places.romDir + "a.rom", "ALPHA");
  const std::string z = Rom(places.romDir + "z.v64", "ZELDA");
  const struct {
    std::string path;
    std::size_t length;
  } damaged[] = {
      {places.romDir + "empty.z64", 0}, {places.romDir + "sixty-two.rom", 62}, {places.romDir + "ten.v64", 10}};
  // Collected in the order of the array, which is also the order in which list names the files on
  // stderr (empty, sixty-two, ten). A new entry must keep to that order.
  std::string damagedLines;
  for (const auto& d : damaged) {
    WriteFile(d.path, std::string(d.length, '\0'));
    damagedLines +=
        "cartshelf64: " + d.path + ": file too short for a ROM header (" + std::to_string(d.length) + " bytes)\n";
  }
  const std::string alpha = RecordText(ReadRomRecord(a, places)) + "\n";
  const std::string zelda = RecordText(ReadRomRecord(z, places)) + "\n";

  // record answers in the order of its operands, so the error lines stand exactly where the
  // damaged files were named and can be matched to them by position.
  const Outcome record = Run({"record", damaged[2].path, a, damaged[0].path, z});
  EXPECT_EQ(record.code, 1);
  EXPECT_EQ(record.out, "Error !\n" + alpha + "Error !\n" + zelda);
  EXPECT_EQ(record.err, "cartshelf64: " + damaged[2].path + ": file too short for a ROM header (10 bytes)\n" +
                            "cartshelf64: " + damaged[0].path + ": file too short for a ROM header (0 bytes)\n");

  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "--utf8" : "bytes");
    const Outcome list = utf8 ? Run({"--utf8", "list", places.romDir}) : Run({"list", places.romDir});
    EXPECT_EQ(list.code, 1);
    // Unlike record, list sorts its rows: the three "Error !" rows fall between ALPHA and ZELDA,
    // as their text does.
    EXPECT_EQ(list.out, alpha + "Error !\nError !\nError !\n" + zelda);
    EXPECT_EQ(list.err, damagedLines);
  }

  // The transfers take the others too and name the damaged file.
  const Outcome toZip = Run({"to-zip", damaged[2].path, a});
  EXPECT_EQ(toZip.code, 1);
  EXPECT_EQ(toZip.err, "cartshelf64: " + damaged[2].path +
                           ": not a readable ROM file: file too short for a ROM header (10 bytes)\n");
  EXPECT_TRUE(Exists(places.zipDir + "a.rom"));
  // The damaged file comes first among the operands, so the arrival of a.rom shows that the
  // transfer went on after the refusal.
  EXPECT_FALSE(Exists(places.zipDir + "ten.v64"));
}

TEST_F(CommandLineTest, ListPrintsTheScanInHolderOrder) {
  Rom(places.romDir + "z.rom", "zelda");
  Rom(places.romDir + "k.v64", "mario kart");
  Rom(places.romDir + "m.ROM", "Mario");
  WriteFile(places.ramDir + "k.eep", "");
  // The directory is given without its final separator, and the output must still equal that of a
  // scan with it.
  const std::string dirWithoutSeparator = places.romDir.substr(0, places.romDir.size() - 1);
  const Outcome o = Run({"list", dirWithoutSeparator});
  EXPECT_EQ(o.code, 0);
  std::string expected;
  // The expected text comes from the scan itself, so this comparison pins only the printing. The
  // order is pinned separately below: Mario comes first although k.v64 precedes m.ROM by file
  // name.
  for (const auto& r : test::RecordTexts(ScanRomDirectory(places.romDir, places))) expected += r + "\n";
  EXPECT_EQ(o.out, expected);
  EXPECT_EQ(o.out.substr(0, 5), "Mario");
  const Outcome missing = Run({"list", places.romDir + test::Native("none/")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err.rfind("cartshelf64: " + places.romDir + test::Native("none/") + ": ", 0), 0u) << missing.err;
  // A single line break means a single message: a directory that cannot be listed also exits with
  // 2, but without the usage text that follows a usage error.
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
}

TEST_F(CommandLineTest, EveryRomIsOneLineAlsoWithLineBreaksOrCaseTwinsInItsName) {
  CS_POSIX_ONLY("names that differ only in case, or hold a line break, cannot exist on Windows");
  Rom(places.romDir + "x.rom", "SAME");
  Rom(places.romDir + "X.ROM", "SAME");
  Rom(places.romDir + "two\nlines\r.v64", "TWO\nLINES");
  const Outcome list = Run({"list", places.romDir});
  EXPECT_EQ(list.code, 0);
  // Three ROMs must give three line breaks, although one file name and its header name contain
  // some of their own. A script can then read the output line by line.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3) << list.out;
  EXPECT_EQ(list.out.find('\r'), std::string::npos);
  const Outcome record = Run({"record", places.romDir + "two\nlines\r.v64", places.romDir + "X.ROM"});
  EXPECT_EQ(record.code, 0);
  std::istringstream lines(record.out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  // A line break in the header's name is printed as "!".
  EXPECT_EQ(RecordField(line, 1), "TWO!LINES");
  // Nine fields is the full record: the breaks replaced in name and path neither cut the line
  // short nor add a field.
  EXPECT_EQ(RawFields(line).size(), 9u) << line;
  ASSERT_TRUE(std::getline(lines, line));
  // The header names of the two case twins are equal, so only the path can show that X.ROM was
  // read and not x.rom.
  EXPECT_EQ(RecordPath(line), places.romDir + "X.ROM");
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(CommandLineTest, FreePrintsZipFreeMbitOfAVolumeOfItsOwn) {
  // A disk of its own: the free space of a volume other suites write to would
  // change between two readings.
  {
    test::ScratchVolume disk(places.zipDir, "1m");
    CS_REQUIRE_VOLUME(disk);
    places.zipDir = disk.Path();
    const Outcome o = Run({"free"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "8\n");  // 1 MiB empty is 8 megabits
  }
  // The scratch volume is released at the end of the block above; now the directory goes as well.
  // A zip disk that is not there counts as no free space and is no error: 0 with exit code 0.
  std::filesystem::remove_all(places.zipDir);
  const Outcome o = Run({"free"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "0\n");
}

TEST_F(CommandLineTest, EveryFileNotDoneIsOneStderrLineWithItsCauseAndExitOne) {
  const std::string rom = Rom(places.romDir + "game.rom");
  WriteFile(places.ramDir + "game.eep", "pc save");
  const std::string missing = places.romDir + "gone.rom";
  // A folder with a ROM extension: its name alone would pass for a ROM, so the refusal has to come
  // from looking at what it is.
  const std::string folder = places.romDir + "folder.rom";
  std::filesystem::create_directory(folder);

  // Disk full: the whole set stays home, and the line says how much was needed.
  {
    test::ScratchVolume disk(places.zipDir, "128k");
    CS_REQUIRE_VOLUME(disk);
    places.zipDir = disk.Path();
    const Outcome full = Run({"to-zip", rom, missing, folder});
    EXPECT_EQ(full.code, 1);
    std::istringstream lines(full.err);
    std::string line;
    std::getline(lines, line);
    // Only the start of the line is compared, because the size that follows depends on the files
    // and on the volume.
    EXPECT_EQ(line.rfind("cartshelf64: " + rom + ": no space left on the zip disk: needs ", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "cartshelf64: " + missing + ": not a readable ROM file: the file is not there (any more)");
    std::getline(lines, line);
    EXPECT_EQ(line, "cartshelf64: " + folder + ": not a readable ROM file: it is a folder, not a file");
    // Three operands give three lines. The save of game.rom gets none of its own here, whereas
    // without a disk, further down, each file of the set is named.
    EXPECT_FALSE(std::getline(lines, line)) << full.err;
    // No part of the set may be left behind: a ROM on the disk without its save, or half a file,
    // would look like a finished copy.
    EXPECT_EQ(EntriesOf(places.zipDir), std::vector<std::string>{});
  }

  // No zip disk at all: refused, nothing created, each file of the set named.
  std::filesystem::remove_all(places.zipDir);
  const Outcome none = Run({"to-zip", rom});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err, "cartshelf64: " + rom + ": zip disk not present\ncartshelf64: " + places.ramDir +
                          "game.eep: zip disk not present\n");
  EXPECT_FALSE(Exists(places.zipDir));
}

TEST_F(CommandLineTest, RenameNamesTheFileThatStoppedItAndWhy) {
  const std::string rom = Rom(places.romDir + "Alpha.v64");
  WriteFile(places.ramDir + "Alpha.eep", "save");
  // The target name is already taken in the save directory, though not in the ROM directory, so
  // the renaming gets through one directory and is stopped in another.
  WriteFile(places.ramDir + "Gamma.eep", "another ROM's save");
  const Outcome o = Run({"rename", rom, "Gamma"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "cartshelf64: " + places.ramDir + "Alpha.eep: not renamed: " + places.ramDir +
                       "Gamma.eep is there already\n");
  // What was renamed before the clash is not rolled back: the ROM is now Gamma.v64 while its save
  // is still Alpha.eep. Exit code 1 and the message are what tells the user.
  EXPECT_TRUE(Exists(places.romDir + "Gamma.v64"));
  EXPECT_EQ(ReadFile(places.ramDir + "Gamma.eep"), "another ROM's save");
}

TEST_F(CommandLineTest, TransfersTakeTheSideFilesFromTheRecord) {
  const std::string rom = Rom(places.romDir + "game.rom");
  WriteFile(places.ramDir + "game.eep", "pc save");
  WriteFile(places.ramDir + "game.txt", "note");  // not a side file: stays home
  EXPECT_EQ(Run({"to-zip", rom}).code, 0);
  EXPECT_EQ(ReadFile(places.zipDir + "game.rom"), ReadFile(rom));
  EXPECT_EQ(ReadFile(places.zipDir + "game.eep"), "pc save");
  EXPECT_FALSE(Exists(places.zipDir + "game.txt"));

  // The copy on the zip disk now differs from the one at home, so the next check can tell that
  // update-saves replaced the home save and did not keep it.
  WriteFile(places.zipDir + "game.eep", "zip save");
  EXPECT_EQ(Run({"update-saves", places.zipDir + "game.rom"}).code, 0);
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), "zip save");

  const std::string other = Rom(places.zipDir + "other.v64");
  WriteFile(places.zipDir + "other.sra", "sram");
  const std::string category = tmp.MakeDir("roms/rpg");
  // --current names the directory that receives the ROM, here a category below romDir. Saves do
  // not follow it: other.sra still goes to ramDir.
  const Outcome o = Run({"--current", category, "from-zip", other});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ReadFile(category + "other.v64"), ReadFile(other));
  EXPECT_FALSE(Exists(places.romDir + "other.v64"));
  EXPECT_EQ(ReadFile(places.ramDir + "other.sra"), "sram");
}

// Names as the big catalogues spell them: the base is everything before the ROM
// extension, so each ROM travels, compares and renames with its own saves only.
TEST_F(CommandLineTest, CatalogueNamesWithDotsTakeTheirOwnFilesInEveryVerb) {
  const char* bases[] = {"Dr. Mario 64 (USA)", "Ken Griffey Jr.'s Slugfest (USA)",
                         "Armorines - Project S.W.A.R.M. (USA)", "Super Smash Bros. (USA)"};
  // Files of the bases these names shared under a first-dot rule.
  for (const char* other : {"Dr", "Ken Griffey Jr", "Armorines - Project S", "Super Smash Bros"}) {
    // Decoys: cutting "Dr. Mario 64 (USA)" at its first dot would give "Dr" and pick up Dr.eep.
    // Their contents are checked again at the end.
    WriteFile(places.ramDir + other + ".eep", "another game's");
  }
  // This pair shares everything up to "Bros" with the USA version, so a match on the common start
  // of the names would carry it along.
  Rom(places.romDir + "Super Smash Bros. (Europe).z64");
  WriteFile(places.ramDir + "Super Smash Bros. (Europe).eep", "europe");
  // The copy into a std::string is needed, since "home " + base would not compile with two
  // character pointers.
  for (const std::string base : bases) {
    SCOPED_TRACE(base);
    const std::string rom = Rom(places.romDir + base + ".z64");
    WriteFile(places.ramDir + base + ".eep", "home " + base);
    const Outcome to = Run({"to-zip", rom});
    EXPECT_EQ(to.code, 0) << to.err;
    EXPECT_EQ(ReadFile(places.zipDir + base + ".z64"), ReadFile(rom));
    EXPECT_EQ(ReadFile(places.zipDir + base + ".eep"), "home " + base);

    // Different text from the home save makes the direction visible: after update-saves the home
    // file must read "played", not "home".
    WriteFile(places.zipDir + base + ".eep", "played " + base);
    const Outcome update = Run({"update-saves", places.zipDir + base + ".z64"});
    EXPECT_EQ(update.code, 0) << update.err;
    EXPECT_EQ(ReadFile(places.ramDir + base + ".eep"), "played " + base);
  }
  // Four ROMs with one save each make 8 entries. A decoy or a European file that had travelled
  // along would raise the number.
  EXPECT_EQ(test::EntriesOf(places.zipDir).size(), 2 * std::size(bases));
  const Outcome compared = Run({"compare"});
  EXPECT_EQ(compared.code, 0) << compared.err;
  // Each file on the disk must have found its partner at home: these two phrases would mark a ROM
  // or a save that exists on one side alone.
  EXPECT_EQ(compared.out.find("not in the collection"), std::string::npos) << compared.out;
  EXPECT_EQ(compared.out.find("only"), std::string::npos) << compared.out;

  // A new name with inner dots is a base name of its own.
  const Outcome renamed = Run({"rename", places.romDir + "Dr. Mario 64 (USA).z64", "Dr. Mario 64 (Rev. 1)"});
  EXPECT_EQ(renamed.code, 0) << renamed.err;
  EXPECT_TRUE(Exists(places.romDir + "Dr. Mario 64 (Rev. 1).z64"));
  // The dot in "(Rev. 1)" must not be taken for the start of an extension: the save keeps the
  // whole new name before .eep.
  EXPECT_EQ(ReadFile(places.ramDir + "Dr. Mario 64 (Rev. 1).eep"), "played Dr. Mario 64 (USA)");
  for (const char* other : {"Dr", "Ken Griffey Jr", "Armorines - Project S", "Super Smash Bros"}) {
    EXPECT_EQ(ReadFile(places.ramDir + other + ".eep"), "another game's") << other;
  }
  EXPECT_EQ(ReadFile(places.ramDir + "Super Smash Bros. (Europe).eep"), "europe");
  EXPECT_FALSE(Exists(places.zipDir + "Super Smash Bros. (Europe).z64"));
}

TEST_F(CommandLineTest, TransferOfAnUnreadableFileIsRefusedAndTheOthersStillRun) {
  const std::string rom = Rom(places.romDir + "game.rom");
  // The missing file is named first, so the copy of game.rom can succeed only if the verb carries
  // on after a refusal.
  const Outcome o = Run({"to-zip", places.romDir + "missing.rom", rom});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find(places.romDir + "missing.rom"), std::string::npos);
  EXPECT_TRUE(Exists(places.zipDir + "game.rom"));
}

TEST_F(CommandLineTest, MoveIntoACategoryAndBack) {
  const std::string rom = Rom(places.romDir + "game.rom");
  WriteFile(places.romDir + "game.cat", "");
  // gamer.rom begins with the same four letters as game.rom. It must stay, as a set is matched by
  // its whole base name and not by a prefix.
  WriteFile(places.romDir + "gamer.rom", "");
  EXPECT_EQ(Run({"move", rom, "rpg"}).code, 0);
  // The test has not made rpg: the move creates the category. game.cat shares the base name and
  // travels too, although it is not a ROM.
  EXPECT_EQ(test::EntriesOf(places.romDir + "rpg"), (std::vector<std::string>{"game.cat", "game.rom"}));
  EXPECT_TRUE(Exists(places.romDir + "gamer.rom"));
  // "-" stands for romDir itself, the way out of a category.
  EXPECT_EQ(Run({"move", places.romDir + test::Native("rpg/game.rom"), "-"}).code, 0);
  EXPECT_TRUE(Exists(rom));
  // A clash stops the move; moving into the ROM's own directory is refused.
  Rom(tmp.MakeDir("roms/rpg") + "game.rom");
  EXPECT_EQ(Run({"move", rom, "rpg"}).code, 1);
  EXPECT_EQ(Run({"move", rom, "-"}).code, 1);
  // A category is one directory directly below romDir: the parent, a path with a separator, an
  // empty name and a leading blank are all refused.
  for (const char* bad : {"..", "a/b", "", " x"}) {
    const Outcome o = Run({"move", rom, bad});
    EXPECT_EQ(o.code, 1) << bad;
    EXPECT_FALSE(o.err.empty());
  }
  EXPECT_TRUE(Exists(rom));
}

// Every operand a verb cannot act on is named with why, and the exit code says so.
TEST_F(CommandLineTest, NoOperandIsPassedOverInSilence) {
  const std::string folder = tmp.MakeDir("roms/folder.z64");
  const std::string fifo = places.romDir + "pipe.z64";
  // Named pipes cannot be made everywhere; the case for this one is added further down only if it
  // exists.
  const bool haveFifo = test::MakeFifo(fifo);
  WriteFile(places.romDir + "notes.txt", "not a ROM");
  // A file called just ".z64" has an empty base name, so there is nothing by which its saves could
  // be matched. The verbs that work on a set refuse it.
  const std::string nameless = Rom(places.romDir + ".z64");
  WriteFile(places.zipDir + ".z64", ReadFile(nameless));
  struct Case {
    std::vector<std::string> args;
    std::string named;
    std::string cause;
  };
  std::vector<Case> cases = {
      {{"move", places.romDir + "missing.z64", "rpg"}, places.romDir + "missing.z64", "there is no such file"},
      {{"move", folder, "rpg"}, folder, "it is a folder"},
      {{"move", places.romDir + "notes.txt", "rpg"}, places.romDir + "notes.txt", "it is not a ROM file"},
      {{"move", nameless, "rpg"}, nameless, "nothing before the extension"},
      {{"to-zip", nameless}, nameless, "nothing before the extension"},
      {{"from-zip", places.zipDir + ".z64"}, places.zipDir + ".z64", "nothing before the extension"},
      {{"update-saves", places.zipDir + ".z64"}, places.zipDir + ".z64", "nothing before the extension"},
      {{"rename", nameless, "Named"}, nameless, "nothing before the extension"},
      {{"backups", nameless}, nameless, "nothing before the extension"},
  };
  if (haveFifo) cases.push_back({{"move", fifo, "rpg"}, fifo, "not a plain file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.code, 1) << o.err;
    // The operand must appear as given, straight after the program's name and followed by a colon.
    // A cause without the right file would not pass.
    EXPECT_NE(o.err.find("cartshelf64: " + c.named + ": "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.cause), std::string::npos) << o.err;
  }
  // Several refused moves named rpg as their target. A refusal must come before the category is
  // created, or an empty folder would be left behind.
  EXPECT_FALSE(Exists(places.romDir + "rpg"));
  // The single entry is the one this test put there itself.
  EXPECT_EQ(test::EntriesOf(places.zipDir), std::vector<std::string>{".z64"});
}

TEST_F(CommandLineTest, RenameRenamesTheWholeSetInAllFourDirectories) {
  const std::string rom = Rom(places.romDir + "Alpha.v64");
  // Each file holds its own old path as content, so the checks after the renaming can tell the two
  // pictures apart although both end up as Beta.bmp. The .txt belongs to the set here, whereas
  // to-zip leaves it at home.
  for (const char* f : {"ram/Alpha.eep", "ram/Alpha.txt", "ram/screens/Alpha.bmp", "ram/boxart/Alpha.bmp"}) {
    WriteFile(tmp / f, f);
  }
  const Outcome o = Run({"rename", rom, "Beta"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(test::EntriesOf(places.romDir), std::vector<std::string>{"Beta.v64"});
  EXPECT_EQ(test::EntriesOf(places.ramDir), (std::vector<std::string>{"Beta.eep", "Beta.txt", "boxart", "screens"}));
  EXPECT_EQ(ReadFile(places.ramDir + test::Native("screens/Beta.bmp")), "ram/screens/Alpha.bmp");
  EXPECT_EQ(ReadFile(places.ramDir + test::Native("boxart/Beta.bmp")), "ram/boxart/Alpha.bmp");
}

TEST_F(CommandLineTest, RenameRefusesUnusableNamesAndRenamesNothing) {
  const std::string rom = Rom(places.romDir + "Alpha.v64");
  // The list mixes characters that Windows forbids in names, the directory names "." and "..",
  // blanks at either end, names that already end in a ROM extension in either case, and the
  // Windows device name con. They are refused on each platform, so a collection can be moved
  // between systems.
  for (const char* bad : {"a/b", "a\\b", "a:b", "a*", "a?b", "a|b", "a<b", "a>b", "a\"b", "a\tb", ".", "..", " a", "a ",
                          "", "a.z64", "a.V64", "a.rom", "con"}) {
    const Outcome o = Run({"rename", rom, bad});
    EXPECT_EQ(o.code, 1) << bad;
    EXPECT_NE(o.err.find("not usable"), std::string::npos) << bad;
  }
  EXPECT_TRUE(Exists(rom));
}

TEST_F(CommandLineTest, RenameResultsAndErrorsOfTheFourCalls) {
  const std::string rom = Rom(places.romDir + "Alpha.v64");
  WriteFile(places.ramDir + "Alpha.eep", "");
  WriteFile(places.ramDir + "Alpha.sra", "");
  WriteFile(places.ramDir + "Beta.sra", "");  // clash in RamDir: that call stops, the others still run
  WriteFile(places.ramDir + test::Native("boxart/Alpha.bmp"), "");
  const Outcome clash = Run({"rename", rom, "Beta"});
  EXPECT_EQ(clash.code, 1);
  EXPECT_TRUE(Exists(places.romDir + "Beta.v64"));
  EXPECT_TRUE(Exists(places.ramDir + "Beta.eep"));
  // The clash over Beta.sra stops the renaming inside ramDir at this file: Alpha.eep has already
  // become Beta.eep, while Alpha.sra keeps its old name.
  EXPECT_TRUE(Exists(places.ramDir + "Alpha.sra"));
  EXPECT_TRUE(Exists(places.ramDir + test::Native("boxart/Beta.bmp")));

  // A missing picture directory holds nothing to rename: the folders after it follow too.
  std::filesystem::remove_all(places.ramDir + "screens");
  // Beta.sra stood in the way before but now belongs to the ROM's own set, and nothing is called
  // Gamma yet, so this second renaming goes through with exit code 0.
  const Outcome missing = Run({"rename", places.romDir + "Beta.v64", "Gamma"});
  EXPECT_EQ(missing.code, 0) << missing.err;
  EXPECT_EQ(missing.err, "");
  EXPECT_TRUE(Exists(places.ramDir + "Gamma.eep"));
  EXPECT_TRUE(Exists(places.romDir + "Gamma.v64"));
  EXPECT_TRUE(Exists(places.ramDir + test::Native("boxart/Gamma.bmp")));
}

TEST_F(CommandLineTest, RenameTakesTheSaveBackupsAlongOrSaysWhyNot) {
  const std::string rom = Rom(places.romDir + "Alpha.v64");
  WriteFile(places.ramDir + "Alpha.eep", "now");
  // Gamma's backup folder is made now but stays empty until the second half, where it turns into
  // an obstacle.
  for (const char* dir : {"backup/Alpha", "backup/Gamma"}) {
    std::filesystem::create_directories(places.ramDir + test::Native(dir));
  }
  WriteFile(places.ramDir + test::Native("backup/Alpha/Alpha.eep.20240101-120000"), "before");
  const Outcome o = Run({"rename", rom, "Beta"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ReadFile(places.ramDir + test::Native("backup/Beta/Beta.eep.20240101-120000")), "before");
  // The line holds the path, the time read from the file name (20240101-120000 becomes 2024-01-01
  // 12:00:00) and the size: "before" has 6 bytes.
  EXPECT_EQ(Run({"backups", places.romDir + "Beta.v64"}).out,
            places.ramDir + test::Native("backup/Beta/Beta.eep.20240101-120000\t2024-01-01 12:00:00\t6\n"));

  // Backups left under a third name are not merged into.
  WriteFile(places.ramDir + test::Native("backup/Gamma/Gamma.eep.20230101-120000"), "someone else's");
  const Outcome refused = Run({"rename", places.romDir + "Beta.v64", "Gamma"});
  EXPECT_EQ(refused.code, 1);
  // The message names the backup folder as a whole, not the files in it, because the folder is
  // either taken along or left where it is.
  EXPECT_EQ(refused.err, "cartshelf64: " + places.ramDir + test::Native("backup/Beta/") +
                             ": backups not renamed: " + places.ramDir + test::Native("backup/Gamma/") +
                             " exists already, and the backups of two ROMs are not mixed\n");
  // The save itself is renamed although its backups are not, so from here on they lie under the
  // former name, Beta. Exit code 1 reports this partial result.
  EXPECT_TRUE(Exists(places.ramDir + "Gamma.eep"));
  EXPECT_TRUE(Exists(places.ramDir + test::Native("backup/Beta/Beta.eep.20240101-120000")));
}

TEST_F(CommandLineTest, ConfigPrintsAndWritesTheSettings) {
  const Outcome defaults = RunCli({"--ini", ini, "config"});
  EXPECT_EQ(defaults.code, 0);
  // The printed value of a place that was never set depends on the platform, so it is asked for
  // and not written out.
  const std::string unset = fs::UnconfiguredPlace();
  EXPECT_EQ(defaults.out,
            "zipdir=" + unset + "\nromdir=" + unset + "\nramdir=" + unset + "\nziplayout=beside\nhomesaves=console\n");
  // Printing the defaults must not create the settings file.
  EXPECT_FALSE(Exists(ini));

  // A place is written as it is read: without the blanks around it, with its final separator.
  const Outcome written = RunCli({"--ini", ini, "config", "zipdir=/media/zip", "romdir=/r/", "ramdir= /a b/ "});
  EXPECT_EQ(written.code, 0);
  // The separator is wrapped in a std::string because adding a char to a string literal would move
  // the pointer and not append. /r/ keeps the separator it already has.
  EXPECT_EQ(ReadFile(ini),
            "[files]\r\nzipdir=/media/zip" + std::string(1, fs::kSeparator) + "\r\nromdir=/r/\r\nramdir=/a b/\r\n");
  const std::string zip = "/media/zip" + std::string(1, fs::kSeparator);
  EXPECT_EQ(RunCli({"--ini", ini, "config"}).out,
            "zipdir=" + zip + "\nromdir=/r/\nramdir=/a b/\nziplayout=beside\nhomesaves=console\n");
  // A relative place would mean another folder in every working directory: refused, nothing written.
  for (const char* pair : {"zipdir=card", "ROMDIR=./roms", " ramdir =ram/"}) {
    const Outcome refused = RunCli({"--ini", ini, "config", "romdir=/x/", pair});
    EXPECT_EQ(refused.code, 2) << pair;
    EXPECT_NE(refused.err.find("is not an absolute path"), std::string::npos) << refused.err;
  }
  WriteFile(ini, "[files]\r\nzipdir=/media/zip/\r\nromdir=/r/\r\nramdir=/a b/\r\n");
  EXPECT_EQ(RunCli({"--ini", ini, "config"}).out,
            "zipdir=/media/zip/\nromdir=/r/\nramdir=/a b/\nziplayout=beside\nhomesaves=console\n");
  // A directory given as an option is taken as a directory value: it gets its separator.
  const std::string other = test::kWindows ? "c:\\other" : "/other";
  EXPECT_EQ(
      RunCli({"--ini", ini, "--romdir", other, "config"}).out,
      "zipdir=/media/zip/\nromdir=" + other + fs::kSeparator + "\nramdir=/a b/\nziplayout=beside\nhomesaves=console\n");
}

TEST_F(CommandLineTest, ZipLayoutIsWrittenPrintedAndOverriddenForOneCall) {
  EXPECT_EQ(RunCli({"--ini", ini, "config", "ziplayout=SavesFolder"}).code, 0);
  // The value is accepted in any mix of case but stored in lower case, so the file holds one
  // spelling.
  EXPECT_EQ(ReadFile(ini), "[files]\r\nziplayout=savesfolder\r\n");
  const std::string unset = fs::UnconfiguredPlace();
  const std::string dirs = "zipdir=" + unset + "\nromdir=" + unset + "\nramdir=" + unset + "\n";
  EXPECT_EQ(RunCli({"--ini", ini, "config"}).out, dirs + "ziplayout=savesfolder\nhomesaves=console\n");
  // The option wins over the file for this call without being written to it; the last check of the
  // test finds savesfolder still there.
  EXPECT_EQ(RunCli({"--ini", ini, "--ziplayout", "beside", "config"}).out,
            dirs + "ziplayout=beside\nhomesaves=console\n");
  // A value the program could not read back is refused, on the command line and for the file.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--ini", ini, "config", "ziplayout=folder"},
                                               std::vector<std::string>{"--ini", ini, "--ziplayout", "x", "free"}}) {
    const Outcome o = RunCli(args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("ziplayout is \"beside\", \"savesfolder\", \"savbeside\" or \"everdrive\""), std::string::npos)
        << o.err;
  }
  EXPECT_EQ(ReadFile(ini), "[files]\r\nziplayout=savesfolder\r\n");
}

TEST_F(CommandLineTest, HomeSavesIsWrittenPrintedAndOverriddenForOneCall) {
  EXPECT_EQ(RunCli({"--ini", ini, "config", "homesaves=Mupen64Plus", "ziplayout=everdrive"}).code, 0);
  // New keys are written in the order in which they were given, homesaves first here, while config
  // prints its settings in a fixed order with ziplayout before homesaves.
  EXPECT_EQ(ReadFile(ini), "[files]\r\nhomesaves=mupen64plus\r\nziplayout=everdrive\r\n");
  const std::string unset = fs::UnconfiguredPlace();
  const std::string dirs = "zipdir=" + unset + "\nromdir=" + unset + "\nramdir=" + unset + "\n";
  EXPECT_EQ(RunCli({"--ini", ini, "config"}).out, dirs + "ziplayout=everdrive\nhomesaves=mupen64plus\n");
  // Both options can be combined, and each replaces only its own setting.
  EXPECT_EQ(RunCli({"--ini", ini, "--homesaves", "console", "--ziplayout", "savbeside", "config"}).out,
            dirs + "ziplayout=savbeside\nhomesaves=console\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--ini", ini, "config", "homesaves=pj64"},
                                               std::vector<std::string>{"--ini", ini, "--homesaves", "x", "free"}}) {
    const Outcome o = RunCli(args);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("homesaves is \"console\" or \"mupen64plus\""), std::string::npos) << o.err;
  }
  EXPECT_EQ(ReadFile(ini), "[files]\r\nhomesaves=mupen64plus\r\nziplayout=everdrive\r\n");
}

TEST_F(CommandLineTest, AMupen64plusEepromTravelsAtTheGamesSizeAndComparesTheSame) {
  // A ROM whose homebrew header says EEPROM 4 Kbit.
  test::RomImage image;
  image.cartridgeId = "ED";
  image.size = 4096;
  std::string header = test::RomHeader(image);
  header[0x3F] = 0x10;
  const std::string rom = places.romDir + "game.z64";
  WriteFile(rom, header + std::string(4096 - header.size(), 'r'));
  // A Mupen64Plus EEPROM file is 2048 bytes long whatever the game uses, while 4 Kbit are 512
  // bytes. The copy on the disk must therefore be the first quarter of this file.
  std::string eeprom(2048, 'e');
  // Marks the beginning, so that 512 bytes cut from another part of the file would not pass for
  // the right ones.
  eeprom.replace(0, 3, "abc");
  WriteFile(places.ramDir + "game.eep", eeprom);
  const std::vector<std::string> options{"--ziplayout", "savbeside", "--homesaves", "mupen64plus"};
  // Puts the two options in front of the verb, after which Run adds the places in front of them.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), options.begin(), options.end());
    return Run(args);
  };
  const Outcome there = run({"to-zip", rom});
  EXPECT_EQ(there.code, 0) << there.err;
  EXPECT_EQ(ReadFile(places.zipDir + "game.sav"), eeprom.substr(0, 512));
  // The home file is four times as long as the one on the disk, yet they count as the same,
  // because the home save is compared in the size in which it travels.
  EXPECT_EQ(run({"compare"}).out, "same\t" + places.zipDir + "game.z64\tgame.sav\n");
  // The console's form compares the bytes as they are.
  EXPECT_EQ(Run({"--ziplayout", "savbeside", "compare"}).out.rfind("newer", 0), 0u);
}

TEST_F(CommandLineTest, SavesFolderTransfersBothWaysAndTellWhatStaysHome) {
  const std::string rom = Rom(places.romDir + "game.v64");
  // 2048 bytes is the size of a 16 Kbit EEPROM, and 32768 bytes that of one controller pak.
  WriteFile(places.ramDir + "game.eep", std::string(2048, 'e'));
  WriteFile(places.ramDir + "game.mpk", std::string(32768, 'm'));
  const Outcome out = Run({"--ziplayout", "savesfolder", "to-zip", rom});
  EXPECT_EQ(out.code, 0) << out.err;  // a pak left at home is told, not failed
  EXPECT_EQ(out.err, "cartshelf64: " + places.ramDir +
                         "game.mpk: not copied: a controller pak save stays at home (the saves folder on the disk "
                         "holds only the cartridge's battery save)\n");
  EXPECT_EQ(ReadFile(places.zipDir + test::Native("saves/game.sav")), std::string(2048, 'e'));
  EXPECT_FALSE(Exists(places.zipDir + "game.eep"));

  // Home again with the size of a save no battery has: refused with its size, and the exit code says so.
  std::filesystem::remove(places.ramDir + "game.eep");
  WriteFile(places.zipDir + test::Native("saves/game.sav"), std::string(100, 'd'));
  const Outcome refused = Run({"--ziplayout", "savesfolder", "update-saves", places.zipDir + "game.v64"});
  EXPECT_EQ(refused.code, 1) << refused.err;
  EXPECT_NE(refused.err.find("game.sav: not copied home: its size, 100 bytes, fits no save type"), std::string::npos)
      << refused.err;
  // The refused save must not arrive under its disk name either, as that would leave a file at
  // home that no save type claims.
  EXPECT_FALSE(Exists(places.ramDir + "game.sav"));
  // A save of a battery's size comes home under the extension its size names.
  WriteFile(places.zipDir + test::Native("saves/game.sav"), std::string(512, 'd'));
  const Outcome home = Run({"--ziplayout", "savesfolder", "update-saves", places.zipDir + "game.v64"});
  EXPECT_EQ(home.code, 0) << home.err;
  // 512 bytes is a 4 Kbit EEPROM, so game.sav comes home as game.eep.
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), std::string(512, 'd'));
  const Outcome listed = Run({"--ziplayout", "savesfolder", "list", places.zipDir});
  // In a listing of the disk, the save in the saves folder belongs to the ROM one level up and is
  // shown by its extension there.
  EXPECT_EQ(RecordField(listed.out, 5), "SAV");
  // The comparison meets the disk save with the one it came home as; the pak never travels.
  const Outcome compared = Run({"--ziplayout", "savesfolder", "compare"});
  // The whole output is compared: one line for the pair of saves and none for game.mpk, which is
  // still at home.
  EXPECT_EQ(compared.out, "same\t" + places.zipDir + "game.v64\t" + test::Native("saves/game.sav") + "\n");
}

TEST_F(CommandLineTest, SettingsFileOfTheWorkingDirectoryIsTheDefault) {
  WriteFile(tmp / "cshelf.ini",
            "[Files]\nromdir=" + places.romDir + "\nramdir=" + places.ramDir + "\nziplayout=beside\n");
  Rom(places.romDir + "game.rom");
  WriteFile(places.ramDir + "game.eep", "");
  WorkingDirectory cwd(tmp.Path());
  const Outcome o = RunCli({"list", "roms"});
  EXPECT_EQ(o.code, 0) << o.err;
  // No --ramdir is given here, so the EEP in the record can come only from the ramdir line of the
  // settings file.
  EXPECT_EQ(RecordField(o.out, 5), "EEP");
  EXPECT_EQ(RunCli({"config"}).out, "zipdir=" + fs::UnconfiguredPlace() + "\nromdir=" + places.romDir +
                                        "\nramdir=" + places.ramDir + "\nziplayout=beside\nhomesaves=console\n");
}

TEST_F(CommandLineTest, SettingsFileIsTheWorkingDirectorysThenTheUsersAndIniWinsOverBoth) {
  CS_POSIX_ONLY("the user configuration directory follows XDG; on Windows the settings stay in the working directory");
  const std::string work = tmp.MakeDir("work");
  const std::string configHome = tmp / "config";
  const std::string userIni = configHome + "/cartshelf64/cshelf.ini";
  // Points the user's configuration at a directory inside the temporary one, so the test neither
  // reads nor changes the settings of whoever runs it.
  test::EnvironmentVariable xdg("XDG_CONFIG_HOME", configHome);
  WorkingDirectory cwd(work);

  // No cshelf.ini here: the user's file, made with its directories on the first write.
  EXPECT_EQ(RunCli({"config", "--where"}).out, userIni + "\n");
  EXPECT_EQ(RunCli({"config"}).out, "zipdir=\nromdir=\nramdir=\nziplayout=beside\nhomesaves=console\n");
  EXPECT_FALSE(Exists(configHome)) << "reading creates nothing";
  const Outcome written = RunCli({"config", "romdir=/user/"});
  EXPECT_EQ(written.code, 0) << written.err;
  EXPECT_EQ(ReadFile(userIni), "[files]\r\nromdir=/user/\r\n");
  EXPECT_EQ(RunCli({"config"}).out, "zipdir=\nromdir=/user/\nramdir=\nziplayout=beside\nhomesaves=console\n");

  // A cshelf.ini in the working directory comes first.
  WriteFile(work + "cshelf.ini", "[files]\r\nromdir=/portable/\r\n");
  EXPECT_EQ(RunCli({"config", "--where"}).out, work + "cshelf.ini\n");
  EXPECT_EQ(RunCli({"config"}).out, "zipdir=\nromdir=/portable/\nramdir=\nziplayout=beside\nhomesaves=console\n");
  // A write goes to the file that is in effect. The working directory's file gains the new line
  // and keeps the old one, and the user's file must stay as it was.
  EXPECT_EQ(RunCli({"config", "ramdir=/r/"}).code, 0);
  EXPECT_EQ(ReadFile(work + "cshelf.ini"), "[files]\r\nromdir=/portable/\r\nramdir=/r/\r\n");
  EXPECT_EQ(ReadFile(userIni), "[files]\r\nromdir=/user/\r\n");

  // --ini over both, wherever it stands.
  const Outcome where = RunCli({"config", "--where", "--ini", ini});
  EXPECT_EQ(where.code, 0);
  EXPECT_EQ(where.out, ini + "\n");
  // The file given by --ini does not exist, and its values come out unset. They are not filled in
  // from the working directory's file, whose romdir would otherwise show.
  EXPECT_EQ(RunCli({"--ini", ini, "config"}).out, "zipdir=\nromdir=\nramdir=\nziplayout=beside\nhomesaves=console\n");
}

TEST(CommandLine, VersionPrintsTheProgramNameAndVersion) {
  const Outcome o = RunCli({"--version"});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, std::string("Cartshelf 64 ") + kProgramVersion + "\n");
  EXPECT_TRUE(o.err.empty());
  // The option must be listed in the usage text too, or nobody would learn of it from --help.
  EXPECT_NE(Usage().find("--version"), std::string::npos);
}

TEST_F(CommandLineTest, RelativeRomPathsWorkAsTheirAbsolutePaths) {
  Rom(places.zipDir + "game.rom");
  WriteFile(places.zipDir + "game.eep", "zip save");
  // The working directory is the zip disk itself, so the bare name game.rom must be resolved to a
  // path there before the verb can find the save beside it.
  WorkingDirectory cwd(places.zipDir);
  EXPECT_EQ(Run({"update-saves", "game.rom"}).code, 0);
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), "zip save");
}

TEST_F(CommandLineTest, RelativePathsOnTheZipDiskReadItsSideFiles) {
  Rom(places.zipDir + "game.rom");
  WriteFile(places.zipDir + "game.eep", "zip save");
  // These two home files are traps: taking the relative path for a ROM at home would show SRA in
  // field 5 and a link in field 4, instead of EEP and an empty field.
  WriteFile(places.ramDir + "game.sra", "pc save");
  WriteFile(places.ramDir + "game.txl", "http://example.org/");
  WorkingDirectory cwd(places.zipDir);
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"record of a file", {"record", "game.rom"}},
      {"record through a sub-path", {"record", "./game.rom"}},
      {"list of the working directory", {"list", "."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Run(c.args);
    // Stops this test at once on a failure, as the fields checked below can be read only from a
    // record that was printed.
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(RecordField(o.out, 5), "EEP") << "side files of the zip disk";
    EXPECT_EQ(RecordField(o.out, 4), "") << "no link on the zip disk";
    // The three spellings must all print the absolute path. The line break is cut off first
    // because the path stands at the end of the record.
    EXPECT_EQ(RecordPath(o.out.substr(0, o.out.find('\n'))), places.zipDir + "game.rom");
  }
}

}  // namespace
}  // namespace cs::cli
