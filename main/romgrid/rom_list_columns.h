#pragma once
// The columns of a ROM list, left to right. The filler is the empty column
// that carries the heading and the row lines on to the list's right edge.
#include <array>

namespace cs::gui {

enum class RomListColumn : int { Name, Country, Size, Files, Filler };

inline constexpr int kRomListColumns = 5;

inline constexpr std::array<const char*, kRomListColumns> kRomListHeadings{"Name", "Nat", "Size", "Files", ""};

constexpr int ColumnIndex(RomListColumn column) { return static_cast<int>(column); }

}  // namespace cs::gui
