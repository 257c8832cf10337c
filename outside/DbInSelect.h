// A column asked against the codes a subquery lists, in the form each
// engine seeks an index by: SQLite takes `IN (SELECT …)` as a list it seeks
// value by value; the server plans that as a join, and on a set without
// statistics walks every entry of an index led by the column to filter it.
// As `= ANY (ARRAY(SELECT …))` the server runs the subquery once and seeks
// each of its values, as SQLite does.
#pragma once

#include <QString>

class DbConnection;

// "column IN (select)" for `conn`'s engine; `select` lists one column.
QString InSelect(const DbConnection& conn, const QString& column, const QString& select);

// A column of rows joined to the chart rows a query scans (`chartColumn`,
// the codes `select` lists), in the form each engine seeks the rows'
// index by: SQLite seeks the rows of each chart row as it scans the chart
// (a list of the codes costs a sort before the first seek and a second
// look-up of each chart row), the server, which plans the join as a walk of
// every entry of an index led by the column, seeks the codes `select`
// lists as with InSelect.
QString JoinedToChart(const DbConnection& conn, const QString& column, const QString& chartColumn,
                      const QString& select);
