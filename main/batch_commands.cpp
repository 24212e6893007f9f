#include "main/batch_commands.h"

#include <vector>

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

// The ROMs of the qualifying rows of source, from row 1 downwards.
std::vector<cs::RomRecord> ChosenRoms(const RomGrid& source, RowChoice rows) {
  std::vector<cs::RomRecord> roms;
  for (int row = 1; row < source.RowCount(); ++row) {
    if (rows == RowChoice::Every || source.IsMarked(row)) roms.push_back(source.RecordAt(row));
  }
  return roms;
}

// One zip-disk transfer per qualifying row of source, off the window's thread
// with the transfer panel up, then one fill of target from targetDir, then
// what was not done. The rows are read before the work starts: the worker
// never touches a control.
void RunTransfers(MainWindow& window, const RomGrid& source, RowChoice rows, TransferKind kind,
                  const std::string& targetDir, RomGrid& target) {
  const cs::Places places = window.state().places;
  const std::vector<cs::RomRecord> chosen = ChosenRoms(source, rows);
  cs::TransferProgress progress;
  progress.AddToTotal(TransferBytes(kind, places, chosen));
  if (transferPauseForTests.count() > 0) progress.SetPausePerBlock(transferPauseForTests);
  cs::OperationReport report;
  RunOffTheWindowThread(*window.controls().transferPanel, window.CommandControls(), progress, [&] {
    cs::TransferOptions options;
    options.observer = &progress;
    TransferRoms(kind, places, chosen, report, options);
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
