// The department multi-column ledger's condition window; see frmBmDlCond.h.
#include "dept/ui/frmBmDlCond.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/EntRefDlg.h"

// Gathers and checks the conditions of a multi-column ledger by department, with a person box
// added when the protected constructor is told so. Boxes reads the months and the analysis,
// DeptMulti::Check completes the same struct from the other boxes, and Took shows the names found
// and keeps the struct in cond only when the check passed. Items and ApplyItems carry the
// conditions to and from a saved entry, and Show puts a ledger's current conditions back on the
// boxes.
frmBmDlCond::frmBmDlCond(LedgerEnv& env, QWidget* parent)
    : frmBmDlCond(
          env, QStringLiteral("部门多栏明细账条件"), DeptMulti::kBook,
          [&env] { return DeptMulti::ParentAccounts(env); }, false, parent) {}

frmBmDlCond::frmBmDlCond(LedgerEnv& env, const QString& caption, const QString& savedKey,
                         const std::function<QStringList()>& accounts, bool person, QWidget* parent)
    : KeyedGeneralMultiCond(env, caption, savedKey, parent) {
  setObjectName(person ? QStringLiteral("frmGrDlCond") : QStringLiteral("frmBmDlCond"));
  auto* g = new QGridLayout;
  cbokm = new QComboBox(this);
  cbokm->setObjectName(QStringLiteral("cbokm"));
  cbokm->setMinimumContentsLength(24);
  // A failed read is logged and reported, but the window is still built with an empty list;
  // HasAccounts then answers false and the launcher refuses to open it.
  try {
    cbokm->addItems(accounts());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(DeptMulti::kCaption, e.Text());
  }
  if (cbokm->count() > 0) cbokm->setCurrentIndex(0);
  g->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  g->addWidget(cbokm, 0, 1);
  AddLoginMonths(g, 1);
  txtDept = AddDeptBox(g, 3, QStringLiteral("部门"), QStringLiteral("txtDept"));
  // With a person box that box takes row 4 and the analysis row 5; without one the analysis itself
  // starts at row 4.
  int row = 4;
  if (person) {
    // A person picked brings the person's department along.
    txtPerson = AddPersonBox(
        g, row++, txtDept,
        [this](EntRefDlg& dlg) {
          dlg.SetPara(2, txtPerson->text().trimmed());
          const QString dept = env_.FindBm(txtDept->text().trimmed(), 0);
          // An empty or unresolved department asks for the plain person list; only a resolved one
          // switches to the list of a department and hands over its code.
          dlg.SetPara(1, dept.isEmpty() ? EntRefDlg::kPerson : EntRefDlg::kPersonOfDept);
          if (!dept.isEmpty()) dlg.SetPara(4, dept);
        },
        true);
  }
  AddAnalysis(g, row);
  Finish(g);
}

bool frmBmDlCond::HasAccounts() const { return cbokm->count() > 0; }

DeptMulti::DlCond frmBmDlCond::Boxes() {
  DeptMulti::DlCond c;
  c.m1 = env_.MonthOfText(cboMonthStart->currentText());
  c.m2 = env_.MonthOfText(cboMonthEnd->currentText());
  c.amount = opt2->isChecked();
  return c;
}

DeptGeneral::CondCheck frmBmDlCond::Check(bool forSave) {
  DeptMulti::DlCond c = Boxes();
  return Took(
      DeptMulti::Check(env_, cbokm->currentText(), txtDept->text(), chkInclude->isChecked(), forSave, c), c);
}

// Names are written back even when the check failed, so what did resolve is shown while the rest
// is corrected. An empty name leaves the typed text alone.
DeptGeneral::CondCheck frmBmDlCond::Took(const DeptGeneral::CondCheck& r, const DeptMulti::DlCond& c) {
  if (!c.dept.name.isEmpty()) txtDept->setText(c.dept.name);
  if (txtPerson && !c.person.name.isEmpty()) txtPerson->setText(c.person.name);
  if (r.ok) {
    cond = c;
  } else if (r.focus == 3) {
    // The account list is a combo box, so it cannot be answered by FocusBox, which returns a line
    // edit; its focus is set here.
    cbokm->setFocus();
  }
  return r;
}

QList<CondItem> frmBmDlCond::Items() {
  DeptMulti::DlCond c = Boxes();
  DeptMulti::Check(env_, cbokm->currentText(), txtDept->text(), chkInclude->isChecked(), true, c);
  return DeptMulti::Items(c, env_.GetKmAttr(c.account, 29).toBool());
}

void frmBmDlCond::ApplyItems(const QList<CondItem>& items) { ShowSaved(DeptMulti::FromItems(items)); }

void frmBmDlCond::ShowSaved(const DeptMulti::DlSaved& s) {
  SelectAccount(cbokm, DeptMulti::AccountOfItem(s.account));
  // A saved entry holds codes, while the boxes show names, hence the lookups. cond is not changed
  // until a check passes.
  txtDept->setText(env_.FindBm(s.dept, 1));
  if (txtPerson) txtPerson->setText(env_.FindGr(s.person, 1));
  ShowMulti(s.m1, s.m2, s.amount, s.include);
}

void frmBmDlCond::Show(const DeptMulti::DlCond& c) {
  SelectAccount(cbokm, c.account);
  txtDept->setText(c.dept.name);
  ShowMulti(c.m1, c.m2, c.amount, c.include);
  cond = c;
}
