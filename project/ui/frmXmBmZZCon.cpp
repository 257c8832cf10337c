// 部门项目总账条件; see frmXmBmZZCon.h.
#include "project/ui/frmXmBmZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/XmFilter.h"
#include "project/XmZzConditions.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/frmXmZZConClass.h"

// Turns the boxes of the condition window into `cond` and `XmDispStr`, and puts boxes back from a
// drill or from saved items. The class governs the rest: ClassChanged refills the accounts,
// empties the department and reloads the filter rows, so whatever fills the boxes sets the class
// first. Check works on a local copy and stores it only when everything passed, so a refusal
// leaves the previous `cond` intact. Items takes the class, account and department codes from that
// `cond`, but the months, the include choice and the filter rows from the boxes.
frmXmBmZZCon::frmXmBmZZCon(LedgerEnv& env, QWidget* parent)
    : XmZzClassCond(env, QStringLiteral("部门项目总账条件"), mdlXmZ::kXmBmZZBook, parent) {
  setObjectName(QStringLiteral("frmXmBmZZCon"));
  auto* g = new QGridLayout;
  CboKm = AddClassAndAccountRows(g, QStringLiteral("cboKm"), 24);
  txtBm = AddDeptBox(g, 2, QStringLiteral("部门"), QStringLiteral("txtBm"));
  AddMonths(g, 3, CboMonth1, CboMonth2);
  XmCombos1 = AddGroup<XmFilterRows>(g, 5, QStringLiteral("项目过滤"));
  Finish(g);
  // No class: the opener says so.
  WireClasses(false);
}

void frmXmBmZZCon::ClassChanged() {
  XmClassInfo info;
  env_.GetXmClassByName(cboXmClass->currentText(), info);
  CboKm->clear();
  LedgerEnvWidgets::FillKmCombo(env_, CboKm, 22, info.ClassCode);
  // Another class's department choice does not carry over.
  txtBm->clear();
  // The accounts and the department are already on the new class here, so a database error costs
  // only the filter rows and is reported.
  try {
    XmCombos1->Reload(env_.Conn(), info.ClassCode);
  } catch (const DbError& e) {
    Reporter().Error(windowTitle(), e.Text());
  }
}

// Fills the boxes without checking them and keeps `c` as `cond`. The class goes in before the
// account and the department, because a class change empties both boxes.
void frmXmBmZZCon::Show(const mdlXmZ::XmBmZzCond& c) {
  SelectClass(c.itemClass);
  SelectAccount(CboKm, c.account);
  txtBm->setText(c.dept.isEmpty() ? QString() : env_.FindBm(c.dept, 1));
  ShowMonths(CboMonth1, CboMonth2, c.m1, c.m2);
  chkInclude->setChecked(c.include);
  XmDispStr = c.projects;
  // A drill hands its projects over as a list: rows of an earlier 查询 do
  // not describe them.
  XmCombos1->Clear();
  cond = c;
}

DeptGeneral::CondCheck frmXmBmZZCon::Check(bool forSave) {
  mdlXmZ::XmBmZzCond c;
  QString name;
  const DeptGeneral::CondCheck r =
      mdlXmZ::CheckXmBmZZ(env_, cboXmClass->currentText(), CboKm->currentText(), txtBm->text(),
                          chkInclude->isChecked(), c, &name, !forSave);
  // The name found replaces what was typed, even when the check then refuses.
  if (!name.isEmpty()) txtBm->setText(name);
  if (!r.ok) return r;
  c.m1 = env_.MonthOfText(CboMonth1->currentText());
  c.m2 = env_.MonthOfText(CboMonth2->currentText());
  // 确定 of the window's own conditions replaces a drill's projects by the
  // filter's (every project when no row is filled in).
  const std::vector<XmFilter::Row> rows = XmCombos1->Rows();
  if (!forSave && !XmFilter::IsEmpty(rows)) {
    try {
      c.projects = XmFilter::Codes(env_.Conn(), c.itemClass, rows);
    } catch (const DbError& e) {
      return DeptGeneral::Refuse(e.Text());
    }
    // An empty project list stands for every project, so a filter that matches nothing must be
    // refused; passed on, it would select all of them.
    if (c.projects.isEmpty()) return DeptGeneral::Refuse(QStringLiteral("没有所选项目!"));
  }
  XmDispStr = c.projects;
  cond = c;
  return r;
}

QList<CondItem> frmXmBmZZCon::Items() {
  XmZz::XmBmZZSaved s;
  s.itemClass = cond.itemClass;
  s.account = cond.account;
  s.dept = cond.dept;
  s.month1 = CboMonth1->currentText();
  s.month2 = CboMonth2->currentText();
  s.include = chkInclude->isChecked();
  QList<CondItem> out = XmZz::XmBmZZItems(s);
  // Filter row i is saved as item 7 + i, so the first row is item 7 and the second item 8.
  // ApplyItems subtracts the same 7.
  const std::vector<XmFilter::Row> rows = XmCombos1->Rows();
  for (size_t i = 0; i < rows.size() && i < XmFilterRows::kRows; ++i)
    out << XmFilter::ToItem(7 + static_cast<int>(i), rows[i]);
  return out;
}

void frmXmBmZZCon::ApplyItems(const QList<CondItem>& items) {
  const XmZz::XmBmZZSaved s = XmZz::XmBmZZFromItems(items);
  // The class comes first: the condition's own rows follow it.
  XmCombos1->Clear();
  SelectClass(s.itemClass);
  SelectAccount(CboKm, s.account);
  txtBm->setText(s.dept.isEmpty() ? QString() : env_.FindBm(s.dept, 1));
  CboMonth1->setCurrentText(s.month1);
  CboMonth2->setCurrentText(s.month2);
  chkInclude->setChecked(s.include);
  for (const CondItem& item : s.rest)
    if (item.ObjectNum >= 7 && item.ObjectNum < 7 + XmFilterRows::kRows)
      XmCombos1->SetRow(item.ObjectNum - 7, XmFilter::FromItem(item));
}
