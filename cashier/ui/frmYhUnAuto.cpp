// 银行反对账范围.
#include "cashier/ui/frmYhUnAuto.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"

// env is used only while the list is filled and is not kept.
frmYhUnAuto::frmYhUnAuto(LedgerEnv& env, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("银行反对账范围"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("一直反对账到"), this));
  combo1_ = new QComboBox(this);
  // MonthText counts from 0 while the stored month counts from 1: the first entry shows
  // MonthText(0) and carries 1. There is no blank entry, so a month is selected as soon as there
  // is one period.
  for (int m = 1; m <= env.Periods().Count(); ++m) combo1_->addItem(env.Periods().MonthText(m - 1), m);
  row->addWidget(combo1_);
  row->addWidget(new QLabel(QStringLiteral("月为止"), this));
  top->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns the stored month and not the index; an empty list would give 0.
int frmYhUnAuto::Month() const { return combo1_->currentData().toInt(); }
