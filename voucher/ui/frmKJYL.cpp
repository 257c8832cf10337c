// The component's accounting calendar; see frmKJYL.h.
#include "voucher/ui/frmKJYL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "voucher/PickLists.h"

namespace vouchctl {

// Shows the accounting periods in a read-only grid of three columns and closes on 退出, Enter or
// Esc. The constructor does nearly all the work: it fetches the rows once, fills the cells and
// then measures them, so the sizing has to stay behind the filling. keyPressEvent adds Enter to
// the keys the dialog handles by itself.
frmKJYL::frmKJYL(const VoucherEnv& env, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmKJYL"));
  setWindowTitle(QStringLiteral("会计日历"));
  const auto rows = PickLists::CalendarRows(env);
  MsGrid1_ = new QTableWidget(static_cast<int>(rows.size()), 3, this);
  MsGrid1_->setObjectName(QStringLiteral("MsGrid1"));
  MsGrid1_->setHorizontalHeaderLabels(
      {QStringLiteral("期间"), QStringLiteral("开始日期"), QStringLiteral("结束日期")});
  MsGrid1_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // 400 twips at 1440 to the inch: 26 pixels at 96 dpi.
  MsGrid1_->horizontalHeader()->setFixedHeight(logicalDpiY() * 400 / 1440);
  MsGrid1_->verticalHeader()->setVisible(false);
  MsGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const QString texts[3] = {rows[r].period, rows[r].first, rows[r].last};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      item->setTextAlignment(Qt::AlignCenter);
      MsGrid1_->setItem(r, c, item);
    }
  }
  // The designed widths, widened where the screen's font needs more room.
  MsGrid1_->resizeColumnsToContents();
  const int widths[] = {500, 1080, 1080};  // twips
  // At 96 dpi the least widths are 33, 72 and 72 pixels; a column whose contents plus 8 pixels
  // need more gets that instead.
  for (int c = 0; c < 3; ++c)
    MsGrid1_->setColumnWidth(c, std::max(MsGrid1_->columnWidth(c) + 8, logicalDpiX() * widths[c] / 1440));
  MsGrid1_->setCurrentCell(0, 1);
  // length() adds up the current column widths, so it is read after they are set.
  MsGrid1_->setMinimumWidth(MsGrid1_->horizontalHeader()->length() + 4);
  // Leaves room for the header and every row at the default row height, so the periods show
  // without scrolling.
  MsGrid1_->setMinimumHeight(MsGrid1_->horizontalHeader()->height() +
                             MsGrid1_->rowCount() * MsGrid1_->verticalHeader()->defaultSectionSize() + 4);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsGrid1_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1_ = new QPushButton(QStringLiteral("退出"), this);
  Command1_->setObjectName(QStringLiteral("Command1"));
  Command1_->setDefault(true);
  buttons->addWidget(Command1_);
  layout->addLayout(buttons);
  connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmKJYL::keyPressEvent(QKeyEvent* event) {
  // Enter closes like Esc, even while the grid has the focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vouchctl
