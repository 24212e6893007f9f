#pragma once
// A label whose lines stand at a fixed pitch, so that the captions and the
// values of the details window's information block stay side by side
// whatever line spacing the substituted font has.
#include <QLabel>

namespace cs::gui {

class FixedLinesLabel : public QLabel {
  Q_OBJECT
 public:
  FixedLinesLabel(const QString& text, int linePitch, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int linePitch_;
};

}  // namespace cs::gui
