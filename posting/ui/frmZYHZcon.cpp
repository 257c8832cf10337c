// The digest summary's condition window; see frmZYHZcon.h.
#include "posting/ui/frmZYHZcon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "posting/ui/PostingWidgets.h"

// Collects the conditions of the digest summary and keeps the last set that passed the checks in
// cond. Enter in the account box runs AccountEntered, which decides whether the department and
// project boxes can be used. The confirm button runs Confirm, and the dialog is accepted only when
// that returns conditions, so a caller may read cond after Accepted.
frmZYHZcon::frmZYHZcon(LedgerEnv& env, EngineReporter* reporter, QWidget* parent)
    : QDialog(parent), env_(env), reporter_(reporter) {
  setWindowTitle(QStringLiteral("摘要汇总表查询条件"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  // The list index is the month less one, in both boxes; Confirm adds the one back.
  for (int i = 0; i < 12; ++i) {
    cboMonthStart->addItem(env.Periods().MonthText(i));
    cboMonthEnd->addItem(env.Periods().MonthText(i));
  }
  // A login period outside the year still gives a valid index: 0 selects index 0, 13 selects index
  // 11, and 5 selects index 4.
  const int login = std::clamp(env.LoginDate().Period, 1, 12) - 1;
  cboMonthStart->setCurrentIndex(login);
  cboMonthEnd->setCurrentIndex(login);
  auto* months = new QHBoxLayout;
  months->addWidget(cboMonthStart);
  months->addWidget(cboMonthEnd);
  form->addRow(QStringLiteral("月份："), months);
  txtKm = new QLineEdit(this);
  txtBm = new QLineEdit(this);
  txtXm = new QLineEdit(this);
  // Usable only after AccountEntered has found an account that keeps them.
  txtBm->setEnabled(false);
  txtXm->setEnabled(false);
  form->addRow(QStringLiteral("科目："), txtKm);
  form->addRow(QStringLiteral("部门："), txtBm);
  form->addRow(QStringLiteral("项目："), txtXm);
  txtYe1 = new QLineEdit(this);
  txtYe2 = new QLineEdit(this);
  auto* bounds = new QHBoxLayout;
  bounds->addWidget(txtYe1);
  bounds->addWidget(txtYe2);
  form->addRow(QStringLiteral("余额："), bounds);
  txtZyLen = new QLineEdit(QStringLiteral("8"), this);
  form->addRow(QStringLiteral("摘要前"), txtZyLen);
  root->addLayout(form);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("确认"), this);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  root->addLayout(buttons);
  // Confirm finds the box to focus by these names, so they must equal the field names that a
  // refusal carries.
  txtKm->setObjectName(QStringLiteral("txtKm"));
  txtBm->setObjectName(QStringLiteral("txtBm"));
  txtXm->setObjectName(QStringLiteral("txtXm"));
  txtYe1->setObjectName(QStringLiteral("txtYe1"));
  txtYe2->setObjectName(QStringLiteral("txtYe2"));
  txtZyLen->setObjectName(QStringLiteral("txtZyLen"));
  connect(txtKm, &QLineEdit::returnPressed, this, &frmZYHZcon::AccountEntered);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    if (Confirm()) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmZYHZcon::~frmZYHZcon() = default;

EngineReporter& frmZYHZcon::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// Clears and disables both boxes before looking anything up, so that no code of the previous
// account survives an early return.
void frmZYHZcon::AccountEntered() {
  txtBm->clear();
  txtXm->clear();
  txtBm->setEnabled(false);
  txtXm->setEnabled(false);
  const QString code = env_.FindKm(txtKm->text().trimmed(), 2, false);
  if (code.isEmpty()) return;
  txtKm->setText(env_.GetKmName(code));
  KmInfo km;
  // An account that cannot be read or has no HasAss leaves both boxes disabled.
  if (!env_.GetKmInfo(code, km) || !km.HasAss) return;
  txtXm->setEnabled(!km.ItemClass.isEmpty());
  txtBm->setEnabled(km.IsDept);
}

// Gathers the boxes and lets Zyhz::CheckInput judge them. cond is replaced only on success, so
// after a refusal the earlier conditions remain in force.
std::optional<Zyhz::Cond> frmZYHZcon::Confirm() {
  Zyhz::Input in;
  in.account = txtKm->text();
  // A disabled box counts as empty whatever text it holds.
  in.dept = txtBm->isEnabled() ? txtBm->text() : QString();
  in.item = txtXm->isEnabled() ? txtXm->text() : QString();
  in.zyLen = txtZyLen->text();
  in.ye1 = txtYe1->text();
  in.ye2 = txtYe2->text();
  in.m1 = cboMonthStart->currentIndex() + 1;
  // An end before the start is raised to the start: months 5 to 2 are queried as 5 to 5.
  in.m2 = std::max(cboMonthEnd->currentIndex() + 1, in.m1);
  Zyhz::Refusal refusal;
  std::optional<Zyhz::Cond> checked;
  try {
    checked = Zyhz::CheckInput(env_, in, &refusal);
  } catch (const DbError& e) {
    // A database error takes the same path as a refused input: message, focus on the account box,
    // dialog left open.
    refusal = {PostingWidgets::ErrorText(e), QStringLiteral("txtKm"), {}};
  }
  if (!checked) {
    reporter().Info(refusal.caption, refusal.message);
    if (auto* box = findChild<QLineEdit*>(refusal.field)) box->setFocus();
    return std::nullopt;
  }
  cond = checked;
  return checked;
}
