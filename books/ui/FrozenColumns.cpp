// Frozen columns of a book grid; see FrozenColumns.h.
#include "books/ui/FrozenColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace books {

FrozenColumns::FrozenColumns(QTableView* grid) : QObject(grid), grid_(grid), frozen_(new QTableView(grid)) {
  frozen_->setModel(grid_->model());
  frozen_->setSelectionModel(grid_->selectionModel());
  frozen_->setFocusPolicy(Qt::NoFocus);
  // It lies inside the grid's own frame: a frame of its own would set its
  // rows a pixel below the grid's.
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setSelectionBehavior(grid_->selectionBehavior());
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setWordWrap(false);
  frozen_->setContextMenuPolicy(Qt::NoContextMenu);
  frozen_->hide();
  // A double-click on a frozen cell drills as one on the grid does.
  connect(frozen_, &QTableView::doubleClicked, grid_, &QTableView::doubleClicked);
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, grid_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(grid_->verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Sync(); });
  connect(grid_->model(), &QAbstractItemModel::modelReset, this, [this] { Sync(); });
  connect(grid_->model(), &QAbstractItemModel::headerDataChanged, this, [this] { Sync(); });
  // Two-line captions (a format with quantities) make the grid's header
  // taller only once it lays itself out again.
  connect(grid_->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { Sync(); });
  grid_->installEventFilter(this);
}

void FrozenColumns::SyncRows() {
  for (int r = 0; r < grid_->model()->rowCount(); ++r)
    if (frozen_->isRowHidden(r) != grid_->isRowHidden(r)) frozen_->setRowHidden(r, grid_->isRowHidden(r));
}

void FrozenColumns::SetCount(int count) {
  count_ = qMax(0, count);
  Sync();
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Sync();
  return QObject::eventFilter(watched, event);
}

void FrozenColumns::Sync() {
  const int columns = grid_->model()->columnCount();
  int width = 0;
  for (int c = 0; c < columns; ++c) {
    const bool shown = c < count_ && !grid_->isColumnHidden(c);
    frozen_->setColumnHidden(c, !shown);
    if (!shown) continue;
    frozen_->setColumnWidth(c, grid_->columnWidth(c));
    width += grid_->columnWidth(c);
  }
  if (width == 0) {
    frozen_->hide();
    return;
  }
  // The height the grid gives its header, as the grid computes it, so that
  // the frozen rows start where the grid's rows do even before the grid
  // has laid out a header whose captions just grew a line.
  const QHeaderView* header = grid_->horizontalHeader();
  const int headerHeight = header->isHidden() ? 0 : qMax(header->minimumHeight(), header->sizeHint().height());
  frozen_->horizontalHeader()->setFixedHeight(headerHeight);
  frozen_->setGeometry(grid_->verticalHeader()->width() + grid_->frameWidth(), grid_->frameWidth(), width,
                       grid_->viewport()->height() + headerHeight);
  frozen_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
  frozen_->show();
  frozen_->raise();
}

}  // namespace books
