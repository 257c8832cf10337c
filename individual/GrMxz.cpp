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

// The end accounts kept by person on which the person of `q` has a balance
// row (posting keeps one for every month a posted line moves) or, where the
// book shows lines no balance holds (unposted ones, or the opening detail
// lines of period 0), a voucher line: the person's book shows no other, and
// a read scoped to a few accounts is prepared and walked at a fraction of
// the cost of one over every account kept by person.
QStringList AccountsOfPerson(DbConnection& conn, const GrMxzQuery& q) {
  QString keys = QStringLiteral(" WHERE x.cperson_id = ?");
  QVariantList one{q.person};
  if (!q.dept.isEmpty()) {
    keys += QStringLiteral(" AND x.cdept_id = ?");
    one << q.dept;
  }
  const QString kept =
      QStringLiteral(" AND x.ccode IN (SELECT k.ccode FROM code k WHERE k.bperson = 1 AND k.bend = 1)");
  QString sql = QStringLiteral("SELECT DISTINCT x.ccode FROM GL_accass x") + keys + kept;
  QVariantList params = one;
  if (q.includeUnposted || q.m1 < 1) {
    sql = QStringLiteral("SELECT x.ccode FROM GL_accass x") + keys + kept +
          QStringLiteral(" UNION SELECT x.ccode FROM GL_accvouch x") + keys + kept;
    params += one;
  }
  auto rs = conn.OpenRecordset(sql + QStringLiteral(" ORDER BY 1"), dbOpenForwardOnly, params);
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

}  // namespace

books::BookCondition GrMxzCondition(DbConnection& conn, const GrMxzQuery& q) {
  books::BookCondition c =
      books::KeyedCondition({books::AuxItem::Dept, books::AuxItem::Person}, q.m1, q.m2, q.includeUnposted);
  c.debitFirst = q.debitFirst;
  const bool threeColumn = q.book == GrMxzBook::ThreeColumn;
  c.monthTotals = c.yearTotals = threeColumn;
  if (q.book == GrMxzBook::ByPerson) {
    // Every end account kept by person that the person has, each its own
    // ledger; without a person every such account.
    QStringList accounts;
    if (!q.person.isEmpty())
      accounts = AccountsOfPerson(conn, q);
    else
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
