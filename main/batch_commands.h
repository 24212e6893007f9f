#pragma once
// The commands that walk the rows of one ROM list and hand each qualifying
// row's ROM (its path and side-file text) to a zip-disk transfer,
// then refill the list whose directory changed. Buttons, menu entries and
// drops between the two lists share them.
//
// The wait panel shows for the whole walk; the data rows are walked from row 1
// upwards (a mark read as its row is reached), then the target list is filled
// once. An exception ends the walk where it is: the rows done stay done, the
// wait panel is hidden and the exception passes on.
#include <string>

namespace cs::gui {

class MainWindow;

enum class RowChoice { Marked, Every };

// Marked ROM-list rows to the zip disk; refills the zip list.
void CopyMarkedToZip(MainWindow& window);
// Marked zip-list rows back (ROM image when missing in CurrentDir, saves to RamDir); refills the ROM list.
void CopyMarkedFromZip(MainWindow& window);
// Saves of the marked (or every) zip-list rows to RamDir; refills the ROM list.
void UpdateSavesFromZip(MainWindow& window, RowChoice rows);

}  // namespace cs::gui
