#pragma once
// The order a ROM list shows its rows in: the fill's order until a heading is
// clicked, then the rows sorted by that column, ties broken by the columns to
// its right and last by the path. This proxy is the one place the list's order
// comes from; the rows themselves never move in the model. It also hides the
// rows that do not match the filter text: what is hidden is no row of the list
// for any command.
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

  // Shows only the rows whose shown name or file name holds text, in any
  // letter case; an empty text shows every row.
  void SetFilterText(const QString& text);
  const QString& FilterText() const { return filterText_; }

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  RomListModel& rows_;
  // Each model row's place in the sorted order. The cell comparison's number
  // rule is no consistent order (whether two cells compare as numbers depends
  // on which comes first), so the places are worked out once by a merge that
  // stays in bounds whatever it answers, and the proxy sorts by them.
  std::vector<int> place_;
  QString filterText_;
};

}  // namespace cs::gui
