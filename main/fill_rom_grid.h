#pragma once
// Filling a ROM list from a directory.
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/places.h"
#include "main/panels.h"

class QWidget;

namespace cs::gui {

class RomGrid;

// What a fill touches besides the list itself.
struct FillContext {
  const cs::Places& places;
  std::uint32_t& zipFree;   // free megabits on the zip disk, refreshed by every fill
  ShadowedLabel freeSpace;  // zipFreeLabel and its grey shadow copy zipFreeShadow
  QWidget* waitPanel;
  QWidget* window;           // repainted at once while the wait panel shows
  ShadowedLabel zipDrive{};  // the "ZipDrive" caption pair, hidden while no disk is there
};

// Refreshes zipFree and its labels (kNoZipDiskText without a disk), empties
// grid and, unless dir is empty, lists the ROM files of dir and shows one row
// per record in holder order: the first row current and the only marked row. A damaged
// ROM file gets an "Error !" row of its own (its file name and the cause in
// the row's tooltip) and is named in a message, once for as long as the list
// shows it. Errors of the listing or of the side files pass up, leaving the
// list reset and the wait panel hidden.
void FillRomGrid(const FillContext& context, const std::string& dir, RomGrid& grid);
// The same fill from romNames, the ROM files of dir as listed already.
void FillRomGrid(const FillContext& context, const std::string& dir, const std::vector<std::string>& romNames,
                 RomGrid& grid);

// The same fill from RomDir and each of its category folders, one after the
// other (the view of all categories); a missing romDir passes its error up
// as the fill of a missing directory does.
void FillAllCategories(const FillContext& context, const std::string& romDir, RomGrid& grid);

// Compares the saves of the zip list's rows with home anew and sets their
// Files colours and tooltips, keeping the rows, marks and current row: a
// command that changed saves at home makes the old ones wrong.
void RefreshSaveHints(const cs::Places& places, RomGrid& zipGrid);

// "<n>Mb free".
std::string FreeSpaceText(std::uint32_t megabits);

// The free-space label's text while no zip disk is there.
inline constexpr const char* kNoZipDiskText = "ZipDrive: no disk";

}  // namespace cs::gui
