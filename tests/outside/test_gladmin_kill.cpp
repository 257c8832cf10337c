// A gladmin newacc or newyear killed or failed half-way, on each engine:
// the run leaves no account-set database (or, on SQLite, no file of one)
// that no registered set owns once the next admin command has run, and the
// same number can then be built again, complete.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "outside/AccountDbBuild.h"
#include "outside/DataPaths.h"
#include "outside/DbAdmin.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Industry.h"
#include "outside/SysDb.h"
#include "support/TestEngines.h"

namespace {

constexpr int kYear = 2026;

// Where in a run a kill leaves a half-made database: after the build has
// made it and before the set or year is registered. The delays start spread
// over the whole measured run (the golden ratio's steps cover a span evenly
// without repeating) and close in on that part as kills land before it
// (nothing made yet) or after it (registered, or the run already ended), so
// that kills keep landing within it however the machine's load shifts the
// run's length or its parts' shares of it.
struct KillWindow {
  explicit KillWindow(qint64 runMs) : hi(std::max<qint64>(runMs, 4)) {}
  int Delay(int k) const {
    return static_cast<int>(static_cast<double>(lo) +
                            static_cast<double>(hi - lo) * (0.03 + 0.94 * std::fmod(k * 0.6180339887, 1.0)));
  }
  void Early(qint64 ms) { lo = std::max(lo, ms); Keep(); }
  void Late(qint64 ms) { hi = std::min(hi, ms); Keep(); }
  // Runs differ: a span closed by two of them opens again around its start.
  void Keep() {
    if (hi - lo >= 4) return;
    lo = std::max<qint64>(0, lo - 25);
    hi = lo + 50;
  }
  qint64 lo = 0;
  qint64 hi;
};

class GladminKill : public EngineTest {
 protected:
  void SetUp() override {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/gladmin");
    if (!QFile::exists(program)) GTEST_SKIP() << "gladmin is not built";
    ASSERT_TRUE(dir.isValid());
    dataDir = dir.path();
    db.UseForDataPaths(dataDir);
    ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
    ASSERT_EQ(Run({QStringLiteral("adduser"), QStringLiteral("boss"), QStringLiteral("老板"),
                   QStringLiteral("--password-stdin")},
                  "Boss-pass-9\n"),
              0)
        << err.toStdString();
  }
  QStringList Args(const QStringList& args) const { return QStringList{QStringLiteral("--data"), dataDir} + args; }
  int Run(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, Args(args));
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    out = QString::fromUtf8(p.readAllStandardOutput());
    err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  static QStringList NewAcc(const QString& id) {
    return {QStringLiteral("newacc"), id, QStringLiteral("账套") + id, QStringLiteral("--year"),
            QString::number(kYear), QStringLiteral("--supervisor"), QStringLiteral("boss")};
  }

  // What lies at the account sets' usual places that no registered year
  // owns: the server's databases of this test's prefix, or the data
  // folder's files of account sets (a building copy, a lock, a file of an
  // unregistered year). Each named.
  QStringList Leftovers() {
    // A run killed early may have left no system database, or an empty one.
    DbConnection sys;
    if (DbConnection::DatabaseExists(DataPaths::SystemDbConnText())) sys.Open(DataPaths::SystemDbConnText());
    const bool registry = sys.IsOpen() && sys.TableExists(QStringLiteral("ua_period"));
    const auto owned = [&sys, registry](const QRegularExpressionMatch& m) {
      return registry && m.hasMatch() && SysDb::AccountYears(sys, m.captured(1)).contains(m.captured(2).toInt());
    };
    QStringList left;
    if (db.IsServer()) {
      const QString prefix = qEnvironmentVariable("GL_DB_PREFIX").toLower();
      const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                    QStringLiteral("acc_([0-9]+)_([0-9]+)$"));
      DbConnection admin;
      admin.Open(DbConnection::WithDatabase(db.ServerText(), QStringLiteral("postgres")));
      auto rs = admin.OpenRecordset(QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ?"),
                                    dbOpenSnapshot, {static_cast<int>(prefix.size()), prefix});
      for (; !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->Text(0);
        if (name == prefix + QStringLiteral("system")) continue;
        if (!owned(ours.match(name))) left << name;
      }
      return left;
    }
    // An owned file's own journal stays (it may hold what was committed).
    static const QRegularExpression file(QStringLiteral("^RODUZA_([0-9]+)_([0-9]+)\\.sqlite(-wal|-shm)?$"));
    for (const QString& name : QDir(dataDir).entryList({QStringLiteral("RODUZA_*")}, QDir::Files)) {
      if (!owned(file.match(name))) left << name;
    }
    return left;
  }

  // The account set's year is registered with its ledger's start, and its
  // database has the schema and the classes of its industry.
  void ExpectComplete(const QString& accId, int year) {
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    ASSERT_TRUE(SysDb::FindAccountSet(sys, accId).has_value()) << accId.toStdString();
    EXPECT_TRUE(SysDb::AccountYears(sys, accId).contains(year)) << accId.toStdString() << " " << year;
    EXPECT_EQ(SysDb::SubsysStart(sys, accId, year, QStringLiteral("GL")), QDate(year, 1, 1))
        << accId.toStdString() << " " << year;
    DbConnection acc;
    acc.Open(DataPaths::AccountDbConnText(accId, year));
    EXPECT_TRUE(acc.TableExists(QStringLiteral("GL_accvouch"))) << accId.toStdString() << " " << year;
    EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountClass")).toInt(),
              static_cast<int>(Industry::Find(1)->classes.size()))
        << accId.toStdString() << " " << year;
  }
  bool Registered(const QString& accId, int year) {
    if (!DbConnection::DatabaseExists(DataPaths::SystemDbConnText())) return false;
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    return sys.TableExists(QStringLiteral("ua_period")) && SysDb::AccountYears(sys, accId).contains(year);
  }

  struct Tally {
    int tried = 0;       // runs started and then killed or let end
    int killed = 0;      // killed while running (SIGKILL)
    int midRun = 0;      // killed before the year was registered, with something left
    int leftBefore = 0;  // leftovers seen right after the kills, in all
    int leftAfter = 0;   // leftovers seen after the next command, in all
  };
  // Counts and names what is left after the next command (none expected).
  void ExpectNoLeftovers(Tally& t, const char* after, int k) {
    const QStringList left = Leftovers();
    t.leftAfter += static_cast<int>(left.size());
    EXPECT_EQ(left.join(u' ').toStdString(), "") << "after " << after << ", kill " << k;
  }
  // Starts `args`, kills it after the window's next delay unless it ended
  // by then, counts what the kill left, and tells the window where the kill
  // fell.
  void KillAfter(const QStringList& args, KillWindow& w, int k, const QString& accId, int year, Tally& t) {
    ++t.tried;
    const int delayMs = w.Delay(k);
    QProcess p;
    p.start(program, Args(args));
    ASSERT_TRUE(p.waitForStarted(30000));
    QElapsedTimer timer;
    timer.start();
    const bool ended = p.waitForFinished(delayMs);
    const qint64 ranMs = timer.elapsed();
    const bool running = !ended && p.state() == QProcess::Running;
    if (running) p.kill();
    ASSERT_TRUE(ended || p.waitForFinished(60000));
    const bool killed = running && p.exitStatus() == QProcess::CrashExit;
    const QStringList left = Leftovers();
    const bool registered = Registered(accId, year);
    if (killed) ++t.killed;
    if (!killed) {
      EXPECT_TRUE(left.isEmpty()) << "an ended run left " << left.join(u',').toStdString();
      w.Late(ranMs);
    } else if (registered) {
      w.Late(delayMs);
    } else if (left.isEmpty()) {
      w.Early(delayMs);
    } else {
      ++t.midRun;
    }
    t.leftBefore += static_cast<int>(left.size());
  }
  static void Print(const char* what, const Tally& t) {
    std::cout << what << ": tried " << t.tried << ", killed " << t.killed << ", killed mid-run with a leftover "
              << t.midRun << ", leftovers before the next command " << t.leftBefore << ", after it " << t.leftAfter << std::endl;
  }
  QString program;
  QTemporaryDir dir;
  TestDb db{GetParam()};
  QString dataDir;  // the data folder the runs are given
  QString out, err;
};
INSTANTIATE_TEST_SUITE_P(Engines, GladminKill, kTestEngines, TestEngineName);

// Killed at moments spread over its run until several kills landed mid-run:
// the next init (every other time) or newacc of the same number removes
// what it left, and the newacc builds a complete set.
TEST_P(GladminKill, NewaccKilledAnywhereLeavesNothingOnceTheNextCommandRan) {
  QElapsedTimer timer;
  timer.start();
  ASSERT_EQ(Run(NewAcc(QStringLiteral("100"))), 0) << err.toStdString();
  const qint64 runMs = timer.elapsed();
  KillWindow window(runMs);
  Tally t;
  for (int k = 0; t.tried < 60 && (t.tried < 14 || t.midRun < 4); ++k) {
    const QString id = QString::number(101 + k);
    ASSERT_NO_FATAL_FAILURE(KillAfter(NewAcc(id), window, k, id, kYear, t));
    if (k % 2 == 0) {
      ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
      ExpectNoLeftovers(t, "init", k);
    }
    if (!Registered(id, kYear)) {
      ASSERT_EQ(Run(NewAcc(id)), 0) << err.toStdString();
    }
    ExpectNoLeftovers(t, "newacc", k);
    ASSERT_NO_FATAL_FAILURE(ExpectComplete(id, kYear));
  }
  Print("newacc", t);
  EXPECT_GE(t.midRun, 4) << "too few kills landed within the run (" << runMs << " ms)";
}

// The same for a further year: killed, then the next init or newyear of
// the same year removes what it left and builds the year complete.
TEST_P(GladminKill, NewyearKilledAnywhereLeavesNothingOnceTheNextCommandRan) {
  const QString id = QStringLiteral("100");
  ASSERT_EQ(Run(NewAcc(id)), 0) << err.toStdString();
  QElapsedTimer timer;
  timer.start();
  ASSERT_EQ(Run({QStringLiteral("newyear"), id, QString::number(kYear + 1)}), 0) << err.toStdString();
  const qint64 runMs = timer.elapsed();
  KillWindow window(runMs);
  Tally t;
  int year = kYear + 1;
  for (int k = 0; t.tried < 60 && (t.tried < 10 || t.midRun < 3); ++k) {
    ++year;
    const QStringList args{QStringLiteral("newyear"), id, QString::number(year)};
    ASSERT_NO_FATAL_FAILURE(KillAfter(args, window, k, id, year, t));
    if (k % 2 == 0) {
      ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
      ExpectNoLeftovers(t, "init", k);
    }
    if (!Registered(id, year)) {
      ASSERT_EQ(Run(args), 0) << err.toStdString();
    }
    ExpectNoLeftovers(t, "newyear", k);
    ASSERT_NO_FATAL_FAILURE(ExpectComplete(id, year));
  }
  Print("newyear", t);
  EXPECT_GE(t.midRun, 3) << "too few kills landed within the run (" << runMs << " ms)";
}

// A newacc or newyear that fails, on a bad argument or on a step the
// system database refuses, leaves no database, no file and no start of its
// ledger behind, and says why.
TEST_P(GladminKill, FailedRunsLeaveNothing) {
  ASSERT_EQ(Run(NewAcc(QStringLiteral("100"))), 0) << err.toStdString();
  const auto nothingOf = [this](const QString& accId, int year) {
    EXPECT_EQ(Leftovers().join(u' ').toStdString(), "") << accId.toStdString();
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    EXPECT_FALSE(SysDb::AccountYears(sys, accId).contains(year)) << accId.toStdString();
    EXPECT_EQ(sys.Scalar(QStringLiteral("SELECT COUNT(*) FROM UA_SubSys WHERE cAcc_Id = ? AND iYear = ?"),
                         {accId, year})
                  .toInt(),
              0)
        << accId.toStdString();
    EXPECT_FALSE(DbConnection::DatabaseExists(DataPaths::AccountDbConnText(accId, year))) << accId.toStdString();
  };
  struct Case {
    const char* what;
    QStringList args;
    const char* message;
    QString accId;
    int year;
    const char* refusedTable;  // the system database refuses inserts into it
  };
  const Case cases[] = {
      {"unknown supervisor",
       {QStringLiteral("newacc"), QStringLiteral("201"), QStringLiteral("坏"), QStringLiteral("--year"),
        QString::number(kYear), QStringLiteral("--supervisor"), QStringLiteral("nobody")},
       "账套主管不存在：nobody", QStringLiteral("201"), kYear, nullptr},
      {"year registration refused", {QStringLiteral("newyear"), QStringLiteral("100"), QString::number(kYear + 1)},
       "refused-period", QStringLiteral("100"), kYear + 1, "ua_period"},
      {"set registration refused", NewAcc(QStringLiteral("202")), "refused-account", QStringLiteral("202"), kYear,
       "UA_Account"},
  };
  for (const Case& c : cases) {
    if (c.refusedTable) {
      DbConnection sys;
      sys.Open(DataPaths::SystemDbConnText());
      RefuseInserts(sys, QString::fromLatin1(c.refusedTable), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(Run(c.args), 1) << c.what << " " << out.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << c.what << ": " << err.toStdString();
    nothingOf(c.accId, c.year);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectComplete(QStringLiteral("100"), kYear));
}

// The demo as scripts/demo.sh asks for it (--if-absent), killed at moments
// spread over its run, each time on a system of its own: the next demo
// removes what the kill left (its operators without their set among it)
// and builds the demo complete. A demo that fails takes its operators away
// again; an operator of the demo's id that is not the demo's own is never
// taken.
TEST_P(GladminKill, DemoKilledAnywhereLeavesNothingOnceTheNextDemoRan) {
  const QStringList demo{QStringLiteral("demo"),
                         QStringLiteral("--if-absent"),
                         QStringLiteral("--year"),
                         QString::number(kYear),
                         QStringLiteral("--supervisor-password"),
                         QStringLiteral("Demo-pass-1"),
                         QStringLiteral("--accountant-password"),
                         QStringLiteral("Kuaiji-pass-1"),
                         QStringLiteral("--cashier-password"),
                         QStringLiteral("Chuna-pass-1")};
  const QString id = QStringLiteral("001");
  // A system of its own for each run, back to the fixture's after it.
  const auto onFreshSystem = [this](const std::function<void()>& body) {
    TestDb fresh(GetParam());
    QTemporaryDir freshDir;
    fresh.UseForDataPaths(freshDir.path());
    dataDir = freshDir.path();
    body();
    dataDir = dir.path();
  };
  qint64 runMs = 0;
  onFreshSystem([&] {
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(Run(demo), 0) << err.toStdString();
    runMs = timer.elapsed();
    ASSERT_EQ(Run(demo), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("演示账套已经存在：001"))) << out.toStdString();
  });
  KillWindow window(runMs);
  Tally t;
  for (int k = 0; t.tried < 40 && (t.tried < 8 || t.midRun < 3); ++k) {
    onFreshSystem([&] {
      ASSERT_NO_FATAL_FAILURE(KillAfter(demo, window, k, id, kYear, t));
      ASSERT_EQ(Run(demo), 0) << "kill " << k << ": " << err.toStdString();
      ExpectNoLeftovers(t, "demo", k);
      ASSERT_NO_FATAL_FAILURE(ExpectComplete(id, kYear));
      DbConnection sys;
      sys.Open(DataPaths::SystemDbConnText());
      EXPECT_TRUE(SysDb::CheckPassword(sys, QStringLiteral("kuaiji"), QStringLiteral("Kuaiji-pass-1")));
      EXPECT_TRUE(SysDb::HasRight(sys, id, kYear, QStringLiteral("kuaiji"), QStringLiteral("GL0201")));
      DbConnection acc;
      acc.Open(DataPaths::AccountDbConnText(id, kYear));
      EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), 6) << "kill " << k;
    });
  }
  Print("demo", t);
  EXPECT_GE(t.midRun, 3) << "too few kills landed within the run (" << runMs << " ms)";

  onFreshSystem([&] {
    ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
    {
      DbConnection sys;
      sys.Open(DataPaths::SystemDbConnText());
      RefuseInserts(sys, QStringLiteral("UA_Account"), QStringLiteral("refused-account"));
    }
    EXPECT_EQ(Run(demo), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("refused-account"))) << err.toStdString();
    EXPECT_EQ(Leftovers().join(u' ').toStdString(), "");
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    EXPECT_TRUE(SysDb::ListUsers(sys).isEmpty());
  });
  // The rights refused: the set is not registered without them (a later
  // demo --if-absent would take it for a whole one), and nothing is left.
  onFreshSystem([&] {
    ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
    {
      DbConnection sys;
      sys.Open(DataPaths::SystemDbConnText());
      RefuseInserts(sys, QStringLiteral("UA_HoldAuth"), QStringLiteral("refused-right"));
    }
    EXPECT_EQ(Run(demo), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("refused-right"))) << err.toStdString();
    EXPECT_EQ(Leftovers().join(u' ').toStdString(), "");
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    EXPECT_FALSE(SysDb::FindAccountSet(sys, id).has_value());
    EXPECT_TRUE(SysDb::ListUsers(sys).isEmpty());
  });
  onFreshSystem([&] {
    ASSERT_EQ(Run({QStringLiteral("adduser"), QStringLiteral("kuaiji"), QStringLiteral("王会计"),
                   QStringLiteral("--password-stdin")},
                  "Wang-pass-1\n"),
              0)
        << err.toStdString();
    EXPECT_EQ(Run(demo), 1);
    EXPECT_EQ(err.trimmed().toStdString(), "操作员已经存在：kuaiji");
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    EXPECT_TRUE(SysDb::CheckPassword(sys, QStringLiteral("kuaiji"), QStringLiteral("Wang-pass-1")));
    EXPECT_EQ(Leftovers().join(u' ').toStdString(), "");
  });
}

// The claim on a set's database as another admin command's sweep holds it
// while it looks at that database (AccountDbBuild::RemoveUnowned): the
// server's session lock of the system database, or the lock file beside a
// SQLite file. Given back when this ends.
class SweepsClaim {
 public:
  SweepsClaim(DbConnection& sys, const QString& accId, int year) : sys_(sys) {
    const QString text = DataPaths::AccountDbConnText(accId, year);
    if (!DataPaths::BuildingPath(text).isEmpty()) {
      path_ = QFile::encodeName(DataPaths::AccountDbShownName(text) + QStringLiteral(".lock"));
      fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    } else {
      name_ = QStringLiteral("gl account db %1 %2").arg(accId).arg(year);
      held_ = DbAdmin::TryLockForSession(sys_, name_);
    }
  }
  // The holder removes the lock file before letting go, as the sweep does.
  ~SweepsClaim() {
    if (fd_ >= 0) {
      ::unlink(path_.constData());
      ::close(fd_);
    } else if (held_) {
      DbAdmin::UnlockForSession(sys_, name_);
    }
  }
  bool Held() const { return held_; }

 private:
  DbConnection& sys_;
  QString name_;
  QByteArray path_;
  int fd_ = -1;
  bool held_ = false;
};

// A newacc or newyear started while another admin command's sweep holds
// the set's claim waits for it and says so, then builds the set complete
// once the sweep lets go; it is refused only while another build lives.
// (It used to give up at once: "…正由另一个程序建立".)
TEST_P(GladminKill, NewaccAndNewyearWaitForAnotherCommandsSweepThenBuild) {
  const QString id = QStringLiteral("303");
  const QList<std::pair<QStringList, int>> runs = {
      {NewAcc(id), kYear}, {{QStringLiteral("newyear"), id, QString::number(kYear + 1)}, kYear + 1}};
  for (const auto& [args, year] : runs) {
    SCOPED_TRACE(args.first().toStdString());
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    auto sweep = std::make_unique<SweepsClaim>(sys, id, year);
    ASSERT_TRUE(sweep->Held());
    QProcess p;
    p.start(program, Args(args));
    ASSERT_TRUE(p.waitForStarted(30000));
    QString said;
    const QDeadlineTimer deadline(60000);
    while (!said.contains(QStringLiteral("正由另一个管理命令清理")) && p.state() == QProcess::Running &&
           !deadline.hasExpired()) {
      p.waitForReadyRead(100);
      said += QString::fromUtf8(p.readAllStandardOutput());
    }
    EXPECT_TRUE(said.contains(QStringLiteral("账套[303]%1年度的数据库正由另一个管理命令清理").arg(year)))
        << said.toStdString() << QString::fromUtf8(p.readAllStandardError()).toStdString();
    EXPECT_EQ(p.state(), QProcess::Running) << "it waits";
    QThread::msleep(300);
    sweep.reset();
    ASSERT_TRUE(p.waitForFinished(120000));
    err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("正由另一个程序建立"))) << err.toStdString();
    ASSERT_NO_FATAL_FAILURE(ExpectComplete(id, year));
  }
  EXPECT_EQ(Leftovers().join(u' ').toStdString(), "");
}

// The race as it happens: an init started beside a newacc (or newyear) of
// a number whose killed build left a database, so that the init's sweep
// and the newacc's own both go for it. Every newacc and newyear builds.
// (Before, 23 of 50 such runs on SQLite and 35 of 50 on the server were
// refused as "being built by another program".)
TEST_P(GladminKill, ABuildBesideAnotherCommandsSweepIsNeverRefused) {
  const int tries = qEnvironmentVariableIntValue("GL_SWEEP_RACE_TRIES") > 0
                        ? qEnvironmentVariableIntValue("GL_SWEEP_RACE_TRIES")
                        : 3;
  for (const bool newyear : {false, true}) {
    int refused = 0, waited = 0;
    QStringList refusals;
    for (int k = 0; k < tries; ++k) {
      const QString id = QString::number((newyear ? 600 : 400) + k);
      const int year = newyear ? kYear + 1 : kYear;
      if (newyear) {
        ASSERT_EQ(Run(NewAcc(id)), 0) << err.toStdString();
      }
      const QStringList args =
          newyear ? QStringList{QStringLiteral("newyear"), id, QString::number(year)} : NewAcc(id);
      // What a killed build of it left.
      DbConnection::CreateDatabase(DataPaths::AccountDbConnText(id, year));
      QProcess init, build;
      init.start(program, Args({QStringLiteral("init")}));
      build.start(program, Args(args));
      ASSERT_TRUE(init.waitForFinished(120000));
      ASSERT_TRUE(build.waitForFinished(120000));
      EXPECT_EQ(init.exitCode(), 0) << QString::fromUtf8(init.readAllStandardError()).toStdString();
      if (QString::fromUtf8(build.readAllStandardOutput()).contains(QStringLiteral("正由另一个管理命令清理")))
        ++waited;
      if (build.exitCode() != 0) {
        ++refused;
        refusals << QString::fromUtf8(build.readAllStandardError()).trimmed();
      } else {
        ASSERT_NO_FATAL_FAILURE(ExpectComplete(id, year));
      }
    }
    std::cout << (db.IsServer() ? "server" : "sqlite") << " " << (newyear ? "newyear" : "newacc") << ": "
              << tries << " beside an init's sweep, refused " << refused << ", waited for the sweep "
              << waited << std::endl;
    EXPECT_EQ(refused, 0) << refusals.join(u'\n').toStdString();
  }
  EXPECT_EQ(Leftovers().join(u' ').toStdString(), "");
}

// Two runs at once: a database another run is building right now (this
// test holds its claim, as a live gladmin on another station would) is
// neither removed by init nor taken over by a newacc of the same number,
// and databases of another installation's prefix, or files that are no
// account set's, are never touched. Once the build gives up, nothing is left.
TEST_P(GladminKill, SweepSparesABuildThatRunsAndOtherInstallations) {
  const QString id = QStringLiteral("301");
  QString foreign, foreignName;
  if (db.IsServer()) {
    // "<prefix>other_acc_…": the account database of prefix "<prefix>other_".
    foreign = db.NewDatabase(QStringLiteral("other_acc_301_2026"));
    foreignName = qEnvironmentVariable("GL_DB_PREFIX").toLower() + QStringLiteral("other_acc_301_2026");
  } else {
    foreignName = QStringLiteral("RODUZA_301_2026.sqlite.bak");
    foreign = DataPaths::SqliteConnText(dir.filePath(foreignName));
    DbConnection::CreateDatabase(foreign);
  }
  {
    DbConnection sys;
    sys.Open(DataPaths::SystemDbConnText());
    AccountDbBuild build(sys, id, kYear, DataPaths::AccountDbConnText(id, kYear), true);
    DbConnection::CreateDatabase(build.BuildText());
    ASSERT_EQ(Run({QStringLiteral("init")}), 0) << err.toStdString();
    EXPECT_TRUE(DbConnection::DatabaseExists(build.BuildText()));
    EXPECT_EQ(Run(NewAcc(id)), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("正由另一个程序建立"))) << err.toStdString();
    EXPECT_TRUE(DbConnection::DatabaseExists(build.BuildText()));
  }
  EXPECT_EQ(Leftovers().join(u' '), foreignName);
  ASSERT_EQ(Run(NewAcc(id)), 0) << err.toStdString();
  ASSERT_NO_FATAL_FAILURE(ExpectComplete(id, kYear));
  EXPECT_EQ(Leftovers().join(u' '), foreignName);
  EXPECT_TRUE(DbConnection::DatabaseExists(foreign));
}

}  // namespace
