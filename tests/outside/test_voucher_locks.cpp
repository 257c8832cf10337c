// Voucher locks belong to one session: a second session (another program on
// the same machine, or another environment) is refused, a session releases
// only its own rows, and a dead program's rows are cleared.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/ProcessInfo.h"
#include "outside/VoucherLocks.h"

namespace {

using VoucherLocks::LockResult;

// Two connections to one SQLite file, a_ and b_, stand for two programs, each with its own session
// id. The tests call the lock functions through both and check the returned results and the rows
// left in the lock tables. Both sessions run in this process under one host name, so only the
// session id tells them apart. Holders that have died are made by inserting rows by hand, with a
// process id and start mark for the lock calls to judge.
class VoucherLocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath(QStringLiteral("acc.sqlite"));
    a_.Open(path_);
    AccSchema::CreateAccountDb(a_);
    b_.Open(path_);
  }
  // The condition goes into the SQL as it stands, so callers quote their own values. Rows of all
  // sessions count, but only in gl_mvcontrol: a key with a fourth part, such as out12_, is kept in
  // gl_mvocontrol.
  int Rows(const QString& where = QStringLiteral("1 = 1")) {
    return a_.Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol WHERE ") + where).toInt();
  }
  VoucherLocks::Holder Holder(const QString& session) {
    return {session, QStringLiteral("填制凭证"), QStringLiteral("张三"), ProcessInfo::HostName()};
  }

  // Declared before the connections, so it is destroyed after them and the folder outlives their
  // use of the file in it.
  QTemporaryDir dir_;
  QString path_;
  DbConnection a_;
  DbConnection b_;
  const QString sessionA_ = VoucherLocks::NewSession();
  const QString sessionB_ = VoucherLocks::NewSession();
  const VoucherLocks::Key no7_{3, QStringLiteral("记"), QStringLiteral("7"), {}};
  const VoucherLocks::Key out12_{3, QStringLiteral("XS"), QStringLiteral("12"), QStringLiteral("AR")};
};

TEST_F(VoucherLocksTest, ASecondSessionOnTheSameMachineIsRefusedAndReleasesNothingOfTheFirst) {
  for (const auto& key : {no7_, out12_}) {
    EXPECT_EQ(VoucherLocks::Lock(a_, key, Holder(sessionA_)), LockResult::Taken);
    EXPECT_EQ(VoucherLocks::Lock(a_, key, Holder(sessionA_)), LockResult::Taken);  // already its own
    EXPECT_EQ(VoucherLocks::Lock(b_, key, Holder(sessionB_)), LockResult::HeldByOther);
  }
  // Session B got neither key, so releasing one by name and then everything of its session must
  // leave both of A's rows.
  VoucherLocks::Unlock(b_, no7_, sessionB_);
  VoucherLocks::ReleaseSession(b_, sessionB_);
  // One row although A locked the key twice: asking again for one's own lock adds no duplicate.
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(a_.Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_mvocontrol")).toInt(), 1);

  VoucherLocks::Unlock(a_, no7_, sessionA_);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(VoucherLocks::Lock(b_, no7_, Holder(sessionB_)), LockResult::Taken);
  // A still owns only the out12_ row here. Its former key 7 now belongs to B, whose row must
  // survive this release.
  VoucherLocks::ReleaseSession(a_, sessionA_);
  EXPECT_EQ(a_.Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_mvocontrol")).toInt(), 0);
  EXPECT_EQ(Rows(QStringLiteral("csession = '%1'").arg(sessionB_)), 1);
}

// A program killed with -9 and not yet reaped by its parent is a zombie: it
// holds nothing, and its locks go to the next session that asks.
TEST_F(VoucherLocksTest, AZombieProgramsLocksAreClearedAndTaken) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must never return into the test, where it would use the database connections it
  // inherited. The loop is there because pause() returns after a handled signal.
  if (child == 0) {
    for (;;) ::pause();
  }
  // The mark has to be read while the child runs, since it is stored in the row and compared again
  // after the kill.
  const QString mark = ProcessInfo::StartMark(child);
  ASSERT_FALSE(mark.isEmpty());
  EXPECT_TRUE(ProcessInfo::IsAlive(child, mark));
  a_.Execute(QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cmachine, ipid, cprocstart, csession) "
                            "VALUES (3, '记', 7, ?, ?, ?, 'dead-session')"),
             {ProcessInfo::HostName(), static_cast<qint64>(child), mark});
  EXPECT_EQ(VoucherLocks::Lock(b_, no7_, Holder(sessionB_)), LockResult::HeldByOther);

  ::kill(child, SIGKILL);
  // The signal takes effect at some later moment, so the state is polled. In /proc stat the state
  // letter follows the program name's closing parenthesis. Reaping has to wait until the end,
  // because waitpid would remove the zombie under test.
  const bool zombie = QTest::qWaitFor([&] {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
  });
  ASSERT_TRUE(zombie);
  EXPECT_FALSE(ProcessInfo::IsAlive(child, mark));
  EXPECT_EQ(VoucherLocks::Lock(b_, no7_, Holder(sessionB_)), LockResult::Taken);
  EXPECT_EQ(Rows(QStringLiteral("csession = 'dead-session'")), 0);
  ::waitpid(child, nullptr, 0);
}

TEST_F(VoucherLocksTest, ManyLocksAtOnceTakeOnlyWhatNobodyElseHoldsAndReleaseOnlyTheirOwn) {
  // A holds 2 and 3; a program that no longer runs left 7 behind.
  EXPECT_EQ(VoucherLocks::LockMany(a_, 3, QStringLiteral("记"), {2, 3}, Holder(sessionA_)), (QList<int>{2, 3}));
  // The process id is that of this running test, so only the start mark shows that the row's owner
  // is gone. A check by id alone would take 7 as held.
  a_.Execute(QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cmachine, ipid, cprocstart, csession) "
                            "VALUES (3, '记', 7, ?, ?, 'not-this-start', 'dead-session')"),
             {ProcessInfo::HostName(), static_cast<qint64>(ProcessInfo::CurrentPid())});

  // 2 and 3 are left out without failing the rest, and 7 is taken over from the dead session.
  EXPECT_EQ(VoucherLocks::LockMany(b_, 3, QStringLiteral("记"), {2, 3, 4, 5, 7}, Holder(sessionB_)),
            (QList<int>{4, 5, 7}));
  // Numbers of another type or month are other keys.
  EXPECT_EQ(VoucherLocks::LockMany(b_, 4, QStringLiteral("记"), {2}, Holder(sessionB_)), (QList<int>{2}));
  // Asking again answers what is already one's own.
  EXPECT_EQ(VoucherLocks::LockMany(a_, 3, QStringLiteral("记"), {2, 3, 6}, Holder(sessionA_)), (QList<int>{2, 3, 6}));
  EXPECT_EQ(VoucherLocks::LockMany(a_, 3, QStringLiteral("记"), {}, Holder(sessionA_)), QList<int>{});

  // B names 2 and 3 too, but they are A's and stay. Only 4 goes, which leaves A with 2, 3 and 6 in
  // month 3.
  VoucherLocks::UnlockMany(b_, 3, QStringLiteral("记"), {2, 3, 4}, sessionB_);
  EXPECT_EQ(Rows(QStringLiteral("iperiod = 3 AND csession = '%1'").arg(sessionA_)), 3);
  EXPECT_EQ(Rows(QStringLiteral("iperiod = 3 AND csession = '%1'").arg(sessionB_)), 2);  // 5 and 7
  EXPECT_EQ(VoucherLocks::Lock(a_, {3, QStringLiteral("记"), QStringLiteral("4"), {}}, Holder(sessionA_)),
            LockResult::Taken);
}

TEST_F(VoucherLocksTest, ADatabaseFailureIsRaisedNotTakenForAnotherHolder) {
  // The trigger is stored in the database file, so it also stops inserts made through b_.
  a_.Execute(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON gl_mvcontrol BEGIN "
                            "SELECT RAISE(ABORT, 'database or disk is full'); END"));
  try {
    // Nobody holds the key, so an answer of HeldByOther would hide the failed insert from the
    // user.
    VoucherLocks::Lock(b_, no7_, Holder(sessionB_));
    FAIL() << "the failure should be raised";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Text(), QStringLiteral("database or disk is full"));
    EXPECT_TRUE(e.Sql().startsWith(QStringLiteral("INSERT INTO gl_mvcontrol"))) << e.Sql().toStdString();
  }
}

}  // namespace
