// Ledgers keyed by auxiliary items over the keyed fixture year: departments
// with the account total, a person with the opening or the opening detail
// lines, projects by class and item, customers (one with an opening alone),
// nested subtotals in both orders, the scope of several prefixes with
// presence predicates, and runs that are refused or stopped.
#include "KeyedFixture.h"
#include "books/KeyTotals.h"
#include "books/PageCarry.h"

namespace {

using books::AuxItem;
using books::BookCondition;

// Runs the book engine over one posted fixture year and compares what reaches the end of the sink
// chain with expected ledgers, either as text or row by row. A test builds a BookCondition and
// passes rows straight to a collecting sink or through stages that add totals, subtotals or page
// carries. A stage takes the sink it writes to as a constructor argument, so a chain is built from
// its end backwards and RunBook gets the outermost stage. The amounts expected here all come from
// KeyedYear, so a change to its vouchers or openings moves many of these texts at once.
class KeyedBookTest : public KeyedFixture {
 protected:
  void SetUp() override {
    KeyedFixture::SetUp();
    // A skip raised inside the base SetUp only returns from that function, so it has to be asked
    // for here; otherwise KeyedYear would go on to write into a set the base may not have
    // prepared.
    if (IsSkipped()) return;
    KeyedYear();
  }
  // Both ends of the code range get the same code, and a parent code still yields the ledgers of
  // its detail accounts: 6602 gives 660201 and 660202. The default months 1 to 3 are the ones the
  // fixture year posts; a monthFrom of 0 brings in the opening detail lines.
  static BookCondition Keyed(const QString& code, std::vector<AuxItem> key, int monthFrom = 1, int monthTo = 3) {
    BookCondition c;
    c.codeFrom = c.codeTo = code;
    c.key = std::move(key);
    c.monthFrom = monthFrom;
    c.monthTo = monthTo;
    return c;
  }
};

// The account total follows the last department of its account, before the next account begins. On
// 660201 department 01 has 300.00 in January and department 02 has 70.00 in March, so the total's
// March row shows 70.00 for the month and 370.00 for the year and the balance, while department
// 02's own year row stays at 70.00. The total has an opening row even at zero; the departments,
// which have no opening, show none. February has no lines and gives no rows.
TEST_P(KeyedBookTest, DepartmentLedgersOfAParentEndWithEachAccountsTotal) {
  const BookCondition c = Keyed(QStringLiteral("6602"), {AuxItem::Dept});
  // The stage gets the same condition as the run. Capturing it by reference is fine because the
  // lambda is called only inside KeyedBook, while c is still alive.
  EXPECT_EQ(KeyedBook(c, [&c](books::BookSink& next) { return std::make_unique<books::AccountTotalSink>(next, c); }),
            QStringLiteral(
                "01 行政部 | LINE 660201 1 | 01-12 付1 660201 | 办公用品 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "01 行政部 | MON  660201 1 |  | 本月合计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "01 行政部 | YEAR 660201 1 |  | 本年累计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "02 财务部 | LINE 660201 3 | 03-09 付1 660201 | 复印 | D 70.00/0.00/0.00 C 0.00/0.00/0.00 | 借 70.00/0.00/0.00\n"
                "02 财务部 | MON  660201 3 |  | 本月合计 | D 70.00/0.00/0.00 C 0.00/0.00/0.00 | 借 70.00/0.00/0.00\n"
                "02 财务部 | YEAR 660201 3 |  | 本年累计 | D 70.00/0.00/0.00 C 0.00/0.00/0.00 | 借 70.00/0.00/0.00\n"
                "科目合计 | OPEN 660201 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 平 0.00/0.00/0.00\n"
                "科目合计 | MON  660201 1 |  | 本月合计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "科目合计 | YEAR 660201 1 |  | 本年累计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00\n"
                "科目合计 | MON  660201 3 |  | 本月合计 | D 70.00/0.00/0.00 C 0.00/0.00/0.00 | 借 370.00/0.00/0.00\n"
                "科目合计 | YEAR 660201 3 |  | 本年累计 | D 370.00/0.00/0.00 C 0.00/0.00/0.00 | 借 370.00/0.00/0.00\n"
                "02 财务部 | LINE 660202 1 | 01-12 付1 660202 | 出差 | D 200.00/0.00/0.00 C 0.00/0.00/0.00 | 借 200.00/0.00/0.00\n"
                "02 财务部 | MON  660202 1 |  | 本月合计 | D 200.00/0.00/0.00 C 0.00/0.00/0.00 | 借 200.00/0.00/0.00\n"
                "02 财务部 | YEAR 660202 1 |  | 本年累计 | D 200.00/0.00/0.00 C 0.00/0.00/0.00 | 借 200.00/0.00/0.00\n"
                "科目合计 | OPEN 660202 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 平 0.00/0.00/0.00\n"
                "科目合计 | MON  660202 1 |  | 本月合计 | D 200.00/0.00/0.00 C 0.00/0.00/0.00 | 借 200.00/0.00/0.00\n"
                "科目合计 | YEAR 660202 1 |  | 本年累计 | D 200.00/0.00/0.00 C 0.00/0.00/0.00 | 借 200.00/0.00/0.00"));
}

// From month 1 the person's ledger opens with the balance; from period 0 the
// opening detail line stands in its place and no month or year row counts it.
TEST_P(KeyedBookTest, APersonsLedgerOpensWithItsBalanceOrWithItsOpeningDetailLines) {
  // These rows are shared by both runs: whichever way the 500.00 comes in, the balance goes 500.00
  // + 100.00 = 600.00, then 600.00 - 60.00 = 540.00. The March year row holds the movements alone,
  // debit 100.00 and credit 60.00.
  const QString after =
      "01/001 行政部/张三 | LINE 122101 1 | 01-12 付1 122101 | 借备用金 | D 100.00/0.00/0.00 C 0.00/0.00/0.00 | 借 600.00/0.00/0.00\n"
      "01/001 行政部/张三 | MON  122101 1 |  | 本月合计 | D 100.00/0.00/0.00 C 0.00/0.00/0.00 | 借 600.00/0.00/0.00\n"
      "01/001 行政部/张三 | YEAR 122101 1 |  | 本年累计 | D 100.00/0.00/0.00 C 0.00/0.00/0.00 | 借 600.00/0.00/0.00\n"
      "01/001 行政部/张三 | LINE 122101 3 | 03-05 收1 122101 | 还款 | D 0.00/0.00/0.00 C 60.00/0.00/0.00 | 借 540.00/0.00/0.00\n"
      "01/001 行政部/张三 | MON  122101 3 |  | 本月合计 | D 0.00/0.00/0.00 C 60.00/0.00/0.00 | 借 540.00/0.00/0.00\n"
      "01/001 行政部/张三 | YEAR 122101 3 |  | 本年累计 | D 100.00/0.00/0.00 C 60.00/0.00/0.00 | 借 540.00/0.00/0.00";
  EXPECT_EQ(KeyedBook(Keyed(QStringLiteral("122101"), {AuxItem::Dept, AuxItem::Person})),
            "01/001 行政部/张三 | OPEN 122101 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 500.00/0.00/0.00\n" + after);
  // The fixture holds the 500.00 twice, as a balance and as a detail line of period 0. Starting
  // from 0 must take only the line; counting both would make the January balance 1100.00 and break
  // the shared rows.
  EXPECT_EQ(KeyedBook(Keyed(QStringLiteral("122101"), {AuxItem::Dept, AuxItem::Person}, 0)),
            "01/001 行政部/张三 | LINE 122101 0 | 01-01 0 122101 | 期初借款 | D 500.00/0.00/0.00 C 0.00/0.00/0.00 | 借 500.00/0.00/0.00\n" +
                after);
}

TEST_P(KeyedBookTest, ProjectLedgersByClassAndItemCarryTheProjectsNames) {
  // Departments are not in this key, so the 250.00 of department 01 and the 50.00 of department 02
  // fall into one ledger of project 001: 2000.00 + 300.00 = 2300.00. Project 002 has no opening,
  // so its ledger starts at its first line without an opening row.
  EXPECT_EQ(KeyedBook(Keyed(QStringLiteral("1604"), {AuxItem::ItemClass, AuxItem::Item})),
            QStringLiteral(
                "01/001 在建工程/办公楼 | OPEN 1604 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2000.00/0.00/0.00\n"
                "01/001 在建工程/办公楼 | LINE 1604 2 | 02-20 付1 1604 | 材料 | D 250.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2250.00/0.00/0.00\n"
                "01/001 在建工程/办公楼 | LINE 1604 2 | 02-20 付1 1604 | 人工 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2300.00/0.00/0.00\n"
                "01/001 在建工程/办公楼 | MON  1604 2 |  | 本月合计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2300.00/0.00/0.00\n"
                "01/001 在建工程/办公楼 | YEAR 1604 2 |  | 本年累计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2300.00/0.00/0.00\n"
                "01/002 在建工程/仓库 | LINE 1604 2 | 02-20 付1 1604 | 仓库 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
                "01/002 在建工程/仓库 | MON  1604 2 |  | 本月合计 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
                "01/002 在建工程/仓库 | YEAR 1604 2 |  | 本年累计 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00"));
}

// A customer with an opening and no lines still shows its opening; from a
// later month the opening is the balance carried in, with the months before
// in the year-to-date sums.
TEST_P(KeyedBookTest, CustomerLedgersShowAnOpeningWithoutLines) {
  EXPECT_EQ(KeyedBook(Keyed(QStringLiteral("1122"), {AuxItem::Customer})),
            QStringLiteral(
                "001 宏远商贸 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1000.00/0.00/0.00\n"
                "001 宏远商贸 | LINE 1122 2 | 02-03 转1 1122 | 销售 | D 500.00/0.00/0.00 C 0.00/0.00/0.00 | 借 1500.00/0.00/0.00\n"
                "001 宏远商贸 | LINE 1122 2 | 02-18 收1 1122 | 收款 | D 0.00/0.00/0.00 C 800.00/0.00/0.00 | 借 700.00/0.00/0.00\n"
                "001 宏远商贸 | MON  1122 2 |  | 本月合计 | D 500.00/0.00/0.00 C 800.00/0.00/0.00 | 借 700.00/0.00/0.00\n"
                "001 宏远商贸 | YEAR 1122 2 |  | 本年累计 | D 500.00/0.00/0.00 C 800.00/0.00/0.00 | 借 700.00/0.00/0.00\n"
                "002 东方电子 | OPEN 1122 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 300.00/0.00/0.00"));
  // Starting in March, customer 001 opens with 1000.00 + 500.00 - 800.00 = 700.00, and the caption
  // changes from the one used in month 1. The customer has no March lines, so no month or year row
  // follows.
  BookCondition march = Keyed(QStringLiteral("1122"), {AuxItem::Customer}, 3);
  // Without this filter customer 002's 300.00 would enter as well and the account total would open
  // at 1000.00 instead of 700.00.
  march.lines.customer = QStringLiteral("001");  // the filter narrows the openings too
  EXPECT_EQ(KeyedBook(march, [&march](books::BookSink& next) {
              return std::make_unique<books::AccountTotalSink>(next, march);
            }),
            QStringLiteral(
                "001 宏远商贸 | OPEN 1122 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 700.00/0.00/0.00\n"
                "科目合计 | OPEN 1122 3 |  | 期初余额 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 700.00/0.00/0.00"));
}

// The key's order decides the view: departments with their projects, or
// projects with their departments; an inner subtotal names the outer group
// beside its own caption.
TEST_P(KeyedBookTest, NestedSubtotalsFollowTheKeysOrder) {
  struct Case {
    std::vector<AuxItem> key;
    const char* rows;
  };
  // Both orders cover the same lines and must close on the same total, 700.00 of movement and a
  // balance of 2700.00; only the grouping differs. By department, 02 sums 50.00 + 400.00 = 450.00
  // over two projects. By project, 001 sums 250.00 + 50.00 = 300.00 over two departments, and the
  // opening 2000.00 lifts its balance to 2300.00. A subtotal's balance includes the opening of its
  // group, while its debit does not.
  const Case cases[] = {
      {{AuxItem::Dept, AuxItem::Item},
       "01/001 行政部/办公楼 | OPEN 1604 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2000.00/0.00/0.00\n"
       "01/001 行政部/办公楼 | LINE 1604 2 | 02-20 付1 1604 | 材料 | D 250.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2250.00/0.00/0.00\n"
       "01/001 行政部/办公楼 (部门小计) | SUB  1604 0 |  | 项目小计 | D 250.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2250.00/0.00/0.00\n"
       "01 行政部 (部门小计) | SUB  1604 0 |  | 部门小计 | D 250.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2250.00/0.00/0.00\n"
       "02/001 财务部/办公楼 | LINE 1604 2 | 02-20 付1 1604 | 人工 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
       "02/001 财务部/办公楼 (部门小计) | SUB  1604 0 |  | 项目小计 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
       "02/002 财务部/仓库 | LINE 1604 2 | 02-20 付1 1604 | 仓库 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
       "02/002 财务部/仓库 (部门小计) | SUB  1604 0 |  | 项目小计 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
       "02 财务部 (部门小计) | SUB  1604 0 |  | 部门小计 | D 450.00/0.00/0.00 C 0.00/0.00/0.00 | 借 450.00/0.00/0.00\n"
       " | TOT  1604 0 |  | 合计 | D 700.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2700.00/0.00/0.00"},
      {{AuxItem::Item, AuxItem::Dept},
       "001/01 办公楼/行政部 | OPEN 1604 1 |  | 上年结转 | D 0.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2000.00/0.00/0.00\n"
       "001/01 办公楼/行政部 | LINE 1604 2 | 02-20 付1 1604 | 材料 | D 250.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2250.00/0.00/0.00\n"
       "001/01 办公楼/行政部 (项目小计) | SUB  1604 0 |  | 部门小计 | D 250.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2250.00/0.00/0.00\n"
       "001/02 办公楼/财务部 | LINE 1604 2 | 02-20 付1 1604 | 人工 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
       "001/02 办公楼/财务部 (项目小计) | SUB  1604 0 |  | 部门小计 | D 50.00/0.00/0.00 C 0.00/0.00/0.00 | 借 50.00/0.00/0.00\n"
       "001 办公楼 (项目小计) | SUB  1604 0 |  | 项目小计 | D 300.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2300.00/0.00/0.00\n"
       "002/02 仓库/财务部 | LINE 1604 2 | 02-20 付1 1604 | 仓库 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
       "002/02 仓库/财务部 (项目小计) | SUB  1604 0 |  | 部门小计 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
       "002 仓库 (项目小计) | SUB  1604 0 |  | 项目小计 | D 400.00/0.00/0.00 C 0.00/0.00/0.00 | 借 400.00/0.00/0.00\n"
       " | TOT  1604 0 |  | 合计 | D 700.00/0.00/0.00 C 0.00/0.00/0.00 | 借 2700.00/0.00/0.00"},
  };
  for (const Case& k : cases) {
    BookCondition c = Keyed(QStringLiteral("1604"), k.key);
    // The key holds the project without its class, so the class is fixed by a filter. Each project
    // line and opening of the fixture year is in class 01, so nothing drops out of the totals.
    c.lines.itemClass = QStringLiteral("01");
    // With month and year rows off, only openings, lines and the stage's own sums remain in the
    // text.
    c.monthTotals = c.yearTotals = false;
    EXPECT_EQ(KeyedBook(c, [&c](books::BookSink& next) { return std::make_unique<books::NestedSubtotalSink>(next, c); }),
              QString::fromUtf8(k.rows));
  }
}

// Printed, each key's ledger starts a page of its own; a subtotal and the
// closing total stay on the page of the ledgers they sum, and a carry row
// keeps the key of its page.
TEST_P(KeyedBookTest, EachKeyStartsAPrintedPageAndItsSubtotalsStayOnIt) {
  BookCondition c = Keyed(QStringLiteral("1604"), {AuxItem::Dept, AuxItem::Item});
  c.monthTotals = c.yearTotals = false;
  // The run gives ten rows in all, which would fit on a single page of 40, so the three pages
  // expected there can come only from the change of key. With 3 rows a page the first ledger
  // already overflows: its opening, its line and two subtotals make four.
  for (int rowsPerPage : {40, 3}) {
    bookstest::CollectSink sink;
    // Rows pass from the engine to the subtotals, then to the pages, then to the collector. The
    // subtotals have to stand before the page stage, or their rows would not be counted on any
    // page.
    books::PageCarrySink pages(sink, rowsPerPage);
    books::NestedSubtotalSink nested(pages, c);
    ASSERT_TRUE(books::RunBook(conn(), c, nested).IsComplete());
    QStringList firsts;
    QString last;
    int carries = 0;
    for (size_t i = 0; i < sink.rows.size(); ++i) {
      const books::BookRow& r = sink.rows[i];
      if (r.kind == books::RowKind::CarryOut) {
        ++carries;
        EXPECT_EQ(r.key, sink.rows[i - 1].key) << "a carry row keeps the key of the row it follows";
      }
      // Subtotals of the outer group carry a shorter key, such as 01 instead of 01/001, and the
      // closing total carries none. Looking at lines alone keeps them from being taken for ledgers
      // of their own.
      if (r.kind != books::RowKind::Line) continue;
      // A key is recorded when it differs from the last line's key, so a ledger spread over
      // several pages counts once, while a ledger whose lines were split up by another key would
      // appear twice and fail the comparison.
      if (r.key.join(QLatin1Char('/')) != last) firsts << r.key.join(QLatin1Char('/'));
      last = r.key.join(QLatin1Char('/'));
    }
    EXPECT_EQ(firsts, QStringList({"01/001", "02/001", "02/002"}));
    // 40 rows: one page a key, its subtotals on it. 3 rows: pages carried.
    if (rowsPerPage == 40) {
      EXPECT_EQ(pages.Pages(), 3);
      EXPECT_EQ(carries, 0);
    } else {
      EXPECT_GT(carries, 0);
    }
  }
}

// Several prefixes make one scope; a presence predicate keeps the lines with
// (or without) an item, as ledgers of each account.
TEST_P(KeyedBookTest, PrefixesAndPresenceChooseTheLines) {
  struct Case {
    const char* what;
    QStringList prefixes;
    std::vector<books::AuxPresence> presence;
    const char* ledgers;
  };
  // The expected accounts are in the order of the rows, by code and not by the order of the
  // prefixes: 660201 and 1122 come back as 1122 first. The 1001 lines of the fixture carry no
  // department and the 6602 lines all do, so the two department cases split that scope cleanly. In
  // the last case the 1122 lines pass both predicates and the 1604 lines fail both.
  const Case cases[] = {
      {"two prefixes", {"660201", "1122"}, {}, "1122 660201"},
      {"with a department", {"1001", "6602"}, {{AuxItem::Dept, true}}, "660201 660202"},
      {"without a department", {"1001", "6602"}, {{AuxItem::Dept, false}}, "1001"},
      {"a customer and no project", {"1122", "1604"}, {{AuxItem::Customer, true}, {AuxItem::Item, false}}, "1122"},
  };
  for (const Case& k : cases) {
    BookCondition c;
    c.accountPrefixes = k.prefixes;
    c.lines.presence = k.presence;
    // Opening, month and year rows are switched off so that an account is listed on the strength
    // of its lines, which are what the predicates choose.
    c.openingRow = false;
    c.monthTotals = c.yearTotals = false;
    bookstest::CollectSink sink;
    ASSERT_TRUE(books::RunBook(conn(), c, sink).IsComplete()) << k.what;
    QStringList accounts;
    for (const books::BookRow& r : sink.rows)
      if (!accounts.contains(r.account)) accounts << r.account;
    EXPECT_EQ(accounts.join(QLatin1Char(' ')), QString::fromUtf8(k.ledgers)) << k.what;
  }
}

TEST_P(KeyedBookTest, AKeyWithoutBalancesIsRefusedAndAStoppedRunAddsNoTotals) {
  bookstest::CollectSink refused;
  // RunBook is called directly because KeyedBook expects a complete run. A refusal sends no rows,
  // yet the sink is still told the result, so a consumer learns of the failure without looking at
  // the return value.
  const books::BookResult r = books::RunBook(conn(), Keyed(QStringLiteral("1122"), {AuxItem::Salesman}), refused);
  EXPECT_EQ(r.status, books::RunStatus::Failed);
  EXPECT_EQ(r.message, QStringLiteral("账簿不能按此辅助项查询：没有该辅助项的余额"));
  EXPECT_TRUE(refused.rows.empty());
  EXPECT_EQ(refused.finished.status, books::RunStatus::Failed);

  // In the row order of the nested subtotals, two rows end at the first ledger's line and four end
  // at the first department's subtotal, so the run is stopped once inside a group and once just
  // after one closes.
  for (int stopAfter : {2, 4}) {
    BookCondition c = Keyed(QStringLiteral("1604"), {AuxItem::Dept, AuxItem::Item});
    c.monthTotals = c.yearTotals = false;
    bookstest::CollectSink sink;
    sink.stopAfter = stopAfter;
    // Both summing stages are chained here, since each holds sums that it could write out when the
    // run finishes.
    books::NestedSubtotalSink nested(sink, c);
    books::AccountTotalSink totals(nested, c);
    const books::BookResult stopped = books::RunBook(conn(), c, totals);
    EXPECT_EQ(stopped.status, books::RunStatus::Stopped);
    EXPECT_EQ(stopped.message, QStringLiteral("查询已停止，账簿不完整"));
    // The exact count shows that no stage adds a row after the stop.
    ASSERT_EQ(sink.rows.size(), static_cast<size_t>(stopAfter));
    EXPECT_EQ(sink.finished.status, books::RunStatus::Stopped);
    // Subtotals of groups already closed may stand, but an account total or closing total over
    // part of the lines would read as the sum of the whole account.
    for (const books::BookRow& row : sink.rows) EXPECT_FALSE(row.accountTotal || row.kind == books::RowKind::Total);
  }
}

// The tests run once for each engine in kTestEngines, so an expected text has to hold on all of
// them, row order included.
INSTANTIATE_TEST_SUITE_P(Engines, KeyedBookTest, kTestEngines, TestEngineName);

}  // namespace
