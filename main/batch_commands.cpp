#include "main/batch_commands.h"

#include "core/rom_record.h"
#include "core/zip_transfers.h"
#include "main/main_window.h"
#include "main/operation_report_box.h"
#include "main/panels.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

using Transfer = cs::OperationReport (*)(const cs::Places&, const std::string& path, const std::string& sideFiles);

// One zip-disk transfer per qualifying row of source, then one fill of target
// from targetDir, then what was not done. The fill shows and hides the wait
// panel itself; the scope keeps it up for the walk before it.
void RunTransfers(MainWindow& window, const RomGrid& source, RowChoice rows, Transfer transfer,
                  const std::string& targetDir, RomGrid& target) {
  const cs::Places& places = window.state().places;
  cs::OperationReport report;
  {
    WaitPanelScope wait(window.controls().waitPanel, &window);
    for (int row = 1; row < source.RowCount(); ++row) {
      if (rows == RowChoice::Every || source.IsMarked(row)) {
        const RomRecord& rom = source.RecordAt(row);
        report.Merge(transfer(places, rom.path, rom.sideFiles));
      }
    }
    window.FillRomGrid(targetDir, target);
  }
  ShowOperationReport(window, report);
}

}  // namespace

void CopyMarkedToZip(MainWindow& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.romList, RowChoice::Marked, &CopyRomToZip, window.state().places.zipDir, *c.zipList);
}

void CopyMarkedFromZip(MainWindow& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipList, RowChoice::Marked, &CopyRomFromZip, window.state().places.currentDir, *c.romList);
}

void UpdateSavesFromZip(MainWindow& window, RowChoice rows) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipList, rows, &UpdateSaves, window.state().places.currentDir, *c.romList);
}

}  // namespace cs::gui
