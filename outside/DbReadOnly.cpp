// Database kit: a connection that only reads, for the databases a report
// looks into without owning them (an earlier fiscal year of the account set).
#include "outside/DbConnection.h"

void DbConnection::OpenReadOnly(const QString& connText) {
  // Opening a SQLite file that is not there would make it.
  if (!DatabaseExists(connText)) throw DbError(-1, QStringLiteral("数据库不存在"), QString());
  Open(connText);
  try {
    if (IsSqlite())
      Execute(QStringLiteral("PRAGMA query_only = ON"));
    else
      Execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
  } catch (...) {
    // A connection that could not be made read-only is not handed out.
    Close();
    throw;
  }
}
