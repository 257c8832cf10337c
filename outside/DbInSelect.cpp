/*
 * Builds SQL text for one of two engines and runs none of it. The overloads taking a connection
 * look up its dialect and forward; the chart builders are put together from the same range and
 * list conditions. Arguments are pasted in unquoted, so they must be the caller's own SQL, never
 * data.
 */
#include "outside/DbInSelect.h"

#include "outside/DbConnection.h"
#include "outside/DbKeyList.h"

QString InSelect(const DbConnection& conn, const QString& column, const QString& select) {
  return InSelect(DialectOf(conn), column, select);
}

QString InSelect(DbDialect d, const QString& column, const QString& select) {
  if (d == DbDialect::Sqlite) return column + QStringLiteral(" IN (") + select + QLatin1Char(')');
  // A select without rows gives an empty array, which matches nothing, just as an empty IN list
  // does.
  return column + QStringLiteral(" = ANY (ARRAY(") + select + QStringLiteral("))");
}

QString CodeAndSubsOfSql(const DbConnection& conn, const QString& column, const QString& codeExpr) {
  return CodeAndSubsOfSql(DialectOf(conn), column, codeExpr);
}

QString CodeAndSubsOfSql(DbDialect d, const QString& column, const QString& codeExpr) {
  const QString end =
      d == DbDialect::Sqlite
          ? QStringLiteral("substr(%1, 1, length(%1) - 1) || char(unicode(substr(%1, length(%1))) + 1)")
          : QStringLiteral("left(%1, -1) || chr(ascii(right(%1, 1)) + 1)");
  // For code 1001 the range is >= '1001' and < '1002': 100101 falls inside, 1002 does not.
  // `codeExpr` is repeated in the text, so a placeholder in it would need its value bound several
  // times.
  return QStringLiteral("(%1 >= %2 AND %1 < ").arg(column, codeExpr) + end.arg(codeExpr) + QLatin1Char(')');
}

QString ChartRowsUnderSql(const DbConnection& conn) {
  const QString range = CodeAndSubsOfSql(conn, QStringLiteral("c.ccode"), QStringLiteral("a.ccode"));
  if (conn.IsSqlite()) return QStringLiteral("code a JOIN code c ON ") + range;
  // OFFSET 0 keeps the subquery a read of each row, not a join to plan.
  return QStringLiteral("code a CROSS JOIN LATERAL (SELECT * FROM code c WHERE ") + range +
         QStringLiteral(" OFFSET 0) c");
}

// Both forms place chartColumns, rowColumns, chartWhere, rowsWhere and groupBy in this order, so
// their placeholders bind alike. An OR at the top level of `chartWhere` needs its own parentheses,
// as AND follows it.
QString GroupedOverChart(const DbConnection& conn, const QString& chartColumns, const QString& chartWhere,
                         const QString& table, const QString& alias, const QString& rowColumns,
                         const QString& rowsWhere, const QString& groupBy) {
  const QString code = alias + QStringLiteral(".ccode");
  const QString head = QStringLiteral("SELECT c.ccode, ") + chartColumns + QStringLiteral(", ");
  const QString rest = groupBy.isEmpty() ? QString() : QStringLiteral(", ") + groupBy;
  const QString rows = table + QLatin1Char(' ') + alias;
  // SQLite takes the columns of a group's one chart row as they are.
  if (conn.IsSqlite())
    return head + code + QStringLiteral(", ") + rowColumns + QStringLiteral(" FROM code c CROSS JOIN ") + rows +
           QStringLiteral(" WHERE ") + chartWhere + QStringLiteral(" AND ") + code + QStringLiteral(" = c.ccode") +
           rowsWhere + QStringLiteral(" GROUP BY c.ccode") + rest;
  // g.* yields the account and then `rowColumns`, the same positions as SQLite's form. No row
  // column may be called ccode too, or g.ccode becomes ambiguous.
  return head + QStringLiteral("g.* FROM (SELECT ") + code + QStringLiteral(", ") + rowColumns +
         QStringLiteral(" FROM ") + rows + QStringLiteral(" WHERE ") +
         InSelect(conn, code, QStringLiteral("SELECT c.ccode FROM code c WHERE ") + chartWhere) + rowsWhere +
         QStringLiteral(" GROUP BY ") + code + rest + QStringLiteral(") g JOIN code c ON c.ccode = g.ccode");
}
