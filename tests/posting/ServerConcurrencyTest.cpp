// Stations at once on the server: client processes save, audit and post
// vouchers of one account set for a while, through the real ledger
// environment (numbering with its locks, the options as stored, the voucher
// locks of review, the posting task). Afterwards every number is unique and
// gapless per type and month, no line is lost, only audited vouchers are
// posted and the balance table equals a plain recomputation from the posted
// lines. A client killed while it holds the posting task leaves it free.
//
// The clients are this test program again, running the disabled case below
// with GL_STRESS_* set; the time is GL_STRESS_SECONDS (default 60).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginErrors.h"
#include "outside/Money.h"
#include "outside/SysDb.h"
#include "outside/TaskRegistry.h"
#include "posting/Posting.h"
#include "support/TestAccountSet.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherQuery.h"
#include "voucher/VoucherReview.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherTask.h"

namespace {

constexpr int kSavers = 6;  // with the auditor and the poster, eight clients
const QString kPostTask = QStringLiteral("GL0208");
const QString kAccId = QStringLiteral("999");
constexpr int kYear = TestAccountSet::kYear;

QProcess* StartClient(TestAccountSet& set, const QString& role) {
  QStringList env = QProcess::systemEnvironment();
  env << QStringLiteral("GL_STRESS_ACC=") + set.accConnText()
      << QStringLiteral("GL_STRESS_SYS=") + set.sys().Name()
      << QStringLiteral("GL_STRESS_ROLE=") + role;
  auto* p = new QProcess;
  p->setEnvironment(env);
  p->setProcessChannelMode(QProcess::SeparateChannels);
  p->start(QCoreApplication::applicationFilePath(),
           {QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=ServerConcurrencyClient.DISABLED_Run")});
  return p;
}

// "<key> <value>" lines a client printed; -1 when absent.
qint64 Reported(const QString& out, const QString& key) {
  for (const QString& line : out.split(QLatin1Char('\n'))) {
    if (line.startsWith(key + QLatin1Char(' '))) return line.section(QLatin1Char(' '), 1, 1).toLongLong();
  }
  return -1;
}

TEST(ServerConcurrency, ClientsSavingAuditingAndPostingAtOnceKeepNumbersLinesAndBalances) {
  TestDb probe(TestEngine::Postgres);
  GL_REQUIRE_ENGINE(probe);
  TestAccountSet set = TestAccountSet::Create(kYear, 1, TestEngine::Postgres);
  set.withVoucherType(QStringLiteral("记"), QStringLiteral("记账凭证"));
  set.withGrant(set.plain().id, QStringLiteral("GL0204"));
  DbConnection& acc = set.acc();

  // A client holding the posting task of the year, then killed.
  std::unique_ptr<QProcess> holder(StartClient(set, QStringLiteral("hold")));
  ASSERT_TRUE(holder->waitForStarted(10000));
  QString held;
  for (QDeadlineTimer t(30000); !t.hasExpired() && !held.contains(QLatin1String("HELD"));) {
    holder->waitForReadyRead(200);
    held += QString::fromUtf8(holder->readAllStandardOutput());
  }
  ASSERT_TRUE(held.contains(QLatin1String("HELD")))
      << held.toStdString() << holder->readAllStandardError().toStdString();
  {
    TaskRegistry next(set.sys(), QStringLiteral("next-station"), kAccId, kYear, set.supervisor().id);
    EXPECT_EQ(next.Take(kPostTask, SysDb::kYearGroup), LoginErrors::kExclusiveTaskRunning);
  }

  std::vector<std::unique_ptr<QProcess>> clients;
  for (int i = 0; i < kSavers; ++i) clients.emplace_back(StartClient(set, QStringLiteral("save%1").arg(i)));
  clients.emplace_back(StartClient(set, QStringLiteral("audit")));
  clients.emplace_back(StartClient(set, QStringLiteral("post")));
  holder->kill();  // no chance to release anything
  ASSERT_TRUE(holder->waitForFinished(10000));

  qint64 vouchers = 0, amount = 0, refused = 0, audited = 0, postings = 0;
  QString reasons;  // what the clients said of their refusals
  for (auto& c : clients) {
    ASSERT_TRUE(c->waitForFinished(300000));
    const QString out = QString::fromUtf8(c->readAllStandardOutput());
    const QString err = QString::fromUtf8(c->readAllStandardError());
    EXPECT_EQ(c->exitCode(), 0) << out.toStdString() << err.toStdString();
    reasons += err;
    if (Reported(out, QStringLiteral("STORED")) >= 0) {
      vouchers += Reported(out, QStringLiteral("STORED"));
      amount += Reported(out, QStringLiteral("AMOUNT"));
    } else if (Reported(out, QStringLiteral("AUDITED")) >= 0) {
      audited += Reported(out, QStringLiteral("AUDITED"));
    } else {
      ASSERT_GE(Reported(out, QStringLiteral("POSTINGS")), 0) << out.toStdString() << err.toStdString();
      postings += Reported(out, QStringLiteral("POSTINGS"));
    }
    refused += std::max<qint64>(0, Reported(out, QStringLiteral("REFUSED")));
  }
  EXPECT_EQ(refused, 0) << reasons.toStdString();
  EXPECT_GT(vouchers, kSavers);
  EXPECT_GT(audited, 0);
  // The killed holder's task was freed by the server for the poster.
  EXPECT_GT(postings, 0) << reasons.toStdString();

  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toLongLong(), 4 * vouchers);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT iperiod, csign, ino_id FROM "
                                      "GL_accvouch) v"))
                .toLongLong(),
            vouchers);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT SUM(md) FROM GL_accvouch")).toLongLong(), amount);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT SUM(mc) FROM GL_accvouch")).toLongLong(), amount);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck IS NOT NULL")).toLongLong(),
            4 * audited);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1 AND (ccheck IS NULL "
                                      "OR iperiod <> 1)"))
                .toLongLong(),
            0);
  // Gapless: per type and month the numbers are exactly 1..count.
  auto rs = acc.OpenRecordset(QStringLiteral(
      "SELECT iperiod, csign, COUNT(DISTINCT ino_id) AS n, MIN(ino_id) AS lo, MAX(ino_id) AS hi, "
      "COUNT(*) AS line_count FROM GL_accvouch GROUP BY iperiod, csign ORDER BY iperiod, csign"));
  EXPECT_EQ(rs->RecordCount(), 4);  // two types in two months
  for (; !rs->Eof(); rs->MoveNext()) {
    const std::string key = rs->Text("csign").toStdString() + " month " + rs->Text("iperiod").toStdString();
    EXPECT_EQ(rs->Int("lo"), 1) << key;
    EXPECT_EQ(rs->Int("hi"), rs->Int("n")) << key;
    EXPECT_EQ(rs->Int("line_count"), 4 * rs->Int("n")) << key;
  }

  // The balance table against the posted lines, added up here line by line.
  QHash<QString, QPair<qint64, qint64>> posted;
  for (auto lines = acc.OpenRecordset(QStringLiteral("SELECT ccode, md, mc FROM GL_accvouch WHERE ibook = 1"),
                                      dbOpenForwardOnly);
       !lines->Eof(); lines->MoveNext()) {
    auto& sums = posted[lines->Text("ccode")];
    sums.first += lines->Int("md");
    sums.second += lines->Int("mc");
  }
  ASSERT_FALSE(posted.isEmpty());
  for (const QString& code : {QStringLiteral("4001"), QStringLiteral("6001")}) {
    auto row = acc.OpenRecordset(QStringLiteral("SELECT md, mc FROM GL_accsum WHERE ccode = ? AND iperiod = 1"),
                                 dbOpenSnapshot, {code});
    ASSERT_FALSE(row->Eof()) << code.toStdString();
    EXPECT_EQ(row->Int("md"), posted.value(code).first) << code.toStdString();
    EXPECT_EQ(row->Int("mc"), posted.value(code).second) << code.toStdString();
  }
}

// One client: "hold" takes the year's posting task and waits to be killed;
// "save<i>" saves four-line vouchers as the supervisor; "audit" audits what
// is there as the plain operator; "post" posts month 1 under the posting
// task; each until the time is up, then prints what it did.
TEST(ServerConcurrencyClient, DISABLED_Run) {
  const QString role = qEnvironmentVariable("GL_STRESS_ROLE");
  if (role.isEmpty()) GTEST_SKIP() << "started by ServerConcurrency only";
  DbConnection sys;
  sys.Open(qEnvironmentVariable("GL_STRESS_SYS"));
  if (role == QLatin1String("hold")) {
    TaskRegistry tasks(sys, QStringLiteral("holder"), kAccId, kYear, QStringLiteral("sup"));
    ASSERT_EQ(tasks.Take(kPostTask, SysDb::kYearGroup), 0);
    std::printf("HELD\n");
    std::fflush(stdout);
    QThread::sleep(600);
    return;
  }
  const QString user = role == QLatin1String("audit") ? QStringLiteral("acc") : QStringLiteral("sup");
  LedgerEnv ledger;
  ledger.Init(&sys, qEnvironmentVariable("GL_STRESS_ACC"), kAccId, kYear, user, QDate(kYear, 1, 20));
  LedgerVoucherEnv env(ledger);
  RecordingReporter said;
  VoucherMessages msg(said);
  const int seconds = qEnvironmentVariableIntValue("GL_STRESS_SECONDS") > 0
                          ? qEnvironmentVariableIntValue("GL_STRESS_SECONDS")
                          : 60;
  qint64 done = 0, amount = 0, refused = 0;
  auto refusedWith = [&](const QString& what) {
    ++refused;
    std::fprintf(stderr, "%s refused: %s\n", qPrintable(role),
                 qPrintable(said.said.isEmpty() ? what : said.said.last().text));
  };

  if (role == QLatin1String("audit")) {
    VoucherReview review(env, said, QStringLiteral("GL0204"));
    for (QDeadlineTimer t(seconds * 1000); !t.hasExpired(); QThread::msleep(100)) {
      for (int month : {1, 2}) {
        VouchQueryCond cond;
        cond.month = month;
        cond.auditor = VouchQueryCond::Who::NotDone;
        const VoucherReview::Batch b = review.BatchAudit(VoucherQuery::Search(env.Conn(), cond));
        done += b.succeeded;
        if (b.failed > 0) refusedWith(b.rows.join(QLatin1Char(';')));
      }
    }
    std::printf("AUDITED %lld\nREFUSED %lld\n", static_cast<long long>(done), static_cast<long long>(refused));
    std::fflush(stdout);
    return;
  }

  if (role == QLatin1String("post")) {
    TaskRegistry tasks(sys, QStringLiteral("poster"), kAccId, kYear, user);
    jiz::PostRequest req;
    req.period = 1;
    req.user = ledger.User().UserName;
    req.loginYear = req.startYear = kYear;
    req.startPeriod = 1;
    for (QDeadlineTimer t(seconds * 1000); !t.hasExpired(); QThread::msleep(300)) {
      // The killed holder's task is freed by the server; until then the
      // task is refused, as at any station.
      if (tasks.Take(kPostTask, SysDb::kYearGroup) != 0) continue;
      const jiz::PostResult r = jiz::PostVouchers(env.Conn(), req, said);
      if (r == jiz::PostResult::Posted) ++done;
      if (r == jiz::PostResult::Failed || r == jiz::PostResult::MonthClosed) refusedWith(QStringLiteral("posting"));
      tasks.Release(kPostTask);
    }
    std::printf("POSTINGS %lld\nREFUSED %lld\n", static_cast<long long>(done), static_cast<long long>(refused));
    std::fflush(stdout);
    return;
  }

  VoucherTask task;
  task.CurAuthId = QStringLiteral("GL0201");
  QRandomGenerator rng(static_cast<quint32>(QCoreApplication::applicationPid()));
  for (QDeadlineTimer t(seconds * 1000); !t.hasExpired();) {
    const int month = 1 + rng.bounded(2);
    Voucher v;
    v.head.csign = rng.bounded(2) ? QStringLiteral("记") : QStringLiteral("转");
    v.head.isignseq = ledger.Conn()
                          .Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {v.head.csign})
                          .toInt();
    v.head.iperiod = month;
    v.head.dbill_date = QStringLiteral("%1.%2.10").arg(kYear).arg(month, 2, 10, QLatin1Char('0'));
    v.head.idoc = 1;
    v.head.cbill = env.UserName();
    const Money a = Money::FromFen(1 + rng.bounded(100000));
    const Money b = Money::FromFen(1 + rng.bounded(100000));
    auto entry = [](const char* code, Money md, Money mc) {
      VoucherEntry e;
      e.ccode = QString::fromLatin1(code);
      e.md = md;
      e.mc = mc;
      e.cdigest = QStringLiteral("并发");
      return e;
    };
    v.entries = {entry("4001", a, Money()), entry("4001", b, Money()), entry("6001", Money(), a),
                 entry("6001", Money(), b)};
    for (int i = 0; i < v.entries.size(); ++i) v.entries[i].inid = i + 1;
    task.EditState = EditMode::New;
    said.said.clear();
    VoucherStore store(env, msg, task);
    if (store.SavePz(v)) {
      ++done;
      amount += a.Units() + b.Units();
    } else {
      refusedWith(QStringLiteral("save"));
    }
  }
  std::printf("STORED %lld\nAMOUNT %lld\nREFUSED %lld\n", static_cast<long long>(done),
              static_cast<long long>(amount), static_cast<long long>(refused));
  std::fflush(stdout);
}

}  // namespace
