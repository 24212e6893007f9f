#pragma once
// The columns of a ROM list. The filler is the empty column that carries the
// heading and the row lines on to the list's right edge. File, the ROM's file
// name, is hidden unless the user shows it; it comes last here, so the others
// keep their numbers, and the list shows it right of Name.
#include <array>

namespace cs::gui {

enum class RomListColumn : int { kName, kCountry, kSize, kFiles, kFiller, kFile };

inline constexpr int kRomListColumns = 6;

inline constexpr std::array<const char*, kRomListColumns> kRomListHeadings{"Name", "Nat", "Size", "Files", "", "File"};

constexpr int ColumnIndex(RomListColumn column) { return static_cast<int>(column); }

}  // namespace cs::gui
