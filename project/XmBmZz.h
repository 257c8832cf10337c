// 部门项目总账 (the department-project general ledger): what its condition
// window refuses and why. The window gathers the conditions and shows the
// rows of XmBmZzQuery in the project general ledgers' grid (XmZzLayout,
// layout kinds 2 and 5).
#pragma once

#include <QString>
#include <QStringList>

#include "dept/DeptGeneral.h"
#include "project/XmBmZzQuery.h"

class LedgerEnv;

namespace mdlXmZ {

inline const QString kXmBmZZCaption = QStringLiteral("部门项目总账");
// The id of the saved widths and output settings in every run mode.
inline const QString kXmBmZZWidths = QStringLiteral("GL120305");
inline const QString kXmBmZZBook = QStringLiteral("XZB");  // saved conditions
inline const QString kByDept = QStringLiteral("按部门查");
inline const QString kByProject = QStringLiteral("按项目查");

// 确定 of the conditions: the class and account boxes' texts ("code name"),
// the department as typed (code or name; empty for all), whose name comes
// back in `deptName` once found. checkData asks whether the account holds
// anything (not for the saved-condition buttons). A refusal's focus 1 is
// the department box.
DeptGeneral::CondCheck CheckXmBmZZ(LedgerEnv& env, const QString& className, const QString& accountText,
                                   const QString& deptText, bool include, XmBmZzCond& out,
                                   QString* deptName = nullptr, bool checkData = true);

}  // namespace mdlXmZ
