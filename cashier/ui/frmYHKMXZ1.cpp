// 银行科目选择.
#include "cashier/ui/frmYHKMXZ1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cashier/MatchLaunch.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"

// `show` is a mask of Show bits, and the widgets of a bit that is not set stay null, which
// confirm() relies on. For example 5 (kMonths | kQueryOptions) builds the two month lists and the
// three options, but no 显示已达账 box.
frmYHKMXZ1::frmYHKMXZ1(LedgerEnv& env, int show, QWidget* parent) : QDialog(parent), env_(env), show_(show) {
  setWindowTitle(QStringLiteral("银行科目选择"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("请选择银行科目"), this);
  auto* g = new QGridLayout(frame);
  g->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  combo1_ = new QComboBox(this);
  for (const auto& [code, name] : CashierLaunch::BankAccounts(env_.Conn()))
    combo1_->addItem(CashierLaunch::EntryText(code, name), code);
  g->addWidget(combo1_, 0, 1, 1, 3);
  if (show_ & kMonths) {
    g->addWidget(new QLabel(QStringLiteral("月份"), this), 1, 0);
    combo2_ = new QComboBox(this);
    combo3_ = new QComboBox(this);
    // A leading blank entry is no bound.
    for (QComboBox* c : {combo2_, combo3_}) {
      // The blank entry takes index 0, so from here on the index of an entry equals its month
      // number; the handler below compares indexes on that ground.
      c->addItem(QString(), 0);
      for (int m = 1; m <= env_.Periods().Count(); ++m) c->addItem(env_.Periods().MonthText(m - 1), m);
    }
    // The end month never comes before the start month.
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int i) {
      if (i > 0 && combo3_->currentIndex() > 0 && combo3_->currentIndex() < i) combo3_->setCurrentIndex(i);
    });
    g->addWidget(combo2_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    g->addWidget(combo3_, 1, 3);
  }
  if (show_ & kShowMatched) {
    check1_ = new QCheckBox(QStringLiteral("显示已达账"), this);
    g->addWidget(check1_, 2, 1, 1, 3);
  }
  if (show_ & kQueryOptions) {
    options_ = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    const char* captions[] = {"全部显示", "显示未达账", "显示已达账"};
    for (int i = 0; i < 3; ++i) {
      auto* b = new QRadioButton(QString::fromUtf8(captions[i]), this);
      // The ids 0 to 2 are what Choice() returns later, by way of checkedId().
      options_->addButton(b, i);
      row->addWidget(b);
    }
    // One option is checked from the start, as checkedId() would otherwise return -1.
    options_->button(0)->setChecked(true);
    g->addLayout(row, 3, 1, 1, 3);
  }
  top->addWidget(frame);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmYHKMXZ1::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Without any bank account the list is empty, its data reads as an empty string and the dialog
// simply stays open. The results are stored before accept(), so the caller can read them as soon
// as exec() returns.
void frmYHKMXZ1::confirm() {
  account_ = combo1_->currentData().toString();
  if (account_.isEmpty()) return;
  fromMonth_ = combo2_ ? combo2_->currentData().toInt() : 0;
  toMonth_ = combo3_ ? combo3_->currentData().toInt() : 0;
  // One result serves both kinds of choice; the check box comes first if both were built, and with
  // neither the choice is 0.
  choice_ = check1_ ? (check1_->isChecked() ? 1 : 0) : (options_ ? options_->checkedId() : 0);
  accept();
}
