#pragma once
// The order a ROM list shows its rows in: the fill's order until a heading is
// clicked, then the rows sorted by that column, ties broken by the columns to
// its right and last by the path. This proxy is the one place the list's order
// comes from; the rows themselves never move in the model.
#include <QSortFilterProxyModel>
#include <vector>

namespace cs::gui {

class RomListModel;

class RomListOrder : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  RomListOrder(RomListModel& rows, QObject* parent = nullptr);

  // column < 0: back to the fill's order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  RomListModel& rows_;
  // Each model row's place in the sorted order. The cell comparison's number
  // rule is no consistent order (whether two cells compare as numbers depends
  // on which comes first), so the places are worked out once by a merge that
  // stays in bounds whatever it answers, and the proxy sorts by them.
  std::vector<int> place_;
};

}  // namespace cs::gui
