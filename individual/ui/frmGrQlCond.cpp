// 个人往来两清条件; see frmGrQlCond.h.
#include "individual/ui/frmGrQlCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "books/Mmxz.h"
#include "individual/GrClear.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

frmGRWLLQTJ::frmGRWLLQTJ(LedgerEnv& env, QWidget* parent)
    : KeyedClearCond(env, QStringLiteral("个人往来两清条件"), QStringLiteral("frmGRWLLQTJ"), parent) {
  auto* grid = new QGridLayout(this);
  cboKm = new QComboBox(this);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  accounts_ = cboKm;
  LedgerEnvWidgets::FillKmCombo(env_, cboKm, 14);
  txtPerson = new QLineEdit(this);
  txtPerson->setObjectName(QStringLiteral("txtPerson"));
  txtBm = new QLineEdit(this);
  txtBm->setObjectName(QStringLiteral("txtBm"));
  auto* cmdPerson = new QPushButton(QStringLiteral("…"), this);
  auto* cmdBm = new QPushButton(QStringLiteral("…"), this);
  cmdPerson->setToolTip(QStringLiteral("参照(F2)"));
  cmdBm->setToolTip(QStringLiteral("参照(F2)"));
  cboMonth = new QComboBox(this);
  cboMonth->setObjectName(QStringLiteral("cboMonth"));
  LedgerEnvWidgets::FillMonthCombo(env_, cboMonth);
  // The months before the ledger's first month of book queries are not offered.
  const int first = mmxz::GetStartMonth(env_);
  for (int m = 1; m < first && cboMonth->count() > 1; ++m) cboMonth->removeItem(0);
  cboMonth->setCurrentIndex(cboMonth->count() - 1);
  chkLQ = new QCheckBox(QStringLiteral("显示已两清"), this);
  chkLQ->setObjectName(QStringLiteral("chkLQ"));

  grid->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  grid->addWidget(cboKm, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("部门"), this), 1, 0);
  grid->addWidget(txtBm, 1, 1);
  grid->addWidget(cmdBm, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("个人"), this), 2, 0);
  grid->addWidget(txtPerson, 2, 1);
  grid->addWidget(cmdPerson, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("截止月份"), this), 3, 0);
  grid->addWidget(cboMonth, 3, 1, 1, 2);
  grid->addWidget(chkLQ, 4, 1, 1, 2);
  grid->addLayout(buttonRow(QStringLiteral("确认"), "cmdOK", "cmdCancel", HasAccounts(), &cmdOK), 5, 0, 1, 3);
  connect(cmdBm, &QPushButton::clicked, this, &frmGRWLLQTJ::pickDept);
  connect(cmdPerson, &QPushButton::clicked, this, &frmGRWLLQTJ::pickPerson);
  individual::OnF2(txtBm, this, [this] { pickDept(); });
  individual::OnF2(txtPerson, this, [this] { pickPerson(); });
}

void frmGRWLLQTJ::pickDept() { individual::PickDept(env_, txtBm, this); }

void frmGRWLLQTJ::pickPerson() { individual::PickPerson(env_, txtPerson, txtBm, this); }

bool frmGRWLLQTJ::Check() {
  Choice c;
  c.code = cboKm->currentText().section(QLatin1Char(' '), 0, 0);
  if (c.code.isEmpty()) return false;
  const GrClear::PersonFound f = GrClear::LookUpPerson(env_, txtBm->text(), txtPerson->text());
  switch (f.check) {
    case GrClear::PersonCheck::Ok:
      break;
    case GrClear::PersonCheck::BadDept:
      return refuse(txtBm, QStringLiteral("部门非法！"));
    case GrClear::PersonCheck::NoEntry:
    case GrClear::PersonCheck::NoPerson:
      return refuse(txtPerson, QStringLiteral("个人不能为空！"));
    case GrClear::PersonCheck::NotInDept:
      return refuse(txtPerson, QStringLiteral("个人不属于该部门！"));
    case GrClear::PersonCheck::BadPerson:
      return refuse(txtPerson, QStringLiteral("个人非法！"));
  }
  c.dept = f.deptCode;
  c.person = f.personCode;
  c.deptName = f.deptName;
  c.personName = f.personName;
  c.kmName = env_.GetKmName(c.code, 3);
  c.month = env_.MonthOfText(cboMonth->currentText());
  if (c.month < 1 || c.month > 12) c.month = 12;
  c.showCleared = chkLQ->isChecked();
  // Only a checked choice reaches the boxes and the window.
  txtBm->setText(c.deptName);
  txtPerson->setText(c.personName);
  chosen_ = c;
  return true;
}
