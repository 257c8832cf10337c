// Tables of the system database, one description each, and their creation
// and upgrade: missing tables are created, missing columns added, so that
// running it on any earlier database is harmless.
#include <QDir>
#include <QFileInfo>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/SysDb.h"

namespace SysDb {
namespace {

struct Column {
  const char* name;
  const char* definition;  // type and constraints valid in ALTER TABLE ADD COLUMN
};

struct Table {
  const char* name;
  std::vector<Column> columns;
  const char* tableConstraints;      // appended inside CREATE TABLE, may be empty
  std::vector<const char*> indexes;  // complete CREATE INDEX IF NOT EXISTS statements
};

constexpr int kSchemaVersion = 1;

const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"UA_User",
       {{"cUser_Id", "TEXT NOT NULL PRIMARY KEY"},
        {"cUser_Name", "TEXT NOT NULL DEFAULT ''"},
        {"cPassword", "TEXT NOT NULL DEFAULT ''"},  // PasswordHash form, never the password
        {"iAdmin", "INTEGER NOT NULL DEFAULT 0"}},
       "",
       {}},
      {"UA_Auth",
       {{"cAuth_Id", "TEXT NOT NULL PRIMARY KEY"},
        {"cAuth_Name", "TEXT NOT NULL DEFAULT ''"},
        {"cExclGroup", "TEXT NOT NULL DEFAULT ''"}},
       "",
       {}},
      {"UA_HoldAuth",
       {{"cAcc_Id", "TEXT NOT NULL"},
        {"iYear", "INTEGER NOT NULL"},
        {"cUser_Id", "TEXT NOT NULL"},
        {"cAuth_Id", "TEXT NOT NULL"}},
       "PRIMARY KEY (cAcc_Id, iYear, cUser_Id, cAuth_Id)",
       {"CREATE INDEX IF NOT EXISTS UA_HoldAuth_User ON UA_HoldAuth (cUser_Id)"}},
      {"UA_Account",
       {{"cAcc_Id", "TEXT NOT NULL PRIMARY KEY"},
        {"cAcc_Name", "TEXT NOT NULL DEFAULT ''"},
        {"iYear", "INTEGER NOT NULL DEFAULT 0"},
        {"iMonth", "INTEGER NOT NULL DEFAULT 1"},
        {"cAcc_Master", "TEXT"},
        {"cCurCode", "TEXT"},
        {"cCurName", "TEXT"},
        {"cUnitName", "TEXT"},
        {"iIndustry", "INTEGER NOT NULL DEFAULT 0"},
        {"cIndustry", "TEXT"},
        {"cCodeScheme", "TEXT"}},
       "",
       {}},
      {"ua_period",
       {{"cAcc_Id", "TEXT NOT NULL"},
        {"iYear", "INTEGER NOT NULL"},
        {"iId", "INTEGER NOT NULL"},
        {"dBegin", "TEXT NOT NULL DEFAULT ''"},
        {"dEnd", "TEXT NOT NULL DEFAULT ''"}},
       "PRIMARY KEY (cAcc_Id, iYear, iId)",
       {}},
      // Start date and last closed month of each subsystem in a year.
      {"UA_SubSys",
       {{"cAcc_Id", "TEXT NOT NULL"},
        {"iYear", "INTEGER NOT NULL"},
        {"cSub_Id", "TEXT NOT NULL"},
        {"dStart", "TEXT"},
        {"iClosedMonth", "INTEGER NOT NULL DEFAULT 0"}},
       "PRIMARY KEY (cAcc_Id, iYear, cSub_Id)",
       {}},
      // Running tasks and named locks of live sessions. Host, process id and
      // process start tell whether the owner still lives.
      {"ua_task",
       {{"iTask", "AUTOKEY"},
        {"cSession", "TEXT NOT NULL DEFAULT ''"},
        {"cAcc_Id", "TEXT NOT NULL DEFAULT ''"},
        {"iYear", "INTEGER NOT NULL DEFAULT 0"},
        {"cTask_Id", "TEXT NOT NULL DEFAULT ''"},
        {"cExclGroup", "TEXT NOT NULL DEFAULT ''"},
        {"cUser_Id", "TEXT NOT NULL DEFAULT ''"},
        {"cHost", "TEXT NOT NULL DEFAULT ''"},
        {"iPid", "INTEGER NOT NULL DEFAULT 0"},
        {"cProcStart", "TEXT NOT NULL DEFAULT ''"},
        {"dStart", "TEXT NOT NULL DEFAULT ''"},
        // On a server: the owning session's key (DbConnection::SessionKey),
        // which the server itself releases when the session ends.
        {"iSessionKey", "BIGINT NOT NULL DEFAULT 0"}},
       "",
       {"CREATE UNIQUE INDEX IF NOT EXISTS ua_task_session ON ua_task (cSession, cTask_Id)",
        "CREATE INDEX IF NOT EXISTS ua_task_year ON ua_task (cAcc_Id, iYear)"}},
      // One-time login secrets of the portal hand-over: only their hashes.
      {"ua_token",
       {{"cHash", "TEXT NOT NULL PRIMARY KEY"},
        {"cUser_Id", "TEXT NOT NULL DEFAULT ''"},
        {"dExpires", "TEXT NOT NULL DEFAULT ''"}},
       "",
       {}},
      {"GL_ItemStructure",
       {{"cField_Name", "TEXT NOT NULL PRIMARY KEY"},
        {"cField_Title", "TEXT"},
        {"iLength", "INTEGER NOT NULL DEFAULT 0"}},
       "",
       {}},
  };
  return tables;
}

// "AUTOKEY" stands for the engine's numbered integer key.
QString Definition(const DbConnection& conn, const Column& c) {
  const QString def = QString::fromLatin1(c.definition);
  if (def != QLatin1String("AUTOKEY")) return def;
  return conn.IsSqlite() ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : conn.AutoKeyType();
}

QString CreateStatement(const DbConnection& conn, const Table& t) {
  QStringList parts;
  for (const Column& c : t.columns) parts << QStringLiteral("%1 %2").arg(c.name, Definition(conn, c));
  if (*t.tableConstraints) parts << QString::fromLatin1(t.tableConstraints);
  return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(t.name, parts.join(QStringLiteral(", ")));
}

void EnsureTable(DbConnection& conn, const Table& t) {
  if (!conn.TableExists(t.name)) {
    conn.Execute(CreateStatement(conn, t));
  } else {
    for (const Column& c : t.columns) {
      if (!conn.ColumnExists(t.name, c.name)) {
        conn.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t.name, c.name, Definition(conn, c)));
      }
    }
  }
  for (const char* index : t.indexes) conn.Execute(QString::fromLatin1(index));
}

}  // namespace

void CreateSystemDb(DbConnection& conn) {
  DbTransaction tx(conn);
  for (const Table& t : Tables()) EnsureTable(conn, t);
  for (const Function& f : StandardFunctions()) {
    conn.Execute(
        QStringLiteral("INSERT INTO UA_Auth (cAuth_Id, cAuth_Name, cExclGroup) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"),
        {f.id, f.name, f.exclusiveGroup.isNull() ? QStringLiteral("") : f.exclusiveGroup});
    // An id added by an upgrade without its group gets it here.
    if (!f.exclusiveGroup.isEmpty()) {
      conn.Execute(QStringLiteral("UPDATE UA_Auth SET cExclGroup = ? WHERE cAuth_Id = ? AND cExclGroup = ''"),
                   {f.exclusiveGroup, f.id});
    }
  }
  conn.Execute(
      QStringLiteral("INSERT INTO GL_ItemStructure (cField_Name, cField_Title, iLength) VALUES "
                     "('cInvName', '存货名称', 60) ON CONFLICT DO NOTHING"));
  conn.SetUserVersion(kSchemaVersion);
  tx.Commit();
}

void OpenSystemDb(DbConnection& conn, const QString& path) {
  QString text;
  if (path.isEmpty() && !DataPaths::Server().isEmpty()) {
    text = DataPaths::SystemDbConnText();
    DbConnection::CreateDatabase(text);
  } else {
    const QString file = path.isEmpty() ? DataPaths::SystemDbPath() : path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    text = DataPaths::SqliteConnText(file);
  }
  conn.Open(text);
  CreateSystemDb(conn);
}

}  // namespace SysDb
