#include "main/batch_commands.h"

#include <vector>

#include "core/rom/rom_record.h"
#include "core/transfers/transfer_progress.h"
#include "core/transfers/zip_transfers.h"
#include "main/operation_report_box.h"
#include "main/rom_lists.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// The ROMs of the qualifying rows of source, top to bottom.
std::vector<cs::RomRecord> ChosenRoms(const RomGrid& source, RowChoice rows) {
  return rows == RowChoice::Every ? source.AllRecords() : source.MarkedRecords();
}

// One zip-disk transfer per qualifying row of the list it starts from (the ROM
// list for a copy to the disk, the zip list otherwise), off the window's thread,
// then one fill of the list whose directory changed, then what was not done.
// The rows are read before the work starts: the worker never touches a control.
void RunTransfers(RomLists& lists, TransferKind kind, RowChoice rows) {
  const bool toZip = kind == TransferKind::ToZip;
  lists.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  const cs::Places places = lists.places();
  const std::vector<cs::RomRecord> chosen = ChosenRoms(toZip ? lists.romList() : lists.zipList(), rows);
  cs::TransferProgress progress;
  progress.AddToTotal(TransferBytes(kind, places, chosen));
  if (transferPauseForTests.count() > 0) progress.SetPausePerBlock(transferPauseForTests);
  cs::OperationReport report;
  lists.RunTransfer(progress, [&] {
    cs::TransferOptions options;
    options.observer = &progress;
    TransferRoms(kind, places, chosen, report, options);
  });
  // The files not copied are told even when the refill fails.
  const bool cancelled = progress.StopRequested();
  try {
    if (toZip) {
      lists.RefillZipList();
    } else {
      lists.RefillRomList();
    }
  } catch (...) {
    ShowOperationReport(lists, report, cancelled);
    throw;
  }
  ShowOperationReport(lists, report, cancelled);
}

}  // namespace

std::chrono::milliseconds transferPauseForTests{0};

void CopyMarkedToZip(RomLists& lists) { RunTransfers(lists, TransferKind::ToZip, RowChoice::Marked); }

void CopyMarkedFromZip(RomLists& lists) { RunTransfers(lists, TransferKind::FromZip, RowChoice::Marked); }

void UpdateSavesFromZip(RomLists& lists, RowChoice rows) { RunTransfers(lists, TransferKind::UpdateSaves, rows); }

}  // namespace cs::gui
