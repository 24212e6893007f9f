#pragma once
// Fonts sized in pixels: every window's layout is pixel-exact.
#include <QFont>
#include <QString>

namespace cs::gui {

inline QFont PixelFont(const QString& family, int pixelSize, bool bold, bool italic = false) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Arial, bold unless asked otherwise: the font of most controls.
inline QFont ArialPx(int pixelSize, bool bold = true, bool italic = false) {
  return PixelFont(QStringLiteral("Arial"), pixelSize, bold, italic);
}

}  // namespace cs::gui
