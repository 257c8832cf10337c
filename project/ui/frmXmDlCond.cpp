// The project multi-column ledger's condition window; see frmXmDlCond.h.
#include "project/ui/frmXmDlCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "outside/LedgerEnv.h"
#include "project/ui/frmXmDlBoxes.h"

frmXmDlCond::frmXmDlCond(LedgerEnv& env, QWidget* parent)
    : frmBmZZConBase(env, QStringLiteral("项目多栏明细账条件"), XmDl::kBook, parent) {
  setObjectName(QStringLiteral("frmXmDlCond"));
  cmdOK->setText(QStringLiteral("确认"));
  auto* g = new QGridLayout;
  boxes = new frmXmDlBoxes(env_, this, g, 0);
  AddMonths(g, 4, cboMonthStart, cboMonthEnd);
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  ShowLoginMonth(cboMonthStart, cboMonthEnd);
  auto* frame = new QGroupBox(QStringLiteral("分析方式"), this);
  opt1 = new QRadioButton(QStringLiteral("余额分析"), frame);
  opt1->setObjectName(QStringLiteral("opt1"));
  opt2 = new QRadioButton(QStringLiteral("金额分析"), frame);
  opt2->setObjectName(QStringLiteral("opt2"));
  opt1->setChecked(true);
  auto* opts = new QHBoxLayout(frame);
  opts->addWidget(opt1);
  opts->addWidget(opt2);
  g->addWidget(frame, 6, 0, 1, 2);
  Finish(g);
}

bool frmXmDlCond::HasClasses() const { return boxes->HasClasses(); }

QLineEdit* frmXmDlCond::FocusBox(int focus) {
  return focus == 1 ? boxes->txtDept : focus == 2 ? boxes->txtItem : nullptr;
}

XmDl::DlCond frmXmDlCond::Boxes() const {
  XmDl::DlCond c;
  c.m1 = env_.MonthOfText(cboMonthStart->currentText());
  c.m2 = std::max(c.m1, env_.MonthOfText(cboMonthEnd->currentText()));
  c.amount = opt2->isChecked();
  return c;
}

DeptGeneral::CondCheck frmXmDlCond::Check(bool forSave) {
  XmDl::DlCond c = Boxes();
  const DeptGeneral::CondCheck r =
      boxes->Check(chkInclude->isChecked(), forSave ? XmDl::CheckFor::Save : XmDl::CheckFor::Confirm, c);
  if (r.ok && !forSave) cond = c;
  return r;
}

QList<CondItem> frmXmDlCond::Items() {
  XmDl::DlCond c = Boxes();
  boxes->Check(chkInclude->isChecked(), XmDl::CheckFor::Save, c);
  return XmDl::Items(c, env_.GetKmAttr(c.account, 29).toBool());
}

void frmXmDlCond::ApplyItems(const QList<CondItem>& items) {
  const DeptMulti::DlSaved s = XmDl::FromItems(items);
  const QStringList months = env_.MonthComboItems();
  boxes->SelectClass(s.itemClass);
  boxes->SelectAccount(s.account);
  boxes->txtItem->setText(s.item.isEmpty() ? QString() : env_.FindXm(boxes->itemClass, s.item, 1));
  boxes->txtDept->setText(s.dept.isEmpty() ? QString() : env_.FindBm(s.dept, 1));
  cboMonthStart->setCurrentText(months.value(s.m1 - 1));
  cboMonthEnd->setCurrentText(months.value(s.m2 - 1));
  opt1->setChecked(!s.amount);
  opt2->setChecked(s.amount);
  chkInclude->setChecked(s.include);
}

void frmXmDlCond::Show(const XmDl::DlCond& c) {
  boxes->Show(c);
  const QStringList months = env_.MonthComboItems();
  cboMonthStart->setCurrentText(months.value(c.m1 - 1));
  cboMonthEnd->setCurrentText(months.value(c.m2 - 1));
  chkInclude->setChecked(c.include);
  opt1->setChecked(!c.amount);
  opt2->setChecked(c.amount);
  cond = c;
}
