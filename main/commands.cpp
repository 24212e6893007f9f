#include "main/commands.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QToolButton>
#include <vector>

#include "core/file_listing.h"
#include "core/file_sets.h"
#include "core/name_rules.h"
#include "core/paths.h"
#include "core/platform_fs.h"
#include "dialogs/aboutunit.h"
#include "dialogs/confunit.h"
#include "dialogs/input_box.h"
#include "dialogs/romunit.h"
#include "main/batch_commands.h"
#include "main/category_list.h"
#include "main/error_report.h"
#include "main/mainunit.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

QString FromBytes(const std::string& text) { return QFile::decodeName(QByteArray::fromStdString(text)); }
std::string ToBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

}  // namespace

QMessageBox* NewDeleteAllQuestion(QWidget* parent) {
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"),
                              QStringLiteral("Delete all Files on Zipdrive ?"), QMessageBox::Yes | QMessageBox::No,
                              parent);
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::No);  // the close box answers the same
  return box;
}

MainCommands::MainCommands(TMain& window, Trom& details, TConf& conf, Tabout& about, QObject* parent)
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
  bind(c.copytozip, &QToolButton::clicked, &MainCommands::CopytoZip1Click);
  bind(c.CopytoZip1, &QAction::triggered, &MainCommands::CopytoZip1Click);
  bind(c.rename, &QToolButton::clicked, &MainCommands::renameClick);
  bind(c.Umbenennen1, &QAction::triggered, &MainCommands::renameClick);
  bind(c.Details, &QToolButton::clicked, &MainCommands::DetailsClick);
  bind(c.Update1, &QAction::triggered, &MainCommands::Update1Click);
  bind(c.ZipDelete, &QToolButton::clicked, &MainCommands::ZipDeleteClick);
  bind(c.Delete2, &QAction::triggered, &MainCommands::ZipDeleteClick);
  bind(c.Updateeep, &QToolButton::clicked, &MainCommands::UpdateeepClick);
  bind(c.Updateall1, &QAction::triggered, &MainCommands::UpdateeepClick);
  bind(c.deleteallonzip, &QToolButton::clicked, &MainCommands::deleteallonzipClick);
  bind(c.Deleteall1, &QAction::triggered, &MainCommands::deleteallonzipClick);
  bind(c.Confi, &QToolButton::clicked, &MainCommands::ConfiClick);
  bind(c.SpeedButton3, &QToolButton::clicked, &MainCommands::SpeedButton3Click);
  bind(c.romgrid, &RomGrid::rowClicked, &MainCommands::romgridClick);
}

void MainCommands::CopytoZip1Click() { CopyMarkedToZip(window_); }

void MainCommands::Update1Click() { UpdateSavesFromZip(window_, RowChoice::Marked); }

void MainCommands::UpdateeepClick() { UpdateSavesFromZip(window_, RowChoice::Every); }

bool MainCommands::DeleteOnZip(const std::string& patternList) {
  const std::string zipDir = window_.state().places.zipDir;
  const std::vector<std::string> names = ListFiles(zipDir, patternList);
  for (auto name = names.rbegin(); name != names.rend(); ++name) cs::fs::RemoveFile(zipDir + *name);
  return !names.empty();
}

void MainCommands::ZipDeleteClick() {
  RomGrid& zipgrid = *window_.controls().zipgrid;
  const int row = zipgrid.CurrentRow();
  if (row < 1 || row >= zipgrid.RowCount()) return;
  const std::string path = zipgrid.Cell(7, row);
  const std::string base = BaseNameOf(path);
  if (path.empty() || base.empty()) return;  // ".*" alone would name files of no ROM
  const std::string name = zipgrid.Cell(0, row);
  // Every file of the base on the disk goes: the image in either form and every save.
  if (!DeleteOnZip(LiteralPattern(base) + ".*")) return;
  window_.FillRomGrid(window_.state().places.zipDir, zipgrid);
  window_.ShowStatus("Rom \"" + name + "\" on Zip deleted.");
}

void MainCommands::deleteallonzipClick() {
  if (!confirm_()) return;
  RomGrid& zipgrid = *window_.controls().zipgrid;
  if (zipgrid.IsPlaceholderOnly()) {
    window_.ShowStatus("No Roms on Zip !!!");
    return;
  }
  // Every plain file of the root, with or without an extension; hidden and
  // system files and sub-directories are never listed.
  if (!DeleteOnZip("*")) return;
  window_.FillRomGrid(window_.state().places.zipDir, zipgrid);
  window_.ShowStatus("All Files on Zip deleted.");
}

void MainCommands::renameClick() {
  RomGrid& romgrid = *window_.controls().romgrid;
  const std::string base = BaseNameOf(romgrid.Cell(7, romgrid.CurrentRow()));
  const std::optional<QString> typed = askText_(QStringLiteral("Rename"), QStringLiteral("Enter new filename for this ROM"),
                                                FromBytes(base));
  if (!typed) return;
  const std::string newBase = ToBytes(*typed);
  // A name that is not one plain file name would move files out of their
  // directory or make names some systems cannot hold: refuse it whole.
  if (!IsAcceptableBaseName(newBase)) {
    window_.ShowStatus("Rename refused: \"" + newBase + "\" is not a valid file name.");
    return;
  }
  const cs::Places& places = window_.state().places;
  const std::string sep(1, cs::fs::kSeparator);
  const auto refill = [&] { window_.FillRomGrid(places.currentDir, romgrid); };
  try {
    // Each call runs whatever the previous one did; the results are not used.
    RenameFileSet(base, newBase, places.currentDir);
    RenameFileSet(base, newBase, places.ramDir);
    RenameFileSet(base, newBase, places.ramDir + "screens" + sep);
    RenameFileSet(base, newBase, places.ramDir + "boxart" + sep);
  } catch (...) {
    refill();  // the ROM image may be renamed already: no row may keep the old path
    throw;
  }
  refill();
}

void MainCommands::DetailsClick() {
  details_.setVisible(!details_.isVisible());
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::romgridClick() {
  if (details_.isVisible()) details_.ShowRomDetails();
}

void MainCommands::ConfiClick() {
  if (runDialog_(conf_) != QDialog::Accepted) return;
  MainState& state = window_.state();
  state.places.currentDir = state.places.romDir;
  state.SavedDirRow = -1;
  window_.BuildCategoryList();
  window_.FillRomGrid(state.places.currentDir, *window_.controls().romgrid);
  window_.FillRomGrid(state.places.zipDir, *window_.controls().zipgrid);
}

void MainCommands::SpeedButton3Click() { runDialog_(about_); }

}  // namespace cs::gui
