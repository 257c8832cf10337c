// The generated-voucher work table: its layout as the voucher component reads
// it, all-or-nothing vouchers, one rounding of computed amounts, and the
// hand-over that ends with the saved vouchers in the voucher lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TransferDefFixture.h"
#include "outside/AmountLimits.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "periodend/VouchTemp.h"
#include "voucher/PzBatchSave.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherMessages.h"
#include "voucher/clsPZ.h"

namespace {

// Grants every permission request, so no hand-over in these tests stops for lack of rights. The
// text out-parameter is left untouched.
class GrantAll : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};

// Builds one line with a fixed voucher sign, digest and business sign; callers vary the account,
// the amounts in whole yuan and the number. coutsign and coutno_id together name a voucher, so
// lines meant for one voucher must share `no`, and a second voucher needs a number of its own.
GeneratedLine Line(const char* code, qint64 debitYuan, qint64 creditYuan, const QString& no = QStringLiteral("0001")) {
  GeneratedLine l;
  l.csign = QStringLiteral("记");
  l.coutsign = QStringLiteral("自定义转账");
  l.coutno_id = no;
  l.cdigest = QStringLiteral("结转");
  l.ccode = QString::fromUtf8(code);
  l.md = Money::FromYuan(debitYuan);
  l.mc = Money::FromYuan(creditYuan);
  return l;
}

class VouchTempTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    // A skip inside the base SetUp returns only from that function, so this one has to stop by
    // itself before it uses set and env.
    if (IsSkipped()) return;
    set->withVoucherType(QStringLiteral("记"), QStringLiteral("记账凭证"));
    table = std::make_unique<VouchTemp>(*env);
    // Leaves the table empty, so the row counts in each test start from zero.
    table->Rebuild();
  }
  std::unique_ptr<VouchTemp> table;
};

TEST_P(VouchTempTest, AVoucherIsWrittenWithTheTransferHeaderAndNumberedLines) {
  GeneratedLine dept = Line("660201", 40, 0);
  dept.cdept_id = QStringLiteral("01");
  table->AddVoucher({dept, Line("1001", 0, 40)});

  auto rs = conn().OpenRecordset(QStringLiteral("SELECT * FROM ") + VouchTemp::TableName() +
                                 QStringLiteral(" ORDER BY inid"));
  ASSERT_FALSE(rs->Eof());
  EXPECT_EQ(rs->Int(QStringLiteral("inid")), 1);
  EXPECT_EQ(rs->Text(QStringLiteral("csign")), QStringLiteral("记"));
  EXPECT_EQ(rs->Text(QStringLiteral("coutsysname")), QStringLiteral("GL"));
  EXPECT_EQ(rs->Int(QStringLiteral("ioutperiod")), 3);  // the login date's period
  EXPECT_EQ(rs->Text(QStringLiteral("doutbilldate")).left(10), QStringLiteral("2025-03-31"));
  EXPECT_EQ(rs->Text(QStringLiteral("cbill")), env->User().UserName);
  // Both stay NULL until the component has saved the voucher; the hand-over test finds them filled
  // afterwards.
  EXPECT_TRUE(rs->IsNull(QStringLiteral("ino_id")));
  EXPECT_TRUE(rs->IsNull(QStringLiteral("iflag")));
  EXPECT_TRUE(rs->IsNull(QStringLiteral("coutsysver")));
  EXPECT_EQ(rs->Int(QStringLiteral("bvouchedit")), 0);
  EXPECT_EQ(rs->Int(QStringLiteral("bvalueedit")), 1);
  EXPECT_EQ(rs->Int(QStringLiteral("bCusSupInput")), 1);
  EXPECT_EQ(rs->Text(QStringLiteral("cdept_id")), QStringLiteral("01"));
  // Line() sets no person, and the column must then hold NULL.
  EXPECT_TRUE(rs->IsNull(QStringLiteral("cperson_id")));
  EXPECT_EQ(Money::FromDb(rs->Fields(QStringLiteral("md"))), Money::FromYuan(40));
  rs->MoveNext();
  EXPECT_EQ(rs->Int(QStringLiteral("inid")), 2);
  EXPECT_EQ(Money::FromDb(rs->Fields(QStringLiteral("mc"))), Money::FromYuan(40));
  // Every user-defined column exists, so the component can copy them.
  EXPECT_GE(rs->FieldIndex(QStringLiteral("cDefine10")), 0);
}

TEST_P(VouchTempTest, EachBusinessNumberIsOneVoucherAndARebuildDropsTheEarlierRun) {
  // The two vouchers share one coutsign and differ in number alone, which gives 2 + 2 = 4 rows but
  // two vouchers.
  table->AddVoucher({Line("660201", 10, 0), Line("1001", 0, 10)});
  table->AddVoucher({Line("660201", 20, 0, QStringLiteral("0002")), Line("1001", 0, 20, QStringLiteral("0002"))});
  EXPECT_EQ(table->RowCount(), 4);
  EXPECT_EQ(table->VoucherCount(), 2);
  EXPECT_EQ(table->Voucher(QStringLiteral("自定义转账"), QStringLiteral("0002")).at(0).md, Money::FromYuan(20));

  // Switching to another variant also clears the table: four rows before, none after.
  table->Rebuild(VouchTemp::Variant::ProfitLoss);
  EXPECT_EQ(table->RowCount(), 0);
  GeneratedLine pl = Line("6001", 100, 0);
  pl.coutsign = QStringLiteral("期间损益");
  pl.iType = 1;
  // A single debit of 100 with no credit is accepted, so AddVoucher does not demand that a voucher
  // balances.
  table->AddVoucher({pl});
  EXPECT_EQ(table->Voucher(QStringLiteral("期间损益"), QStringLiteral("0001")).at(0).iType, 1);
}

// The trigger refuses account 1001, which is the second line, while 660201 before it is
// acceptable. A count of 0 therefore shows that the good line was withdrawn together with the bad
// one.
TEST_P(VouchTempTest, AVoucherThatFailsHalfWayLeavesNoLine) {
  const QString t = VouchTemp::TableName();
  if (set->acc().Engine() != QLatin1String("QSQLITE")) {
    // PostgreSQL triggers call a function; created in pg_temp it belongs to this session and goes
    // away with it.
    conn().Execute(QStringLiteral("CREATE FUNCTION pg_temp.refuse_line() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$BEGIN IF NEW.ccode = '1001' THEN RAISE EXCEPTION 'injected'; END IF; "
                                  "RETURN NEW; END$$"));
    conn().Execute(QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                  "pg_temp.refuse_line()")
                       .arg(t));
  } else {
    // In SQLite, ABORT undoes just the failing statement and keeps the transaction open, so a line
    // stored by an earlier statement would stay unless AddVoucher rolls it back.
    conn().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse_line BEFORE INSERT ON %1 WHEN NEW.ccode = '1001' "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                       .arg(t));
  }
  EXPECT_THROW(table->AddVoucher({Line("660201", 10, 0), Line("1001", 0, 10)}), DbError);
  EXPECT_EQ(table->RowCount(), 0);
}

TEST_P(VouchTempTest, LinesOfDifferentVouchersOrWithoutKeysAreRefused) {
  EXPECT_THROW(table->AddVoucher({Line("660201", 10, 0), Line("1001", 0, 10, QStringLiteral("0002"))}),
               std::invalid_argument);
  // Line() fills in number 0001 by default, so the key has to be cleared by hand.
  GeneratedLine bare = Line("1001", 1, 0);
  bare.coutno_id.clear();
  EXPECT_THROW(table->AddVoucher({bare}), std::invalid_argument);
  EXPECT_EQ(table->RowCount(), 0);
}

TEST_P(VouchTempTest, HandOverStoresTheSavedVouchersAndMarksTheirRows) {
  GeneratedLine dept = Line("660201", 40, 0);
  dept.cdept_id = QStringLiteral("01");
  table->AddVoucher({dept, Line("1001", 0, 40)});
  table->AddVoucher({Line("4001", 5, 0, QStringLiteral("0002")), Line("1001", 0, 5, QStringLiteral("0002"))});
  // The user saves every voucher in the component's window.
  QString seenTable;
  PzBatchSave::Result saved;
  // The callback takes the place of the window and saves straight away. It captures locals by
  // reference, so it must be unregistered before they go out of scope.
  clsPZ::RegisterWindow(PzMode::Transfer, [&seenTable, &saved](clsPZ& pz, VoucherTask& task) {
    seenTable = task.OutTableName;
    saved = PzBatchSave(*pz.zzSys(), pz.Messages(), task).Run();
  });
  RecordingReporter reporter;
  VoucherMessages messages(reporter);
  GrantAll login;
  EXPECT_TRUE(table->HandOver(QStringLiteral("GL1502"), login, messages));
  clsPZ::UnregisterWindow(PzMode::Transfer);

  EXPECT_EQ(seenTable, VouchTemp::TableName());
  EXPECT_EQ(saved.generated, 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 3 AND ccode = '660201' AND "
                                 "cdept_id = '01'")),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ino_id) FROM GL_accvouch WHERE iperiod = 3")), 2);
  // Account 1001 occurs in both vouchers, with credits of 40 and 5; the amount singles out the
  // first one.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 3 AND ccode = '1001' AND "
                                 "mc = ?"),
                  {Money::FromYuan(40)}),
            1);
  // Every line is marked, not one per voucher: two vouchers of two lines make 4.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + VouchTemp::TableName() +
                  QStringLiteral(" WHERE iflag = 1 AND ino_id IS NOT NULL")),
            4);
}

TEST_P(VouchTempTest, AnEmptyTableIsNotHandedOver) {
  bool shown = false;
  // A window is registered so that `shown` staying false means it was not opened, rather than that
  // there was none to open.
  clsPZ::RegisterWindow(PzMode::Transfer, [&shown](clsPZ&, VoucherTask&) { shown = true; });
  RecordingReporter reporter;
  VoucherMessages messages(reporter);
  GrantAll login;
  EXPECT_FALSE(table->HandOver(QStringLiteral("GL1502"), login, messages));
  clsPZ::UnregisterWindow(PzMode::Transfer);
  EXPECT_FALSE(shown);
}

INSTANTIATE_TEST_SUITE_P(Engines, VouchTempTest, kTestEngines, TestEngineName);

// A computed amount is rounded once, to fen, halves away from zero; what a
// line cannot carry is refused, never clipped.
TEST(VouchTempAmount, ComputedAmountsAreRoundedOnceHalfAwayFromZero) {
  // `units` counts ten-thousandths of a yuan: 0.005 rounds to 0.01 yuan, which is 100 units, and
  // 1.2349 rounds to 1.23, which is 12300.
  struct Case {
    double value;
    bool ok;
    qint64 units;
  };
  // The pair around the limit differs by one fen: 9999999999999.99 is the largest amount accepted,
  // and 10000000000000.0 is already refused.
  const Case cases[] = {
      {0.005, true, 100},
      {-0.005, true, -100},
      {1.2349, true, 12300},
      {-2.5, true, -25000},
      {0.004, true, 0},
      {9999999999999.99, true, AmountLimits::kLineMaxUnits},
      {10000000000000.0, false, 0},
      {-1e15, false, 0},
      {std::numeric_limits<double>::quiet_NaN(), false, 0},
      {std::numeric_limits<double>::infinity(), false, 0},
  };
  for (const Case& c : cases) {
    // Starts from 7, which is no whole number of fen and so no possible result; finding it again
    // shows that a refusal leaves the target unchanged.
    Money m = Money::FromUnits(7);
    EXPECT_EQ(VouchTemp::Amount(c.value, m), c.ok) << c.value;
    EXPECT_EQ(m.Units(), c.ok ? c.units : 7) << c.value;
  }
}

}  // namespace
