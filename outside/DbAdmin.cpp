// The server's list of databases and session locks; see DbAdmin.h.
#include "outside/DbAdmin.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace DbAdmin {

QStringList ServerDatabases(const QString& connText) {
  if (!connText.startsWith(QLatin1String("QPSQL:")))
    throw DbError(-1, QStringLiteral("文件数据库没有服务器：") + connText);
  DbConnection admin;
  // pg_database lists the databases of the whole server, so the one named in connText is not
  // opened and need not exist.
  admin.Open(DbConnection::WithDatabase(connText, QStringLiteral("postgres")));
  QStringList names;
  auto rs = admin.OpenRecordset(
      QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY datname"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) names << rs->Text(0);
  return names;
}

bool TryLockForSession(DbConnection& conn, const QString& name) {
  if (conn.IsSqlite()) return true;
  // The name is hashed to a bigint key, so unlocking needs the same name on the same connection. A
  // session granted the lock twice has to unlock it twice.
  return conn.Scalar(QStringLiteral("SELECT pg_try_advisory_lock(hashtextextended(?, 0))"), {name}).toBool();
}

void UnlockForSession(DbConnection& conn, const QString& name) {
  if (conn.IsSqlite()) return;
  conn.Scalar(QStringLiteral("SELECT pg_advisory_unlock(hashtextextended(?, 0))"), {name});
}

}  // namespace DbAdmin
