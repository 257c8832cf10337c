// The department detail ledgers over the fixture year, as their grids show
// them: each department of an account with the account total, an
// upper-level account and department gathering their lower levels, the
// department book's closing sign rule, openings without lines, foreign
// rates, the batch print's pre-printed cells, and runs that stop or fail.
#include <QDir>
#include <algorithm>

#include "DeptDetailFixture.h"
#include "books/BookSql.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

namespace {

using dept::DeptDetailBook;
using dept::DeptDetailQuery;

class DeptDetailTest : public DeptDetailFixture {
 protected:
  void SetUp() override {
    DeptDetailFixture::SetUp();
    if (IsSkipped()) return;
    DeptYear();
  }
};

// 行政部's imprest opens 贷 100.00 and three repayments take it to 平 and
// across to 借; 财务部 has its opening alone; 科目合计 sums both.
TEST_P(DeptDetailTest, ByAccountShowsEachDepartmentThenTheAccountTotal) {
  EXPECT_EQ(Grid({.book = DeptDetailBook::ByAccount, .account = "122102", .m1 = 1, .m2 = 3}),
            QStringLiteral("||||122102|部门备用金||01|行政部|上年结转|||||||||贷|||||100.00\n"
                           "1|01|08|付-0001|122102|部门备用金||01|行政部|还款|||||30.00||||贷|||||70.00\n"
                           "1|01||||||||本月合计|||||30.00||||贷|||||70.00\n"
                           "1|01||||||||本年累计|||||30.00||||贷|||||70.00\n"
                           "2|02|05|付-0001|122102|部门备用金||01|行政部|还款|||||70.00||||平\n"
                           "2|02||||||||本月合计|||||70.00||||平\n"
                           "2|02||||||||本年累计|||||100.00||||平\n"
                           "3|03|03|付-0001|122102|部门备用金||01|行政部|还款|||||10.00||||借|||||10.00\n"
                           "3|03||||||||本月合计|||||10.00||||借|||||10.00\n"
                           "3|03||||||||本年累计|||||110.00||||借|||||10.00\n"
                           "||||122102|部门备用金||02|财务部|上年结转|||||||||借|||||50.00\n"
                           "||||||||科目合计|上年结转|||||||||贷|||||50.00\n"
                           "1|01||||||||本月合计|||||30.00||||贷|||||20.00\n"
                           "1|01||||||||本年累计|||||30.00||||贷|||||20.00\n"
                           "2|02||||||||本月合计|||||70.00||||借|||||50.00\n"
                           "2|02||||||||本年累计|||||100.00||||借|||||50.00\n"
                           "3|03||||||||本月合计|||||10.00||||借|||||60.00\n"
                           "3|03||||||||本年累计|||||110.00||||借|||||60.00"));
}

// An upper-level account shows its sub-accounts' lines under its own code;
// the department range keeps 销售部 and its groups, each its own ledger, and
// the year-to-date rows count the months before the first.
TEST_P(DeptDetailTest, AnUpperLevelAccountWithADepartmentRange) {
  EXPECT_EQ(Grid({.book = DeptDetailBook::ByAccount, .account = "6602", .dept1 = "03", .dept2 = "03", .m1 = 2, .m2 = 3}),
            QStringLiteral("2|02|05|付-0001|6602|管理费用||03|销售部|出差|||||710.00||||借|||||710.00\n"
                           "2|02||||||||本月合计|||||710.00||||借|||||710.00\n"
                           "2|02||||||||本年累计|||||710.00||||借|||||710.00\n"
                           "||||6602|管理费用||0301|销售一组|期初余额|||||||||借|||||200.00\n"
                           "3|03|03|付-0001|6602|管理费用||0301|销售一组|墨盒|||||30.00||||借|||||230.00\n"
                           "3|03||||||||本月合计|||||30.00||||借|||||230.00\n"
                           "3|03||||||||本年累计|||||230.00||||借|||||230.00\n"
                           "2|02|05|付-0001|6602|管理费用||0302|销售二组|复印|||||80.00||||借|||||80.00\n"
                           "2|02||||||||本月合计|||||80.00||||借|||||80.00\n"
                           "2|02||||||||本年累计|||||80.00||||借|||||80.00\n"
                           "||||||||科目合计|期初余额|||||||||借|||||200.00\n"
                           "2|02||||||||本月合计|||||790.00||||借|||||990.00\n"
                           "2|02||||||||本年累计|||||990.00||||借|||||990.00\n"
                           "3|03||||||||本月合计|||||30.00||||借|||||1,020.00\n"
                           "3|03||||||||本年累计|||||1,020.00||||借|||||1,020.00"));
}

// 部门排序方式 按名称排序: 部门科目明细账 takes the departments in the order of
// their names by pinyin (财务部 cai, 销售部 xiao…bu, 销售二组 …er, 销售一组 …yi,
// 行政部 xing), one the archive lacks first; each ledger keeps its rows, a
// ledger of an opening alone included, and 科目合计 stays as it is.
TEST_P(DeptDetailTest, DepartmentsByNameComeInTheOrderOfTheirNames) {
  DeptOpening(QStringLiteral("122102"), QStringLiteral("09"), QStringLiteral("借"), 100);
  auto depts = [this](const DeptDetailQuery& q) {
    DeptCollect sink;
    const books::BookResult r = dept::RunDeptDetail(conn(), q, sink);
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    QStringList out;
    for (const books::BookRow& row : sink.rows)
      if (!row.key.isEmpty() && !out.contains(row.key[0])) out << row.key[0];
    return out;
  };
  DeptDetailQuery imprest{.book = DeptDetailBook::ByAccount, .account = "122102", .m1 = 1, .m2 = 3};
  EXPECT_EQ(depts(imprest), (QStringList{"01", "02", "09"}));
  const QStringList byCode = Grid(imprest).split(QLatin1Char('\n'));
  imprest.deptsByName = true;
  EXPECT_EQ(depts(imprest), (QStringList{"09", "02", "01"}));
  const QStringList byName = Grid(imprest).split(QLatin1Char('\n'));
  ASSERT_EQ(byName.size(), byCode.size());
  EXPECT_EQ(byName.mid(0, 2),
            (QStringList{"||||122102|部门备用金||09||上年结转|||||||||借|||||1.00",
                         "||||122102|部门备用金||02|财务部|上年结转|||||||||借|||||50.00"}));
  EXPECT_EQ(byName.mid(2, 10), byCode.mid(0, 10)) << "行政部's ledger";
  EXPECT_EQ(byName.mid(12), byCode.mid(12)) << "科目合计";

  EXPECT_EQ(Grid({.book = DeptDetailBook::ByAccount,
                  .account = "6602",
                  .dept1 = "03",
                  .dept2 = "03",
                  .m1 = 2,
                  .m2 = 3,
                  .deptsByName = true}),
            QStringLiteral("2|02|05|付-0001|6602|管理费用||03|销售部|出差|||||710.00||||借|||||710.00\n"
                           "2|02||||||||本月合计|||||710.00||||借|||||710.00\n"
                           "2|02||||||||本年累计|||||710.00||||借|||||710.00\n"
                           "2|02|05|付-0001|6602|管理费用||0302|销售二组|复印|||||80.00||||借|||||80.00\n"
                           "2|02||||||||本月合计|||||80.00||||借|||||80.00\n"
                           "2|02||||||||本年累计|||||80.00||||借|||||80.00\n"
                           "||||6602|管理费用||0301|销售一组|期初余额|||||||||借|||||200.00\n"
                           "3|03|03|付-0001|6602|管理费用||0301|销售一组|墨盒|||||30.00||||借|||||230.00\n"
                           "3|03||||||||本月合计|||||30.00||||借|||||230.00\n"
                           "3|03||||||||本年累计|||||230.00||||借|||||230.00\n"
                           "||||||||科目合计|期初余额|||||||||借|||||200.00\n"
                           "2|02||||||||本月合计|||||790.00||||借|||||990.00\n"
                           "2|02||||||||本年累计|||||990.00||||借|||||990.00\n"
                           "3|03||||||||本月合计|||||30.00||||借|||||1,020.00\n"
                           "3|03||||||||本年累计|||||1,020.00||||借|||||1,020.00"));
}

// By name the lines sort by each department's place in the archive's name
// order, worked out once over the archive. The place must keep the order
// the names give: names whose pinyin order is not their codes' (安保部 an,
// 财务部 cai, 销售二组 …er before 销售一组 …yi, 行政部 xing), two names
// alike (财务部 02 and 04, 行政部 01 and 07: by code), a name left empty
// (an archive written before names were required: before every name), a
// department the archive lacks (first of all), ledgers of lines and of an
// opening alone side by side. Each ledger keeps the rows it has by code.
TEST_P(DeptDetailTest, DepartmentsByNameKeepTheNameOrderWithTiesAnEmptyNameAndMissingDepartments) {
  ArchiveWriter& archive = set_->writer();
  archive.AddDepartment({QStringLiteral("04"), QStringLiteral("财务部"), {}});
  archive.AddDepartment({QStringLiteral("06"), QStringLiteral("安保部"), {}});
  archive.AddDepartment({QStringLiteral("07"), QStringLiteral("行政部"), {}});
  conn().Execute(
      QStringLiteral("INSERT INTO Department (cDepCode, cDepName, iDepGrade, bDepEnd) VALUES "
                     "('05', '', 1, 1)"));
  DeptOpening(QStringLiteral("660201"), QStringLiteral("07"), QStringLiteral("借"), 9000);
  DeptOpening(QStringLiteral("660201"), QStringLiteral("08"), QStringLiteral("借"), 800);
  DeptOpening(QStringLiteral("660201"), QStringLiteral("04"), QStringLiteral("借"), 600);
  Voucher(4, 2, QStringLiteral("付"),
          {{.code = "660201", .debitFen = 1000, .dept = "06", .digest = "门禁"},
           {.code = "660201", .debitFen = 2000, .dept = "04", .digest = "账簿"},
           {.code = "660201", .debitFen = 3000, .dept = "05", .digest = "杂项"},
           {.code = "660201", .debitFen = 4000, .dept = "02", .digest = "票据"},
           {.code = "1001", .creditFen = 10000}});
  Voucher(4, 9, QStringLiteral("付"),
          {{.code = "660201", .debitFen = 500, .dept = "04", .digest = "印章"},
           {.code = "660201", .debitFen = 700, .dept = "01", .digest = "文件夹"},
           {.code = "1001", .creditFen = 1200}});
  PostThrough(4, 4);

  // The grid's rows of each ledger by its department, in the order they
  // come, and 科目合计's block last under "".
  auto ledgers = [this](const DeptDetailQuery& q) {
    DeptCollect sink;
    const books::BookResult r = dept::RunDeptDetail(conn(), q, sink);
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    const dept::DeptCellStyle style = dept::DeptStyleOf(conn(), q.book, 2, 2);
    QList<QPair<QString, QStringList>> out;
    bool total = false;
    for (const books::BookRow& row : sink.rows) {
      const QString text = GridText({row}, style);
      total = total || text.contains(QStringLiteral("科目合计"));
      const QString dept = total || row.key.isEmpty() ? QString() : row.key[0];
      if (out.isEmpty() || out.last().first != dept) out.append({dept, {}});
      out.last().second << text;
    }
    return out;
  };
  DeptDetailQuery q{.book = DeptDetailBook::ByAccount, .account = "660201", .m1 = 1, .m2 = 4};
  const auto byCode = ledgers(q);
  q.deptsByName = true;
  const auto byName = ledgers(q);
  QStringList order, codeOrder;
  for (const auto& l : byName) order << l.first;
  for (const auto& l : byCode) codeOrder << l.first;
  EXPECT_EQ(codeOrder, (QStringList{"01", "02", "0301", "0302", "04", "05", "06", "07", "08", ""}));
  EXPECT_EQ(order, (QStringList{"08", "05", "06", "02", "04", "0302", "0301", "01", "07", ""}));
  for (const auto& l : byName) {
    const auto same =
        std::find_if(byCode.begin(), byCode.end(), [&](const auto& c) { return c.first == l.first; });
    ASSERT_NE(same, byCode.end());
    EXPECT_EQ(l.second, same->second) << "the ledger of " << l.first.toStdString();
  }
  // 财务部 04: its opening, then its two lines in date order.
  const auto cw = std::find_if(byName.begin(), byName.end(), [](const auto& l) { return l.first == "04"; });
  ASSERT_NE(cw, byName.end());
  EXPECT_EQ(cw->second.mid(0, 3),
            (QStringList{"||||660201|办公费||04|财务部|上年结转|||||||||借|||||6.00",
                         "4|04|02|付-0001|660201|办公费||04|财务部|账簿|||||20.00||||借|||||26.00",
                         "4|04|09|付-0002|660201|办公费||04|财务部|印章|||||5.00||||借|||||31.00"}));
}

// A credit-normal account level at 0.00 with a quantity balance of -5: the
// department book shows 平 and 5.00 in its line row, the three-column book
// -5.00; the month rows keep the balance as it is in both. Accounts not
// kept by department stay out.
TEST_P(DeptDetailTest, TheDepartmentBookNegatesALevelCreditBalancesQuantity) {
  // A department on a line of an account not kept by department does not
  // bring the account into the book.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                                "cdigest, ccode, md, mc, cdept_id) VALUES (1, 1, '收', 1, 9, 1, ?, '现金', '1001', "
                                "10000, 0, '02')"),
                 {QDate(set_->year(), 1, 30)});
  EXPECT_EQ(Grid({.book = DeptDetailBook::ByDept, .dept = "02", .m1 = 1, .m2 = 3}),
            QStringLiteral("||||122102|部门备用金||02|财务部|上年结转|||||||||借|||||50.00\n"
                           "1|01|20|转-0001|6001|主营业务收入||02|财务部|销售|50.00|||||10.00||500.00|贷|10.00||||500.00\n"
                           "1|01||||||||本月合计||||||10.00||500.00|贷|10.00|50.00|||500.00\n"
                           "1|01||||||||本年累计||||||10.00||500.00|贷|10.00|50.00|||500.00\n"
                           "2|02|25|转-0001|6001|主营业务收入||02|财务部|退货|100.00||5.00||500.00||||平|5.00\n"
                           "2|02||||||||本月合计|||5.00||500.00||||平|-5.00\n"
                           "2|02||||||||本年累计|||5.00||500.00|10.00||500.00|平|-5.00"));
  const QString three = Grid({.book = DeptDetailBook::ThreeColumn, .account = "6001", .dept = "02", .m1 = 2, .m2 = 2});
  EXPECT_EQ(three.section(QLatin1Char('\n'), 1, 1),
            QStringLiteral("2|02|25|转-0001|6001|主营业务收入||02|财务部|退货|100.00||5.00||500.00||||平|-5.00"));
}

// 部门明细账 of one department on a chart grown by 70,000 accounts kept by
// department under one parent, none with lines: the book of its lines as
// before. Its scope of every end account kept by department was one range
// an account OR'ed together, past SQLite's 1,000 expression levels and the
// server's 65,535 bound values; the run failed on both.
TEST_P(DeptDetailTest, TheDepartmentBookOverSeventyThousandDepartmentAccountsShowsItsLines) {
  const DeptDetailQuery q{.book = DeptDetailBook::ByDept, .dept = "02", .m1 = 1, .m2 = 3};
  const QString before = Grid(q);
  ASSERT_FALSE(before.isEmpty());
  AddKeptEndAccounts(conn(), 70000, QStringLiteral("8801"), QStringLiteral("bdept"));
  books::BookResult result;
  EXPECT_EQ(Grid(q, &result), before);
  EXPECT_TRUE(result.IsComplete()) << result.message.toStdString();
}

// 部门明细账's accounts on a chart grown by 100,000 accounts kept by nothing
// after the statistics were last taken, when most of the chart was kept by
// department (300 such accounts more, without lines): read through the
// index of the department accounts alone, on the server without a pass of
// the chart and with no more rows than those accounts, on the file engine
// (no statistics) through that index; the accounts and the book as before.
// Without it both engines walked the whole chart, and a key led by the
// flags did on the server too, these statistics counting most of the
// chart in it.
TEST_P(DeptDetailTest, TheDepartmentBookReadsItsAccountsAloneOfAGrownChart) {
  const DeptDetailQuery q{.book = DeptDetailBook::ByDept, .dept = "02", .m1 = 1, .m2 = 3};
  const QString book = Grid(q);
  ASSERT_FALSE(book.isEmpty());
  AddKeptEndAccounts(conn(), 300, QStringLiteral("8801"), QStringLiteral("bdept"));
  const auto accounts = [&] {
    QStringList codes;
    for (auto rs = conn().OpenRecordset(dept::DeptAccountsSql()); !rs->Eof(); rs->MoveNext()) codes << rs->Text(0);
    return codes;
  };
  const QStringList before = accounts();
  ASSERT_GT(before.size(), 300);
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("ANALYZE code"));
  AddEmptyEndAccounts(conn(), 100000);
  EXPECT_EQ(accounts(), before);
  EXPECT_EQ(Grid(q), book);
  const QString plan = PlanOf(conn(), dept::DeptAccountsSql());
  EXPECT_TRUE(plan.contains(QStringLiteral("code_dept_code"), Qt::CaseInsensitive)) << qPrintable(plan);
  if (conn().IsSqlite()) return;
  const LinesRead read = ServerRowsRead(conn(), QStringLiteral("code"), [&] { accounts(); });
  EXPECT_EQ(read.tablePasses, 0) << qPrintable(plan);
  EXPECT_LE(read.rows, 2 * before.size() + 10) << qPrintable(plan);
}

// An upper-level department gathers its groups' lines in date order; an
// unposted line carries "*"; a foreign account keeps its line's rate and
// states the balance's.
TEST_P(DeptDetailTest, AnUpperLevelDepartmentGathersItsGroups) {
  EXPECT_EQ(Grid({.book = DeptDetailBook::ThreeColumn, .account = "660201", .dept = "03", .m1 = 2, .m2 = 3,
                  .includeUnposted = true}),
            QStringLiteral("||||660201|办公费||03|销售部|期初余额|||||||||借|||||200.00\n"
                           "2|02|05|付-0001|660201|办公费||03|销售部|复印|||||80.00||||借|||||280.00\n"
                           "2|02||||||||本月合计|||||80.00||||借|||||280.00\n"
                           "2|02||||||||本年累计|||||280.00||||借|||||280.00\n"
                           "3|03|03|付-0001|660201|办公费||03|销售部|墨盒|||||30.00||||借|||||310.00\n"
                           "3|03|28|付-0002|660201|办公费||03|销售部|*未记账|||||6.00||||借|||||316.00\n"
                           "3|03||||||||本月合计|||||36.00||||借|||||316.00\n"
                           "3|03||||||||本年累计|||||316.00||||借|||||316.00"));
  const QString byDept = Grid({.book = DeptDetailBook::ByDept, .dept = "03", .m1 = 2, .m2 = 2});
  EXPECT_TRUE(byDept.endsWith(
      QStringLiteral("2|02|05|付-0001|660202|差旅费||03|销售部|出差||7.100000||100.00|710.00||||借|||100.00||710.00\n"
                     "2|02||||||||本月合计||||100.00|710.00||||借|||100.00|7.100000|710.00\n"
                     "2|02||||||||本年累计||||100.00|710.00||||借|||100.00|7.100000|710.00")))
      << byDept.toStdString();
}

// The batch print's pre-printed quantity paper: the direction again in the
// balance-rate cell, a line's unit price in the foreign cell of its side.
TEST_P(DeptDetailTest, PrePrintedQuantityPaperMovesThePriceAndTheDirection) {
  DeptCollect sink;
  ASSERT_TRUE(dept::RunDeptDetail(conn(), {.book = DeptDetailBook::Batch, .account = "6001", .dept = "02", .m1 = 1,
                                           .m2 = 2},
                                  sink)
                  .IsComplete());
  dept::DeptCellStyle style = dept::DeptStyleOf(conn(), DeptDetailBook::Batch, 2, 2);
  style.prePrintedQuantity = true;
  EXPECT_EQ(GridText(sink.rows, style),
            QStringLiteral("1|01|20|转-0001|6001|主营业务收入||02|财务部|销售|50.00|||||10.00|50.00|500.00|贷|10.00|||贷|500.00\n"
                           "1|01||||||||本月合计||||||10.00||500.00|贷|10.00|50.00||贷|500.00\n"
                           "1|01||||||||本年累计||||||10.00||500.00|贷|10.00|50.00||贷|500.00\n"
                           "2|02|25|转-0001|6001|主营业务收入||02|财务部|退货|100.00||5.00|100.00|500.00||||平|-5.00|||平\n"
                           "2|02||||||||本月合计|||5.00||500.00||||平|-5.00|||平\n"
                           "2|02||||||||本年累计|||5.00||500.00|10.00||500.00|平|-5.00|||平"));
}

// Only posted lines reach the batch print, whatever the query says.
TEST_P(DeptDetailTest, TheBatchPrintTakesPostedLinesOnly) {
  const QString batch = Grid({.book = DeptDetailBook::Batch, .account = "660201", .dept = "0302", .m1 = 3, .m2 = 3,
                              .includeUnposted = true});
  EXPECT_EQ(batch, QStringLiteral("||||660201|办公费||0302|销售二组|期初余额|||||||||借|||||80.00"));
}

// Stopped or failed, a book keeps its rows so far and gets no 科目合计.
TEST_P(DeptDetailTest, AStoppedOrFailedBookHasNoAccountTotal) {
  DeptCollect stopped;
  stopped.stopAfter = 3;
  const books::BookResult s =
      dept::RunDeptDetail(conn(), {.book = DeptDetailBook::ByAccount, .account = "122102", .m1 = 1, .m2 = 3}, stopped);
  EXPECT_EQ(s.status, books::RunStatus::Stopped);
  EXPECT_EQ(stopped.rows.size(), 3u);

  // A grid that fails on its fifth row (a database error while the rows are
  // stored) ends the run there.
  class Failing : public DeptCollect {
   public:
    bool Row(const books::BookRow& row) override {
      if (rows.size() == 4) throw DbError(-1, QStringLiteral("磁盘已满"));
      return DeptCollect::Row(row);
    }
  } failing;
  const books::BookResult f =
      dept::RunDeptDetail(conn(), {.book = DeptDetailBook::ByAccount, .account = "122102", .m1 = 1, .m2 = 3}, failing);
  EXPECT_EQ(f.status, books::RunStatus::Failed);
  EXPECT_EQ(f.message, QStringLiteral("磁盘已满"));
  EXPECT_EQ(failing.finished.status, books::RunStatus::Failed);
  ASSERT_EQ(failing.rows.size(), 4u);
  for (const books::BookRow& r : failing.rows) EXPECT_FALSE(r.accountTotal);
}

// The lines of a department book leave the persons' lines out. On a set
// without statistics, which the program never gathers, the file engine took
// that test for an equality on the person index and read every line without
// a person, nearly all of a year, instead of the account's department lines.
TEST_P(DeptDetailTest, EachBookReadsItsLinesThroughTheDepartmentIndexOnASetWithoutStatistics) {
  const DeptDetailQuery queries[] = {
      {.book = DeptDetailBook::ByAccount,
       .account = "660201",
       .dept1 = "01",
       .dept2 = "01",
       .m1 = 1,
       .m2 = 12},
      {.book = DeptDetailBook::ByAccount, .account = "6602", .m1 = 1, .m2 = 12},
      {.book = DeptDetailBook::ByDept, .dept = "01", .m1 = 1, .m2 = 12},
      {.book = DeptDetailBook::ThreeColumn, .account = "660201", .dept = "01", .m1 = 1, .m2 = 12},
      {.book = DeptDetailBook::ByAccount, .account = "6602", .m1 = 1, .m2 = 12, .deptsByName = true},
  };
  for (const DeptDetailQuery& q : queries) {
    const books::BookCondition c = dept::DeptDetailCondition(conn(), q);
    const books::sql::Where w = books::sql::LineWhere(c);
    const QString plan = PlanOf(conn(), books::sql::LinesSelect(c, w, &conn()), w.params);
    EXPECT_FALSE(plan.contains(QStringLiteral("vouch_person"), Qt::CaseInsensitive)) << qPrintable(plan);
    if (conn().IsSqlite()) {
      EXPECT_TRUE(plan.contains(QStringLiteral("line_dept_GL_accvouch"))) << qPrintable(plan);
      // By name each line finds its department's place through an index on
      // the ranked archive, not by reading the archive's rows again.
      if (q.deptsByName) {
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN dr"))) << qPrintable(plan);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptDetailTest, kTestEngines, TestEngineName);

// A pair with an opening and nothing else in the account set shows it.
class DeptOpeningOnlyTest : public DeptDetailFixture {};

TEST_P(DeptOpeningOnlyTest, AnOpeningShowsWithoutAnyVoucherLine) {
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept) "
                                "VALUES ('122102', '部门备用金', '资产', 2, 1, 1, 1)"));
  DeptOpening(QStringLiteral("122102"), QStringLiteral("02"), QStringLiteral("借"), 5000);
  ASSERT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt(), 0);
  const QString opening = QStringLiteral("||||122102|部门备用金||02|财务部|期初余额|||||||||借|||||50.00");
  EXPECT_EQ(Grid({.book = DeptDetailBook::ThreeColumn, .account = "122102", .dept = "02", .m1 = 4, .m2 = 6}), opening);
  EXPECT_EQ(Grid({.book = DeptDetailBook::Batch, .account = "122102", .dept = "02", .m1 = 4, .m2 = 6}), opening);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptOpeningOnlyTest, kTestEngines, TestEngineName);

}  // namespace
