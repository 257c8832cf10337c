// Columns of a book grid that stay in place while the rest scrolls
// sideways: the month, day, voucher and account columns, and the digest too
// when it is locked. A second view over the same model and selection covers
// the left of the grid and shows only those columns.
#pragma once

#include <QObject>

class QTableView;

namespace books {

class FrozenColumns : public QObject {
  Q_OBJECT
 public:
  explicit FrozenColumns(QTableView* grid);

  // Keeps the grid's first `count` columns in place (0: none).
  void SetCount(int count);
  int Count() const { return count_; }
  // The view that shows the frozen columns.
  QTableView* View() const { return frozen_; }
  // The grid hid or showed rows (a filter): the frozen view follows.
  void SyncRows();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Sync();
  QTableView* grid_;
  QTableView* frozen_;
  int count_ = 0;
};

}  // namespace books
