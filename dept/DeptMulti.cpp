// The department multi-column ledger's conditions; see DeptMulti.h.
#include "dept/DeptMulti.h"

#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace DeptMulti {
// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const DlBook& DeptBook() {
  static const DlBook book{
      kName, kFunc, QStringLiteral("BmDl"), kDigestBook, QStringLiteral("部门多栏账"), basDLZ::DlMode::Dept};
  return book;
}

QStringList ParentAccounts(LedgerEnv& env) {
  const basDLZ::DlChart chart = basDLZ::DlChart::Load(env.Conn());
  return basDLZ::FillUpKm(chart, env.KmComboItems(17));
}

// Fills `out` as it goes, so a refusal can leave it partly set: account and include are written
// first, the department only once it is found. Months, person and amount are not touched, so the
// caller has to set them itself.
DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& accountText, const QString& deptText,
                             bool include, bool forSave, DlCond& out) {
  out.accountText = accountText.trimmed();
  out.account = out.accountText.section(QLatin1Char(' '), 0, 0);
  out.include = include;
  out.dept = {};
  const QString text = deptText.trimmed();
  if (text.isEmpty())
    return DeptGeneral::Refuse(forSave ? QStringLiteral("部门为空，不能保存或增加！") : QStringLiteral("部门不能为空！"), 1);
  // The typed text is first resolved to a code, and the name is then looked up by that code, so
  // `out.dept` does not depend on how the department was typed.
  const QString code = env.FindBm(text, 0);
  if (code.isEmpty())
    return DeptGeneral::Refuse(forSave ? QStringLiteral("部门非法，不能保存或增加！") : QStringLiteral("非法部门！"), 1);
  out.dept = {code, env.FindBm(code, 1)};
  // Saving stops here: a condition can be kept even if its account is empty or has no entries.
  if (forSave) return {};
  // An empty account is refused before the archive is asked. Otherwise only a result of -1 from
  // HasData passes.
  if (out.account.isEmpty() ||
      env.HasData(QStringLiteral("ccode_dept"), 1, include, {out.account, code}) != -1)
    return DeptGeneral::Refuse(QStringLiteral("部门(") + code + QLatin1Char(' ') + out.dept.name + QStringLiteral(")下的科目(") +
                      out.accountText + QStringLiteral(")无发生，请重新选择！"),
                  3);
  return {};
}

namespace {
// The window takes any analysis text but "余额" as 金额分析.
const CondField<DlSaved> kFields[] = {{1, &DlSaved::accountOp, &DlSaved::account},
                                      {2, "=", &DlSaved::dept},
                                      {3, ">=", &DlSaved::m1},
                                      {4, "<=", &DlSaved::m2},
                                      {5, nullptr, &DlSaved::amount, nullptr, {"金额", "余额", true}},
                                      {6, nullptr, &DlSaved::include, nullptr, kCondOneZeroUnlessOff}};
}  // namespace

DlSaved SavedOf(const DlCond& c, bool endAccount) {
  DlSaved s;
  s.accountOp = endAccount ? QStringLiteral("=") : QStringLiteral("like");
  // A parent account is saved as a pattern over its sub-accounts: 5502 becomes "like" with
  // "5502*", while an end account keeps "=" with "5502". AccountOfItem takes the star off again.
  s.account = endAccount ? c.account : c.account + QLatin1Char('*');
  s.dept = c.dept.code;
  s.person = c.person.code;
  s.m1 = c.m1;
  s.m2 = c.m2;
  s.amount = c.amount;
  s.include = c.include;
  return s;
}

QList<CondItem> Items(const DlCond& c, bool endAccount) { return CondItems(kFields, SavedOf(c, endAccount)); }

DlSaved FromItems(const QList<CondItem>& items) {
  DlSaved s;
  FromCondItems(kFields, items, s);
  return s;
}

// Removes at most one trailing star, after trimming: "5502*" and "5502" both give "5502".
QString AccountOfItem(const QString& value) {
  QString v = value.trimmed();
  if (v.endsWith(QLatin1Char('*'))) v.chop(1);
  return v;
}

// Sets no department or person; Query adds them on top.
basDLZ::DlQuery MonthsQuery(int m1, int m2, bool include) {
  basDLZ::DlQuery q;
  q.includeUnposted = include;
  q.startMonth = m1;
  q.endMonth = m2;
  return q;
}

basDLZ::DlQuery Query(const DlCond& c) {
  basDLZ::DlQuery q = MonthsQuery(c.m1, c.m2, c.include);
  q.deptCode = c.dept.code;
  q.personCode = c.person.code;
  return q;
}

// Month 1 is item 0 of the list. A month outside the list gives an empty text in the caption,
// since `value` checks the index.
QString MonthCaption(LedgerEnv& env, int m1, int m2) {
  const QStringList months = env.MonthComboItems();
  return QStringLiteral("月份：") + months.value(m1 - 1) + QLatin1Char('-') + months.value(m2 - 1);
}

QString MonthCaption(LedgerEnv& env, const DlCond& c) { return MonthCaption(env, c.m1, c.m2); }

}  // namespace DeptMulti
