// The rows the planner's statistics of a table count: the server's
// pg_class, SQLite's sqlite_stat1 (the rows of its largest index, or of
// the table where it has none); -1 where there are none (never analysed).
#pragma once

#include <QString>
#include <QVariant>

#include "outside/DbConnection.h"

inline qint64 RowsThePlannerCounts(DbConnection& conn, const QString& table) {
  if (conn.IsSqlite() && !conn.TableExists(QStringLiteral("sqlite_stat1"))) return -1;
  const QVariant n =
      conn.IsSqlite()
          ? conn.Scalar(
                QStringLiteral("SELECT MAX(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE lower(tbl) = lower(?)"),
                {table})
          : conn.Scalar(
                QStringLiteral("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE oid = to_regclass(lower(?))"),
                {table});
  return n.isNull() ? -1 : n.toLongLong();
}
