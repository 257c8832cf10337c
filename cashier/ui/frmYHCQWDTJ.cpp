// 长期未达账审计条件.
#include "cashier/ui/frmYHCQWDTJ.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cashier/ui/ChequeDateBox.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"

frmYHCQWDTJ::frmYHCQWDTJ(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("长期未达账审计条件"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* r1 = new QHBoxLayout;
  r1->addWidget(new QLabel(QStringLiteral("截止日期"), this));
  date_ = new ChequeDateBox(env_, this);
  // The login date is where a cashier usually looks from.
  date_->Box()->setText(env_.DateToStr(env_.LoginDate().LoginDate));
  r1->addWidget(date_);
  top->addLayout(r1);
  auto* r2 = new QHBoxLayout;
  r2->addWidget(new QLabel(QStringLiteral("至截止日期未达天数超过"), this));
  days_ = new QSpinBox(this);
  // The range rules out negative day counts, so Days() needs no check of its own; 30 is only the
  // starting value.
  days_->setRange(0, 9999);
  days_->setValue(30);
  r2->addWidget(days_);
  r2->addWidget(new QLabel(QStringLiteral("天"), this));
  top->addLayout(r2);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  // A refused date keeps the dialog open and leaves cutOff_ unchanged. An empty box is allowed and
  // becomes an invalid date, which the audit window takes as no cut-off. The date is stored before
  // accept(), so the caller finds it ready when exec() returns.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!date_->Check()) return;
    cutOff_ = date_->Text().isEmpty() ? QDate() : env_.StrToDate(date_->Text());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Read straight from the spin box, so unlike the cut-off it needs no confirmation to change.
int frmYHCQWDTJ::Days() const { return days_->value(); }
