#pragma once
// The four country flag pictures (24 x 16, one-pixel black frame), drawn by the program.
#include <QPixmap>
#include <string>

namespace cs::gui {

enum class FlagKind { kNone, kEurope, kUsa, kJapan, kUnknown };

// Flag of a record's country field: padded to 3 and compared exactly.
FlagKind FlagKindFor(const std::string& countryField);

// The shared picture of a kind; a null pixmap for FlagKind::None.
const QPixmap& FlagPicture(FlagKind kind);

}  // namespace cs::gui
