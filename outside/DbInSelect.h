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
