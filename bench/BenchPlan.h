// The plan an engine's statement takes, printed beside its figure: SQLite's
// query plan on a file, the server's EXPLAIN on a server.
#pragma once

#include <QString>
#include <QVariantList>
#include <cstdio>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace bench {

inline void PrintPlan(DbConnection& conn, const char* what, const QString& sql, const QVariantList& params) {
  std::printf("plan of %s:\n", what);
  const bool file = conn.IsSqlite();
  auto rs =
      conn.OpenRecordset((file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql,
                         dbOpenSnapshot, params);
  for (; !rs->Eof(); rs->MoveNext()) std::printf("  %s\n", qPrintable(rs->Fields(file ? 3 : 0).toString()));
}

}  // namespace bench
