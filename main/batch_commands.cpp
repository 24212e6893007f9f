#include "main/batch_commands.h"

#include <vector>

#include "core/rom_record.h"
#include "core/transfer_progress.h"
#include "core/zip_transfers.h"
#include "main/background_transfer.h"
#include "main/error_report.h"
#include "main/main_window.h"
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

// The user's view of a transfer's report: every file not copied in one message, the count on the status line.
void ShowReport(MainWindow& window, const cs::OperationReport& report, bool cancelled) {
  if (cancelled) {
    window.ShowStatus("Transfer cancelled: " + std::to_string(report.filesDone) + " of " +
                      std::to_string(report.filesTotal) + " files copied.");
  }
  ReportProblems(cancelled ? "The transfer was cancelled. Not copied:" : "Not copied:", report);
}

// One zip-disk transfer per qualifying row of source, off the window's thread
// with the transfer panel up, then one fill of target from targetDir. The rows
// are read before the work starts: the worker never touches a control.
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
    options.report = &report;
    TransferRoms(kind, places, chosen, options);
  });
  // The files not copied are told even when the refill fails.
  try {
    window.FillRomGrid(targetDir, target);
  } catch (...) {
    ShowReport(window, report, progress.StopRequested());
    throw;
  }
  ShowReport(window, report, progress.StopRequested());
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
