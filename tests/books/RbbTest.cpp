// The daily reports over the fixture year: yesterday's balance from the
// month's opening and the month's earlier lines, the day's sums and counts,
// parents built from their end accounts, the grade range, accounts with a
// balance and no line, both kinds, currency rows, a stopped build, the
// refusals of the condition dialog and the daily sheet of one account.
#include "BooksFixture.h"
#include "books/Rbb.h"

namespace bookstest {
namespace {

using namespace books;
namespace rb = books::rbb;

rb::Conditions On(const char* date, rb::Kind kind = rb::Kind::Fund, const char* from = "1",
                  const char* to = "2") {
  rb::Conditions c;
  c.kind = kind;
  c.dateText = QString::fromLatin1(date);
  c.gradeFromText = QString::fromLatin1(from);
  c.gradeToText = QString::fromLatin1(to);
  return c;
}

// One line per grid row: the shown cells after the hidden first column.
QString Text(const rb::Report& r) {
  QStringList lines;
  for (const rb::Row& row : r.rows) {
    lines << rb::AmountCells(row).mid(1).join(QLatin1Char('|'));
    if (row.HasCurrencyRow()) lines << rb::CurrencyCells(row).mid(1).join(QLatin1Char('|'));
  }
  return lines.join(QLatin1Char('\n'));
}

class RbbTest : public BooksTest {
 protected:
  rb::Report Build(const rb::Conditions& c) {
    const rb::Report r = rb::Build(Env(), c);
    EXPECT_EQ(r.status, RunStatus::Complete) << r.message.toStdString();
    return r;
  }
  // Cash lines of March around the fixture's bank transfer on the 2nd.
  void MarchCash() {
    AddVoucher(3, QStringLiteral("收"),
               {{.code = QStringLiteral("1001"), .md = 100}, {.code = QStringLiteral("6001"), .mc = 100}},
               QStringLiteral("2025-03-05"));
    AddVoucher(3, QStringLiteral("付"),
               {{.code = QStringLiteral("660201"), .md = 30}, {.code = QStringLiteral("1001"), .mc = 30}},
               QStringLiteral("2025-03-09"));
    AddVoucher(3, QStringLiteral("付"),
               {{.code = QStringLiteral("660201"), .md = 600}, {.code = QStringLiteral("1001"), .mc = 600}},
               QStringLiteral("2025-03-09"));
    Post(3);
  }
};

TEST_P(RbbTest, FundReportOfOneDay) {
  FixtureYear();
  MarchCash();
  struct Case {
    const char* what;
    rb::Conditions cond;
    const char* rows;
  } cases[] = {
      {"the bank transfer day: parent summed from its banks, a currency row under the dollar account",
       On("2025.03.02"),
       "1002|银行存款||借|2,100.00|1,400.00|1,400.00|借|2,100.00|1|1\n"
       "100201|工商银行||借|1,600.00||1,400.00|借|200.00||1\n"
       "100202|中国银行美元户||借|500.00|1,400.00||借|1,900.00|1|\n"
       "||美元|借|72.00|200.00||借|272.00||"},
      {"first grade only", On("2025.03.02", rb::Kind::Fund, "1", "1"),
       "1002|银行存款||借|2,100.00|1,400.00|1,400.00|借|2,100.00|1|1"},
      {"second grade only, figures of the end accounts", On("2025.03.02", rb::Kind::Fund, "2", "2"),
       "100201|工商银行||借|1,600.00||1,400.00|借|200.00||1\n"
       "100202|中国银行美元户||借|500.00|1,400.00||借|1,900.00|1|\n"
       "||美元|借|72.00|200.00||借|272.00||"},
      // The 5th's receipt is in yesterday's balance; two payments that day
      // count two and turn the balance to the credit side.
      {"cash on the 9th", On("2025.03.09", rb::Kind::Fund, "1", "1"),
       "1001|库存现金||借|550.00||630.00|贷|80.00||2"},
      {"no line on the first of the month", On("2025.03.01"), ""},
  };
  for (const Case& t : cases) EXPECT_EQ(Text(Build(t.cond)), QString::fromUtf8(t.rows)) << t.what;
}

TEST_P(RbbTest, IdleBalancesShowOnlyWhenAsked) {
  FixtureYear();
  MarchCash();
  rb::Conditions c = On("2025.03.07", rb::Kind::Fund, "1", "1");
  // Cash moved on the 5th, not on the 7th: left out, or shown with its balance.
  EXPECT_EQ(Text(Build(c)), QString());
  c.withIdleBalances = true;
  EXPECT_EQ(Text(Build(c)), QStringLiteral("1001|库存现金||借|550.00|||借|550.00||\n"
                                           "1002|银行存款||借|2,100.00|||借|2,100.00||"));
}

TEST_P(RbbTest, DailyReportTakesTheOtherAccountsAndUnpostedLinesWhenIncluded) {
  FixtureYear();
  rb::Conditions c = On("2025.03.25", rb::Kind::Daily, "1", "1");
  EXPECT_EQ(Text(Build(c)), QString());
  c.includeUnposted = true;
  EXPECT_EQ(Text(Build(c)), QStringLiteral("6001|主营业务收入||贷|300.00||80.00|贷|380.00||1"));
  // The fund report of that day sees the cash side of the same voucher.
  c.kind = rb::Kind::Fund;
  EXPECT_EQ(Text(Build(c)), QStringLiteral("1001|库存现金||借|450.00|80.00||借|530.00|1|"));
}

TEST_P(RbbTest, StoppedBuildHasNoRowsAndSaysSo) {
  FixtureYear();
  int asked = 0;
  const rb::Report r = rb::Build(Env(), On("2025.03.02"), [&asked] { return ++asked < 2; });
  EXPECT_EQ(r.status, RunStatus::Stopped);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_FALSE(r.IsComplete());
}

TEST_P(RbbTest, CheckRefusesWhatTheDialogRefuses) {
  LedgerEnv& env = Env();
  env.StartDate().StartDate = QDate(2025, 2, 1);
  struct Case {
    const char* date;
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"", "1", "1", "日期不能为空！"},
      {"2025.02.30", "1", "1", "非法日期！"},
      {"2025.01.31", "1", "1", "查询日期不能小于启用日期！"},
      {"2026.01.01", "1", "1", "查询日期不能超出当前会计年度范围！"},
      {"2025.03.01", "3", "2", "起始级次不能大于终止级次！"},
      // Grades compare as numbers, not as texts ("3" sorts after "12").
      {"2025.03.01", "3", "12", ""},
      {"2025.03.01", "", "", ""},
  };
  for (const Case& t : cases) {
    rb::Conditions c = On(t.date, rb::Kind::Daily, t.from, t.to);
    EXPECT_EQ(rb::Check(env, c).message, QString::fromUtf8(t.message))
        << t.date << " " << t.from << "-" << t.to;
  }
  // A date before the login year is refused even when the ledger started earlier.
  env.StartDate().StartDate = QDate(2024, 1, 1);
  EXPECT_EQ(rb::Check(env, On("2024.12.31")).message, QStringLiteral("查询日期不能超出当前会计年度范围！"));
}

TEST_P(RbbTest, DailySheetOfAnAccountWithAndWithoutCurrency) {
  FixtureYear();
  const rb::Report r = Build(On("2025.03.02", rb::Kind::Fund, "2", "2"));
  ASSERT_EQ(r.rows.size(), 2u);
  const rb::Row& dollars = r.rows[1];
  EXPECT_EQ(rb::SheetAccountLine(dollars), QStringLiteral("科目：中国银行美元户(100202)  币种：美元"));
  QStringList cells;
  for (const QStringList& row : rb::SheetCells(dollars)) cells << row.join(QLatin1Char('|'));
  EXPECT_EQ(cells.join(QLatin1Char('\n')), QStringLiteral("|借或贷|金额|外币|笔数\n"
                                                          "昨日余额|借|500.00|72.00|\n"
                                                          "今日共借||1,400.00|200.00|1\n"
                                                          "今日共贷||||\n"
                                                          "今日余额|借|1,900.00|272.00|"));
  const rb::Row& icbc = r.rows[0];
  EXPECT_EQ(rb::SheetAccountLine(icbc), QStringLiteral("科目：工商银行(100201)"));
  EXPECT_EQ(rb::SheetCells(icbc)[1].join(QLatin1Char('|')), QStringLiteral("昨日余额|借|1,600.00||"));
  EXPECT_EQ(rb::SheetTitle(rb::Kind::Fund), QStringLiteral("资金日报单"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RbbTest, kTestEngines, TestEngineName);

TEST(RbbFunctions, EveryRunModeTakesAFunctionId) {
  EXPECT_EQ(rb::FunctionId(rb::Kind::Daily, QStringLiteral("ZW")), QStringLiteral("GL0314"));
  EXPECT_EQ(rb::FunctionId(rb::Kind::Fund, QStringLiteral("XJ")), QStringLiteral("CS0405"));
  EXPECT_EQ(rb::FunctionId(rb::Kind::Fund, QStringLiteral("ZW")), QStringLiteral("GL0405"));
  EXPECT_EQ(rb::FunctionId(rb::Kind::Fund, QStringLiteral("WL")), QStringLiteral("GL0405"));
}

}  // namespace
}  // namespace bookstest
