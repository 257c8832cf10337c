// The largest year the voucher store lets in: every month as full as a
// month can be (three lines a side at the line limit and 0.03), posted month after
// month. The sums of the posting (in SQL, per account and for the parents,
// and in Money for the running balances) stay exact on both engines.
#include <limits>

#include "PostingFixture.h"
#include "outside/AmountLimits.h"

namespace {

class FullMonthPostingTest : public PostingEngineTest {};
INSTANTIATE_TEST_SUITE_P(Engines, FullMonthPostingTest, kTestEngines, TestEngineName);

// `months` full months of one side, as the balance rows show it.
QString Months(int months) { return Money::FromUnits(AmountLimits::kMonthMaxUnits * months).Format(2); }

const QString kPastTheRange = QStringLiteral(
    "本月凭证的金额合计或记账后的余额超出可记录的范围，不能记账：一条分录的金额不能超过9999999999999.99，"
    "一个月借方或贷方的金额合计不能超过30000000000000.00，一个科目的期初余额不能超过200000000000000.00。");

TEST_P(FullMonthPostingTest, TwelveFullMonthsPostWithExactBalances) {
  const double kLine = 9999999999999.99;
  ASSERT_EQ(Yuan(kLine).Units(), AmountLimits::kLineMaxUnits);
  ASSERT_EQ(AmountLimits::kMonthMaxUnits - 3 * AmountLimits::kLineMaxUnits, Yuan(0.03).Units());
  for (int month = 1; month <= 12; ++month) {
    QList<Line> voucher;
    for (const double amount : {kLine, kLine, kLine, 0.03}) {
      voucher << Line{.code = QStringLiteral("100201"), .md = amount};
      voucher << Line{.code = QStringLiteral("4001"), .mc = amount};
    }
    AddVoucher(month, QStringLiteral("转"), voucher);
  }
  for (int month = 1; month <= 12; ++month) {
    ASSERT_EQ(Post(month), jiz::PostResult::Posted) << month << ": " << reporter_.LastText().toStdString();
    CloseMonth(month);
  }
  const QString zero = QStringLiteral("0.00 0.00 0.00 0.00 | 0.00 0.00 0.00 0.00");
  const QString month = Months(1);
  struct Case {
    const char* code;
    int period;
    QString row;
  };
  const Case cases[] = {
      {"100201", 1, QStringLiteral("平 0.00 | %1 0.00 | 借 %1 | ").arg(month) + zero},
      {"100201", 12, QStringLiteral("借 %1 | %2 0.00 | 借 %3 | ").arg(Months(11), month, Months(12)) + zero},
      // The parent sums its children's lines in the same statement.
      {"1002", 12, QStringLiteral("借 %1 | %2 0.00 | 借 %3 | ").arg(Months(11), month, Months(12)) + zero},
      {"4001", 6, QStringLiteral("贷 %1 | 0.00 %2 | 贷 %3 | ").arg(Months(5), month, Months(6)) + zero},
      {"4001", 12, QStringLiteral("贷 %1 | 0.00 %2 | 贷 %3 | ").arg(Months(11), month, Months(12)) + zero},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AccsumRow(QString::fromLatin1(c.code), c.period), c.row) << c.code << "/" << c.period;
  EXPECT_EQ(Months(12), QStringLiteral("360000000000000.00"));
}

// A month stored before the limits held (here a hundred lines a side at the
// line limit, past the int64 range once summed) is refused by the posting
// in Chinese, with nothing written.
TEST_P(FullMonthPostingTest, AMonthPastTheRangeIsRefusedInChineseAndNothingIsWritten) {
  const double kLine = 9999999999999.99;
  QList<Line> voucher;
  for (int i = 0; i < 100; ++i) {
    voucher << Line{.code = QStringLiteral("100201"), .md = kLine};
    voucher << Line{.code = QStringLiteral("4001"), .mc = kLine};
  }
  AddVoucher(1, QStringLiteral("转"), voucher);
  const QString before = Snapshot();
  EXPECT_EQ(Post(1), jiz::PostResult::Failed);
  EXPECT_EQ(reporter_.LastText(), kPastTheRange);
  EXPECT_EQ(Snapshot(), before);
}

// An opening stored before the openings' limit held, with one month's line
// added, passes what a balance column holds. SQLite's integer arithmetic
// turned the closing into an approximate REAL (9.3e+18) and the posting
// said it was done; the server refused. Both refuse now, with nothing
// written: for the period's closing, and for a later month's closing when
// its own movements are carried onto the period's new one month by month.
TEST_P(FullMonthPostingTest, AnOpeningAndAMonthPastTheRangeAreRefusedInChineseAndNothingIsWritten) {
  const qint64 line = AmountLimits::kLineMaxUnits;
  const struct {
    const char* name;
    qint64 opening;   // of 1001 and 4001, in units
    bool laterMoves;  // month 3 of 1001 moved by one unit
  } cases[] = {
      {"920,000,000,000,000.00 and a line", 9'200'000'000'000'000'000LL, false},
      {"the same with a later month moved", 9'200'000'000'000'000'000LL, true},
      {"a closing at the top and a later month's unit", std::numeric_limits<qint64>::max() - line, true},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) TearDown(), SetUp();
    first = false;
    for (const char* code : {"1001", "4001"}) {
      SetOpening(QString::fromLatin1(code), code[0] == '1' ? QStringLiteral("借") : QStringLiteral("贷"), 1);
      conn().Execute(QStringLiteral("UPDATE GL_accsum SET mb = ?, me = ? WHERE ccode = ?"),
                     {c.opening, c.opening, QString::fromLatin1(code)});
    }
    if (c.laterMoves)
      conn().Execute(
          QStringLiteral("UPDATE GL_accsum SET md = 1, me = me + 1 WHERE ccode = '1001' AND iperiod = 3"));
    AddVoucher(1, QStringLiteral("记"),
               {Line{.code = QStringLiteral("1001"), .md = 9999999999999.99},
                Line{.code = QStringLiteral("6001"), .mc = 9999999999999.99}});
    const QString before = Snapshot();
    EXPECT_EQ(Post(1), jiz::PostResult::Failed);
    EXPECT_EQ(reporter_.LastText(), kPastTheRange);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toInt(), 0);
  }
}

}  // namespace
