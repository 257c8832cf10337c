// Expansion of the detail ledger by counter account: a line alone on its
// account and its side becomes one row per line on the other side, each
// carrying the balance; a line that shares its side stays one row.
#include "BooksFixture.h"
#include "books/BookColumns.h"
#include "books/CounterExpand.h"

namespace bookstest {
namespace {

using namespace books;

class CounterExpandTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
    // One debit of 300 on 1403 against credits of 100 on 2202 and 200 on 4001.
    AddVoucher(2, QStringLiteral("转"),
               {{.code = QStringLiteral("1403"), .md = 300, .digest = QStringLiteral("投入材料"),
                 .counter = QStringLiteral("2202,4001")},
                {.code = QStringLiteral("2202"), .mc = 100, .digest = QStringLiteral("欠款"),
                 .counter = QStringLiteral("1403")},
                {.code = QStringLiteral("4001"), .mc = 200, .digest = QStringLiteral("投资"),
                 .counter = QStringLiteral("1403")}},
               QStringLiteral("2025-02-10"));
    Post(2);
  }
  std::vector<BookRow> Expanded(const QString& code) {
    BookCondition c;
    c.codeFrom = c.codeTo = code;
    c.monthFrom = c.monthTo = 2;
    CollectSink rows;
    CounterExpandSink expand(rows, conn(), c);
    const BookResult r = RunBook(conn(), c, expand);
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    return rows.rows;
  }
};

TEST_P(CounterExpandTest, ALineAloneOnItsSideBecomesOneRowPerCounterLine) {
  const std::vector<BookRow> rows = Expanded(QStringLiteral("1403"));
  EXPECT_EQ(RowsText(rows),
            QStringLiteral(
                "OPEN 1403 2 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1200.00/0.00/12.00\n"
                "LINE 1403 2 | 02-10 转1 1403 | 欠款 | D 100.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "1300.00/0.00/12.00\n"
                "LINE 1403 2 | 02-10 转1 1403 | 投资 | D 200.00/0.00/0.00 C 0.00/0.00/0.00 | 借 "
                "1500.00/0.00/12.00\n"
                "MON  1403 2 |  | 本月合计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1500.00/0.00/12.00\n"
                "YEAR 1403 2 |  | 本年累计 | D 500.00/0.00/2.00 C 0.00/0.00/0.00 | 借 1500.00/0.00/12.00"));
  const BookStyle style = StyleOf(Env());
  EXPECT_EQ(DetailCell(rows[1], detail::kCounter, style), QStringLiteral("应付账款(2202)"));
  EXPECT_EQ(DetailCell(rows[2], detail::kCounter, style), QStringLiteral("实收资本(4001)"));
}

TEST_P(CounterExpandTest, ALineSharingItsSideStaysOneRowWithItsOwnCounterText) {
  const std::vector<BookRow> rows = Expanded(QStringLiteral("2202"));
  ASSERT_EQ(rows.size(), 3u);  // no opening: the line and the two totals
  EXPECT_EQ(rows[0].kind, RowKind::Line);
  EXPECT_EQ(rows[0].digest, QStringLiteral("欠款"));
  EXPECT_EQ(rows[0].credit.amount, Money::FromDouble(100, 2));
}

// A counter line that names no counter account of its own (ccode_equal
// null) shows an empty counter cell; the journal's expansion follows the
// same stage as the detail ledger's.
TEST_P(CounterExpandTest, ACounterLineWithoutCounterAccountsShowsNoneAndJournalsExpandAlike) {
  AddVoucher(2, QStringLiteral("转"),
             {{.code = QStringLiteral("1403"), .md = 50, .digest = QStringLiteral("盘盈")},
              {.code = QStringLiteral("4001"), .mc = 50, .digest = QStringLiteral("盘盈入账")}},
             QStringLiteral("2025-02-20"));
  Post(2);
  const std::vector<BookRow> rows = Expanded(QStringLiteral("1403"));
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[3].digest, QStringLiteral("盘盈入账"));
  EXPECT_TRUE(rows[3].counterLine);
  EXPECT_EQ(rows[3].counter, QString());
  EXPECT_EQ(rows[3].debit.amount, Money::FromYuan(50));

  // The same lines through the engine's flag, as journals and detail
  // ledgers ask for them: one stage, the same rows.
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("1403");
  c.monthFrom = c.monthTo = 2;
  c.expandCounter = true;
  CollectSink flagged;
  ASSERT_TRUE(RunBook(conn(), c, flagged).IsComplete());
  EXPECT_EQ(RowsText(flagged.rows), RowsText(rows));
}

// The counter rows of a line follow the voucher's own order of its lines,
// not the order of their codes nor the order the engine found them in: the
// lines of the vouchers are read unordered and put in order by the stage.
TEST_P(CounterExpandTest, CounterRowsFollowTheVouchersOrderOfLinesNotTheirCodes) {
  AddVoucher(2, QStringLiteral("转"),
             {{.code = QStringLiteral("1403"), .md = 90, .digest = QStringLiteral("再投入")},
              {.code = QStringLiteral("4001"), .mc = 40, .digest = QStringLiteral("投资二")},
              {.code = QStringLiteral("2202"), .mc = 30, .digest = QStringLiteral("欠款二")},
              {.code = QStringLiteral("4001"), .mc = 20, .digest = QStringLiteral("投资三")}},
             QStringLiteral("2025-02-15"));
  // A later voucher without a line of 1403 adds nothing to its ledger.
  AddVoucher(2, QStringLiteral("转"),
             {{.code = QStringLiteral("2202"), .md = 5, .digest = QStringLiteral("还款")},
              {.code = QStringLiteral("4001"), .mc = 5, .digest = QStringLiteral("还款")}},
             QStringLiteral("2025-02-16"));
  Post(2);
  const std::vector<BookRow> rows = Expanded(QStringLiteral("1403"));
  QStringList lines;
  for (const BookRow& r : rows)
    if (r.kind == RowKind::Line)
      lines << QStringLiteral("%1 %2 %3 %4").arg(r.digest, r.debit.amount.Format(), r.dir, r.balance.amount.Format());
  EXPECT_EQ(lines.join(QLatin1Char('\n')), QStringLiteral("欠款 100.00 借 1300.00\n"
                                                         "投资 200.00 借 1500.00\n"
                                                         "投资二 40.00 借 1540.00\n"
                                                         "欠款二 30.00 借 1570.00\n"
                                                         "投资三 20.00 借 1590.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CounterExpandTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
