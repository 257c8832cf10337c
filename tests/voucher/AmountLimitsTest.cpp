// Amounts beyond what a voucher line or a month can carry: refused with the
// same words at the amount cell, the validator, the store and the batch save
// of outside vouchers, before anything is written or a number is taken, so
// that no stored month overflows the posting's sums.
#include <gtest/gtest.h>

#include "VoucherFixture.h"
#include "outside/AmountLimits.h"
#include "voucher/BillCells.h"
#include "voucher/PzBatchSave.h"
#include "voucher/VoucherLimits.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherValidator.h"

namespace {

const Money kAtLimit = Money::FromUnits(AmountLimits::kLineMaxUnits);
const Money kOverLimit = Money::FromUnits(AmountLimits::kLineMaxUnits + 100);  // one fen more

QString LineRefusal(int entry) {
  return QStringLiteral("第 %1 条分录: 金额超出范围：一条分录的金额不能超过9999999999999.99").arg(entry);
}

// `n` debit lines of `each` on 1001 and as many credit lines on 6001.
QList<VoucherEntry> Balanced(int n, Money each) {
  QList<VoucherEntry> out;
  for (int i = 0; i < n; ++i) out << VoucherTest::Entry(QStringLiteral("1001"), each, Money());
  for (int i = 0; i < n; ++i) out << VoucherTest::Entry(QStringLiteral("6001"), Money(), each);
  return out;
}

// A voucher as large as a month can hold: three lines a side at the line
// limit and the 0.03 left of the month's limit.
QList<VoucherEntry> FullMonth() {
  const Money rest = Money::FromUnits(AmountLimits::kMonthMaxUnits - 3 * AmountLimits::kLineMaxUnits);
  return Balanced(3, kAtLimit) + Balanced(1, rest);
}

TEST(AmountLimits, EveryAmountSideOfALineAndEverySideTotalOfAVoucherIsChecked) {
  auto entry = [](Money md, Money mc, Money mdF = {}, Money mcF = {}) {
    VoucherEntry e = VoucherTest::Entry(QStringLiteral("1001"), md, mc);
    e.md_f = mdF;
    e.mc_f = mcF;
    return e;
  };
  const Money fen = Money::FromFen(1);
  struct Case {
    const char* name;
    QList<VoucherEntry> entries;
    QString refusal;
  };
  const Case cases[] = {
      {"every side at the limit", {entry(kAtLimit, {}, kAtLimit), entry({}, -kAtLimit, {}, -kAtLimit)}, {}},
      {"a debit one fen over", {entry(kAtLimit + fen, {})}, LineRefusal(1)},
      {"a negative credit one fen over", {entry(fen, {}), entry({}, -(kAtLimit + fen))}, LineRefusal(2)},
      {"a foreign debit over", {entry(fen, {}, kOverLimit)}, LineRefusal(1)},
      {"a foreign credit over", {entry({}, fen, {}, -kOverLimit)}, LineRefusal(1)},
      {"the largest amount Money holds", {entry(Money::FromUnits(INT64_MAX), {})}, LineRefusal(1)},
      {"a month's worth on each side", FullMonth(), {}},
      {"one fen past a month's worth", FullMonth() << entry(Money::FromFen(1), {}),
       QStringLiteral("金额超出范围：凭证的借方金额合计超过一个月可记录的30000000000000.00")},
      // Red lines count by their size: they fill the month as much as black ones.
      {"negative credits past the month",
       Balanced(3, kAtLimit) << entry(kAtLimit, {}) << entry({}, -kAtLimit),
       QStringLiteral("金额超出范围：凭证的借方金额合计超过一个月可记录的30000000000000.00")},
      // A sum beyond the int64 range once added: refused, never overflowed.
      {"a hundred lines a side at the limit", Balanced(100, kAtLimit),
       QStringLiteral("金额超出范围：凭证的借方金额合计超过一个月可记录的30000000000000.00")},
  };
  for (const Case& c : cases) {
    Voucher v;
    v.entries = c.entries;
    EXPECT_EQ(VoucherLimits::CheckAmounts(v), c.refusal) << c.name;
  }
}

TEST(AmountLimits, TheAmountCellKeepsAnAmountNoLineCanCarry) {
  struct Case {
    const char* name;
    bool debitSide;
    bool foreignCell;
    Money typed;
    double rate;
    bool accepted;
  };
  const Case cases[] = {
      {"a debit at the limit", true, false, kAtLimit, 0, true},
      {"a debit one fen over", true, false, kOverLimit, 0, false},
      {"a credit over, negative", false, false, -kOverLimit, 0, false},
      {"a foreign amount over", true, true, kOverLimit, 0, false},
      // The home amount computed from the foreign amount is over the limit.
      {"a foreign amount whose home amount is over", true, true, kAtLimit, 7.0, false},
      {"a foreign amount whose home amount is beyond any Money", true, true, kAtLimit, 1e6, false},
  };
  for (const Case& c : cases) {
    RecordingMessages msg;
    BillCells::EntryFigures e;
    BillCells::LeaveContext ctx;
    ctx.newLine = true;
    ctx.hasCurrency = c.foreignCell;
    ctx.exch.CalcByMul = true;
    BillCells::LeaveAnswer answer;
    if (c.foreignCell) {
      e.foreign = c.typed;
      e.rate = c.rate;
      answer = BillCells::LeaveForeignCell(e, ctx, msg);
    } else {
      (c.debitSide ? e.debit : e.credit) = c.typed;
      answer = BillCells::LeaveAmountCell(e, c.debitSide, ctx, msg);
    }
    EXPECT_EQ(answer.accepted, c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_TRUE(msg.shown.isEmpty()) << c.name;
      EXPECT_EQ(c.debitSide ? e.md : e.mc, c.typed) << c.name;
    } else {
      EXPECT_EQ(msg.shown,
                QStringList{QStringLiteral("金额超出范围：一条分录的金额不能超过9999999999999.99")})
          << c.name;
      EXPECT_TRUE(e.md.IsZero() && e.mc.IsZero()) << c.name;  // nothing taken into the entry
    }
  }
}

class AmountLimitsStoreTest : public VoucherEngineTest {
 protected:
  Money Stored(const char* column, int period) {
    return Money::FromDb(conn_.Scalar(QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) FROM "
                                                     "GL_accvouch WHERE iperiod = ?")
                                          .arg(QLatin1String(column)),
                                      {period}));
  }
};
INSTANTIATE_TEST_SUITE_P(Engines, AmountLimitsStoreTest, kTestEngines, TestEngineName);

// The validator and the store both refuse, with the entry named, before
// any total is taken (a hundred lines at the limit used to overflow the
// balance check) and before a number is taken.
TEST_P(AmountLimitsStoreTest, ALineOverTheLimitIsRefusedBeforeANumberIsTaken) {
  struct Case {
    const char* name;
    QList<VoucherEntry> entries;
    QString refusal;
  };
  const Case cases[] = {
      {"one fen over on a balanced voucher",
       {Entry(QStringLiteral("1001"), kOverLimit, Money()),
        Entry(QStringLiteral("6001"), Money(), kOverLimit)},
       LineRefusal(1)},
      {"a hundred lines a side at the limit", Balanced(100, kAtLimit),
       QStringLiteral("金额超出范围：凭证的借方金额合计超过一个月可记录的30000000000000.00")},
  };
  for (const Case& c : cases) {
    Voucher v = NewVoucher();
    v.entries = c.entries;
    msg_.shown.clear();
    VoucherValidator check(*env_, msg_, task_);
    EXPECT_FALSE(check.PzValid(v)) << c.name;
    EXPECT_EQ(msg_.Last(), c.refusal) << c.name;
    EXPECT_FALSE(check.CPPzValid(v)) << c.name;

    msg_.shown.clear();
    env_->lockNoCalls.clear();
    task_.EditState = EditMode::New;
    VoucherStore store(*env_, msg_, task_);
    EXPECT_FALSE(store.SavePz(v)) << c.name;
    EXPECT_EQ(msg_.shown, QStringList{c.refusal}) << c.name;
    EXPECT_TRUE(env_->lockNoCalls.isEmpty()) << c.name;
  }
  // One entry checked alone from the bill names no entry.
  Voucher v = NewVoucher();
  VoucherEntry big = Entry(QStringLiteral("1001"), kOverLimit, Money());
  msg_.shown.clear();
  int fault = -1;
  EXPECT_FALSE(VoucherValidator(*env_, msg_, task_).FlValid(big, v.head, 1, true, &fault));
  EXPECT_EQ(msg_.Last(), QStringLiteral("金额超出范围：一条分录的金额不能超过9999999999999.99"));
  EXPECT_EQ(fault, 4);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

// A month holds three lines a side at the line limit and 0.03: the voucher that
// would pass it is refused whole, in the month it falls in only, and a
// changed voucher of a full month counts without its own old lines.
TEST_P(AmountLimitsStoreTest, AMonthTakesNoMoreThanItsLimitOnEachSide) {
  Voucher full = NewVoucher();
  full.entries = FullMonth();
  task_.EditState = EditMode::New;
  ASSERT_TRUE(VoucherStore(*env_, msg_, task_).SavePz(full)) << msg_.Last().toStdString();
  EXPECT_EQ(Stored("md", 3), Money::FromUnits(AmountLimits::kMonthMaxUnits));
  EXPECT_EQ(Stored("mc", 3), Money::FromUnits(AmountLimits::kMonthMaxUnits));

  Voucher more = NewVoucher();
  more.entries = {Entry(QStringLiteral("1001"), Money::FromFen(1), Money()),
                  Entry(QStringLiteral("6001"), Money(), Money::FromFen(1))};
  task_.EditState = EditMode::New;
  msg_.shown.clear();
  EXPECT_FALSE(VoucherStore(*env_, msg_, task_).SavePz(more));
  EXPECT_EQ(msg_.shown, QStringList{QStringLiteral(
                            "3月的凭证借方金额合计将超过一个月可记录的30000000000000.00，本凭证未保存")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 8);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = 2")), 0);

  // The next month has its own room.
  more.head.dbill_date = QStringLiteral("2026.04.02");
  more.head.iperiod = 4;
  task_.EditState = EditMode::New;
  msg_.shown.clear();
  EXPECT_TRUE(VoucherStore(*env_, msg_, task_).SavePz(more)) << msg_.Last().toStdString();
  EXPECT_EQ(Stored("md", 4), Money::FromFen(1));

  // The full voucher changed (a digest) is stored again in its full month.
  full.entries[0].cdigest = QStringLiteral("改过的摘要");
  task_.EditState = EditMode::Changed;
  msg_.shown.clear();
  EXPECT_TRUE(VoucherStore(*env_, msg_, task_).SavePz(full)) << msg_.Last().toStdString();
  EXPECT_EQ(Stored("md", 3), Money::FromUnits(AmountLimits::kMonthMaxUnits));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE cdigest = '改过的摘要'")), 1);
}

class AmountLimitsBatchTest : public AmountLimitsStoreTest {
 protected:
  void SetUp() override {
    AmountLimitsStoreTest::SetUp();
    if (IsSkipped()) return;
    conn_.Execute(QStringLiteral("CREATE TABLE OutVouch AS SELECT * FROM GL_accvouch WHERE 1 = 0"));
    task_.PzState = PzMode::OutsideFill;
    task_.EditState = EditMode::OutsideShown;
    task_.CurSysName = QStringLiteral("AR");
    task_.OutTableName = QStringLiteral("OutVouch");
  }
  void OutsideLine(const QString& no, int inid, const QString& code, Money md, Money mc) {
    conn_.Execute(
        QStringLiteral(
            "INSERT INTO OutVouch (coutsysname, ioutperiod, coutsign, coutno_id, inid, doutbilldate, "
            "csign, cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, idoc) VALUES ('AR', 3, "
            "'XS', ?, ?, '2026-03-05', '记', 'demo', '销售', ?, ?, ?, 0, 0, 0, 0, 1)"),
        {no, inid, code, md.ToDb(), mc.ToDb()});
  }
};
INSTANTIATE_TEST_SUITE_P(Engines, AmountLimitsBatchTest, kTestEngines, TestEngineName);

// Another system's voucher with an amount no line can carry stays waiting,
// in the batch (counted failed) and one by one (with the refusal).
TEST_P(AmountLimitsBatchTest, AnOutsideVoucherOverTheLimitStaysWaiting) {
  OutsideLine(QStringLiteral("001"), 1, QStringLiteral("1001"), kOverLimit, Money());
  OutsideLine(QStringLiteral("001"), 2, QStringLiteral("6001"), Money(), kOverLimit);
  OutsideLine(QStringLiteral("002"), 1, QStringLiteral("1001"), kAtLimit, Money());
  OutsideLine(QStringLiteral("002"), 2, QStringLiteral("6001"), Money(), kAtLimit);
  PzBatchSave batch(*env_, msg_, task_);
  const PzBatchSave::Result r = batch.Run();
  EXPECT_EQ(r.generated, 1);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE md = ?"), {kAtLimit.ToDb()}), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2);

  VouchHead h;
  h.coutsysname = QStringLiteral("AR");
  h.ioutperiod = h.iperiod = 3;
  h.coutsign = QStringLiteral("XS");
  h.coutno_id = QStringLiteral("001");
  h.csign = QStringLiteral("记");
  msg_.shown.clear();
  EXPECT_FALSE(batch.GenerateShown(h, true));
  EXPECT_EQ(msg_.shown, QStringList{LineRefusal(1)});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2);
  EXPECT_EQ(batch.WaitingVouchers().size(), 1);
}

}  // namespace
