// Outside vouchers made ready for the fill mode of another system, and the
// start-up paths that look vouchers up before any window opens.
#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/OutsideVouchers.h"
#include "voucher/VoucherLogin.h"
#include "voucher/clsPZ.h"

namespace {

// Covers the preparation of rows another system left in OutVouch, and the start-up calls that end
// in a message or hand a task to a registered window. Each preparation case writes rows through
// one helper that leaves amounts, digest and item class NULL, runs Prepare for the operator demo,
// then reads back the table or the last message. The start-up case swaps in a login that counts
// takes and releases, so the task balance can be checked.
class OutsideVouchersTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    // WHERE 0 matches no row, so the table gets the ledger's columns but starts empty.
    conn_.Execute(QStringLiteral("CREATE TABLE OutVouch AS SELECT * FROM GL_accvouch WHERE 0"));
  }
  void Row(const QVariant& period, const QString& no, int inid, const QString& bill,
           const QString& maker = "demo", const QVariant& flag = {}) {
    conn_.Execute(
        QStringLiteral("INSERT INTO OutVouch (coutsysname, ioutperiod, coutsign, coutno_id, inid, "
                       "doutbilldate, cbill, iflag, ccode, citem_id) VALUES ('AR', ?, 'XS', ?, ?, ?, ?, ?, "
                       "'1604', 'P1')"),
        {period, no, inid, bill, maker, flag});
  }
};

TEST_F(OutsideVouchersTest, PeriodsTakenFromBillDatesAndGapsFilled) {
  // Month 13 is no real period, so it is replaced like the NULL below: both become 3 from the
  // March bill date.
  Row(13, QStringLiteral("1"), 1, QStringLiteral("2026-03-05"));
  Row(QVariant(), QStringLiteral("1"), 2, QStringLiteral("2026-03-05"));
  Row(3, QStringLiteral("2"), 1, QStringLiteral("2026-03-06"));
  Row(5, QStringLiteral("3"), 1, QStringLiteral("2026-05-01"),
      QStringLiteral("other"));  // not this operator's
  ASSERT_TRUE(OutsideVouchers::Prepare(*env_, msg_, QStringLiteral("AR"), QStringLiteral("OutVouch")))
      << msg_.Last().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OutVouch WHERE ioutperiod = 3")), 3);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM OutVouch WHERE citem_class = '00' AND md = 0 AND mc = 0 "
                           "AND cdigest = ''")),
      3);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OutVouch WHERE cbill = 'other' AND md IS NULL")), 1);
}

TEST_F(OutsideVouchersTest, PeriodThatContradictsTheBillDateStops) {
  // Unlike 13, period 4 is a possible month, so the mismatch with March is reported, not
  // corrected.
  Row(4, QStringLiteral("9"), 1, QStringLiteral("2026-03-05"));
  EXPECT_FALSE(OutsideVouchers::Prepare(*env_, msg_, QStringLiteral("AR"), QStringLiteral("OutVouch")));
  EXPECT_EQ(msg_.Last(), QStringLiteral("在外部凭证表中的记录期间与制单日期不一致\r[ 2026.03.05 - XS - 9 ]"));
}

TEST_F(OutsideVouchersTest, NothingOfThisOperatorOrNoTable) {
  Row(3, QStringLiteral("1"), 1, QStringLiteral("2026-03-05"), QStringLiteral("demo"),
      1);  // already generated
  EXPECT_FALSE(OutsideVouchers::Prepare(*env_, msg_, QStringLiteral("AR"), QStringLiteral("OutVouch")));
  EXPECT_EQ(msg_.Last(), QStringLiteral("在外部凭证表中没有当前操作员传送的记录"));
  EXPECT_FALSE(OutsideVouchers::Prepare(*env_, msg_, QStringLiteral("AR"), QString()));
  EXPECT_EQ(msg_.Last(), QStringLiteral("外部凭证表不存在"));
}

class CountingLogin : public VoucherLogin {
 public:
  // Grants every request, so the lookup alone decides how a start ends.
  bool TaskRequest(const QString&, bool take, QString*) override {
    (take ? taken : released)++;
    return true;
  }
  int taken = 0, released = 0;
};

TEST_F(OutsideVouchersTest, StartUpLooksVouchersUpBeforeAnyWindow) {
  conn_.ExecuteScript(
      QStringLiteral("INSERT INTO dsign (csign, ctext, isignseq) VALUES ('记', '记账凭证', 1)"));
  CountingLogin login;
  clsPZ pz;
  pz.setZzSys(env_.get());
  pz.setZzLogin(&login);
  pz.setMessages(&msg_);
  // Only type 记 was added above, so the lookup of X number 1 fails; the task taken for it must
  // still be given back.
  pz.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0205"), clsPZ::Pz_LC, QStringLiteral("CN"), 0, 3,
               QStringLiteral("X"), 1);
  EXPECT_EQ(msg_.Last(), QStringLiteral("联查凭证不存在"));
  EXPECT_EQ(login.taken, 1);
  EXPECT_EQ(login.released, 1);
  pz.StartUpPz(QStringLiteral("AR"), QStringLiteral("AR0101"), clsPZ::Pz_ZD);
  EXPECT_EQ(msg_.Last(), QStringLiteral("外部凭证表不存在"));
  env_->outTable = QStringLiteral("OutVouch");
  Row(3, QStringLiteral("1"), 1, QStringLiteral("2026-03-05"));
  VoucherTask seen;
  // Copies the task, so its fields can be checked after StartUpPz has returned.
  clsPZ::RegisterWindow(PzMode::OutsideFill, [&seen](clsPZ&, VoucherTask& task) { seen = task; });
  pz.StartUpPz(QStringLiteral("AR"), QStringLiteral("AR0101"), clsPZ::Pz_ZD);
  // The registration belongs to the class, not to pz, and its lambda refers to the local seen, so
  // it must not outlive this test.
  clsPZ::UnregisterWindow(PzMode::OutsideFill);
  EXPECT_EQ(seen.PzState, PzMode::OutsideFill);
  EXPECT_EQ(seen.OutTableName, QStringLiteral("OutVouch"));
  // One release came from the failed lookup; the two later starts add two more, whether they ended
  // in a message or a window.
  EXPECT_EQ(login.released, 3);
}

}  // namespace
