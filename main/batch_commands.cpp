#include "main/batch_commands.h"

#include <QFrame>

#include "core/zip_transfers.h"
#include "main/mainunit.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// The fills of a batch show and hide the panel themselves; this keeps it up
// for the walk and makes sure no way out of the batch leaves it standing.
class WaitPanelShown {
 public:
  explicit WaitPanelShown(TMain& window) : window_(window) {
    window_.controls().wait->show();
    window_.repaint();
  }
  ~WaitPanelShown() { window_.controls().wait->hide(); }
  WaitPanelShown(const WaitPanelShown&) = delete;
  WaitPanelShown& operator=(const WaitPanelShown&) = delete;

 private:
  TMain& window_;
};

}  // namespace

void RunBatch(TMain& window, const RomGrid& source, RowChoice rows,
              const std::function<void(const std::string& path, const std::string& sideFiles)>& call,
              const std::function<void()>& refill) {
  WaitPanelShown wait(window);
  for (int row = 1; row < source.RowCount(); ++row) {
    if (rows == RowChoice::Every || source.IsMarked(row)) call(source.Cell(7, row), source.Cell(3, row));
  }
  refill();
}

namespace {

using Transfer = void (*)(const cs::Places&, const std::string& path, const std::string& sideFiles);

// A batch of one zip-disk transfer per row, then one fill of target from targetDir.
void RunTransfers(TMain& window, const RomGrid& source, RowChoice rows, Transfer transfer,
                  const std::string& targetDir, RomGrid& target) {
  const cs::Places& places = window.state().places;
  RunBatch(
      window, source, rows,
      [&](const std::string& path, const std::string& sideFiles) { transfer(places, path, sideFiles); },
      [&] { window.FillRomGrid(targetDir, target); });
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
