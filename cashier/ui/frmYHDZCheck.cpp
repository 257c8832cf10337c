// 对账平衡检查.
#include "cashier/ui/frmYHDZCheck.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/ui/PubMod1Windows.h"

// Shows the four totals of a balance check in a fixed two-by-two grid with the verdict in green or
// red below; everything is taken from the handed Balance while the dialog is built, and nothing is
// kept of it.
frmYHDZCheck::frmYHDZCheck(const BankMatch::Balance& b, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("对账平衡检查"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  grid_ = new QTableWidget(2, 2, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("单位日记账"), QStringLiteral("银行对账单")});
  grid_->setVerticalHeaderLabels({QStringLiteral("收入合计"), QStringLiteral("支出合计")});
  grid_->setCornerButtonEnabled(false);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows pair what should agree: journal debits stand beside money into the statement, journal
  // credits beside money out of it.
  const Money cells[2][2] = {{b.journalDebit, b.statementIn}, {b.journalCredit, b.statementOut}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* item = new QTableWidgetItem(cells[r][c].Format(2, true));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  top->addWidget(grid_);
  const bool balanced = b.Balanced();
  // Both texts start with one symbol and one space, which Verdict relies on.
  verdict_ = new QLabel(balanced ? QStringLiteral("● 平衡") : QStringLiteral("▲ 不平衡"), this);
  verdict_->setStyleSheet(balanced ? QStringLiteral("color: green") : QStringLiteral("color: red"));
  top->addWidget(verdict_);
  auto* ok = new QPushButton(QStringLiteral("确认"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  top->addWidget(ok, 0, Qt::AlignRight);
}

// Skips the symbol and the space, so "▲ 不平衡" gives "不平衡".
QString frmYHDZCheck::Verdict() const { return verdict_->text().mid(2); }
