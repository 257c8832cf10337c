// The department general ledgers' condition windows; see frmBmZZCon.h.
#include "dept/ui/frmBmZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"

namespace {

QComboBox* Combo(QWidget* owner, const char* name) {
  auto* c = new QComboBox(owner);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// The code of a stored "code%" value.
QString CodeOfLike(const QString& value) { return value.section(QLatin1Char('%'), 0, 0); }

}  // namespace

// ---- 部门科目总账条件 -------------------------------------------------------

frmBmKmZZCon::frmBmKmZZCon(LedgerEnv& env, QWidget* parent)
    : frmBmZZConBase(env, QStringLiteral("部门科目总账条件"), QStringLiteral("BZK"), parent) {
  auto* g = new QGridLayout;
  CboKm = Combo(this, "CboKm");
  LedgerEnvWidgets::FillKmCombo(env_, CboKm, 17);
  g->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  g->addWidget(CboKm, 0, 1);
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
  return {MakeCondItem(1, QStringLiteral("like"), cond.account + QLatin1Char('%')),
          MakeCondItem(2, QStringLiteral(">="), CboMonth1->currentText()),
          MakeCondItem(3, QStringLiteral("<="), CboMonth2->currentText()),
          MakeCondItem(4, {}, Flag(chkInclude->isChecked())),
          MakeCondItem(5, {}, cond.bm1.code),
          MakeCondItem(6, {}, cond.bm2.code)};
}

void frmBmKmZZCon::ApplyItem(const CondItem& item) {
  switch (item.ObjectNum) {
    case 1:
      SelectAccount(CboKm, CodeOfLike(item.Value));
      break;
    case 2:
      CboMonth1->setCurrentText(item.Value);
      break;
    case 3:
      CboMonth2->setCurrentText(item.Value);
      break;
    case 4:
      chkInclude->setChecked(item.Value == QLatin1String("1"));
      break;
    case 5:
      txtBm1->setText(env_.FindBm(item.Value, 1));
      break;
    case 6:
      txtBm2->setText(env_.FindBm(item.Value, 1));
      break;
  }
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
  return {MakeCondItem(1, QStringLiteral("like"), cond.dept.code + QLatin1Char('%')),
          MakeCondItem(2, QStringLiteral(">="), CboMonth1->currentText()),
          MakeCondItem(3, QStringLiteral("<="), CboMonth2->currentText()),
          MakeCondItem(4, {}, Flag(chkInclude->isChecked()))};
}

void frmBmBmZZCon::ApplyItem(const CondItem& item) {
  switch (item.ObjectNum) {
    case 1:
      txtBm->setText(env_.FindBm(CodeOfLike(item.Value), 1));
      break;
    case 2:
      CboMonth1->setCurrentText(item.Value);
      break;
    case 3:
      CboMonth2->setCurrentText(item.Value);
      break;
    case 4:
      chkInclude->setChecked(item.Value == QLatin1String("1"));
      break;
  }
}

// ---- 部门三栏总账条件 -------------------------------------------------------

frmBmSLZZCon::frmBmSLZZCon(LedgerEnv& env, QWidget* parent)
    : frmBmZZConBase(env, QStringLiteral("部门三栏总账条件"), QStringLiteral("BZS"), parent) {
  auto* g = new QGridLayout;
  CboKm = Combo(this, "CboKm");
  LedgerEnvWidgets::FillKmCombo(env_, CboKm, 17);
  g->addWidget(new QLabel(QStringLiteral("科目"), this), 0, 0);
  g->addWidget(CboKm, 0, 1);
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
  return {MakeCondItem(1, QStringLiteral("like"), cond.account + QLatin1Char('%')),
          MakeCondItem(2, QStringLiteral("like"), cond.dept.code + QLatin1Char('%')),
          MakeCondItem(3, {}, Flag(chkInclude->isChecked()))};
}

void frmBmSLZZCon::ApplyItem(const CondItem& item) {
  switch (item.ObjectNum) {
    case 1:
      SelectAccount(CboKm, CodeOfLike(item.Value));
      break;
    case 2:
      txtBm->setText(env_.FindBm(CodeOfLike(item.Value), 1));
      break;
    case 3:
      chkInclude->setChecked(item.Value == QLatin1String("1"));
      break;
  }
}
