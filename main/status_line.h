#pragma once
// The main window's status line as the units that report to it see it.
#include <QString>
#include <string>

#include "ui/text_bytes.h"

namespace cs::gui {

class StatusLine {
 public:
  // Replaces the status line's text.
  virtual void ShowStatusText(const QString& text) = 0;
  // The same for a text of the core's bytes (file names, counts); a header's
  // name is no such text and goes through ShowStatusText, decoded as the lists show it.
  void ShowStatus(const std::string& message) { ShowStatusText(FromBytes(message)); }

 protected:
  ~StatusLine() = default;
};

}  // namespace cs::gui
