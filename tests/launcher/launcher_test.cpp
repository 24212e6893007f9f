// The installed command as a process: a verb runs without the window
// libraries, and no verb hands the call to the window program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/catalogue_fixture.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Runs the built command through a shell, as a user would, and judges it by its exit code, its two
// output streams and the files it leaves. RunShell catches these for the tests. One fixture lays
// out a small collection in a scratch directory and reads the dynamic loader's report from stderr
// to see which libraries a verb pulls in. The other copies the command beside a shell script in
// the window program's place, whose exit code 7 and "started" file show whether it ran, with which
// arguments and where.
struct Finished {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs a shell command line with stdout and stderr caught in files of tmp.
Finished RunShell(const TempDir& tmp, const std::string& commandLine) {
  // Both files are overwritten by the next call with the same tmp, so their content is copied into
  // the result before returning.
  const std::string out = tmp / "stdout", err = tmp / "stderr";
  // The redirections bind to the last command of an && chain, so a leading cd changes where the
  // command runs but its own messages are not caught. Input from /dev/null gives a command that
  // reads stdin end of file instead of a wait.
  const int status = std::system((commandLine + " >" + out + " 2>" + err + " </dev/null").c_str());
  Finished f;
  // std::system returns a wait status, not an exit code. A shell that ended by a signal or could
  // not be started leaves -1, which none of the tests expects.
  f.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  f.out = ReadFile(out);
  f.err = ReadFile(err);
  return f;
}

// The shared objects the dynamic loader reported loading (LD_DEBUG=files).
std::set<std::string> LoadedObjects(const std::string& loaderReport) {
  // Takes the name between "file=" and the bracketed namespace number: "file=libm.so.6 [0];
  // needed by ..." gives "libm.so.6". The loader mentions an object several times; the set keeps
  // one of each.
  static const std::regex kLoaded(R"(file=([^ \t\[]+) +\[)");
  std::set<std::string> names;
  for (std::sregex_iterator it(loaderReport.begin(), loaderReport.end(), kLoaded), end; it != end; ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

// A substring is enough because the report may give a bare name or a full path, with a version in
// it: libQt6Core.so.6 matches either way.
bool NamesQt(const std::string& object) { return object.find("libQt") != std::string::npos; }

// A collection in which each verb has something to work on. The ROM, its save and its backup
// directory share the base name "game", and the two saves differ in content so that a restore can
// be told from a save left alone.
class CommandProcessTest : public ::testing::Test {
 protected:
  CommandProcessTest() {
    std::filesystem::copy_file(test::PublicDomainRomDir() + "CPUADD.N64", tmp.MakeDir("roms") + "game.rom");
    tmp.MakeDir("roms/Sports");
    tmp.MakeDir("zip");
    tmp.MakeDir("ram/screens");
    tmp.MakeDir("ram/boxart");
    WriteFile(tmp / "ram/game.eep", "home save");
    WriteFile(tmp.MakeDir("ram/backup/game") + "game.eep.20250101-120000", "older save");
    WriteFile(tmp / "cshelf.ini", "[files]\r\nzipdir=" + (tmp / "zip/") + "\r\nromdir=" + (tmp / "roms/") +
                                      "\r\nramdir=" + (tmp / "ram/") + "\r\n");
  }
  // The command in tmp, with the loader's report of every object it loads on stderr.
  std::string CommandReportingLoads(const std::string& operands) const {
    // The cd makes relative operands such as roms/game.rom resolve in tmp. The two variables are
    // set for the command alone, and XDG_CONFIG_HOME keeps the caller's own configuration
    // directory out of the test.
    return "cd " + tmp.Path() + " && LD_DEBUG=files XDG_CONFIG_HOME=" + (tmp / "config") + " " + CARTSHELF_COMMAND +
           " " + operands;
  }
  TempDir tmp;
};

// The verbs the usage lists ("  verb ARGUMENTS  what it does").
std::set<std::string> VerbsOfTheUsage(const std::string& usage) {
  // Exactly two blanks and then a lower-case letter: "  to-zip ..." gives "to-zip", while an
  // option line starting with "--" or a line indented further gives nothing.
  static const std::regex kVerbLine(R"(^  ([a-z][a-z-]*) )");
  std::set<std::string> verbs;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kVerbLine)) verbs.insert(match[1]);
  }
  return verbs;
}

// The order matters: to-zip makes the zip/game.rom that update-saves and from-zip name, restore
// puts the older save in place, and move takes the ROM to Sports, where rename looks for it. A new
// verb needs a call here at a point where its files exist.
TEST_F(CommandProcessTest, EveryVerbRunsWithoutAnyQtLibraryLoaded) {
  // Each verb once, in an order in which each finds what it works on.
  const std::string calls[] = {"--version",
                               "--help",
                               "list roms",
                               "record roms/game.rom",
                               "check roms/game.rom",
                               "info roms/game.rom",
                               "free",
                               "to-zip roms/game.rom",
                               "update-saves zip/game.rom",
                               "from-zip zip/game.rom",
                               "compare",
                               "backups roms/game.rom",
                               "restore ram/backup/game/game.eep.20250101-120000",
                               "move roms/game.rom Sports",
                               "rename roms/Sports/game.rom other",
                               "config",
                               "config --where",
                               "config romdir=" + (tmp / "roms/")};
  std::set<std::string> verbsRun;
  for (const std::string& operands : calls) {
    const Finished f = RunShell(tmp, CommandReportingLoads(operands));
    EXPECT_EQ(f.code, 0) << operands << "\n" << f.err;
    const std::set<std::string> loaded = LoadedObjects(f.err);
    // With an empty report the loop below would have nothing to check and would pass without
    // proof.
    EXPECT_FALSE(loaded.empty()) << "the loader report was read";
    for (const std::string& object : loaded) EXPECT_FALSE(NamesQt(object)) << operands << " loaded " << object;
    // The first word is the verb. Without a blank, find gives npos and substr keeps the whole
    // text, as for "free".
    verbsRun.insert(operands.substr(0, operands.find(' ')));
  }
  EXPECT_TRUE(test::Exists(tmp / "roms/Sports/other.rom")) << "the verbs did their work";
  EXPECT_EQ(ReadFile(tmp / "ram/other.eep"), "older save") << "restored, then renamed with its ROM";

  const Finished usage = RunShell(tmp, std::string(CARTSHELF_COMMAND) + " --help");
  const std::set<std::string> verbs = VerbsOfTheUsage(usage.out);
  // The lower limit catches a usage text whose layout the pattern no longer matches; with no verbs
  // found, the loop below would pass. The loop itself fails for a listed verb that has no call
  // above.
  EXPECT_GE(verbs.size(), 13u) << usage.out;
  for (const std::string& verb : verbs) EXPECT_EQ(verbsRun.count(verb), 1u) << "no call of " << verb;
}

// `list | grep` reads text in a UTF-8 shell: the verbs print UTF-8 unless the
// output is no terminal and the locale (LC_ALL, else LC_CTYPE, else LANG) is
// not UTF-8; --bytes and --utf8 say it for one call.
TEST(CommandOutput, FieldsAreUtf8UnlessTheOutputIsAPipeOutsideAUtf8Locale) {
  TempDir tmp;
  test::RomImage image;
  // One byte, 0xC9, is É in Latin-1; as UTF-8 the same letter is the two bytes C3 89.
  image.name = "CAF\xC9";  // "CAFÉ" of a French cartridge
  image.country = 'F';
  test::WriteRom(tmp.MakeDir("roms") + "cafe.z64", image);
  // The blank at the end proves that nothing else follows the converted letter.
  const std::string bytes = "CAF\xC9 ", text = "CAF\xC3\x89 ";
  struct Case {
    const char* environment;
    const char* options;
    const std::string* expected;
  };
  // Output goes to a file in all these cases, so the locale decides unless an option does. The
  // utf8 spelling without a hyphen has to count as UTF-8 too.
  const Case cases[] = {
      {"LC_ALL=C.UTF-8", "", &text},
      {"LC_ALL=C", "", &bytes},
      {"LANG=en_US.UTF-8", "", &text},
      {"LC_CTYPE=de_DE.utf8 LANG=C", "", &text},
      {"LC_ALL=C LANG=C.UTF-8", "", &bytes},          // LC_ALL wins
      {"LC_ALL= LC_CTYPE= LANG=C.UTF-8", "", &text},  // empty ones do not count
      {"", "", &bytes},                               // no locale: "C"
      {"LC_ALL=C.UTF-8", "--bytes", &bytes},
      {"LC_ALL=C", "--utf8", &text},
  };
  for (const Case& c : cases) {
    // The three variables are removed first, so the locale of whoever runs the tests cannot decide
    // a case; then env sets only what the case names.
    const Finished f = RunShell(tmp, std::string("cd ") + tmp.Path() + " && env -u LC_ALL -u LC_CTYPE -u LANG " +
                                         c.environment + " XDG_CONFIG_HOME=" + (tmp / "config") + " " +
                                         CARTSHELF_COMMAND + " " + c.options + " list roms");
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(f.out.rfind(*c.expected, 0), 0u) << c.environment << " " << c.options << ": " << f.out;
  }
  // On a terminal, text whatever the locale.
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1) to run on a terminal";
  // script runs the command on a pseudo-terminal; -e hands on its exit code and -q drops script's
  // own messages. LC_ALL=C would give raw bytes in a pipe, so UTF-8 here can come only from the
  // terminal rule.
  const Finished onTerminal =
      RunShell(tmp, std::string("cd ") + tmp.Path() + " && env -u LANG -u LC_CTYPE LC_ALL=C XDG_CONFIG_HOME=" +
                        (tmp / "config") + " script -qec '" + CARTSHELF_COMMAND + " list roms' /dev/null");
  EXPECT_EQ(onTerminal.code, 0) << onTerminal.err;
  EXPECT_NE(onTerminal.out.find(text), std::string::npos) << onTerminal.out;
}

#ifdef CARTSHELF_WINDOW_PROGRAM
// The counterpart of the test that no verb loads Qt: it shows that the report and the name check
// do notice Qt when it is there.
TEST(WindowProgram, LoadsQtAsTheLoaderReportShows) {
  TempDir tmp;
  // The loader loads what the program needs and stops before it runs.
  const Finished f = RunShell(tmp, std::string("LD_TRACE_LOADED_OBJECTS=1 LD_DEBUG=files ") + CARTSHELF_WINDOW_PROGRAM);
  EXPECT_EQ(f.code, 0) << f.err;
  const std::set<std::string> loaded = LoadedObjects(f.err);
  EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), NamesQt)) << f.err;
}
#endif

// A copy of the command with a stand-in window program beside it that notes
// its arguments and working directory.
class WindowStartTest : public ::testing::Test {
 protected:
  WindowStartTest() {
    std::filesystem::copy_file(CARTSHELF_COMMAND, command);
    // printf writes one line for each argument, and a single empty line when there are none. The
    // first redirection truncates the file, so it holds the latest start only. Exit code 7 differs
    // from the 0 and 2 expected of the command itself.
    WriteFile(tmp / "bin/cartshelf64-window", "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"" + (tmp / "started") +
                                                  "\"\npwd >>\"" + (tmp / "started") + "\"\nexit 7\n");
    ::chmod((tmp / "bin/cartshelf64-window").c_str(), 0755);
  }
  TempDir tmp;
  // Must stay declared after tmp, which its initializer uses. That initializer also creates bin,
  // before the constructor body copies the command and writes the script there.
  const std::string command = tmp.MakeDir("bin") + "cartshelf64";
};

TEST_F(WindowStartTest, NoVerbRunsTheWindowProgramInPlaceWithTheSameArguments) {
  const std::string work = tmp.MakeDir("work");
  const Finished f = RunShell(tmp, "cd " + work + " && " + command + " -platform offscreen");
  EXPECT_EQ(f.code, 7) << "the window program's exit code is the command's: " << f.err;
  EXPECT_EQ(ReadFile(tmp / "started"), "-platform\noffscreen\n" + tmp.Path() + "work\n");

  const Finished plain = RunShell(tmp, "cd " + work + " && " + command);
  EXPECT_EQ(plain.code, 7);
  EXPECT_EQ(ReadFile(tmp / "started"), "\n" + tmp.Path() + "work\n");
}

TEST_F(WindowStartTest, ASettingsFileWithoutAVerbStartsTheWindowProgramOnIt) {
  const std::string work = tmp.MakeDir("work");
  const Finished f = RunShell(tmp, "cd " + work + " && " + command + " --ini my.ini");
  EXPECT_EQ(f.code, 7) << "the window program, not a usage error: " << f.err;
  EXPECT_EQ(ReadFile(tmp / "started"), "--ini\nmy.ini\n" + tmp.Path() + "work\n");

  // The word "offscreen" after an unknown option must not be taken for a verb, which would end in
  // a usage error.
  const Finished qt = RunShell(tmp, "cd " + work + " && " + command + " --ini my.ini -platform offscreen");
  EXPECT_EQ(qt.code, 7) << qt.err;
  EXPECT_EQ(ReadFile(tmp / "started"), "--ini\nmy.ini\n-platform\noffscreen\n" + tmp.Path() + "work\n");

  // Exit code 0 instead of 7 shows that the script did not run. The test never creates none.ini,
  // so config must also succeed on a settings file that is not there.
  const Finished verb = RunShell(tmp, command + " --ini " + (tmp / "none.ini") + " config");
  EXPECT_EQ(verb.code, 0) << "a verb after it runs as ever: " << verb.err;
}

// A copy of the ROM catalogue beside the program is read in place of the installed one.
TEST_F(WindowStartTest, TheCatalogueBesideTheProgramIsTheOneRead) {
  WriteFile(tmp / "bin/mupen64plus.ini", test::RomCatalogueFixture());
  WriteFile(tmp / "Alpha.z64", test::CatalogueImage(test::kAlphaRacer));
  const std::string ini = tmp / "cshelf.ini";
  WriteFile(ini, "[files]\r\nramdir=" + tmp.MakeDir("ram") + "\r\n");
  // No cd here, so the paths are given in full.
  const Finished f = RunShell(tmp, command + " --ini " + ini + " info " + (tmp / "Alpha.z64"));
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(f.out, (tmp / "Alpha.z64") + "\tAlpha Racer (U)\teeprom4k\tcatalogue\t4\tyes\tyes\n");
}

TEST_F(WindowStartTest, ACatalogueWithoutAVerbGoesToTheWindowProgram) {
  const Finished f = RunShell(tmp, "cd " + tmp.Path() + " && " + command + " --catalogue my.ini");
  EXPECT_EQ(f.code, 7) << f.err;
  // tmp.Path() ends in a slash and pwd prints none, so the last character is cut off before
  // comparing.
  EXPECT_EQ(ReadFile(tmp / "started"), "--catalogue\nmy.ini\n" + tmp.Path().substr(0, tmp.Path().size() - 1) + "\n");

  const Finished both = RunShell(tmp, "cd " + tmp.Path() + " && " + command + " --ini a.ini --catalogue my.ini");
  EXPECT_EQ(both.code, 7) << both.err;
  EXPECT_EQ(ReadFile(tmp / "started"),
            "--ini\na.ini\n--catalogue\nmy.ini\n" + tmp.Path().substr(0, tmp.Path().size() - 1) + "\n");
}

TEST_F(WindowStartTest, DemoPreparesTheCollectionAndStartsTheWindowProgramInIt) {
  // The test does not create the demo directory, so the settings file found in it below was put
  // there by the command.
  const Finished f = RunShell(tmp, "cd " + tmp.Path() + " && " + command + " --demo " + (tmp / "demo"));
  EXPECT_EQ(f.code, 7) << f.err;
  EXPECT_EQ(ReadFile(tmp / "started"), "\n" + tmp.Path() + "demo\n") << "no arguments, in the demo";
  EXPECT_TRUE(test::Exists(tmp / "demo/cshelf.ini"));
}

TEST_F(WindowStartTest, MissingWindowProgramIsAnErrorNamingWhereItWasLookedFor) {
  std::filesystem::remove(tmp / "bin/cartshelf64-window");
  const Finished f = RunShell(tmp, command);
  EXPECT_EQ(f.code, 2);
  EXPECT_NE(f.err.find("the window program is missing"), std::string::npos) << f.err;
  // The call does not change directory, so the full path in the message has to follow from where
  // the command itself lies.
  EXPECT_NE(f.err.find(tmp / "bin/cartshelf64-window"), std::string::npos) << f.err;
  EXPECT_TRUE(f.out.empty());
}

}  // namespace
}  // namespace cs
