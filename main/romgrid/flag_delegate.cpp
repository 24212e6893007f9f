#include "main/romgrid/flag_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace cs::gui {

FlagDelegate::FlagDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect FlagDelegate::PictureRect(const QRect& cell, const QSize& size) {
  return QRect(cell.left() + (cell.width() - size.width()) / 2, cell.top() + (cell.height() - size.height()) / 2,
               size.width(), size.height());
}

void FlagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  // The picture is drawn below at its own size; the style would scale it to
  // the icon size and put it at the left.
  const QPixmap picture = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
  opt.features &= ~QStyleOptionViewItem::HasDecoration;
  opt.icon = QIcon();
  // The whole row shows the current row; no per-cell focus frame.
  opt.state &= ~QStyle::State_HasFocus;
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

  painter->save();
  painter->setClipRect(opt.rect);
  if (!picture.isNull()) painter->drawPixmap(PictureRect(opt.rect, picture.size()), picture);
  painter->setPen(opt.palette.color(QPalette::Mid));
  painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
  painter->restore();
}

}  // namespace cs::gui
