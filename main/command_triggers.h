#pragma once
// The commands that the main window's buttons and pop-up menu entries start,
// and the window side of binding a handler to them: the commands never see
// which button or entry it is.
#include <functional>

class QObject;

namespace cs::gui {

enum class Command {
  CopyToZip,       // "Copy to Zip": button and ROM-list entry
  Rename,          // "Rename": button and ROM-list entry
  ToggleDetails,   // "Datails" button
  ShowDetails,     // Enter on the ROM list
  UpdateMarked,    // "Update" entry of the zip list
  UpdateAll,       // "Update all": button and zip-list entry
  DeleteOnZip,     // "Delete": button and zip-list entry
  DeleteAllOnZip,  // "Delete all": button and zip-list entry
  OpenConfig,      // "Config" button
  OpenAbout,       // "About" button
};

class CommandTriggers {
 public:
  // Runs handler each time one of command's buttons or entries is used, for
  // as long as receiver lives.
  virtual void OnCommand(Command command, QObject* receiver, std::function<void()> handler) = 0;

 protected:
  ~CommandTriggers() = default;
};

}  // namespace cs::gui
