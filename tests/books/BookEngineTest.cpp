// The book engine over the fixture year: openings, lines with the running
// balance and its direction, month and year-to-date totals, each ledger
// grouping, unposted lines, the rights filter and a stopped run.
#include <functional>

#include "BooksFixture.h"
#include "books/BookColumns.h"

namespace bookstest {
namespace {

using books::BookCondition;
using books::BookGrouping;

class BookEngineTest : public BooksTest {};

TEST_P(BookEngineTest, DetailLedgerOfALeafCarriesTheBalanceThroughTheMonths) {
  FixtureYear();
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("100202");
  // Amounts read home/foreign first. January takes 200/28 from the opening 700/100 and leaves
  // 500/72; March adds 1400/200 and gives 1900/272. Months without lines add no total rows, and
  // the March year row holds the debit of March beside the credit of January.
  EXPECT_EQ(Book(c),
            QStringLiteral(
                "OPEN 100202 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 700.00/100.00/0.00\n"
                "LINE 100202 1 | 01-10 付1 100202 | 购材料 | D 0.00/0.00/0.00 C 200.00/28.00/0.00 | 借 500.00/72.00/0.00\n"
                "MON  100202 1 |  | 本月合计 | D 0.00/0.00/0.00 C 200.00/28.00/0.00 | 借 500.00/72.00/0.00\n"
                "YEAR 100202 1 |  | 本年累计 | D 0.00/0.00/0.00 C 200.00/28.00/0.00 | 借 500.00/72.00/0.00\n"
                "LINE 100202 3 | 03-02 转1 100202 | 结汇 | D 1400.00/200.00/0.00 C 0.00/0.00/0.00 | 借 1900.00/272.00/0.00\n"
                "MON  100202 3 |  | 本月合计 | D 1400.00/200.00/0.00 C 0.00/0.00/0.00 | 借 1900.00/272.00/0.00\n"
                "YEAR 100202 3 |  | 本年累计 | D 1400.00/200.00/0.00 C 200.00/28.00/0.00 | 借 1900.00/272.00/0.00"));
}

// Accounts and lines of the book: which ledgers a condition yields, as
// "account:rows" per ledger.
QString Ledgers(const std::vector<books::BookRow>& rows) {
  // Counts runs of neighbouring rows with the same key, so an account that comes back later in a
  // list gets a second entry. The order of the entries is the order of the rows.
  QStringList out;
  QString current;
  int n = 0;
  for (const auto& r : rows) {
    // In a list the account is empty and the line's own code stands in. Total rows of a list have
    // neither, which gives entries such as ":2" with nothing before the colon.
    const QString key = r.account.isEmpty() ? r.lineCode : r.account;
    // The check on n keeps the first row from closing a run that never began, which would put ":0"
    // in front.
    if (key != current && n) {
      out << current + QLatin1Char(':') + QString::number(n);
      n = 0;
    }
    current = key;
    ++n;
  }
  // The last run has no following key to close it. Without rows n is 0 and the result is empty, as
  // the case for 1122 expects.
  if (n) out << current + QLatin1Char(':') + QString::number(n);
  return out.join(QLatin1Char(' '));
}

TEST_P(BookEngineTest, ConditionsChooseTheLedgersAndLines) {
  FixtureYear();
  // A void voucher never shows; one marked in error does.
  AddVoucher(3, QStringLiteral("付"),
             {{.code = QStringLiteral("1001"), .md = 7}, {.code = QStringLiteral("100201"), .mc = 7}}, {}, 1);
  // The last argument sets the voucher's state: 1 above makes it void, 2 here marks it in error.
  // Account 1001 in month 3 therefore has five rows with unposted lines: the opening, two lines
  // and two totals; a void line would make it six.
  AddVoucher(3, QStringLiteral("付"),
             {{.code = QStringLiteral("1001"), .md = 9, .digest = QStringLiteral("50%预付")},
              {.code = QStringLiteral("100201"), .mc = 9, .digest = QStringLiteral("50%预付")}},
             {}, 2);
  struct Case {
    const char* what;
    std::function<void(BookCondition&)> set;
    const char* ledgers;
  };
  // The counts take in the opening and total rows. For 100201 the 7 is one opening, two lines and
  // a month and a year total for each of the two months with lines; without totals 3 remain.
  const Case cases[] = {
      {"a range end takes its sub-accounts in",
       [](BookCondition& c) { c.codeFrom = QStringLiteral("1001"); c.codeTo = QStringLiteral("1002"); },
       "1001:4 100201:7 100202:7"},
      {"unposted lines are left out unless asked for",
       [](BookCondition& c) { c.codeFrom = c.codeTo = QStringLiteral("1001"); c.monthFrom = 3; c.monthTo = 3; },
       "1001:1"},
      {"unposted lines included, the error-marked one too",
       [](BookCondition& c) {
         c.codeFrom = c.codeTo = QStringLiteral("1001");
         c.monthFrom = 3;
         c.monthTo = 3;
         c.includeUnposted = true;
       },
       "1001:5"},
      {"an account without opening or lines has no rows",
       [](BookCondition& c) { c.codeFrom = c.codeTo = QStringLiteral("1122"); }, ""},
      {"a month without lines shows the opening alone",
       [](BookCondition& c) { c.codeFrom = c.codeTo = QStringLiteral("100201"); c.monthFrom = c.monthTo = 2; },
       "100201:1"},
      {"totals can be left out",
       [](BookCondition& c) {
         c.codeFrom = c.codeTo = QStringLiteral("100201");
         c.monthTotals = c.yearTotals = false;
       },
       "100201:3"},
      {"the list keeps lines of the counter account's vouchers",
       [](BookCondition& c) {
         c.grouping = BookGrouping::List;
         c.lines.counterAccount = QStringLiteral("1002");
       },
       "6001:1 1403:1 100202:1 100201:1 :2"},
      {"a digest filter takes % as a character",
       [](BookCondition& c) {
         // The digest "50%预付" holds "0%预" as written, so both lines of that voucher are found, and
         // the two total rows follow.
         c.grouping = BookGrouping::List;
         c.includeUnposted = true;
         c.lines.digestContains = QStringLiteral("0%预");
       },
       "1001:1 100201:1 :2"},
  };
  for (const Case& k : cases) {
    // Every case starts from a fresh default condition, so its settings do not carry over into the
    // next one.
    BookCondition c;
    k.set(c);
    CollectSink sink;
    const books::BookResult r = books::RunBook(conn(), c, sink);
    EXPECT_EQ(r.status, books::RunStatus::Complete) << k.what << ": " << r.message.toStdString();
    EXPECT_EQ(Ledgers(sink.rows), QString::fromUtf8(k.ledgers)) << k.what;
  }
}

TEST_P(BookEngineTest, AnOpeningWithoutDirectionIsNotNegated) {
  // Parent and leaf both get the opening, with an empty direction. The amount must then count as a
  // debit of 100 and not come out as a credit.
  SetOpening(QStringLiteral("1221"), QString(), 100);
  SetOpening(QStringLiteral("122101"), QString(), 100);
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("122101");
  EXPECT_EQ(Book(c), QStringLiteral("OPEN 122101 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 100.00/0.00/0.00"));
}

TEST_P(BookEngineTest, BalanceTurnsToCreditAndZeroShowsLevel) {
  // The opening of 100/10 is used up by the first voucher, which shows 平 and zero. The second
  // takes 30/4 more, and the balance is shown as 贷 30.00/4.00 without a sign: the direction column
  // alone tells the side.
  SetOpening(QStringLiteral("100202"), QStringLiteral("借"), 100, 10);
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("1001"), .md = 100}, {.code = QStringLiteral("100202"), .mc = 100, .mcF = 10}});
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("1001"), .md = 30}, {.code = QStringLiteral("100202"), .mc = 30, .mcF = 4}});
  // The book leaves unposted lines out by default, so without posting January only the opening
  // would appear.
  Post(1);
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("100202");
  c.yearTotals = false;
  EXPECT_EQ(Book(c),
            QStringLiteral(
                "OPEN 100202 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 100.00/10.00/0.00\n"
                "LINE 100202 1 | 01-15 付1 100202 | 摘要 | D 0.00/0.00/0.00 C 100.00/10.00/0.00 | 平 0.00/0.00/0.00\n"
                "LINE 100202 1 | 01-15 付2 100202 | 摘要 | D 0.00/0.00/0.00 C 30.00/4.00/0.00 | 贷 30.00/4.00/0.00\n"
                "MON  100202 1 |  | 本月合计 | D 0.00/0.00/0.00 C 130.00/14.00/0.00 | 贷 30.00/4.00/0.00"));
}

TEST_P(BookEngineTest, RightsFilterLeavesOutAccountsNotGranted) {
  FixtureYear();
  // The user is granted the parent 1002 and one of its leaves; 100202 is left ungranted so that
  // its amounts would show up if the filter let them through.
  const QString user = set_->plain().name;
  GrantAccount(user, QStringLiteral("100201"));
  GrantAccount(user, QStringLiteral("1002"));
  BookCondition merged;
  merged.grouping = BookGrouping::Merged;
  merged.mergedAccount = QStringLiteral("1002");
  merged.rightsUser = user;
  // Without total rows the text holds just the opening and the lines: 1300 + 300 = 1600, then 1600
  // - 1400 = 200. The 700/100 opening of 100202 is not in it.
  merged.monthTotals = merged.yearTotals = false;
  // The merged parent opens with the granted leaf alone and lists its lines only.
  EXPECT_EQ(Book(merged),
            QStringLiteral(
                "OPEN 1002 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1300.00/0.00/0.00\n"
                "LINE 1002 1 | 01-05 收1 100201 | 收货款 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1600.00/0.00/0.00\n"
                "LINE 1002 3 | 03-02 转1 100201 | 结汇 | D 0.00/0.00/0.00 C 1400.00/0.00/0.00 | 借 200.00/0.00/0.00"));
  // The range spans 1001 to 1403, yet only the granted leaf 100201 yields a ledger, with the same
  // seven rows it has without a filter.
  BookCondition range;
  range.codeFrom = QStringLiteral("1001");
  range.codeTo = QStringLiteral("1403");
  range.rightsUser = user;
  CollectSink each;
  books::RunBook(conn(), range, each);
  EXPECT_EQ(Ledgers(each.rows), QStringLiteral("100201:7"));
  // A list has no opening rows, so the granted leaf shows its two lines and the totals make up the
  // other two.
  BookCondition list;
  list.grouping = BookGrouping::List;
  list.rightsUser = user;
  CollectSink listed;
  books::RunBook(conn(), list, listed);
  EXPECT_EQ(Ledgers(listed.rows), QStringLiteral("100201:2 :2"));
}

TEST_P(BookEngineTest, RightsApplyOnlyWhenTheOptionIsOnAndTheOperatorIsNoSupervisor) {
  LedgerEnv& env = Env();
  // An empty name means that no filter applies. Each step changes one switch: option off, option
  // on for a supervisor, option on for an ordinary operator, and only the last yields the
  // operator's name.
  env.Options().SetQryCtlSubj(false);
  EXPECT_EQ(books::RightsUserOf(env), QString());
  env.Options().SetQryCtlSubj(true);
  env.User().IsMaster = true;
  EXPECT_EQ(books::RightsUserOf(env), QString());
  env.User().IsMaster = false;
  EXPECT_EQ(books::RightsUserOf(env), env.User().UserName);
}

TEST_P(BookEngineTest, AStoppedOrFailedRunSaysItIsIncomplete) {
  FixtureYear();
  BookCondition c;
  c.codeFrom = QStringLiteral("1001");
  c.codeTo = QStringLiteral("1403");
  CollectSink sink;
  // The sink breaks off after three rows. The rows already delivered stay with it, and the stop is
  // reported both in the returned result and in the one handed to the sink at the end.
  sink.stopAfter = 3;
  const books::BookResult stopped = books::RunBook(conn(), c, sink);
  EXPECT_EQ(stopped.status, books::RunStatus::Stopped);
  EXPECT_EQ(sink.rows.size(), 3u);
  EXPECT_EQ(sink.finished.status, books::RunStatus::Stopped);
  EXPECT_EQ(stopped.message, QStringLiteral("查询已停止，账簿不完整"));

  // A first month after the last is refused with a message that names both months, rather than
  // giving an empty book that looks complete.
  c.monthFrom = 5;
  c.monthTo = 2;
  CollectSink bad;
  const books::BookResult refused = books::RunBook(conn(), c, bad);
  EXPECT_EQ(refused.status, books::RunStatus::Failed);
  EXPECT_EQ(refused.message, QStringLiteral("月份范围不正确：5 至 2"));

  // Dropping the table comes last because no run after it can succeed. The months are set back to
  // 1 to 12 first, so that the failure stems from the missing table and not from the range refused
  // above.
  conn().Execute(QStringLiteral("DROP TABLE GL_accsum"));
  c.monthFrom = 1;
  c.monthTo = 12;
  CollectSink broken;
  const books::BookResult failed = books::RunBook(conn(), c, broken);
  EXPECT_EQ(failed.status, books::RunStatus::Failed);
  // The wording is left open here; what counts is that a failed run does not end without a reason.
  EXPECT_FALSE(failed.message.isEmpty());
  EXPECT_EQ(broken.finished.status, books::RunStatus::Failed);
}

// With fixed exchange rates the month and year rows of a currency account's
// detail ledger state the period's rate; the opening row and floating rates
// state the rate of the balance itself (home / foreign).
TEST_P(BookEngineTest, DetailTotalRowsStateThePeriodRateWhenRatesAreFixed) {
  FixtureYear();
  // January gets 7.1 and March 7.3, both different from any rate worked out from the balances, so
  // the expected texts show which source was used.
  for (const auto& [period, rate] : {std::pair{1, 7.1}, std::pair{3, 7.3}})
    conn().Execute(QStringLiteral("UPDATE exch SET nflat = ? WHERE cexch_name = '美元' AND iperiod = ? AND cdate IS NULL"),
                   {rate, period});
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("100202");
  c.monthTo = 3;
  CollectSink sink;
  ASSERT_EQ(books::RunBook(conn(), c, sink).status, books::RunStatus::Complete);
  // Opening 700/100, January's line to 500/72, March's to 1900/272.
  ASSERT_EQ(sink.rows.size(), 7u);
  // The cells are cut to six characters, not rounded: 1900/272 is 6.98529… and reads 6.9852. Line
  // rows leave the rate empty, which is why two blanks stand before each pair of totals.
  auto rates = [&sink](const books::BookStyle& style) {
    QStringList out;
    for (const books::BookRow& r : sink.rows) out << books::DetailCell(r, books::detail::kBalRate, style).left(6);
    return out.join(QLatin1Char(' '));
  };
  // The rows are fetched once and only the style is read anew after each switch, so the option
  // acts when a cell is written out and not in the engine's run.
  Env().Options().SetXchgRateStl(false);
  EXPECT_EQ(rates(books::StyleOf(Env())), QStringLiteral("7.0000  6.9444 6.9444  6.9852 6.9852"));
  // With fixed rates the totals change to 7.1 and 7.3, while the opening stays at 700/100 =
  // 7.0000.
  Env().Options().SetXchgRateStl(true);
  EXPECT_EQ(rates(books::StyleOf(Env())), QStringLiteral("7.0000  7.1000 7.1000  7.3000 7.3000"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BookEngineTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
