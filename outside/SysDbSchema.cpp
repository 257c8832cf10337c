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

// 2: dates and times as the engine's date types (they were text before).
constexpr int kSchemaVersion = 2;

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
        {"dBegin", "DATE"},
        {"dEnd", "DATE"}},
       "PRIMARY KEY (cAcc_Id, iYear, iId)",
       {}},
      // Start date and last closed month of each subsystem in a year.
      {"UA_SubSys",
       {{"cAcc_Id", "TEXT NOT NULL"},
        {"iYear", "INTEGER NOT NULL"},
        {"cSub_Id", "TEXT NOT NULL"},
        {"dStart", "DATE"},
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
        {"dStart", "STAMP"},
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
        {"dExpires", "STAMP"}},  // UTC
       "",
       {}},
      // The note-book: each operator's own note of a day.
      {"UA_Note",
       {{"cUser_Id", "TEXT NOT NULL"},
        {"dDate", "DATE NOT NULL"},
        {"cNote", "TEXT NOT NULL DEFAULT ''"},
        {"dChanged", "STAMP"}},
       "PRIMARY KEY (cUser_Id, dDate)",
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

// "AUTOKEY" stands for the engine's numbered integer key, "DATE" and
// "STAMP" for its date and date-with-time types.
QString Definition(const DbConnection& conn, const Column& c) {
  const QString def = QString::fromLatin1(c.definition);
  if (def == QLatin1String("DATE")) return conn.DateType();
  if (def == QLatin1String("STAMP")) return conn.DateTimeType();
  if (def != QLatin1String("AUTOKEY")) return def;
  return conn.IsSqlite() ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : conn.AutoKeyType();
}

// Before version 2 every date was text: on a server the columns become the
// server's date types, each value kept (an empty text becomes NULL); on
// SQLite, whose dates stay ISO text, the times written with a "T" (and the
// secrets' "Z") take the form a bound date-time has, so that they compare
// with it.
bool IsDateColumn(const Column& c) {
  const QString def = QString::fromLatin1(c.definition);
  return def == QLatin1String("DATE") || def == QLatin1String("STAMP");
}

// The date columns a database of an earlier version already has (as text).
QList<QPair<const Table*, const Column*>> TextDateColumns(DbConnection& conn) {
  QList<QPair<const Table*, const Column*>> out;
  for (const Table& t : Tables()) {
    for (const Column& c : t.columns) {
      if (IsDateColumn(c) && conn.ColumnExists(t.name, c.name)) out.append({&t, &c});
    }
  }
  return out;
}

void UpgradeDatesFromText(DbConnection& conn, const QList<QPair<const Table*, const Column*>>& columns) {
  for (const auto& [t, c] : columns) {
    if (conn.IsSqlite()) {
      if (QString::fromLatin1(c->definition) == QLatin1String("STAMP")) {
        conn.Execute(QStringLiteral("UPDATE %1 SET %2 = replace(replace(%2, 'T', ' '), 'Z', '') "
                                    "WHERE %2 LIKE '%T%'")
                         .arg(t->name, c->name));
      }
      continue;
    }
    const QString alter = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 ").arg(t->name, c->name);
    conn.Execute(alter + QStringLiteral("DROP DEFAULT"));
    conn.Execute(alter + QStringLiteral("DROP NOT NULL"));
    conn.Execute(alter +
                 QStringLiteral("TYPE %1 USING CAST(NULLIF(%2, '') AS %1)").arg(Definition(conn, *c), c->name));
  }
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
  const bool existed = conn.TableExists(QStringLiteral("ua_period"));
  const int stored = existed ? conn.UserVersion() : kSchemaVersion;
  const auto textDates = stored < 2 ? TextDateColumns(conn) : QList<QPair<const Table*, const Column*>>();
  for (const Table& t : Tables()) EnsureTable(conn, t);
  UpgradeDatesFromText(conn, textDates);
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
