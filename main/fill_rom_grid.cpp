#include "main/fill_rom_grid.h"

#include <QWidget>
#include <limits>
#include <set>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/flash_cart_menus.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_reader.h"
#include "core/rom_record.h"
#include "core/rom_scan.h"
#include "core/save_comparison.h"
#include "core/zip_transfers.h"
#include "dialogs/common/text_bytes.h"
#include "main/operation_report_box.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// For the zip list: per record, the states of its saves when some differ from
// home, from the fill's one listing of the disk and one of RamDir. Empty for
// the ROM list, or when there is no home to compare with.
std::vector<std::string> SaveHints(const std::string& dir, const Places& places, const std::vector<RomRecord>& records,
                                   LazyDirectorySnapshot& sideFiles) {
  std::vector<std::string> hints;
  if (!EqualsIgnoringCase(dir, places.zipDir) || EqualsIgnoringCase(places.zipDir, places.ramDir) ||
      !fs::DirectoryExists(places.ramDir)) {
    return hints;
  }
  const DirectorySnapshot home(places.ramDir);
  for (const std::vector<SaveComparison>& saves : CompareRecordSaves(records, places, sideFiles, home)) {
    hints.push_back(AnySaveDiffers(saves) ? SaveStatesText(saves) : std::string());
  }
  return hints;
}

// The damaged files whose "Error !" rows grid shows, before a fill replaces them.
std::set<std::string> DamagedFilesShown(const RomGrid& grid) {
  std::set<std::string> paths;
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (IsDamaged(grid.RecordAt(row))) paths.insert(grid.RecordAt(row).path);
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
  grid.ResetToPlaceholder();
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
    const std::vector<std::string> hints = SaveHints(dir, places, records, sideFiles);
    for (FileProblem& damaged : DamagedFiles(records)) {
      if (damagedBefore.count(damaged.path) == 0) damagedNow.push_back(std::move(damaged));
    }

    std::vector<RomRow> rows;
    rows.reserve(records.size());
    for (RomRecord& record : records) {
      RomRow& row = rows.emplace_back();
      row.cells[0] = Trim(record.name);
      row.flag = FlagKindFor(Trim(record.country));
      row.cells[2] = PadLeft(SizeText(record), 3);
      // The menu is no game: its row says so, and no delete takes it.
      row.cells[3] = IsFlashCartMenuName(FileNamePart(record.path)) ? "MENU" : Trim(record.sideFiles);
      // The path stays a cell: a sort on a heading breaks ties by the cells to the right.
      row.cells[7] = record.path;
      row.filesHint = hints.empty() ? std::string() : hints[rows.size() - 1];
      if (IsDamaged(record)) row.rowHint = FileNamePart(record.path) + ": " + record.damage;
      row.record = std::move(record);
    }
    grid.SetDataRows(std::move(rows));
    grid.SetCurrentRow(1);
    grid.SetMarked(1, true);
  }
  ShowDamagedFiles(damagedNow);
}

}  // namespace

void RefreshSaveHints(const cs::Places& places, RomGrid& zipGrid) {
  if (zipGrid.IsPlaceholderOnly() || !fs::DirectoryExists(places.zipDir)) return;
  std::vector<RomRecord> records;
  records.reserve(static_cast<std::size_t>(zipGrid.RowCount() - 1));
  for (int row = 1; row < zipGrid.RowCount(); ++row) records.push_back(zipGrid.RecordAt(row));
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(places.zipDir, places));
  const std::vector<std::string> hints = SaveHints(places.zipDir, places, records, sideFiles);
  for (int row = 1; row < zipGrid.RowCount(); ++row) {
    zipGrid.SetFilesHint(row, hints.empty() ? std::string() : hints[static_cast<std::size_t>(row - 1)]);
  }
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

long long SizeCellValue(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return 0;
  constexpr long long kMaxMagnitude = -static_cast<long long>(std::numeric_limits<std::int32_t>::min());
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > kMaxMagnitude) return 0;
  }
  if (!negative && value > std::numeric_limits<std::int32_t>::max()) return 0;
  return negative ? -value : value;
}

std::optional<QColor> SizeCellColour(const std::string& text, std::uint32_t zipFree) {
  if (SizeCellValue(text) > static_cast<long long>(zipFree)) return QColor(kMaroon);
  return std::nullopt;
}

}  // namespace cs::gui
