#pragma once
// One data row of a ROM list: the ROM's record, the eight byte-string cells
// shown (and sorted) for it, and its flag picture.
#include <array>
#include <string>

#include "core/rom_record.h"
#include "main/romgrid/flag_pictures.h"

namespace cs::gui {

struct RomRow {
  std::array<std::string, 8> cells;
  FlagKind flag = FlagKind::None;
  // What the commands act on; empty (no path) for the placeholder row.
  cs::RomRecord record;
  // The states of the saves that differ from home, one per line ("GAME.EEP:
  // newer on disk"): the Files cell's tooltip, and its own colour while set.
  std::string filesHint;
  // The tooltip of the row's other cells: for the "Error !" row of a damaged
  // file, its file name and why it did not read.
  std::string rowHint;
};

}  // namespace cs::gui
