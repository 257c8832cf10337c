// The individual multi-column ledger's conditions; see GrDl.h.
#include "individual/GrDl.h"

#include "individual/GrMxzConditions.h"
#include "multicol/DlColumns.h"
#include "outside/CondFields.h"
#include "outside/LedgerEnv.h"

namespace GrDl {

// The book is built on the first call and lives until the program ends, so callers may keep the
// reference.
const DeptMulti::DlBook& PersonBook() {
  static const DeptMulti::DlBook book{kName,
                                      kFunc,
                                      QStringLiteral("GrDl"),
                                      QStringLiteral("个人多栏式明细账"),
                                      QStringLiteral("个人往来多栏账"),
                                      basDLZ::DlMode::Person};
  return book;
}

QStringList ParentAccounts(LedgerEnv& env) {
  const basDLZ::DlChart chart = basDLZ::DlChart::Load(env.Conn());
  return basDLZ::FillUpKm(chart, env.KmComboItems(14));
}

DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& accountText, const QString& deptText,
                             const QString& personText, bool include, bool forSave, DeptMulti::DlCond& out) {
  // The conditions are written before anything is checked, so `out` is changed by a refused check
  // too. The account code is the text before the first space: "1133 Loans" gives "1133".
  out.accountText = accountText.trimmed();
  out.account = out.accountText.section(QLatin1Char(' '), 0, 0);
  out.include = include;
  // Clearing both first keeps a reused `out` from carrying the department or person of an earlier
  // call through a refusal.
  out.dept = {};
  out.person = {};
  DeptGeneral::CondCheck r;
  individual::GrMxzCheck boxes;
  const QString emptyPerson =
      forSave ? QStringLiteral("个人未输入，不能保存或增加！") : QStringLiteral("个人不能为空！");
  if (!individual::CheckDeptPerson(env, deptText, personText, forSave, emptyPerson,
                                   QStringLiteral("txtPerson"), boxes)) {
    r.ok = false;
    r.message = boxes.message;
    // A refusal that doesn't name txtPerson puts the focus on the department box.
    r.focus = boxes.focus == QLatin1String("txtPerson") ? 2 : 1;
    // After a refusal only the department's name is kept; its code and the whole person stay
    // empty.
    out.dept.name = boxes.deptName;
    return r;
  }
  out.dept = {boxes.query.dept, boxes.deptName};
  out.person = {boxes.query.person, boxes.personName};
  // Saving ends here, so a condition can be stored with an empty account or for a person without
  // data on it.
  if (forSave) return r;
  // An empty account is refused before HasPersonData is asked, with the same message and focus as
  // an account without data.
  if (out.account.isEmpty() ||
      !individual::HasPersonData(env.Conn(), out.account, out.dept.code, out.person.code, include)) {
    r.ok = false;
    r.message = QStringLiteral("部门(") + out.dept.name + QStringLiteral(")下的个人(") + out.person.name +
                QStringLiteral(")在科目(") + out.accountText + QStringLiteral(")上无发生，请重新选择！");
    r.focus = 3;
  }
  return r;
}

namespace {
using DeptMulti::DlSaved;
// Items writes through this table and FromItems reads through it, so one change here alters both
// directions. The numbers identify the entries in conditions already saved, so renumbering would
// misread those. The account's operator comes from the accountOp member because it varies between
// "=" and "like"; the department, person and months have fixed ones.
const CondField<DlSaved> kFields[] = {{1, &DlSaved::accountOp, &DlSaved::account},
                                      {2, "=", &DlSaved::dept},
                                      {3, "=", &DlSaved::person},
                                      {4, ">=", &DlSaved::m1},
                                      {5, "<=", &DlSaved::m2},
                                      {6, nullptr, &DlSaved::amount, nullptr, {"金额", "余额"}},
                                      {7, nullptr, &DlSaved::include, nullptr, kCondOneZeroUnlessOff}};
}  // namespace

QList<CondItem> Items(const DeptMulti::DlCond& c, bool endAccount) {
  return CondItems(kFields, DeptMulti::SavedOf(c, endAccount));
}

DeptMulti::DlSaved FromItems(const QList<CondItem>& items) {
  DlSaved s;
  FromCondItems(kFields, items, s);
  return s;
}

}  // namespace GrDl
