// The individual detail ledgers' runs; see GrMxz.h.
#include "individual/GrMxz.h"

#include "books/BookSql.h"
#include "books/KeyTotals.h"
#include "books/KeyedDetail.h"
#include "books/KeyedDetailCells.h"
#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"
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

// The condition of the person's book before its accounts are known.
books::BookCondition PersonCondition(const GrMxzQuery& q) {
  books::BookCondition c =
      books::KeyedCondition({books::AuxItem::Dept, books::AuxItem::Person}, q.m1, q.m2, q.includeUnposted);
  c.debitFirst = q.debitFirst;
  c.monthTotals = c.yearTotals = false;
  books::EachEndAccount({}, c);
  c.accountPrefixes.clear();
  c.lines.dept = q.dept;
  c.lines.person = q.person;
  return c;
}

// Columns of PersonLedgersSelect: the account and its chart facts, the
// person's name, the department's (when the query names one), then a row
// of sql::OpeningsSelect's columns (without a department or person for a
// row that only names the account). The accounts are end accounts.
enum PersonLedgerCol {
  kAccount,
  kAccountName,
  kAccountEngl,
  kCurrency,
  kMeasure,
  kPersonName,
  kDeptName,
  kOpening
};

// The person's accounts with all the run needs of them besides the lines,
// read in one statement: its accounts (as the engine's condition scopes
// the lines), the chart facts and names the run would read, the openings.
// Each query reads them anew, so that a name or a line another station
// changed between two queries shows in the second.
void ReadPersonLedgers(DbConnection& conn, const GrMxzQuery& q, books::BookCondition& c) {
  QVariantList params;
  const QString sql = PersonLedgersSelect(conn, q, params);
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  auto pre = std::make_shared<books::BookPreRead>();
  QHash<QString, QString> persons, depts;
  QStringList accounts;
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Text(kAccount);
    if (!accounts.contains(code)) {
      accounts << code;
      pre->chart.append({code, rs->Text(kAccountName), rs->Text(kAccountEngl), rs->Text(kCurrency),
                         rs->Text(kMeasure), true});
      if (!rs->IsNull(kPersonName)) persons.insert(q.person, rs->Text(kPersonName));
      if (!rs->IsNull(kDeptName)) depts.insert(q.dept, rs->Text(kDeptName));
    }
    if (!rs->IsNull(kOpening + 1) && !rs->IsNull(kOpening + 2))
      pre->openings.append(
          books::sql::OpeningRowAt(*rs, kOpening, {rs->Text(kOpening + 1), rs->Text(kOpening + 2)}));
  }
  accounts.sort();
  books::EachEndAccount(accounts, c);
  // Without an account the book reads as it always did (every account).
  if (accounts.isEmpty()) return;
  // The person's accounts are end accounts of the chart: the lines are
  // asked as their codes.
  pre->scopeCodes = accounts;
  pre->names.append({books::AuxItem::Person, persons});
  if (!q.dept.isEmpty()) pre->names.append({books::AuxItem::Dept, depts});
  c.preRead = std::move(pre);
}

}  // namespace

namespace {

// Where the book shows lines no balance holds (unposted ones, or the
// opening detail lines of period 0) an account met only by such a line is
// the person's too.
bool LedgersFromLines(const GrMxzQuery& q) { return q.includeUnposted || q.m1 < 1; }

// The text of PersonLedgersSelect, which the engine and the query's shape
// (a department or none, lines read too, the first month) make alone.
QString PersonLedgersText(const DbConnection& conn, const GrMxzQuery& q) {
  // The account's chart facts and the names of the person and the
  // department, beside each group.
  const QString facts =
      QStringLiteral(
          "c.ccode_name, c.ccode_engl, c.cexch_name, c.cmeasure, (SELECT pn.cPersonName FROM Person pn "
          "WHERE pn.cPersonCode = ?), ") +
      (q.dept.isEmpty() ? QStringLiteral("NULL")
                        : QStringLiteral("(SELECT dn.cDepName FROM Department dn WHERE dn.cDepCode = ?)"));
  // The person's rows on the end accounts kept by person, each account's
  // sought by its code: the index leads with the account, and the person
  // alone would walk every person's rows.
  const QString chart = QStringLiteral("c.bperson = 1 AND c.bend = 1");
  auto rowsOf = [&](const QString& table, const QString& alias, const QString& columns, const QString& groupBy) {
    QString where = QStringLiteral(" AND ") + alias + QStringLiteral(".cperson_id = ?");
    if (!q.dept.isEmpty()) where += QStringLiteral(" AND ") + alias + QStringLiteral(".cdept_id = ?");
    return GroupedOverChart(conn, facts, chart, table, alias, columns, where, groupBy);
  };
  // One pass over the person's balance rows finds the accounts (any row,
  // of any period) and sums the openings (each figure over its own
  // periods).
  QString sql = rowsOf(QStringLiteral("GL_accass"), QStringLiteral("s"),
                       QStringLiteral("s.cdept_id, s.cperson_id") +
                           books::sql::OpeningFigures(PersonCondition(q), true),
                       QStringLiteral("s.cdept_id, s.cperson_id"));
  if (LedgersFromLines(q))
    sql += QStringLiteral(" UNION ALL ") +
           rowsOf(QStringLiteral("GL_accvouch"), QStringLiteral("x"),
                  QStringLiteral("NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0"), QString());
  return sql;
}

}  // namespace

QString PersonLedgersSelect(const DbConnection& conn, const GrMxzQuery& q, QVariantList& params) {
  params.clear();
  // Each part's values: the person's (and department's) names, then its
  // rows' person (and department).
  for (int part = LedgersFromLines(q) ? 2 : 1; part > 0; --part)
    for (int twice = 0; twice < 2; ++twice) {
      params << q.person;
      if (!q.dept.isEmpty()) params << q.dept;
    }
  // The text is made once a thread for each shape: the read is asked anew
  // at every query, and making its text took about 1 % of the work of a
  // connection's first query.
  thread_local QHash<QString, QString> texts;
  const QString shape = QStringLiteral("%1|%2|%3|%4")
                            .arg(conn.Engine())
                            .arg(q.dept.isEmpty() ? 0 : 1)
                            .arg(LedgersFromLines(q) ? 1 : 0)
                            .arg(q.m1);
  auto it = texts.constFind(shape);
  if (it == texts.constEnd()) it = texts.insert(shape, PersonLedgersText(conn, q));
  return *it;
}

books::BookCondition GrMxzCondition(DbConnection& conn, const GrMxzQuery& q) {
  books::BookCondition c =
      books::KeyedCondition({books::AuxItem::Dept, books::AuxItem::Person}, q.m1, q.m2, q.includeUnposted);
  // Every person account of a large chart is one bound list, also in the
  // reads made before the run (HasLines).
  c.dialect = DialectOf(conn);
  c.debitFirst = q.debitFirst;
  const bool threeColumn = q.book == GrMxzBook::ThreeColumn;
  c.monthTotals = c.yearTotals = threeColumn;
  if (q.book == GrMxzBook::ByPerson) {
    // Every end account kept by person that the person has, each its own
    // ledger; without a person every such account.
    if (!q.person.isEmpty()) {
      ReadPersonLedgers(conn, q, c);
    } else {
      QStringList accounts;
      for (const books::AccountEntry& a : PersonAccounts(conn, true)) accounts << a.code;
      books::EachEndAccount(accounts, c);
    }
  } else {
    c = books::AccountLedger(c, {q.account, {}, books::AccountIsLeaf(conn, q.account)}, false);
  }
  if (q.book != GrMxzBook::ByAccount) c.lines.dept = q.dept;
  if (q.book == GrMxzBook::ByPerson || threeColumn) c.lines.person = q.person;
  // One person of one department: both items of the key are equalities of
  // the lines' read.
  c.keyOfOneValue = q.book == GrMxzBook::ByPerson && !q.dept.isEmpty() && !q.person.isEmpty();
  return c;
}

books::BookResult RunGrMxz(DbConnection& conn, const GrMxzQuery& q, books::BookSink& sink,
                           const std::function<bool(qint64 rows)>& progress) {
  books::BookCondition c;
  // The department subtotals of the account's book stand by the openings
  // too when it has lines, so it asks for a line first; the other books
  // close with their total after the lines that came.
  const bool outer = q.book == GrMxzBook::ByAccount;
  bool lines = false;
  try {
    c = GrMxzCondition(conn, q);
    if (outer) lines = HasLines(conn, c);
  } catch (const DbError& e) {
    return books::FailRun(sink, e.Text());
  }
  if (q.book == GrMxzBook::ThreeColumn) return books::RunBook(conn, c, sink, progress);
  books::SubtotalOptions options;
  options.outer = outer && lines;
  options.grandTotal = lines || !outer;
  options.totalAfterLines = !outer;
  if (q.book == GrMxzBook::ByPerson) options.innerCaption = QStringLiteral("科目小计");
  books::NestedSubtotalSink totals(sink, c, options);
  return books::RunBook(conn, c, totals, progress);
}

}  // namespace individual
