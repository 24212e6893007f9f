/*
 * Recolours a label through its palette as the pointer enters and leaves, and reports a left click
 * on release.
 */
#include "dialogs/url_label.h"

#include <QMouseEvent>

#include "ui/pixel_font.h"

namespace cs::gui {

UrlLabel::UrlLabel(QWidget* parent) : QLabel(parent) {
  setFont(ArialPx(15));
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  SetHovered(false);
}

void UrlLabel::SetHovered(bool hovered) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, hovered ? Qt::red : Qt::blue);
  setPalette(colours);
}

void UrlLabel::enterEvent(QEnterEvent* event) {
  SetHovered(true);
  QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event) {
  SetHovered(false);
  QLabel::leaveEvent(event);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Qt sends the release to the widget that was pressed, even outside it, so dragging off the
  // label before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

}  // namespace cs::gui
