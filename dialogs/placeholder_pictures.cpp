/*
 * Paints two fixed pictures in code, so they need no image files. Each function fills an
 * off-screen image from back to front, ends the painter and converts the result to a pixmap.
 */
#include "dialogs/placeholder_pictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/pixel_font.h"

namespace cs::gui {

QPixmap NoArtPicture() {
  QImage image(kBoxartWidth, kBoxartHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient background(0, 0, 0, kBoxartHeight);
  background.setColorAt(0, QColor(70, 70, 90));
  background.setColorAt(1, QColor(25, 25, 35));
  // A new QImage holds uninitialised pixels, so the background has to cover all of it first.
  p.fillRect(image.rect(), background);

  // An empty box outline, crossed out.
  const QRectF box(52, 10, 56, 62);
  p.setPen(QPen(QColor(200, 200, 210), 2));
  p.setBrush(QColor(255, 255, 255, 30));
  p.drawRoundedRect(box, 4, 4);
  p.setPen(QPen(QColor(220, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
  // The cross stays 6 pixels inside the box corners, running from (58, 16) to (102, 66) and back
  // across.
  p.drawLine(box.topLeft() + QPointF(6, 6), box.bottomRight() - QPointF(6, 6));
  p.drawLine(box.topRight() + QPointF(-6, 6), box.bottomLeft() + QPointF(6, -6));

  p.setPen(QColor(240, 240, 240));
  p.setFont(ArialPx(13));
  p.drawText(QRect(0, 78, kBoxartWidth, 30), Qt::AlignCenter, QStringLiteral("no box art found"));
  p.end();
  return QPixmap::fromImage(image);
}

QPixmap TestCardPicture() {
  QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(image.rect(), QColor(128, 128, 128));

  // Grid of the card.
  p.setPen(QColor(230, 230, 230));
  // Lines every 16 by 15 pixels divide the 160 x 120 card into 10 columns and 8 rows.
  for (int x = 0; x <= kScreenWidth; x += 16) p.drawLine(x, 0, x, kScreenHeight);
  for (int y = 0; y <= kScreenHeight; y += 15) p.drawLine(0, y, kScreenWidth, y);

  // Centre circle with the colour bars inside.
  const QRect circle(30, 10, 100, 100);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::black);
  p.drawEllipse(circle);
  p.save();
  QPainterPath clip;
  clip.addEllipse(circle);
  // The bars and steps below are plain rectangles wider than the circle; this clip gives them its
  // round edge.
  p.setClipPath(clip);
  p.setRenderHint(QPainter::Antialiasing, false);
  static const QColor kBars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
  const int barTop = 30;
  const int barHeight = 36;
  // Rounded up so that no gap remains at the right: 100 / 7 + 1 is 15, and seven bars cover 105
  // pixels, the excess being clipped.
  const int barWidth = circle.width() / 7 + 1;
  for (int i = 0; i < 7; ++i) p.fillRect(circle.left() + i * barWidth, barTop, barWidth, barHeight, kBars[i]);
  // Grey steps from black to white below the bars.
  for (int i = 0; i < 6; ++i) {
    // Six steps need a divisor of 5 to reach both ends: 0, 51, 102, 153, 204, 255.
    const int level = i * 255 / 5;
    p.fillRect(circle.left() + i * (circle.width() / 6 + 1), barTop + barHeight, circle.width() / 6 + 1, 16,
               QColor(level, level, level));
  }
  // Black and white resolution block.
  for (int i = 0; i < 10; ++i) {
    // White strips 3 pixels wide at a pitch of 6; the black between them is the circle's own fill.
    p.fillRect(circle.left() + 20 + i * 6, barTop + barHeight + 16, 3, 14, Qt::white);
  }
  // Lifts the clip and brings back antialiasing before the caption, which sits at 14 to 28, just
  // above the bars at 30.
  p.restore();

  p.setPen(Qt::white);
  p.setFont(ArialPx(11));
  p.drawText(QRect(circle.left(), 14, circle.width(), 14), Qt::AlignCenter, QStringLiteral("NO SIGNAL"));
  p.end();
  return QPixmap::fromImage(image);
}

}  // namespace cs::gui
