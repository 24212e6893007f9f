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
  return rows == RowChoice::kEvery ? source.AllRecords() : source.MarkedRecords();
}

// One zip-disk transfer per qualifying row of the list it starts from (the ROM
// list for a copy to the disk, the zip list otherwise), off the window's thread,
// then one fill of the list whose directory changed, then what was not done.
// The rows are read before the work starts: the worker never touches a control.
void RunTransfers(RomLists& lists, TransferKind kind, RowChoice rows) {
  const bool toZip = kind == TransferKind::kToZip;
  lists.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  const cs::Places places = lists.Places();
  const std::vector<cs::RomRecord> chosen = ChosenRoms(toZip ? lists.RomList() : lists.ZipList(), rows);
  cs::TransferProgress progress;
  progress.AddToTotal(TransferBytes(kind, places, chosen));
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

void CopyMarkedToZip(RomLists& lists) { RunTransfers(lists, TransferKind::kToZip, RowChoice::kMarked); }

void CopyMarkedFromZip(RomLists& lists) { RunTransfers(lists, TransferKind::kFromZip, RowChoice::kMarked); }

void UpdateSavesFromZip(RomLists& lists, RowChoice rows) { RunTransfers(lists, TransferKind::kUpdateSaves, rows); }

}  // namespace cs::gui
