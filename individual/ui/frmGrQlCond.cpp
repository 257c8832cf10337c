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

// Gathers the conditions of the clearing window and turns them into one Choice. The constructor
// places the base's key boxes together with the month and the cleared-lines box, and gives the
// base a text for each way the person check can fail. Once account and person are resolved, take()
// stores codes, names, month and flag in chosen_ for the window to read.
frmGRWLLQTJ::frmGRWLLQTJ(LedgerEnv& env, QWidget* parent)
    : KeyedPersonCond(env, QStringLiteral("个人往来两清条件"), QStringLiteral("frmGRWLLQTJ"),
                      {{GrClear::PersonCheck::BadDept, true, QStringLiteral("部门非法！")},
                       {GrClear::PersonCheck::NoEntry, false, QStringLiteral("个人不能为空！")},
                       {GrClear::PersonCheck::NoPerson, false, QStringLiteral("个人不能为空！")},
                       {GrClear::PersonCheck::NotInDept, false, QStringLiteral("个人不属于该部门！")},
                       {GrClear::PersonCheck::BadPerson, false, QStringLiteral("个人非法！")}},
                      true, parent) {
  auto* grid = new QGridLayout(this);
  txtBm = keyBoxes("txtBm", true);
  const Pickers pick = pickers(true, true);
  cboMonth = new QComboBox(this);
  cboMonth->setObjectName(QStringLiteral("cboMonth"));
  LedgerEnvWidgets::FillMonthCombo(env_, cboMonth);
  // The months before the ledger's first month of book queries are not offered.
  const int first = mmxz::GetStartMonth(env_);
  // Item 0 goes each time because the list moves up: with first 4, three passes drop months 1, 2
  // and 3. The count test keeps at least one month in the list.
  for (int m = 1; m < first && cboMonth->count() > 1; ++m) cboMonth->removeItem(0);
  // Opens on the last month offered, the widest cut-off.
  cboMonth->setCurrentIndex(cboMonth->count() - 1);
  chkLQ = new QCheckBox(QStringLiteral("显示已两清"), this);
  chkLQ->setObjectName(QStringLiteral("chkLQ"));

  placeKeys(grid, QStringLiteral("个人"), pick);
  grid->addWidget(new QLabel(QStringLiteral("截止月份"), this), 3, 0);
  grid->addWidget(cboMonth, 3, 1, 1, 2);
  grid->addWidget(chkLQ, 4, 1, 1, 2);
  grid->addLayout(buttonRow(QStringLiteral("确认"), "cmdOK", "cmdCancel", HasAccounts(), &cmdOK), 5, 0, 1, 3);
}

// Names and codes come from the person found, not from the typed text, so an entry is stored in
// its resolved form. It refuses nothing itself.
bool frmGRWLLQTJ::take(const QString& code, const GrClear::PersonFound& f) {
  Choice c;
  c.code = code;
  c.dept = f.deptCode;
  c.person = f.personCode;
  c.deptName = f.deptName;
  c.personName = f.personName;
  c.kmName = env_.GetKmName(c.code, 3);
  c.month = env_.MonthOfText(cboMonth->currentText());
  // Text that gives no month from 1 to 12 falls back to 12, so no month is cut off.
  if (c.month < 1 || c.month > 12) c.month = 12;
  c.showCleared = chkLQ->isChecked();
  chosen_ = c;
  return true;
}
