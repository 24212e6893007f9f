#include "main/batch_commands.h"

#include "core/rom_record.h"
#include "core/transfer_progress.h"
#include "core/zip_transfers.h"
#include "main/background_transfer.h"
#include "main/main_window.h"
#include "main/operation_report_box.h"
#include "main/panels.h"
#include "main/transfer_panel.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

struct RowToTransfer {
  std::string path;
  std::string sideFiles;
};

// One zip-disk transfer per qualifying row of source, off the window's thread
// with the transfer panel up, then one fill of target from targetDir, then
// what was not done. The rows are read before the work starts: the worker
// never touches a control.
void RunTransfers(MainWindow& window, const RomGrid& source, RowChoice rows, TransferKind kind,
                  const std::string& targetDir, RomGrid& target) {
  const cs::Places places = window.state().places;
  std::vector<RowToTransfer> chosen;
  for (int row = 1; row < source.RowCount(); ++row) {
    if (rows == RowChoice::Every || source.IsMarked(row)) {
      const cs::RomRecord& rom = source.RecordAt(row);
      chosen.push_back({rom.path, rom.sideFiles});
    }
  }
  cs::TransferProgress progress;
  for (const RowToTransfer& row : chosen) progress.AddToTotal(TransferBytes(kind, places, row.path, row.sideFiles));
  if (transferPauseForTests.count() > 0) progress.SetPausePerBlock(transferPauseForTests);
  cs::OperationReport report;
  RunOffTheWindowThread(*window.controls().transferPanel, window.CommandControls(), progress, [&] {
    cs::TransferOptions options;
    options.observer = &progress;
    for (const RowToTransfer& row : chosen) {
      if (progress.StopRequested()) {
        ++report.filesTotal;
        report.Add(row.path, "not transferred: the transfer was cancelled");
        continue;
      }
      report.Merge(Transfer(kind, places, row.path, row.sideFiles, options));
    }
  });
  // The files not copied are told even when the refill fails.
  const bool cancelled = progress.StopRequested();
  try {
    window.FillRomGrid(targetDir, target);
  } catch (...) {
    ShowOperationReport(window, report, cancelled);
    throw;
  }
  ShowOperationReport(window, report, cancelled);
}

}  // namespace

std::chrono::milliseconds transferPauseForTests{0};

void CopyMarkedToZip(MainWindow& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.romList, RowChoice::Marked, TransferKind::ToZip, window.state().places.zipDir, *c.zipList);
}

void CopyMarkedFromZip(MainWindow& window) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipList, RowChoice::Marked, TransferKind::FromZip, window.state().places.currentDir,
               *c.romList);
}

void UpdateSavesFromZip(MainWindow& window, RowChoice rows) {
  const MainControls& c = window.controls();
  RunTransfers(window, *c.zipList, rows, TransferKind::UpdateSaves, window.state().places.currentDir, *c.romList);
}

}  // namespace cs::gui
