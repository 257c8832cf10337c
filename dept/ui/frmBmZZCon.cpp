// The department general ledgers' condition windows; see frmBmZZCon.h.
#include "dept/ui/frmBmZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"

// ---- 部门科目总账条件 -------------------------------------------------------

frmBmKmZZCon::frmBmKmZZCon(LedgerEnv& env, QWidget* parent)
    : frmBmZZConBase(env, QStringLiteral("部门科目总账条件"), QStringLiteral("BZK"), parent) {
  auto* g = new QGridLayout;
  CboKm = AddComboRow(g, 0, QStringLiteral("科目"), QStringLiteral("CboKm"));
  LedgerEnvWidgets::FillKmCombo(env_, CboKm, 17);
  txtBm1 = AddDeptBox(g, 1, QStringLiteral("部门"), QStringLiteral("txtBm1"));
  txtBm2 = AddDeptBox(g, 2, QStringLiteral("至"), QStringLiteral("txtBm2"));
  AddMonths(g, 3, CboMonth1, CboMonth2);
  Finish(g);
}

DeptGeneral::CondCheck frmBmKmZZCon::Check(bool forSave) {
  DeptGeneral::KmZZCond c;
  const DeptGeneral::CondCheck r = DeptGeneral::CheckKmZZ(
      env_, CboKm->currentText(), txtBm1->text(), txtBm2->text(), chkInclude->isChecked(), c, !forSave);
  // A department found shows its name, also when the check stops later.
  if (!c.bm1.name.isEmpty()) txtBm1->setText(c.bm1.name);
  if (!c.bm2.name.isEmpty()) txtBm2->setText(c.bm2.name);
  if (!r.ok) return r;
  c.m1 = env_.MonthOfText(CboMonth1->currentText());
  c.m2 = env_.MonthOfText(CboMonth2->currentText());
  cond = c;
  return r;
}

QList<CondItem> frmBmKmZZCon::Items() {
  // The departments are kept by code: two departments may share a name.
  DeptGeneral::ZZSaved s;
  s.account = cond.account;
  s.month1 = CboMonth1->currentText();
  s.month2 = CboMonth2->currentText();
  s.include = chkInclude->isChecked();
  s.bm1 = cond.bm1.code;
  s.bm2 = cond.bm2.code;
  return DeptGeneral::KmZZItems(s);
}

void frmBmKmZZCon::ApplyItems(const QList<CondItem>& items) {
  const DeptGeneral::ZZSaved s = DeptGeneral::KmZZFromItems(items);
  SelectAccount(CboKm, s.account);
  CboMonth1->setCurrentText(s.month1);
  CboMonth2->setCurrentText(s.month2);
  chkInclude->setChecked(s.include);
  txtBm1->setText(env_.FindBm(s.bm1, 1));
  txtBm2->setText(env_.FindBm(s.bm2, 1));
}

// ---- 部门总账条件 -----------------------------------------------------------

frmBmBmZZCon::frmBmBmZZCon(LedgerEnv& env, QWidget* parent)
    : frmBmZZConBase(env, QStringLiteral("部门总账条件"), QStringLiteral("BZB"), parent) {
  auto* g = new QGridLayout;
  txtBm = AddDeptBox(g, 0, QStringLiteral("部门"), QStringLiteral("txtBm"));
  AddMonths(g, 1, CboMonth1, CboMonth2);
  Finish(g);
}

DeptGeneral::CondCheck frmBmBmZZCon::Check(bool forSave) {
  DeptGeneral::BmZZCond c;
  const DeptGeneral::CondCheck r =
      DeptGeneral::CheckBmZZ(env_, txtBm->text(), chkInclude->isChecked(), c, !forSave);
  if (!c.dept.name.isEmpty()) txtBm->setText(c.dept.name);
  if (!r.ok) return r;
  c.m1 = env_.MonthOfText(CboMonth1->currentText());
  c.m2 = env_.MonthOfText(CboMonth2->currentText());
  cond = c;
  return r;
}

QList<CondItem> frmBmBmZZCon::Items() {
  DeptGeneral::ZZSaved s;
  s.dept = cond.dept.code;
  s.month1 = CboMonth1->currentText();
  s.month2 = CboMonth2->currentText();
  s.include = chkInclude->isChecked();
  return DeptGeneral::BmZZItems(s);
}

void frmBmBmZZCon::ApplyItems(const QList<CondItem>& items) {
  const DeptGeneral::ZZSaved s = DeptGeneral::BmZZFromItems(items);
  txtBm->setText(env_.FindBm(s.dept, 1));
  CboMonth1->setCurrentText(s.month1);
  CboMonth2->setCurrentText(s.month2);
  chkInclude->setChecked(s.include);
}

// ---- 部门三栏总账条件 -------------------------------------------------------

frmBmSLZZCon::frmBmSLZZCon(LedgerEnv& env, QWidget* parent)
    : frmBmZZConBase(env, QStringLiteral("部门三栏总账条件"), QStringLiteral("BZS"), parent) {
  auto* g = new QGridLayout;
  CboKm = AddComboRow(g, 0, QStringLiteral("科目"), QStringLiteral("CboKm"));
  LedgerEnvWidgets::FillKmCombo(env_, CboKm, 17);
  txtBm = AddDeptBox(g, 1, QStringLiteral("部门"), QStringLiteral("txtBm"));
  Finish(g);
}

DeptGeneral::CondCheck frmBmSLZZCon::Check(bool) {
  DeptGeneral::SLZZCond c;
  const DeptGeneral::CondCheck r =
      DeptGeneral::CheckSLZZ(env_, CboKm->currentText(), txtBm->text(), chkInclude->isChecked(), c);
  if (!c.dept.name.isEmpty()) txtBm->setText(c.dept.name);
  if (r.ok) cond = c;
  return r;
}

QList<CondItem> frmBmSLZZCon::Items() {
  DeptGeneral::ZZSaved s;
  s.account = cond.account;
  s.dept = cond.dept.code;
  s.include = chkInclude->isChecked();
  return DeptGeneral::SLZZItems(s);
}

void frmBmSLZZCon::ApplyItems(const QList<CondItem>& items) {
  const DeptGeneral::ZZSaved s = DeptGeneral::SLZZFromItems(items);
  SelectAccount(CboKm, s.account);
  txtBm->setText(env_.FindBm(s.dept, 1));
  chkInclude->setChecked(s.include);
}
