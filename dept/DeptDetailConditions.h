// The checks of the department detail ledgers' condition dialogs: what the
// user typed or chose becomes a query, or the message that refuses it.
#pragma once

#include <QString>

#include "dept/DeptDetail.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;

namespace dept {

struct DeptDetailInput {
  DeptDetailBook book = DeptDetailBook::ByAccount;
  int accountIndex = -1;  // list position of the account box; below 0: none chosen
  QString accountText;    // the account box's text, "code name"
  QString deptText;       // 部门明细账, 部门三栏明细账: the department box
  QString dept1Text, dept2Text;  // 部门科目明细账: the department range
  int m1 = 1, m2 = 12;
  bool includeUnposted = false;
};

// The outcome of a detail ledger's condition check: the query, or the
// message that refuses the conditions and the box to go back to.
template <class Query>
struct DetailCheck {
  bool ok = false;
  QString message;  // the refusal, caption "提示信息"
  EngineReporter::Icon icon = EngineReporter::Icon::Information;
  QString focus;  // the box's name, "" for none
  Query query;
};

// The focus: "txtBm", "txtBm1", "txtBm2".
struct DeptDetailCheck : DetailCheck<DeptDetailQuery> {
  // The names the department boxes show after the check.
  QString deptName, dept1Name, dept2Name;
};

// The checks of OK in the order the dialog makes them. A department is
// found by code or name; the book must have data (lines or balances) for
// the account, the department or the pair.
DeptDetailCheck CheckDeptDetail(LedgerEnv& env, const DeptDetailInput& in);

// The department checks of 增加, 保存 and 删除 of a saved condition: the
// boxes' departments must be known (by code or name), without asking after
// data. 部门科目明细账 takes blank boxes as an open range.
DeptDetailCheck CheckDeptBoxes(LedgerEnv& env, const DeptDetailInput& in);

// A saved condition of a book ("BMK", "BMB", "BMS") as its items hold
// it: the account and department codes (the account, and the department of
// the three-column book, saved as "code%"), the month texts, the include
// box ("1" or "0") and the department range of 部门科目明细账.
struct DeptDetailSaved {
  QString account, dept, month1, month2;
  bool include = false;
  QString bm1, bm2;
};
QList<CondItem> DeptDetailItems(DeptDetailBook book, const DeptDetailSaved& s);
// The saved condition of the items (a later item of a number wins).
DeptDetailSaved DeptDetailFromItems(DeptDetailBook book, const QList<CondItem>& items);

// The code part of an account box's text: the text before its first blank.
QString CodeOfAccountText(const QString& text);

}  // namespace dept
