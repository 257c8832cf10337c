// 项目分类总账条件; see frmXmFLZZCon.h.
#include "project/ui/frmXmFLZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QSpinBox>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "project/XmZzConditions.h"
#include "project/ui/frmXmZZConClass.h"

// Collects the conditions of the category ledger and keeps the last accepted set in cond. A change
// of class refills the accounts and resets the level range, so Show and ApplyItems set the class
// first and the other boxes after it. Check reads the boxes into a fresh condition and replaces
// cond only when the check passes. Items builds the saved form partly from cond and partly from
// the boxes.
frmXmFLZZCon::frmXmFLZZCon(LedgerEnv& env, QWidget* parent)
    : XmZzClassCond(env, QStringLiteral("项目分类总账条件"), mdlXmZ::kXmFLZZBook, parent) {
  setObjectName(QStringLiteral("frmXmFLZZCon"));
  auto* g = new QGridLayout;
  CboKm = AddClassAndAccountRows(g, QStringLiteral("cboKm"), 24);
  AddMonths(g, 2, CboMonth1, CboMonth2);
  updS = new QSpinBox(this);
  updS->setObjectName(QStringLiteral("txtStartGrade"));
  updE = new QSpinBox(this);
  updE->setObjectName(QStringLiteral("txtEndGrade"));
  AddRangeRow(g, 4, QStringLiteral("分类"), updS, QStringLiteral("__"), updE);
  Finish(g);
  // The end level never lies above the start level.
  connect(updS, &QSpinBox::valueChanged, this, [this](int v) {
    // Raising the start from 1 to 3 while the end is 2 moves the end to 3 as well.
    updE->setMinimum(v);
    if (updE->value() < v) updE->setValue(v);
  });
  // No class: the opener says so.
  WireClasses(false);
}

void frmXmFLZZCon::ClassChanged() {
  XmClassInfo info;
  env_.GetXmClassByName(cboXmClass->currentText(), info);
  // A class without levels, or one that is not found, still gets the range 1 to 1.
  const int levels = std::max(1, info.Levels);
  updS->setRange(1, levels);
  updE->setRange(1, levels);
  // Starts with the whole range: a class of 3 levels gives 1 to 3. The start goes first, as its
  // handler sets the end's minimum.
  updS->setValue(1);
  updE->setValue(levels);
  CboKm->clear();
  LedgerEnvWidgets::FillKmCombo(env_, CboKm, 18, info.ClassCode);
}

void frmXmFLZZCon::Show(const mdlXmZ::XmFlZzCond& c) {
  // The class goes first because ClassChanged clears the account box and resets both levels, which
  // would undo the lines below.
  SelectClass(c.itemClass);
  SelectAccount(CboKm, c.account);
  ShowMonths(CboMonth1, CboMonth2, c.m1, c.m2);
  // Start before end: going from 3-3 to 1-2, an end of 2 would be held at 3 by the old minimum.
  updS->setValue(c.levelFrom);
  updE->setValue(c.levelTo);
  chkInclude->setChecked(c.include);
  cond = c;
}

// Fills a local condition, so after a failed check cond still holds the last accepted one. The
// months are read only after the check has passed.
DeptGeneral::CondCheck frmXmFLZZCon::Check(bool forSave) {
  mdlXmZ::XmFlZzCond c;
  const DeptGeneral::CondCheck r =
      mdlXmZ::CheckXmFLZZ(env_, cboXmClass->currentText(), CboKm->currentText(), chkInclude->isChecked(),
                          updS->value(), updE->value(), c, !forSave);
  if (!r.ok) return r;
  c.m1 = env_.MonthOfText(CboMonth1->currentText());
  c.m2 = env_.MonthOfText(CboMonth2->currentText());
  cond = c;
  return r;
}

QList<CondItem> frmXmFLZZCon::Items() {
  XmZz::FLZZSaved s;
  // Class and account come from cond, so they are those of the last passed Check or of Show; the
  // months, levels and unposted choice are read from the boxes as they stand.
  s.itemClass = cond.itemClass;
  s.account = cond.account;
  s.month1 = CboMonth1->currentText();
  s.month2 = CboMonth2->currentText();
  s.grade1 = updS->value();
  s.grade2 = updE->value();
  s.include = chkInclude->isChecked();
  return XmZz::FLZZItems(s);
}

void frmXmFLZZCon::ApplyItems(const QList<CondItem>& items) {
  const XmZz::FLZZSaved s = XmZz::FLZZFromItems(items);
  // Same order as in Show. Only the boxes change here; cond follows at the next passed Check.
  SelectClass(s.itemClass);
  SelectAccount(CboKm, s.account);
  CboMonth1->setCurrentText(s.month1);
  CboMonth2->setCurrentText(s.month2);
  updS->setValue(s.grade1);
  updE->setValue(s.grade2);
  chkInclude->setChecked(s.include);
}
