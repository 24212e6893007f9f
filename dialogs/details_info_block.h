#pragma once
// The information block of the details window: the record's lines under
// their captions, the boot code check at the right of the size line, the web
// link with its edit button, and the catalogue's name and save type on the
// free part of the cheats' caption line. The window's layout creates the
// controls at their places; the block fills them.
#include <QString>
#include <string>

#include "core/rom/rom_record.h"
#include "core/settings/places.h"

class QLabel;
class QToolButton;

namespace cs::gui {

class RomCheckRunner;
class UrlLabel;

class DetailsInfoBlock {
 public:
  // Shows the record's lines; starts the check of its file, which fills the
  // check line when it answers (none for a record without a file).
  void Show(const RomRecord& record);
  // Shows the catalogue's name and the save type of romPath, with where the
  // type was learnt; the whole line in its tooltip when the name is cut.
  // Returns a problem text for the status line, empty when there is none.
  QString ShowSaveType(const cs::Places& places, const std::string& romPath);
  void ShowLink(const QString& link);
  // Cancels a check still reading and empties its line.
  void StopCheck();

  // The block's lines as text, each ended by CR LF; the first is the name.
  const QString& Text() const { return text_; }

  QLabel* captions = nullptr;  // "RomName:" to "Link:"
  QLabel* lines = nullptr;     // name, country, size, files, file name
  QLabel* checkLine = nullptr;
  QLabel* saveTypeLine = nullptr;
  UrlLabel* link = nullptr;
  QToolButton* editLinkButton = nullptr;
  RomCheckRunner* checkRunner = nullptr;

 private:
  QString text_ = QStringLiteral("-\r\n-\r\n-\r\n-\r\n-\r\n");
};

}  // namespace cs::gui
