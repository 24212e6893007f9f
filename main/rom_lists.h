#pragma once
// The two ROM lists as the commands on their rows see the window that shows
// them: the lists, the places they show, a refill of either, the status line,
// the transfer panel and a fresh start after the places were configured anew.
// The commands, the transfers and the drags between the lists work through
// this and never reach the window's other controls.
#include <functional>
#include <string>

#include "core/settings/places.h"
#include "main/status_line.h"

namespace cs {
class TransferProgress;
}

namespace cs::gui {

class RomGrid;

class RomLists : public StatusLine {
 public:
  // The collection's list (CurrentDir) and the zip disk's list (ZipDir).
  virtual RomGrid& RomList() = 0;
  virtual RomGrid& ZipList() = 0;
  virtual const cs::Places& Places() const = 0;

  // Fills a list again from the directory it shows.
  virtual void RefillRomList() = 0;
  virtual void RefillZipList() = 0;

  // Runs work off the window's thread and returns when it has ended,
  // rethrowing its exception: the transfer panel shows progress and the
  // controls that start file commands are disabled meanwhile.
  virtual void RunTransfer(cs::TransferProgress& progress, const std::function<void()>& work) = 0;

  // The places were configured anew: the ROM list goes back to RomDir itself,
  // the category list is rebuilt from RomDir and both lists are filled again.
  virtual void ShowNewPlaces() = 0;

 protected:
  ~RomLists() = default;
};

}  // namespace cs::gui
