#include "main/commands.h"

#include <QAction>
#include <QDialog>
#include <QMessageBox>
#include <QToolButton>
#include <vector>

#include "core/fields.h"
#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "core/rom_rename.h"
#include "core/zip_deletion.h"
#include "dialogs/about_window.h"
#include "dialogs/common/text_bytes.h"
#include "dialogs/config_dialog.h"
#include "dialogs/input_box.h"
#include "dialogs/details_window.h"
#include "main/batch_commands.h"
#include "main/category_list.h"
#include "main/error_report.h"
#include "main/main_window.h"
#include "main/operation_report_box.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

QMessageBox* NewDeleteAllQuestion(QWidget* parent) {
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"),
                              QStringLiteral("Delete all Files on Zipdrive ?"), QMessageBox::Yes | QMessageBox::No,
                              parent);
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::No);  // the close box answers the same
  return box;
}

MainCommands::MainCommands(MainWindow& window, DetailsWindow& details, ConfigDialog& conf, AboutWindow& about, QObject* parent)
    : QObject(parent), window_(window), details_(details), conf_(conf), about_(about) {
  confirm_ = [this] {
    std::unique_ptr<QMessageBox> box(NewDeleteAllQuestion(&window_));
    return box->exec() == QMessageBox::Yes;
  };
  askText_ = [this](const QString& caption, const QString& prompt, const QString& text) {
    return InputBox::Ask(&window_, caption, prompt, text);
  };
  runDialog_ = [](QDialog& dialog) { return dialog.exec(); };
}

void MainCommands::Connect() {
  const MainControls& c = window_.controls();
  // Guarded like every handler of the main window: an error ends the command
  // and is shown, and the drive watch waits while a command (or its dialog) runs.
  const auto bind = [this](auto* sender, auto signal, void (MainCommands::*handler)()) {
    connect(sender, signal, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
  };
  bind(c.copyToZipButton, &QToolButton::clicked, &MainCommands::copyToZip);
  bind(c.copyToZipAction, &QAction::triggered, &MainCommands::copyToZip);
  bind(c.renameButton, &QToolButton::clicked, &MainCommands::renameRom);
  bind(c.renameAction, &QAction::triggered, &MainCommands::renameRom);
  bind(c.detailsButton, &QToolButton::clicked, &MainCommands::toggleDetails);
  bind(c.updateAction, &QAction::triggered, &MainCommands::updateMarked);
  bind(c.zipDeleteButton, &QToolButton::clicked, &MainCommands::deleteOnZip);
  bind(c.deleteAction, &QAction::triggered, &MainCommands::deleteOnZip);
  bind(c.updateAllButton, &QToolButton::clicked, &MainCommands::updateAll);
  bind(c.updateAllAction, &QAction::triggered, &MainCommands::updateAll);
  bind(c.deleteAllButton, &QToolButton::clicked, &MainCommands::deleteAllOnZip);
  bind(c.deleteAllAction, &QAction::triggered, &MainCommands::deleteAllOnZip);
  bind(c.configButton, &QToolButton::clicked, &MainCommands::openConfig);
  bind(c.aboutButton, &QToolButton::clicked, &MainCommands::openAbout);
  bind(c.romList, &RomGrid::rowClicked, &MainCommands::romListClicked);
  connect(&window_, &MainWindow::arrowCursorLoaded, &details_, &DetailsWindow::SetArrowCursor);
}

void MainCommands::copyToZip() { CopyMarkedToZip(window_); }

void MainCommands::updateMarked() { UpdateSavesFromZip(window_, RowChoice::Marked); }

void MainCommands::updateAll() { UpdateSavesFromZip(window_, RowChoice::Every); }

bool MainCommands::DeleteOnZip(const std::vector<std::string>& files, cs::OperationReport& report) {
  for (auto file = files.rbegin(); file != files.rend(); ++file) Count(cs::fs::RemoveFile(*file), report);
  return !files.empty();
}

void MainCommands::deleteOnZip() {
  RomGrid& zipList = *window_.controls().zipList;
  const int row = zipList.CurrentRow();
  if (row < 1 || row >= zipList.RowCount()) return;
  const RomRecord& rom = zipList.RecordAt(row);
  const std::string name = Trim(rom.name);
  // The image in either form and the ROM's saves in the zip-disk layout in use.
  cs::OperationReport report;
  if (!DeleteOnZip(ZipFilesOfRom(window_.state().places, rom.path), report)) return;
  window_.FillRomGrid(window_.state().places.zipDir, zipList);
  if (report.ok()) window_.ShowStatus("Rom \"" + name + "\" on Zip deleted.");
  ShowOperationReport(window_, report);
}

void MainCommands::deleteAllOnZip() {
  if (!confirm_()) return;
  RomGrid& zipList = *window_.controls().zipList;
  if (zipList.IsPlaceholderOnly()) {
    window_.ShowStatus("No Roms on Zip !!!");
    return;
  }
  // Every plain file of the root, with or without an extension, and the
  // disk saves of their ROMs; hidden and system files and other folders stay.
  cs::OperationReport report;
  if (!DeleteOnZip(ZipFilesToDeleteAll(window_.state().places), report)) return;
  window_.FillRomGrid(window_.state().places.zipDir, zipList);
  if (report.ok()) window_.ShowStatus("All Files on Zip deleted.");
  ShowOperationReport(window_, report);
}

void MainCommands::renameRom() {
  RomGrid& romList = *window_.controls().romList;
  const std::string romPath = romList.RecordAt(romList.CurrentRow()).path;
  const std::optional<QString> typed = askText_(QStringLiteral("Rename"), QStringLiteral("Enter new filename for this ROM"),
                                                FromBytes(BaseNameOf(romPath)));
  if (!typed) return;
  const std::string newBase = ToBytes(*typed);
  const cs::Places& places = window_.state().places;
  const auto refill = [&] { window_.FillRomGrid(places.currentDir, romList); };
  RomRename renamed;
  try {
    renamed = RenameRomEverywhere(places, romPath, newBase);
  } catch (...) {
    refill();  // the ROM image may be renamed already: no row may keep the old path
    throw;
  }
  if (renamed.refused) {
    window_.ShowStatus("Rename refused: \"" + newBase + "\" is not a valid file name.");
    return;
  }
  refill();
  ShowOperationReport(window_, renamed.report);
}

void MainCommands::toggleDetails() {
  details_.setVisible(!details_.isVisible());
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::romListClicked() {
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::openConfig() {
  if (runDialog_(conf_) != QDialog::Accepted) return;
  MainState& state = window_.state();
  state.places.currentDir = state.places.romDir;
  state.savedCategoryRow = -1;
  window_.BuildCategoryList();
  window_.FillRomGrid(state.places.currentDir, *window_.controls().romList);
  window_.FillRomGrid(state.places.zipDir, *window_.controls().zipList);
}

void MainCommands::openAbout() { runDialog_(about_); }

}  // namespace cs::gui
