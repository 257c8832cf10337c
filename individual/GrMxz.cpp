// The individual detail ledgers' runs; see GrMxz.h.
#include "individual/GrMxz.h"

#include "books/BookSql.h"
#include "books/KeyTotals.h"
#include "books/KeyedDetail.h"
#include "books/KeyedDetailCells.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace individual {

QString FuncIdOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("GL100201");
    case GrMxzBook::ByDept:
      return QStringLiteral("GL100202");
    case GrMxzBook::ByPerson:
      return QStringLiteral("GL100203");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("GL100204");
  }
  return {};
}

QString TitleOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("个人科目明细账");
    case GrMxzBook::ByDept:
      return QStringLiteral("个人部门明细账");
    case GrMxzBook::ByPerson:
      return QStringLiteral("个人明细账");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("个人三栏明细账");
  }
  return {};
}

QString WindowNameOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("frmGrkmmx");
    case GrMxzBook::ByDept:
      return QStringLiteral("frmGrBmmx");
    case GrMxzBook::ByPerson:
      return QStringLiteral("frmGrGrmx");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("frmGrmx");
  }
  return {};
}

QList<books::AccountEntry> PersonAccounts(DbConnection& conn, bool leafOnly) {
  return books::AccountsWhere(
      conn,
      leafOnly ? QStringLiteral(" AND k.bperson = 1 AND k.bend = 1") : QStringLiteral(" AND k.bperson = 1"),
      {});
}

namespace {

// Whether the run has any voucher line: without one the books show their
// openings alone, no subtotal and no total.
bool HasLines(DbConnection& conn, const books::BookCondition& c) {
  const books::sql::Where w = books::sql::LineWhere(c);
  return conn.Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch v WHERE 1 = 1") + w.text + QStringLiteral(" LIMIT 1"),
      w.params);
}

}  // namespace

books::BookCondition GrMxzCondition(DbConnection& conn, const GrMxzQuery& q) {
  books::BookCondition c =
      books::KeyedCondition({books::AuxItem::Dept, books::AuxItem::Person}, q.m1, q.m2, q.includeUnposted);
  c.debitFirst = q.debitFirst;
  const bool threeColumn = q.book == GrMxzBook::ThreeColumn;
  c.monthTotals = c.yearTotals = threeColumn;
  if (q.book == GrMxzBook::ByPerson) {
    // Every end account kept by person, each its own ledger.
    QStringList accounts;
    for (const books::AccountEntry& a : PersonAccounts(conn, true)) accounts << a.code;
    books::EachEndAccount(accounts, c);
  } else {
    c = books::AccountLedger(c, {q.account, {}, books::AccountIsLeaf(conn, q.account)}, false);
  }
  if (q.book != GrMxzBook::ByAccount) c.lines.dept = q.dept;
  if (q.book == GrMxzBook::ByPerson || threeColumn) c.lines.person = q.person;
  return c;
}

books::BookResult RunGrMxz(DbConnection& conn, const GrMxzQuery& q, books::BookSink& sink,
                           const std::function<bool(qint64 rows)>& progress) {
  books::BookCondition c;
  bool lines = false;
  try {
    c = GrMxzCondition(conn, q);
    if (q.book != GrMxzBook::ThreeColumn) lines = HasLines(conn, c);
  } catch (const DbError& e) {
    return books::FailRun(sink, e.Text());
  }
  if (q.book == GrMxzBook::ThreeColumn) return books::RunBook(conn, c, sink, progress);
  books::SubtotalOptions options;
  options.outer = q.book == GrMxzBook::ByAccount && lines;
  options.grandTotal = lines;
  if (q.book == GrMxzBook::ByPerson) options.innerCaption = QStringLiteral("科目小计");
  books::NestedSubtotalSink totals(sink, c, options);
  return books::RunBook(conn, c, totals, progress);
}

}  // namespace individual
