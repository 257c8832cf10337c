// The individual multi-column ledger's condition window; see frmGrDlCond.h.
#include "individual/ui/frmGrDlCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "individual/GrDl.h"
#include "outside/LedgerEnv.h"

namespace individual {

frmGrDlCond::frmGrDlCond(LedgerEnv& env, QWidget* parent)
    : frmBmDlCond(
          env, GrDl::kCaption, GrDl::kBook, [&env] { return GrDl::ParentAccounts(env); }, true, parent) {}

DeptGeneral::CondCheck frmGrDlCond::Check(bool forSave) {
  DeptMulti::DlCond c = Boxes();
  const DeptGeneral::CondCheck r = GrDl::Check(env_, cbokm->currentText(), txtDept->text(), txtPerson->text(),
                                               chkInclude->isChecked(), forSave, c);
  if (!c.dept.name.isEmpty()) txtDept->setText(c.dept.name);
  if (!c.person.name.isEmpty()) txtPerson->setText(c.person.name);
  if (r.ok) {
    cond = c;
  } else if (r.focus == 3) {
    cbokm->setFocus();
  }
  return r;
}

QLineEdit* frmGrDlCond::FocusBox(int focus) {
  return focus == 1 ? txtDept : focus == 2 ? txtPerson : nullptr;
}

QList<CondItem> frmGrDlCond::Items() {
  DeptMulti::DlCond c = Boxes();
  GrDl::Check(env_, cbokm->currentText(), txtDept->text(), txtPerson->text(), chkInclude->isChecked(), true,
              c);
  return GrDl::Items(c, env_.GetKmAttr(c.account, 29).toBool());
}

void frmGrDlCond::ApplyItem(const CondItem& item) {
  const QStringList months = env_.MonthComboItems();
  switch (item.ObjectNum) {
    case 1:
      SelectAccount(cbokm, DeptMulti::AccountOfItem(item.Value));
      break;
    case 2:
      txtDept->setText(env_.FindBm(item.Value, 1));
      break;
    case 3:
      txtPerson->setText(env_.FindGr(item.Value, 1));
      break;
    case 4:
      cboMonthStart->setCurrentText(months.value(item.Value.toInt() - 1));
      break;
    case 5:
      cboMonthEnd->setCurrentText(months.value(item.Value.toInt() - 1));
      break;
    case 6:
      opt2->setChecked(item.Value == QStringLiteral("金额"));
      opt1->setChecked(item.Value != QStringLiteral("金额"));
      break;
    case 7:
      chkInclude->setChecked(item.Value != QLatin1String("0"));
      break;
  }
}

void frmGrDlCond::Show(const DeptMulti::DlCond& c) {
  frmBmDlCond::Show(c);
  txtPerson->setText(c.person.name);
}

}  // namespace individual
