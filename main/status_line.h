#pragma once
// The main window's status line as the units that report to it see it.
#include <string>

namespace cs::gui {

class StatusLine {
 public:
  // Replaces the status line's text.
  virtual void ShowStatus(const std::string& message) = 0;

 protected:
  ~StatusLine() = default;
};

}  // namespace cs::gui
