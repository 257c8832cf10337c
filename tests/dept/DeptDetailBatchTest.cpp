// The three-column department batch: which pairs qualify under each
// choice, the pages of a ledger by month and by year with or without its
// last page, and the rules that end a run.

#include "DeptDetailFixture.h"
#include "dept/DeptDetailBatch.h"
#include "support/BatchLedgerTexts.h"
#include "support/EmptyAccounts.h"
#include "support/RunCost.h"

namespace {

using dept::BatchChoice;
using dept::BatchEnd;

class DeptDetailBatchTest : public DeptDetailFixture {
 protected:
  void SetUp() override {
    DeptDetailFixture::SetUp();
    if (IsSkipped()) return;
    DeptYear();
  }
  // The pairs a run prints, "account/dept:rows", with the hooks given.
  QString Printed(const BatchChoice& choice, dept::BatchOutcome* outcome = nullptr, int stopAfter = 0) {
    QStringList out;
    dept::BatchHooks hooks;
    hooks.linesOf = [](const QString&) { return 30; };
    hooks.formatOf = [](const QString& k) {
      return k == QStringLiteral("6001") ? QStringLiteral("数量金额式") : QStringLiteral("金额式");
    };
    hooks.print = [&out, stopAfter](const dept::BatchLedger& l) {
      out << l.account + QLatin1Char('/') + l.key + QLatin1Char(':') + QString::number(l.rows);
      return stopAfter <= 0 || out.size() < stopAfter;
    };
    const dept::BatchOutcome o = dept::RunBatch(conn(), choice, hooks);
    if (outcome) *outcome = o;
    return out.join(QLatin1Char(' '));
  }
};

TEST_P(DeptDetailBatchTest, WhichPairsPrint) {
  struct Case {
    const char* what;
    BatchChoice choice;
    const char* printed;
  };
  const QStringList all = {"122102", "660201", "6001"};
  const Case cases[] = {
      {"one account: the departments with movements in the months",
       {.accounts = {"122102"}, .m1 = 2, .m2 = 3}, "122102/01:7"},
      {"with openings too", {.accounts = {"122102"}, .haveQc = true, .m1 = 2, .m2 = 3}, "122102/01:7 122102/02:1"},
      {"every pair, an empty one as 期初余额 / 平",
       {.accounts = {"6001"}, .allNone = true, .m1 = 3, .m2 = 3},
       "6001/01:1 6001/02:1 6001/0301:1 6001/0302:1"},
      {"all accounts: every end-level department with movements",
       {.accounts = all, .m1 = 1, .m2 = 1}, "122102/01:4 660201/01:3 660201/0301:3 6001/02:3"},
      {"a chosen department for every account", {.accounts = all, .dept = "03", .m1 = 1, .m2 = 3}, "660201/03:9"},
      {"own formats", {.accounts = all, .m1 = 2, .m2 = 2, .ownFormat = true}, "122102/01:4 660201/0302:3 6001/02:4"},
      {"only the lines the print takes count: a pair with an unposted line alone is left out",
       {.accounts = {"660201"}, .m1 = 3, .m2 = 3}, "660201/0301:4"},
  };
  for (const Case& k : cases) EXPECT_EQ(Printed(k.choice), QString::fromUtf8(k.printed)) << k.what;
}

// A run over many accounts reads which pairs hold figures once for the
// run: the pairs it prints, in account-list order and by department code
// within an account, each ledger's rows and their texts, are those of the
// pair-by-pair tests (a parent account or department takes its sub-codes';
// an opening counts under 有期初余额 whoever's it is, a line only when the
// print takes it).
TEST_P(DeptDetailBatchTest, ARunOverManyAccountsPrintsThePairsThatHoldFigures) {
  const QStringList all = {"6602", "660202", "122102", "1221", "122101", "660201", "6001"};
  struct Case {
    const char* what;
    BatchChoice choice;
    const char* printed;
  };
  const Case cases[] = {
      {"lines of the months",
       {.accounts = all, .m1 = 2, .m2 = 3},
       "6602/0301:4 6602/0302:3 122102/01:7 1221/01:7 660201/0301:4 660201/0302:3 6001/02:4"},
      {"openings too",
       {.accounts = all, .haveQc = true, .m1 = 2, .m2 = 3},
       "6602/01:1 6602/0301:4 6602/0302:3 122102/01:7 122102/02:1 1221/01:7 1221/02:1 660201/01:1 "
       "660201/0301:4 660201/0302:3 6001/02:4"},
      {"openings of a month without lines",
       {.accounts = all, .haveQc = true, .m1 = 4, .m2 = 6},
       "6602/01:1 6602/0301:1 6602/0302:1 122102/01:1 122102/02:1 1221/01:1 1221/02:1 660201/01:1 "
       "660201/0301:1 660201/0302:1 6001/02:1"},
      {"a chosen parent department",
       {.accounts = all, .dept = "03", .m1 = 1, .m2 = 3},
       "6602/03:10 660202/03:3 660201/03:9"},
      {"a chosen department with openings",
       {.accounts = all, .dept = "01", .haveQc = true, .m1 = 3, .m2 = 5},
       "6602/01:1 122102/01:3 1221/01:3 660201/01:1"},
      {"a chosen department without figures", {.accounts = all, .dept = "0302", .m1 = 1, .m2 = 1}, ""},
      {"own formats",
       {.accounts = all, .m1 = 1, .m2 = 2, .ownFormat = true},
       "6602/01:3 6602/0301:3 6602/0302:3 122102/01:7 1221/01:7 660201/01:3 660201/0301:3 660201/0302:3 "
       "6001/02:6"},
      {"same format only",
       {.accounts = all, .m1 = 1, .m2 = 3, .sameFormatOnly = true},
       "6602/01:3 6602/0301:6 6602/0302:3 122102/01:10 1221/01:10 660201/01:3 660201/0301:6 660201/0302:3"},
      {"months without figures", {.accounts = all, .m1 = 5, .m2 = 12}, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(Printed(k.choice), QString::fromUtf8(k.printed)) << k.what;

  // The texts of the rows, by the cells the window prints.
  const dept::DeptCellStyle style = dept::DeptStyleOf(conn(), dept::DeptDetailBook::Batch, 2, 2);
  dept::BatchHooks hooks;
  hooks.linesOf = [](const QString&) { return 5; };
  hooks.cells = [&style](const books::BookRow& row, const QString&) {
    return dept::DeptDetailCells(row, style);
  };
  QStringList texts;
  hooks.print = LedgerTextsInto(texts, dept::bmmxz::kColumns);
  dept::RunBatch(conn(), {.accounts = all, .haveQc = true, .m1 = 2, .m2 = 3}, hooks);
  EXPECT_EQ(texts.join(QLatin1Char('\n')), QString::fromUtf8(R"(6602/01
||||6602|管理费用||01|行政部|期初余额|||||||||借|||||50.00
6602/0301
||||6602|管理费用||0301|销售一组|期初余额|||||||||借|||||200.00
3|03|03|付-0001|6602|管理费用||0301|销售一组|墨盒|||||30.00||||借|||||230.00
3|03||||||||本月合计|||||30.00||||借|||||230.00
3|03||||||||本年累计|||||230.00||||借|||||230.00
6602/0302
2|02|05|付-0001|6602|管理费用||0302|销售二组|复印|||||80.00||||借|||||80.00
2|02||||||||本月合计|||||80.00||||借|||||80.00
2|02||||||||本年累计|||||80.00||||借|||||80.00
122102/01
||||122102|部门备用金||01|行政部|期初余额|||||||||贷|||||70.00
2|02|05|付-0001|122102|部门备用金||01|行政部|还款|||||70.00||||平
2|02||||||||本月合计|||||70.00||||平
2|02||||||||本年累计|||||100.00||||平
|||||||||过次页|||||||||平
|||||||||承前页|||||||||平
3|03|03|付-0001|122102|部门备用金||01|行政部|还款|||||10.00||||借|||||10.00
3|03||||||||本月合计|||||10.00||||借|||||10.00
3|03||||||||本年累计|||||110.00||||借|||||10.00
122102/02
||||122102|部门备用金||02|财务部|期初余额|||||||||借|||||50.00
1221/01
||||1221|其他应收款||01|行政部|期初余额|||||||||贷|||||70.00
2|02|05|付-0001|1221|其他应收款||01|行政部|还款|||||70.00||||平
2|02||||||||本月合计|||||70.00||||平
2|02||||||||本年累计|||||100.00||||平
|||||||||过次页|||||||||平
|||||||||承前页|||||||||平
3|03|03|付-0001|1221|其他应收款||01|行政部|还款|||||10.00||||借|||||10.00
3|03||||||||本月合计|||||10.00||||借|||||10.00
3|03||||||||本年累计|||||110.00||||借|||||10.00
1221/02
||||1221|其他应收款||02|财务部|期初余额|||||||||借|||||50.00
660201/01
||||660201|办公费||01|行政部|期初余额|||||||||借|||||50.00
660201/0301
||||660201|办公费||0301|销售一组|期初余额|||||||||借|||||200.00
3|03|03|付-0001|660201|办公费||0301|销售一组|墨盒|||||30.00||||借|||||230.00
3|03||||||||本月合计|||||30.00||||借|||||230.00
3|03||||||||本年累计|||||230.00||||借|||||230.00
660201/0302
2|02|05|付-0001|660201|办公费||0302|销售二组|复印|||||80.00||||借|||||80.00
2|02||||||||本月合计|||||80.00||||借|||||80.00
2|02||||||||本年累计|||||80.00||||借|||||80.00
6001/02
||||6001|主营业务收入||02|财务部|期初余额|||||||||贷|10.00|50.00|||500.00
2|02|25|转-0001|6001|主营业务收入||02|财务部|退货|100.00||5.00||500.00||||平|-5.00
2|02||||||||本月合计|||5.00||500.00||||平|-5.00
2|02||||||||本年累计|||5.00||500.00|10.00||500.00|平|-5.00)"));
}

// 部门三栏明细账打印 over every department account of a chart grown by
// 100,000 of them: a run costs the pairs that hold figures, not accounts ×
// departments. It asked a statement an account (its departments) and one a
// pair (whether the pair has lines): 500,000 statements, 3 s on the file
// and half a minute on the server before it said there was nothing to
// print.
TEST_P(DeptDetailBatchTest, ARunOverAHundredThousandAccountsReadsItsPairsOnce) {
  const QStringList grown =
      AddKeptEndAccounts(conn(), 100000, QStringLiteral("8801"), QStringLiteral("bdept"));
  Voucher(4, 9, QStringLiteral("付"),
          {{.code = grown[6], .debitFen = 1200, .dept = "0302", .digest = "维修"},
           {.code = grown[99998], .debitFen = 800, .dept = "02", .digest = "邮寄"},
           {.code = "1001", .creditFen = 2000}});
  PostThrough(4, 4);
  QStringList all{"122102", "660201", "660202", "6001", "8801"};
  all += grown;

  struct Case {
    const char* what;
    BatchChoice choice;
    const char* printed;
  };
  const Case cases[] = {
      {"months without figures", {.accounts = all, .m1 = 5, .m2 = 12}, ""},
      {"openings of months without lines",
       {.accounts = all, .haveQc = true, .m1 = 6, .m2 = 6},
       "122102/01:1 122102/02:1 660201/01:1 660201/0301:1 660201/0302:1 6001/02:1 8801/02:1 8801/0302:1 "
       "8801000007/0302:1 8801099999/02:1"},
      {"lines of the months",
       {.accounts = all, .m1 = 3, .m2 = 4},
       "122102/01:3 660201/0301:4 8801/02:3 8801/0302:3 8801000007/0302:3 8801099999/02:3"},
      {"a chosen department", {.accounts = all, .dept = "03", .m1 = 4, .m2 = 4}, "8801/03:3 8801000007/03:3"},
  };
  for (const Case& k : cases) {
    dept::BatchOutcome o;
    const RunCost cost =
        CostOf(conn(), [&] { EXPECT_EQ(Printed(k.choice, &o), QString::fromUtf8(k.printed)) << k.what; });
    ExpectBatchRunCheap(cost, o.ledgers, o.message, k.what);
  }
}

TEST_P(DeptDetailBatchTest, TheRunEndsWithItsMessageOrWhenStopped) {
  dept::BatchOutcome o;
  EXPECT_EQ(Printed({.accounts = {"660202"}, .m1 = 1, .m2 = 1}, &o), QString());
  EXPECT_EQ(o.end, BatchEnd::NothingPrinted);
  EXPECT_EQ(o.message, QStringLiteral("没有打印内容."));

  EXPECT_EQ(Printed({.accounts = {"6001"}, .m1 = 1, .m2 = 3, .sameFormatOnly = true}, &o), QString());
  EXPECT_EQ(o.end, BatchEnd::FormatSkipped);
  EXPECT_EQ(o.message, QStringLiteral("科目的账页格式与设置的账页格式不符！"));

  // A preview shows the first ledger that qualifies and ends the run.
  EXPECT_EQ(Printed({.accounts = {"122102", "660201"}, .m1 = 1, .m2 = 3}, &o, 1), QStringLiteral("122102/01:10"));
  EXPECT_EQ(o.end, BatchEnd::Stopped);
  EXPECT_EQ(o.message, QString());

  // 停止处理 between the pairs.
  dept::BatchHooks hooks;
  int asked = 0;
  hooks.keepGoing = [&asked](const QString&, const QString&) { return ++asked < 3; };
  QStringList printed;
  hooks.print = [&printed](const dept::BatchLedger& l) {
    printed << l.key;
    return true;
  };
  o = dept::RunBatch(conn(), {.accounts = {"660201"}, .allNone = true, .m1 = 1, .m2 = 3}, hooks);
  EXPECT_EQ(o.end, BatchEnd::Stopped);
  EXPECT_EQ(printed, QStringList{"01"});
}

// A ledger waits for its print in the spool as the cells the window's
// grid prints, made by the hook in the ledger's format, carry rows among
// them: what the print reads is what the rows made.
TEST_P(DeptDetailBatchTest, ALedgerIsSpooledAsItsPrintedCells) {
  dept::BatchHooks hooks;
  hooks.linesOf = [](const QString&) { return 4; };
  hooks.cells = [](const books::BookRow& row, const QString& style) {
    return QStringList{style, row.kind == books::RowKind::Line ? row.digest : row.label, row.dir};
  };
  QStringList cells;
  hooks.print = [&cells](const dept::BatchLedger& l) {
    for (int r = 0; r < l.rows; ++r)
      cells << l.spool->Cell(r, 0) + QLatin1Char('|') + l.spool->Cell(r, 1) + QLatin1Char('|') +
                   l.spool->Cell(r, 2);
    return false;
  };
  dept::RunBatch(conn(), {.accounts = {"122102"}, .m1 = 1, .m2 = 3}, hooks);
  EXPECT_EQ(cells,
            (QStringList{"金额式|上年结转|贷", "金额式|还款|贷", "金额式|本月合计|贷", "金额式|过次页|贷",
                         "金额式|承前页|贷", "金额式|本年累计|贷", "金额式|还款|平", "金额式|过次页|平",
                         "金额式|承前页|平", "金额式|本月合计|平", "金额式|本年累计|平", "金额式|过次页|平",
                         "金额式|承前页|平", "金额式|还款|借", "金额式|本月合计|借", "金额式|过次页|借",
                         "金额式|承前页|借", "金额式|本年累计|借"}));
}

// A ledger of 45 grid rows at 30 a page; by year, the months 4 to 6 of a
// ledger whose earlier months fill the first page and a half.
TEST(DeptDetailPagesTest, PagesByYearAndTheLastPage) {
  std::vector<int> rows45(45, 2);
  EXPECT_EQ(dept::PlanLedgerPages(rows45, 30, {.lastPage = true}).endRow, 45);
  const dept::PagePlan cut = dept::PlanLedgerPages(rows45, 30, {.lastPage = false});
  EXPECT_EQ(cut.endRow, 30) << "the incomplete second page is left out";
  EXPECT_TRUE(cut.print);
  EXPECT_FALSE(dept::PlanLedgerPages(std::vector<int>(20, 2), 30, {.lastPage = false}).print)
      << "a ledger shorter than a page has no full page";

  std::vector<int> year(40, 2);
  year.resize(70, 5);  // rows 40.. are of May
  year[0] = 0;         // the opening
  const dept::PagePlan may = dept::PlanLedgerPages(year, 30, {.m1 = 4, .m2 = 6, .pagesByYear = true});
  EXPECT_TRUE(may.print);
  EXPECT_EQ(may.firstRow, 30) << "the page that holds the first row of the months";
  EXPECT_EQ(may.startPage, 2);
  EXPECT_EQ(may.endRow, 70);
  EXPECT_FALSE(dept::PlanLedgerPages(year, 30, {.m1 = 7, .m2 = 9, .pagesByYear = true}).print)
      << "no row of the months";
  EXPECT_EQ(dept::PlanLedgerPages(year, 30, {.m1 = 1, .m2 = 3, .pagesByYear = true}).startPage, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptDetailBatchTest, kTestEngines, TestEngineName);

}  // namespace
