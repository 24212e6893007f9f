#pragma once
// The two built-in pictures shown when a ROM has no box art or no screenshot.
#include <QPixmap>

namespace cs::gui {

inline constexpr int kBoxartWidth = 160;
inline constexpr int kBoxartHeight = 112;
inline constexpr int kScreenWidth = 160;
inline constexpr int kScreenHeight = 120;

// 160 x 112: an empty cartridge box crossed out, with "no box art found".
QPixmap NoArtPicture();

// 160 x 120: a television test card (colour bars, grey steps, circle, grid).
QPixmap TestCardPicture();

}  // namespace cs::gui
