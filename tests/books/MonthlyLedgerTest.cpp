// The monthly comprehensive detail ledger over the fixture year: each end
// account month by month with its own opening, the upper accounts' summary
// rows summed from the end accounts below them, the month net on each
// account's own side, a later first month, unposted lines, a range without
// end accounts, a stop, and the window's monthly mode with its refusals.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "BooksFixture.h"
#include "books/MonthlyLedger.h"
#include "books/ui/frmMxz.h"
#include "support/MessageRecorder.h"
#include "support/ProgramLogin.h"

namespace bookstest {
namespace {

using namespace books;

// Runs the monthly ledger against a ledger year prepared in SetUp and compares the rows it sends
// with expected text, down to the order of accounts and months. Conditions are built by Top,
// passed through RunMonthlyLedger into a CollectSink, and flattened by RowsText into one line per
// row; some tests read the sink directly. Later tests drive the same ledger through the condition
// dialog and the window, which takes over ownership of the dialog. Expected figures depend on the
// fixture year, so a changed voucher there shifts totals, carried balances and row counts in
// several tests at once.
class MonthlyLedgerTest : public BooksTest {
 protected:
  // A skip raised in the base SetUp only returns from that function, so the derived one has to
  // test for it itself; otherwise it would go on filling a database that was never set up.
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }
  // Returns the rows alone, so a test that also cares about how the run ended passes a result
  // pointer. A refused run gives an empty text here, which looks like a ledger with no rows until
  // the status is read.
  QString Monthly(const MonthlyCondition& c, BookResult* result = nullptr) {
    CollectSink sink;
    const BookResult r = RunMonthlyLedger(conn(), c, sink);
    if (result) *result = r;
    return RowsText(sink.rows);
  }
  // Only the first-level account and the months are set, January to March unless given. Code
  // range, first grade, rights user and unposted lines keep the defaults of MonthlyCondition, and
  // tests change them on the returned copy.
  static MonthlyCondition Top(const QString& top, int m1 = 1, int m2 = 3) {
    MonthlyCondition c;
    c.topAccount = top;
    c.monthFrom = m1;
    c.monthTo = m2;
    return c;
  }
};

// The 16 rows divide into 8 for 6602, 5 for 660201 and 3 for 660202. An upper account prints its
// month and year totals even for a month without movement, as February's zero net shows, while an
// end account without lines prints just its opening. The upper March balance is the sum of those
// below: 50.00 + 300.00 = 350.00.
TEST_P(MonthlyLedgerTest, UpperAccountSumsItsEndAccountsEveryMonthAndEndAccountsShowTheirOwnMonths) {
  BookResult r;
  EXPECT_EQ(
      Monthly(Top(QStringLiteral("6602")), &r),
      QStringLiteral(
          // 6602 has no opening; its totals come every month, the
          // balance carried into February and March opens them.
          "MON  6602 1 |  | 本月合计(月净额：50.00) | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "50.00/0.00/0.00\n"
          "YEAR 6602 1 |  | 本年累计 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "OPEN 6602 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "MON  6602 2 |  | 本月合计(月净额：0) | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "YEAR 6602 2 |  | 本年累计 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "OPEN 6602 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "MON  6602 3 |  | 本月合计(月净额：300.00) | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "350.00/0.00/0.00\n"
          "YEAR 6602 3 |  | 本年累计 | D 350.00/0.00/0.00 C 0.00/0.00/0.00 | 借 350.00/0.00/0.00\n"
          // 660201: lines in January only; later months show only
          // their opening.
          "LINE 660201 1 | 01-20 付2 660201 | 买文具 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "50.00/0.00/0.00\n"
          "MON  660201 1 |  | 本月合计(月净额：50.00) | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "50.00/0.00/0.00\n"
          "YEAR 660201 1 |  | 本年累计 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "OPEN 660201 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          "OPEN 660201 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
          // 660202: nothing before March, no row before its line.
          "LINE 660202 3 | 03-08 转2 660202 | 领料 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "300.00/0.00/0.00\n"
          "MON  660202 3 |  | 本月合计(月净额：300.00) | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
          "300.00/0.00/0.00\n"
          "YEAR 660202 3 |  | 本年累计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00"));
  // The text alone cannot tell a finished run from one cut off after its last row, so the status
  // is checked as well.
  EXPECT_TRUE(r.IsComplete());
}

TEST_P(MonthlyLedgerTest, OpeningsCarryOverYearStartAndAnUpperAccountKeepsOnlyItsOwnCurrency) {
  // 1002 keeps no currency: the dollar figures of 100202 stay in its own rows.
  // In March debit equals credit on 1002, so its net reads 0.
  const QString rows = Monthly(Top(QStringLiteral("1002")));
  const QStringList lines = rows.split(QLatin1Char('\n'));
  // The three accounts, 1002, 100201 and 100202, give nine rows each and start at indexes 0, 9 and
  // 18. The fixed indexes below hold only with this count, so the test ends here if it differs.
  ASSERT_EQ(lines.size(), 9 + 9 + 9) << rows.toStdString();
  EXPECT_EQ(
      lines[0],
      QStringLiteral("OPEN 1002 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2000.00/0.00/0.00"));
  // The opening of 2000.00 plus 300.00 debit less 200.00 credit gives 2100.00, and the net is the
  // difference of the two sides, 100.00.
  EXPECT_EQ(lines[1], QStringLiteral("MON  1002 1 |  | 本月合计(月净额：100.00) | D 300.00/0.00/0.00 C "
                                     "200.00/0.00/0.00 | 借 2100.00/0.00/0.00"));
  // The 1400.00 on both sides is credited to 100201 and debited to 100202, so it moves money below
  // 1002 without changing its balance.
  EXPECT_EQ(lines[7], QStringLiteral("MON  1002 3 |  | 本月合计(月净额：0) | D 1400.00/0.00/0.00 C "
                                     "1400.00/0.00/0.00 | 借 2100.00/0.00/0.00"));
  // Year totals add up the movements without the opening: 300.00 + 1400.00 = 1700.00 debit and
  // 200.00 + 1400.00 = 1600.00 credit. The balance does include it: 2000.00 + 1700.00 - 1600.00 =
  // 2100.00.
  EXPECT_EQ(
      lines[8],
      QStringLiteral(
          "YEAR 1002 3 |  | 本年累计 | D 1700.00/0.00/0.00 C 1600.00/0.00/0.00 | 借 2100.00/0.00/0.00"));
  // A debit account whose credit exceeds its debit nets below zero.
  EXPECT_EQ(lines[16], QStringLiteral("MON  100201 3 |  | 本月合计(月净额：-1,400.00) | D 0.00/0.00/0.00 C "
                                      "1400.00/0.00/0.00 | 借 200.00/0.00/0.00"));
  EXPECT_EQ(lines[18],
            QStringLiteral(
                "OPEN 100202 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 700.00/100.00/0.00"));
  // January's credit of 200.00, worth 28.00 in dollars, lowers both figures side by side: 700.00 -
  // 200.00 = 500.00 and 100.00 - 28.00 = 72.00.
  EXPECT_EQ(lines[22],
            QStringLiteral(
                "OPEN 100202 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 500.00/72.00/0.00"));
  // Both figures run on to the end: 500.00 + 1400.00 = 1900.00 and 72.00 + 200.00 = 272.00. The
  // same 1400.00 appears on 1002 with a zero dollar figure.
  EXPECT_EQ(lines[26], QStringLiteral("YEAR 100202 3 |  | 本年累计 | D 1400.00/200.00/0.00 C "
                                      "200.00/28.00/0.00 | 借 1900.00/272.00/0.00"));
}

// Two end accounts with 45.00 a month, one carrying 120.00 over from last
// year: January opens only the one whose balance brought in is not zero
// ("上年结转"); February and March open both with the balance after the
// month before. The upper account opens in January with the sum.
class MonthlyOpeningTest : public BooksTest {
 protected:
  // The opening is entered on the upper account and on its end account alike, so the stored
  // balances agree between the grades. 660202 deliberately gets none, which makes it the account
  // that must not open in January.
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    SetOpening(QStringLiteral("6602"), QStringLiteral("借"), 120);
    SetOpening(QStringLiteral("660201"), QStringLiteral("借"), 120);
    for (int p = 1; p <= 3; ++p) {
      // The two debits of 45.00 balance the credit of 90.00 on 1001. The month is padded to two
      // digits, so p = 1 gives 2025-01-15.
      AddVoucher(p, QStringLiteral("付"),
                 {{.code = QStringLiteral("660201"), .md = 45, .digest = QStringLiteral("办公费")},
                  {.code = QStringLiteral("660202"), .md = 45, .digest = QStringLiteral("差旅费")},
                  {.code = QStringLiteral("1001"), .mc = 90, .digest = QStringLiteral("付费用")}},
                 QStringLiteral("2025-%1-15").arg(p, 2, 10, QLatin1Char('0')));
      // Posted vouchers print their number plain, as in 付1; an unposted one would carry an
      // asterisk and not match the expected lines.
      Post(p);
    }
  }
};

// The balance of 6602 runs 120.00, 210.00, 300.00, 390.00, while its year debit runs 90.00,
// 180.00, 270.00 because the amount brought over is no movement of this year. At the end the
// accounts below agree with it: 255.00 + 135.00 = 390.00.
TEST_P(MonthlyOpeningTest, JanuaryOpensTheAccountsThatBringABalanceAndLaterMonthsTheirCarriedBalance) {
  MonthlyCondition c;
  c.topAccount = QStringLiteral("6602");
  c.monthFrom = 1;
  c.monthTo = 3;
  CollectSink sink;
  const BookResult r = RunMonthlyLedger(conn(), c, sink);
  ASSERT_TRUE(r.IsComplete()) << r.message.toStdString();
  EXPECT_EQ(RowsText(sink.rows),
            QStringLiteral(
                // 6602 opens in January with what 660201 brings.
                "OPEN 6602 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 120.00/0.00/0.00\n"
                "MON  6602 1 |  | 本月合计(月净额：90.00) | D 90.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "210.00/0.00/0.00\n"
                "YEAR 6602 1 |  | 本年累计 | D 90.00/0.00/0.00 C 0.00/0.00/0.00 | 借 210.00/0.00/0.00\n"
                "OPEN 6602 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 210.00/0.00/0.00\n"
                "MON  6602 2 |  | 本月合计(月净额：90.00) | D 90.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "300.00/0.00/0.00\n"
                "YEAR 6602 2 |  | 本年累计 | D 180.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "OPEN 6602 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "MON  6602 3 |  | 本月合计(月净额：90.00) | D 90.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "390.00/0.00/0.00\n"
                "YEAR 6602 3 |  | 本年累计 | D 270.00/0.00/0.00 C 0.00/0.00/0.00 | 借 390.00/0.00/0.00\n"
                // 660201 brings 120.00 over from last year.
                "OPEN 660201 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 120.00/0.00/0.00\n"
                "LINE 660201 1 | 01-15 付1 660201 | 办公费 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "165.00/0.00/0.00\n"
                "MON  660201 1 |  | 本月合计(月净额：45.00) | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "165.00/0.00/0.00\n"
                "YEAR 660201 1 |  | 本年累计 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 165.00/0.00/0.00\n"
                "OPEN 660201 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 165.00/0.00/0.00\n"
                "LINE 660201 2 | 02-15 付1 660201 | 办公费 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "210.00/0.00/0.00\n"
                "MON  660201 2 |  | 本月合计(月净额：45.00) | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "210.00/0.00/0.00\n"
                "YEAR 660201 2 |  | 本年累计 | D 90.00/0.00/0.00 C 0.00/0.00/0.00 | 借 210.00/0.00/0.00\n"
                "OPEN 660201 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 210.00/0.00/0.00\n"
                "LINE 660201 3 | 03-15 付1 660201 | 办公费 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "255.00/0.00/0.00\n"
                "MON  660201 3 |  | 本月合计(月净额：45.00) | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "255.00/0.00/0.00\n"
                "YEAR 660201 3 |  | 本年累计 | D 135.00/0.00/0.00 C 0.00/0.00/0.00 | 借 255.00/0.00/0.00\n"
                // 660202 brings nothing: no January opening; later months open
                // with the balance after the month before.
                "LINE 660202 1 | 01-15 付1 660202 | 差旅费 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "45.00/0.00/0.00\n"
                "MON  660202 1 |  | 本月合计(月净额：45.00) | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "45.00/0.00/0.00\n"
                "YEAR 660202 1 |  | 本年累计 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 45.00/0.00/0.00\n"
                "OPEN 660202 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 45.00/0.00/0.00\n"
                "LINE 660202 2 | 02-15 付1 660202 | 差旅费 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "90.00/0.00/0.00\n"
                "MON  660202 2 |  | 本月合计(月净额：45.00) | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "90.00/0.00/0.00\n"
                "YEAR 660202 2 |  | 本年累计 | D 90.00/0.00/0.00 C 0.00/0.00/0.00 | 借 90.00/0.00/0.00\n"
                "OPEN 660202 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 90.00/0.00/0.00\n"
                "LINE 660202 3 | 03-15 付1 660202 | 差旅费 | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "135.00/0.00/0.00\n"
                "MON  660202 3 |  | 本月合计(月净额：45.00) | D 45.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "135.00/0.00/0.00\n"
                "YEAR 660202 3 |  | 本年累计 | D 135.00/0.00/0.00 C 0.00/0.00/0.00 | 借 135.00/0.00/0.00"))
      << RowsText(sink.rows).toStdString();
}

// On an account with a credit balance the net is taken the other way round: 300.00 credit less
// 0.00 debit reads 300.00, where the debit rule would print it as negative.
TEST_P(MonthlyLedgerTest, ACreditAccountNetsCreditMinusDebit) {
  MonthlyCondition c = Top(QStringLiteral("6001"), 1, 1);
  EXPECT_EQ(Monthly(c),
            QStringLiteral(
                "LINE 6001 1 | 01-05 收1 6001 | 收货款 | D 0.00/0.00/0.00 C 300.00/0.00/0.00 | 贷 "
                "300.00/0.00/0.00\n"
                "MON  6001 1 |  | 本月合计(月净额：300.00) | D 0.00/0.00/0.00 C 300.00/0.00/0.00 | 贷 "
                "300.00/0.00/0.00\n"
                "YEAR 6001 1 |  | 本年累计 | D 0.00/0.00/0.00 C 300.00/0.00/0.00 | 贷 300.00/0.00/0.00"));
}

// Starting in March, the opening already holds January and February, and the year row still counts
// them: the 50.00 credit lies before the range, the 80.00 debit inside it. The opening is worded
// 期初余额, since 上年结转 belongs to January.
TEST_P(MonthlyLedgerTest, ALaterFirstMonthOpensWithTheBalanceAndCountsTheEarlierMonths) {
  MonthlyCondition c = Top(QStringLiteral("1001"), 3, 3);
  c.includeUnposted = true;
  EXPECT_EQ(Monthly(c),
            QStringLiteral(
                "OPEN 1001 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 450.00/0.00/0.00\n"
                "LINE 1001 3 | 03-25 收1* 1001 | 零星收入 | D 80.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "530.00/0.00/0.00\n"
                "MON  1001 3 |  | 本月合计(月净额：80.00) | D 80.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "530.00/0.00/0.00\n"
                "YEAR 1001 3 |  | 本年累计 | D 80.00/0.00/0.00 C 50.00/0.00/0.00 | 借 530.00/0.00/0.00"));
  // March's one line on 1001 is unposted. Without it the month has no movement, so the end account
  // falls back to its opening row and prints no totals.
  c.includeUnposted = false;
  EXPECT_EQ(
      Monthly(c),
      QStringLiteral("OPEN 1001 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 450.00/0.00/0.00"));
}

TEST_P(MonthlyLedgerTest, ARangeOfOneEndAccountHasNoUpperRowsBelowItsGrade) {
  MonthlyCondition c = Top(QStringLiteral("6602"));
  // The code range narrows the choice inside the first-level account, and a first grade of 2 keeps
  // 6602 itself out of the rows.
  c.codeFrom = c.codeTo = QStringLiteral("660202");
  c.firstGrade = 2;
  CollectSink sink;
  RunMonthlyLedger(conn(), c, sink);
  QStringList accounts;
  for (const BookRow& row : sink.rows) accounts << row.account;
  // The three rows are the March line, its month total and its year total; January and February
  // give nothing, as the account has neither balance nor lines there.
  EXPECT_EQ(accounts, (QStringList{"660202", "660202", "660202"}));
}

TEST_P(MonthlyLedgerTest, ARangeWithoutEndAccountsIsRefusedAndAStopIsIncomplete) {
  BookResult r;
  MonthlyCondition none = Top(QStringLiteral("9999"));
  // The refusal comes before any row is sent, and HasEndAccounts gives the same answer for the
  // same condition without running the ledger.
  EXPECT_EQ(Monthly(none, &r), QString());
  EXPECT_EQ(r.status, RunStatus::Failed);
  EXPECT_EQ(r.message, QStringLiteral("该范围内没有末级科目"));
  EXPECT_FALSE(HasEndAccounts(conn(), none));

  CollectSink sink;
  // The full ledger for 6602 has 16 rows, so stopping after 3 cuts it short for certain. The stop
  // must reach both the returned result and the one handed to the sink, and no further row may
  // follow it.
  sink.stopAfter = 3;
  const BookResult stopped = RunMonthlyLedger(conn(), Top(QStringLiteral("6602")), sink);
  EXPECT_EQ(stopped.status, RunStatus::Stopped);
  EXPECT_EQ(sink.finished.status, RunStatus::Stopped);
  EXPECT_EQ(sink.rows.size(), 3u);
}

TEST_P(MonthlyLedgerTest, RightsLeaveOutWhatTheOperatorMayNotQuery) {
  GrantAccount(QStringLiteral("clerk"), QStringLiteral("6602"));
  GrantAccount(QStringLiteral("clerk"), QStringLiteral("660201"));
  MonthlyCondition c = Top(QStringLiteral("6602"));
  c.rightsUser = QStringLiteral("clerk");
  // A range that is partly granted is reported as not fully granted, yet the ledger still runs and
  // leaves out 660202. The total of 6602 then falls from 350.00 to the 50.00 of 660201.
  EXPECT_FALSE(RangeGranted(conn(), c, c.rightsUser));
  const QString rows = Monthly(c);
  EXPECT_EQ(rows.count(QStringLiteral("660202")), 0);
  // The upper account sums only what the operator may see.
  EXPECT_TRUE(rows.contains(QStringLiteral("YEAR 6602 3 |  | 本年累计 | D 50.00/0.00/0.00")))
      << rows.toStdString();
  GrantAccount(QStringLiteral("clerk"), QStringLiteral("660202"));
  EXPECT_TRUE(RangeGranted(conn(), c, c.rightsUser));
  // The grants cover three codes, but just one of them is of the first grade, so the list holds a
  // single entry.
  const QList<AccountEntry> tops = FirstGradeAccounts(conn(), QStringLiteral("clerk"));
  ASSERT_EQ(tops.size(), 1);
  EXPECT_EQ(tops.first().code, QStringLiteral("6602"));
}

TEST_P(MonthlyLedgerTest, TheWindowShowsTheMonthlyLedgerAndTheDialogRefusesWhatItCannotShow) {
  MessageRecorder messages;
  auto cond = std::make_unique<frmMxzCond>(Env());
  frmMxzCond& dlg = *cond;
  QStringList asked;
  // Replacing the gate records which function is asked for and grants it, so this test needs no
  // login.
  dlg.gate = [&asked](const QString& id) {
    asked << id;
    return true;
  };
  dlg.optMonthly->setChecked(true);
  dlg.cboYjKm->setCurrentIndex(dlg.cboYjKm->findData(QStringLiteral("6602")));
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // The first pair spans two first-level accounts, 6602 and 1403. The second stays inside 6602 but
  // mixes a first-level code with a second-level one.
  const Case refused[] = {
      {"660201", "1403", "查询月份综合明细账时，所选科目必须属于同一个一级科目"},
      {"6602", "660202", "查询月份综合明细账时，所选下级科目必须级次相同"},
  };
  for (const Case& c : refused) {
    dlg.txtKm1->setText(QString::fromUtf8(c.from));
    dlg.txtKm2->setText(QString::fromUtf8(c.to));
    // Cleared per case so that the first text belongs to this refusal; value(0) gives an empty
    // string when no message came, which fails the comparison instead of reading past the list.
    messages.shown.clear();
    EXPECT_FALSE(dlg.Confirm()) << c.message;
    EXPECT_EQ(messages.Texts().value(0), QString::fromUtf8(c.message));
  }
  dlg.txtKm1->clear();
  dlg.txtKm2->clear();
  ASSERT_TRUE(dlg.Confirm());
  EXPECT_TRUE(dlg.Monthly());
  EXPECT_EQ(dlg.MonthlyCond().firstGrade, 1);
  ASSERT_TRUE(dlg.Confirm());
  // The two refused and two accepted confirmations together leave one entry.
  EXPECT_EQ(asked, QStringList{QStringLiteral("GL0306")});  // asked once per dialog
  // A saved monthly condition comes back with its mode and first-level account.
  dlg.AddCond();
  // A fresh dialog is filled from the stored items alone, so nothing can carry over from the first
  // one's controls.
  frmMxzCond again(Env());
  again.ApplyItems(Env().OpenSavedCond(QStringLiteral("ZMX"), QStringLiteral("条件1")));
  EXPECT_TRUE(again.optMonthly->isChecked());
  EXPECT_EQ(again.cboYjKm->currentData().toString(), QStringLiteral("6602"));

  // The window now owns the dialog, so cond is empty from here on.
  frmMxz w(Env(), std::move(cond));
  ASSERT_TRUE(w.Query());
  EXPECT_TRUE(w.IsMonthly());
  EXPECT_FALSE(w.cboKm->isEnabled());
  // The same 8 + 5 + 3 rows as in the text of the plain ledger run for 6602. Rows 0 and 1 are
  // January's totals, row 2 is the February opening, and row 8 is the first row of 660201, its
  // January line.
  ASSERT_EQ(w.Model().rowCount(), 16);
  // Every row names its account; an opening names its month.
  EXPECT_EQ(w.Model().Cell(2, detail::kCode), QStringLiteral("6602"));
  EXPECT_EQ(w.Model().Cell(2, detail::kMonth), QStringLiteral("02"));
  EXPECT_EQ(w.Model().Cell(1, detail::kCode), QStringLiteral("6602"));
  EXPECT_EQ(w.Model().Cell(8, detail::kName), QStringLiteral("  办公费"));
  EXPECT_EQ(w.Model().Cell(8, detail::kPeriod), QStringLiteral("01"));
  // A picture of the window for review.
  w.resize(1200, 500);
  // Events are processed so that layout and painting are done before the grab. The result of
  // saving is not checked, so the picture cannot fail the test.
  w.show();
  QApplication::processEvents();
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/books_monthly_ledger.png"));
}

// The monthly ledger's function is taken by the dialog's first monthly
// confirmation and given back when the dialog goes, once.
TEST_P(MonthlyLedgerTest, TheDialogGivesBackTheMonthlyFunctionItTook) {
  // The destructor logs out on every way out of the test, including the early return of a failed
  // ASSERT, so the login does not reach the next test.
  struct LogOutAtEnd {
    ~LogOutAtEnd() { programlogin::LogOut(); }
  } logOut;
  programlogin::LogIn(*set_, 3, 20);
  // A fatal failure inside a helper returns only from that helper, so it has to be looked for here
  // before the session is used.
  if (HasFatalFailure()) return;
  const QString id = QStringLiteral("GL0306");
  {
    // The inner block ends the dialog's life before the counts below are read. Its gate is left as
    // it is, so the function is really taken from the login session.
    frmMxzCond dlg(Env());
    dlg.optMonthly->setChecked(true);
    dlg.cboYjKm->setCurrentIndex(dlg.cboYjKm->findData(QStringLiteral("6602")));
    ASSERT_TRUE(dlg.Confirm());
    ASSERT_TRUE(dlg.Confirm());
    // Two confirmations still count as one holder, both in the session and in the list of held
    // tasks.
    EXPECT_EQ(ZwMain::gLoginSession->TaskHolders(id), 1);
    EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList{id});
  }
  EXPECT_EQ(ZwMain::gLoginSession->TaskHolders(id), 0);
  EXPECT_EQ(programlogin::HeldTasks(*set_), QStringList());
  // Zero shows that the dialog did not give back more than it had taken, which the holder count of
  // 0 alone would not reveal.
  EXPECT_EQ(ZwMain::gLoginSession->UnheldReleases(), 0);
}

// Parameterized tests run only through an instantiation, and one covers a single fixture class, so
// a new fixture in this file needs a line of its own.
INSTANTIATE_TEST_SUITE_P(Engines, MonthlyLedgerTest, kTestEngines, TestEngineName);
INSTANTIATE_TEST_SUITE_P(Engines, MonthlyOpeningTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
