// 项目分类总账's conditions and grids; see XmFlZz.h.
#include "project/XmFlZz.h"

#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace mdlXmZ {

// Checks the conditions of the category ledger in the order class, account, data, and finds the
// category behind a row of its grid. `out` is filled before the data check, so a refusal for an
// account without entries still leaves the conditions in it.
DeptGeneral::CondCheck CheckXmFLZZ(LedgerEnv& env, const QString& className, const QString& accountText,
                                   bool include, int levelFrom, int levelTo, XmFlZzCond& out,
                                   bool checkData) {
  const auto refuse = [](const QString& message) {
    DeptGeneral::CondCheck c;
    c.ok = false;
    c.message = message;
    return c;
  };
  XmClassInfo info;
  if (className.trimmed().isEmpty() || !env.GetXmClassByName(className.trimmed(), info))
    return refuse(QStringLiteral("没有项目大类."));
  const QString account = accountText.trimmed().section(QLatin1Char(' '), 0, 0);
  if (account.isEmpty()) return refuse(QStringLiteral("没有所选科目."));
  // Levels typed by hand are kept inside the class's levels.
  const int levels = std::max(1, info.Levels);
  out.levelFrom = qBound(1, levelFrom, levels);
  // The upper level is bounded by the lower one already limited. With 3 levels, 2 to 9 becomes 2
  // to 3, and 5 to 1 becomes 3 to 3.
  out.levelTo = qBound(out.levelFrom, levelTo, levels);
  out.itemClass = info.ClassCode;
  out.account = account;
  out.include = include;
  if (checkData && env.HasData(QStringLiteral("ccode"), 1, include, {account}) != -1)
    return refuse(QStringLiteral("此科目没有发生!请重输."));
  return {};
}

QString CategoryOfRow(const std::vector<basGrwl::AuxBalanceRow>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  const basGrwl::AuxBalanceRow& r = rows[static_cast<size_t>(row)];
  // Subtotal and total rows give an empty code, as does a row outside the grid.
  return r.kind == basGrwl::AuxRowKind::Line ? r.keys.value(0) : QString();
}

}  // namespace mdlXmZ
