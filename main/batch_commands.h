#pragma once
// The commands that walk the rows of one ROM list and hand each qualifying
// row's ROM (its path and side-file text) to a zip-disk transfer,
// then refill the list whose directory changed. Buttons, menu entries and
// drops between the two lists share them.
//
// The copies run off the window's thread with the transfer panel up (progress,
// "Cancel"); the rows are taken top to bottom before the work starts,
// then the target list is filled once. Saves replaced in RamDir are backed up
// first. Files not copied are shown in one message; a cancel keeps the files
// done. An exception ends the walk where it is: the rows done stay done, the
// panel is hidden and the exception passes on.
#include <string>

namespace cs::gui {

class RomLists;

enum class RowChoice { kMarked, kEvery };

// Marked ROM-list rows to the zip disk; refills the zip list.
void CopyMarkedToZip(RomLists& lists);
// Marked zip-list rows back (ROM image when missing in CurrentDir, saves to RamDir); refills the ROM list.
void CopyMarkedFromZip(RomLists& lists);
// Saves of the marked (or every) zip-list rows to RamDir; refills the ROM list.
void UpdateSavesFromZip(RomLists& lists, RowChoice rows);

}  // namespace cs::gui
