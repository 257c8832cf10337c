// 部门三栏总账; see frmBmSLZZ.h.
#include "dept/ui/frmBmSLZZ.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "books/ZzLayout.h"
#include "dept/ui/frmBmZZCon.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

// Shows the months of one account and one department, either of which can be changed in its box.
// The fill reads cond_ and the drill reads SelBmCode and Include, so Load and SelectDept update
// both sides before they reload. Changes made here are also written to the condition dialog, if
// there is one, so that it opens with what the window shows.
frmBmSLZZ::frmBmSLZZ(LedgerEnv& env, frmBmSLZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, QStringLiteral("部门三栏总账"), DeptGeneral::kFuncSLZZ, QStringLiteral("BmSLZZ"),
                    parent) {
  setObjectName(QStringLiteral("frmBmSLZZ"));
  MakeAccountBox();
  ListAccounts(17);
  refGridBm_ = MakeDeptBox(false, [this](const QString& code) { SelectDept(code); });
  Build(MonthLedgerTools(), KeyRow({{QStringLiteral("部门"), refGridBm_}, {QStringLiteral("科目"), cboKm_}}),
        MonthLedgerMenu());
  lblMonth_->setText(QStringLiteral("月份:"));
  FillStyles(cboKm_->currentText().section(QLatin1Char(' '), 0, 0));
  Relayout(false);
  shownFormat_ = Format();
  cboKmFlag = true;
  RefGridBmFlag = true;
}

frmBmSLZZ::~frmBmSLZZ() = default;

bool frmBmSLZZ::Load(const DeptGeneral::SLZZCond& c) {
  if (bInthread) return false;
  cond_ = c;
  SelKmCode = c.account;
  SelBmCode = c.dept.code;
  Include = c.include;
  ShowAccount(SelKmCode);
  // While the flag is down SelectDept returns at once, so moving the box cannot start a reload
  // before the new layout is ready.
  RefGridBmFlag = false;
  const int d = refGridBm_->findData(SelBmCode);
  if (d >= 0) refGridBm_->setCurrentIndex(d);
  RefGridBmFlag = true;
  lblHead_->setText(QStringLiteral("部门总账"));
  FormatsOf(SelKmCode);
  Relayout(false);
  Reload();
  return true;
}

void frmBmSLZZ::Reload() {
  if (bInthread) return;
  WithKeysLocked({cboKm_, refGridBm_}, [this] {
    FillMonths(
        [this](std::vector<books::BookRow>& rows) { return DeptGeneral::LoadSLZZ(env_, cond_, rows); });
  });
}

void frmBmSLZZ::AccountChosen(int index) {
  cond_.account = SelKmCode;
  // Matched by text, so the two boxes may list their accounts in different orders; a text the
  // dialog lacks gives -1 and leaves its box without a selection.
  if (dialog_) dialog_->CboKm->setCurrentIndex(dialog_->CboKm->findText(cboKm_->itemText(index)));
}

void frmBmSLZZ::SelectDept(const QString& code) {
  // Choosing the department already shown does nothing, and neither does a choice during a fill.
  if (!RefGridBmFlag || bInthread || code.isEmpty() || code == SelBmCode) return;
  SelBmCode = code;
  cond_.dept = {code, env_.FindBm(code, 1)};
  if (dialog_) dialog_->txtBm->setText(cond_.dept.name);
  Reload();
}

void frmBmSLZZ::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  const int month = DrillMonth();
  // Zero stands for no month to drill into, and nothing opens.
  if (month == 0) return;
  // month is captured by reference, so RunDrill has to call this before it returns.
  RunDrill([&] {
    mdlDrillDownZzMxz::BmDrill d;
    d.account = cboKm_->currentText();
    // The code of the department shown: two departments may share a name.
    d.dept = SelBmCode;
    // The range shrinks to the chosen month: 3 opens the detail ledger from month 3 to month 3.
    d.m1 = d.m2 = month;
    d.include = Include;
    d.format = Format();
    mdlDrillDownZzMxz::DrillBmSLMxz(env_, d, Services(), Reporter(), this);
  });
}
