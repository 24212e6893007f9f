/*
 * Paints each line of a label's text at a fixed distance from the one before, whatever line
 * spacing the font has.
 */
#include "dialogs/fixed_lines_label.h"

#include <QPainter>

namespace cs::gui {

FixedLinesLabel::FixedLinesLabel(const QString& text, int linePitch, QWidget* parent)
    : QLabel(text, parent), linePitch_(linePitch) {
  setTextFormat(Qt::PlainText);
}

void FixedLinesLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  const QStringList lines = text().split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QRect line(area.left(), area.top() + i * linePitch_, area.width(), linePitch_);
    if (line.top() >= area.bottom()) break;
    painter.drawText(line, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, lines[i]);
  }
}

}  // namespace cs::gui
