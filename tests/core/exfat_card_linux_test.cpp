// The transfers on a real exFAT card (see tests/support/exfat_card.h): whole
// sets, names in another letter case, the card's coarse dates, the modes it
// makes up, the fit check on a card filled to the byte, and a card pulled at
// any point of a transfer (also on a tmpfs, for a system without FUSE).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_sets.h"
#include "core/files/operation_report.h"
#include "core/platform/copy_progress.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/saves/save_backups.h"
#include "core/text/fields.h"
#include "core/transfers/save_comparison.h"
#include "core/transfers/zip_transfers.h"
#include "tests/support/exfat_card.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/test_support.h"

namespace cs {
namespace {

using test::EntriesOf;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using Names = std::vector<std::string>;

constexpr std::uint64_t kCardBytes = 16u << 20;
constexpr std::uint32_t kCluster = 4096;

// A small ROM image of its own bytes (exFAT has no sparse files).
void WriteSmallRom(const std::string& path, const std::string& name, std::uint64_t size = 8192) {
  test::RomImage image;
  image.name = name;
  image.size = size;
  std::string bytes = test::RomHeader(image);
  bytes.resize(size, static_cast<char>(name.size()));
  WriteFile(path, bytes);
}

// Places whose zip disk is an exFAT card mounted at tmp/zip/.
class ExfatCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    places = test::MakePlaces(tmp);
    card.emplace(places.zipDir, kCardBytes, kCluster);
    if (card->Mounted()) {
      ASSERT_TRUE(ZipDiskPresent(places));
    }
  }

  std::string StateOf(const std::string& saveName) {
    for (const DiskRomComparison& rom : CompareDiskWithHome(places)) {
      for (const SaveComparison& save : rom.saves) {
        if (save.saveName == saveName) return SaveStateText(save.state);
      }
    }
    return "not compared";
  }

  TempDir tmp;
  Places places;
  std::optional<test::ExfatCard> card;
};

TEST_F(ExfatCardTest, WholeSetsGoToTheCardAndComeBackInBothLayouts) {
  CS_REQUIRE_CARD(*card);
  WriteSmallRom(places.romDir + "Dr. Mario.z64", "DR MARIO");
  WriteSmallRom(places.romDir + "Glover (USA).z64", "GLOVER");
  WriteFile(places.ramDir + "Glover (USA).eep", std::string(512, 'e'));
  WriteFile(places.ramDir + "Glover (USA).mpk", std::string(32768, 'm'));

  EXPECT_TRUE(CopyRomToZip(places, places.romDir + "Glover (USA).z64", "EEP MPK").Ok());
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"Glover (USA).eep", "Glover (USA).mpk", "Glover (USA).z64"}));
  EXPECT_EQ(ReadFile(places.zipDir + "Glover (USA).mpk"), std::string(32768, 'm'));

  places.zipLayout = ZipLayout::kSavesFolder;
  const OperationReport folder = CopyRomToZip(places, places.romDir + "Glover (USA).z64", "EEP MPK");
  EXPECT_TRUE(folder.Ok());
  EXPECT_EQ(ReadFile(places.zipDir + "saves/Glover (USA).sav"), std::string(512, 'e'));

  // Played on the console: the card's saves come home, the old ones kept as backups.
  WriteFile(places.zipDir + "saves/Glover (USA).sav", std::string(512, 'p'));
  EXPECT_TRUE(UpdateSaves(places, places.zipDir + "Glover (USA).z64", "SAV").Ok());
  EXPECT_EQ(ReadFile(places.ramDir + "Glover (USA).eep"), std::string(512, 'p'));
  EXPECT_EQ(ListBackups(places.ramDir, "Glover (USA)").size(), 1u);

  places.zipLayout = ZipLayout::kSavesBeside;
  std::filesystem::remove(places.romDir + "Glover (USA).z64");
  EXPECT_TRUE(CopyRomFromZip(places, places.zipDir + "Glover (USA).z64", "EEP MPK").Ok());
  EXPECT_EQ(ReadFile(places.romDir + "Glover (USA).z64"), ReadFile(places.zipDir + "Glover (USA).z64"));
}

// The card keeps one name for names that differ only in case; a copy replaces
// the file of the other case where it lies, under its name, on either side.
TEST_F(ExfatCardTest, ANameInAnotherCaseIsTheSameFileAndKeepsItsSpelling) {
  CS_REQUIRE_CARD(*card);
  WriteSmallRom(places.romDir + "game.z64", "GAME");
  WriteFile(places.ramDir + "game.eep", "home save");
  WriteFile(places.zipDir + "GAME.EEP", "card save");
  WriteFile(places.zipDir + "Game.Z64", "old image");

  EXPECT_TRUE(CopyRomToZip(places, places.romDir + "game.z64", "EEP").Ok());
  EXPECT_EQ(EntriesOf(places.zipDir), (Names{"GAME.EEP", "Game.Z64"}));
  EXPECT_EQ(ReadFile(places.zipDir + "game.eep"), "home save");

  WriteFile(places.zipDir + "game.EEP", "played save");
  EXPECT_TRUE(UpdateSaves(places, places.zipDir + "Game.Z64", "EEP").Ok());
  EXPECT_EQ(EntriesOf(places.ramDir), (Names{"backup", "game.eep"}));
  EXPECT_EQ(ReadFile(places.ramDir + "game.eep"), "played save");

  // The saves folder in the spelling another system gave it (a save of a size the menu loads).
  places.zipLayout = ZipLayout::kSavesFolder;
  const std::string eeprom(512, 'p');
  WriteFile(places.ramDir + "game.eep", eeprom);
  std::filesystem::create_directory(places.zipDir + "SAVES");
  WriteFile(places.zipDir + "SAVES/GAME.SAV", "menu's save");
  EXPECT_TRUE(CopyRomToZip(places, places.romDir + "game.z64", "EEP").Ok());
  EXPECT_EQ(EntriesOf(places.zipDir + "SAVES"), Names{"GAME.SAV"});
  EXPECT_EQ(ReadFile(places.zipDir + "SAVES/GAME.SAV"), eeprom);
}

// exFAT keeps times in 10 ms steps at best (FUSE's exFAT: whole seconds):
// a save copied either way is "same" however its time was cut, no backup is
// made of an equal save, and a later change on either side is told the right way.
TEST_F(ExfatCardTest, CoarseDatesNeverFlipTheComparison) {
  CS_REQUIRE_CARD(*card);
  using Clock = std::filesystem::file_time_type::clock;
  const auto second = std::chrono::time_point_cast<std::chrono::seconds>(Clock::now() - std::chrono::hours(48));
  WriteSmallRom(places.romDir + "game.z64", "GAME");
  for (const int milliseconds : {0, 10, 990, 1500, 1999}) {
    SCOPED_TRACE(milliseconds);
    const Clock::time_point written = second + std::chrono::milliseconds(milliseconds);
    WriteFile(places.ramDir + "game.eep", "save " + std::to_string(milliseconds));
    std::filesystem::last_write_time(places.ramDir + "game.eep", written);

    ASSERT_TRUE(CopyRomToZip(places, places.romDir + "game.z64", "EEP").Ok());
    EXPECT_LE(std::filesystem::last_write_time(places.zipDir + "game.eep"), written) << "the card's time was cut";
    EXPECT_EQ(StateOf("game.eep"), "same");
    ASSERT_TRUE(UpdateSaves(places, places.zipDir + "game.z64", "EEP").Ok());
    EXPECT_EQ(ListBackups(places.ramDir, "game").size(), 0u) << "an equal save is no change";
    EXPECT_EQ(StateOf("game.eep"), "same");

    // Changed at home a second later (the same length), then on the card later still.
    WriteFile(places.ramDir + "game.eep", "SAVE " + std::to_string(milliseconds));
    std::filesystem::last_write_time(places.ramDir + "game.eep", written + std::chrono::seconds(1));
    EXPECT_EQ(StateOf("game.eep"), "newer at home");
    WriteFile(places.zipDir + "game.eep", "Save " + std::to_string(milliseconds));
    std::filesystem::last_write_time(places.zipDir + "game.eep", written + std::chrono::seconds(4));
    EXPECT_EQ(StateOf("game.eep"), "newer on disk");
    std::filesystem::remove_all(places.ramDir + "backup");
  }
}

// The card reports every file as 0777; what comes home gets the user's default mode.
TEST_F(ExfatCardTest, SavesFromTheCardGetTheUsersDefaultMode) {
  CS_REQUIRE_CARD(*card);
  WriteSmallRom(places.zipDir + "game.z64", "GAME");
  WriteFile(places.zipDir + "game.eep", "card save");
  WriteFile(places.zipDir + "game.mpk", "card pak");
  ASSERT_EQ(test::ModeOf(places.zipDir + "game.eep") & 0777, 0777u) << "the card's own report";
  for (const unsigned mask : {022u, 077u}) {
    SCOPED_TRACE(mask);
    std::filesystem::remove_all(places.ramDir);
    std::filesystem::remove(places.romDir + "game.z64");
    std::filesystem::create_directory(places.ramDir);
    OperationReport report;
    {
      const test::UserMask userMask(mask);
      report = CopyRomFromZip(places, places.zipDir + "game.z64", "EEP MPK");
    }
    ASSERT_TRUE(report.Ok());
    for (const std::string& file : {places.romDir + "game.z64", places.ramDir + "game.eep", places.ramDir + "game.mpk"})
      EXPECT_EQ(test::ModeOf(file), 0666u & ~mask) << file;
  }
}

// --- the fit check on a card filled to the byte ---

struct FitCase {
  const char* what;
  ZipLayout layout;
  std::uint64_t romBytes;
  std::int64_t clustersBesideNeed;  // free clusters against what the set needs
  bool copied;
};

// A new saves folder takes a cluster, and the directory that gets the new
// names may grow by one: a set is started only when all of that is free.
TEST_F(ExfatCardTest, ASetIsStartedOnlyWhenItsClustersAndFoldersAreFree) {
  CS_REQUIRE_CARD(*card);
  // ROM of 8 clusters and a byte (9), a 512-byte save (1): beside the ROM
  // they need 10 and a cluster for the root that grows, in a new saves folder
  // also one for the folder.
  const FitCase cases[] = {
      {"beside, all free", ZipLayout::kSavesBeside, 8 * kCluster + 1, 0, true},
      {"beside, one cluster short", ZipLayout::kSavesBeside, 8 * kCluster + 1, -1, false},
      {"new saves folder, all free", ZipLayout::kSavesFolder, 8 * kCluster + 1, 0, true},
      {"new saves folder, room for the files alone", ZipLayout::kSavesFolder, 8 * kCluster + 1, -2, false},
      {"new saves folder, one cluster short", ZipLayout::kSavesFolder, 8 * kCluster + 1, -1, false},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : EntriesOf(places.zipDir)) {
      if (name != "filler.bin") std::filesystem::remove_all(places.zipDir + name);
    }
    places.zipLayout = c.layout;
    WriteSmallRom(places.romDir + "game.z64", "GAME", c.romBytes);
    WriteFile(places.ramDir + "game.eep", std::string(512, 's'));
    const std::uint64_t need = (c.layout == ZipLayout::kSavesFolder ? 12 : 11) * std::uint64_t{kCluster};
    ASSERT_TRUE(card->LeaveAvailable(need + c.clustersBesideNeed * std::int64_t{kCluster}));

    const OperationReport report = CopyRomToZip(places, places.romDir + "game.z64", "EEP");
    const Names onCard = EntriesOf(places.zipDir);
    if (c.copied) {
      EXPECT_TRUE(report.Ok()) << (report.Ok() ? "" : report.problems[0].cause);
      EXPECT_EQ(report.filesDone, 2u);
      // Measured: the root did not need its cluster here; the set never needs more.
      EXPECT_LE(card->AvailableBytes(), std::uint64_t{kCluster});
    } else {
      ASSERT_EQ(report.problems.size(), 1u);
      EXPECT_EQ(report.problems[0].path, places.romDir + "game.z64");
      EXPECT_EQ(report.problems[0].cause.rfind("no space left on the zip disk: needs ", 0), 0u)
          << report.problems[0].cause;
      EXPECT_EQ(onCard, Names{"filler.bin"}) << "half a set, or its folder, on the card";
    }
  }
}

// Figures that would read alike in megabytes are given to the byte.
TEST_F(ExfatCardTest, ARefusalShowsFiguresThatDiffer) {
  CS_REQUIRE_CARD(*card);
  places.zipLayout = ZipLayout::kSavesFolder;
  // 1,521 clusters of image, one of save, one for the new folder, one for the root: 6,242,304 bytes.
  WriteSmallRom(places.romDir + "game.z64", "GAME", 1521 * std::uint64_t{kCluster});
  WriteFile(places.ramDir + "game.eep", std::string(512, 's'));
  ASSERT_TRUE(card->LeaveAvailable(1523 * std::uint64_t{kCluster}));
  const OperationReport report = CopyRomToZip(places, places.romDir + "game.z64", "EEP");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0].cause, "no space left on the zip disk: needs 6,242,304 bytes, 6,238,208 free");
}

// --- a card pulled at any point of a transfer ---

// Counts what a copy tells (each file's start and each block) and runs an action at one of those points.
class PullAtEvent : public CopyObserver {
 public:
  PullAtEvent(int at, std::function<void()> action) : at_(at), action_(std::move(action)) {}
  void FileStarted(const std::string&, std::uint64_t) override { Tell(); }
  bool BlockCopied(std::uint64_t) override {
    Tell();
    return true;
  }
  bool StopRequested() const override { return false; }
  int Events() const { return events_; }

 private:
  void Tell() {
    if (events_++ == at_ && action_) std::exchange(action_, nullptr)();
  }
  int at_;
  std::function<void()> action_;
  int events_ = 0;
};

enum class CardKind { kExfat, kTmpfs, kPlainFolder };

// The card a pull test runs on: the exFAT image; a tmpfs (umount -l: the open
// file goes on, its folder does not); or, without root, a plain folder that
// is deleted with everything in it.
class PullableCard {
 public:
  PullableCard(CardKind kind, const std::string& dir) : dir_(dir) {
    if (kind == CardKind::kExfat) exfat_ = std::make_unique<test::ExfatCard>(dir, 8u << 20);
    if (kind == CardKind::kTmpfs) tmpfs_ = std::make_unique<test::ScratchVolume>(dir, "8m");
  }
  bool Mounted() const { return exfat_ ? exfat_->Mounted() : !tmpfs_ || tmpfs_->Mounted(); }
  std::string WhyNot() const { return exfat_ ? exfat_->WhyNot() : tmpfs_ ? tmpfs_->WhyNot() : std::string(); }
  void Pull() {
    if (exfat_) {
      exfat_->Pull();
    } else if (tmpfs_) {
      tmpfs_->Pull();
    } else {
      std::filesystem::remove_all(dir_);
    }
  }

 private:
  std::string dir_;
  std::unique_ptr<test::ExfatCard> exfat_;
  std::unique_ptr<test::ScratchVolume> tmpfs_;
};

struct PullRun {
  OperationReport report;
  int events = 0;
  std::vector<FileCopy> files;  // what the transfer was to copy
  bool skipped = false;
  std::string whyNot;
};

const char* KindName(TransferKind kind) {
  switch (kind) {
    case TransferKind::kToZip: return "to-zip";
    case TransferKind::kFromZip: return "from-zip";
    case TransferKind::kUpdateSaves: return "update-saves";
  }
  return "";
}

// Two ROMs with a battery save and a controller pak each, transferred as the
// window and the command line do; the card pulled at event pullAt (before
// the transfer for -1, never for a larger number than it has).
PullRun TransferPulledAt(CardKind cardKind, TransferKind kind, int pullAt) {
  PullRun run;
  TempDir tmp;
  Places places = test::MakePlaces(tmp);
  PullableCard card(cardKind, places.zipDir);
  if (!card.Mounted()) {
    run.skipped = true;
    run.whyNot = card.WhyNot();
    return run;
  }
  EXPECT_TRUE(ZipDiskPresent(places));
  const bool toZip = kind == TransferKind::kToZip;
  const std::string from = toZip ? places.romDir : places.zipDir;
  const std::string savesFrom = toZip ? places.ramDir : places.zipDir;
  const std::string to = toZip ? places.zipDir : places.romDir;
  const std::string savesTo = toZip ? places.zipDir : places.ramDir;
  std::vector<RomRecord> roms;
  for (const std::string base : {"a", "b"}) {
    WriteSmallRom(from + base + ".z64", base == "a" ? "ALPHA" : "BRAVO");
    WriteFile(savesFrom + base + ".eep", std::string(512, base[0]));
    WriteFile(savesFrom + base + ".mpk", std::string(32768, base[0]));
    roms.push_back(ReadRomRecord(from + base + ".z64", places));
    EXPECT_EQ(roms.back().sideFiles, "EEP MPK");
    if (kind != TransferKind::kUpdateSaves) run.files.push_back({from + base + ".z64", to + base + ".z64"});
    for (const char* ext : {".eep", ".mpk"}) run.files.push_back({savesFrom + base + ext, savesTo + base + ext});
  }
  std::vector<std::string> expected;  // the bytes each file should arrive with
  for (const FileCopy& file : run.files) expected.push_back(ReadFile(file.source));

  PullAtEvent observer(pullAt, [&] { card.Pull(); });
  if (pullAt < 0) card.Pull();
  TransferOptions options;
  options.observer = &observer;
  TransferRoms(kind, places, roms, run.report, options);
  run.events = observer.Events();

  // Each file is either whole where it went or in the report (by its path on either side); never both.
  for (std::size_t i = 0; i < run.files.size(); ++i) {
    const FileCopy& file = run.files[i];
    const bool reported =
        std::any_of(run.report.problems.begin(), run.report.problems.end(), [&](const FileProblem& p) {
          return CompareIgnoringCase(p.path, file.source) == 0 || CompareIgnoringCase(p.path, file.target) == 0;
        });
    if (toZip) continue;  // what reached the card cannot be read back once it is gone
    const bool arrived = test::Exists(file.target) && ReadFile(file.target) == expected[i];
    EXPECT_NE(arrived, reported) << file.source
                                 << (arrived ? " arrived and is reported" : " is neither done nor reported");
    if (!arrived) {
      EXPECT_FALSE(test::Exists(file.target)) << file.target << " holds part of a copy";
    }
  }
  if (toZip && pullAt < run.events && test::Exists(places.zipDir)) {
    EXPECT_EQ(EntriesOf(places.zipDir), Names{}) << "written into the empty mount point of the pulled card";
  }
  return run;
}

class PulledCardTest : public ::testing::TestWithParam<CardKind> {};

TEST_P(PulledCardTest, EveryFileNotDoneIsReportedWhereverThePullComes) {
  const CardKind card = GetParam();
  for (const TransferKind kind : {TransferKind::kToZip, TransferKind::kFromZip, TransferKind::kUpdateSaves}) {
    SCOPED_TRACE(KindName(kind));
    const PullRun whole = TransferPulledAt(card, kind, 1 << 20);
    if (whole.skipped) GTEST_SKIP() << whole.whyNot;
    ASSERT_TRUE(whole.report.Ok()) << whole.report.problems[0].path << ": " << whole.report.problems[0].cause;
    ASSERT_EQ(whole.report.filesDone, whole.files.size());
    for (int at = -1; at < whole.events; ++at) {
      SCOPED_TRACE("pulled at event " + std::to_string(at) + " of " + std::to_string(whole.events));
      const PullRun run = TransferPulledAt(card, kind, at);
      const OperationReport& report = run.report;
      EXPECT_EQ(report.filesTotal, run.files.size());
      EXPECT_EQ(report.filesDone + report.problems.size(), run.files.size()) << "each file done or reported, once";
      // Only the last block's pull may come after everything was read or written.
      // Nothing reaches a card after its pull; a copy from it may still read what the system holds of it.
      if (at < 0 || kind == TransferKind::kToZip) {
        EXPECT_FALSE(report.Ok()) << "exit 0 with the card gone";
      }
      EXPECT_EQ(report.Ok(), report.filesDone == run.files.size());
      for (const FileProblem& problem : report.problems) EXPECT_FALSE(problem.cause.empty()) << problem.path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OnACard, PulledCardTest,
                         ::testing::Values(CardKind::kExfat, CardKind::kTmpfs, CardKind::kPlainFolder),
                         [](const ::testing::TestParamInfo<CardKind>& info) {
                           return info.param == CardKind::kExfat   ? "exFAT"
                                  : info.param == CardKind::kTmpfs ? "tmpfs"
                                                                   : "deletedFolder";
                         });

}  // namespace
}  // namespace cs
