#pragma once
// Checks on how a label shows its text (Qt suites only).
#include <QFontMetrics>
#include <QLabel>

namespace cs::test {

// The label sets out its text character for character: its natural width
// covers the whole text in its font. Markup read as such would drop the tags
// from the line (and might load a picture a tag names).
inline bool ShowsTextAsTyped(const QLabel& label) {
  return label.sizeHint().width() >= QFontMetrics(label.font()).horizontalAdvance(label.text());
}

}  // namespace cs::test
