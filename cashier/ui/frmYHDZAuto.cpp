// 自动对账 options.
#include "cashier/ui/frmYHDZAuto.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashier/ui/CashierTools.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/YhPubModUi.h"
#include "outside/ui/ZwMainUi.h"

frmYHDZAuto::frmYHDZAuto(LedgerEnv& env, bool debitDirection, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("自动对账"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* cut = new QHBoxLayout;
  cut->addWidget(new QLabel(QStringLiteral("截止日期"), this));
  text1_ = new QLineEdit(this);
  text1_->setMaxLength(10);
  YhPubMod::InstallDateKeyFilter(text1_);
  cut->addWidget(text1_);
  auto* calendar = new QPushButton(QStringLiteral("..."), this);
  calendar->setFixedWidth(28);
  connect(calendar, &QPushButton::clicked, this, [this] { YhPubMod::ShowCalendar(env_, text1_, this); });
  cut->addWidget(calendar);
  top->addLayout(cut);
  auto* frame = new QGroupBox(QStringLiteral("对账条件"), this);
  auto* g = new QGridLayout(frame);
  check1_ = new QCheckBox(QStringLiteral("日期相差"), this);
  text2_ = new QLineEdit(QStringLiteral("12"), this);
  text2_->setMaxLength(2);
  // Limits the entry to 0 to 99, but the box can still be left blank; confirm() then reads it as
  // 0.
  text2_->setValidator(new QIntValidator(0, 99, text2_));
  text2_->setFixedWidth(40);
  auto* days = new QHBoxLayout;
  days->addWidget(check1_);
  days->addWidget(text2_);
  days->addWidget(new QLabel(QStringLiteral("之内"), this));
  days->addStretch();
  g->addLayout(days, 0, 0);
  check2_ = new QCheckBox(QStringLiteral("结算方式相同"), this);
  check3_ = new QCheckBox(QStringLiteral("结算票号相同"), this);
  // The direction flag changes only this wording: same direction when it is set, opposite
  // direction otherwise. It is not part of the result.
  auto* check4 = new QCheckBox(debitDirection ? QStringLiteral("方向相同，金额相同") : QStringLiteral("方向相反，金额相同"),
                               this);
  // The amount rule always holds; the box only states it.
  check4->setChecked(true);
  check4->setEnabled(false);
  g->addWidget(check2_, 1, 0);
  g->addWidget(check3_, 2, 0);
  g->addWidget(check4, 3, 0);
  for (QCheckBox* c : {check1_, check2_, check3_}) c->setChecked(true);
  top->addWidget(frame);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  // Goes through confirm() and not straight to accept(), so that a bad date can hold the dialog
  // open.
  connect(buttons, &QDialogButtonBox::accepted, this, &frmYHDZAuto::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmYHDZAuto::confirm() {
  // The trimmed text is written back first, so the check, the empty test and the conversion all
  // see the same string, and a date of blanks counts as none.
  text1_->setText(text1_->text().trimmed());
  // A refused date returns before any option is stored, so result_ never holds a half-updated set.
  if (!CashierTools::CheckDate(env_, text1_, reporter_)) return;
  // No date gives an invalid QDate, which stands for no cut-off.
  result_.cutOff = text1_->text().isEmpty() ? QDate() : env_.StrToDate(text1_->text());
  // The number is stored even when its box is unticked; whether it counts is told by dateWindow.
  // With 12 in the field and the box off, the result is days 12 and dateWindow false.
  result_.days = text2_->text().trimmed().toInt();
  result_.dateWindow = check1_->isChecked();
  result_.sameSettle = check2_->isChecked();
  result_.sameTicket = check3_->isChecked();
  accept();
}
