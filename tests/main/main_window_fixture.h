#pragma once
// A main window on scratch directories: appDir with its cshelf.ini, a ROM
// directory, a RAM directory and a zip directory (created only on demand, as
// a disk is inserted). Errors that would open a message box are collected.
#include <gtest/gtest.h>
#include <QEvent>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rom/rom_header.h"
#include "core/settings/settings_file.h"
#include "main/drag_drop.h"
#include "main/error_report.h"
#include "main/main_window.h"
#include "main/romgrid/rom_grid.h"
#include "tests/main/window_controls.h"
#include "tests/support/test_support.h"

namespace cs::gui::test {

// Counts the events of one type that a widget receives (shows, paints).
class EventCounter : public QObject {
 public:
  EventCounter(QWidget* widget, QEvent::Type type) : type_(type) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count;
    return false;
  }

 private:
  QEvent::Type type_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest()
      : appDir(tmp.MakeDir("app")), romDir(tmp.MakeDir("roms")), ramDir(tmp.MakeDir("ram")), zipDir(tmp / "zip/") {
    previousReporter = SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
    // A note is a message box too: it stays among errors, in order, and is
    // also kept in notes, which tells the two kinds apart.
    previousNoteReporter = SetNoteReporter([this](const std::string& message) {
      errors.push_back(message);
      notes.push_back(message);
    });
  }
  ~MainWindowTest() override {
    SetErrorReporter(previousReporter);
    SetNoteReporter(previousNoteReporter);
  }

  // Writes the settings and creates the window (timers stopped).
  MainWindow& Window() {
    if (!window) {
      WriteSetting(appDir + "cshelf.ini", "Files", "zipdir", zipDir);
      WriteSetting(appDir + "cshelf.ini", "Files", "romdir", romDir);
      WriteSetting(appDir + "cshelf.ini", "Files", "ramdir", ramDir);
      window = std::make_unique<MainWindow>(QString::fromStdString(appDir), false);
    }
    return *window;
  }
  RomGrid& RomList() { return Window().RomList(); }
  RomGrid& ZipList() { return Window().ZipList(); }
  WindowControls Controls() { return WindowControls(Window()); }
  std::optional<int> SavedCategoryRow() { return Window().DragDrop().SavedCategoryRow(); }

  static void Rom(const std::string& dir, const std::string& file, const std::string& name, std::uint64_t mbit = 64,
                  char country = 'E') {
    cs::test::RomImage romImage;
    romImage.name = name;
    romImage.country = country;
    romImage.size = mbit * cs::kBytesPerMbit;
    cs::test::WriteRom(dir + file, romImage);
  }

  // The texts column col shows, top to bottom; none for an empty list.
  static std::vector<std::string> Column(const RomGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 0; row < grid.RowCount(); ++row) {
      cells.push_back(grid.model()->index(row, col).data(Qt::DisplayRole).toString().toStdString());
    }
    return cells;
  }
  // The ROM files of the rows, top to bottom.
  static std::vector<std::string> Paths(const RomGrid& grid) {
    std::vector<std::string> paths;
    for (const cs::RomRecord& record : grid.AllRecords()) paths.push_back(record.path);
    return paths;
  }

  cs::test::TempDir tmp;
  std::string appDir, romDir, ramDir, zipDir;
  std::vector<std::string> errors;  // every message box shown, failures and notes
  std::vector<std::string> notes;   // the boxes of them with the information icon
  ErrorReporter previousReporter;
  ErrorReporter previousNoteReporter;
  std::unique_ptr<MainWindow> window;
};

}  // namespace cs::gui::test
