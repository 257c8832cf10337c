// The ledger grid with fixed heading rows; see HeadedGridView.h.
#include "multicol/ui/HeadedGridView.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

#include "multicol/DlLayout.h"

// Keeps the heading rows still by laying a second table view, over the same model, into a margin
// above the scrolling rows. Scrolling and column widths flow one way, from the grid to the heading
// view, which has no focus, selection or scroll bars of its own. The model has to be set before
// SyncHeadings, which reads it and then places the heading view; a resize places it again.
HeadedGridView::HeadedGridView(int headingRows, QWidget* parent)
    : QTableView(parent), headingRows_(headingRows) {
  heads_ = new QTableView(this);
  for (QTableView* v : {static_cast<QTableView*>(this), heads_}) {
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
  }
  heads_->setFocusPolicy(Qt::NoFocus);
  heads_->setSelectionMode(QAbstractItemView::NoSelection);
  heads_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  heads_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  heads_->setFrameShape(QFrame::NoFrame);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, heads_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int c, int, int width) { heads_->setColumnWidth(c, width); });
}

void HeadedGridView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  heads_->setModel(model);
}

void HeadedGridView::SyncHeadings(const std::vector<basDLZ::DlJoin>& joins) {
  for (QTableView* v : {static_cast<QTableView*>(this), heads_}) {
    v->clearSpans();
    // Old spans are cleared first, as a new layout may join other cells. One-cell joins are passed
    // over because Qt rejects a 1 by 1 span with a warning.
    for (const basDLZ::DlJoin& j : joins)
      if (j.lastRow > j.firstRow || j.lastCol > j.firstCol)
        v->setSpan(j.firstRow, j.firstCol, j.lastRow - j.firstRow + 1, j.lastCol - j.firstCol + 1);
  }
  // The rows are hidden in the grid alone; the heading view goes on showing them. The row count
  // bounds the loop for a model with fewer rows.
  for (int r = 0; r < headingRows_ && r < model()->rowCount(); ++r) setRowHidden(r, true);
  for (int c = 0; c < model()->columnCount(); ++c) {
    heads_->setColumnHidden(c, isColumnHidden(c));
    heads_->setColumnWidth(c, columnWidth(c));
  }
  placeHeadings();
}

void HeadedGridView::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  placeHeadings();
}

void HeadedGridView::placeHeadings() {
  int height = 1;
  for (int r = 0; r < headingRows_; ++r) height += heads_->rowHeight(r);
  // The margin comes before the viewport is read, since it moves the viewport down. Two heading
  // rows of 30 pixels give a height of 61, and the heading view starts 61 above the viewport's
  // top.
  setViewportMargins(0, height, 0, 0);
  const QRect vp = viewport()->geometry();
  heads_->setGeometry(vp.left(), vp.top() - height, vp.width(), height);
  heads_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}
