#pragma once
// One data row of a ROM list: its eight byte-string cells and its flag picture.
#include <array>
#include <string>

#include "main/romgrid/flag_pictures.h"

namespace cs::gui {

struct RomRow {
  std::array<std::string, 8> cells;
  FlagKind flag = FlagKind::None;
};

}  // namespace cs::gui
