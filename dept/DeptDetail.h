// The department detail ledgers: for accounts kept by department, every
// voucher line of a department on an account with its running balance. One
// run of the book engine keyed by (account, department) makes each of the
// three books and the ledgers of the three-column batch print; the cells of
// their 24-column grid are in DeptDetailCells.
#pragma once

#include <QString>
#include <functional>

#include "books/BookCondition.h"
#include "books/BookSink.h"

class DbConnection;

namespace dept {

enum class DeptDetailBook {
  ByAccount,    // 部门科目明细账: one account, its departments in turn, then 科目合计
  ByDept,       // 部门明细账: one department, its accounts in turn
  ThreeColumn,  // 部门三栏明细账: one account and one department
  Batch,        // 部门三栏明细账打印: one pair at a time, posted lines only
};

// "GL110201", "GL110202", "GL110203", "GL110301".
QString FuncIdOf(DeptDetailBook book);
// "部门科目明细账", "部门明细账", "部门三栏明细账", "部门三栏明细账打印".
QString TitleOf(DeptDetailBook book);
// The report key of its prints: "BmKmMxz", "BmBmMxz", "BmSLMxz".
QString PrintKeyOf(DeptDetailBook book);

struct DeptDetailQuery {
  DeptDetailBook book = DeptDetailBook::ByAccount;
  // The account (ByAccount, ThreeColumn, Batch); an upper-level account
  // gathers its sub-accounts' lines under its own code.
  QString account;
  // The department (ByDept, ThreeColumn, Batch); an upper-level department
  // gathers its sub-departments' lines under its own code.
  QString dept;
  // ByAccount: the departments shown, from dept1 up to dept2 with its
  // sub-departments; an empty bound is open.
  QString dept1, dept2;
  int m1 = 1, m2 = 12;  // periods 1..12
  bool includeUnposted = false;
  // ByAccount: the departments in the order of their names (the option
  // 部门排序方式 按名称排序), else of their codes.
  bool deptsByName = false;
};

// The chart read of 部门明细账's accounts: every end account kept by
// department, in code order, through the index of those accounts alone.
QString DeptAccountsSql();

// The engine's condition of a query. The account's and the department's
// end-level flags are read from the archives; an account or department that
// is not there counts as end-level (it then simply has no lines).
books::BookCondition DeptDetailCondition(DbConnection& conn, const DeptDetailQuery& q);

// Runs the book of `q` into `sink`: per pair its opening (when not zero),
// its lines with the running balance, after each month its 本月合计 and
// 本年累计; ByAccount then the account's 科目合计 block. A pair with an
// opening and no lines shows its opening alone. A stopped or failed run
// ends with the rows so far and no 科目合计 (the result says which; the
// failure carries the database's text).
books::BookResult RunDeptDetail(DbConnection& conn, const DeptDetailQuery& q, books::BookSink& sink,
                                const std::function<bool(qint64 rows)>& progress = {});

}  // namespace dept
