// The command-line verbs on ROMs whose names hold "|", "*", "?" and ";":
// each verb reaches the ROM's own files through its record and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/rom/rom_record.h"
#include "core/settings/places.h"
#include "tests/cli/cli_run.h"
#include "tests/support/record_fields.h"
#include "tests/support/test_support.h"

namespace cs::cli {
namespace {

using test::EntriesOf;
using test::RecordPath;
using test::WriteFile;

// The three places under a fresh temp dir, and the verbs run on them.
class Shelf {
 public:
  Shelf() : places(test::MakePlaces(tmp)) {
    tmp.MakeDir("ram/screens");
    tmp.MakeDir("ram/boxart");
  }

  int Run(std::vector<std::string> args, std::string* out = nullptr) const {
    const Outcome o = RunCli(WithPlaces(tmp / "cshelf.ini", places, std::move(args)));
    if (out != nullptr) *out = o.out;
    return o.code.value_or(-1);
  }

  // A ROM with a save, and a decoy ROM and save that a loose pattern of its base would catch.
  void Add(const std::string& base, const std::string& decoy) const {
    for (const std::string& b : {base, decoy}) {
      test::WriteRom(places.romDir + b + ".v64", test::RomImage{});
      WriteFile(places.ramDir + b + ".eep", "save of " + b);
    }
  }

  test::TempDir tmp;
  Places places;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

struct Names {
  std::string base;
  std::string decoy;
};
const Names kNames[] = {{"a|b*", "a|bc"}, {"what?", "whats"}, {"semi;colon", "colon"}, {"[x] *", "[x] y"}};

// Windows refuses "|", "*" and "?" in names: there only the others are tried.
bool Possible(const Names& n) { return test::NameCanExist(n.base) && test::NameCanExist(n.decoy); }

TEST(HostileCliTest, ToZipCopiesOnlyTheRomsOwnFiles) {
  for (const Names& n : kNames) {
    if (!Possible(n)) continue;
    SCOPED_TRACE(n.base);
    const Shelf shelf;
    shelf.Add(n.base, n.decoy);
    const std::string rom = shelf.places.romDir + n.base + ".v64";
    std::string out;
    ASSERT_EQ(shelf.Run({"record", rom}, &out), 0);
    EXPECT_EQ(RecordPath(out.substr(0, out.find('\n'))), rom);
    ASSERT_EQ(shelf.Run({"to-zip", rom}), 0);
    EXPECT_EQ(EntriesOf(shelf.places.zipDir), Sorted({n.base + ".eep", n.base + ".v64"}));
    EXPECT_EQ(test::ReadFile(shelf.places.zipDir + n.base + ".eep"), "save of " + n.base);
  }
}

TEST(HostileCliTest, RenameRenamesOnlyTheRomsOwnFiles) {
  for (const Names& n : kNames) {
    if (!Possible(n)) continue;
    SCOPED_TRACE(n.base);
    const Shelf shelf;
    shelf.Add(n.base, n.decoy);
    ASSERT_EQ(shelf.Run({"rename", shelf.places.romDir + n.base + ".v64", "renamed"}), 0);
    EXPECT_EQ(EntriesOf(shelf.places.romDir), Sorted({n.decoy + ".v64", "renamed.v64"}));
    EXPECT_EQ(EntriesOf(shelf.places.ramDir), Sorted({n.decoy + ".eep", "boxart", "renamed.eep", "screens"}));
    EXPECT_EQ(test::ReadFile(shelf.places.ramDir + "renamed.eep"), "save of " + n.base);
  }
}

TEST(HostileCliTest, ListAndRecordGetThroughEntriesThatAreNoRoms) {
  const Shelf shelf;
  const std::string& roms = shelf.places.romDir;
  test::WriteRom(roms + "fine.v64", test::RomImage{});
  shelf.tmp.MakeDir("roms/folder.v64");
  // Links need a privilege on Windows: there the name stays missing, which reads the same.
  if (!test::kWindows) std::filesystem::create_symlink(roms + "gone.bin", roms + "dangling.rom");
  std::string out;
  ASSERT_EQ(shelf.Run({"list", roms}, &out), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  ASSERT_EQ(shelf.Run({"record", roms + "folder.v64", roms + "dangling.rom"}, &out), 0);
  EXPECT_EQ(out, std::string(kErrorRecord) + "\n" + kErrorRecord + "\n");
}

}  // namespace
}  // namespace cs::cli
