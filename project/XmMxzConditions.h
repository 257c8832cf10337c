// The checks of the project detail ledgers' condition dialogs: what the
// user typed or chose becomes a query, or the message that refuses it.
#pragma once

#include <QString>
#include <QStringList>

#include "dept/DeptDetailConditions.h"
#include "outside/EngineReporter.h"
#include "project/XmMxz.h"

class LedgerEnv;

namespace project {

struct XmMxzInput {
  XmMxzBook book = XmMxzBook::ByProject;
  QString itemClass;     // the class chosen ("" when the list is empty)
  QString accountText;   // the account box, "code name" (not 项目明细账)
  bool accountsListed = true;  // the account box lists any account
  QStringList accounts;  // 项目明细账: the chosen accounts, "code name" each
  QString projectText;   // 项目明细账, 项目三栏明细账: the project box
  QString deptText;      // 项目明细账: the department box, may be blank
  QString categoryText;  // 项目分类明细账: the category box
  // 项目科目明细账: whether a project filter is set, and the projects it
  // lets through.
  bool projectFilter = false;
  QStringList projects;
  int m1 = 1, m2 = 12;
  bool includeUnposted = false;
};

// The focus: "txtXm", "txtBm", "txtXmFL".
struct XmMxzCheck : dept::DetailCheck<XmMxzQuery> {
  // The names the boxes show after the check.
  QString projectName, deptName, categoryName;
};

// The checks of OK in the order the dialog makes them: the class, the
// account(s), the project, department or category (by code or name), and
// that the book has data (lines or balances).
XmMxzCheck CheckXmMxz(LedgerEnv& env, const XmMxzInput& in);

// The box checks that 增加, 保存 and 删除 of a saved condition pass first:
// the project, department and category boxes must name what they hold,
// without asking after data.
XmMxzCheck CheckXmBoxes(LedgerEnv& env, const XmMxzInput& in);

// A saved condition of a book as its items hold it, numbered in the book's
// order: the class, then as the book asks the account, the project, the
// department, the category, then the month texts and the include box ("1"
// or "0"); 项目明细账 follows with its chosen accounts ("RIGHT"), 项目科目明细账
// with its filter rows (kept in `rest`, in their order).
struct XmMxzSaved {
  QString itemClass, account, project, dept, category, month1, month2;
  bool include = false;
  QStringList chosen;
  QList<CondItem> rest;
};
QList<CondItem> XmMxzItems(XmMxzBook book, const XmMxzSaved& s);
// The saved condition of the items (a later item of a number wins).
XmMxzSaved XmMxzFromItems(XmMxzBook book, const QList<CondItem>& items);

}  // namespace project
