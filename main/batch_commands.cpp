#include "main/batch_commands.h"

#include "core/zip_transfers.h"
#include "main/mainunit.h"
#include "main/panels.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

using Transfer = void (*)(const cs::Places&, const std::string& path, const std::string& sideFiles);

// One zip-disk transfer per qualifying row of source, then one fill of target
// from targetDir. The fill shows and hides the wait panel itself; the scope
// keeps it up for the walk before it.
void RunTransfers(TMain& window, const RomGrid& source, RowChoice rows, Transfer transfer,
                  const std::string& targetDir, RomGrid& target) {
  const cs::Places& places = window.state().places;
  WaitPanelScope wait(window.controls().wait, &window);
  for (int row = 1; row < source.RowCount(); ++row) {
    if (rows == RowChoice::Every || source.IsMarked(row)) transfer(places, source.Cell(7, row), source.Cell(3, row));
  }
  window.FillRomGrid(targetDir, target);
}

}  // namespace

void CopyMarkedToZip(TMain& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.romgrid, RowChoice::Marked, &CopyRomToZip, window.state().places.zipDir, *c.zipgrid);
}

void CopyMarkedFromZip(TMain& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipgrid, RowChoice::Marked, &CopyRomFromZip, window.state().places.currentDir, *c.romgrid);
}

void UpdateSavesFromZip(TMain& window, RowChoice rows) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipgrid, rows, &UpdateSaves, window.state().places.currentDir, *c.romgrid);
}

}  // namespace cs::gui
