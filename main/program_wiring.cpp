/*
 * Creates the windows around the main window, then the commands that hold references to them, and
 * connects signals last, when all of them exist.
 */
#include "main/program_wiring.h"

#include "core/rom/rom_record.h"
#include "main/main_window.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

// The details window follows the current row of the ROM list.
DetailsWindow::CurrentRomPath CurrentRomPathOf(const RomGrid& romList) {
  // The list is captured by reference, so it must outlive this callback; with no current row the
  // path is empty.
  return [&romList] {
    const cs::RomRecord* current = romList.CurrentRecord();
    return current != nullptr ? current->path : std::string();
  };
}

}  // namespace

ProgramWindows::ProgramWindows(MainWindow& mainWindow, const std::string& iniPath)
    : config(mainWindow.Places(), iniPath),
      details(mainWindow.Places(), CurrentRomPathOf(mainWindow.RomList()),
              [&mainWindow](const QString& message) { mainWindow.ShowStatusText(message); }),
      commands(mainWindow, details, config, about, &mainWindow) {
  QObject::connect(&mainWindow, &MainWindow::ArrowCursorLoaded, &details, &DetailsWindow::SetArrowCursor);
  commands.Connect(mainWindow);
}

}  // namespace cs::gui
