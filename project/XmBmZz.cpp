// 部门项目总账's conditions; see XmBmZz.h.
#include "project/XmBmZz.h"

#include "dept/DeptGeneral.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"

namespace mdlXmZ {
using DeptGeneral::Refuse;

// Checks in the order department, class, account, data, and stops at the first refusal. `out` is
// filled on the way, so a refusal can leave it partly written: one for missing data comes after
// all its fields are set.
DeptGeneral::CondCheck CheckXmBmZZ(LedgerEnv& env, const QString& className, const QString& accountText,
                                   const QString& deptText, bool include, XmBmZzCond& out, QString* deptName,
                                   bool checkData) {
  out.dept.clear();
  if (!deptText.trimmed().isEmpty()) {
    out.dept = env.FindBm(deptText.trimmed(), 0);
    if (out.dept.isEmpty()) return Refuse(QStringLiteral("输入有误,请重输!"), 1);
    if (deptName) *deptName = env.FindBm(out.dept, 1);
  }
  XmClassInfo info;
  // The class is looked up by its name, and the code found goes into the condition.
  if (className.trimmed().isEmpty() || !env.GetXmClassByName(className.trimmed(), info))
    return Refuse(QStringLiteral("项目大类不能为空."));
  // "1122 Receivables" gives "1122".
  const QString account = accountText.trimmed().section(QLatin1Char(' '), 0, 0);
  if (account.isEmpty()) return Refuse(QStringLiteral("没有所选科目!"));
  out.itemClass = info.ClassCode;
  out.account = account;
  out.include = include;
  if (checkData && env.HasData(QStringLiteral("ccode"), 1, include, {account}) != -1)
    return Refuse(QStringLiteral("此科目无发生!请重选科目."));
  return {};
}

}  // namespace mdlXmZ
