// The department general ledgers' condition windows; see frmBmZZCon.h.
#include "dept/ui/frmBmZZCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "outside/LedgerEnv.h"

namespace {

// The boxes of a department dialog a saved condition is read from and shown
// in (null: the dialog has none such).
struct SavedBoxes {
  QComboBox* account = nullptr;
  QLineEdit* dept = nullptr;
  QLineEdit* bm1 = nullptr;  // the department range
  QLineEdit* bm2 = nullptr;
  QComboBox* month1 = nullptr;
  QComboBox* month2 = nullptr;
  QCheckBox* include = nullptr;
};

// `s` (the conditions' codes) with the months and the include box as the
// boxes show them.
DeptGeneral::ZZSaved WithBoxes(DeptGeneral::ZZSaved s, const SavedBoxes& b) {
  // The two month boxes come as a pair, so testing the first covers both. A dialog without months
  // leaves the month texts of `s` as they came in.
  if (b.month1) {
    s.month1 = b.month1->currentText();
    s.month2 = b.month2->currentText();
  }
  // The include box has no null test, so whoever fills SavedBoxes must set it, as all three
  // dialogs below do.
  s.include = b.include->isChecked();
  return s;
}

// The boxes show a saved condition; the departments are kept by code (two
// departments may share a name) and shown by name.
void Show(LedgerEnv& env, const DeptGeneral::ZZSaved& s, const SavedBoxes& b) {
  // Each group of boxes is tested on its own, which lets this one function serve dialogs with an
  // account, a single department, a range or months in different mixes.
  if (b.account) books::KeyedGeneralCond::SelectAccount(b.account, s.account);
  if (b.dept) b.dept->setText(env.FindBm(s.dept, 1));
  if (b.month1) {
    b.month1->setCurrentText(s.month1);
    b.month2->setCurrentText(s.month2);
  }
  b.include->setChecked(s.include);
  // bm1 answers for both ends of the range: a dialog that sets one must set the other.
  if (b.bm1) {
    b.bm1->setText(env.FindBm(s.bm1, 1));
    b.bm2->setText(env.FindBm(s.bm2, 1));
  }
}

}  // namespace

// ---- 部门科目总账条件 -------------------------------------------------------

frmBmKmZZCon::frmBmKmZZCon(LedgerEnv& env, QWidget* parent)
    : KeyedGeneralCond(env, QStringLiteral("部门科目总账条件"), QStringLiteral("BZK"), parent) {
  auto* g = new QGridLayout;
  CboKm = AddAccountRow(g, 0, QStringLiteral("CboKm"), 17);
  txtBm1 = AddDeptBox(g, 1, QStringLiteral("部门"), QStringLiteral("txtBm1"));
  txtBm2 = AddDeptBox(g, 2, QStringLiteral("至"), QStringLiteral("txtBm2"));
  AddMonths(g, 3, CboMonth1, CboMonth2);
  Finish(g);
  // The struct copies the pointers as they stand, so it is filled only after the rows are added
  // and Finish has run. The lambdas below hold their own copy of it, because they are called after
  // this constructor has returned.
  const SavedBoxes boxes{.account = CboKm,
                         .bm1 = txtBm1,
                         .bm2 = txtBm2,
                         .month1 = CboMonth1,
                         .month2 = CboMonth2,
                         .include = chkInclude};
  Describe({
      .check =
          [this](bool forSave) {
            // The check fills a fresh local condition, so one that fails leaves the last passed
            // `cond` untouched.
            DeptGeneral::KmZZCond c;
            const DeptGeneral::CondCheck r =
                DeptGeneral::CheckKmZZ(env_, CboKm->currentText(), txtBm1->text(), txtBm2->text(),
                                       chkInclude->isChecked(), c, !forSave);
            // A department found shows its name, also when the check stops later.
            if (!c.bm1.name.isEmpty()) txtBm1->setText(c.bm1.name);
            // An empty name means the department was not resolved, and the user's text then stays
            // in the box to be corrected.
            if (!c.bm2.name.isEmpty()) txtBm2->setText(c.bm2.name);
            // The check has run without the months in the boxes. They must be read before `c` is
            // kept, or `cond` would hold the months `c` was created with.
            ReadMonths(CboMonth1, CboMonth2, c.m1, c.m2);
            if (r.ok) cond = c;
            return r;
          },
      .items =
          [this, boxes] {
            // The account and department codes come from `cond`, that is from the last check that
            // passed, because the boxes show names. The months and the include box are read from
            // the boxes as they stand now.
            return DeptGeneral::KmZZItems(
                WithBoxes({.account = cond.account, .bm1 = cond.bm1.code, .bm2 = cond.bm2.code}, boxes));
          },
      .apply = [this, boxes](
                   const QList<CondItem>& items) { Show(env_, DeptGeneral::KmZZFromItems(items), boxes); },
      .focus = [this](int focus) { return focus == 2 ? txtBm2 : (focus == 1 ? txtBm1 : nullptr); },
  });
}

// ---- 部门总账条件 -----------------------------------------------------------

frmBmBmZZCon::frmBmBmZZCon(LedgerEnv& env, QWidget* parent)
    : KeyedGeneralCond(env, QStringLiteral("部门总账条件"), QStringLiteral("BZB"), parent) {
  auto* g = new QGridLayout;
  txtBm = AddDeptBox(g, 0, QStringLiteral("部门"), QStringLiteral("txtBm"));
  AddMonths(g, 1, CboMonth1, CboMonth2);
  Finish(g);
  // The account and the range stay null here, so Show passes over them and the single department
  // is used instead.
  const SavedBoxes boxes{.dept = txtBm, .month1 = CboMonth1, .month2 = CboMonth2, .include = chkInclude};
  Describe({
      .check =
          [this](bool forSave) {
            // As in the dialog above, a local condition is checked first and replaces `cond` only
            // when it passes.
            DeptGeneral::BmZZCond c;
            const DeptGeneral::CondCheck r =
                DeptGeneral::CheckBmZZ(env_, txtBm->text(), chkInclude->isChecked(), c, !forSave);
            if (!c.dept.name.isEmpty()) txtBm->setText(c.dept.name);
            // Read after the check and before the assignment, so that the kept condition carries
            // the months too.
            ReadMonths(CboMonth1, CboMonth2, c.m1, c.m2);
            if (r.ok) cond = c;
            return r;
          },
      .items = [this, boxes] { return DeptGeneral::BmZZItems(WithBoxes({.dept = cond.dept.code}, boxes)); },
      .apply = [this, boxes](
                   const QList<CondItem>& items) { Show(env_, DeptGeneral::BmZZFromItems(items), boxes); },
      .focus = [this](int focus) { return focus ? txtBm : nullptr; },
  });
}

// ---- 部门三栏总账条件 -------------------------------------------------------

frmBmSLZZCon::frmBmSLZZCon(LedgerEnv& env, QWidget* parent)
    : KeyedGeneralCond(env, QStringLiteral("部门三栏总账条件"), QStringLiteral("BZS"), parent) {
  auto* g = new QGridLayout;
  CboKm = AddAccountRow(g, 0, QStringLiteral("CboKm"), 17);
  txtBm = AddDeptBox(g, 1, QStringLiteral("部门"), QStringLiteral("txtBm"));
  Finish(g);
  // This ledger has no months: with the month boxes null, WithBoxes leaves the month texts empty
  // and Show sets none.
  const SavedBoxes boxes{.account = CboKm, .dept = txtBm, .include = chkInclude};
  Describe({
      .check =
          [this](bool) {
            // The flag that tells saving from 确定 is ignored here; both run the same check.
            DeptGeneral::SLZZCond c;
            const DeptGeneral::CondCheck r =
                DeptGeneral::CheckSLZZ(env_, CboKm->currentText(), txtBm->text(), chkInclude->isChecked(), c);
            if (!c.dept.name.isEmpty()) txtBm->setText(c.dept.name);
            if (r.ok) cond = c;
            return r;
          },
      .items =
          [this, boxes] {
            return DeptGeneral::SLZZItems(
                WithBoxes({.account = cond.account, .dept = cond.dept.code}, boxes));
          },
      .apply = [this, boxes](
                   const QList<CondItem>& items) { Show(env_, DeptGeneral::SLZZFromItems(items), boxes); },
      .focus = [this](int focus) { return focus ? txtBm : nullptr; },
  });
}
