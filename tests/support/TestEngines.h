// The database engines a test runs on, from one test body: SQLite always,
// PostgreSQL on the throwaway server scripts/pgtest.sh starts (GL_TEST_PG).
// Without a server the PostgreSQL cases are skipped and say why; with
// GL_TEST_PG_REQUIRED=1 (CI) a missing server fails them instead.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <string>

enum class TestEngine { Sqlite, Postgres };

// For INSTANTIATE_TEST_SUITE_P(Engines, Fixture, kTestEngines, TestEngineName).
inline const auto kTestEngines = ::testing::Values(TestEngine::Sqlite, TestEngine::Postgres);
std::string TestEngineName(const ::testing::TestParamInfo<TestEngine>& info);

// Fresh, empty databases of one engine for one test; the server databases
// it made are dropped when it goes (declare it before the connections).
class TestDb {
 public:
  explicit TestDb(TestEngine engine);
  ~TestDb();
  TestDb(const TestDb&) = delete;
  TestDb& operator=(const TestDb&) = delete;

  TestEngine Engine() const { return engine_; }
  bool IsServer() const { return engine_ == TestEngine::Postgres; }
  // False when the engine cannot run here; SkipReason() tells why.
  bool Available() const { return skip_.isEmpty(); }
  const QString& SkipReason() const { return skip_; }
  // Whether a missing engine is a failure (GL_TEST_PG_REQUIRED=1).
  static bool Required();

  // Connection text of a new empty database (a file in a temporary folder,
  // or a database on the test server); `name` is letters, digits and "_".
  QString NewDatabase(const QString& name = QStringLiteral("main"));
  // The server text without a database (empty for SQLite).
  QString ServerText() const;
  // Points the program's data paths at this engine: the data folder (always
  // set, it holds local files) and, for the server, GL_SERVER with a prefix
  // of this test's own; the earlier values come back when the TestDb goes.
  void UseForDataPaths(const QString& dataDir = {});
  const QTemporaryDir& Dir() const { return dir_; }

 private:
  TestEngine engine_;
  QString skip_;
  QString prefix_;  // unique per TestDb, in front of every server database name
  QTemporaryDir dir_;
  bool pointed_ = false;
  QList<QPair<QByteArray, std::optional<QByteArray>>> saved_;  // environment before UseForDataPaths
};

// Makes every insert into `table` fail with `message` (a trigger), on the
// connection's engine; for tests of what a failure mid-way leaves behind.
class DbConnection;
void RefuseInserts(DbConnection& conn, const QString& table, const QString& message);
// The same for every update of `table`.
void RefuseUpdates(DbConnection& conn, const QString& table, const QString& message);
// The same for the inserts of the rows that `condition` holds for (on the
// new row's columns, as "NEW.cPersonCode = 'P1'", read alike by both engines).
void RefuseInsertsWhen(DbConnection& conn, const QString& table, const QString& condition, const QString& message);

// Records a skip (or, with GL_TEST_PG_REQUIRED=1, a fatal failure) for the
// running test when `engine` cannot run here, and answers whether it can.
// Called from a fixture's constructor, it stops the test before any SetUp()
// of the fixture's chain runs: a skip recorded inside SetUp() only returns
// from the function that records it, and a derived SetUp() would go on to
// use databases that were never made.
bool SkipUnlessEngineRuns(TestEngine engine);

// Base of every fixture that runs on each engine in turn (TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, <fixture>, kTestEngines, TestEngineName)):
// a case whose engine is missing is skipped before the fixture is set up.
// A fixture that adds the parameter to a base fixture of its own derives from
// EngineParam instead of ::testing::WithParamInterface<TestEngine>.
class EngineParam : public ::testing::WithParamInterface<TestEngine> {
 protected:
  EngineParam() { SkipUnlessEngineRuns(GetParam()); }
};
class EngineTest : public ::testing::Test, public EngineParam {};

// In a test body that makes its own TestDb: skip (or, where required, fail)
// when the engine is missing. Fixtures use EngineTest / EngineParam instead.
#define GL_REQUIRE_ENGINE(db)                                                 \
  do {                                                                        \
    if (!(db).Available()) {                                                  \
      if (TestDb::Required()) FAIL() << (db).SkipReason().toStdString();      \
      GTEST_SKIP() << (db).SkipReason().toStdString();                        \
    }                                                                         \
  } while (0)
