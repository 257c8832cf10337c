// The book engine over the fixture year: openings, lines with the running
// balance and its direction, month and year-to-date totals, each ledger
// grouping, unposted lines, the rights filter and a stopped run.
#include "BooksFixture.h"

namespace bookstest {
namespace {

using books::BookCondition;
using books::BookGrouping;

class BookEngineTest : public BooksTest {};

TEST_P(BookEngineTest, DetailLedgerOfALeafCarriesTheBalanceThroughTheMonths) {
  FixtureYear();
  BookCondition c;
  c.codeFrom = c.codeTo = QStringLiteral("100202");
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

INSTANTIATE_TEST_SUITE_P(Engines, BookEngineTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
