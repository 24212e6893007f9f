#pragma once
// The main window with its dialogs and commands on scratch directories, wired
// as the program entry wires them; the first timer tick has filled the lists
// whose directories exist.
#include <QAbstractItemModel>
#include <QFrame>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/category_list.h"
#include "main/drag_drop.h"
#include "main/program_wiring.h"
#include "tests/main/main_window_fixture.h"
#include "ui/text_bytes.h"

namespace cs::gui::test {

class CommandsTest : public MainWindowTest {
 protected:
  void Start() {
    MainWindow& w = Window();
    windows = std::make_unique<ProgramWindows>(w, appDir + "cshelf.ini");
    details = &windows->details;
    conf = &windows->config;
    about = &windows->about;
    commands = &windows->commands;
    conf->SetVolumeSource([this] {
      return std::vector<cs::fs::Volume>{{"/", "rootfs", false}, {zipDir, "zip", true}};
    });
    w.show();  // the lists need their real sizes for points under the pointer
    w.RunTimerTick();
  }

  void MakeZip() { std::filesystem::create_directories(zipDir); }
  CategoryList& Categories() { return *Controls().categoryList; }
  bool WaitShown() { return Controls().waitPanel->isVisible(); }

  static void Mark(RomGrid& grid, const std::vector<int>& rows) {
    grid.ClearMarks();
    for (int row : rows) grid.SetMarked(row, true);
  }
  static std::vector<std::string> Entries(const std::string& dir) { return cs::test::EntriesOf(dir); }

  // The category row of entry, 0 when it is not listed.
  int CategoryRow(const std::string& entry) {
    for (int row = 1; row < Categories().RowCount(); ++row)
      if (Categories().Entry(row) == entry) return row;
    return 0;
  }

  // Chooses a category as a click on it does.
  void Choose(const std::string& entry) {
    Window().CategoryPressed();
    Categories().SetCurrentRow(CategoryRow(entry));
  }

  // The windows as the program entry wires them, and their parts.
  std::unique_ptr<ProgramWindows> windows;
  DetailsWindow* details = nullptr;
  ConfigDialog* conf = nullptr;
  AboutWindow* about = nullptr;
  MainCommands* commands = nullptr;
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
