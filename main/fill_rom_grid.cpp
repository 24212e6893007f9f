#include "main/fill_rom_grid.h"

#include <QWidget>
#include <algorithm>
#include <iterator>
#include <set>

#include "core/files/file_listing.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_record.h"
#include "core/rom/rom_scan.h"
#include "core/text/fields.h"
#include "core/transfers/categories.h"
#include "core/transfers/save_comparison.h"
#include "core/transfers/zip_transfers.h"
#include "main/operation_report_box.h"
#include "main/romgrid/rom_grid.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

// The damaged files whose "Error !" rows grid shows, before a fill replaces them.
std::set<std::string> DamagedFilesShown(const RomGrid& grid) {
  std::set<std::string> paths;
  for (const RomRecord& record : grid.Rows().Records()) {
    if (IsDamaged(record)) paths.insert(record.path);
  }
  return paths;
}

}  // namespace

std::string FreeSpaceText(std::uint32_t megabits) { return std::to_string(megabits) + "Mb free"; }

namespace {

// Refreshes the free space and empties grid; true when there is a directory to fill it from.
bool ResetForFill(const FillContext& context, const std::string& dir, RomGrid& grid) {
  const bool diskPresent = ZipDiskPresent(context.places);
  context.zipFree = diskPresent ? ZipFreeMbit(context.places) : 0;
  ShowZipDriveSpace(context.zipDrive, context.freeSpace, diskPresent, FromBytes(FreeSpaceText(context.zipFree)),
                    QString::fromLatin1(kNoZipDiskText));
  grid.ShowRecords({});  // the old rows go before the new ones are read
  grid.RepaintNow();
  return !dir.empty();
}

// A directory and the names of its ROM files, held by the caller: a list of
// 100,000 names copied once more would weigh on the fill's peak memory.
struct RomFilesOf {
  const std::string& dir;
  const std::vector<std::string>& names;
};

// Reads the records of the ROM files of each directory, in that order, and
// writes one row per record. It tells only of damaged files not in
// damagedBefore (those the list showed before), so the refills after each
// command do not repeat the same message.
void FillRomRows(const FillContext& context, const std::vector<RomFilesOf>& listed,
                 const std::set<std::string>& damagedBefore, RomGrid& grid) {
  const cs::Places& places = context.places;
  if (std::all_of(listed.begin(), listed.end(), [](const RomFilesOf& one) { return one.names.empty(); })) return;

  std::vector<FileProblem> damagedNow;
  {
    WaitPanelScope wait(context.waitPanel, context.window);
    std::vector<RomRecord> records;
    std::vector<std::string> hints;
    for (const RomFilesOf& one : listed) {
      if (one.names.empty()) continue;
      LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(one.dir, places));
      std::vector<RomRecord> dirRecords = ScanRomFiles(one.dir, one.names, places, sideFiles);
      std::vector<std::string> dirHints = ZipListSaveHints(one.dir, places, dirRecords, sideFiles);
      // Save states only where every row has one (the zip list is one directory).
      if (dirHints.size() == dirRecords.size() && hints.size() == records.size()) {
        hints.insert(hints.end(), std::make_move_iterator(dirHints.begin()), std::make_move_iterator(dirHints.end()));
      } else {
        hints.clear();
      }
      records.insert(records.end(), std::make_move_iterator(dirRecords.begin()),
                     std::make_move_iterator(dirRecords.end()));
    }
    for (FileProblem& damaged : DamagedFiles(records)) {
      if (damagedBefore.count(damaged.path) == 0) damagedNow.push_back(std::move(damaged));
    }
    // The records move into the list: no copy of them, no cells beside them.
    grid.ShowRecords(std::move(records), std::move(hints));
  }
  ShowDamagedFiles(damagedNow);
}

}  // namespace

void RefreshSaveHints(const cs::Places& places, RomGrid& zipGrid) {
  if (zipGrid.RowCount() == 0 || !fs::DirectoryExists(places.zipDir)) return;
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(places.zipDir, places));
  zipGrid.Rows().SetFilesHints(ZipListSaveHints(places.zipDir, places, zipGrid.Rows().Records(), sideFiles));
}

void FillRomGrid(const FillContext& context, const std::string& dir, RomGrid& grid) {
  const std::set<std::string> damagedBefore = DamagedFilesShown(grid);
  if (!ResetForFill(context, dir, grid)) return;
  // The rows come in order by their records: the listing's own order will do.
  const std::vector<std::string> names = ListFilesUnordered(dir, kRomPatterns);
  FillRomRows(context, {{dir, names}}, damagedBefore, grid);
}

void FillRomGrid(const FillContext& context, const std::string& dir, const std::vector<std::string>& romNames,
                 RomGrid& grid) {
  const std::set<std::string> damagedBefore = DamagedFilesShown(grid);
  if (!ResetForFill(context, dir, grid)) return;
  FillRomRows(context, {{dir, romNames}}, damagedBefore, grid);
}

void FillAllCategories(const FillContext& context, const std::string& romDir, RomGrid& grid) {
  const std::set<std::string> damagedBefore = DamagedFilesShown(grid);
  if (!ResetForFill(context, romDir, grid)) return;
  const std::vector<std::string> dirs = AllCategoryDirectories(romDir);
  std::vector<std::vector<std::string>> names;
  names.reserve(dirs.size());
  for (const std::string& dir : dirs) names.push_back(ListFilesUnordered(dir, kRomPatterns));
  std::vector<RomFilesOf> listed;
  for (std::size_t i = 0; i < dirs.size(); ++i) listed.push_back({dirs[i], names[i]});
  FillRomRows(context, listed, damagedBefore, grid);
}

}  // namespace cs::gui
