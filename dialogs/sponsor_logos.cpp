/*
 * Paints two wordmarks in code at fixed pixel sizes. Both start from Canvas, which gives a
 * bordered gradient, and then draw their mark and text over it.
 */
#include "dialogs/sponsor_logos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "dialogs/common/pixel_font.h"

namespace cs::gui {
namespace {

QPixmap Canvas(int width, int height, const QColor& from, const QColor& to) {
  QPixmap pixmap(width, height);
  QPainter painter(&pixmap);
  // Both ends have x = 0, so the colour changes only from top to bottom. The fill covers every
  // pixel, as a new pixmap starts with undefined content.
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0, from);
  fill.setColorAt(1, to);
  painter.fillRect(pixmap.rect(), fill);
  painter.setPen(QPen(Qt::black, 1));
  // A one-pixel pen draws the right and bottom lines just past the rectangle's size: at 173 wide,
  // the shrunken rectangle puts the right line on column 172, the last one.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

}  // namespace

QPixmap SponsorOneLogo() {
  QPixmap pixmap = Canvas(173, 44, QColor(255, 255, 224), QColor(255, 214, 96));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // A cartridge outline as the mark.
  painter.setPen(QPen(QColor(64, 64, 64), 2));
  painter.setBrush(QColor(128, 128, 192));
  painter.drawRoundedRect(QRectF(8, 8, 26, 28), 3, 3);
  painter.setBrush(QColor(224, 224, 224));
  painter.drawRect(QRectF(13, 13, 16, 10));
  painter.setPen(QColor(48, 48, 96));
  painter.setFont(ArialPx(16));
  painter.drawText(QRect(40, 0, 130, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("SPONSOR ONE"));
  return pixmap;
}

QPixmap SponsorTwoLogo() {
  QPixmap pixmap = Canvas(357, 43, QColor(224, 240, 255), QColor(112, 160, 224));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Three rising bars and a swoosh under the wordmark.
  painter.setPen(Qt::NoPen);
  const QColor bars[] = {QColor(192, 32, 32), QColor(32, 160, 64), QColor(32, 64, 192)};
  for (int i = 0; i < 3; ++i) {
    painter.setBrush(bars[i]);
    // The bars share a bottom edge at 36: tops at 30, 22 and 14 with heights 6, 14 and 22.
    painter.drawRect(QRectF(10 + i * 9, 30 - i * 8, 7, 6 + i * 8));
  }
  QPainterPath swoosh;
  swoosh.moveTo(50, 36);
  swoosh.cubicTo(140, 26, 240, 44, 346, 30);
  painter.setPen(QPen(QColor(255, 255, 255), 3));
  // Without this, the last bar's blue would fill the area under the curve.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(swoosh);
  painter.setPen(QColor(16, 32, 80));
  painter.setFont(ArialPx(22));
  painter.drawText(QRect(50, 0, 300, 34), Qt::AlignVCenter | Qt::AlignHCenter, QStringLiteral("SPONSOR TWO"));
  return pixmap;
}

}  // namespace cs::gui
