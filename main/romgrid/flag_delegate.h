#pragma once
// Paints one cell of a ROM list: the row's background, the text, the flag
// picture opaque and centred both ways, and the horizontal grid line.
#include <QStyledItemDelegate>

namespace cs::gui {

class FlagDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit FlagDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where a picture of size lands in cell: centred, clipped to nothing more.
  static QRect PictureRect(const QRect& cell, const QSize& size);
};

}  // namespace cs::gui
