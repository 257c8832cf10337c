// The partner detail ledgers over the posted quarter: each builder's rows
// (pairs opened, their lines with the running balance, "小计：" and "合计："),
// the three-column book with its month rows, the refusals, and the figure
// styles of the twelve figure cells as a table.
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "books/ZzMonthLedger.h"
#include "partner/PartnerDetail.h"
#include "partner/PartnerThreeColumn.h"

namespace {

using partner::Item;
using partner::PartnerQuery;

class PartnerDetailTest : public PartnerFixture {
 protected:
  // Each row as "date | levels | voucher | digest | debit credit | balance".
  QStringList Book(const PartnerQuery& q) {
    struct Collect : books::BookSink {
      std::vector<books::BookRow> rows;
      books::BookResult result;
      bool Row(const books::BookRow& r) override {
        rows.push_back(r);
        return true;
      }
      void Finish(const books::BookResult& r) override { result = r; }
    } sink;
    partner::RunDetail(conn(), q, sink);
    EXPECT_TRUE(sink.result.IsComplete()) << sink.result.message.toStdString();
    QStringList out;
    for (const books::BookRow& r : sink.rows) {
      const QStringList c = partner::DetailCells(r, q, {});
      out << QStringList{c[0] + c[1], c.mid(2, 4).join(QLatin1Char('/')), c[6],
                         c[8],        c[13] + QLatin1Char(' ') + c[16],   c[17] + c[20]}
                 .join(QStringLiteral(" | "));
    }
    return out;
  }
};

TEST_P(PartnerDetailTest, EachBuilderGivesItsRows) {
  PartnerQuery byAccount = Query(21, Item::Account, Item::Partner);
  PartnerQuery oneCustomer = Query(22, Item::Partner, Item::Account);
  oneCustomer.partner = QStringLiteral("002");
  oneCustomer.includeUnposted = true;
  PartnerQuery byDept = Query(24, Item::Dept, Item::Partner);
  byDept.deptFrom = byDept.deptTo = QStringLiteral("01");
  PartnerQuery byClass = Query(27, Item::PartnerClass, Item::Account);
  byClass.partnerClass = QStringLiteral("02");
  PartnerQuery byDistrict = Query(38, Item::District, Item::Partner);
  byDistrict.m1 = 3;
  const struct {
    const char* what;
    PartnerQuery q;
    QStringList rows;
  } cases[] = {
      {"customers per account",
       byAccount,
       {" | 1122/应收账款/001/宏远商贸 |  | 上年结转 |   | 借1,000.00",
        "0115 | 1122/应收账款/001/宏远商贸 | 转-0001 | 销售 | 500.00  | 借1,500.00",
        "0210 | 1122/应收账款/001/宏远商贸 | 收-0001 | 收款 |  800.00 | 借700.00",
        " | 1122/应收账款/001/宏远商贸 |  | 小计： | 500.00 800.00 | 借700.00",
        " | 1122/应收账款/002/东方电子 |  | 上年结转 |   | 借300.00",
        "0220 | 1122/应收账款/002/东方电子 | 转-0001 | 销售 | 200.00  | 借500.00",
        " | 1122/应收账款/002/东方电子 |  | 小计： | 200.00  | 借500.00",
        " | /// |  | 合计： | 700.00 800.00 | 借1,200.00"}},
      {"one customer with its unposted sale",
       oneCustomer,
       {" | 002/东方电子/1122/应收账款 |  | 上年结转 |   | 借300.00",
        "0220 | 002/东方电子/1122/应收账款 | 转-0001 | 销售 | 200.00  | 借500.00",
        "0325 | 002/东方电子/1122/应收账款 | 转-0001 | *赊销 | 100.00  | 借600.00",
        " | 002/东方电子/1122/应收账款 |  | 小计： | 300.00  | 借600.00",
        " | /// |  | 合计： | 300.00  | 借600.00"}},
      {"one department's customers",
       byDept,
       {" | 01/行政部/001/宏远商贸 |  | 上年结转 |   | 借1,000.00",
        "0115 | 01/行政部/001/宏远商贸 | 转-0001 | 销售 | 500.00  | 借1,500.00",
        "0210 | 01/行政部/001/宏远商贸 | 收-0001 | 收款 |  800.00 | 借700.00",
        " | 01/行政部/001/宏远商贸 |  | 小计： | 500.00 800.00 | 借700.00",
        " | /// |  | 合计： | 500.00 800.00 | 借700.00"}},
      {"one customer class by account",
       byClass,
       {" | 02/零售客户/1122/应收账款 |  | 上年结转 |   | 借300.00",
        "0220 | 02/零售客户/1122/应收账款 | 转-0001 | 销售 | 200.00  | 借500.00",
        " | 02/零售客户/1122/应收账款 |  | 小计： | 200.00  | 借500.00",
        " | /// |  | 合计： | 200.00  | 借500.00"}},
      {"suppliers by district from March",
       byDistrict,
       {" | 02/华东/001/天津钢材 |  | 期初余额 |   | 贷800.00",
        "0305 | 02/华东/001/天津钢材 | 付-0001 | 付货款 | 300.00  | 贷500.00",
        " | 02/华东/001/天津钢材 |  | 小计： | 300.00  | 贷500.00",
        " | /// |  | 合计： | 300.00  | 贷500.00"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Book(c.q), c.rows) << c.what;
}

TEST_P(PartnerDetailTest, TheThreeColumnBookOfAPartnerKeepsItsMonths) {
  PartnerQuery q = Query(23, Item::Partner, Item::Account);
  q.account = QStringLiteral("1122");
  q.partner = QStringLiteral("001");
  EXPECT_EQ(Book(q), QStringList({" | 001/宏远商贸/1122/应收账款 |  | 上年结转 |   | 借1,000.00",
                                  "0115 | 001/宏远商贸/1122/应收账款 | 转-0001 | 销售 | 500.00  | 借1,500.00",
                                  " | 001/宏远商贸/1122/应收账款 |  | 本月合计 | 500.00  | 借1,500.00",
                                  " | /// |  | 本年累计 | 500.00  | 借1,500.00",
                                  "0210 | 001/宏远商贸/1122/应收账款 | 收-0001 | 收款 |  800.00 | 借700.00",
                                  " | 001/宏远商贸/1122/应收账款 |  | 本月合计 |  800.00 | 借700.00",
                                  " | /// |  | 本年累计 | 500.00 800.00 | 借700.00"}));
}

TEST_P(PartnerDetailTest, BooksTheEngineCannotKeepAreRefused) {
  struct Collect : books::BookSink {
    books::BookResult result;
    bool Row(const books::BookRow&) override { return true; }
    void Finish(const books::BookResult& r) override { result = r; }
  } sink;
  // The three-column book's balance runs over one partner only.
  PartnerQuery three = Query(23, Item::Partner, Item::Account);
  EXPECT_EQ(partner::RunDetail(conn(), three, sink).message, QStringLiteral("必须输入客户条件才能查询！"));
  EXPECT_EQ(sink.result.status, books::RunStatus::Failed);
}

// The salesman's books read the lines alone: the opening is the net of the
// lines before the first month.
TEST_P(PartnerDetailTest, TheSalesmansLedgersComeFromTheLines) {
  PartnerQuery q = Query(26, Item::Salesman, Item::Partner);
  q.m1 = 2;
  EXPECT_EQ(Book(q), QStringList({" | 001/张三/001/宏远商贸 |  | 期初余额 |   | 借500.00",
                                  "0210 | 001/张三/001/宏远商贸 | 收-0001 | 收款 |  800.00 | 贷300.00",
                                  " | 001/张三/001/宏远商贸 |  | 小计： |  800.00 | 贷300.00",
                                  "0220 | 002/李四/002/东方电子 | 转-0001 | 销售 | 200.00  | 借200.00",
                                  " | 002/李四/002/东方电子 |  | 小计： | 200.00  | 借200.00",
                                  " | /// |  | 合计： | 200.00 800.00 | 贷100.00"}));
  q.salesman = QStringLiteral("002");
  q.includeUnposted = true;
  EXPECT_EQ(Book(q).value(1),
            QStringLiteral("0325 | 002/李四/002/东方电子 | 转-0001 | *赊销 | 100.00  | 借300.00"));
}

TEST(PartnerFigureTest, TheStylesPlaceTheFigures) {
  partner::MxzFigures f;
  f.price = 12.5;
  f.rate = 7.1234;
  f.debit = {Money::FromFen(123456789), Money::FromFen(1000), 2};
  f.credit = {Money::FromFen(4), Money(), 0};  // 0.04 shows, 0.004 would not
  f.dir = QStringLiteral("贷");
  f.balance = {Money::FromFen(50000), Money::FromFen(-700), 3};
  const partner::FigureFormat fmt{2, 2, 4};
  const struct {
    int style;
    QStringList cells;
  } cases[] = {
      {-1,
       {"12.50", "7.1234", "2.00", "10.00", "1,234,567.89", "", "", "0.04", "贷", "3.00", "-7.00", "500.00"}},
      {0,
       {"12.50", "7.1234", "2.00", "12.50", "1,234,567.89", "", "12.50", "0.04", "3.00", "", "贷", "500.00"}},
      {1, {"", "7.1234", "2.00", "", "1,234,567.89", "", "", "0.04", "3.00", "12.50", "贷", "500.00"}},
      {21, {"", "7.1234", "", "10.00", "1,234,567.89", "", "", "0.04", "贷", "-7.00", "", "500.00"}},
      {22, {"", "", "", "10.00", "1,234,567.89", "", "", "0.04", "贷", "-7.00", "7.1234", "500.00"}},
      {31, {"12.50", "", "2.00", "", "1,234,567.89", "", "", "0.04", "贷", "3.00", "", "500.00"}},
      {32, {"", "", "2.00", "", "1,234,567.89", "", "", "0.04", "贷", "3.00", "12.50", "500.00"}},
      {5, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(partner::FormatMxzFigures(f, fmt, c.style), c.cells) << c.style;
  f.credit.amount = Money::FromUnits(40);  // 0.004 rounds to nothing
  EXPECT_EQ(partner::FormatMxzFigures(f, fmt)[7], QString());
}

// The ranges of the condition form reach the ledgers: 科目范围 keeps a
// partner's ledger to the accounts ticked, 项目范围 a project ledger to the
// projects it lets through.
TEST_P(PartnerDetailTest, TheRangesKeepTheLedgersToTheirChoice) {
  set_->withAccount(QStringLiteral("1124"), QStringLiteral("工程应收"),
                    {.customer = true, .project = true, .projectClass = QStringLiteral("01")});
  KeyOpening({.code = "1124", .cus = "001", .itemClass = "01", .item = "001"}, QStringLiteral("借"), 10000);
  KeyOpening({.code = "1124", .cus = "001", .itemClass = "01", .item = "002"}, QStringLiteral("借"), 20000);
  const auto mentions = [](const QStringList& rows, const QString& text) {
    return rows.join(QLatin1Char('\n')).contains(text);
  };
  PartnerQuery partnerBook = Query(22, Item::Partner, Item::Account);
  partnerBook.partner = QStringLiteral("001");
  ASSERT_TRUE(mentions(Book(partnerBook), QStringLiteral("1122")));
  ASSERT_TRUE(mentions(Book(partnerBook), QStringLiteral("1124")));
  partnerBook.accounts = QStringList{QStringLiteral("1124")};
  EXPECT_FALSE(mentions(Book(partnerBook), QStringLiteral("1122")));
  EXPECT_TRUE(mentions(Book(partnerBook), QStringLiteral("1124")));

  PartnerQuery projectBook = Query(25, Item::Project, Item::Partner);
  projectBook.projectClass = QStringLiteral("01");
  EXPECT_EQ(Book(projectBook), (QStringList{" | 001/办公楼/001/宏远商贸 |  | 上年结转 |   | 借100.00",
                                            " | 002/仓库/001/宏远商贸 |  | 上年结转 |   | 借200.00",
                                            " | /// |  | 合计： |   | 借300.00"}));
  projectBook.projectsRestricted = true;
  projectBook.projects = QStringList{QStringLiteral("002")};
  EXPECT_EQ(Book(projectBook), (QStringList{" | 002/仓库/001/宏远商贸 |  | 上年结转 |   | 借200.00",
                                            " | /// |  | 合计： |   | 借200.00"}));
  projectBook.projects.clear();
  EXPECT_FALSE(mentions(Book(projectBook), QStringLiteral("宏远商贸")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerDetailTest, kTestEngines, TestEngineName);

}  // namespace

namespace {

class PartnerThreeColumnTest : public PartnerFixture {
 protected:
  QStringList Book(const partner::PartnerQuery& q, books::BookResult* result = nullptr) {
    basGrwl::RowsSink sink;
    const books::BookResult r = partner::RunThreeColumnBalance(Env(), q, sink);
    if (result) *result = r;
    QStringList out;
    for (const books::BookRow& row : sink.rows)
      out << partner::ThreeColumnCells(row, 2).join(QLatin1Char('|'));
    return out;
  }
};

TEST_P(PartnerThreeColumnTest, APartnersMonthsWithMovementsAndTheirYearToDate) {
  partner::PartnerQuery q = Query(3, partner::Item::Partner, partner::Item::Account);
  q.account = QStringLiteral("1122");
  q.partner = QStringLiteral("001");
  EXPECT_EQ(Book(q),
            QStringList({"|||上年结转|||||||借|||1,000.00", "01|||本月合计|||500.00||||借|||1,500.00",
                         "01|||本年累计|||500.00|||||||", "02|||本月合计||||||800.00|借|||700.00",
                         "02|||本年累计|||500.00|||800.00||||"}));
  // A sale not yet posted joins its month when asked for.
  q.partner = QStringLiteral("002");
  q.includeUnposted = true;
  EXPECT_EQ(Book(q).value(3), QStringLiteral("03|||本月合计|||100.00||||借|||600.00"));
  books::BookResult r;
  q.partner.clear();
  EXPECT_EQ(Book(q, &r), QStringList());
  EXPECT_EQ(r.message, QStringLiteral("必须输入客户条件才能查询！"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerThreeColumnTest, kTestEngines, TestEngineName);

}  // namespace
