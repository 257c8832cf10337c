// Account-set settings the voucher component depends on, read from a real
// account set: the option that keeps cashier accounts out of ledger vouchers,
// and the cash-flow function the component asks the login object for.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "VoucherFixture.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "support/TestAccountSet.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherValidator.h"

namespace {

TEST(ComponentOptionsTest, CashierFromBillRefusesCashAccountsInLedgerVouchers) {
  struct Case {
    const char* stored;  // "" no row
    PzMode pzState;
    const char* message;  // "" passes
  };
  const Case cases[] = {
      {"", PzMode::Fill, ""},
      {"False", PzMode::Fill, ""},
      {"True", PzMode::Fill, "第 1 条分录: 出纳凭证只能从收付款单生成"},
      {"True", PzMode::Transfer, "第 1 条分录: 出纳凭证只能从收付款单生成"},  // stored transfer vouchers too
  };
  for (const Case& c : cases) {
    auto set = std::make_unique<TestAccountSet>(TestAccountSet::Create());
    if (*c.stored)
      set->withOption(QStringLiteral("GL"), QStringLiteral("bCashierFromBill"), QString::fromUtf8(c.stored));
    LedgerEnv ledger;
    ledger.Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->plain().id,
                QDate(set->year(), 3, 15));
    RecordingMessages msg;
    LedgerVoucherEnv env(ledger, &msg);
    EXPECT_EQ(env.Options().CashierFromBill, QString::fromUtf8(c.stored) == QStringLiteral("True"))
        << c.stored;
    VoucherTask task;
    task.PzState = c.pzState;
    task.EditState = EditMode::New;
    Voucher v;
    v.head.csign = QStringLiteral("收");
    v.head.isignseq = 1;
    v.head.iperiod = 3;
    v.head.dbill_date = QStringLiteral("%1.03.10").arg(set->year());
    v.head.cbill = ledger.User().UserName;
    v.entries = {VoucherTest::Entry(QStringLiteral("1001"), Yuan(500), Money(), QStringLiteral("销售收款")),
                 VoucherTest::Entry(QStringLiteral("6001"), Money(), Yuan(500), QStringLiteral("销售收款"))};
    v.entries[0].inid = 1;
    v.entries[1].inid = 2;
    VoucherValidator val(env, msg, task);
    // Stored transfer vouchers are checked by their save command ("SOS").
    const bool passed = val.PzValid(v, c.pzState == PzMode::Transfer);
    EXPECT_EQ(passed, *c.message == 0)
        << c.stored << " state " << static_cast<int>(c.pzState) << ": " << msg.Last().toStdString();
    EXPECT_EQ(msg.Last(), QString::fromUtf8(c.message)) << c.stored << " state " << static_cast<int>(c.pzState);
  }
}

TEST(ComponentOptionsTest, CashFlowFunctionIsRegisteredAndCanBeGranted) {
  auto set = std::make_unique<TestAccountSet>(TestAccountSet::Create());
  const auto cashFlow = SysDb::FindFunction(set->sys(), QStringLiteral("GL0077"));
  ASSERT_TRUE(cashFlow);
  EXPECT_EQ(cashFlow->name, QStringLiteral("现金流量"));
  // Granting refuses unknown functions, so this also proves the row is used.
  EXPECT_NO_THROW(set->withGrant(set->plain().id, QStringLiteral("GL0077")));

  // A system database that lost the row gets it back when it is opened.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("system.sqlite"));
  {
    DbConnection sys;
    SysDb::OpenSystemDb(sys, path);
    sys.Execute(QStringLiteral("DELETE FROM UA_Auth WHERE cAuth_Id = ?"), {QStringLiteral("GL0077")});
    ASSERT_FALSE(SysDb::FindFunction(sys, QStringLiteral("GL0077")));
  }
  DbConnection reopened;
  SysDb::OpenSystemDb(reopened, path);
  EXPECT_TRUE(SysDb::FindFunction(reopened, QStringLiteral("GL0077")));
}

}  // namespace
