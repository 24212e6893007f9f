#pragma once
// The main window with its dialogs and commands on scratch directories, as
// the program entry wires them; the first timer tick has filled the lists
// whose directories exist.
#include <QAbstractItemModel>
#include <QFrame>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/about_window.h"
#include "dialogs/config_dialog.h"
#include "dialogs/details_window.h"
#include "main/category_list.h"
#include "main/commands.h"
#include "main/drag_drop.h"
#include "tests/main/main_window_fixture.h"
#include "ui/text_bytes.h"

namespace cs::gui::test {

class CommandsTest : public MainWindowTest {
 protected:
  void Start() {
    MainWindow& w = Window();
    details = std::make_unique<DetailsWindow>(
        w.places(),
        [this] {
          const cs::RomRecord* current = romList().CurrentRecord();
          return current != nullptr ? current->path : std::string();
        },
        [this](const QString& message) { Window().ShowStatus(ToBytes(message)); });
    QObject::connect(&w, &MainWindow::arrowCursorLoaded, details.get(), &DetailsWindow::SetArrowCursor);
    conf = std::make_unique<ConfigDialog>(w.places(), appDir + "cshelf.ini");
    conf->setVolumeSource([this] {
      return std::vector<cs::fs::Volume>{{"/", "rootfs", false}, {zipDir, "zip", true}};
    });
    about = std::make_unique<AboutWindow>();
    commands = std::make_unique<MainCommands>(w, *details, *conf, *about, &w);
    commands->Connect(w);
    w.show();  // the lists need their real sizes for points under the pointer
    w.RunTimerTick();
  }

  void MakeZip() { std::filesystem::create_directories(zipDir); }
  CategoryList& categoryList() { return *Controls().categoryList; }
  bool WaitShown() { return Controls().waitPanel->isVisible(); }

  static void Mark(RomGrid& grid, const std::vector<int>& rows) {
    grid.ClearMarks();
    for (int row : rows) grid.SetMarked(row, true);
  }
  static std::vector<std::string> Entries(const std::string& dir) { return cs::test::EntriesOf(dir); }

  // The category row of entry, 0 when it is not listed.
  int CategoryRow(const std::string& entry) {
    for (int row = 1; row < categoryList().RowCount(); ++row)
      if (categoryList().Entry(row) == entry) return row;
    return 0;
  }

  // Chooses a category as a click on it does.
  void Choose(const std::string& entry) {
    Window().categoryPressed();
    categoryList().SetCurrentRow(CategoryRow(entry));
  }

  std::unique_ptr<DetailsWindow> details;
  std::unique_ptr<ConfigDialog> conf;
  std::unique_ptr<AboutWindow> about;
  std::unique_ptr<MainCommands> commands;
};

// Counts the row insertions and removals of a list's model: a fill empties
// the list to its placeholder and then adds the rows of the records.
class FillCounter {
 public:
  explicit FillCounter(RomGrid& grid) {
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &context_, [this, &grid] {
      if (grid.RowCount() > 0) ++filled;
    });
  }
  // The times the list was given new rows.
  int filled = 0;

 private:
  QObject context_;
};

}  // namespace cs::gui::test
