// A ledger grid whose heading rows (the first rows of its model) stay in
// place above the scrolling rows, shown by a second view over the same
// model in the grid's top margin, with their joined cells. The
// multi-column and the comprehensive ledgers show their rows through it.
#pragma once

#include <QTableView>
#include <vector>

namespace basDLZ {
struct DlJoin;
}

class HeadedGridView : public QTableView {
 public:
  HeadedGridView(int headingRows, QWidget* parent);
  void setModel(QAbstractItemModel* model) override;
  // After a layout or a fill: the heading rows, their joined cells and the
  // columns as the grid has them.
  void SyncHeadings(const std::vector<basDLZ::DlJoin>& joins);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void placeHeadings();
  int headingRows_;
  QTableView* heads_ = nullptr;
};
