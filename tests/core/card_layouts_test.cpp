// The layouts of one save per ROM on a fixture card, with saves converted
// between the home forms and the cartridge's: ".sav" beside the ROM, the
// EverDrive's ED64/gamedata folder at the card's root, and the saves folder
// with a mupen64plus home.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "core/platform/paths.h"
#include "core/rom/rom_scan.h"
#include "core/saves/save_backups.h"
#include "core/saves/save_conversion.h"
#include "core/saves/save_type.h"
#include "core/transfers/save_comparison.h"
#include "core/transfers/zip_deletion.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::Exists;
using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

// Bytes that tell every position apart.
std::string Pattern(std::size_t bytes, unsigned seed) {
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>((i * 13 + seed + i / 241) & 0xFF);
  return out;
}

std::string Reversed4(std::string bytes) {
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) std::reverse(bytes.begin() + at, bytes.begin() + at + 4);
  return bytes;
}

// The fixture card: the collection at home, ZipDir a folder "N64/" of the card.
class CardLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places.romDir = dir.MakeDir("roms");
    places.currentDir = places.romDir;
    places.ramDir = dir.MakeDir("ram");
    card = dir.MakeDir("card");
    places.zipDir = dir.MakeDir("card/N64");
    options.now = 1700000000;
  }
  // A ROM whose homebrew header names its save type (nibble of byte 0x3F).
  void Rom(const std::string& path, unsigned char saveNibble) {
    test::RomImage image;
    image.cartridgeId = "ED";
    std::string header = test::RomHeader(image);
    header[0x3F] = static_cast<char>(saveNibble << 4);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, header + std::string(4096, 'R'));
  }
  // A file dated a minute after the one saved before it, all of them in the
  // past: the dates tell the order of the writes, whatever the clock does
  // between two of them.
  void Save(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, bytes);
    savedAt += std::chrono::minutes(1);
    std::filesystem::last_write_time(path, savedAt);
  }
  OperationReport ToZip(const std::string& base, const std::string& sideFiles) {
    return Transfer(TransferKind::kToZip, places, places.romDir + base + ".z64", sideFiles, options);
  }
  OperationReport Home(const std::string& base) {
    return Transfer(TransferKind::kUpdateSaves, places, places.zipDir + base + ".z64", "SAV", options);
  }
  std::string Card(const std::string& relative) const { return card + test::Native(relative); }
  std::vector<SaveState> States() {
    std::vector<SaveState> states;
    for (const DiskRomComparison& rom : CompareDiskWithHome(places)) {
      for (const SaveComparison& save : rom.saves) states.push_back(save.state);
    }
    return states;
  }

  test::TempDir dir;
  Places places;
  std::string card;
  TransferOptions options;
  std::filesystem::file_time_type savedAt = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
};

TEST_F(CardLayoutsTest, SavBesideTakesA4KbitEepromFromMupen64plusAtItsExactSizeAndBringsItBackWithItsTail) {
  places.zipLayout = ZipLayout::kSavBeside;
  places.homeSaves = HomeSaveForm::kMupen64plus;
  Rom(places.romDir + "Mole.z64", 1);  // EEPROM 4 Kbit
  const std::string home = Pattern(2048, 3);
  Save(places.ramDir + "Mole.eep", home);

  EXPECT_EQ(TransferBytes(TransferKind::kToZip, places, places.romDir + "Mole.z64", "EEP"), 64u + 4096u + 512u);
  const OperationReport there = ToZip("Mole", "EEP");
  EXPECT_TRUE(there.Ok()) << there.problems[0].cause;
  EXPECT_EQ(there.filesDone, 2u);
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Mole.sav", "Mole.z64"}));
  EXPECT_EQ(ReadFile(places.zipDir + "Mole.sav"), home.substr(0, 512));
  EXPECT_EQ(States(), std::vector<SaveState>{SaveState::kSame}) << "converted one way and back, the save is the same";
  EXPECT_EQ(ScanRomDirectory(places.zipDir, places).at(0).sideFiles, "SAV");

  // Played on the cart: the 512 bytes come home, the home file's other 1,536 stay, the old save is kept.
  std::string played = Pattern(512, 9);
  Save(places.zipDir + "Mole.sav", played);
  EXPECT_EQ(States(), std::vector<SaveState>{SaveState::kNewerOnDisk});
  const OperationReport back = Home("Mole");
  EXPECT_TRUE(back.Ok()) << back.problems[0].cause;
  EXPECT_EQ(ReadFile(places.ramDir + "Mole.eep"), played + home.substr(512));
  const std::vector<SaveBackup> kept = ListBackups(places.ramDir, "Mole");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(kept[0].path), home);
  // Brought home again unchanged: the home file holds those bytes already, so no second backup.
  EXPECT_TRUE(Home("Mole").Ok());
  EXPECT_EQ(ListBackups(places.ramDir, "Mole").size(), 1u);
  EXPECT_EQ(States(), std::vector<SaveState>{SaveState::kSame});
}

TEST_F(CardLayoutsTest, EverDriveKeepsEachSaveInGamedataAtTheCardsRootInTheCartridgesOrder) {
  places.zipLayout = ZipLayout::kEverDrive;
  places.homeSaves = HomeSaveForm::kMupen64plus;
  std::filesystem::create_directories(Card("ED64"));  // the menu's folder marks the card's root
  WriteFile(Card("ED64/OS64.v64"), "menu");
  Rom(places.romDir + "Zelda.z64", 5);  // FlashRAM
  Rom(places.romDir + "Mario.z64", 3);  // SRAM 256 Kbit
  const std::string flash = Pattern(131072, 1);
  const std::string sram = Pattern(32768, 2);
  Save(places.ramDir + "Zelda.fla", flash);
  Save(places.ramDir + "Mario.sra", sram);
  Save(places.ramDir + "Mario.mpk", "pak");

  const OperationReport zelda = ToZip("Zelda", "FLA");
  const OperationReport mario = ToZip("Mario", "SRA MPK");
  ASSERT_TRUE(zelda.Ok()) << zelda.problems[0].cause;
  ASSERT_TRUE(mario.Ok()) << mario.problems[0].cause;
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Mario.z64", "Zelda.z64"}));
  EXPECT_EQ(EntriesOf(Card("ED64/gamedata/")), (Names{"Mario.srm", "Zelda.fla"}));
  EXPECT_EQ(ReadFile(Card("ED64/gamedata/Zelda.fla")), Reversed4(flash));
  EXPECT_EQ(ReadFile(Card("ED64/gamedata/Mario.srm")), Reversed4(sram));
  // The report warns of the save the cart writes back at its next start.
  ASSERT_EQ(zelda.notes.size(), 1u);
  EXPECT_EQ(zelda.notes[0].path, Card("ED64/gamedata/Zelda.fla"));
  EXPECT_NE(zelda.notes[0].cause.find("game played last"), std::string::npos);
  EXPECT_EQ(mario.notes.size(), 2u) << "the pak stays at home, told";

  // The zip list and the comparison find them there.
  std::map<std::string, std::string> files;
  for (const RomRecord& row : ScanRomDirectory(places.zipDir, places)) files[FileNamePart(row.path)] = row.sideFiles;
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"Mario.z64", "SRM"}, {"Zelda.z64", "FLA"}}));
  EXPECT_EQ(States(), (std::vector<SaveState>{SaveState::kSame, SaveState::kSame}));

  // Home again: the home form, the home file's name.
  Save(Card("ED64/gamedata/Mario.srm"), Reversed4(Pattern(32768, 5)));
  EXPECT_TRUE(Home("Mario").Ok());
  EXPECT_EQ(ReadFile(places.ramDir + "Mario.sra"), Pattern(32768, 5));
  // Without a home save, an EverDrive .srm comes home as .sra.
  std::filesystem::remove(places.ramDir + "Mario.sra");
  EXPECT_TRUE(Home("Mario").Ok());
  EXPECT_EQ(ReadFile(places.ramDir + "Mario.sra"), Pattern(32768, 5));

  // A delete takes the save from gamedata, kept first as a backup when home differs.
  Save(places.ramDir + "Zelda.fla", Pattern(131072, 8));
  const std::vector<ZipFileToDelete> toDelete = ZipFilesOfRom(places, places.zipDir + "Zelda.z64");
  ASSERT_EQ(toDelete.size(), 2u);
  EXPECT_EQ(toDelete[1].path, Card("ED64/gamedata/Zelda.fla"));
  EXPECT_EQ(toDelete[1].homeSave, places.ramDir + "Zelda.fla");
  EXPECT_TRUE(DeleteFromZipDisk(places, toDelete, options.now).Ok());
  EXPECT_EQ(EntriesOf(Card("ED64/gamedata/")), Names{"Mario.srm"});
  EXPECT_EQ(ListBackups(places.ramDir, "Zelda").size(), 1u);
  EXPECT_TRUE(Exists(Card("ED64/OS64.v64")));
}

TEST_F(CardLayoutsTest, EverDriveRefusesASecondRomOfOneBaseNameAndMakesItsFolderOnACardWithoutIt) {
  places.zipLayout = ZipLayout::kEverDrive;
  std::filesystem::create_directories(Card("ED64"));
  Rom(places.romDir + "Mole.z64", 2);
  Save(places.ramDir + "Mole.eep", Pattern(2048, 4));
  Rom(Card("Other/MOLE.v64"), 2);  // the same base in another folder: one save for both

  const OperationReport refused = ToZip("Mole", "EEP");
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_EQ(refused.problems[0].path, places.romDir + "Mole.z64");
  EXPECT_NE(refused.problems[0].cause.find(Card("Other/MOLE.v64")), std::string::npos) << refused.problems[0].cause;
  EXPECT_EQ(EntriesOf(places.zipDir), Names{});
  EXPECT_EQ(EntriesOf(Card("ED64/")), Names{});

  // Once the other is gone the ROM goes, and gamedata is made; the console's form is copied as it is.
  std::filesystem::remove(Card("Other/MOLE.v64"));
  const OperationReport copied = ToZip("Mole", "EEP");
  EXPECT_TRUE(copied.Ok()) << copied.problems[0].cause;
  EXPECT_EQ(ReadFile(Card("ED64/gamedata/Mole.eep")), Pattern(2048, 4));
}

TEST_F(CardLayoutsTest, EverDriveDeleteKeepsTheSaveThatAnotherRomOfTheSameNameOnTheCardStillUses) {
  places.zipLayout = ZipLayout::kEverDrive;
  std::filesystem::create_directories(Card("ED64/gamedata"));
  Rom(places.zipDir + "Mole.z64", 2);
  Rom(Card("Other/MOLE.v64"), 2);  // the menu loads ED64/gamedata/Mole.eep for this one too
  Save(Card("ED64/gamedata/Mole.eep"), Pattern(2048, 4));

  for (const std::vector<ZipFileToDelete>& files :
       {ZipFilesOfRom(places, places.zipDir + "Mole.z64"), ZipFilesToDeleteAll(places)}) {
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, places.zipDir + "Mole.z64");
  }
  EXPECT_TRUE(DeleteFromZipDisk(places, ZipFilesToDeleteAll(places), options.now).Ok());
  EXPECT_EQ(EntriesOf(places.zipDir), Names{});
  EXPECT_EQ(ReadFile(Card("ED64/gamedata/Mole.eep")), Pattern(2048, 4));

  // With the last ROM of that name gone from the card, its save goes too (kept at home first).
  Rom(places.zipDir + "Mole.z64", 2);
  std::filesystem::remove(Card("Other/MOLE.v64"));
  const std::vector<ZipFileToDelete> last = ZipFilesOfRom(places, places.zipDir + "Mole.z64");
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1].path, Card("ED64/gamedata/Mole.eep"));
}

TEST_F(CardLayoutsTest, ASaveOfAnotherTypeThanTheGamesStaysWhereItIsAndIsToldWithBothFacts) {
  places.zipLayout = ZipLayout::kSavesFolder;
  Rom(places.romDir + "Mole.z64", 1);  // EEPROM 4 Kbit
  Save(places.ramDir + "Mole.sra", Pattern(32768, 1));
  const OperationReport report = ToZip("Mole", "SRA");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].path, places.ramDir + "Mole.sra");
  EXPECT_EQ(report.problems[0].cause,
            "not copied to the zip disk: its size, 32,768 bytes, is that of SRAM 256 Kbit, but the game keeps EEPROM 4 "
            "Kbit (by the ROM's header; 512 bytes)");
  EXPECT_EQ(report.filesDone, 1u) << "the ROM goes";
  EXPECT_EQ(report.filesTotal, 2u);
  EXPECT_EQ(EntriesOf(places.zipDir), Names{"Mole.z64"});

  // And back: a card save of the wrong size does not replace the home save.
  Save(places.zipDir + test::Native("saves/Mole.sav"), Pattern(2048, 2));
  Save(places.ramDir + "Mole.eep", Pattern(512, 3));
  std::filesystem::remove(places.ramDir + "Mole.sra");
  const OperationReport back = Home("Mole");
  ASSERT_EQ(back.problems.size(), 1u);
  EXPECT_EQ(back.problems[0].path, places.zipDir + test::Native("saves/Mole.sav"));
  EXPECT_NE(back.problems[0].cause.find("2,048 bytes"), std::string::npos);
  EXPECT_EQ(ReadFile(places.ramDir + "Mole.eep"), Pattern(512, 3));
}

TEST_F(CardLayoutsTest, SavesFolderWithAMupen64plusHomeReversesSramWordsBothWays) {
  places.zipLayout = ZipLayout::kSavesFolder;
  places.homeSaves = HomeSaveForm::kMupen64plus;
  Rom(places.romDir + "Mario.z64", 3);
  const std::string home = Pattern(32768, 6);
  Save(places.ramDir + "Mario.sra", home);
  ASSERT_TRUE(ToZip("Mario", "SRA").Ok());
  EXPECT_EQ(ReadFile(places.zipDir + test::Native("saves/Mario.sav")), Reversed4(home));
  EXPECT_EQ(States(), std::vector<SaveState>{SaveState::kSame});
  // The beside layout copies the bytes as they are, whatever the home form.
  places.zipLayout = ZipLayout::kSavesBeside;
  ASSERT_TRUE(ToZip("Mario", "SRA").Ok());
  EXPECT_EQ(ReadFile(places.zipDir + "Mario.sra"), home);
}

}  // namespace
}  // namespace cs
