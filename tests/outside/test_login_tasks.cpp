// The login object's task gate: rights, exclusive functions between
// sessions, registrations of dead processes, named locks and system info.
#include <atomic>
#include <barrier>
#include <functional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "LoginFixture.h"
#include "outside/LoginErrors.h"
#include "outside/ProcessInfo.h"

namespace {

class TaskTest : public LoginEngineFixture {
 protected:
  void SetUp() override {
    LoginEngineFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(DialogLogin(a, QStringLiteral("acc"), QStringLiteral("Secret-9")), -1);
    ASSERT_EQ(DialogLogin(b, QStringLiteral("boss"), QStringLiteral("Boss-Pw1")), -1);
  }
  // Runs the event loop until `done` holds, for at most a generous bound;
  // answers whether it came.
  static bool WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer bound(30000);
    while (!done()) {
      if (bound.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
  }
  static bool Take(LoginSession& s, const char* id, int mode = -1) {
    bool ok = false;
    s.TaskRequest(QString::fromLatin1(id), mode, 0, ok);
    return ok;
  }
  // A registration as a process that no longer runs would have left it.
  void InsertRegistration(const char* task, const char* group, qint64 pid, const QString& mark) {
    sys.Execute(
        QStringLiteral(
            "INSERT INTO ua_task (cSession, cAcc_Id, iYear, cTask_Id, cExclGroup, cUser_Id, "
            "cHost, iPid, cProcStart, dStart) VALUES ('gone', '001', ?, ?, ?, 'acc', ?, ?, ?, NULL)"),
        {kYear, QString::fromLatin1(task), QString::fromLatin1(group), ProcessInfo::HostName(), pid, mark});
  }
  LoginSession a;  // accountant
  LoginSession b;  // supervisor
};

TEST_P(TaskTest, FunctionWithoutGrantIsRefusedButTheSupervisorHoldsAll) {
  EXPECT_FALSE(Take(a, "GL0107"));
  EXPECT_EQ(a.ErrNumber(), LoginErrors::kNoFunctionRight);
  EXPECT_EQ(S(a.ErrDescription()), "您没有执行[明细权限]功能的权限！");
  a.ClearError();
  EXPECT_FALSE(Take(a, "GL0107", 1));  // right only
  EXPECT_TRUE(Take(a, "GL0305", 1));
  EXPECT_TRUE(Take(a, "gl0305"));  // ids are not case-sensitive
  EXPECT_TRUE(Take(b, "GL0107"));
  EXPECT_TRUE(Take(b, "GL0305"));  // ordinary functions run side by side
}

TEST_P(TaskTest, PostingIsExclusiveAcrossSessionsUntilTheHolderLogsOff) {
  ASSERT_TRUE(Take(a, "GL0208"));
  EXPECT_TRUE(Take(a, "GL0208"));  // the same session asking twice
  EXPECT_FALSE(Take(b, "GL0208"));
  EXPECT_EQ(b.ErrNumber(), 21);
  EXPECT_EQ(S(b.ErrDescription()), "本年已经有其他互斥任务运行(21)。");
  // Closing and undoing the posting are excluded by the same run.
  EXPECT_FALSE(Take(b, "GL1512"));
  EXPECT_FALSE(Take(b, "GL0209"));
  a.Logoff();
  EXPECT_TRUE(Take(b, "GL0208"));
}

TEST_P(TaskTest, ReleasedTaskIsFreeAndASecondReleaseAnswers22) {
  ASSERT_TRUE(Take(a, "GL0208"));
  EXPECT_TRUE(Take(a, "GL0208", 0));
  EXPECT_TRUE(Take(b, "GL0208"));
  EXPECT_FALSE(Take(a, "GL0208", 0));
  EXPECT_EQ(a.ErrNumber(), 22);
  EXPECT_EQ(S(a.ErrDescription()), "无此任务号，不能释放任务(22)。");
}

// Two windows of one function: each took it, so closing one leaves it held
// (a run that must be alone stays refused elsewhere) until the other closes.
TEST_P(TaskTest, AFunctionTakenTwiceStaysHeldUntilBothHoldersGiveItBack) {
  ASSERT_TRUE(Take(a, "GL0305"));
  ASSERT_TRUE(Take(a, "gl0305"));
  EXPECT_EQ(a.TaskHolders(QStringLiteral("GL0305")), 2);
  EXPECT_TRUE(Take(a, "GL0305", 0));
  EXPECT_EQ(a.TaskHolders(QStringLiteral("GL0305")), 1);
  EXPECT_FALSE(Take(b, "GL0109"));
  EXPECT_EQ(b.ErrNumber(), 21);
  b.ClearError();
  EXPECT_TRUE(Take(a, "GL0305", 0));
  EXPECT_EQ(a.TaskHolders(QStringLiteral("GL0305")), 0);
  EXPECT_TRUE(Take(b, "GL0109"));
  EXPECT_EQ(a.UnheldReleases(), 0);
}

// An exclusive run taken twice is still one run for the other stations.
TEST_P(TaskTest, AnExclusiveFunctionTakenTwiceIsFreedByItsLastHolder) {
  ASSERT_TRUE(Take(a, "GL0208"));
  ASSERT_TRUE(Take(a, "GL0208"));
  EXPECT_TRUE(Take(a, "GL0208", 0));
  EXPECT_FALSE(Take(b, "GL0208"));
  EXPECT_EQ(b.ErrNumber(), 21);
  EXPECT_EQ(S(b.ErrDescription()), "本年已经有其他互斥任务运行(21)。");
  b.ClearError();
  EXPECT_TRUE(Take(a, "GL0208", 0));
  EXPECT_TRUE(Take(b, "GL0208"));
}

// A release without a take answers 22 as before, and is counted so that a
// path giving back what it never took shows.
TEST_P(TaskTest, AReleaseWithoutATakeIsCounted) {
  EXPECT_EQ(a.UnheldReleases(), 0);
  EXPECT_FALSE(Take(a, "GL0305", 0));
  EXPECT_EQ(a.ErrNumber(), 22);
  a.ClearError();
  EXPECT_EQ(a.UnheldReleases(), 1);
  ASSERT_TRUE(Take(a, "GL0305"));
  EXPECT_TRUE(Take(a, "GL0305", 0));
  EXPECT_EQ(a.UnheldReleases(), 1);
  EXPECT_EQ(b.UnheldReleases(), 0);
}

// Logging off ends every holder: the next login's first release of an id is
// one without a take.
TEST_P(TaskTest, LogoffForgetsTheHolders) {
  ASSERT_TRUE(Take(a, "GL0208"));
  ASSERT_TRUE(Take(a, "GL0208"));
  a.Logoff();
  EXPECT_EQ(a.TaskHolders(QStringLiteral("GL0208")), 0);
  ASSERT_EQ(DialogLogin(a, QStringLiteral("acc"), QStringLiteral("Secret-9")), -1);
  EXPECT_EQ(a.TaskHolders(QStringLiteral("GL0208")), 0);
  EXPECT_TRUE(Take(b, "GL0208"));
}

TEST_P(TaskTest, RegistrationOfADeadProcessIsCleared) {
  // A pid beyond the kernel's limit never runs.
  InsertRegistration("GL0208", "YEAR", 0x7ffffff0, QStringLiteral("x:1"));
  EXPECT_TRUE(Take(b, "GL0208"));
  EXPECT_EQ(sys.Scalar(QStringLiteral("SELECT count(*) FROM ua_task WHERE cSession = 'gone'")).toInt(), 0);
}

TEST_P(TaskTest, RegistrationOfAReusedPidIsCleared) {
  // Our own pid, but a start mark of an earlier process with that pid.
  InsertRegistration("GL1512", "YEAR", ProcessInfo::CurrentPid(), QStringLiteral("old-boot:42"));
  EXPECT_TRUE(Take(b, "GL1512"));
}

// A station elsewhere cannot be asked about its processes: on a server its
// registration goes when its session is gone, which the server knows; on
// SQLite files it stays (they serve one machine).
TEST_P(TaskTest, RegistrationOfAStationWhoseSessionEndedIsClearedByTheServer) {
  DbConnection other;
  other.Open(sys.Name());
  const qint64 key = other.SessionKey();
  sys.Execute(QStringLiteral("INSERT INTO ua_task (cSession, cAcc_Id, iYear, cTask_Id, cExclGroup, cUser_Id, "
                             "cHost, iPid, cProcStart, dStart, iSessionKey) VALUES ('elsewhere', '001', ?, "
                             "'GL0208', 'YEAR', 'acc', 'other-station', 4242, 'b:1', NULL, ?)"),
              {kYear, key});
  EXPECT_FALSE(Take(b, "GL0208"));  // its station still lives
  EXPECT_EQ(b.ErrNumber(), 21);
  b.ClearError();
  other.Close();
  // A server notices the closed session soon, later on a loaded machine: it
  // is waited for. A file database keeps the row (tried once).
  bool taken = Take(b, "GL0208");
  for (QDeadlineTimer limit(db->IsServer() ? 30000 : 0); !taken && !limit.hasExpired();) {
    b.ClearError();
    QThread::msleep(20);
    taken = Take(b, "GL0208");
  }
  EXPECT_EQ(taken, db->IsServer());
}

TEST_P(TaskTest, RegistrationOfALiveProcessStays) {
  const qint64 pid = ProcessInfo::CurrentPid();
  InsertRegistration("GL0208", "YEAR", pid, ProcessInfo::StartMark(pid));
  EXPECT_FALSE(Take(b, "GL0208"));
  EXPECT_EQ(b.ErrNumber(), 21);
}

TEST_P(TaskTest, BookCleanupRunsOnlyAlone) {
  ASSERT_TRUE(Take(a, "GL0301"));
  EXPECT_FALSE(Take(b, "GL0109"));
  EXPECT_EQ(b.ErrNumber(), 21);
  EXPECT_TRUE(Take(a, "GL0301", 0));
  EXPECT_TRUE(Take(b, "GL0109"));
  EXPECT_FALSE(Take(a, "GL0305"));
  EXPECT_EQ(a.ErrNumber(), 4);
  EXPECT_EQ(S(a.ErrDescription()), "已经有年度独占任务运行(4)。");
}

TEST_P(TaskTest, NamedLockIsHeldByOneSessionAtATime) {
  EXPECT_TRUE(Take(a, "SYSLOCK4"));
  EXPECT_FALSE(Take(b, "SYSLOCK4"));
  EXPECT_TRUE(Take(b, "SYSLOCK3"));
  EXPECT_TRUE(Take(a, "syslock4", 0));
  EXPECT_TRUE(Take(b, "SYSLOCK4"));
}

// A release whose delete fails (the registry cannot be written for the
// moment) still gives the hold back; the registration it leaves goes with
// the session's next request, so another session is not kept out of the
// named lock until this one logs off.
TEST_P(TaskTest, ARegistrationWhoseReleaseFailedGoesWithTheNextRequest) {
  ASSERT_TRUE(Take(a, "SYSLOCK4"));
  sys.Execute(QStringLiteral("ALTER TABLE ua_task RENAME TO ua_task_away"));
  EXPECT_FALSE(Take(a, "SYSLOCK4", 0));
  EXPECT_EQ(a.ErrNumber(), LoginErrors::kCannotOpenSystemDb);
  a.ClearError();
  sys.Execute(QStringLiteral("ALTER TABLE ua_task_away RENAME TO ua_task"));
  EXPECT_EQ(a.TaskHolders(QStringLiteral("SYSLOCK4")), 0);
  EXPECT_FALSE(Take(b, "SYSLOCK4"));  // still registered
  b.ClearError();
  ASSERT_TRUE(Take(a, "GL0301"));
  EXPECT_EQ(
      sys.Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ? AND cTask_Id = 'SYSLOCK4'"),
                 {a.SessionId()})
          .toInt(),
      0);
  EXPECT_TRUE(Take(b, "SYSLOCK4"));
  EXPECT_EQ(a.UnheldReleases(), 0);
}

// The same fault while the holder then does nothing more: the registration
// goes as soon as the database lets it, and another station is granted
// without waiting for the holder's next request or a later logoff (before,
// it stayed refused for as long as the holder sat idle). A logoff whose
// delete fails leaves the session on, and its registrations go the same way.
TEST_P(TaskTest, ARegistrationWhoseReleaseFailedGoesWithoutTheHolderAskingAgain) {
  struct Case {
    const char* held;
    const char* asked;
    bool byLogoff;
  };
  const Case cases[] = {
      {"SYSLOCK4", "SYSLOCK4", false}, {"GL0208", "GL0208", false}, {"GL0208", "GL1512", false},
      {"GL0301", "GL0109", false},     {"GL0208", "GL0208", true},
  };
  const auto rows = [this](const char* task) {
    return sys
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ? AND cTask_Id = ?"),
                {a.SessionId(), QString::fromLatin1(task)})
        .toInt();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held) + (c.byLogoff ? " given back by logoff" : " released") + ", asked " +
                 c.asked);
    ASSERT_TRUE(Take(a, c.held));
    sys.Execute(QStringLiteral("ALTER TABLE ua_task RENAME TO ua_task_away"));
    if (c.byLogoff) {
      EXPECT_THROW(a.Logoff(), DbError);
    } else {
      EXPECT_FALSE(Take(a, c.held, 0));
      EXPECT_EQ(a.ErrNumber(), LoginErrors::kCannotOpenSystemDb);
      a.ClearError();
    }
    sys.Execute(QStringLiteral("ALTER TABLE ua_task_away RENAME TO ua_task"));
    EXPECT_EQ(a.TaskHolders(QString::fromLatin1(c.held)), 0);
    ASSERT_EQ(rows(c.held), 1);
    EXPECT_FALSE(Take(b, c.asked));  // the row left keeps the others out
    EXPECT_EQ(b.ErrNumber(), LoginErrors::kExclusiveTaskRunning);
    b.ClearError();
    EXPECT_TRUE(WaitUntil([&] { return rows(c.held) == 0; }));
    EXPECT_TRUE(Take(b, c.asked));
    EXPECT_TRUE(Take(b, c.asked, 0));
    EXPECT_EQ(a.UnheldReleases(), 0);
    EXPECT_TRUE(a.IsLoggedIn());
  }
}

TEST_P(TaskTest, EmptyIdFlagQueryAndLoggedOffSession) {
  EXPECT_FALSE(Take(a, "  "));
  EXPECT_EQ(a.ErrNumber(), 23);
  a.ClearError();
  bool flag = true;
  a.TaskRequest(QStringLiteral("GG"), 10, 0, flag);
  EXPECT_FALSE(flag);
  EXPECT_EQ(a.ErrNumber(), 0);
  a.Logoff();
  EXPECT_FALSE(Take(a, "GL0301"));
  EXPECT_NE(a.ErrNumber(), 0);
}

TEST_P(TaskTest, DestroyedSessionLeavesNoRegistration) {
  {
    LoginSession c;
    ASSERT_EQ(DialogLogin(c, QStringLiteral("acc"), QStringLiteral("Secret-9")), -1);
    ASSERT_TRUE(Take(c, "GL0208"));
  }
  EXPECT_TRUE(Take(b, "GL0208"));
}

TEST_P(TaskTest, SysInfoCompanyStartDateAndClosedMonth) {
  QVariant v;
  ASSERT_TRUE(a.SysInfo(105, v));
  EXPECT_EQ(S(v.toString()), "示范有限公司");
  QVariant start = QDate(kYear, 4, 1);
  ASSERT_TRUE(a.SysInfo(200, start));
  QVariant closed = 3;
  ASSERT_TRUE(a.SysInfo(202, closed));
  QVariant month;
  ASSERT_TRUE(b.SysInfo(203, QStringLiteral("GL"), month));
  EXPECT_EQ(month.toInt(), 3);
  EXPECT_EQ(SysDb::SubsysStart(sys, QStringLiteral("001"), kYear, QStringLiteral("GL")), QDate(kYear, 4, 1));
  QVariant bad = 13;
  EXPECT_FALSE(a.SysInfo(202, bad));
  EXPECT_FALSE(a.SysInfo(999, v));
}

using RaceTest = LoginEngineFixture;
INSTANTIATE_TEST_SUITE_P(Engines, TaskTest, kTestEngines, TestEngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RaceTest, kTestEngines, TestEngineName);

// Sessions in several threads, each on its own connection, ask for posting
// at the same moment: exactly one is granted, the others get 21 (never a
// "database is locked" failure).
TEST_P(RaceTest, ExclusiveTaskHasOneWinnerWhenSessionsAskAtTheSameMoment) {
  constexpr int kSessions = 4;
  constexpr int kRounds = 5;
  std::barrier sync(kSessions);
  std::atomic<int> winners[kRounds] = {};
  std::atomic<int> otherRefusals{0};
  std::atomic<int> failedLogins{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kSessions; ++t) {
    threads.emplace_back([&] {
      LoginSession s;
      ScriptedPrompt prompt;
      prompt.answer = Answer(QStringLiteral("boss"), QStringLiteral("Boss-Pw1"));
      s.SetPrompt(&prompt);
      int result = 0;
      s.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
      if (result != -1) ++failedLogins;
      for (int round = 0; round < kRounds; ++round) {
        sync.arrive_and_wait();
        bool ok = false;
        if (result == -1) s.TaskRequest(QStringLiteral("GL0208"), -1, 0, ok);
        if (ok) {
          ++winners[round];
        } else if (s.ErrNumber() != 21) {
          ++otherRefusals;
        }
        s.ClearError();
        sync.arrive_and_wait();
        if (ok) s.TaskRequest(QStringLiteral("GL0208"), 0, 0, ok);
        sync.arrive_and_wait();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failedLogins.load(), 0);
  EXPECT_EQ(otherRefusals.load(), 0);
  for (int round = 0; round < kRounds; ++round) EXPECT_EQ(winners[round].load(), 1) << "round " << round;
}

}  // namespace
