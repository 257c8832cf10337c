// Stations at once on the server: eight client processes save vouchers with
// system numbering against one account set for a while; afterwards every
// number is unique and gapless per type and month and no line is lost. A
// client killed while it holds an exclusive task leaves the task free.
//
// The clients are this test program again, running the disabled case below
// with GL_STRESS_* set; the time is GL_STRESS_SECONDS (default 60).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "outside/LoginErrors.h"
#include "outside/SysDb.h"
#include "outside/TaskRegistry.h"
#include "voucher/VoucherStore.h"

namespace {

// Runs a parent test and its client processes against two fresh PostgreSQL databases, one for the
// account set and one for the system tables. The parent first starts a holder and waits for its
// HELD line, then starts the savers, kills the holder and polls until the task can be taken. Each
// saver prints its totals on standard output, and the parent compares their sums with the stored
// rows. Role and connection texts reach a client only through environment variables, and the
// printed keys must match those the parent looks up.
constexpr int kClients = 8;
const QString kYearTask = QStringLiteral("GL0208");

QStringList ClientEnvironment(const QString& acc, const QString& sys, const QString& role) {
  // Starts from the parent's own environment, so GL_STRESS_SECONDS reaches the clients without
  // being named here.
  QStringList env = QProcess::systemEnvironment();
  env << QStringLiteral("GL_STRESS_ACC=") + acc << QStringLiteral("GL_STRESS_SYS=") + sys
      << QStringLiteral("GL_STRESS_ROLE=") + role;
  return env;
}

// Returns without waiting for the start; the caller owns the process and puts it in a unique_ptr.
QProcess* StartClient(const QString& acc, const QString& sys, const QString& role) {
  auto* p = new QProcess;
  p->setEnvironment(ClientEnvironment(acc, sys, role));
  // Keeps the refusal texts on standard error out of the totals parsed from standard output.
  p->setProcessChannelMode(QProcess::SeparateChannels);
  p->start(QCoreApplication::applicationFilePath(),
           {QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=ServerConcurrencyClient.DISABLED_Run")});
  return p;
}

// "<key> <value>" lines a client printed.
qint64 Reported(const QString& out, const QString& key) {
  // The space after the key is part of the match, so "STORED 12" gives 12 for STORED. A missing
  // key gives -1, which cannot be mistaken for a count of 0.
  for (const QString& line : out.split(QLatin1Char('\n'))) {
    if (line.startsWith(key + QLatin1Char(' '))) return line.section(QLatin1Char(' '), 1, 1).toLongLong();
  }
  return -1;
}

TEST(ServerConcurrency, EightClientsSavingAtOnceKeepNumbersGaplessAndEveryLine) {
  TestDb db(TestEngine::Postgres);
  GL_REQUIRE_ENGINE(db);
  const QString accText = db.NewDatabase(QStringLiteral("acc"));
  const QString sysText = db.NewDatabase(QStringLiteral("sys"));
  DbConnection acc, sys;
  acc.Open(accText);
  CreateVoucherTestTables(acc);
  for (const char* code : {"1001", "6001", "6602"}) {
    acc.Execute(QStringLiteral("INSERT INTO code (ccode) VALUES (?)"), {QString::fromLatin1(code)});
  }
  sys.Open(sysText);
  SysDb::CreateSystemDb(sys);

  // A client holding the posting task of the year, then killed.
  std::unique_ptr<QProcess> holder(StartClient(accText, sysText, QStringLiteral("hold")));
  ASSERT_TRUE(holder->waitForStarted(10000));
  QString held;
  // Output is collected across reads because HELD may arrive in pieces; the wait ends after about
  // 30 seconds.
  for (QDeadlineTimer t(30000); !t.hasExpired() && !held.contains(QLatin1String("HELD"));) {
    holder->waitForReadyRead(200);
    held += QString::fromUtf8(holder->readAllStandardOutput());
  }
  ASSERT_TRUE(held.contains(QLatin1String("HELD"))) << held.toStdString()
                                                    << holder->readAllStandardError().toStdString();
  // Same account and year as the holder but another station, so the refusal below comes from the
  // holder's live hold.
  TaskRegistry next(sys, QStringLiteral("next-station"), QStringLiteral("001"), 2026, QStringLiteral("acc"));
  EXPECT_EQ(next.Take(kYearTask, SysDb::kYearGroup), LoginErrors::kExclusiveTaskRunning);

  std::vector<std::unique_ptr<QProcess>> clients;
  // The savers start before the holder is killed, so the task is freed while other clients are
  // starting or at work.
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back(StartClient(accText, sysText, QStringLiteral("save%1").arg(i)));
  }
  holder->kill();  // no chance to release anything
  holder->waitForFinished(10000);
  // Any nonzero start value makes the loop ask at least once; 0 is the answer for a task taken.
  int answer = -1;
  // The hold may vanish a little after the process does, so the take is retried every 50 ms for up
  // to 10 seconds.
  for (QDeadlineTimer t(10000); !t.hasExpired() && answer != 0;) {
    answer = next.Take(kYearTask, SysDb::kYearGroup);
    if (answer != 0) QThread::msleep(50);
  }
  EXPECT_EQ(answer, 0) << "the killed client's task was not freed";

  qint64 vouchers = 0, amount = 0, refused = 0;
  QString reasons;  // what the clients said of their refused saves
  for (auto& c : clients) {
    // The savers' run time must stay below this 300-second wait, which limits how far
    // GL_STRESS_SECONDS can be raised.
    ASSERT_TRUE(c->waitForFinished(300000));
    const QString out = QString::fromUtf8(c->readAllStandardOutput());
    const QString err = QString::fromUtf8(c->readAllStandardError());
    EXPECT_EQ(c->exitCode(), 0) << out.toStdString() << err.toStdString();
    reasons += err;
    // Stops here when the totals are missing, since adding -1 would spoil the sums compared below.
    ASSERT_GE(Reported(out, QStringLiteral("STORED")), 0) << out.toStdString();
    vouchers += Reported(out, QStringLiteral("STORED"));
    amount += Reported(out, QStringLiteral("AMOUNT"));
    refused += Reported(out, QStringLiteral("REFUSED"));
  }
  EXPECT_EQ(refused, 0) << reasons.toStdString();
  // Guards against a run that passes because hardly anything was saved: the clients together must
  // store more than one voucher each on average.
  EXPECT_GT(vouchers, kClients);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toLongLong(), 4 * vouchers);
  // Two vouchers sharing a number would count once here: 100 saves with one shared number give 99.
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT iperiod, csign, ino_id FROM "
                                      "GL_accvouch) v"))
                .toLongLong(),
            vouchers);
  // Each client adds up one side of its vouchers, so debit and credit must each equal the same
  // total.
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT SUM(md) FROM GL_accvouch")).toLongLong(), amount);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT SUM(mc) FROM GL_accvouch")).toLongLong(), amount);
  // Gapless: per type and month the numbers are exactly 1..count.
  auto rs = acc.OpenRecordset(QStringLiteral(
      "SELECT iperiod, csign, COUNT(DISTINCT ino_id) AS n, MIN(ino_id) AS lo, MAX(ino_id) AS hi, "
      "COUNT(*) AS line_count FROM GL_accvouch GROUP BY iperiod, csign ORDER BY iperiod, csign"));
  EXPECT_EQ(rs->RecordCount(), 4);  // two types in two months
  for (; !rs->Eof(); rs->MoveNext()) {
    const std::string key = rs->Text("csign").toStdString() + " month " + rs->Text("iperiod").toStdString();
    EXPECT_EQ(rs->Int("lo"), 1) << key;
    // With the lowest number at 1, the highest equals the distinct count only when none is
    // missing: 1, 2, 4 gives a count of 3 but a highest of 4.
    EXPECT_EQ(rs->Int("hi"), rs->Int("n")) << key;
    EXPECT_EQ(rs->Int("line_count"), 4 * rs->Int("n")) << key;
  }
}

// One client: "hold" takes the year's exclusive task and waits to be
// killed; "save<i>" saves four-line vouchers until the time is up and
// prints what it stored.
TEST(ServerConcurrencyClient, DISABLED_Run) {
  const QString role = qEnvironmentVariable("GL_STRESS_ROLE");
  // Without a role there are no databases to open, so a plain run that includes disabled tests
  // skips this case.
  if (role.isEmpty()) GTEST_SKIP() << "started by ServerConcurrency only";
  DbConnection sys, acc;
  sys.Open(qEnvironmentVariable("GL_STRESS_SYS"));
  acc.Open(qEnvironmentVariable("GL_STRESS_ACC"));
  if (role == QLatin1String("hold")) {
    TaskRegistry tasks(sys, QStringLiteral("holder"), QStringLiteral("001"), 2026, QStringLiteral("acc"));
    ASSERT_EQ(tasks.Take(kYearTask, SysDb::kYearGroup), 0);
    std::printf("HELD\n");
    // Output to a pipe is buffered, so without the flush HELD would stay here during the sleep and
    // the parent would time out.
    std::fflush(stdout);
    // Outlasts the parent's waits while tasks stays in scope and keeps the hold, yet ends by
    // itself if nobody kills the process.
    QThread::sleep(600);
    return;
  }
  FakeEnv env(acc);
  // Gives each saver its own station name, save0 to save7.
  env.machine = role;
  VoucherAccount cash;
  cash.Code = QStringLiteral("1001");
  cash.Name = QStringLiteral("库存现金");
  VoucherAccount income = cash;
  income.Code = QStringLiteral("6001");
  income.Name = QStringLiteral("主营业务收入");
  income.IsDebit = false;
  VoucherAccount fee = cash;
  fee.Code = QStringLiteral("6602");
  fee.Name = QStringLiteral("管理费用");
  env.chart = {{cash.Code, cash}, {income.Code, income}, {fee.Code, fee}};
  env.types.insert(QStringLiteral("记"), VoucherType{QStringLiteral("记账凭证"), 1, 0});
  env.types.insert(QStringLiteral("收"), VoucherType{QStringLiteral("收款凭证"), 2, 0});
  RecordingMessages msg;
  VoucherTask task;
  task.CurAuthId = QStringLiteral("GL0201");
  qint64 stored = 0, amount = 0, refused = 0;
  // An unset, non-numeric or non-positive setting falls back to 60 seconds.
  const int seconds = qEnvironmentVariableIntValue("GL_STRESS_SECONDS") > 0
                          ? qEnvironmentVariableIntValue("GL_STRESS_SECONDS")
                          : 60;
  // Processes running together have different ids, so the clients do not all repeat the same
  // sequence of months, types and amounts.
  QRandomGenerator rng(static_cast<quint32>(QCoreApplication::applicationPid()));
  for (QDeadlineTimer t(seconds * 1000); !t.hasExpired();) {
    // bounded(2) gives 0 or 1, so the month is 3 or 4; with two types, the clients compete for
    // four number sequences.
    const int month = 3 + rng.bounded(2);
    // No voucher number is filled in; the store has to assign it, which is what the parent's
    // checks are about.
    Voucher v;
    v.head.csign = rng.bounded(2) ? QStringLiteral("记") : QStringLiteral("收");
    v.head.isignseq = v.head.csign == QLatin1String("记") ? 1 : 2;
    v.head.iperiod = month;
    v.head.dbill_date = QStringLiteral("2026.%1.10").arg(month, 2, 10, QLatin1Char('0'));
    v.head.idoc = 1;
    v.head.cbill = role;
    // The added 1 keeps each amount above zero: 1 to 100000 fen.
    const Money a = Money::FromFen(1 + rng.bounded(100000));
    const Money b = Money::FromFen(1 + rng.bounded(100000));
    // Balanced for any a and b: with 250 and 100 fen, both sides come to 350.
    v.entries = {VoucherTest::Entry(QStringLiteral("1001"), a, Money()),
                 VoucherTest::Entry(QStringLiteral("6602"), b, Money()),
                 VoucherTest::Entry(QStringLiteral("6001"), Money(), a),
                 VoucherTest::Entry(QStringLiteral("6001"), Money(), b)};
    for (int i = 0; i < v.entries.size(); ++i) v.entries[i].inid = i + 1;
    // Set again for each voucher, so a save does not depend on the state the previous one left.
    task.EditState = 2;
    VoucherStore store(env, msg, task);
    if (store.SavePz(v)) {
      ++stored;
      // Counts one side only, a + b, and only after a successful save, to match the parent's
      // SUM(md) and SUM(mc).
      amount += a.Units() + b.Units();
    } else {
      // A refusal does not end the run or fail this process; the parent sees it in the REFUSED
      // total and shows the text.
      ++refused;
      std::fprintf(stderr, "refused: %s\n", qPrintable(msg.Last()));
    }
  }
  std::printf("STORED %lld\nAMOUNT %lld\nREFUSED %lld\n", static_cast<long long>(stored),
              static_cast<long long>(amount), static_cast<long long>(refused));
  std::fflush(stdout);
}

}  // namespace
