// A column asked against the codes a subquery lists, in the form each
// engine seeks an index by: SQLite takes `IN (SELECT …)` as a list it seeks
// value by value; the server plans that as a join, and on a set without
// statistics walks every entry of an index led by the column to filter it.
// As `= ANY (ARRAY(SELECT …))` the server runs the subquery once and seeks
// each of its values, as SQLite does.
#pragma once

#include <QString>

class DbConnection;
enum class DbDialect;

// "column IN (select)" for `conn`'s engine; `select` lists one column.
QString InSelect(const DbConnection& conn, const QString& column, const QString& select);
QString InSelect(DbDialect d, const QString& column, const QString& select);

// `column` holds the code `codeExpr` reads (a column of another table of
// the statement) or one of its sub-codes: the index range of
// CodeRules::CodeAndSubs, its end (the code's last character raised by one)
// made in `conn`'s engine. One seek a row of the other table, where a
// computed prefix ("substr(column, 1, length(code)) = code") tests every
// code against every row.
QString CodeAndSubsOfSql(const DbConnection& conn, const QString& column, const QString& codeExpr);
QString CodeAndSubsOfSql(DbDialect d, const QString& column, const QString& codeExpr);

// The chart rows (code aliased c) of the code of each chart row aliased a
// and of its sub-codes, for a FROM clause: "code a JOIN code c ON" the
// range of CodeAndSubsOfSql. On the server a lateral read of each row of
// a, which the planner cannot turn: as a join it put the chart's rows
// outside, each testing half of the code index for the rows of a whose
// range holds it (seconds at 10,000 accounts, minutes at 70,000).
QString ChartRowsUnderSql(const DbConnection& conn);

// A grouped read of the rows of `table` (aliased `alias`, its account in
// ccode) on the accounts of the chart rows `chartWhere` chooses (code
// aliased c): "SELECT c.ccode, <chartColumns>, <alias>.ccode, <rowColumns>"
// of the rows within `rowsWhere` (starting with " AND "), grouped by the
// account and `groupBy` (further columns of the rows, or empty). The chart
// columns are of the group's one chart row or uncorrelated subqueries.
// SQLite scans the chart and seeks each account's rows as it goes (a list
// of the codes costs a sort before the first seek and a second look-up of
// each chart row to join the groups back to it); the server, which plans
// such a join as a walk of every entry of an index led by the account,
// groups the rows of the codes InSelect asks and joins the chart to the
// groups.
QString GroupedOverChart(const DbConnection& conn, const QString& chartColumns, const QString& chartWhere,
                         const QString& table, const QString& alias, const QString& rowColumns,
                         const QString& rowsWhere, const QString& groupBy);
