// The project multi-column ledger's conditions; see XmDl.h.
#include "project/XmDl.h"

#include "multicol/DlColumns.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace XmDl {
namespace {

QString CodeOf(const QString& entry) { return entry.trimmed().section(QLatin1Char(' '), 0, 0); }

}  // namespace

QStringList ParentAccounts(LedgerEnv& env, const QString& itemClass) {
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
    for (const QString& k : kept)
      if (k.startsWith(code)) return true;
  }
  return false;
}

DeptGeneral::CondCheck Check(LedgerEnv& env, const QString& itemClass, const QString& accountText,
                             const QString& itemText, const QString& deptText, bool include, CheckFor what,
                             DlCond& out) {
  const bool save = what == CheckFor::Save;
  out.itemClass = itemClass;
  out.accountText = accountText.trimmed();
  out.account = CodeOf(out.accountText);
  out.include = include;
  out.item = {};
  out.dept = {};
  if (out.account.isEmpty() && !save) return DeptGeneral::Refuse(kNoAccounts, 3);
  const QString item = itemText.trimmed();
  if (item.isEmpty()) {
    if (what == CheckFor::Confirm) return DeptGeneral::Refuse(QStringLiteral("项目不能为空！"), 2);
    if (save) return DeptGeneral::Refuse(QStringLiteral("项目为空，不能保存或增加！"), 2);
  } else {
    const QString code = env.FindXm(itemClass, item, 0);
    if (code.isEmpty())
      return DeptGeneral::Refuse(save ? QStringLiteral("项目非法，不能保存或增加！") : QStringLiteral("项目非法！"), 2);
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

QList<CondItem> Items(const DlCond& c, bool endAccount) {
  return {MakeCondItem(1, QStringLiteral("="), c.itemClass),
                      MakeCondItem(2, endAccount ? QStringLiteral("=") : QStringLiteral("like"),
                           endAccount ? c.account : c.account + QLatin1Char('*')),
                      MakeCondItem(3, QStringLiteral("="), c.item.code),
                      MakeCondItem(4, c.dept.code.isEmpty() ? QString() : QStringLiteral("="), c.dept.code),
                      MakeCondItem(5, QStringLiteral(">="), QString::number(c.m1)),
                      MakeCondItem(6, QStringLiteral("<="), QString::number(c.m2)),
                      MakeCondItem(7, {}, c.amount ? QStringLiteral("金额") : QStringLiteral("余额")),
                      MakeCondItem(8, {}, c.include ? QStringLiteral("1") : QStringLiteral("0"))};
}

basDLZ::DlQuery Query(const DlCond& c) {
  basDLZ::DlQuery q;
  q.includeUnposted = c.include;
  q.startMonth = c.m1;
  q.endMonth = c.m2;
  q.itemClass = c.itemClass;
  q.itemCode = c.item.code;
  q.deptCode = c.dept.code;
  return q;
}

QString MonthCaption(LedgerEnv& env, const DlCond& c) {
  const QStringList months = env.MonthComboItems();
  return QStringLiteral("月份：") + months.value(c.m1 - 1) + QLatin1Char('-') + months.value(c.m2 - 1);
}

}  // namespace XmDl
