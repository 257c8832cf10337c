// The multi-column computation per mode as golden rows over small posted
// years checked by hand: openings, nested columns, balance analysis, the
// lines of one voucher entry joined, unposted lines, month and cumulative
// rows; a stopped, a failed and an empty run.
#include <QRegularExpression>
#include <tuple>

#include "DlEngineFixture.h"
#include "books/BookSql.h"
#include "outside/DbRecordset.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

namespace {

using namespace basDLZ;
using dltest::DefColumn;
using dltest::DlTest;
using dltest::Line;

class DlEngineTest : public DlTest {
 protected:
  // Expense vouchers of the general ledgers: March's two lines of one entry
  // on two columns, a refund on the debit column's account, and an
  // unposted voucher after posting.
  void ExpenseYear() {
    Opening(QStringLiteral("660101"), QStringLiteral("借"), 100000);
    Voucher(1, QStringLiteral("记"), 10,
            {{.code = "660101", .debitFen = 20000, .digest = "广告"}, {.code = "1001", .creditFen = 20000}});
    Voucher(1, QStringLiteral("记"), 15,
            {{.code = "66010301", .debitFen = 8000, .digest = "场地"}, {.code = "1001", .creditFen = 8000}});
    Voucher(1, QStringLiteral("记"), 20,
            {{.code = "1001", .debitFen = 5000}, {.code = "660101", .creditFen = 5000, .digest = "冲销"}});
    Voucher(3, QStringLiteral("记"), 10,
            {{.code = "660101", .debitFen = 10000, .digest = "S"},
             {.code = "660102", .debitFen = 5000, .digest = "S"},
             {.code = "1001", .creditFen = 15000, .digest = "S"}});
    Voucher(3, QStringLiteral("记"), 12,
            {{.code = "1001", .debitFen = 3000}, {.code = "660101", .creditFen = 3000, .digest = "退款"}});
    PostThrough(3);
    Voucher(3, QStringLiteral("记"), 20,
            {{.code = "660102", .debitFen = 1000, .digest = "未记账"}, {.code = "1001", .creditFen = 1000}});
  }

  // Defines a general ledger on `account`, builds its columns and runs it
  // over months `from` to `to`.
  QString General(DlLedger& ledger, const QString& account, bool inFront, bool balance,
                  const QList<DefColumn>& cols, int from, int to, bool unposted = false,
                  books::BookResult* result = nullptr) {
    const QString name = QStringLiteral("多栏") + QString::number(++defined_);
    Define(name, account, inFront, balance, true, cols);
    EXPECT_TRUE(ledger.InitDlCols(DlMode::General, account, true, name));
    DlQuery q;
    q.startMonth = from;
    q.endMonth = to;
    q.includeUnposted = unposted;
    return Run(ledger, q, result);
  }
  int defined_ = 0;
};

// After the balance, amount analysis: the opening is the balance only; the
// two lines of one entry share a row; a credit line that no column takes
// still moves the balance and the credit cell; the unposted line is marked.
TEST_P(DlEngineTest, AfterTheBalanceWithAmountAnalysis) {
  ExpenseYear();
  const QList<DefColumn> cols{{.code = "660101", .name = "广告费"}, {.code = "660102", .name = "运输费"}};
  DlLedger ledger(conn());
  EXPECT_EQ(General(ledger, QStringLiteral("6601"), false, true, cols, 3, 3, /*unposted=*/true),
            "|||期初余额|||借|1,150.00\n"
            "03|10|记-0001|S|150.00||借|1,300.00|100.00|50.00\n"
            "03|12|记-0002|退款||30.00|借|1,270.00\n"
            "03|20|记-0003|*未记账|10.00||借|1,280.00||10.00\n"
            "03|||本月合计|160.00|30.00|借|1,280.00|100.00|60.00\n"
            "03|||本年累计|360.00|80.00|借|1,280.00|300.00|60.00");
  EXPECT_FALSE(ledger.Rows().At(3).posted);
  EXPECT_EQ(ledger.Rows().RowYear(1), QString::number(set_->year()));
  EXPECT_EQ(ledger.Rows().RowYear(4), QString());

  // Without unposted lines the unposted voucher is no row and no figure.
  const QString posted = General(ledger, QStringLiteral("6601"), false, true, cols, 3, 3);
  EXPECT_FALSE(posted.contains(QStringLiteral("未记账")));
  EXPECT_TRUE(posted.contains(QStringLiteral("03|||本月合计|150.00|30.00|借|1,270.00|100.00|50.00")));
}

// Neighbour lines share a row only when everything shown of them but the
// account and figures is equal; on one column their figures add up.
TEST_P(DlEngineTest, NeighboursJoinOnlyWhenEverythingShownIsEqual) {
  Voucher(2, QStringLiteral("记"), 8,
          {{.code = "660101", .debitFen = 1000, .digest = "付款", .settle = "201", .billNo = "T1"},
           {.code = "660102", .debitFen = 2000, .digest = "付款", .settle = "201", .billNo = "T1"},
           {.code = "660101", .debitFen = 700, .digest = "付款", .settle = "201", .billNo = "T1"},
           {.code = "660101", .debitFen = 500, .digest = "付款"},
           {.code = "1001", .creditFen = 4200}});
  PostThrough(2);
  DlLedger ledger(conn());
  EXPECT_EQ(General(ledger, QStringLiteral("6601"), false, true,
                    {{.code = "660101", .name = "广告费"}, {.code = "660102", .name = "运输费"}}, 2, 2),
            "02|08|记-0001|付款_201_T1|37.00||借|37.00|17.00|20.00\n"
            "02|08|记-0001|付款|5.00||借|42.00|5.00\n"
            "02|||本月合计|42.00||借|42.00|22.00|20.00\n"
            "02|||本年累计|42.00||借|42.00|22.00|20.00");
}

// Balance analysis with a column under another: the parent column takes
// what its sub-column does not, a credit line shows negative, and the
// opening counts the sub-account once.
TEST_P(DlEngineTest, AfterTheBalanceWithBalanceAnalysisAndANestedColumn) {
  ExpenseYear();
  DlLedger ledger(conn());
  EXPECT_EQ(General(ledger, QStringLiteral("6601"), false, true,
                    {{.code = "6601", .name = "销售费用", .single = false},
                     {.code = "660101", .name = "广告费", .single = false}},
                    1, 1),
            "|||上年结转|||借|1,000.00|1,000.00|1,000.00\n"
            "01|10|记-0001|广告|200.00||借|1,200.00||200.00\n"
            "01|15|记-0002|场地|80.00||借|1,280.00|80.00\n"
            "01|20|记-0003|冲销||50.00|借|1,230.00||-50.00\n"
            "01|||本月合计|280.00|50.00|借|1,230.00|80.00|150.00\n"
            "01|||本年累计|280.00|50.00|借|1,230.00|1,080.00|1,150.00");
  // From March: the year's debits before it count each line once, though
  // the parent column's accounts hold the sub-column's.
  EXPECT_EQ(General(ledger, QStringLiteral("6601"), false, true,
                    {{.code = "6601", .name = "销售费用", .single = false},
                     {.code = "660101", .name = "广告费", .single = false}},
                    3, 3),
            "|||期初余额|||借|1,230.00|1,230.00|1,150.00\n"
            "03|10|记-0001|S|150.00||借|1,380.00|50.00|100.00\n"
            "03|12|记-0002|退款||30.00|借|1,350.00||-30.00\n"
            "03|||本月合计|150.00|30.00|借|1,350.00|50.00|70.00\n"
            "03|||本年累计|430.00|80.00|借|1,350.00|1,280.00|1,220.00");
}

// In front, a credit balance column: its opening on the debit side and the
// debit line it takes show negative and lower the credit total.
TEST_P(DlEngineTest, InFrontABalanceColumnTakesTheOtherSideNegated) {
  Opening(QStringLiteral("660102"), QStringLiteral("借"), 20000);
  ExpenseYear();
  DlLedger ledger(conn());
  const QString rows = General(ledger, QStringLiteral("6601"), true, true,
                               {{.code = "660101", .name = "广告费"},
                                {.code = "660102", .name = "运输费", .debit = false, .single = false}},
                               3, 3);
  const DlLayout& l = ledger.Layout();
  ASSERT_EQ(l.ColumnCount(), 16);
  // Columns: 6 借方合计, 9 广告费, 10 贷方合计, 13 运输费, 14 方向, 15 余额.
  auto cells = [&](int r) {
    const QStringList t = ledger.RowTexts(r);
    return QStringList{t[3], t[6], t[9], t[10], t[13], t[14], t[15]}.join(QLatin1Char('|'));
  };
  ASSERT_EQ(ledger.Rows().Size(), 5) << rows.toStdString();
  EXPECT_EQ(cells(0), QStringLiteral("期初余额|||-200.00|-200.00|借|1,350.00"));
  EXPECT_EQ(cells(1), QStringLiteral("S|100.00|100.00|-50.00|-50.00|借|1,500.00"));
  EXPECT_EQ(cells(2), QStringLiteral("退款|||||借|1,470.00"));
  EXPECT_EQ(cells(3), QStringLiteral("本月合计|100.00|100.00|-50.00|-50.00|借|1,470.00"));
  EXPECT_EQ(cells(4), QStringLiteral("本年累计|300.00|300.00|-250.00|-250.00|借|1,470.00"));
}

// In front with the balance: the credit column on the analysed account is
// nested (out of the opening), takes the refund the debit column refuses,
// and the months before the first one seed the cumulative row.
TEST_P(DlEngineTest, InFrontWithBalanceAndTheAnalysedAccountOnTheOtherSide) {
  ExpenseYear();
  DlLedger ledger(conn());
  EXPECT_EQ(General(ledger, QStringLiteral("6601"), true, true,
                    {{.code = "660101", .name = "广告费"},
                     {.code = "660102", .name = "运输费"},
                     {.code = "6601", .name = "冲减", .debit = false}},
                    3, 3),
            "|||期初余额||||||||||||||借|1,150.00\n"
            "03|10|记-0001|S|||150.00|||100.00|||50.00|||||借|1,300.00\n"
            "03|12|记-0002|退款||||||||||30.00|||30.00|借|1,270.00\n"
            "03|||本月合计|||150.00|||100.00|||50.00|30.00|||30.00|借|1,270.00\n"
            "03|||本年累计|||350.00|||300.00|||50.00|80.00|||80.00|借|1,270.00");
  EXPECT_TRUE(ledger.Columns().Cols()[2].Nested);
  EXPECT_FALSE(ledger.Columns().Cols()[0].Nested);
}

// In front with a quantity column: unit price and rate show, so every line
// is its own row; quantities in their own format.
TEST_P(DlEngineTest, InFrontWithPriceAndRateKeepsEveryLineApart) {
  Voucher(2, QStringLiteral("记"), 6,
          {{.code = "140501", .debitFen = 60000, .qty = 20, .digest = "进货"},
           {.code = "140502", .debitFen = 71000, .fgnFen = 10000, .rate = 7.1, .digest = "进货"},
           {.code = "1001", .creditFen = 131000, .digest = "进货"}});
  PostThrough(2);
  DlLedger ledger(conn());
  EXPECT_EQ(
      General(ledger, QStringLiteral("1405"), true, false,
              {{.code = "140501", .name = "甲", .out = 1}, {.code = "140502", .name = "进口", .out = 2}}, 2,
              2),
      "02|06|记-0001|进货|30.00||600.00|20.00||600.00\n"
      "02|06|记-0001|进货||7.100000|710.00|||||100.00|710.00\n"
      "02|||本月合计|||1,310.00|20.00||600.00||100.00|710.00\n"
      "02|||本年累计|||1,310.00|20.00||600.00||100.00|710.00");
}

// The department ledger: one department, or each department in turn.
TEST_P(DlEngineTest, DepartmentLedgerKeyedByDepartment) {
  KeyOpening({.code = "660201", .dept = "01"}, QStringLiteral("借"), 30000);
  Voucher(1, QStringLiteral("记"), 5,
          {{.code = "660201", .debitFen = 10000, .digest = "办公", .dept = "01"},
           {.code = "660202", .debitFen = 4000, .digest = "办公", .dept = "01"},
           {.code = "1001", .creditFen = 14000}});
  Voucher(1, QStringLiteral("记"), 8,
          {{.code = "660201", .debitFen = 7000, .dept = "02"}, {.code = "1001", .creditFen = 7000}});
  PostThrough(1);
  DlLedger ledger(conn());
  ASSERT_TRUE(ledger.InitDlCols(DlMode::Dept, QStringLiteral("6602")));
  DlQuery q;
  q.endMonth = 1;
  q.deptCode = QStringLiteral("01");
  EXPECT_EQ(Run(ledger, q),
            "|||上年结转|||借|300.00\n"
            "01|05|记-0001|办公|140.00||借|440.00|100.00|40.00\n"
            "01|||本月合计|140.00||借|440.00|100.00|40.00\n"
            "01|||本年累计|140.00||借|440.00|100.00|40.00");
  q.deptCode.clear();
  EXPECT_EQ(Run(ledger, q),
            "|||上年结转|||借|300.00\n"
            "01|05|记-0001|办公|140.00||借|440.00|100.00|40.00\n"
            "01|||本月合计|140.00||借|440.00|100.00|40.00\n"
            "01|||本年累计|140.00||借|440.00|100.00|40.00\n"
            "01|08|记-0002|摘要|70.00||借|70.00|70.00\n"
            "01|||本月合计|70.00||借|70.00|70.00\n"
            "01|||本年累计|70.00||借|70.00|70.00");
  EXPECT_EQ(ledger.Rows().At(4).key, QStringList{QStringLiteral("02")});
  EXPECT_EQ(ledger.Rows().At(4).keyNames, QStringList{QStringLiteral("财务部")});
}

// A department with sub-departments shows their lines and openings under
// its own code; its end departments keep their own.
TEST_P(DlEngineTest, AnUpperDepartmentTakesItsSubDepartmentsIn) {
  set_->withDepartment(QStringLiteral("0101"), QStringLiteral("会计科"))
      .withDepartment(QStringLiteral("0102"), QStringLiteral("出纳科"));
  KeyOpening({.code = "660201", .dept = "0101"}, QStringLiteral("借"), 20000);
  KeyOpening({.code = "660202", .dept = "0102"}, QStringLiteral("借"), 5000);
  Voucher(1, QStringLiteral("记"), 5,
          {{.code = "660201", .debitFen = 10000, .digest = "办公", .dept = "0101"},
           {.code = "1001", .creditFen = 10000}});
  Voucher(1, QStringLiteral("记"), 6,
          {{.code = "660202", .debitFen = 4000, .digest = "差旅", .dept = "0102"},
           {.code = "1001", .creditFen = 4000}});
  Voucher(1, QStringLiteral("记"), 8,
          {{.code = "660201", .debitFen = 7000, .dept = "02"}, {.code = "1001", .creditFen = 7000}});
  PostThrough(1);
  DlLedger ledger(conn());
  ASSERT_TRUE(ledger.InitDlCols(DlMode::Dept, QStringLiteral("6602")));
  DlQuery q;
  q.endMonth = 1;
  q.deptCode = QStringLiteral("01");
  EXPECT_EQ(Run(ledger, q),
            "|||上年结转|||借|250.00\n"
            "01|05|记-0001|办公|100.00||借|350.00|100.00\n"
            "01|06|记-0002|差旅|40.00||借|390.00||40.00\n"
            "01|||本月合计|140.00||借|390.00|100.00|40.00\n"
            "01|||本年累计|140.00||借|390.00|100.00|40.00");
  EXPECT_EQ(ledger.Rows().At(1).key, QStringList{QStringLiteral("01")});
  q.deptCode = QStringLiteral("0102");
  EXPECT_EQ(Run(ledger, q),
            "|||上年结转|||借|50.00\n"
            "01|06|记-0002|差旅|40.00||借|90.00||40.00\n"
            "01|||本月合计|40.00||借|90.00||40.00\n"
            "01|||本年累计|40.00||借|90.00||40.00");
}

TEST_P(DlEngineTest, ProjectLedgerOfOneItem) {
  Voucher(2, QStringLiteral("记"), 9,
          {{.code = "500101", .debitFen = 30000, .digest = "领料", .itemClass = "01", .item = "001"},
           {.code = "500102", .debitFen = 12000, .digest = "工资", .itemClass = "01", .item = "001"},
           {.code = "500101", .debitFen = 5000, .digest = "领料", .itemClass = "01", .item = "002"},
           {.code = "1001", .creditFen = 47000}});
  PostThrough(2);
  DlLedger ledger(conn());
  ASSERT_TRUE(ledger.InitDlCols(DlMode::Project, QStringLiteral("5001")));
  ASSERT_EQ(ledger.Columns().Cols().size(), 2u);
  DlQuery q;
  q.endMonth = 2;
  q.itemClass = QStringLiteral("01");
  q.itemCode = QStringLiteral("001");
  EXPECT_EQ(Run(ledger, q),
            "02|09|记-0001|领料|300.00||借|300.00|300.00\n"
            "02|09|记-0001|工资|120.00||借|420.00||120.00\n"
            "02|||本月合计|420.00||借|420.00|300.00|120.00\n"
            "02|||本年累计|420.00||借|420.00|300.00|120.00");
}

// The person ledger from period 0: the opening detail line is a row and
// counts in the balance column's cumulative value, with no month rows;
// the total rows carry the month text in the date column.
TEST_P(DlEngineTest, PersonLedgerFromTheOpeningDetailLines) {
  KeyOpening({.code = "122101", .dept = "01", .person = "001"}, QStringLiteral("借"), 50000);
  OpeningLine({.code = "122101", .debitFen = 50000, .digest = "期初借款", .dept = "01", .person = "001"});
  Voucher(1, QStringLiteral("记"), 12,
          {{.code = "122101", .debitFen = 10000, .digest = "借备用金", .dept = "01", .person = "001"},
           {.code = "1001", .creditFen = 10000}});
  Voucher(2, QStringLiteral("记"), 3,
          {{.code = "1001", .debitFen = 6000},
           {.code = "122101", .creditFen = 6000, .digest = "还款", .dept = "01", .person = "001"}});
  PostThrough(2);
  DlLedger ledger(conn());
  ASSERT_TRUE(ledger.InitDlCols(DlMode::Person, QStringLiteral("1221"), /*singleSide=*/false));
  DlQuery q;
  q.startMonth = 0;
  q.endMonth = 2;
  q.deptCode = QStringLiteral("01");
  q.personCode = QStringLiteral("001");
  q.monthTexts = QStringList{QStringLiteral("2025.01"), QStringLiteral("2025.02")};
  EXPECT_EQ(Run(ledger, q),
            "|2025.01.01||期初借款|500.00||借|500.00|500.00\n"
            "|2025.01.12|记-0001|借备用金|100.00||借|600.00|100.00\n"
            "|2025.01||本月合计|100.00||借|600.00|100.00\n"
            "|2025.01||本年累计|100.00||借|600.00|600.00\n"
            "|2025.02.03|记-0001|还款||60.00|借|540.00|-60.00\n"
            "|2025.02||本月合计||60.00|借|540.00|-60.00\n"
            "|2025.02||本年累计|100.00|60.00|借|540.00|540.00");
  // From month 2 the opening comes from the balances.
  q.startMonth = 2;
  EXPECT_EQ(Run(ledger, q),
            "|||期初余额|||借|600.00|600.00\n"
            "|2025.02.03|记-0001|还款||60.00|借|540.00|-60.00\n"
            "|2025.02||本月合计||60.00|借|540.00|-60.00\n"
            "|2025.02||本年累计|100.00|60.00|借|540.00|540.00");
}

TEST_P(DlEngineTest, AStoppedRunKeepsTheRowsMadeAndSaysItIsIncomplete) {
  ExpenseYear();
  DlLedger ledger(conn());
  reporter_.stopAtStep = 1;
  books::BookResult r;
  EXPECT_EQ(General(ledger, QStringLiteral("6601"), false, true, {{.code = "660101", .name = "广告费"}}, 3, 3,
                    false, &r),
            "|||期初余额|||借|1,150.00");
  EXPECT_EQ(r.status, books::RunStatus::Stopped);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(reporter_.openProgress, 0);
}

TEST_P(DlEngineTest, AFailedRunEndsIncompleteWithTheEnginesMessage) {
  ExpenseYear();
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME TO GL_accvouch_gone"));
  DlLedger ledger(conn());
  books::BookResult r;
  General(ledger, QStringLiteral("6601"), false, true, {{.code = "660101", .name = "广告费"}}, 1, 12, false,
          &r);
  EXPECT_EQ(r.status, books::RunStatus::Failed);
  EXPECT_TRUE(r.message.contains(QStringLiteral("GL_accvouch"), Qt::CaseInsensitive))
      << r.message.toStdString();
}

// A ledger whose definition is gone has one empty column: the run stops at
// the headings instead of reading the whole chart.
TEST_P(DlEngineTest, AnEmptyColumnListMakesNoRows) {
  ExpenseYear();
  DlLedger ledger(conn());
  EXPECT_FALSE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, QStringLiteral("没有")));
  books::BookResult r;
  EXPECT_EQ(Run(ledger, DlQuery{}, &r), QString());
  EXPECT_TRUE(r.IsComplete());
  EXPECT_EQ(r.lines, 0);
  EXPECT_EQ(ledger.Layout().ColumnCount(), 9);
}

// The estimated rows of the first step that reads the lines (a server's
// EXPLAIN), -1 without one.
double ServerLinesEstimate(DbConnection& conn, const QString& sql, const QVariantList& params, QString* plan) {
  auto rs = conn.OpenRecordset(QStringLiteral("EXPLAIN ") + sql, dbOpenSnapshot, params);
  double rows = -1;
  static const QRegularExpression estimate(QStringLiteral("rows=(\\d+)"));
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString step = rs->Fields(0).toString();
    *plan += step + QLatin1Char('\n');
    if (rows < 0 && step.contains(QStringLiteral("on gl_accvouch"), Qt::CaseInsensitive)) {
      const QRegularExpressionMatch m = estimate.match(step);
      if (m.hasMatch()) rows = m.captured(1).toDouble();
    }
  }
  return rows;
}

// The lines of a ledger over some of the sub-accounts (660101 and 660103
// with its own two, 660102 between them left out). The file engine, on a
// set without statistics, finds them through the account index and sorts
// them, never walking the months. A server, which gathers its statistics
// itself, takes the read for what it is: asked as one range per column
// OR'ed beside the bounding range and with the months behind a unary plus,
// it took the read for a small fraction of the same lines asked plainly
// (each condition counted as an independent one, the months as an
// expression it knows nothing of), and sorted a large ledger in one process
// and on disk while the plain read split the work.
TEST_P(DlEngineTest, TheLinesReadIsEstimatedAsThePlainReadOfTheSameLines) {
  for (int i = 0; i < 30; ++i)
    Voucher(1 + i % 3, QStringLiteral("记"), 1 + i % 28,
            {{.code = i % 2 ? "660101" : "66010301", .debitFen = 1000 + i}, {.code = "1001", .creditFen = 1000 + i}});
  PostThrough(3);
  const QString name = QStringLiteral("计划");
  Define(name, QStringLiteral("6601"), false, true, true,
         {{.code = "660101", .name = "广告费"}, {.code = "660103", .name = "展览费"}});
  DlLedger ledger(conn());
  ASSERT_TRUE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, name));
  books::BookCondition c;
  c.grouping = books::BookGrouping::Merged;
  c.mergedAccount = QStringLiteral("6601");
  c.accountPrefixes = ledger.Columns().EndScope();
  c.monthFrom = 1;
  c.monthTo = 3;
  books::sql::ResolveScope(conn(), c);  // as the run does
  const books::sql::Where w = books::sql::LineWhere(c);
  const QString sql = books::sql::LinesSelect(c, w, &conn());
  if (conn().IsSqlite()) {
    QString plan;
    auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenSnapshot, w.params);
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH v USING INDEX ccode_period_GL_accvouch (ccode>? AND ccode<?)")))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("vouch_key"), Qt::CaseInsensitive)) << qPrintable(plan);
    return;
  }
  conn().Execute(QStringLiteral("ANALYZE GL_accvouch"));
  QString plan, plainPlan;
  const double rows = ServerLinesEstimate(conn(), sql, w.params, &plan);
  const double plain = ServerLinesEstimate(
      conn(),
      // No line lies on 660102: the range from 660101 to 660103 holds the same lines.
      QStringLiteral("SELECT * FROM GL_accvouch WHERE ccode >= '660101' AND ccode < '660104' AND iperiod >= 1 AND "
                     "iperiod <= 3 AND ibook = 1 AND (iflag IS NULL OR iflag = 2)"),
      {}, &plainPlan);
  ASSERT_GE(plain, 10) << qPrintable(plainPlan);
  EXPECT_GE(rows, plain / 2) << qPrintable(plan) << qPrintable(plainPlan);
}

// A ledger reads the chart it reaches: the analysed account, the accounts
// under it and its columns and those above them, never the rest. Accounts
// outside it joining the chart (after the server last took its statistics,
// as many there as make a walk of the chart dearer than the seeks by any
// estimate) change neither its chart nor its rows, and on the server the
// rows of the chart the columns' build and the run read stay as they were.
TEST_P(DlEngineTest, ALedgerReadsTheChartItReachesAlone) {
  ExpenseYear();
  const QString name = QStringLiteral("销售费用分析");
  Define(name, QStringLiteral("6601"), false, true, true,
         {{.code = "660101", .name = "广告费"}, {.code = "660102", .name = "运输费"}});
  DlQuery q;
  q.endMonth = 3;
  struct Seen {
    QStringList chart;
    QString rows;
    qint64 chartRowsRead = 0;
  };
  const auto see = [&](DlMode mode, const QString& account) {
    Seen s;
    const auto work = [&] {
      DlLedger ledger(conn());
      EXPECT_TRUE(ledger.InitDlCols(mode, account, true, mode == DlMode::General ? name : QString()));
      s.rows = Run(ledger, q);
      s.chart = ledger.Chart().Accounts().keys();
      s.chart.sort();
    };
    if (conn().IsSqlite())
      work();
    else
      s.chartRowsRead = ServerRowsRead(conn(), QStringLiteral("code"), work).rows;
    return s;
  };
  const QStringList sales{"6601", "660101", "660102", "660103", "66010301", "66010302"};
  const Seen general = see(DlMode::General, QStringLiteral("6601"));
  const Seen dept = see(DlMode::Dept, QStringLiteral("6602"));
  EXPECT_EQ(general.chart, sales);
  EXPECT_FALSE(general.rows.isEmpty());
  for (const QString& code : dept.chart) EXPECT_TRUE(code.startsWith(QStringLiteral("6602"))) << qPrintable(code);

  AddEmptyEndAccounts(conn(), conn().IsSqlite() ? 2000 : 20000);
  for (const auto& [mode, account, before] :
       {std::tuple{DlMode::General, QStringLiteral("6601"), general}, {DlMode::Dept, QStringLiteral("6602"), dept}}) {
    const Seen after = see(mode, account);
    EXPECT_EQ(after.chart, before.chart) << qPrintable(account);
    EXPECT_EQ(after.rows, before.rows) << qPrintable(account);
    EXPECT_LE(after.chartRowsRead, before.chartRowsRead + 10) << qPrintable(account);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DlEngineTest, kTestEngines, TestEngineName);

}  // namespace
