#pragma once
// The colours the main window and its lists share.
#include <QColor>

namespace cs::gui {

inline constexpr QRgb kSilver = 0xC0C0C0;  // background of the lists
inline constexpr QRgb kGrey = 0x808080;    // shadows and grid lines
inline constexpr QRgb kMaroon = 0x800000;
inline constexpr QRgb kMarkedRow = 0x8080C0;    // current and marked rows of the lists
inline constexpr QRgb kSavesDiffer = 0x006400;  // Files text of a zip ROM whose saves differ from home

}  // namespace cs::gui
