/*
 * Fills a set with voucher lines in one statement, reads plans back as text, and measures how much
 * of a table a piece of work reads. The measuring functions share one path: a counter reading
 * before the work and one after, inside a single transaction, with the difference as the answer.
 */
#include "support/LineYear.h"


#include <QDate>
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

void FillYearOfLines(DbConnection& conn, int vouchers, int postedMonths) {
  DbTransaction tx(conn);
  // Portable counting rows: a recursive query both engines know.
  conn.Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, cbook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, ccashier, "
          "cdigest, ccode, md, mc) "
          "WITH RECURSIVE m(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM m WHERE p < 12), "
          "v(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM v WHERE n < ?), "
          "l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < 4) "
          "SELECT CASE WHEN p <= ? THEN 1 ELSE 0 END, CASE WHEN p <= ? THEN 'poster' END, p, '记', 1, n, k, "
          "?, 'maker', 'checker', 'cashier', 'digest', CAST(1001 + (n * 7 + k) % 40 AS TEXT), CASE WHEN k % 2 = 1 THEN 100 ELSE 0 END, "
          "CASE WHEN k % 2 = 0 THEN 100 ELSE 0 END FROM m CROSS JOIN v CROSS JOIN l"),
      {vouchers, postedMonths, postedMonths, QDate(2026, 1, 15)});
  tx.Commit();
  conn.Execute(QStringLiteral("ANALYZE GL_accvouch"));
}

QString PlanOf(DbConnection& conn, const QString& sql, const QVariantList& params) {
  const bool file = conn.IsSqlite();
  auto rs = conn.OpenRecordset((file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql,
                               dbOpenForwardOnly, params);
  QString plan;
  // SQLite's text is in its `detail` column; the server's plan is the first column.
  for (; !rs->Eof(); rs->MoveNext())
    plan += (file ? rs->Text(QStringLiteral("detail")) : rs->Fields(0).toString()) + QLatin1Char('\n');
  return plan;
}

namespace {
// The backend's counters of `table` that no report to the server
// has taken yet: they may hold earlier transactions' reads as well, so a
// measurement is the difference of two readings.
LinesRead Counters(DbConnection& conn, const QString& table) {
  auto rs = conn.OpenRecordset(QStringLiteral(
      "SELECT t.seq_scan AS passes, t.seq_tup_read + COALESCE(t.idx_tup_fetch, 0) + COALESCE((SELECT "
      "SUM(pg_stat_get_xact_tuples_returned(i.indexrelid)) FROM pg_index i WHERE i.indrelid = t.relid), 0) AS "
      "rows_read FROM pg_stat_xact_user_tables t WHERE t.relid = to_regclass(?)"),
      dbOpenForwardOnly, {table.toLower()});
  LinesRead out;
  // An unknown table makes to_regclass null, so no row comes back and both counts stay 0.
  if (rs->Eof()) return out;
  out.tablePasses = rs->Int(QStringLiteral("passes"));
  out.rows = rs->Int(QStringLiteral("rows_read"));
  return out;
}
}  // namespace

LinesRead ServerLinesRead(DbConnection& conn, const std::function<void()>& work) {
  return ServerRowsRead(conn, QStringLiteral("GL_accvouch"), work);
}

LinesRead ServerRowsRead(DbConnection& conn, const QString& table, const std::function<void()>& work) {
  // The counters belong to this connection's backend, so `work` must read through `conn` to be
  // counted.
  DbTransaction tx(conn);  // never committed: rolled back when it goes
  const LinesRead before = Counters(conn, table);
  work();
  const LinesRead after = Counters(conn, table);
  return {after.tablePasses - before.tablePasses, after.rows - before.rows};
}
