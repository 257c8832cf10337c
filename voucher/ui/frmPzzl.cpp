// The voided-voucher list of the renumbering command.
#include "voucher/ui/frmPzzl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the voided vouchers in a grid and lets the operator mark the ones to delete; nothing is
// deleted here. The mark is the text "Y" in the last column, which double click, Space and the two
// bulk buttons change and Marks() reads back once the dialog is accepted. Grid rows keep the order
// of the list passed in, because the caller matches marks to vouchers by index.
frmPzzl::frmPzzl(const QList<PzRenumber::VoidedVoucher>& rows, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("作废凭证表"));
  grid_ = new QTableWidget(static_cast<int>(rows.size()), 4, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("制单日期"), QStringLiteral("凭证编号"),
                                    QStringLiteral("制单人"), QStringLiteral(" 删除? ")});
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < rows.size(); ++r) {
    const auto& v = rows[r];
    grid_->setItem(r, 0, new QTableWidgetItem(v.billDate));
    // The number is padded to four digits, so 7 under sign X reads X-0007; a longer number keeps
    // all its digits.
    grid_->setItem(r, 1,
                   new QTableWidgetItem(v.csign + QLatin1Char('-') +
                                        QStringLiteral("%1").arg(v.ino_id, 4, 10, QLatin1Char('0'))));
    grid_->setItem(r, 2, new QTableWidgetItem(v.maker));
    grid_->setItem(r, 3, new QTableWidgetItem(QString()));
    // Voided vouchers at or below the last posted number stay where they are.
    grid_->setRowHidden(r, !v.deletable);
  }
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
    if (c == 3) toggle(r);
  });
  auto* all = new QPushButton(QStringLiteral("全选"), this);
  auto* none = new QPushButton(QStringLiteral("全消"), this);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
  connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  for (auto* b : {all, none, ok, cancel}) buttons->addWidget(b);
  auto* box = new QVBoxLayout(this);
  box->addWidget(grid_);
  box->addLayout(buttons);
  grid_->setCurrentCell(0, 3);
  // Every column whole at the window's first size.
  grid_->resizeColumnsToContents();
  grid_->horizontalHeader()->setStretchLastSection(true);
  // Adds up both frame edges, the scroll bar and 8 spare pixels per column. The columns must
  // already be filled and fitted, or the sum would come from the wrong widths.
  int width = grid_->frameWidth() * 2 + grid_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < grid_->columnCount(); ++c) width += grid_->columnWidth(c) + 8;
  grid_->setMinimumWidth(width);
  resize(sizeHint().expandedTo(QSize(width + 24, 320)));
}

// Hidden rows get false instead of being skipped, which keeps the indexes aligned. Accepting with
// nothing marked therefore gives a list of false values, while RenumberMonth's caller uses an
// empty list for a cancelled dialog.
QList<bool> frmPzzl::Marks() const {
  QList<bool> out;
  for (int r = 0; r < grid_->rowCount(); ++r)
    out << (!grid_->isRowHidden(r) && grid_->item(r, 3)->text() == QLatin1String("Y"));
  return out;
}

// Hidden rows are passed over, so selecting all marks just the deletable vouchers.
void frmPzzl::SelectAll(bool on) {
  for (int r = 0; r < grid_->rowCount(); ++r)
    if (!grid_->isRowHidden(r)) grid_->item(r, 3)->setText(on ? QStringLiteral("Y") : QString());
}

void frmPzzl::toggle(int row) {
  // The row is -1 when the grid has no current cell, and a hidden row must not take a mark.
  if (row < 0 || grid_->isRowHidden(row)) return;
  QTableWidgetItem* mark = grid_->item(row, 3);
  mark->setText(mark->text().isEmpty() ? QStringLiteral("Y") : QString());
}

// Space flips the current row's mark whichever column the cursor is in; a double click counts in
// the mark column only.
void frmPzzl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    toggle(grid_->currentRow());
    return;
  }
  QDialog::keyPressEvent(event);
}
