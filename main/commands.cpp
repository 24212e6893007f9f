#include "main/commands.h"

#include <QDialog>
#include <QMessageBox>
#include <ctime>
#include <vector>

#include "core/files/file_sets.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"
#include "core/transfers/flash_cart_menus.h"
#include "core/transfers/rom_rename.h"
#include "core/transfers/zip_deletion.h"
#include "dialogs/about_window.h"
#include "dialogs/config_dialog.h"
#include "dialogs/details_window.h"
#include "dialogs/input_box.h"
#include "main/background_transfer.h"
#include "main/batch_commands.h"
#include "main/command_triggers.h"
#include "main/error_report.h"
#include "main/operation_report_box.h"
#include "main/rom_lists.h"
#include "main/romgrid/rom_grid.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

// What "Delete all" removes and keeps, told before the user answers.
constexpr const char* kDeleteAllExplained =
    "The ROMs of the zip list go with their saves and other files of their names. Folders, files of no ROM and the "
    "flash cart's menu program stay. A save that differs from the one at home, or has none there, is kept as a save "
    "backup first.";

}  // namespace

QMessageBox* NewDeleteAllQuestion(QWidget* parent) {
  auto* box =
      new QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"),
                      QStringLiteral("Delete all Files on Zipdrive ?"), QMessageBox::Yes | QMessageBox::No, parent);
  box->setInformativeText(QString::fromUtf8(kDeleteAllExplained));
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::No);  // the close box answers the same
  return box;
}

MainCommands::MainCommands(RomLists& lists, DetailsWindow& details, ConfigDialog& conf, AboutWindow& about,
                           QWidget* dialogParent, QObject* parent)
    : QObject(parent), lists_(lists), details_(details), conf_(conf), about_(about) {
  confirm_ = [dialogParent] {
    std::unique_ptr<QMessageBox> box(NewDeleteAllQuestion(dialogParent));
    return box->exec() == QMessageBox::Yes;
  };
  askText_ = [dialogParent](const QString& caption, const QString& prompt, const QString& text) {
    return InputBox::Ask(dialogParent, caption, prompt, text);
  };
  runDialog_ = [](QDialog& dialog) { return dialog.exec(); };
}

void MainCommands::Connect(CommandTriggers& triggers) {
  // Guarded like every handler of the main window: an error ends the command
  // and is shown, and the drive watch waits while a command (or its dialog) runs.
  const auto guarded = [this](void (MainCommands::*handler)()) {
    return [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); };
  };
  triggers.OnCommand(Command::kCopyToZip, this, guarded(&MainCommands::CopyToZip));
  triggers.OnCommand(Command::kRename, this, guarded(&MainCommands::RenameRom));
  triggers.OnCommand(Command::kToggleDetails, this, guarded(&MainCommands::ToggleDetails));
  triggers.OnCommand(Command::kShowDetails, this, guarded(&MainCommands::ShowDetails));
  triggers.OnCommand(Command::kUpdateMarked, this, guarded(&MainCommands::UpdateMarked));
  triggers.OnCommand(Command::kDeleteOnZip, this, guarded(&MainCommands::DeleteOnZip));
  triggers.OnCommand(Command::kUpdateAll, this, guarded(&MainCommands::UpdateAll));
  triggers.OnCommand(Command::kDeleteAllOnZip, this, guarded(&MainCommands::DeleteAllOnZip));
  triggers.OnCommand(Command::kOpenConfig, this, guarded(&MainCommands::OpenConfig));
  triggers.OnCommand(Command::kOpenAbout, this, guarded(&MainCommands::OpenAbout));
  connect(&lists_.RomList(), &RomGrid::RowClicked, this, guarded(&MainCommands::RomListClicked));
  // The details window stays usable during a transfer (its event loop runs on).
  details_.SetTransferCheck(&TransferRunning);
}

void MainCommands::CopyToZip() { CopyMarkedToZip(lists_); }

void MainCommands::UpdateMarked() { UpdateSavesFromZip(lists_, RowChoice::kMarked); }

void MainCommands::UpdateAll() { UpdateSavesFromZip(lists_, RowChoice::kEvery); }

void MainCommands::DeleteZipFiles(const std::vector<ZipFileToDelete>& files, const QString& doneMessage) {
  if (files.empty()) return;
  lists_.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  const cs::OperationReport report = DeleteFromZipDisk(lists_.Places(), files, std::time(nullptr));
  try {
    lists_.RefillZipList();
  } catch (...) {
    // The deletes are done whatever the refill met: what they could not do is
    // shown before the refill's own error.
    ShowOperationReport(lists_, report);
    throw;
  }
  ShowOperationReport(lists_, report);
  if (report.Ok()) lists_.ShowStatusText(doneMessage);
}

void MainCommands::DeleteOnZip() {
  const RomRecord* current = lists_.ZipList().CurrentRecord();
  if (current == nullptr) return;
  const RomRecord& rom = *current;
  if (IsFlashCartMenuName(FileNamePart(rom.path))) {
    lists_.ShowStatus("\"" + FileNamePart(rom.path) + "\" is the flash cart's menu program: it stays on the disk.");
    return;
  }
  // The image in either form and the ROM's saves in the zip-disk layout in use.
  // The name as the list shows it: Shift-JIS on Japanese cartridges.
  DeleteZipFiles(ZipFilesOfRom(lists_.Places(), rom.path),
                 QStringLiteral("Rom \"") + FromHeaderName(Trim(rom.name), IsJapaneseCartridge(rom)) +
                     QStringLiteral("\" on Zip deleted."));
}

void MainCommands::DeleteAllOnZip() {
  if (!confirm_()) return;
  if (lists_.ZipList().RowCount() == 0) {
    lists_.ShowStatus("No Roms on Zip !!!");
    return;
  }
  // The files of every ROM of the root and their disk saves; files of no
  // ROM, the flash cart's menu, hidden and system files and folders stay.
  DeleteZipFiles(ZipFilesToDeleteAll(lists_.Places()), QStringLiteral("All Files on Zip deleted."));
}

void MainCommands::RenameRom() {
  const RomRecord* current = lists_.RomList().CurrentRecord();
  const std::string romPath = current != nullptr ? current->path : std::string();
  const std::optional<QString> typed = askText_(
      QStringLiteral("Rename"), QStringLiteral("Enter new filename for this ROM"), FromBytes(BaseNameOf(romPath)));
  if (!typed) return;
  lists_.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  const std::string newBase = ToBytes(*typed);
  RomRename renamed;
  try {
    renamed = RenameRomEverywhere(lists_.Places(), romPath, newBase);
  } catch (...) {
    lists_.RefillRomList();  // the ROM image may be renamed already: no row may keep the old path
    throw;
  }
  if (renamed.refused) {
    lists_.ShowStatus("Rename refused: \"" + newBase + "\" is not a valid file name.");
    return;
  }
  lists_.RefillRomList();
  ShowOperationReport(lists_, renamed.report);
}

void MainCommands::ToggleDetails() {
  details_.setVisible(!details_.isVisible());
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::ShowDetails() {
  details_.show();
  details_.raise();
  details_.ShowRomDetails();
}

void MainCommands::RomListClicked() {
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::OpenConfig() {
  if (runDialog_(conf_) != QDialog::Accepted) return;
  lists_.ShowNewPlaces();
}

void MainCommands::OpenAbout() { runDialog_(about_); }

}  // namespace cs::gui
