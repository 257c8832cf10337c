// 部门项目总账's rows: the balances of every department-project pair of one
// account (a parent takes in its sub-accounts) and one project class over a
// month range, from the auxiliary balance stage with its two-level step.
// The same pairs read two ways: by department (each department's projects,
// then its 部门小计) and by project (each project's departments, then its
// 项目小计), each with one 合计 last. Rows carry their kind; no sort keys
// stand for totals.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "books/YebAux.h"

class LedgerEnv;

namespace mdlXmZ {

struct XmBmZzCond {
  QString itemClass;  // project class code
  QString account;    // account code
  QString dept;       // department code (with its sub-departments); empty: every department
  // The projects the filter selects (codes); empty: every project of the class.
  QStringList projects;
  int m1 = 1, m2 = 1;  // months 1 to 12
  bool include = false;
};

enum class XmBmView {
  ByDept,     // 按部门查: keys department, project
  ByProject,  // 按项目查: keys project, department
};

inline const QString kDeptSubtotal = QStringLiteral("部门小计");
inline const QString kProjectSubtotal = QStringLiteral("项目小计");
inline const QString kTotal = QStringLiteral("合计");

// The balance stage's query of a view: rows without a person, the class's
// projects (the listed ones only when a list is given), the account with
// its sub-accounts, the department with its sub-departments.
basGrwl::AuxQuery XmBmZzQuery(const XmBmZzCond& c, XmBmView view);

// The rows of a view in key order, subtotals after their groups and the
// total last; keys hold code, name of the first key, code, name of the
// second. Throws DbError (a class without its item table, the database's
// failures).
std::vector<basGrwl::AuxBalanceRow> LoadXmBmZz(LedgerEnv& env, const XmBmZzCond& c, XmBmView view);

}  // namespace mdlXmZ
