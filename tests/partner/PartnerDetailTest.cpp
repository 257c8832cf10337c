// The partner detail ledgers over the posted quarter: each builder's rows
// (pairs opened, their lines with the running balance, "小计：" and "合计："),
// the three-column book with its month rows, the refusals, and the figure
// styles of the twelve figure cells as a table.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <functional>

#include "PartnerFixture.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "books/ZzMonthLedger.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "partner/PartnerDetail.h"
#include "partner/PartnerThreeColumn.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"
#include "support/PlannerRows.h"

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
// 客户明细账 with a 科目范围 of 70,000 customer accounts ticked beside the
// customers' own account, none of the added with lines: the book of 1122's
// lines as with 1122 alone. Each account was one range OR'ed together, past
// SQLite's 1,000 expression levels and the server's 65,535 bound values.
TEST_P(PartnerDetailTest, SeventyThousandAccountsTickedShowTheirLines) {
  PartnerQuery q = Query(22, Item::Partner, Item::Account);
  q.partner = QStringLiteral("001");
  q.accounts = QStringList{QStringLiteral("1122")};
  const QStringList before = Book(q);
  ASSERT_FALSE(before.isEmpty());
  q.accounts << AddKeptEndAccounts(conn(), 70000, QStringLiteral("8801"), QStringLiteral("bcus"));
  EXPECT_EQ(Book(q), before);
}

// The same on a server whose statistics are older than the chart: the
// set analysed before 1,500 more lines of the customer and the 70,000
// accounts were written, the accounts analysed again by another session
// while they were still being written (as autovacuum analyses a chart an
// import writes: it counts none of them), autovacuum kept off. Planned on
// a chart of a few rows, the list's codes were matched by a scan of the
// whole chart for each code, then read again for each line; the book now
// ends within a statement limit of 30 s with the lines it had. SQLite,
// without statistics, as the program keeps its file.
TEST_P(PartnerDetailTest, SeventyThousandAccountsTickedOnAChartAnalysedBeforeItGrew) {
  const bool server = !conn().IsSqlite();
  if (server) {
    conn().Execute(QStringLiteral("ANALYZE"));
    for (const char* table : {"code", "GL_accvouch"})
      conn().Execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = off)").arg(QLatin1String(table)));
  }
  QList<QVariantList> lines;
  for (int i = 1; i <= 1500; ++i)
    lines.append({1, 1, QStringLiteral("转"), 9000 + i, 1, QDate(set_->year(), 1, 1 + i % 28),
                  QStringLiteral("1122"), Money::FromFen(100 * i), QStringLiteral("001")});
  conn().InsertRows(QStringLiteral("GL_accvouch"),
                    QStringLiteral("iperiod, ibook, csign, ino_id, inid, dbill_date, ccode, md, ccus_id"), lines);
  PartnerQuery q = Query(22, Item::Partner, Item::Account);
  q.partner = QStringLiteral("001");
  q.accounts = QStringList{QStringLiteral("1122")};
  const QStringList before = Book(q);
  ASSERT_GT(before.size(), 1500);
  {
    DbTransaction tx(conn());
    q.accounts << AddKeptEndAccounts(conn(), 70000, QStringLiteral("8801"), QStringLiteral("bcus"));
    if (server) {
      DbConnection other;
      other.Open(conn().Name());
      other.Execute(QStringLiteral("ANALYZE code"));
    }
    tx.Commit();
  }
  if (server) conn().Execute(QStringLiteral("SET statement_timeout = 30000"));
  EXPECT_EQ(Book(q), before);
}

// A chart grown by 100,000 customer accounts under 8801 (as an import, or
// many stations' additions, grow it) with 3,000 lines of customer 001
// spread over them and as many of 002 on the same accounts, each voucher
// posted in January. `beforeCommit` runs before the one transaction
// commits.
class PartnerScopeCostTest : public PartnerDetailTest {
 protected:
  static constexpr int kAccounts = 100000;
  static constexpr int kLines = 3000;

  void SetUp() override {
    PartnerDetailTest::SetUp();
    if (IsSkipped() || conn().IsSqlite()) return;
    // The run, not autovacuum's timing, decides what the planner knows.
    for (const char* table : {"code", "GL_accvouch", "GL_accass"})
      conn().Execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = off)").arg(QLatin1String(table)));
  }

  void Grow(const std::function<void()>& beforeCommit = {}) {
    DbTransaction tx(conn());
    accounts_ = AddKeptEndAccounts(conn(), kAccounts, QStringLiteral("8801"), QStringLiteral("bcus"));
    QList<QVariantList> lines;
    for (int i = 1; i <= kLines; ++i)
      for (const char* customer : {"001", "002"})
        lines.append({1, 1, QStringLiteral("转"), 2 * i + (customer[2] == '2'), 1,
                      QDate(set_->year(), 1, 1 + i % 28), accounts_[(33 * i) % kAccounts],
                      Money::FromFen(100 * i), QLatin1String(customer)});
    conn().InsertRows(QStringLiteral("GL_accvouch"),
                      QStringLiteral("iperiod, ibook, csign, ino_id, inid, dbill_date, ccode, md, ccus_id"), lines);
    if (beforeCommit) beforeCommit();
    tx.Commit();
  }

  // Customer 001's book over the accounts ticked in 科目范围, then over
  // their parent: the same rows, its 3,000 lines and their total. On the
  // server each statement is cancelled past 12 s; the book then fails.
  void ExpectTheCustomersLines(const char* state) {
    PartnerQuery ticked = Query(22, Item::Partner, Item::Account);
    ticked.partner = QStringLiteral("001");
    ticked.accounts = accounts_;
    PartnerQuery parent = ticked;
    parent.accounts.clear();
    parent.account = QStringLiteral("8801");
    if (!conn().IsSqlite()) conn().Execute(QStringLiteral("SET statement_timeout = 12000"));
    QElapsedTimer clock;
    clock.start();
    const QStringList rows = Book(ticked);
    const qint64 tickedMs = clock.restart();
    EXPECT_EQ(Book(parent), rows) << state;
    const qint64 parentMs = clock.elapsed();
    if (!conn().IsSqlite()) conn().Execute(QStringLiteral("RESET statement_timeout"));
    // Loose enough for a sanitizer build on a busy machine: a book gone
    // astray took minutes.
    EXPECT_LT(tickedMs, 30000) << state;
    EXPECT_LT(parentMs, 30000) << state;
    qsizetype lineRows = 0;
    for (const QString& r : rows) lineRows += r.section(QStringLiteral(" | "), 2, 2).startsWith(QStringLiteral("转-"));
    EXPECT_EQ(lineRows, kLines) << state;
    ASSERT_FALSE(rows.isEmpty()) << state;
    // 100 fen times 1 + 2 + ... + 3,000.
    EXPECT_EQ(rows.last(), QStringLiteral(" | /// |  | 合计： | 4,501,500.00  | 借4,501,500.00")) << state;
  }

  // On the file, the chart read of the ticked accounts joins each of them
  // to the chart through its code index, the list outside: a file whose
  // statistics counted the chart when it was small put the chart outside
  // and read the whole list for each of its rows (hours at 100,000).
  void ExpectTheListOutsideTheChart() {
    if (!conn().IsSqlite()) return;
    PartnerQuery ticked = Query(22, Item::Partner, Item::Account);
    ticked.partner = QStringLiteral("001");
    ticked.accounts = accounts_;
    const books::ChartRead read = books::ChartReadOf(conn(), partner::DetailCondition(ticked));
    const QString plan = PlanOf(conn(), read.text, read.params);
    ASSERT_TRUE(plan.contains(QStringLiteral("SEARCH kc USING"))) << qPrintable(plan);
  }

  QStringList accounts_;
};

// Analysed when the set was small (on the server, the chart and the lines
// analysed again by another session while the growth was still being
// written, as autovacuum analyses tables an import writes: it counts none
// of the new rows; the file analysed by someone, as an import then keeps
// its statistics), and once more when grown. The scope's codes of the
// chart were joined to the lines: on the server the ticked accounts' list
// was prepared again for each line (past a minute) and the parent's
// 100,000 codes each read every line of the customer (42 s); on the file
// the chart read put the chart outside the list (hours).
TEST_P(PartnerScopeCostTest, ABookOverAHundredThousandAccountsCostsItsLinesOnAChartAnalysedBeforeItGrew) {
  const bool server = !conn().IsSqlite();
  conn().Execute(QStringLiteral("ANALYZE"));
  Grow([&] {
    if (!server) return;
    DbConnection other;
    other.Open(conn().Name());
    other.Execute(QStringLiteral("ANALYZE code, GL_accvouch"));
  });
  ASSERT_LT(RowsThePlannerCounts(conn(), QStringLiteral("code")), 1000) << "the statistics count the small chart";
  ExpectTheListOutsideTheChart();
  ExpectTheCustomersLines("analysed before the chart grew");
  conn().Execute(QStringLiteral("ANALYZE"));
  ASSERT_GT(RowsThePlannerCounts(conn(), QStringLiteral("code")), kAccounts);
  ExpectTheCustomersLines("analysed once grown");
}

// The same on a set never analysed (the file as the program keeps it, a
// server before autovacuum came): on the server the ticked accounts' book
// ran past a minute.
TEST_P(PartnerScopeCostTest, ABookOverAHundredThousandAccountsCostsItsLinesOnASetNeverAnalysed) {
  Grow();
  ASSERT_EQ(RowsThePlannerCounts(conn(), QStringLiteral("code")), -1) << "no statistics";
  ExpectTheCustomersLines("never analysed");
}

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

// One partner's book of one account reads that account's lines of the
// partner. On a set without statistics, which the program never gathers,
// the file engine took the partner's value for the better test and read
// every line of the partner through its one-column index, whatever the
// account: a customer busy on 预收账款 made its 应收账款 book read all of it.
// Its openings read every partner's balance rows of the account.
TEST_P(PartnerDetailTest, APartnersBookOfAnAccountSeeksTheAccountAndPartnerIndexOnASetWithoutStatistics) {
  PartnerQuery customer = Query(22, Item::Partner, Item::Account);
  customer.partner = QStringLiteral("002");
  customer.account = QStringLiteral("1122");
  customer.includeUnposted = true;
  customer.m1 = 3;
  PartnerQuery customerThree = Query(23, Item::Partner, Item::Account);
  customerThree.partner = QStringLiteral("002");
  customerThree.account = QStringLiteral("1122");
  PartnerQuery supplier = Query(32, Item::Partner, Item::Account);
  supplier.partner = QStringLiteral("001");
  supplier.account = QStringLiteral("2202");
  supplier.includeUnposted = true;
  supplier.m1 = 3;
  PartnerQuery byDept = Query(24, Item::Dept, Item::Partner);
  byDept.partner = QStringLiteral("001");
  byDept.account = QStringLiteral("1122");
  const struct {
    const char* what;
    PartnerQuery q;
    const char* index;
    const char* openingIndex;
  } cases[] = {
      {"one customer of 1122", customer, "line_cus_GL_accvouch (ccode=? AND ccus_id=?",
       "aux_cus_GL_accass (ccode=? AND ccus_id=?"},
      {"one customer's three-column book", customerThree, "line_cus_GL_accvouch (ccode=? AND ccus_id=?",
       "aux_cus_GL_accass (ccode=? AND ccus_id=?"},
      {"one supplier of 2202", supplier, "line_sup_GL_accvouch (ccode=? AND csup_id=?",
       "aux_sup_GL_accass (ccode=? AND csup_id=?"},
      {"one customer's departments", byDept, "line_cus_GL_accvouch (ccode=? AND ccus_id=?",
       "aux_cus_GL_accass (ccode=? AND ccus_id=?"},
  };
  for (const auto& c : cases) {
    const books::BookCondition b = partner::DetailCondition(c.q);
    const books::sql::Where w = books::sql::LineWhere(b);
    const QString lines = PlanOf(conn(), books::sql::LinesSelect(b, w, &conn()), w.params);
    books::sql::Where u;
    const QString unposted = PlanOf(conn(), books::sql::UnpostedBeforeSelect(b, u), u.params);
    books::sql::Where o;
    const QString openings = PlanOf(conn(), books::sql::OpeningsSelect(b, o), o.params);
    if (!conn().IsSqlite()) continue;
    // The openings read only the partner's balance rows of the account, not
    // every partner's.
    EXPECT_TRUE(openings.contains(QLatin1String(c.openingIndex))) << c.what << "\n" << qPrintable(openings);
    for (const QString& plan : {lines, unposted}) {
      EXPECT_TRUE(plan.contains(QLatin1String(c.index))) << c.what << "\n" << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QStringLiteral("vouch_"))) << c.what << "\n" << qPrintable(plan);
    }
  }
  // The salesman's books read their lines alone, the same way.
  PartnerQuery salesman = Query(26, Item::Salesman, Item::Partner);
  salesman.partner = QStringLiteral("001");
  salesman.account = QStringLiteral("1122");
  const partner::SalesmanStatement s = partner::SalesmanLinesSelect(salesman);
  const QString plan = PlanOf(conn(), s.text, s.params);
  if (conn().IsSqlite()) {
    EXPECT_TRUE(plan.contains(QStringLiteral("line_cus_GL_accvouch (ccode=? AND ccus_id=?")))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("vouch_"))) << qPrintable(plan);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerDetailTest, kTestEngines, TestEngineName);
INSTANTIATE_TEST_SUITE_P(Engines, PartnerScopeCostTest, kTestEngines, TestEngineName);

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
