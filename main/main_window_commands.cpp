// The main window as the commands, the transfers and the drags see it: the two
// lists with their refills, the status line, the transfer panel, a fresh start
// after a new configuration, and the buttons and entries that start each command.
#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "core/settings/place_settings.h"
#include "core/transfers/categories.h"
#include "main/background_transfer.h"
#include "main/category_list.h"
#include "main/drag_drop.h"
#include "main/main_window.h"
#include "main/romgrid/rom_grid.h"
#include "ui/text_bytes.h"

namespace cs::gui {

void MainWindow::OnCommand(Command command, QObject* receiver, std::function<void()> handler) {
  const auto bind = [&](QToolButton* button, QAction* entry) {
    if (button != nullptr) connect(button, &QToolButton::clicked, receiver, handler);
    if (entry != nullptr) connect(entry, &QAction::triggered, receiver, handler);
  };
  switch (command) {
    case Command::kCopyToZip: return bind(c_.copyToZipButton, c_.copyToZipAction);
    case Command::kRename: return bind(c_.renameButton, c_.renameAction);
    case Command::kToggleDetails: return bind(c_.detailsButton, nullptr);
    case Command::kShowDetails: return bind(nullptr, c_.detailsKey);
    case Command::kUpdateMarked: return bind(nullptr, c_.updateAction);
    case Command::kUpdateAll: return bind(c_.updateAllButton, c_.updateAllAction);
    case Command::kDeleteOnZip: return bind(c_.zipDeleteButton, c_.deleteAction);
    case Command::kDeleteAllOnZip: return bind(c_.deleteAllButton, c_.deleteAllAction);
    case Command::kOpenConfig: return bind(c_.configButton, nullptr);
    case Command::kOpenAbout: return bind(c_.aboutButton, nullptr);
  }
}

RomGrid& MainWindow::RomList() { return *c_.romList; }

RomGrid& MainWindow::ZipList() { return *c_.zipList; }

// Every command that changes saves at home (Update, Update all, a drag back,
// Rename) ends in this refill, so the zip list compares with home anew here.
void MainWindow::RefillRomList() {
  // In the view of all categories each row's tooltip names its category.
  c_.romList->Rows().SetCategoryRoot(state_.places.allCategories ? state_.places.romDir : std::string());
  if (state_.places.allCategories) {
    FillAllCategories(ListFillContext(), state_.places.romDir, *c_.romList);
  } else {
    FillRomGrid(state_.places.currentDir, *c_.romList);
  }
  RefreshSaveHints(state_.places, *c_.zipList);
}

void MainWindow::RefillZipList() { FillRomGrid(state_.places.zipDir, *c_.zipList); }

void MainWindow::RunTransfer(cs::TransferProgress& progress, const std::function<void()>& work) {
  if (transferPause_.count() > 0) progress.SetPausePerBlock(transferPause_);
  RunOffTheWindowThread(*c_.transferPanel, CommandControls(), progress, work);
}

void MainWindow::ShowNewPlaces() {
  state_.places.currentDir = state_.places.romDir;
  state_.places.allCategories = false;
  c_.romList->Rows().SetCategoryRoot({});
  dragDrop_->ForgetCategoryHover();
  BuildCategoryList();
  // The list below shows the new ROM directory itself, so its caption says so.
  SetLabelText(c_.categoryLabel, FromBytes(cs::kRomDirCategory));
  // The zip list is filled anew right after: no comparison of its old rows.
  FillRomGrid(state_.places.currentDir, *c_.romList);
  RefillZipList();
  ShowPlacesToChoose();
}

void MainWindow::ShowPlacesToChoose() {
  const std::string missing = cs::UnconfiguredPlacesText(state_.places);
  if (!missing.empty()) {
    ShowStatus("Choose " + missing + " in Config.");
  } else if (placesPromptShown_) {
    ShowStatus("");  // the request is answered; any other text stays
  }
  placesPromptShown_ = !missing.empty();
}

void MainWindow::ShowStatusText(const QString& text) {
  c_.statusField->setText(text);
  repaint();
}

std::string MainWindow::StatusText() const { return ToBytes(c_.statusField->text()); }

std::vector<QWidget*> MainWindow::CommandControls() const {
  return {c_.categoryList,    c_.romList,         c_.zipList,         c_.romUpdateButton,
          c_.zipUpdateButton, c_.copyToZipButton, c_.renameButton,    c_.detailsButton,
          c_.deleteAllButton, c_.zipDeleteButton, c_.updateAllButton, c_.configButton};
}

}  // namespace cs::gui
