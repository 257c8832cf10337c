// The project multi-column ledger's condition window; see frmXmDlCond.h.
#include "project/ui/frmXmDlCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "outside/LedgerEnv.h"
#include "project/ui/frmXmDlBoxes.h"

namespace {

// Gathers the conditions from two sources: Boxes reads the months and the analysis, raising an end
// month before the start to it (5 to 3 becomes 5 to 5), and the shared boxes' Check adds the
// class, account, project and department. The constructor hands the base class four callbacks that
// check, save, restore and place the focus.
XmDl::DlCond Boxes(const frmXmDlCond& d, LedgerEnv& env) {
  XmDl::DlCond c;
  c.m1 = env.MonthOfText(d.cboMonthStart->currentText());
  c.m2 = std::max(c.m1, env.MonthOfText(d.cboMonthEnd->currentText()));
  c.amount = d.opt2->isChecked();
  return c;
}

}  // namespace

frmXmDlCond::frmXmDlCond(LedgerEnv& env, QWidget* parent)
    : KeyedGeneralMultiCond(env, QStringLiteral("项目多栏明细账条件"), XmDl::kBook, parent) {
  setObjectName(QStringLiteral("frmXmDlCond"));
  auto* g = new QGridLayout;
  boxes = new frmXmDlBoxes(env_, this, g, 0);
  AddLoginMonths(g, 4);
  AddAnalysis(g, 6);
  Finish(g);
  Describe({
      .check =
          [this](bool forSave) {
            XmDl::DlCond c = Boxes(*this, env_);
            const DeptGeneral::CondCheck r = boxes->Check(
                chkInclude->isChecked(), forSave ? XmDl::CheckFor::Save : XmDl::CheckFor::Confirm, c);
            // Only a confirmation replaces `cond`; a check for saving leaves it alone.
            if (r.ok && !forSave) cond = c;
            return r;
          },
      .items =
          [this] {
            XmDl::DlCond c = Boxes(*this, env_);
            // Run for the codes it puts into `c`, which the account attribute and the saved items
            // below need.
            boxes->Check(chkInclude->isChecked(), XmDl::CheckFor::Save, c);
            return XmDl::Items(c, env_.GetKmAttr(c.account, 29).toBool());
          },
      .apply =
          [this](const QList<CondItem>& items) {
            const DeptMulti::DlSaved s = XmDl::FromItems(items);
            boxes->SelectClass(s.itemClass);
            boxes->SelectAccount(s.account);
            // Looks the name up in the class just selected. SelectClass empties both text boxes,
            // so they are filled after it.
            boxes->txtItem->setText(s.item.isEmpty() ? QString() : env_.FindXm(boxes->itemClass, s.item, 1));
            boxes->txtDept->setText(s.dept.isEmpty() ? QString() : env_.FindBm(s.dept, 1));
            ShowMulti(s.m1, s.m2, s.amount, s.include);
          },
      .focus =
          [this](int focus) { return focus == 1   ? boxes->txtDept
                                     : focus == 2 ? boxes->txtItem
                                                  : nullptr; },
  });
}

bool frmXmDlCond::HasClasses() const { return boxes->HasClasses(); }

void frmXmDlCond::Show(const XmDl::DlCond& c) {
  boxes->Show(c);
  ShowMulti(c.m1, c.m2, c.amount, c.include);
  cond = c;
}
