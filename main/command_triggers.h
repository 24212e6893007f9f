#pragma once
// The commands that the main window's buttons and pop-up menu entries start,
// and the window side of binding a handler to them: the commands never see
// which button or entry it is.
#include <functional>

class QObject;

namespace cs::gui {

enum class Command {
  kCopyToZip,       // "Copy to Zip": button and ROM-list entry
  kRename,          // "Rename": button and ROM-list entry
  kToggleDetails,   // "Datails" button
  kShowDetails,     // Enter on the ROM list
  kUpdateMarked,    // "Update" entry of the zip list
  kUpdateAll,       // "Update all": button and zip-list entry
  kDeleteOnZip,     // "Delete": button and zip-list entry
  kDeleteAllOnZip,  // "Delete all": button and zip-list entry
  kOpenConfig,      // "Config" button
  kOpenAbout,       // "About" button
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
