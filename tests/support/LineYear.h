// A year of voucher lines made by the database itself, large enough that the
// server's planner chooses by the indexes' shapes as it does on a real set
// (a fixture of a few rows takes any plan), and the plan of a statement read
// back as text on either engine.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class DbConnection;

// Months 1 to 12, each `vouchers` vouchers of type 1 ("记") of four lines on
// accounts "1001".."1040", made, checked and signed; the vouchers of months 1..postedMonths posted
// (every line marked). Then the statistics are taken. Throws DbError.
void FillYearOfLines(DbConnection& conn, int vouchers, int postedMonths);

// The engine's plan of `sql` with `params` bound: the server's EXPLAIN lines
// or the file engine's EXPLAIN QUERY PLAN details, one a line.
QString PlanOf(DbConnection& conn, const QString& sql, const QVariantList& params = {});

// What `work` read of GL_accvouch on the server, run in a transaction that
// is rolled back: whole-table passes, and the rows read (by those passes,
// and through the table's indexes: entries read and rows fetched).
struct LinesRead {
  qint64 tablePasses = 0;
  qint64 rows = 0;
};
LinesRead ServerLinesRead(DbConnection& conn, const std::function<void()>& work);
// The same of any table of the set (the chart "code", a balance table ...).
LinesRead ServerRowsRead(DbConnection& conn, const QString& table, const std::function<void()>& work);
