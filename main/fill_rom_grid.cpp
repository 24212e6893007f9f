#include "main/fill_rom_grid.h"

#include <QWidget>
#include <limits>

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

}  // namespace

std::string FreeSpaceText(std::uint32_t megabits) { return std::to_string(megabits) + "Mb free"; }

void FillRomGrid(const FillContext& context, const std::string& dir, RomGrid& grid) {
  const cs::Places& places = context.places;
  context.zipFree = ZipFreeMbit(places);
  context.freeSpace.SetText(FromBytes(FreeSpaceText(context.zipFree)));

  grid.ResetToPlaceholder();
  grid.RepaintNow();
  if (dir.empty()) return;

  const std::vector<std::string> names = ListFiles(dir, kRomPatterns);
  if (names.empty()) return;

  WaitPanelScope wait(context.waitPanel, context.window);
  LazyDirectorySnapshot sideFiles(SideFileDirectoryFor(dir, places));
  std::vector<RomRecord> records = ScanRomFiles(dir, names, places, sideFiles);
  const std::vector<std::string> hints = SaveHints(dir, places, records, sideFiles);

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
    row.record = std::move(record);
  }
  grid.SetDataRows(std::move(rows));
  grid.SetCurrentRow(1);
  grid.SetMarked(1, true);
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
