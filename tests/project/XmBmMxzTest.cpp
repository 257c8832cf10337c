// The department-project detail ledger's two views over the fixture
// quarter, as grid cells: golden rows of both views (whose 合计 agree), a
// later first month, unposted lines, one department, and a stopped run.
#include "XmBmMxzFixture.h"
#include "outside/ArchiveWriter.h"

namespace {

using project::XmBmView;

// Runs the department-project detail query for a few accounts and conditions and compares the rows
// with golden text, one line per row and "|" between cells. SetUp seeds the quarter through the
// base fixture before each test, and a test may add vouchers or departments of its own before it
// queries. Balances in the golden text are running ones: a line's balance builds on the row above
// it within its pair, and subtotals and 合计 net the pairs by sign. The last test hands its own sink
// to the query to see how a run that breaks off reports itself.
class XmBmMxzTest : public XmBmMxzFixture {
 protected:
  void SetUp() override {
    XmBmMxzFixture::SetUp();
    // A skip in the base SetUp only returns from that call, so the flag has to be tested here
    // before XmBmYear() writes into an account set that may not exist.
    if (IsSkipped()) return;
    XmBmYear();
  }
  // Section -1 is the text after the last newline, which in a complete grid is the 合计 row; a grid
  // of one row comes back whole.
  static QString LastRow(const QString& grid) { return grid.section(QLatin1Char('\n'), -1); }
};

// The person's line of 行政部/办公楼 is in neither view; the pair with an
// opening alone shows it and no subtotal, and its opening counts in its
// groups' balances.
TEST_P(XmBmMxzTest, BothViewsOfAParentAccountAgreeInTheirTotal) {
  const QString byDept = Grid(Query(QStringLiteral("5001")), XmBmView::ByDept);
  // Group balances add their pairs with sign: 行政部 is 130.00 + 30.00 = 160.00 debit, 财务部 is 40.00 -
  // 50.00 = 10.00 credit, and 合计 is 160.00 - 10.00 = 150.00 debit. The openings enter the balances
  // but not the amount columns, so the debit total is 30.00 + 50.00 + 40.00 = 120.00.
  EXPECT_EQ(byDept,
            "||||5001|生产成本||01|行政部|001|办公楼|上年结转|上年结转|||||||||借|||||100.00\n"
            "1|01|08|付-0001|5001|生产成本||01|行政部|001|办公楼|领料|领料|||||30.00||||借|||||130.00\n"
            "|||||||01|行政部|001|办公楼|项目小计|部门小计|||||30.00||||借|||||130.00\n"
            "1|01|08|付-0001|5001|生产成本||01|行政部|002|仓库|退料|退料||||||||20.00|贷|||||20.00\n"
            "2|02|05|付-0001|5001|生产成本||01|行政部|002|仓库|领料|领料|||||50.00||||借|||||30.00\n"
            "|||||||01|行政部|002|仓库|项目小计|部门小计|||||50.00|||20.00|借|||||30.00\n"
            "||||||||行政部|||部门小计|部门小计|||||80.00|||20.00|借|||||160.00\n"
            "2|02|05|付-0001|5001|生产成本||02|财务部|001|办公楼|工资|工资|||||40.00||||借|||||40.00\n"
            "|||||||02|财务部|001|办公楼|项目小计|部门小计|||||40.00||||借|||||40.00\n"
            "||||5001|生产成本||02|财务部|002|仓库|上年结转|上年结转|||||||||贷|||||50.00\n"
            "||||||||财务部|||部门小计|部门小计|||||40.00||||贷|||||10.00\n"
            "|||||||||||合计|合计|||||120.00|||20.00|借|||||150.00");
  const QString byItem = Grid(Query(QStringLiteral("5001")), XmBmView::ByItem);
  // The same lines regrouped: 办公楼 closes at 130.00 + 40.00 = 170.00 debit and 仓库 at 30.00 - 50.00
  // = 20.00 credit, which nets to the same 150.00. Inner and outer cells change places, and so do
  // the two subtotal labels.
  EXPECT_EQ(byItem,
            "||||5001|生产成本||001|办公楼|01|行政部|上年结转|上年结转|||||||||借|||||100.00\n"
            "1|01|08|付-0001|5001|生产成本||001|办公楼|01|行政部|领料|领料|||||30.00||||借|||||130.00\n"
            "|||||||001|办公楼|01|行政部|部门小计|项目小计|||||30.00||||借|||||130.00\n"
            "2|02|05|付-0001|5001|生产成本||001|办公楼|02|财务部|工资|工资|||||40.00||||借|||||40.00\n"
            "|||||||001|办公楼|02|财务部|部门小计|项目小计|||||40.00||||借|||||40.00\n"
            "||||||||办公楼|||项目小计|项目小计|||||70.00||||借|||||170.00\n"
            "1|01|08|付-0001|5001|生产成本||002|仓库|01|行政部|退料|退料||||||||20.00|贷|||||20.00\n"
            "2|02|05|付-0001|5001|生产成本||002|仓库|01|行政部|领料|领料|||||50.00||||借|||||30.00\n"
            "|||||||002|仓库|01|行政部|部门小计|项目小计|||||50.00|||20.00|借|||||30.00\n"
            "||||5001|生产成本||002|仓库|02|财务部|上年结转|上年结转|||||||||贷|||||50.00\n"
            "||||||||仓库|||项目小计|项目小计|||||50.00|||20.00|贷|||||20.00\n"
            "|||||||||||合计|合计|||||120.00|||20.00|借|||||150.00");
  EXPECT_EQ(LastRow(byDept), LastRow(byItem));
}

// From February the openings are January's closings ("期初余额"); the
// unposted March line comes in marked "*" when asked for; one department
// keeps its own pairs; a filter's projects make the totals alone; an end
// account shows its English name on its lines.
TEST_P(XmBmMxzTest, ConditionsChooseTheOpeningsAndTheLines) {
  struct Case {
    const char* what;
    project::XmBmMxzQuery q;
    const char* rows;
  };
  // January's movements move into the openings: 100.00 + 30.00 gives 130.00 for 办公楼, and the 20.00
  // credit of 仓库 becomes its opening. 办公楼 has no line from February on, so it shows its opening
  // without a 项目小计, yet the department still closes at 130.00 + 30.00 = 160.00.
  project::XmBmMxzQuery feb = Query(QStringLiteral("500101"), 2, 3);
  // The March line of 6.00 raises the total from the posted 40.00 to 46.00.
  project::XmBmMxzQuery unposted = Query(QStringLiteral("500102"));
  unposted.includeUnposted = true;
  project::XmBmMxzQuery finance = Query(QStringLiteral("5001"));
  finance.dept = QStringLiteral("02");
  // With project 002 alone, 合计 is 30.00 debit of 行政部 less 50.00 credit of 财务部, so 20.00 credit;
  // nothing of 办公楼 may leak into it.
  project::XmBmMxzQuery store = Query(QStringLiteral("500101"));
  store.items = QStringList{QStringLiteral("002")};
  const Case cases[] = {
      {"from February", feb,
       "||||500101|直接材料|Materials|01|行政部|001|办公楼|期初余额|期初余额|||||||||借|||||130.00\n"
       "||||500101|直接材料|Materials|01|行政部|002|仓库|期初余额|期初余额|||||||||贷|||||20.00\n"
       "2|02|05|付-0001|500101|直接材料|Materials|01|行政部|002|仓库|领料|领料|||||50.00||||借|||||30.00\n"
       "|||||||01|行政部|002|仓库|项目小计|部门小计|||||50.00||||借|||||30.00\n"
       "||||||||行政部|||部门小计|部门小计|||||50.00||||借|||||160.00\n"
       "||||500101|直接材料|Materials|02|财务部|002|仓库|期初余额|期初余额|||||||||贷|||||50.00\n"
       "||||||||财务部|||部门小计|部门小计|||||||||贷|||||50.00\n"
       "|||||||||||合计|合计|||||50.00||||借|||||110.00"},
      {"with unposted lines", unposted,
       "3|03|28|付-0001|500102|直接人工||01|行政部|001|办公楼|*未记账|*未记账|||||6.00||||借|||||6.00\n"
       "|||||||01|行政部|001|办公楼|项目小计|部门小计|||||6.00||||借|||||6.00\n"
       "||||||||行政部|||部门小计|部门小计|||||6.00||||借|||||6.00\n"
       "2|02|05|付-0001|500102|直接人工||02|财务部|001|办公楼|工资|工资|||||40.00||||借|||||40.00\n"
       "|||||||02|财务部|001|办公楼|项目小计|部门小计|||||40.00||||借|||||40.00\n"
       "||||||||财务部|||部门小计|部门小计|||||40.00||||借|||||40.00\n"
       "|||||||||||合计|合计|||||46.00||||借|||||46.00"},
      {"one department", finance,
       "2|02|05|付-0001|5001|生产成本||02|财务部|001|办公楼|工资|工资|||||40.00||||借|||||40.00\n"
       "|||||||02|财务部|001|办公楼|项目小计|部门小计|||||40.00||||借|||||40.00\n"
       "||||5001|生产成本||02|财务部|002|仓库|上年结转|上年结转|||||||||贷|||||50.00\n"
       "||||||||财务部|||部门小计|部门小计|||||40.00||||贷|||||10.00\n"
       "|||||||||||合计|合计|||||40.00||||贷|||||10.00"},
      {"the filter's projects alone", store,
       "1|01|08|付-0001|500101|直接材料|Materials|01|行政部|002|仓库|退料|退料||||||||20.00|贷|||||20.00\n"
       "2|02|05|付-0001|500101|直接材料|Materials|01|行政部|002|仓库|领料|领料|||||50.00||||借|||||30.00\n"
       "|||||||01|行政部|002|仓库|项目小计|部门小计|||||50.00|||20.00|借|||||30.00\n"
       "||||||||行政部|||部门小计|部门小计|||||50.00|||20.00|借|||||30.00\n"
       "||||500101|直接材料|Materials|02|财务部|002|仓库|上年结转|上年结转|||||||||贷|||||50.00\n"
       "||||||||财务部|||部门小计|部门小计|||||||||贷|||||50.00\n"
       "|||||||||||合计|合计|||||50.00|||20.00|贷|||||20.00"},
  };
  // The label is streamed into the failure text because all the cases share this one assertion.
  for (const Case& k : cases) EXPECT_EQ(Grid(k.q, XmBmView::ByDept), QString::fromUtf8(k.rows)) << k.what;
}

// An upper-level department gathers its sub-departments' lines of a
// project into one running balance under its own code, in date order (March
// holds the unposted 付-0001 already, so these are 付-0002 and 付-0003).
TEST_P(XmBmMxzTest, AnUpperDepartmentGathersItsSubDepartments) {
  set_->writer().AddDepartment({QStringLiteral("03"), QStringLiteral("销售部"), {}});
  set_->writer().AddDepartment({QStringLiteral("0301"), QStringLiteral("销售一组"), {}});
  set_->writer().AddDepartment({QStringLiteral("0302"), QStringLiteral("销售二组"), {}});
  // Entered first but dated the 10th, with 0302 ahead of 0301, so a ledger that followed entry
  // order or department code would show a different sequence. The 1001 line keeps the voucher
  // balanced at 30.00.
  Voucher(3, 10, QStringLiteral("付"),
          {{.code = "500102", .debitFen = 2000, .dept = "0302", .item = "001", .digest = "二组"},
           {.code = "500102", .debitFen = 1000, .dept = "0301", .item = "001", .digest = "一组"},
           {.code = "1001", .creditFen = 3000}},
          /*audited=*/false);
  // Entered second and dated the 5th: it gets the higher number, 付-0003, and must still come out
  // as the first row.
  Voucher(3, 5, QStringLiteral("付"),
          {{.code = "500102", .debitFen = 500, .dept = "0301", .item = "001", .digest = "先"},
           {.code = "1001", .creditFen = 500}},
          /*audited=*/false);
  project::XmBmMxzQuery q = Query(QStringLiteral("500102"));
  // No line is booked on 03 itself; everything the query finds comes from 0301 and 0302.
  q.dept = QStringLiteral("03");
  q.includeUnposted = true;
  for (XmBmView view : {XmBmView::ByDept, XmBmView::ByItem}) {
    const QString grid = Grid(q, view);
    const QStringList rows = grid.split(QLatin1Char('\n'));
    // Three lines, the pair's subtotal, the outer group's subtotal and 合计. It asserts rather than
    // expects because the row indexes below would run past the end of a shorter list.
    ASSERT_EQ(rows.size(), 6) << grid.toStdString();
    // Four cells, code and name of the outer group and then of the inner one, so the same three
    // line checks serve both views.
    const QString outer = view == XmBmView::ByDept ? QStringLiteral("03|销售部|001|办公楼") : QStringLiteral("001|办公楼|03|销售部");
    // The balance runs across both sub-departments: 5.00, then 25.00 and 35.00, with the two lines
    // of 付-0002 in the order they were entered.
    EXPECT_EQ(rows[0], "3|03|05|付-0003|500102|直接人工||" + outer + "|*先|*先|||||5.00||||借|||||5.00");
    EXPECT_EQ(rows[1], "3|03|10|付-0002|500102|直接人工||" + outer + "|*二组|*二组|||||20.00||||借|||||25.00");
    EXPECT_EQ(rows[2], "3|03|10|付-0002|500102|直接人工||" + outer + "|*一组|*一组|||||10.00||||借|||||35.00");
    EXPECT_EQ(rows[5], "|||||||||||合计|合计|||||35.00||||借|||||35.00");
  }
}

// The first test expects twelve rows of this query in either view, so a stop after four falls in
// the middle of the book. The returned result and the one handed to the sink must both say
// Stopped, and no Total row may appear, since a total over part of the lines would look like a
// finished one.
TEST_P(XmBmMxzTest, AStoppedViewEndsWithoutItsTotals) {
  for (XmBmView view : {XmBmView::ByDept, XmBmView::ByItem}) {
    XmBmCollect sink;
    sink.stopAfter = 4;
    const books::BookResult r = project::RunXmBmMxz(conn(), Query(QStringLiteral("5001")), view, sink);
    EXPECT_EQ(r.status, books::RunStatus::Stopped);
    EXPECT_EQ(sink.finished.status, books::RunStatus::Stopped);
    ASSERT_EQ(sink.rows.size(), 4u);
    for (const books::BookRow& row : sink.rows) EXPECT_NE(row.kind, books::RowKind::Total);
  }
}

// Runs the whole suite once for each entry of kTestEngines, so the golden text has to hold on
// every engine, row order included.
INSTANTIATE_TEST_SUITE_P(Engines, XmBmMxzTest, kTestEngines, TestEngineName);

}  // namespace
