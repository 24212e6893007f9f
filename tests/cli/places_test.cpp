// The three places as the verbs take them from the settings file: values
// written without their final separator, places not chosen yet, and a card's
// mount point remembered from one call to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/disk_presence.h"
#include "core/settings/settings_file.h"
#include "tests/cli/cli_run.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

using test::EntriesOf;
using test::Exists;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// The working directory of the test program, put back at the end of the scope.
class InWorkingDirectory {
 public:
  explicit InWorkingDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InWorkingDirectory() { std::filesystem::current_path(saved_); }
  InWorkingDirectory(const InWorkingDirectory&) = delete;
  InWorkingDirectory& operator=(const InWorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

std::string WithoutSeparator(std::string dir) {
  dir.pop_back();
  return dir;
}

void Rom(const std::string& path) {
  test::RomImage romImage;
  romImage.name = "GAME";
  test::WriteRom(path, romImage);
}

// Places as people type them, and as earlier versions of `config` wrote them:
// without the final separator. Every verb that writes, reads or compares files
// must work inside the places, never in the folder that holds them.
TEST(PlacesWithoutSeparatorTest, EveryVerbWorksInsideThePlaces) {
  test::TempDir tmp;
  const std::string top = tmp.MakeDir("x");
  const std::string card = tmp.MakeDir("x/card"), roms = tmp.MakeDir("x/roms"), ram = tmp.MakeDir("x/ram");
  tmp.MakeDir("x/roms/Sports");
  tmp.MakeDir("x/ram/screens");  // rename expects its picture folders
  tmp.MakeDir("x/ram/boxart");
  const std::string ini = tmp / "cshelf.ini";
  WriteSetting(ini, "Files", "zipdir", WithoutSeparator(card));
  WriteSetting(ini, "Files", "romdir", WithoutSeparator(roms));
  WriteSetting(ini, "Files", "ramdir", WithoutSeparator(ram));
  Rom(roms + "game.v64");
  WriteFile(ram + "game.eep", "home save");
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--ini", ini});
    return RunCli(args);
  };

  Outcome o = run({"to-zip", roms + "game.v64"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(EntriesOf(card), (Names{"game.eep", "game.v64"}));

  WriteFile(card + "game.eep", "played on the console");
  o = run({"update-saves", card + "game.v64"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ReadFile(ram + "game.eep"), "played on the console");
  EXPECT_EQ(EntriesOf(ram + test::Native("backup/game/")).size(), 1u) << "the replaced save kept as a backup";

  o = run({"compare"});
  EXPECT_EQ(o.out, "same\t" + card + "game.v64\tgame.eep\n") << o.err;

  std::filesystem::remove(roms + "game.v64");
  o = run({"from-zip", card + "game.v64"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_TRUE(Exists(roms + "game.v64"));

  o = run({"backups", roms + "game.v64"});
  EXPECT_EQ(o.out.rfind(ram + test::Native("backup/game/game.eep."), 0), 0u) << o.out << o.err;
  o = run({"restore", o.out.substr(0, o.out.find('\t'))});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ReadFile(ram + "game.eep"), "home save");

  o = run({"move", roms + "game.v64", "Sports"});
  EXPECT_EQ(o.code, 0) << o.err;
  o = run({"rename", roms + test::Native("Sports/game.v64"), "other"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_TRUE(Exists(roms + test::Native("Sports/other.v64")));
  EXPECT_TRUE(Exists(ram + "other.eep"));

  o = run({"list", roms + "Sports"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("other.v64"), std::string::npos) << o.out;

  EXPECT_EQ(EntriesOf(top), (Names{"card", "ram", "roms"})) << "no file beside the places";
}

// Whatever keys `config` prints for places, each one written without its
// separator is kept and printed with it.
TEST(PlacesWithoutSeparatorTest, ConfigWritesEveryPlaceWithItsSeparator) {
  test::TempDir tmp;
  const std::string ini = tmp / "cshelf.ini";
  const std::string place = tmp.MakeDir("card");
  std::istringstream printed(RunCli({"--ini", ini, "config"}).out);
  std::size_t places = 0;
  for (std::string line; std::getline(printed, line);) {
    const std::string key = line.substr(0, line.find('='));
    if (!key.ends_with("dir")) continue;  // the layout and the home form are no places
    ++places;
    ASSERT_EQ(RunCli({"--ini", ini, "config", key + "=" + WithoutSeparator(place)}).code, 0) << key;
    const std::string again = RunCli({"--ini", ini, "config"}).out;
    EXPECT_NE(again.find(key + "=" + place + "\n"), std::string::npos) << again;
    EXPECT_EQ(ReadSetting(ini, "Files", key, ""), place) << key;
  }
  EXPECT_EQ(places, 3u);
}

// A first call without settings: each verb says which place it lacks, and no
// file is read from or written to the working directory or the system's root.
TEST(UnconfiguredPlacesTest, VerbsNameThePlaceTheyLackAndTouchNothing) {
  CS_POSIX_ONLY("on Windows a missing key still means \"c:\\\"");
  test::TempDir tmp;
  const std::string work = tmp.MakeDir("work");
  Rom(work + "game.v64");
  WriteFile(work + "game.eep", "a save that is no one's");
  const std::string ini = tmp / "cshelf.ini";
  const std::string dir = tmp.MakeDir("dir");
  const std::string noZip = "cartshelf64: no zip drive configured (cartshelf64 config zipdir=DIR)\n";
  const std::string noRam = "cartshelf64: no RAM directory configured (cartshelf64 config ramdir=DIR)\n";
  const std::string noRom = "cartshelf64: no ROM directory configured (cartshelf64 config romdir=DIR)\n";
  const struct {
    std::vector<std::string> settings;  // KEY=VALUE written first
    std::vector<std::string> verb;
    std::string err;
  } cases[] = {
      {{}, {"to-zip", "game.v64"}, noZip},
      {{}, {"from-zip", "game.v64"}, noZip},
      {{}, {"update-saves", "game.v64"}, noZip},
      {{}, {"free"}, noZip},
      {{}, {"compare"}, noZip},
      {{"zipdir=" + dir}, {"to-zip", "game.v64"}, noRam},
      {{"zipdir=" + dir}, {"update-saves", "game.v64"}, noRam},
      {{"zipdir=" + dir, "ramdir=" + dir},
       {"from-zip", "game.v64"},
       "cartshelf64: no ROM directory configured (cartshelf64 config romdir=DIR, or --current DIR)\n"},
      {{"zipdir=" + dir, "ramdir=" + dir}, {"compare"}, noRom},
      {{}, {"move", "game.v64", "Sports"}, noRom},
      {{}, {"rename", "game.v64", "other"}, noRam},
      {{}, {"backups", "game.v64"}, noRam},
      {{}, {"restore", "game.eep"}, noRam},
  };
  const InWorkingDirectory cwd(work);
  for (const auto& c : cases) {
    std::filesystem::remove(ini);
    for (const std::string& pair : c.settings) ASSERT_EQ(RunCli({"--ini", ini, "config", pair}).code, 0);
    std::vector<std::string> args = {"--ini", ini};
    args.insert(args.end(), c.verb.begin(), c.verb.end());
    const Outcome o = RunCli(args);
    EXPECT_EQ(o.code, 2) << c.verb[0];
    EXPECT_EQ(o.err, c.err) << c.verb[0];
    EXPECT_EQ(EntriesOf(work), (Names{"game.eep", "game.v64"})) << c.verb[0];
    EXPECT_EQ(EntriesOf(dir), Names{}) << c.verb[0];
  }
  // Reading ROMs needs no place: their records come without side files.
  std::filesystem::remove(ini);
  const Outcome listed = RunCli({"--ini", ini, "list", work});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_NE(listed.out.find("game.v64"), std::string::npos);
}

// The card is mounted during one call; before the next, it is pulled and its
// mount point stays behind, an empty folder that /etc/fstab does not name. The
// second call still knows the folder for the card's and writes nothing there.
TEST(CardMountPointTest, ALaterCallTakesAPulledCardsMountPointForNoDisk) {
  CS_POSIX_ONLY("a pulled card leaves its mount point behind; on Windows it takes the drive root with it");
  test::TempDir tmp;
  const std::string stateHome = tmp / "state";
  const test::EnvironmentVariable state("XDG_STATE_HOME", stateHome);
  const std::string card = tmp.MakeDir("card"), roms = tmp.MakeDir("roms"), ram = tmp.MakeDir("ram");
  const std::string ini = tmp / "cshelf.ini";
  for (const auto& [key, value] :
       {std::pair<const char*, std::string>{"zipdir", card}, {"romdir", roms}, {"ramdir", ram}}) {
    WriteSetting(ini, "Files", key, value);
  }
  Rom(roms + "game.v64");
  WriteFile(ram + "game.eep", "save");

  {
    test::ScratchVolume disk(card, "512k");
    CS_REQUIRE_VOLUME(disk);
    const Outcome first = RunCli({"--ini", ini, "free"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out, "0\n");
    EXPECT_NE(ReadFile(stateHome + "/cartshelf64/" + kVolumeRootsFileName).find(WithoutSeparator(card) + "\n"),
              std::string::npos);
    disk.Pull();
  }
  ASSERT_TRUE(std::filesystem::is_directory(card));

  const Outcome free = RunCli({"--ini", ini, "free"});
  EXPECT_EQ(free.out, "0\n") << "not the system disk's space";
  const Outcome copy = RunCli({"--ini", ini, "to-zip", roms + "game.v64"});
  EXPECT_EQ(copy.code, 1);
  // The ROM and each file of its set are named, as for any disk that is not there.
  EXPECT_EQ(copy.err.rfind("cartshelf64: " + roms + "game.v64: zip disk not present\n", 0), 0u) << copy.err;
  EXPECT_EQ(EntriesOf(card), Names{}) << "nothing written onto the system disk";

  // What tells the calls apart is the record in the state directory: a user without it sees a folder.
  const test::EnvironmentVariable otherUser("XDG_STATE_HOME", tmp / "other-state");
  EXPECT_NE(RunCli({"--ini", ini, "free"}).out, "0\n");
}

}  // namespace
}  // namespace cs::cli
