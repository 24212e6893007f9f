#include "main/batch_commands.h"

#include <vector>

#include "core/rom_record.h"
#include "core/zip_transfers.h"
#include "main/main_window.h"
#include "main/panels.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// The ROMs of the qualifying rows of source, from row 1 downwards.
std::vector<RomRecord> ChosenRoms(const RomGrid& source, RowChoice rows) {
  std::vector<RomRecord> roms;
  for (int row = 1; row < source.RowCount(); ++row) {
    if (rows == RowChoice::Every || source.IsMarked(row)) roms.push_back(source.RecordAt(row));
  }
  return roms;
}

// One zip-disk transfer per qualifying row of source, then one fill of target
// from targetDir. The fill shows and hides the wait panel itself; the scope
// keeps it up for the walk before it.
void RunTransfers(MainWindow& window, const RomGrid& source, RowChoice rows, ZipTransfer transfer,
                  const std::string& targetDir, RomGrid& target) {
  WaitPanelScope wait(window.controls().waitPanel, &window);
  TransferRoms(window.state().places, transfer, ChosenRoms(source, rows));
  window.FillRomGrid(targetDir, target);
}

}  // namespace

void CopyMarkedToZip(MainWindow& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.romList, RowChoice::Marked, ZipTransfer::ToZip, window.state().places.zipDir, *c.zipList);
}

void CopyMarkedFromZip(MainWindow& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipList, RowChoice::Marked, ZipTransfer::FromZip, window.state().places.currentDir, *c.romList);
}

void UpdateSavesFromZip(MainWindow& window, RowChoice rows) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipList, rows, ZipTransfer::UpdateSaves, window.state().places.currentDir, *c.romList);
}

}  // namespace cs::gui
