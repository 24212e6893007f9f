/*
 * Paints small toolbar icons in code instead of loading pictures. Each public function passes a
 * painting lambda to Drawn, which supplies a transparent square pixmap and wraps the result in a
 * QIcon. Coordinates are pixels from 0 to 15, and later strokes cover earlier ones, so the drawing
 * order matters.
 */
#include "dialogs/button_icons.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

#include "ui/pixel_font.h"

namespace cs::gui {

namespace {
constexpr int kIconSize = 16;

// Calls draw once, before returning, so the lambdas may safely hold references or copies of their
// caller's arguments.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  draw(p);
  // Painting has to finish before the pixmap is copied into the icon.
  p.end();
  return QIcon(pixmap);
}
}  // namespace

QIcon NewPageIcon() {
  return Drawn([](QPainter& p) {
    const QPolygon page({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
    // Drawn last so that the spark, a cross centred on (3, 3), lies over the page's corner.
    p.setPen(QColor(255, 200, 0));
    p.drawLine(1, 3, 5, 3);  // the spark of "new"
    p.drawLine(3, 1, 3, 5);
  });
}

QIcon DiskIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(40, 60, 160));
    // With a one-pixel pen the outline reaches one pixel past the given size: 1 to 14 here.
    // fillRect has no pen and covers exactly its size.
    p.drawRect(1, 1, 13, 13);
    p.fillRect(4, 2, 8, 5, Qt::white);               // label
    p.fillRect(5, 10, 6, 4, QColor(180, 180, 180));  // shutter
    p.fillRect(9, 11, 1, 2, Qt::black);
  });
}

QIcon PrinterIcon() {
  return Drawn([](QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);  // paper in
    p.setBrush(QColor(170, 170, 170));
    // The body hides the lower edge of the sheet above; the outgoing sheet is then painted over
    // the body.
    p.drawRect(1, 6, 13, 6);  // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);  // paper out
    p.fillRect(11, 8, 2, 1, Qt::green);
  });
}

QIcon LetterIcon(QChar letter, bool bold, bool italic, bool underline, bool strikeOut) {
  return Drawn([=](QPainter& p) {
    QFont font = PixelFont(QStringLiteral("Times New Roman"), 14, bold, italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, QString(letter));
  });
}

QIcon AlignIcon(AlignIconKind kind) {
  return Drawn([kind](QPainter& p) {
    p.setPen(Qt::black);
    static const int kLengths[] = {12, 8, 12, 6, 12};
    for (int i = 0; i < 5; ++i) {
      const int length = kLengths[i];
      int left = 2;
      // Lines live in columns 2 to 13. A length of 8 starts at 2 when left-aligned, at 4 when
      // centred and at 6 when right-aligned.
      if (kind == AlignIconKind::kCenter) left = 2 + (12 - length) / 2;
      if (kind == AlignIconKind::kRight) left = 14 - length;
      const int y = 2 + i * 3;
      // drawLine includes both end points, hence the -1.
      p.drawLine(left, y, left + length - 1, y);
    }
  });
}

QIcon BulletIcon() {
  return Drawn([](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
      // Rows at 3, 8 and 13 leave room for the dot's radius of 1.5 inside the icon.
      const int y = 3 + i * 5;
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawEllipse(QPointF(3, y), 1.5, 1.5);
      p.setPen(Qt::black);
      p.drawLine(6, y, 14, y);
    }
  });
}

}  // namespace cs::gui
