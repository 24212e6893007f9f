#include "main/batch_commands.h"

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

struct RowToTransfer {
  std::string path;
  std::string sideFiles;
};

// The user's view of a transfer's report: every file not copied in one message, the count on the status line.
void ShowReport(MainWindow& window, const cs::OperationReport& report, bool cancelled) {
  if (cancelled) {
    window.ShowStatus("Transfer cancelled: " + std::to_string(report.filesDone) + " of " +
                      std::to_string(report.filesTotal) + " files copied.");
  }
  if (report.ok()) return;
  std::string message = cancelled ? "The transfer was cancelled. Not copied:" : "Not copied:";
  for (const cs::FileProblem& problem : report.problems) message += "\n" + problem.path + ": " + problem.cause;
  ReportError(message);
}

// One zip-disk transfer per qualifying row of source, off the window's thread
// with the transfer panel up, then one fill of target from targetDir. The rows
// are read before the work starts: the worker never touches a control.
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
    options.report = &report;
    for (const RowToTransfer& row : chosen) {
      if (progress.StopRequested()) {
        report.Add(row.path, "not transferred: the transfer was cancelled");
        continue;
      }
      Transfer(kind, places, row.path, row.sideFiles, options);
    }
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
