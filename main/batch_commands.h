#pragma once
// The commands that walk the rows of one ROM list and hand each qualifying
// row's path (cell 7) and side-file text (cell 3) to a zip-disk transfer,
// then refill the list whose directory changed. Buttons, menu entries and
// drops between the two lists share them.
#include <functional>
#include <string>

namespace cs::gui {

class RomGrid;
class TMain;

enum class RowChoice { Marked, Every };

// The frame of a batch: the wait panel shown and the window repainted, the
// data rows of source walked from row 1 upwards (a mark read as its row is
// reached), call(path, sideFiles) for each qualifying row, refill() once, the
// wait panel hidden. An exception ends the walk where it is: the rows done
// stay done, the wait panel is hidden and the exception passes on.
void RunBatch(TMain& window, const RomGrid& source, RowChoice rows,
              const std::function<void(const std::string& path, const std::string& sideFiles)>& call,
              const std::function<void()>& refill);

// Marked ROM-list rows to the zip disk; refills the zip list.
void CopyMarkedToZip(TMain& window);
// Marked zip-list rows back (ROM image when missing in CurrentDir, saves to RamDir); refills the ROM list.
void CopyMarkedFromZip(TMain& window);
// Saves of the marked (or every) zip-list rows to RamDir; refills the ROM list.
void UpdateSavesFromZip(TMain& window, RowChoice rows);

}  // namespace cs::gui
