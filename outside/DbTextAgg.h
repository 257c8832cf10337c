// The texts of a group joined into one, in the form each engine names the
// aggregate: SQLite's group_concat, the server's string_agg (which has no
// group_concat and refused the whole statement).
#pragma once

#include <QString>

#include "outside/DbConnection.h"

// "group_concat(expr, sep)" on the file, "string_agg(expr, sep)" on the
// server; `separator` is a SQL string literal written by the program, never
// outside text. Both give NULL for a group of no rows.
inline QString DbTextAgg(const DbConnection& conn, const QString& expr, const QString& separator) {
  return (conn.IsSqlite() ? QStringLiteral("group_concat(%1, %2)") : QStringLiteral("string_agg(%1, %2)"))
      .arg(expr, separator);
}
