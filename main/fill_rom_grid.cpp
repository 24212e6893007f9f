#include "main/fill_rom_grid.h"

#include <QWidget>
#include <set>

#include "core/files/file_listing.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/rom/rom_record.h"
#include "core/rom/rom_scan.h"
#include "core/text/fields.h"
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
  for (const RomRecord& record : grid.rows().Records()) {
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

// Reads the records of names in dir and writes one row per record. It tells
// only of damaged files not in damagedBefore (those the list showed before),
// so the refills after each command do not repeat the same message.
void FillRomRows(const FillContext& context, const std::string& dir, const std::vector<std::string>& names,
                 const std::set<std::string>& damagedBefore, RomGrid& grid) {
  const cs::Places& places = context.places;
  if (names.empty()) return;

  std::vector<FileProblem> damagedNow;
  {
    WaitPanelScope wait(context.waitPanel, context.window);
    LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
    std::vector<RomRecord> records = ScanRomFiles(dir, names, places, sideFiles);
    std::vector<std::string> hints = ZipListSaveHints(dir, places, records, sideFiles);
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
  zipGrid.rows().SetFilesHints(ZipListSaveHints(places.zipDir, places, zipGrid.rows().Records(), sideFiles));
}

void FillRomGrid(const FillContext& context, const std::string& dir, RomGrid& grid) {
  const std::set<std::string> damagedBefore = DamagedFilesShown(grid);
  if (!ResetForFill(context, dir, grid)) return;
  FillRomRows(context, dir, ListFiles(dir, kRomPatterns), damagedBefore, grid);
}

void FillRomGrid(const FillContext& context, const std::string& dir, const std::vector<std::string>& romNames,
                 RomGrid& grid) {
  const std::set<std::string> damagedBefore = DamagedFilesShown(grid);
  if (!ResetForFill(context, dir, grid)) return;
  FillRomRows(context, dir, romNames, damagedBefore, grid);
}

}  // namespace cs::gui
