#include "outside/DbInSelect.h"

#include "outside/DbConnection.h"

QString InSelect(const DbConnection& conn, const QString& column, const QString& select) {
  if (conn.IsSqlite()) return column + QStringLiteral(" IN (") + select + QLatin1Char(')');
  return column + QStringLiteral(" = ANY (ARRAY(") + select + QStringLiteral("))");
}
