// The voucher engines on a real account set through the ledger environment:
// validation against the chart, numbering, locks and balances.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

#include "VoucherFixture.h"
#include "outside/DetailRights.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "voucher/EntryControls.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherValidator.h"

namespace {

class LedgerVoucherEnvTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  }
  void Bind() {
    ledger = std::make_unique<LedgerEnv>();
    ledger->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->plain().id,
                 QDate(set->year(), 3, 15));
    env = std::make_unique<LedgerVoucherEnv>(*ledger, &msg);
    task.CurAuthId = QStringLiteral("GL0201");
    task.EditState = EditMode::New;
  }
  void TearDown() override {
    env.reset();
    ledger.reset();
    set.reset();
  }
  Voucher Receipt(Money amount) {
    Voucher v;
    v.head.csign = QStringLiteral("收");
    v.head.isignseq = 1;
    v.head.iperiod = 3;
    v.head.dbill_date = QStringLiteral("%1.03.10").arg(set->year());
    v.head.cbill = ledger->User().UserName;
    v.entries = {VoucherTest::Entry(QStringLiteral("1001"), amount, Money(), QStringLiteral("销售收款")),
                 VoucherTest::Entry(QStringLiteral("6001"), Money(), amount, QStringLiteral("销售收款"))};
    v.entries[0].inid = 1;
    v.entries[1].inid = 2;
    return v;
  }
  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> ledger;
  std::unique_ptr<LedgerVoucherEnv> env;
  RecordingMessages msg;
  VoucherTask task;
};

TEST_P(LedgerVoucherEnvTest, ValidatesAndStoresWithTheLedgersNumbers) {
  Bind();
  VoucherValidator val(*env, msg, task);
  VoucherStore store(*env, msg, task);
  for (int expected = 1; expected <= 2; ++expected) {
    Voucher v = Receipt(Yuan(500));
    ASSERT_TRUE(val.PzValid(v)) << msg.Last().toStdString();
    task.EditState = EditMode::New;
    ASSERT_TRUE(store.SavePz(v)) << msg.Last().toStdString();
    EXPECT_EQ(v.head.ino_id, expected);
  }
  Voucher wrong = Receipt(Yuan(1));
  wrong.entries[0].ccode = QStringLiteral("6602");  // a 收 voucher needs cash or bank on the debit side
  EXPECT_FALSE(val.PzValid(wrong));
  EXPECT_EQ(msg.Last(), QStringLiteral("第 1 条分录: 不是末级科目"));
  wrong.entries[0].ccode = QStringLiteral("1403");
  EXPECT_FALSE(val.PzValid(wrong));
  EXPECT_EQ(msg.Last(), QStringLiteral("不满足借方必有条件"));
}

TEST_P(LedgerVoucherEnvTest, MakeRightsOfTheRightsWindowGateTheAccountsOfAVoucher) {
  set->withOption(QStringLiteral("GL"), QStringLiteral("bVouchCode"), QStringLiteral("True"));
  Bind();
  VoucherValidator val(*env, msg, task);
  Voucher v = Receipt(Yuan(500));
  EXPECT_FALSE(val.PzValid(v));
  EXPECT_TRUE(msg.Last().endsWith(QStringLiteral("没有使用此科目进行制单的权限"))) << msg.Last().toStdString();
  DetailRights::Grant(set->acc(), DetailRights::Kind::Make, ledger->User().UserName,
                      {QStringLiteral("1001"), QStringLiteral("6001")});
  v = Receipt(Yuan(500));
  EXPECT_TRUE(val.PzValid(v)) << msg.Last().toStdString();
}

TEST_P(LedgerVoucherEnvTest, CashDeficitAgainstStoredLines) {
  set->withOption(QStringLiteral("GL"), QStringLiteral("bCurRed"), QStringLiteral("True"));
  Bind();
  VoucherStore store(*env, msg, task);
  Voucher v = Receipt(Yuan(500));
  ASSERT_TRUE(store.SavePz(v)) << msg.Last().toStdString();
  const VoucherBalance b = env->GetBalance(QStringLiteral("1001"), 3, {}, {}, {}, {}, {});
  EXPECT_EQ(b.EndDir, QStringLiteral("借"));
  EXPECT_EQ(b.EndAmt, Yuan(500));
  task.EditState = EditMode::New;
  Voucher pay;
  pay.head = Receipt(Yuan(1)).head;
  pay.head.csign = QStringLiteral("付");
  msg.answer = false;
  EntryControls controls(*env, msg, task);
  EXPECT_FALSE(
      controls.CheckFlControl(pay, VoucherTest::Entry(QStringLiteral("1001"), Money(), Yuan(600)), true));
  EXPECT_EQ(msg.asked.last(), QStringLiteral("现金科目: 库存现金(1001)\r\n赤字金额: 贷 100.00\r\n是否继续"));
}

// A code's balance and debits count the lines of the code and of its
// sub-codes, asked as the code's index range: a "_" of a code is one of its
// characters, not a wild card matching any (a pattern is also tested on
// every line of the months).
TEST_P(LedgerVoucherEnvTest, ACodesFiguresCountItsOwnAndItsSubCodesLinesOnly) {
  Bind();
  int no = 0;
  for (const auto& [code, amount] : {std::pair{"1001", 100}, std::pair{"100101", 20}, std::pair{"1002", 7}}) {
    ++no;
    set->acc().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                       "dbill_date, cdigest, ccode, md, mc) VALUES (0, 2, '转', 3, ?, 1, ?, '摘要', ?, ?, 0)"),
        {no, QStringLiteral("%1-02-10").arg(set->year()), QString::fromLatin1(code), Yuan(amount).ToDb()});
  }
  EXPECT_EQ(env->GetBalance(QStringLiteral("1001"), 3, {}, {}, {}, {}, {}).EndAmt, Yuan(120));
  EXPECT_EQ(env->SumDebit(QStringLiteral("1001"), 3, {}, {}, {}), Yuan(120));
  EXPECT_EQ(env->GetBalance(QStringLiteral("100_"), 3, {}, {}, {}, {}, {}).EndAmt, Money());
  EXPECT_EQ(env->SumDebit(QStringLiteral("100_"), 3, {}, {}, {}), Money());
}

// Deficit control switched on at another station after this one logged in:
// the next check asks.
TEST_P(LedgerVoucherEnvTest, OptionSavedElsewhereAppliesToTheNextCheck) {
  set->withOption(QStringLiteral("GL"), QStringLiteral("bCurRed"), QStringLiteral("False"));
  Bind();
  task.EditState = EditMode::New;
  Voucher pay;
  pay.head = Receipt(Yuan(1)).head;
  pay.head.csign = QStringLiteral("付");
  const VoucherEntry entry = VoucherTest::Entry(QStringLiteral("1001"), Money(), Yuan(600));
  msg.answer = false;
  EXPECT_TRUE(EntryControls(*env, msg, task).CheckFlControl(pay, entry, true));
  EXPECT_TRUE(msg.asked.isEmpty());

  set->acc().Execute(
      QStringLiteral("UPDATE AccInformation SET cValue = 'True' WHERE cSysID = 'GL' AND cName = 'bCurRed'"));
  EXPECT_FALSE(EntryControls(*env, msg, task).CheckFlControl(pay, entry, true));
  ASSERT_EQ(msg.asked.size(), 1);
  EXPECT_EQ(msg.asked.last(), QStringLiteral("现金科目: 库存现金(1001)\r\n赤字金额: 贷 600.00\r\n是否继续"));
}

// A project's budget on an account counts that project's debits only; the
// debits of other projects on the same account are theirs.
TEST_P(LedgerVoucherEnvTest, ProjectBudgetCountsOnlyTheProjectsOwnDebits) {
  set->withOption(QStringLiteral("GL"), QStringLiteral("bMakShtCtl"), QStringLiteral("True"));
  set->withOption(QStringLiteral("GL"), QStringLiteral("iPlanCtlStl"), QStringLiteral("1"));
  Bind();
  DbConnection& acc = set->acc();
  acc.Execute(
      QStringLiteral("INSERT INTO CW_ProjPlan (ProjectClassID, ProjectID, AccountCode, M2, M3, YearAlarm) "
                     "VALUES ('01', 'A', '1604', ?, ?, ?)"),
      {Yuan(400).ToDb(), Yuan(600).ToDb(), Yuan(0).ToDb()});
  // February: project A 300, project B 900 on the same account.
  int no = 0;
  for (const auto& [item, amount] : {std::pair{"A", 300}, std::pair{"B", 900}}) {
    ++no;
    acc.Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                       "dbill_date, cdigest, ccode, md, mc, citem_class, citem_id) VALUES "
                       "(0, 2, '转', 3, ?, 1, ?, '工程款', '1604', ?, 0, '01', ?)"),
        {no, QStringLiteral("%1-02-10").arg(set->year()), Yuan(amount).ToDb(), QString::fromLatin1(item)});
  }
  EXPECT_EQ(env->SumDebit(QStringLiteral("1604"), 3, {}, QStringLiteral("01"), QStringLiteral("A")),
            Yuan(300));

  Voucher v;
  v.head = Receipt(Yuan(1)).head;
  v.head.csign = QStringLiteral("转");
  task.EditState = EditMode::New;
  auto entry = [](int yuan) {
    VoucherEntry e =
        VoucherTest::Entry(QStringLiteral("1604"), Yuan(yuan), Money(), QStringLiteral("工程款"));
    e.citem_class = QStringLiteral("01");
    e.citem_id = QStringLiteral("A");
    return e;
  };
  // Budget 1000 up to March; A has used 300: 100 more leaves 600, no question.
  msg.answer = false;
  EXPECT_TRUE(EntryControls(*env, msg, task).CheckFlControl(v, entry(100), true));
  EXPECT_TRUE(msg.asked.isEmpty()) << msg.asked.join('|').toStdString();
  // 800 more takes A to 1100, 100 over the budget.
  EXPECT_FALSE(EntryControls(*env, msg, task).CheckFlControl(v, entry(800), true));
  ASSERT_EQ(msg.asked.size(), 1);
  EXPECT_TRUE(msg.asked.last().contains(QStringLiteral("总预算数(1000) - 借方累计发生数(1100) <= 报警数(0)")))
      << msg.asked.last().toStdString();
  EXPECT_TRUE(msg.asked.last().contains(QStringLiteral("超预算数: 100"))) << msg.asked.last().toStdString();
}

TEST_P(LedgerVoucherEnvTest, VoucherLockIsHeldByOneStation) {
  Bind();
  set->acc().Execute(
      QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cmachine) VALUES "
                     "(3, '收', 1, 'OTHER_PC')"));
  EXPECT_FALSE(env->LockVouch(3, QStringLiteral("收"), QStringLiteral("1"), QStringLiteral("GL0201"), {}));
  EXPECT_EQ(msg.Last(), QStringLiteral("该凭证已被别的用户锁定,请稍候再试..."));
  EXPECT_TRUE(env->LockVouch(3, QStringLiteral("收"), QStringLiteral("2"), QStringLiteral("GL0201"), {}));
  EXPECT_TRUE(env->LockVouch(3, QStringLiteral("收"), QStringLiteral("2"), QStringLiteral("GL0201"), {}));
  EXPECT_EQ(env->GetNewVouchNo(3, QStringLiteral("收"), false, {}), 3);  // held numbers are not handed out
  env->LockVouchNo(3, QStringLiteral("收"), QStringLiteral("2"), false, {});
  EXPECT_EQ(set->acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol")).toInt(), 1);
}

TEST_P(LedgerVoucherEnvTest, NewNumberFollowsTheLastStoredOrHeldNumberOfItsMonthAndType) {
  Bind();
  DbConnection& acc = set->acc();
  const QString type = QStringLiteral("收");
  EXPECT_EQ(env->GetNewVouchNo(3, type, false, {}), 1);
  const auto line = [&](int period, const QString& csign, int no) {
    acc.Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid) VALUES (?, ?, ?, 1)"),
                {period, csign, no});
  };
  const auto hold = [&](int period, const QString& csign, int no) {
    acc.Execute(
        QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cmachine) VALUES (?, ?, ?, 'PC')"),
        {period, csign, no});
  };
  // Other months and types count for nothing.
  line(4, type, 40);
  line(3, QStringLiteral("付"), 30);
  hold(2, type, 20);
  EXPECT_EQ(env->GetNewVouchNo(3, type, false, {}), 1);
  line(3, type, 5);
  hold(3, type, 2);
  EXPECT_EQ(env->GetNewVouchNo(3, type, false, {}), 6);
  hold(3, type, 9);
  EXPECT_EQ(env->GetNewVouchNo(3, type, false, {}), 10);
  line(3, type, 32767);
  EXPECT_EQ(env->GetNewVouchNo(3, type, false, {}), 0);  // the type's numbers are used up
}

// When a type's numbers of a month are all taken the save did nothing one
// could see: the number was 0, the store answered false and the window said
// nothing (eight stations saving for a minute and a half lost thousands of
// vouchers without a word). It says so now, naming the type and the month;
// nothing is stored, no number is held. The same after a lost race for the
// last number: another station stored it, and none is left.
TEST_P(LedgerVoucherEnvTest, ASaveWhenTheMonthsNumbersOfItsTypeAreUsedUpSaysSoAndStoresNothing) {
  Bind();
  DbConnection& acc = set->acc();
  const auto line = [&](int no) {
    acc.Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid) VALUES (3, '收', ?, 1)"), {no});
  };
  const auto lines = [&] { return acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt(); };
  line(32767);
  VoucherStore store(*env, msg, task);
  Voucher v = Receipt(Yuan(500));
  task.EditState = EditMode::New;
  EXPECT_FALSE(store.SavePz(v));
  EXPECT_EQ(msg.Last(), QStringLiteral("3月的收字凭证号已用完（最大32767），本凭证未保存"));
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol")).toInt(), 0);
  EXPECT_EQ(task.EditState, EditMode::New);
  // Another type of the month and the type's next month still number.
  Voucher other = Receipt(Yuan(500));
  other.head.csign = QStringLiteral("转");
  other.head.isignseq = 3;
  ASSERT_TRUE(store.SavePz(other)) << msg.Last().toStdString();
  EXPECT_EQ(other.head.ino_id, 1);
  // The station that lost 32767 to another finds no number after it.
  acc.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
  line(32766);
  line(32767);
  EXPECT_EQ(basOperate::NumberAfterLoss(*env, 3, QStringLiteral("收"), 32767, task.CurAuthId), -1);
  EXPECT_EQ(basOperate::NumbersUsedUpText(12, QStringLiteral("记")),
            QStringLiteral("12月的记字凭证号已用完（最大32767），本凭证未保存"));
}

// Two processes, each with its own ledger environment on the account set,
// save receipts of one type and month at the same moment through the real
// numbering (gl_mvcontrol and the stored lines' unique key): every voucher
// is stored, and the numbers are 1..n, none given twice.
TEST_P(LedgerVoucherEnvTest, TwoProcessesSavingAtOnceGetDistinctNumbers) {
  constexpr int kEach = 20;
  QTemporaryDir gate;
  ASSERT_TRUE(gate.isValid());
  const QString go = gate.filePath(QStringLiteral("go"));
  std::vector<std::unique_ptr<QProcess>> children;
  for (int i = 0; i < 2; ++i) {
    auto p = std::make_unique<QProcess>();
    QStringList environment = QProcess::systemEnvironment();
    environment << QStringLiteral("GL_RACE_SYS=") + set->sys().Name()
                << QStringLiteral("GL_RACE_ACC=") + set->accConnText() << QStringLiteral("GL_RACE_GO=") + go
                << QStringLiteral("GL_RACE_COUNT=%1").arg(kEach);
    p->setEnvironment(environment);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=LedgerVoucherEnvRaceClient.DISABLED_Run")});
    ASSERT_TRUE(p->waitForStarted(10000));
    children.push_back(std::move(p));
  }
  // Both log in first, then both start saving on the same signal.
  for (auto& p : children) {
    QString out;
    for (QDeadlineTimer t(60000); !t.hasExpired() && !out.contains(QLatin1String("READY"));) {
      p->waitForReadyRead(100);
      out += QString::fromUtf8(p->readAllStandardOutput());
    }
    ASSERT_TRUE(out.contains(QLatin1String("READY"))) << out.toStdString() << p->readAllStandardError().toStdString();
  }
  QFile(go).open(QIODevice::WriteOnly);
  for (auto& p : children) {
    ASSERT_TRUE(p->waitForFinished(120000));
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    EXPECT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("STORED %1").arg(kEach))) << out.toStdString();
  }
  DbConnection& acc = set->acc();
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(DISTINCT ino_id) FROM GL_accvouch WHERE iperiod = 3")).toInt(),
            2 * kEach);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT MAX(ino_id) FROM GL_accvouch WHERE iperiod = 3")).toInt(), 2 * kEach);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 3")).toInt(), 4 * kEach);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerVoucherEnvTest, kTestEngines, TestEngineName);

// One saving process of the race above: logs in, says READY, waits for the
// go file, saves its receipts and says how many were stored.
TEST(LedgerVoucherEnvRaceClient, DISABLED_Run) {
  const QString go = qEnvironmentVariable("GL_RACE_GO");
  if (go.isEmpty()) GTEST_SKIP() << "started by TwoProcessesSavingAtOnceGetDistinctNumbers only";
  DbConnection sys;
  sys.Open(qEnvironmentVariable("GL_RACE_SYS"));
  LedgerEnv ledger;
  ledger.Init(&sys, qEnvironmentVariable("GL_RACE_ACC"), QStringLiteral("999"), TestAccountSet::kYear,
              QStringLiteral("acc"), QDate(TestAccountSet::kYear, 3, 15));
  RecordingMessages msg;
  LedgerVoucherEnv env(ledger, &msg);
  VoucherTask task;
  task.CurAuthId = QStringLiteral("GL0201");
  std::printf("READY\n");
  std::fflush(stdout);
  for (QDeadlineTimer t(60000); !QFile::exists(go);) {
    ASSERT_FALSE(t.hasExpired()) << "no start signal";
    QThread::msleep(5);
  }
  int stored = 0;
  const int count = qEnvironmentVariableIntValue("GL_RACE_COUNT");
  for (int i = 0; i < count; ++i) {
    Voucher v;
    v.head.csign = QStringLiteral("收");
    v.head.isignseq = 1;
    v.head.iperiod = 3;
    v.head.dbill_date = QStringLiteral("%1.03.10").arg(TestAccountSet::kYear);
    v.head.cbill = ledger.User().UserName;
    const Money amount = Money::FromYuan(i + 1);
    v.entries = {VoucherTest::Entry(QStringLiteral("1001"), amount, Money(), QStringLiteral("并发收款")),
                 VoucherTest::Entry(QStringLiteral("6001"), Money(), amount, QStringLiteral("并发收款"))};
    v.entries[0].inid = 1;
    v.entries[1].inid = 2;
    task.EditState = EditMode::New;
    VoucherStore store(env, msg, task);
    if (store.SavePz(v))
      ++stored;
    else
      std::fprintf(stderr, "refused: %s\n", qPrintable(msg.Last()));
  }
  std::printf("STORED %d\n", stored);
  std::fflush(stdout);
}

}  // namespace
