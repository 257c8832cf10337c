// The voucher engines on a real account set through the ledger environment:
// validation against the chart, numbering, locks and balances.
#include <gtest/gtest.h>

#include <memory>

#include "VoucherFixture.h"
#include "outside/DetailRights.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "voucher/EntryControls.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherValidator.h"

namespace {

class LedgerVoucherEnvTest : public ::testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    const TestDb probe(GetParam());
    GL_REQUIRE_ENGINE(probe);
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  }
  void Bind() {
    ledger = std::make_unique<LedgerEnv>();
    ledger->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->plain().id,
                 QDate(set->year(), 3, 15));
    env = std::make_unique<LedgerVoucherEnv>(*ledger, &msg);
    task.CurAuthId = QStringLiteral("GL0201");
    task.EditState = 2;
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
    task.EditState = 2;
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
  task.EditState = 2;
  Voucher pay;
  pay.head = Receipt(Yuan(1)).head;
  pay.head.csign = QStringLiteral("付");
  msg.answer = false;
  EntryControls controls(*env, msg, task);
  EXPECT_FALSE(
      controls.CheckFlControl(pay, VoucherTest::Entry(QStringLiteral("1001"), Money(), Yuan(600)), true));
  EXPECT_EQ(msg.asked.last(), QStringLiteral("现金科目: 库存现金(1001)\r\n赤字金额: 贷 100.00\r\n是否继续"));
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

INSTANTIATE_TEST_SUITE_P(Engines, LedgerVoucherEnvTest, kTestEngines, TestEngineName);

}  // namespace
