// Test databases on both engines; see TestEngines.h.
#include "TestEngines.h"

#include <QCoreApplication>
#include <atomic>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace {
// Shared by all TestDb objects of the process; only server ones with GL_TEST_PG set take a number.
std::atomic<int> gCounter{0};

// Read anew on each call; a value of blanks alone counts as no server.
QString ServerFromEnv() { return qEnvironmentVariable("GL_TEST_PG").trimmed(); }
}  // namespace

std::string TestEngineName(const ::testing::TestParamInfo<TestEngine>& info) {
  return info.param == TestEngine::Sqlite ? "Sqlite" : "Postgres";
}

bool TestDb::Required() { return qEnvironmentVariable("GL_TEST_PG_REQUIRED") == QLatin1String("1"); }

bool SkipUnlessEngineRuns(TestEngine engine) {
  if (engine == TestEngine::Sqlite) return true;
  // Constructing the probe does the checking: for PostgreSQL it opens a connection to the server.
  const TestDb probe(engine);
  if (probe.Available()) return true;
  // Recorded on the running test wherever they are called; the lambdas only
  // give the macros a function to return from.
  if (TestDb::Required()) {
    [&] { FAIL() << probe.SkipReason().toStdString(); }();
  } else {
    [&] { GTEST_SKIP() << probe.SkipReason().toStdString(); }();
  }
  return false;
}

TestDb::TestDb(TestEngine engine) : engine_(engine) {
  if (!dir_.isValid()) {
    skip_ = QStringLiteral("no temporary folder");
    return;
  }
  if (engine_ != TestEngine::Postgres) return;
  if (ServerFromEnv().isEmpty()) {
    skip_ = QStringLiteral(
        "PostgreSQL case skipped: no test server (GL_TEST_PG is not set; run the tests through "
        "scripts/pgtest.sh to start one)");
    return;
  }
  // The process id keeps test programs running side by side apart, the counter the TestDbs within
  // one. Process 4711 gets "t4711_1_", then "t4711_2_"; the closing "_" keeps "t4711_1_" from also
  // matching names of "t4711_11_".
  prefix_ = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++gCounter);
  try {
    DbConnection probe;
    probe.Open(DbConnection::WithDatabase(ServerFromEnv(), QStringLiteral("postgres")));
  } catch (const DbError& e) {
    // The error becomes the skip reason instead of leaving the constructor, so callers must ask
    // Available() first.
    skip_ = QStringLiteral("PostgreSQL case skipped: test server %1 unreachable: %2").arg(ServerFromEnv(), e.Text());
  }
}

TestDb::~TestDb() {
  // Runs before the early return below, because SQLite cases change the environment too.
  for (const auto& [name, value] : saved_) {
    if (value) qputenv(name.constData(), *value);
    else qunsetenv(name.constData());
  }
  if (!IsServer() || !Available()) return;
  try {
    DbConnection admin;
    admin.Open(DbConnection::WithDatabase(ServerFromEnv(), QStringLiteral("postgres")));
    // Databases are found by name, not from a list kept here, so one made by other code under this
    // prefix goes too. LIKE would read the prefix's "_" as a wildcard; left() compares it
    // literally.
    auto rs = admin.OpenRecordset(QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ?"),
                                  dbOpenSnapshot, {static_cast<int>(prefix_.size()), prefix_});
    for (; !rs->Eof(); rs->MoveNext()) {
      // FORCE: a connection a failed test left open must not keep the database.
      admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                        .arg(DbConnection::CheckIdentifier(rs->Text(QStringLiteral("datname")))));
    }
  } catch (const DbError& e) {
    // An exception leaving a destructor would end the test program, so the error is recorded as a
    // test failure.
    ADD_FAILURE() << "test databases not dropped: " << e.Text().toStdString();
  }
}

QString TestDb::ServerText() const { return IsServer() ? ServerFromEnv() : QString(); }

QString TestDb::NewDatabase(const QString& name) {
  DbConnection::CheckIdentifier(name);
  // Only the path is put together here; on the server the database is created before its text is
  // returned.
  if (!IsServer()) return QStringLiteral("QSQLITE:") + dir_.filePath(name + QStringLiteral(".sqlite"));
  const QString text = DbConnection::WithDatabase(ServerFromEnv(), prefix_ + name);
  DbConnection::CreateDatabase(text);
  return text;
}

void TestDb::UseForDataPaths(const QString& dataDir) {
  // Only the first call saves: a second would record this TestDb's own values as the earlier ones.
  if (!pointed_) {
    for (const char* name : {"GL_DATA_DIR", "GL_SERVER", "GL_DB_PREFIX"}) {
      saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                           : std::nullopt});
    }
  }
  pointed_ = true;
  qputenv("GL_DATA_DIR", (dataDir.isEmpty() ? dir_.path() : dataDir).toUtf8());
  if (IsServer()) {
    qputenv("GL_SERVER", ServerFromEnv().toUtf8());
    qputenv("GL_DB_PREFIX", prefix_.toUtf8());
  } else {
    qunsetenv("GL_SERVER");
    qunsetenv("GL_DB_PREFIX");
  }
}

namespace {
// `message` and `condition` enter the SQL as they stand, so `message` must hold no single quote
// and, for PostgreSQL, no bare "%", which RAISE reads as a placeholder. The name comes from event
// and table ("refuse_insert_" plus the table), so a table takes one refusal per event.
void RefuseStatements(DbConnection& conn, const QString& table, const QString& message, const QString& event,
                      const QString& condition = {}) {
  const QString name = QStringLiteral("refuse_") + event.toLower() + QLatin1Char('_') + DbConnection::CheckIdentifier(table);
  if (!conn.IsSqlite()) {
    // RETURN NEW lets rows outside the condition through; a BEFORE trigger returning null would
    // silently drop them. Without a condition the exception always comes first.
    const QString body = condition.isEmpty()
                             ? QStringLiteral("RAISE EXCEPTION '%1';").arg(message)
                             : QStringLiteral("IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW;").arg(condition, message);
    // The $$ quoting lets the body carry the quoted message; the function must exist before the
    // trigger naming it.
    conn.Execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN %2 END$$")
                     .arg(name, body));
    conn.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %3 ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
                     .arg(name, table, event));
  } else {
    // SQLite takes the condition as a WHEN clause. ABORT undoes the failing statement but leaves
    // the transaction open, whereas a PostgreSQL exception fails the whole transaction unless a
    // savepoint catches it.
    conn.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %4 ON %2 %5 BEGIN SELECT RAISE(ABORT, '%3'); END")
                     .arg(name, table, message, event,
                          condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition));
  }
}
}  // namespace

void RefuseInsertsWhen(DbConnection& conn, const QString& table, const QString& condition, const QString& message) {
  RefuseStatements(conn, table, message, QStringLiteral("INSERT"), condition);
}

void RefuseInserts(DbConnection& conn, const QString& table, const QString& message) {
  RefuseStatements(conn, table, message, QStringLiteral("INSERT"));
}

// The trigger fires per matched row, so an update that matches no row still succeeds.
void RefuseUpdates(DbConnection& conn, const QString& table, const QString& message) {
  RefuseStatements(conn, table, message, QStringLiteral("UPDATE"));
}
