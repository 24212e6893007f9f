#pragma once
// The windows of the window program around its main window, and the commands
// that tie them together, wired once: the program entry and the window tests
// build the same thing.
#include <string>

#include "dialogs/about_window.h"
#include "dialogs/config_dialog.h"
#include "dialogs/details_window.h"
#include "main/commands.h"

namespace cs::gui {

class MainWindow;

class ProgramWindows {
 public:
  // The windows are created hidden, in this order, over mainWindow's places;
  // iniPath is the settings file the configuration dialog writes. The main
  // window outlives them.
  ProgramWindows(MainWindow& mainWindow, const std::string& iniPath);

  ConfigDialog config;
  DetailsWindow details;
  AboutWindow about;
  MainCommands commands;
};

}  // namespace cs::gui
