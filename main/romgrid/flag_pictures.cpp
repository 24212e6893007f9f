#include "main/romgrid/flag_pictures.h"

#include <QColor>
#include <QPainter>
#include <array>
#include <cmath>

#include "core/text/fields.h"

namespace cs::gui {

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;
// The field inside the one-pixel frame.
constexpr QRect kField(1, 1, kWidth - 2, kHeight - 2);

void DrawEurope(QPainter& p) {
  p.fillRect(kField, QColor(0, 51, 153));
  // Eight dots on a ring round the centre, each two by two pixels.
  const double pi = std::acos(-1.0);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * pi / 4.0;
    const int x = static_cast<int>(std::lround(12.0 + 4.5 * std::cos(angle) - 1.0));
    const int y = static_cast<int>(std::lround(8.0 + 4.5 * std::sin(angle) - 1.0));
    p.fillRect(QRect(x, y, 2, 2), QColor(255, 204, 0));
  }
}

void DrawUsa(QPainter& p) {
  // Seven stripes of two pixels, red first.
  for (int stripe = 0; stripe < 7; ++stripe) {
    const QColor colour = stripe % 2 == 0 ? QColor(178, 34, 52) : QColor(255, 255, 255);
    p.fillRect(QRect(1, 1 + 2 * stripe, kWidth - 2, 2), colour);
  }
  const QRect canton(1, 1, 10, 8);
  p.fillRect(canton, QColor(60, 59, 110));
  for (int y = 2; y < canton.bottom(); y += 2) {
    for (int x = 2 + (y / 2) % 2; x < canton.right(); x += 2) p.fillRect(QRect(x, y, 1, 1), Qt::white);
  }
}

void DrawJapan(QPainter& p) {
  p.fillRect(kField, QColor(224, 224, 224));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(188, 0, 45));
  p.drawEllipse(QPointF(12.0, 8.0), 4.5, 4.5);
  p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawUnknown(QPainter& p) {
  p.fillRect(kField, QColor(128, 128, 128));
  // A question mark drawn pixel by pixel, so it needs no font.
  static constexpr std::array<const char*, 10> kGlyph = {".####.", "##..##", "....##", "...##.", "..##..",
                                                         "..##..", "......", "..##..", "..##..", "......"};
  const int left = (kWidth - 6) / 2;
  const int top = 3;
  for (int row = 0; row < static_cast<int>(kGlyph.size()); ++row) {
    for (int col = 0; kGlyph[row][col] != '\0'; ++col) {
      if (kGlyph[row][col] == '#') p.fillRect(QRect(left + col, top + row, 1, 1), Qt::white);
    }
  }
}

QPixmap Draw(void (*drawField)(QPainter&)) {
  QPixmap pixmap(kWidth, kHeight);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  drawField(painter);
  // The frame is drawn last so that nothing of the field covers it.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
  return pixmap;
}

std::array<QPixmap, 5>* MakePictures() {
  auto* pictures = new std::array<QPixmap, 5>();
  (*pictures)[static_cast<int>(FlagKind::kEurope)] = Draw(DrawEurope);
  (*pictures)[static_cast<int>(FlagKind::kUsa)] = Draw(DrawUsa);
  (*pictures)[static_cast<int>(FlagKind::kJapan)] = Draw(DrawJapan);
  (*pictures)[static_cast<int>(FlagKind::kUnknown)] = Draw(DrawUnknown);
  return pictures;
}

}  // namespace

FlagKind FlagKindFor(const std::string& countryField) {
  const std::string padded = PadLeft(countryField, 3);
  if (padded == "EUR" || padded == "FRA" || padded == "GER") return FlagKind::kEurope;
  if (padded == "USA") return FlagKind::kUsa;
  if (padded == "JAP") return FlagKind::kJapan;
  return FlagKind::kUnknown;
}

const QPixmap& FlagPicture(FlagKind kind) {
  // Drawn once on first use (a QGuiApplication must exist) and shared by every
  // cell; never freed, so no pixmap outlives the application object's teardown.
  static const std::array<QPixmap, 5>* pictures = MakePictures();
  return (*pictures)[static_cast<int>(kind)];
}

}  // namespace cs::gui
