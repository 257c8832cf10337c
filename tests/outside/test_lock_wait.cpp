// A station behind another's lock waits as long on the server as on the
// file engine (its busy timeout), then is told in Chinese that nothing was
// stored; it never waits without bound.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <optional>

#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/DbLockWait.h"
#include "outside/DbRecordset.h"
#include "support/LockHolder.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

const QString kBusy = QStringLiteral("另一工作站正在写入数据，本次未保存任何内容，请稍候再试。");

class LockWait : public EngineTest {};

// The shipped wait is one constant of the kit: SQLite's busy timeout and the
// server's lock_timeout alike.
TEST_P(LockWait, EveryConnectionWaitsTheKitsOneBound) {
  TestDb db(GetParam());
  DbConnection conn;
  conn.Open(db.NewDatabase());
  EXPECT_EQ(DbConnection::LockWaitMs(), DbConnection::kLockWaitMs);
  EXPECT_EQ(DbConnection::kLockWaitMs, 15000);
  // On the windows' thread (a test program run with their watcher) the
  // server's wait goes in steps within the same bound.
  if (!conn.IsSqlite()) {
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'lock_timeout'")).toInt(),
              DbLockWait::Watched() ? DbLockWait::kPauseMs : DbConnection::kLockWaitMs);
  }
  ShortLockWait shorter(700);
  EXPECT_EQ(DbConnection::LockWaitMs(), 700);
}

// An import behind a table another session holds locked is refused with the
// busy words (no line of the file named: the lock is none of its faults)
// within the bound (shortened here, as GL_LOCK_WAIT_MS lets a
// test), and none of its file is stored.
TEST_P(LockWait, AnImportBehindATableLockIsRefusedWithinTheBoundAndStoresNothing) {
  ShortLockWait shorter(1000);
  auto set = TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam());
  const int persons = set.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt();
  QString refused;
  QElapsedTimer waited;
  {
    LockHolder other(set.accConnText(), QStringLiteral("person"));
    ASSERT_EQ(other.Failed(), "");
    waited.start();
    try {
      ArchiveImport::ImportBytes(set.acc(), set.writer(), ArchiveKind::Persons, QStringLiteral("p.csv"),
                                 "职员编码,职员名称,所属部门\nP8,乙,01\n");
    } catch (const ArchiveError& e) {
      refused = e.Text();
    } catch (const DbError& e) {
      refused = e.Text();
    }
  }
  EXPECT_EQ(refused, kBusy);
  EXPECT_GE(waited.elapsed(), 900);
  EXPECT_LT(waited.elapsed(), 5000);
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), persons);
}

// A statement of the kit behind the lock, in a transaction or on its own.
TEST_P(LockWait, AWriteBehindATableLockFailsAsBusy) {
  ShortLockWait shorter(500);
  TestDb db(GetParam());
  const QString text = db.NewDatabase();
  DbConnection conn;
  conn.Open(text);
  conn.Execute(QStringLiteral("CREATE TABLE kept (a INTEGER)"));
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "on its own");
    LockHolder other(text, QStringLiteral("kept"));
    ASSERT_EQ(other.Failed(), "");
    QElapsedTimer waited;
    waited.start();
    try {
      std::optional<DbTransaction> t;
      if (inTransaction) t.emplace(conn);
      conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (1)"));
      if (t) t->Commit();
      ADD_FAILURE() << "the insert went in after " << waited.elapsed() << " ms";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Text(), kBusy);
      EXPECT_LT(waited.elapsed(), 4000);
    }
  }
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM kept")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWait, kTestEngines, TestEngineName);

}  // namespace

namespace {

// A thread's watcher that notes what it was told, and asks statements of
// the waiting connection and of another while the wait goes on.
struct NotingWatcher : DbLockWait::Watcher {
  NotingWatcher() { DbLockWait::Watch(this); }
  ~NotingWatcher() override { DbLockWait::Watch(nullptr); }
  void Waiting() override {
    if (waiting++ > 0 || !waiter) return;
    try {
      waiter->Scalar(QStringLiteral("SELECT 1"));
      refusal = QStringLiteral("answered");
    } catch (const DbError& e) {
      refusal = e.Text();
    }
    if (beside) besideAnswered = beside->Scalar(QStringLiteral("SELECT 1")).toInt();
  }
  void Done() override { ++done; }
  DbConnection* waiter = nullptr;
  DbConnection* beside = nullptr;
  int waiting = 0, done = 0, besideAnswered = 0;
  QString refusal;
};

// On a watched thread (the windows') a statement behind a lock tells the
// watcher as it waits, every tenth of a second or so, and once more when it
// is over; meanwhile the waiting connection refuses statements (its
// transaction is open) and another connection answers. The wait still ends
// at the bound with the busy words and nothing stored, or, the lock let go
// sooner, goes on with the transaction whole.
TEST_P(LockWait, AWatchedThreadIsToldOfTheWaitAndTheWaitingConnectionAsksNothingMeanwhile) {
  ShortLockWait shorter(1200);
  TestDb db(GetParam());
  const QString text = db.NewDatabase();
  NotingWatcher watcher;
  DbConnection conn, beside;
  conn.Open(text);
  beside.Open(text);
  conn.Execute(QStringLiteral("CREATE TABLE kept (a INTEGER)"));
  conn.Execute(QStringLiteral("CREATE TABLE free (a INTEGER)"));
  watcher.waiter = &conn;
  watcher.beside = &beside;
  for (const int releaseAfterMs : {8000, 600}) {
    SCOPED_TRACE(releaseAfterMs);
    watcher.waiting = watcher.done = watcher.besideAnswered = 0;
    watcher.refusal.clear();
    const bool letGo = releaseAfterMs < 1200;
    QString failed;
    QElapsedTimer waited;
    {
      LockHolder other(text, QStringLiteral("kept"), releaseAfterMs);
      ASSERT_EQ(other.Failed(), "");
      waited.start();
      try {
        DbTransaction t(conn);
        conn.Execute(QStringLiteral("INSERT INTO free (a) VALUES (?)"), {releaseAfterMs});
        conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (?)"), {releaseAfterMs});
        t.Commit();
      } catch (const DbError& e) {
        failed = e.Text();
      }
    }
    EXPECT_EQ(failed, letGo ? QString() : kBusy);
    EXPECT_LT(waited.elapsed(), 5000);
    EXPECT_GE(watcher.waiting, letGo ? 2 : 5);
    EXPECT_EQ(watcher.done, 1);
    EXPECT_EQ(watcher.refusal, kBusy);
    EXPECT_EQ(watcher.besideAnswered, 1);
    for (const char* table : {"free", "kept"})
      EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE a = ?").arg(QLatin1String(table)),
                            {releaseAfterMs})
                    .toInt(),
                letGo ? 1 : 0)
          << table;
  }
}

// On a watched thread a long transaction (a posting, an import) takes no
// more of the wait's savepoints than the server keeps in its cache of a
// session's subtransactions (64): past that every other session's snapshot
// would have to look them up. Its later statements wait the whole bound at
// once (the session's wait is the bound, no step is told), then say the
// busy words.
TEST_P(LockWait, ALongTransactionOnAWatchedThreadTakesFewerSavepointsThanTheServerCaches) {
  TestDb db(GetParam());
  if (GetParam() != TestEngine::Postgres) GTEST_SKIP() << "the server's subtransactions";
  ShortLockWait shorter(900);
  NotingWatcher watcher;
  DbConnection conn;
  const QString text = db.NewDatabase();
  conn.Open(text);
  conn.Execute(QStringLiteral("CREATE TABLE kept (a INTEGER)"));
  conn.Execute(QStringLiteral("CREATE TABLE free (a INTEGER)"));
  const QString wait = QStringLiteral("SELECT current_setting('lock_timeout')");
  DbTransaction t(conn);
  conn.Execute(QStringLiteral("INSERT INTO free (a) VALUES (0)"));
  EXPECT_EQ(conn.Scalar(wait).toString(), QStringLiteral("%1ms").arg(DbLockWait::kPauseMs)) << "in steps first";
  for (int a = 1; a <= 64; ++a) conn.Execute(QStringLiteral("INSERT INTO free (a) VALUES (?)"), {a});
  EXPECT_EQ(conn.Scalar(wait).toString(), QStringLiteral("900ms"));
  LockHolder other(text, QStringLiteral("kept"));
  ASSERT_EQ(other.Failed(), "");
  QElapsedTimer waited;
  waited.start();
  QString failed;
  try {
    conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (1)"));
  } catch (const DbError& e) {
    failed = e.Text();
  }
  EXPECT_EQ(failed, kBusy);
  EXPECT_GE(waited.elapsed(), 800);
  EXPECT_LT(waited.elapsed(), 5000);
  EXPECT_EQ(watcher.waiting, 0);
}

// On a watched thread a statement asked while a streamed read of the same
// transaction is still reading finds the connection free (the stream reads
// its rest ahead first, before the statement's savepoint goes out), and a
// read loses no row to a savepoint let go under it.
TEST_P(LockWait, OnAWatchedThreadAStatementBesideAStreamStillReadingRuns) {
  TestDb db(GetParam());
  NotingWatcher watcher;
  DbConnection conn;
  conn.Open(db.NewDatabase());
  conn.Execute(QStringLiteral("CREATE TABLE kept (a INTEGER)"));
  for (int a = 1; a <= 3; ++a) conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (?)"), {a});
  DbTransaction t(conn);
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT a FROM kept ORDER BY a"), dbOpenForwardOnly);
  ASSERT_FALSE(rs->Eof());
  EXPECT_EQ(rs->Int(0), 1);
  conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (9)"));
  QList<qint64> rest;
  for (rs->MoveNext(); !rs->Eof(); rs->MoveNext()) rest << rs->Int(0);
  EXPECT_EQ(rest, (QList<qint64>{2, 3}));
  // A buffered read of the transaction is whole, and a wait after it finds
  // its savepoint (the stream's still open inside it).
  EXPECT_EQ(conn.OpenRecordset(QStringLiteral("SELECT a FROM kept ORDER BY a"))->RecordCount(), 4);
  conn.Execute(QStringLiteral("INSERT INTO kept (a) VALUES (10)"));
  t.Commit();
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM kept")).toInt(), 5);
  EXPECT_EQ(watcher.waiting, 0);
}

}  // namespace
