// The project multi-column ledger's conditions; see XmDl.h.
#include "project/XmDl.h"

#include "multicol/DlColumns.h"
#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace XmDl {
namespace {

// Checks the boxes of the condition and print windows, fills a DlCond from them and converts it to
// and from saved entries and to the engine's query. CodeOf cuts the code off a "code name" entry,
// so the account box and the account lists compare by code alone. Check comes first, because Items
// and Query take the codes it resolved and look nothing up again.
QString CodeOf(const QString& entry) { return entry.trimmed().section(QLatin1Char(' '), 0, 0); }

}  // namespace

QStringList ParentAccounts(LedgerEnv& env, const QString& itemClass) {
  // Without a class the list is empty and the chart is not loaded.
  if (itemClass.isEmpty()) return {};
  const basDLZ::DlChart chart = basDLZ::DlChart::Load(env.Conn());
  return basDLZ::FillUpKm(chart, env.KmComboItems(18, itemClass));
}

bool DeptOpen(LedgerEnv& env, const QString& itemClass, const QStringList& accounts) {
  if (itemClass.isEmpty()) return false;
  QStringList kept;
  for (const QString& e : env.KmComboItems(22, itemClass)) kept << CodeOf(e);
  for (const QString& a : accounts) {
    const QString code = CodeOf(a);
    // The match is by prefix, so a parent opens the box through its sub-accounts: 5101 matches a
    // kept 510102.
    for (const QString& k : kept)
      if (k.startsWith(code)) return true;
  }
  return false;
}

DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& itemClass, const QString& accountText,
                             const QString& itemText, const QString& deptText, bool include, CheckFor what,
                             DlCond& out) {
  const bool save = what == CheckFor::Save;
  // `out` is filled as the checks go, so after a refusal it holds only part of the conditions. The
  // months and the amount choice are not touched here; the caller sets them.
  out.itemClass = itemClass;
  out.accountText = accountText.trimmed();
  out.account = CodeOf(out.accountText);
  out.include = include;
  out.item = {};
  out.dept = {};
  // A save may go through without an account; the other two purposes are refused.
  if (out.account.isEmpty() && !save) return DeptGeneral::Refuse(kNoAccounts, 3);
  const QString item = itemText.trimmed();
  // An empty project passes only for Print, which leaves `out.item` empty.
  if (item.isEmpty()) {
    if (what == CheckFor::Confirm) return DeptGeneral::Refuse(QStringLiteral("项目不能为空！"), 2);
    if (save) return DeptGeneral::Refuse(QStringLiteral("项目为空，不能保存或增加！"), 2);
  } else {
    const QString code = env.FindXm(itemClass, item, 0);
    if (code.isEmpty())
      return DeptGeneral::Refuse(save ? QStringLiteral("项目非法，不能保存或增加！") : QStringLiteral("项目非法！"), 2);
    // The second lookup starts from the code just found, not from the text of the box.
    out.item = {code, env.FindXm(itemClass, code, 1)};
  }
  const QString dept = deptText.trimmed();
  if (!dept.isEmpty()) {
    const QString code = env.FindBm(dept, 0);
    if (code.isEmpty())
      return DeptGeneral::Refuse(save ? QStringLiteral("部门非法，不能保存或增加！") : QStringLiteral("部门非法！"), 1);
    out.dept = {code, env.FindBm(code, 1)};
  }
  return {};
}

namespace {
using DeptMulti::DlSaved;
// Items and FromItems share this table, so an entry is written and read under the same number.
// Changing a number here would separate saved conditions from their fields.
const CondField<DlSaved> kFields[] = {{1, "=", &DlSaved::itemClass},
                                      {2, &DlSaved::accountOp, &DlSaved::account},
                                      {3, "=", &DlSaved::item},
                                      {4, &DlSaved::deptOp, &DlSaved::dept},
                                      {5, ">=", &DlSaved::m1},
                                      {6, "<=", &DlSaved::m2},
                                      {7, nullptr, &DlSaved::amount, nullptr, {"金额", "余额"}},
                                      {8, nullptr, &DlSaved::include, nullptr, kCondOneZeroUnlessOff}};
}  // namespace

QList<CondItem> Items(const DlCond& c, bool endAccount) {
  DlSaved s;
  s.itemClass = c.itemClass;
  s.accountOp = endAccount ? QStringLiteral("=") : QStringLiteral("like");
  // Account 5101 is stored as "=" with 5101 when it is an end account, else as "like" with 5101*.
  s.account = endAccount ? c.account : c.account + QLatin1Char('*');
  s.item = c.item.code;
  s.deptOp = c.dept.code.isEmpty() ? QString() : QStringLiteral("=");
  s.dept = c.dept.code;
  s.m1 = c.m1;
  s.m2 = c.m2;
  s.amount = c.amount;
  s.include = c.include;
  return CondItems(kFields, s);
}

DlSaved FromItems(const QList<CondItem>& items) {
  DlSaved s;
  FromCondItems(kFields, items, s);
  return s;
}

// The account and the amount choice of the condition are not part of this query.
basDLZ::DlQuery Query(const DlCond& c) {
  basDLZ::DlQuery q = DeptMulti::MonthsQuery(c.m1, c.m2, c.include);
  q.itemClass = c.itemClass;
  q.itemCode = c.item.code;
  q.deptCode = c.dept.code;
  return q;
}

QString MonthCaption(LedgerEnv& env, const DlCond& c) { return DeptMulti::MonthCaption(env, c.m1, c.m2); }

}  // namespace XmDl
