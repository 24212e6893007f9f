/*
 * Paints from back to front: groove, end buttons with arrows, handle. The rectangles come from
 * subControlRect, which stays with the base style, so only the look changes, not the layout.
 */
#include "main/romgrid/flat_scroll_bar_style.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "ui/colours.h"

namespace cs::gui {

FlatScrollBarStyle::FlatScrollBarStyle() = default;

void FlatScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || bar == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const bool vertical = bar->orientation == Qt::Vertical;
  painter->fillRect(bar->rect, QColor(kSilver));

  const struct {
    SubControl part;
    PrimitiveElement arrow;
  } buttons[] = {
      {SC_ScrollBarSubLine, vertical ? PE_IndicatorArrowUp : PE_IndicatorArrowLeft},
      {SC_ScrollBarAddLine, vertical ? PE_IndicatorArrowDown : PE_IndicatorArrowRight},
  };
  for (const auto& button : buttons) {
    const QRect area = subControlRect(control, bar, button.part, widget);
    // A part is also active while the pointer merely hovers over it, so the sunken state must hold
    // too.
    const bool pressed = bar->activeSubControls.testFlag(button.part) && bar->state.testFlag(State_Sunken);
    painter->fillRect(area, pressed ? QColor(144, 144, 144) : QColor(176, 176, 176));
    QStyleOption arrow(*bar);
    // A 17 by 17 button leaves 11 by 11 pixels for its arrow.
    arrow.rect = area.adjusted(3, 3, -3, -3);
    arrow.palette.setColor(QPalette::ButtonText, Qt::black);
    arrow.palette.setColor(QPalette::WindowText, Qt::black);
    // With nothing to scroll (maximum equal to minimum) the arrows are drawn disabled and the
    // handle is left out.
    arrow.state = bar->maximum > bar->minimum ? State_Enabled : State_None;
    proxy()->drawPrimitive(button.arrow, &arrow, painter, widget);
  }
  if (bar->maximum > bar->minimum) {
    const QRect handle = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    painter->fillRect(handle, QColor(144, 144, 144));
  }
}

}  // namespace cs::gui
