// The department detail ledgers' runs; see DeptDetail.h.
#include "dept/DeptDetail.h"

#include "books/BookEngine.h"
#include "books/KeyTotals.h"
#include "books/KeyedDetail.h"
#include "books/KeyedDetailCells.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace dept {

QString FuncIdOf(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount: return QStringLiteral("GL110201");
    case DeptDetailBook::ByDept: return QStringLiteral("GL110202");
    case DeptDetailBook::ThreeColumn: return QStringLiteral("GL110203");
    case DeptDetailBook::Batch: return QStringLiteral("GL110301");
  }
  return {};
}

QString TitleOf(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount: return QStringLiteral("部门科目明细账");
    case DeptDetailBook::ByDept: return QStringLiteral("部门明细账");
    case DeptDetailBook::ThreeColumn: return QStringLiteral("部门三栏明细账");
    case DeptDetailBook::Batch: return QStringLiteral("部门三栏明细账打印");
  }
  return {};
}

QString PrintKeyOf(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount: return QStringLiteral("BmKmMxz");
    case DeptDetailBook::ByDept: return QStringLiteral("BmBmMxz");
    case DeptDetailBook::ThreeColumn:
    case DeptDetailBook::Batch: return QStringLiteral("BmSLMxz");
  }
  return {};
}

// The predicate is the index's own (code_dept), constants and all: a
// planner takes a partial index only for the terms it was built on.
QString DeptAccountsSql() {
  return QStringLiteral("SELECT ccode FROM code WHERE bdept = 1 AND bend = 1 ORDER BY ccode");
}

namespace {

QStringList DeptAccounts(DbConnection& conn) {
  QStringList out;
  auto rs = conn.OpenRecordset(DeptAccountsSql(), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

}  // namespace

books::BookCondition DeptDetailCondition(DbConnection& conn, const DeptDetailQuery& q) {
  books::BookCondition c = books::KeyedCondition({books::AuxItem::Dept}, q.m1, q.m2,
                                                 q.book != DeptDetailBook::Batch && q.includeUnposted);
  // The department books leave the lines of persons to the individual
  // ledgers, in their lines and in their balances alike.
  c.lines.presence = {{books::AuxItem::Person, false}};
  // 部门明细账: every end account kept by department; a department on a
  // line of another account does not make it one.
  if (q.book == DeptDetailBook::ByDept)
    books::EachEndAccount(DeptAccounts(conn), c);
  else
    books::OneAccountLedger(conn, q.account, c);
  if (q.book == DeptDetailBook::ByAccount) {
    c.lines.deptFrom = q.dept1;
    c.lines.deptTo = q.dept2;
    c.deptsByName = q.deptsByName;
  } else if (books::LinesOfDept(conn, q.dept, c)) {
    c.keyAs = QStringList{q.dept};
  }
  return c;
}

books::BookResult RunDeptDetail(DbConnection& conn, const DeptDetailQuery& q, books::BookSink& sink,
                                const std::function<bool(qint64 rows)>& progress) {
  books::BookCondition c;
  try {
    c = DeptDetailCondition(conn, q);
  } catch (const DbError& e) {
    return books::FailRun(sink, e.Text());
  }
  if (q.book != DeptDetailBook::ByAccount) return books::RunBook(conn, c, sink, progress);
  books::AccountTotalSink totals(sink, c);
  return books::RunBook(conn, c, totals, progress);
}

}  // namespace dept
