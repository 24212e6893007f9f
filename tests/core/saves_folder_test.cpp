// The saves-folder layout of the zip disk on a fixture card: a ROM directory,
// a RAM directory and a zip disk whose saves lie in <dir>/saves/<base>.sav.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "core/platform/paths.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_scan.h"
#include "core/saves/battery_save.h"
#include "core/saves/save_backups.h"
#include "core/saves/saves_folder.h"
#include "core/settings/zip_layout.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::Exists;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// The two functions differ on text they do not know: ParseZipLayout reports nullopt, while
// ZipLayoutOfSetting falls back to kSavesBeside, so a missing or misspelt setting still gives a
// usable layout.
TEST(ZipLayoutTest, SettingValues) {
  const struct {
    const char* text;
    std::optional<ZipLayout> parsed;
    ZipLayout fromSetting;
  } cases[] = {
      {"beside", ZipLayout::kSavesBeside, ZipLayout::kSavesBeside},
      {"savesfolder", ZipLayout::kSavesFolder, ZipLayout::kSavesFolder},
      {" SavesFolder ", ZipLayout::kSavesFolder, ZipLayout::kSavesFolder},
      {"", std::nullopt, ZipLayout::kSavesBeside},  // a file of an older version has no value
      {"saves", std::nullopt, ZipLayout::kSavesBeside},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseZipLayout(c.text), c.parsed) << c.text;
    EXPECT_EQ(ZipLayoutOfSetting(c.text), c.fromSetting) << c.text;
  }
  for (ZipLayout layout : {ZipLayout::kSavesBeside, ZipLayout::kSavesFolder}) {
    EXPECT_EQ(ParseZipLayout(ZipLayoutValue(layout)), layout);
  }
}

// Only exact sizes count, not ranges: 511 and 1,024 give nothing although they lie close to or
// between EEPROM sizes. 131,072 bytes may be SRAM 1 Mbit or FlashRAM, and the size alone gives
// "fla".
TEST(BatterySaveTest, ExtensionFromTheSize) {
  const struct {
    std::uint64_t bytes;
    std::optional<std::string> ext;
  } cases[] = {
      {512, "eep"},      {2048, "eep"},        {32768, "sra"},        {98304, "sra"},         {131072, "fla"},
      {0, std::nullopt}, {1024, std::nullopt}, {65536, std::nullopt}, {262144, std::nullopt}, {511, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtensionForSaveSize(c.bytes), c.ext) << c.bytes;
}

// A HomeSave is listed here as name, size and date, and the winner is an index into the list. A
// size that fits the extension counts first, then the later date, then the extension: a 2,048-byte
// .eep dated 100 beats an empty .sra dated 900. A lone save wins without any of these tests.
TEST(BatterySaveTest, WhichOfSeveralHomeSavesWins) {
  const struct {
    const char* why;
    std::vector<HomeSave> saves;
    std::optional<std::size_t> winner;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"the only one, whatever its size", {{"G.sra", 7, 100}}, 0},
      {"the newer of two fitting ones", {{"G.eep", 512, 100}, {"G.fla", 131072, 200}}, 1},
      {"a fitting size beats a newer empty file", {{"G.eep", 2048, 100}, {"G.sra", 0, 900}}, 0},
      {"a size that fits another kind does not fit", {{"G.eep", 32768, 900}, {"G.sra", 32768, 100}}, 1},
      {"equal dates go by extension", {{"G.fla", 131072, 100}, {"G.sra", 32768, 100}, {"G.eep", 512, 100}}, 2},
      {"a .sav fits any battery size", {{"G.sav", 512, 300}, {"G.eep", 512, 200}}, 0},
      {"a .sav comes last on equal dates", {{"G.sav", 512, 200}, {"G.eep", 512, 200}}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseBatterySave(c.saves), c.winner) << c.why;
}

TEST(BatterySaveTest, NamesOfSaves) {
  for (const char* name : {"a.eep", "a.SRA", "a.Fla", "a.sav"}) EXPECT_TRUE(IsBatterySaveName(name)) << name;
  for (const char* name : {"a.mpk", "a.zcc", "a", "a.eep.bak"}) EXPECT_FALSE(IsBatterySaveName(name)) << name;
  EXPECT_TRUE(IsControllerPakName("a.MPK"));
  // The whole base name has to match, in any case. "Glover.x.sav" has the base "Glover.x", so it
  // belongs to another ROM.
  EXPECT_TRUE(IsDiskSaveNameOf("Glover.SAV", "glover"));
  EXPECT_FALSE(IsDiskSaveNameOf("Glover.x.sav", "Glover"));
  EXPECT_FALSE(IsDiskSaveNameOf("Glover2.sav", "Glover"));
}

// The fixture card: the ROM Glover in a category at home, the zip disk empty.
class SavesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places.romDir = dir.MakeDir("roms");
    places.currentDir = dir.MakeDir("roms/Jump");
    places.ramDir = dir.MakeDir("ram");
    places.zipDir = dir.MakeDir("zip");
    places.zipLayout = ZipLayout::kSavesFolder;
    // The image is 9 bytes long, a number the byte count of a later test relies on.
    WriteFile(places.currentDir + "Glover.v64", "rom image");
    report = {};
    options.now = 1700000000;
  }
  // A path on the zip disk spelled with "/".
  std::string OnZip(const std::string& relative) const { return places.zipDir + test::Native(relative); }
  // A file of size bytes (each the letter fill) with modification time age seconds before now.
  void Save(const std::string& path, std::size_t bytes, char fill = 's', int age = 0) {
    // Missing parent folders are made on the way, so saving to OnZip("saves/...") also creates the
    // saves folder. Tests about a missing folder must not call it for such a path first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, std::string(bytes, fill));
    // An hour is added to age, so even age 0 lies in the past. Tests use age to order files: 200
    // is older than 100.
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3600 + age);
    // The date is set after the bytes are written, because writing would renew it.
    std::filesystem::last_write_time(path, when);
  }
  // sideFiles is the list of extensions as a ROM row shows it, parted by spaces, with "-" for
  // none. Merge adds to the report of earlier calls, so a test that transfers twice and counts
  // results clears the report in between.
  void ToZip(const std::string& sideFiles) {
    report.Merge(Transfer(TransferKind::kToZip, places, places.currentDir + "Glover.v64", sideFiles, options));
  }
  // The way home starts from the ROM's path on the disk and always names "SAV", the one kind of
  // side file this layout shows there.
  void Home(TransferKind kind) { report.Merge(Transfer(kind, places, places.zipDir + "Glover.v64", "SAV", options)); }
  std::vector<std::string> NotedPaths() const {
    std::vector<std::string> paths;
    for (const FileProblem& note : report.notes) paths.push_back(note.path);
    return paths;
  }

  test::TempDir dir;
  Places places;
  OperationReport report;
  TransferOptions options;
};

TEST_F(SavesFolderTest, ToZipPutsTheBatterySaveInANewSavesFolderAndLeavesThePakHome) {
  Save(places.ramDir + "Glover.eep", 512, 'e');
  Save(places.ramDir + "Glover.mpk", 32768, 'm');
  ToZip("EEP MPK");
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Glover.v64", "saves"}));
  EXPECT_EQ(EntriesOf(OnZip("saves/")), Names{"Glover.sav"});
  EXPECT_EQ(ReadFile(OnZip("saves/Glover.sav")), std::string(512, 'e'));
  EXPECT_TRUE(report.Ok());
  // The pak left at home is a note and not a problem, which is why the report is still Ok.
  EXPECT_EQ(NotedPaths(), Names{places.ramDir + "Glover.mpk"});
  EXPECT_NE(report.notes[0].cause.find("controller pak"), std::string::npos);
  // The 9 bytes of the image and the 512 of the save are counted; the 32,768 of the pak are not,
  // as it does not travel.
  EXPECT_EQ(TransferBytes(TransferKind::kToZip, places, places.currentDir + "Glover.v64", "EEP MPK"), 9u + 512u);
}

TEST_F(SavesFolderTest, TheFitTestCountsTheSavAndNothingThatStaysHome) {
  test::ScratchVolume disk(places.zipDir, "256k");
  CS_REQUIRE_VOLUME(disk);
  // The image has 143,360 bytes and the save 131,072. Either would fit alone on 256 KiB (262,144
  // bytes), but the sum of 274,432 does not, so only a test of the whole set refuses it.
  WriteFile(places.currentDir + "Glover.v64", std::string(140 * 1024, 'R'));
  Save(places.ramDir + "Glover.fla", 131072, 'f');  // with the image: more than the disk holds

  ToZip("FLA");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].path, places.currentDir + "Glover.v64");
  // rfind with position 0 asks whether the text starts with this prefix. The byte counts after it
  // are left open.
  EXPECT_EQ(report.problems[0].cause.rfind("no space left on the zip disk: needs ", 0), 0u) << report.problems[0].cause;
  EXPECT_EQ(report.filesTotal, 2u);
  // The refusal has to come before the first write, or the disk would keep an empty folder or a
  // ROM without its save.
  EXPECT_EQ(EntriesOf(places.zipDir), Names{}) << "not even the saves folder is made";

  // A pak that stays home is no part of the set: image and EEPROM save fit.
  report = {};
  std::filesystem::remove(places.ramDir + "Glover.fla");
  Save(places.ramDir + "Glover.eep", 2048, 'e');
  // The pak is 204,800 bytes. Image and EEPROM save need 145,408 and fit, but counting the pak
  // would make 350,208 and refuse the transfer wrongly.
  Save(places.ramDir + "Glover.mpk", 200 * 1024, 'm');
  ToZip("EEP MPK");
  EXPECT_TRUE(report.Ok()) << report.problems[0].cause;
  EXPECT_EQ(report.filesDone, 2u);
  EXPECT_EQ(ReadFile(places.zipDir + "saves/Glover.sav"), std::string(2048, 'e'));
  EXPECT_EQ(NotedPaths(), Names{places.ramDir + "Glover.mpk"});
}

// The .sra is the newest but has 0 bytes, so it does not fit its kind. Of the two that fit, the
// .fla (age 100) is newer than the .eep (age 200) and becomes Glover.sav. The rest are noted,
// including the .zcc, which is no battery save at all.
TEST_F(SavesFolderTest, OfSeveralHomeSavesTheChosenOneGoesAndTheOthersAreTold) {
  Save(places.ramDir + "Glover.eep", 512, 'e', 200);
  Save(places.ramDir + "Glover.fla", 131072, 'f', 100);  // written last
  Save(places.ramDir + "Glover.sra", 0, 'r', 0);         // newest, but no save of its kind is empty
  Save(places.ramDir + "Glover.zcc", 10, 'c');
  ToZip("EEP FLA SRA ZCC");
  EXPECT_EQ(ReadFile(OnZip("saves/Glover.sav")), std::string(131072, 'f'));
  EXPECT_EQ(NotedPaths(),
            (Names{places.ramDir + "Glover.eep", places.ramDir + "Glover.sra", places.ramDir + "Glover.zcc"}));
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Glover.v64", "saves"}));  // nothing beside the ROM
}

TEST_F(SavesFolderTest, ToZipOnlyTakesTheListedSavesAndARowWithoutAnyCopiesTheRomAlone) {
  Save(places.ramDir + "Glover.eep", 512);
  // The .eep exists at home but is not listed, so it is neither copied nor noted: notes tell only
  // of listed files that stayed behind.
  ToZip("-");
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"Glover.v64"});
  EXPECT_TRUE(report.notes.empty());
  // An empty ROM path must leave the disk as it was.
  Transfer(TransferKind::kToZip, places, "", "", options);  // the placeholder row
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"Glover.v64"});
}

// By size, the 512 bytes from the disk would become Glover.eep. The file already at home decides
// instead, down to its spelling "glover.SRA", so no second save appears beside it. Its old 32,768
// bytes move to the backup folder before they are replaced.
TEST_F(SavesFolderTest, HomeUnderTheExtensionOfTheSaveAlreadyThereWithItsBackup) {
  WriteFile(places.zipDir + "Glover.v64", "rom image");
  Save(OnZip("saves/Glover.sav"), 512, 'd');
  Save(places.ramDir + "glover.SRA", 32768, 'h');  // the kind at home wins over the size's
  Home(TransferKind::kUpdateSaves);
  EXPECT_EQ(EntriesOf(places.ramDir), (Names{"backup", "glover.SRA"}));
  EXPECT_EQ(ReadFile(places.ramDir + "glover.SRA"), std::string(512, 'd'));
  const std::vector<SaveBackup> kept = ListBackups(places.ramDir, "glover");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept[0].path), std::string(32768, 'h'));
  EXPECT_TRUE(report.Ok());
  EXPECT_TRUE(report.notes.empty());
}

TEST_F(SavesFolderTest, WithoutAHomeSaveTheSizeNamesTheExtensionAndAnOddSizeIsRefused) {
  WriteFile(places.zipDir + "Glover.v64", "rom image");
  const struct {
    std::size_t bytes;
    const char* homeName;  // nullptr: refused
  } cases[] = {
      {512, "Glover.eep"},   {2048, "Glover.eep"},   {32768, "Glover.sra"},
      {98304, "Glover.sra"}, {131072, "Glover.fla"}, {1000, nullptr},
  };
  for (const auto& c : cases) {
    // The RAM directory is emptied for each case, because a save left from the one before would
    // name the extension: after the 2,048-byte case, the 32,768 bytes would land in Glover.eep
    // instead of Glover.sra.
    std::filesystem::remove_all(places.ramDir);
    std::filesystem::create_directory(places.ramDir);
    report = {};
    Save(OnZip("saves/Glover.sav"), c.bytes, 'd');
    Home(TransferKind::kUpdateSaves);
    EXPECT_TRUE(report.notes.empty()) << c.bytes;
    if (c.homeName == nullptr) {
      // A size no save type has cannot be brought into the home form: it stays on the disk, and both facts are told.
      EXPECT_EQ(EntriesOf(places.ramDir), Names{}) << c.bytes;
      ASSERT_EQ(report.problems.size(), 1u);
      EXPECT_EQ(report.problems[0].path, OnZip("saves/Glover.sav"));
      EXPECT_EQ(report.problems[0].cause.rfind("not copied home: its size, 1,000 bytes, fits no save type", 0), 0u)
          << report.problems[0].cause;
      // The checks below join homeName to a path, which must not happen with a null pointer.
      continue;
    }
    EXPECT_EQ(EntriesOf(places.ramDir), Names{c.homeName}) << c.bytes;
    EXPECT_EQ(ReadFile(places.ramDir + c.homeName), std::string(c.bytes, 'd'));
    EXPECT_TRUE(report.Ok());
  }
}

TEST_F(SavesFolderTest, FromZipBringsTheRomAndTheSaveAndAMissingSavesFolderCopiesNoSave) {
  WriteFile(places.zipDir + "Glover.v64", "rom image");
  // The home copy is removed so that its return proves the copy. It comes back to the category
  // folder, currentDir, and not to romDir itself.
  std::filesystem::remove(places.currentDir + "Glover.v64");
  Save(places.zipDir + "Glover.eep", 512, 'o');  // a save of the other layout beside the ROM
  Home(TransferKind::kFromZip);
  EXPECT_EQ(EntriesOf(places.currentDir), Names{"Glover.v64"});
  EXPECT_EQ(EntriesOf(places.ramDir), Names{});
  EXPECT_TRUE(report.Ok());

  // This call also makes the saves folder, so the second transfer finds a save where the first
  // found none.
  Save(OnZip("saves/Glover.sav"), 2048, 'd');
  Home(TransferKind::kFromZip);
  EXPECT_EQ(EntriesOf(places.ramDir), Names{"Glover.eep"});
  EXPECT_EQ(ReadFile(places.ramDir + "Glover.eep"), std::string(2048, 'd'));
}

TEST_F(SavesFolderTest, TheCaseVariantsOfSavesAreOneFolder) {
  WriteFile(places.zipDir + "Glover.v64", "rom image");
  WriteFile(places.zipDir + "Zool.v64", "rom image");
  Save(OnZip("SAVES/GLOVER.SAV"), 512, 'd');
  Save(places.ramDir + "Glover.eep", 512, 'h', 100);
  // Read from the spelling the card has, and written back over the same file.
  EXPECT_EQ(FindDiskSave(places.zipDir + "Glover.v64"), OnZip("SAVES/GLOVER.SAV"));
  Home(TransferKind::kUpdateSaves);
  EXPECT_EQ(ReadFile(places.ramDir + "Glover.eep"), std::string(512, 'd'));
  Save(places.ramDir + "Glover.eep", 512, 'n');
  ToZip("EEP");
  // A second folder "saves" beside "SAVES" would show here on a file system that tells case apart,
  // and so would a second file in the folder check below.
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Glover.v64", "SAVES", "Zool.v64"}));
  EXPECT_EQ(EntriesOf(OnZip("SAVES/")), Names{"GLOVER.SAV"});
  EXPECT_EQ(ReadFile(OnZip("SAVES/GLOVER.SAV")), std::string(512, 'n'));
}

TEST_F(SavesFolderTest, OfTwoSpellingsOfSavesTheSaveIsFoundWhereItLiesAndANewOneGoesToTheExactSpelling) {
  CS_POSIX_ONLY("two folder names that differ only in case cannot both exist on Windows");
  WriteFile(places.zipDir + "Glover.v64", "rom image");
  WriteFile(places.zipDir + "Zool.v64", "rom image");
  Save(OnZip("SAVES/GLOVER.SAV"), 512, 'd');
  std::filesystem::create_directory(places.zipDir + "saves");
  Save(OnZip("Saves/Zool.sav"), 512, 'z');
  // The exact spelling comes first although it would sort last by byte value; the other two follow
  // in that order. A new save goes to the first folder.
  EXPECT_EQ(SavesFolders(places.zipDir), (Names{OnZip("saves/"), OnZip("SAVES/"), OnZip("Saves/")}));
  EXPECT_EQ(FindDiskSave(places.zipDir + "Zool.v64"), OnZip("Saves/Zool.sav"));
  // An existing save keeps its place, even though a folder with the exact spelling exists. Mole
  // has no save yet, so its target is in "saves/".
  EXPECT_EQ(DiskSaveTarget(places.zipDir + "Glover.v64"), OnZip("SAVES/GLOVER.SAV"));
  EXPECT_EQ(DiskSaveTarget(places.zipDir + "Mole.v64"), OnZip("saves/Mole.sav"));
}

TEST_F(SavesFolderTest, TheZipListShowsSavForADiskSaveAndNeverTheFolderItself) {
  WriteFile(places.zipDir + "Glover.v64", std::string(64, '\0'));
  WriteFile(places.zipDir + "Zool.v64", std::string(64, '\0'));
  Save(places.zipDir + "Zool.eep", 512);  // the other layout's save is not this layout's
  Save(OnZip("saves/Glover.sav"), 512);
  WriteFile(OnZip("saves/Other.v64"), std::string(64, '\0'));  // not a ROM of the list
  // places is captured by reference, so the same lambda lists under the new layout after the
  // switch below. The map holds one entry for each file name, so a listed saves/Other.v64 would
  // add a key and fail the comparison.
  const auto filesColumn = [&] {
    std::map<std::string, std::string> byName;
    for (const RomRecord& row : ScanRomDirectory(places.zipDir, places)) byName[FileNamePart(row.path)] = row.sideFiles;
    return byName;
  };
  using Column = std::map<std::string, std::string>;
  EXPECT_EQ(filesColumn(), (Column{{"Glover.v64", "SAV"}, {"Zool.v64", "-"}}));
  // Reading a single record has to give the same column as the scan of the whole directory.
  EXPECT_EQ(ReadRomRecord(places.zipDir + "Glover.v64", places).sideFiles, "SAV");
  // Beside the ROM, the list shows the files beside it as ever.
  places.zipLayout = ZipLayout::kSavesBeside;
  EXPECT_EQ(filesColumn(), (Column{{"Glover.v64", "-"}, {"Zool.v64", "EEP"}}));
  EXPECT_EQ(ReadRomRecord(places.zipDir + "Glover.v64", places).sideFiles, "-");
}

// The fill letters tell the copies apart: 'b' beside the ROM, 'f' in the folder, 'h' at home. Each
// transfer may change only the copy its layout owns.
TEST_F(SavesFolderTest, SwitchingTheLayoutNeverTouchesTheOtherLayoutsSaves) {
  WriteFile(places.zipDir + "Glover.v64", "rom image");
  Save(places.zipDir + "Glover.eep", 512, 'b');  // beside the ROM
  Save(OnZip("saves/Glover.sav"), 512, 'f');     // in the folder
  Save(places.ramDir + "Glover.eep", 512, 'h');
  const auto diskUnchanged = [&] {
    EXPECT_EQ(ReadFile(places.zipDir + "Glover.eep"), std::string(512, 'b'));
    EXPECT_EQ(ReadFile(OnZip("saves/Glover.sav")), std::string(512, 'f'));
  };

  // The folder layout writes only its .sav: the one beside stays.
  ToZip("EEP");
  EXPECT_EQ(ReadFile(places.zipDir + "Glover.eep"), std::string(512, 'b'));
  EXPECT_EQ(ReadFile(OnZip("saves/Glover.sav")), std::string(512, 'h'));
  // The transfer has just put 'h' into the .sav, so 'f' is restored to make a write under the
  // other layout visible.
  Save(OnZip("saves/Glover.sav"), 512, 'f');

  // Beside the ROM, the .sav in the folder is neither read nor written.
  places.zipLayout = ZipLayout::kSavesBeside;
  Save(places.ramDir + "Glover.eep", 512, 'h');
  Transfer(TransferKind::kUpdateSaves, places, places.zipDir + "Glover.v64", "EEP", options);
  // 'b' proves that the save beside the ROM was read; 'f' would mean that the folder's was.
  EXPECT_EQ(ReadFile(places.ramDir + "Glover.eep"), std::string(512, 'b'));
  Save(places.zipDir + "Glover.eep", 512, 'b');
  // Home holds 'b' after the update, so it gets 'h' again before the way back to the disk is
  // tested.
  Save(places.ramDir + "Glover.eep", 512, 'h');
  ToZip("EEP");
  EXPECT_EQ(ReadFile(OnZip("saves/Glover.sav")), std::string(512, 'f'));
  Save(places.zipDir + "Glover.eep", 512, 'b');
  diskUnchanged();
}

}  // namespace
}  // namespace cs
