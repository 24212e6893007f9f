#pragma once
// A flat look for a scroll bar: plain filled groove, buttons and handle with
// simple arrows, no bevels. Everything else is drawn by the application style.
#include <QProxyStyle>

namespace cs::gui {

class FlatScrollBarStyle : public QProxyStyle {
  Q_OBJECT
 public:
  FlatScrollBarStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

}  // namespace cs::gui
