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
  triggers.OnCommand(Command::CopyToZip, this, guarded(&MainCommands::copyToZip));
  triggers.OnCommand(Command::Rename, this, guarded(&MainCommands::renameRom));
  triggers.OnCommand(Command::ToggleDetails, this, guarded(&MainCommands::toggleDetails));
  triggers.OnCommand(Command::ShowDetails, this, guarded(&MainCommands::showDetails));
  triggers.OnCommand(Command::UpdateMarked, this, guarded(&MainCommands::updateMarked));
  triggers.OnCommand(Command::DeleteOnZip, this, guarded(&MainCommands::deleteOnZip));
  triggers.OnCommand(Command::UpdateAll, this, guarded(&MainCommands::updateAll));
  triggers.OnCommand(Command::DeleteAllOnZip, this, guarded(&MainCommands::deleteAllOnZip));
  triggers.OnCommand(Command::OpenConfig, this, guarded(&MainCommands::openConfig));
  triggers.OnCommand(Command::OpenAbout, this, guarded(&MainCommands::openAbout));
  connect(&lists_.romList(), &RomGrid::rowClicked, this, guarded(&MainCommands::romListClicked));
  // The details window stays usable during a transfer (its event loop runs on).
  details_.SetTransferCheck(&TransferRunning);
}

void MainCommands::copyToZip() { CopyMarkedToZip(lists_); }

void MainCommands::updateMarked() { UpdateSavesFromZip(lists_, RowChoice::Marked); }

void MainCommands::updateAll() { UpdateSavesFromZip(lists_, RowChoice::Every); }

void MainCommands::DeleteOnZip(const std::vector<ZipFileToDelete>& files, const QString& doneMessage) {
  if (files.empty()) return;
  lists_.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  const cs::OperationReport report = DeleteFromZipDisk(lists_.places(), files, std::time(nullptr));
  try {
    lists_.RefillZipList();
  } catch (...) {
    // The deletes are done whatever the refill met: what they could not do is
    // shown before the refill's own error.
    ShowOperationReport(lists_, report);
    throw;
  }
  ShowOperationReport(lists_, report);
  if (report.ok()) lists_.ShowStatusText(doneMessage);
}

void MainCommands::deleteOnZip() {
  const RomRecord* current = lists_.zipList().CurrentRecord();
  if (current == nullptr) return;
  const RomRecord& rom = *current;
  if (IsFlashCartMenuName(FileNamePart(rom.path))) {
    lists_.ShowStatus("\"" + FileNamePart(rom.path) + "\" is the flash cart's menu program: it stays on the disk.");
    return;
  }
  // The image in either form and the ROM's saves in the zip-disk layout in use.
  // The name as the list shows it: Shift-JIS on Japanese cartridges.
  DeleteOnZip(ZipFilesOfRom(lists_.places(), rom.path), QStringLiteral("Rom \"") +
                                                            FromHeaderName(Trim(rom.name), IsJapaneseCartridge(rom)) +
                                                            QStringLiteral("\" on Zip deleted."));
}

void MainCommands::deleteAllOnZip() {
  if (!confirm_()) return;
  if (lists_.zipList().RowCount() == 0) {
    lists_.ShowStatus("No Roms on Zip !!!");
    return;
  }
  // The files of every ROM of the root and their disk saves; files of no
  // ROM, the flash cart's menu, hidden and system files and folders stay.
  DeleteOnZip(ZipFilesToDeleteAll(lists_.places()), QStringLiteral("All Files on Zip deleted."));
}

void MainCommands::renameRom() {
  const RomRecord* current = lists_.romList().CurrentRecord();
  const std::string romPath = current != nullptr ? current->path : std::string();
  const std::optional<QString> typed = askText_(
      QStringLiteral("Rename"), QStringLiteral("Enter new filename for this ROM"), FromBytes(BaseNameOf(romPath)));
  if (!typed) return;
  lists_.ShowStatus({});  // no earlier command's outcome stays, whatever this one meets
  const std::string newBase = ToBytes(*typed);
  RomRename renamed;
  try {
    renamed = RenameRomEverywhere(lists_.places(), romPath, newBase);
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

void MainCommands::toggleDetails() {
  details_.setVisible(!details_.isVisible());
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::showDetails() {
  details_.show();
  details_.raise();
  details_.ShowRomDetails();
}

void MainCommands::romListClicked() {
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::openConfig() {
  if (runDialog_(conf_) != QDialog::Accepted) return;
  lists_.ShowNewPlaces();
}

void MainCommands::openAbout() { runDialog_(about_); }

}  // namespace cs::gui
