#pragma once
// The two sponsor logos of the about window, drawn by the program: made-up
// wordmarks, so the window ships no pictures of anyone's real brand.
#include <QPixmap>

namespace cs::gui {

// 173 x 44: the first sponsor's wordmark.
QPixmap SponsorOneLogo();

// 357 x 43: the second sponsor's wordmark.
QPixmap SponsorTwoLogo();

}  // namespace cs::gui
