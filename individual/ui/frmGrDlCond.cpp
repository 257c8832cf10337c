// The individual multi-column ledger's condition window; see frmGrDlCond.h.
#include "individual/ui/frmGrDlCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "individual/GrDl.h"
#include "outside/LedgerEnv.h"

namespace individual {

// Turns the department's multi-column condition window into the person's one: the base constructor
// gets GrDl's caption, book and account source, and the overrides read the same boxes through GrDl
// for both checking and saving.
frmGrDlCond::frmGrDlCond(LedgerEnv& env, QWidget* parent)
    : frmBmDlCond(
          env, GrDl::kCaption, GrDl::kBook, [&env] { return GrDl::ParentAccounts(env); }, true, parent) {}

DeptGeneral::CondCheck frmGrDlCond::Check(bool forSave) {
  DeptMulti::DlCond c = Boxes();
  return Took(GrDl::Check(env_, cbokm->currentText(), txtDept->text(), txtPerson->text(),
                          chkInclude->isChecked(), forSave, c),
              c);
}

QLineEdit* frmGrDlCond::FocusBox(int focus) {
  return focus == 1 ? txtDept : focus == 2 ? txtPerson : nullptr;
}

QList<CondItem> frmGrDlCond::Items() {
  DeptMulti::DlCond c = Boxes();
  // The verdict is dropped on purpose of order only: the check runs first, and the items and
  // attribute 29 are then taken from c as it stands afterwards.
  GrDl::Check(env_, cbokm->currentText(), txtDept->text(), txtPerson->text(), chkInclude->isChecked(), true,
              c);
  return GrDl::Items(c, env_.GetKmAttr(c.account, 29).toBool());
}

void frmGrDlCond::ApplyItems(const QList<CondItem>& items) { ShowSaved(GrDl::FromItems(items)); }

void frmGrDlCond::Show(const DeptMulti::DlCond& c) {
  frmBmDlCond::Show(c);
  txtPerson->setText(c.person.name);
}

}  // namespace individual
