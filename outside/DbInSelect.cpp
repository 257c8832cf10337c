#include "outside/DbInSelect.h"

#include "outside/DbConnection.h"

QString InSelect(const DbConnection& conn, const QString& column, const QString& select) {
  if (conn.IsSqlite()) return column + QStringLiteral(" IN (") + select + QLatin1Char(')');
  return column + QStringLiteral(" = ANY (ARRAY(") + select + QStringLiteral("))");
}

QString JoinedToChart(const DbConnection& conn, const QString& column, const QString& chartColumn,
                      const QString& select) {
  const QString joined = column + QStringLiteral(" = ") + chartColumn;
  if (conn.IsSqlite()) return joined;
  return joined + QStringLiteral(" AND ") + InSelect(conn, column, select);
}
