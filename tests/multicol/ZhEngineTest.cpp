// The comprehensive computation over posted vouchers, as golden rows: the
// opening row, line rows with every balance-showing group's balance, the
// side totals and the other side of a balance analysis, month and year
// total rows with their calculated columns (a zero divisor included), an
// unposted line, and a stopped run.
#include <gtest/gtest.h>

#include "ZhEngineFixture.h"
#include "books/BookSql.h"
#include "multicol/ZhConditions.h"
#include "multicol/ZhEngine.h"
#include "multicol/ZhLayout.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

using namespace basSynDL;
using namespace zhtest;

namespace {

TEST_P(ZhEngineTest, LinesCarryEveryGroupsBalanceAndMonthsCloseWithTheirTotals) {
  Vouchers();
  ZhQuery q;
  q.startMonth = 3;
  q.endMonth = 4;
  q.includeUnposted = true;
  books::BookResult result;
  const QString rows = Run(Def(), q, &result);
  EXPECT_TRUE(result.IsComplete()) << result.message.toStdString();
  // 商品's two sub-columns share 140501: its opening (1000 - 50) counts once.
  EXPECT_EQ(
      rows,
      U("O 3=期初余额 16=50.00 23=借 28=50.00 37=借 38=9.00 42=950.00\n"
        "L 0=03 1=08 2=记-0001 3=摘要 16=30.00 22=30.00 23=借 28=80.00 37=借 38=9.00 42=950.00\n"
        "L 0=03 1=08 2=记-0001 3=摘要 14=60.00 23=借 28=80.00 33=30.00 34=0.50 36=30.00 37=借 38=8.50 "
        "42=920.00\n"
        "L 0=03 1=09 2=记-0002 3=摘要 14=100.00 23=借 28=80.00 29=200.00 30=2.00 32=200.00 37=借 38=10.50 "
        "42=1,120.00\n"
        // The other side of the balance analysis 运输费 counts against its side.
        "L 0=03 1=09 2=记-0002 3=摘要 16=-200.00 22=-200.00 23=贷 28=120.00 37=借 38=10.50 42=1,120.00\n"
        "M 0=03 3=本月合计 16=-170.00 22=-170.00 23=贷 28=120.00 29=200.00 30=2.00 32=200.00 33=30.00 "
        "34=0.50 36=30.00 37=借 38=10.50 42=1,120.00 43=-200.00 44=-5.67\n"
        "Y 0=03 3=本年累计 16=-120.00 19=50.00 22=-170.00 23=贷 28=120.00 29=200.00 30=2.00 32=200.00 "
        "33=80.00 34=1.50 36=80.00 37=借 38=10.50 42=1,120.00 43=-200.00 44=-1.50\n"
        "L 0=04 1=02 2=记-0001 3=摘要 16=10.00 19=10.00 23=贷 28=110.00 37=借 38=10.50 42=1,120.00\n"
        "L* 0=04 1=20 2=记-0002 3=*摘要 16=5.00 19=5.00 23=贷 28=105.00 37=借 38=10.50 42=1,120.00\n"
        // No 甲商品出 in April: 比率 divides by 0 and shows nothing.
        "M 0=04 3=本月合计 16=15.00 19=15.00 23=贷 28=105.00 37=借 38=10.50 42=1,120.00 43=15.00\n"
        "Y 0=04 3=本年累计 16=-105.00 19=65.00 22=-170.00 23=贷 28=105.00 29=200.00 30=2.00 32=200.00 "
        "33=80.00 34=1.50 36=80.00 37=借 38=10.50 42=1,120.00 43=-185.00 44=-1.31\n"));

  // Posted lines only: the unposted April line is not read.
  q.includeUnposted = false;
  EXPECT_FALSE(Run(Def(), q).contains(QStringLiteral("L*")));
}

TEST_P(ZhEngineTest, WithoutAnOpeningTheYearTotalsStartFromTheSubColumns) {
  Vouchers();
  SynDef d;
  d.gGroups = {Group(1, "费用", "6601")};
  d.gSubCols = {Sub(1, "660101", "广告费"), Sub(1, "660102", "运输费")};
  ZhQuery q;
  q.startMonth = 4;
  q.endMonth = 4;
  // No balance shown, amount analysis only: no opening row, and 本年累计
  // starts from the year's debits before April (广告费 50.00, 运输费 30.00),
  // so that 借方合计 is the sum of its sub-columns.
  EXPECT_EQ(Run(d, q), U("L 0=04 1=02 2=记-0001 3=摘要 16=10.00 19=10.00\n"
                         "M 0=04 3=本月合计 16=10.00 19=10.00\n"
                         "Y 0=04 3=本年累计 16=90.00 19=60.00 22=30.00\n"));
}

// 运输费 lies under 6601 but not under its group's account 660101: its
// lines move the group of their first-level account, never the group of
// the line before (商品, whose 140501 line comes first in each voucher).
TEST_P(ZhEngineTest, ALineUnderNoGroupAccountMovesTheGroupOfItsFirstLevel) {
  Vouchers();
  SynDef d;
  d.gGroups = {Group(1, "商品", "1405", true), Group(2, "费用", "660101", true)};
  d.gSubCols = {Sub(1, "140501", "甲商品出", false), Sub(2, "660102", "运输费", true, false)};
  ZhQuery q;
  q.startMonth = 3;
  q.endMonth = 3;
  EXPECT_EQ(
      Run(d, q),
      U("O 3=期初余额 20=借 21=9.00 25=950.00 30=平\n"
        "L 0=03 1=08 2=记-0001 3=摘要 20=借 21=9.00 25=950.00 26=30.00 29=30.00 30=借 35=30.00\n"
        "L 0=03 1=08 2=记-0001 3=摘要 14=60.00 16=30.00 17=0.50 19=30.00 20=借 21=8.50 25=920.00 30=借 "
        "35=30.00\n"
        // 140501's debit reaches no sub-column but moves 商品.
        "L 0=03 1=09 2=记-0002 3=摘要 20=借 21=10.50 25=1,120.00 26=-200.00 29=-200.00 30=贷 35=170.00\n"
        "M 0=03 3=本月合计 16=30.00 17=0.50 19=30.00 20=借 21=10.50 25=1,120.00 26=-170.00 29=-170.00 30=贷 "
        "35=170.00\n"
        "Y 0=03 3=本年累计 16=80.00 17=1.50 19=80.00 20=借 21=10.50 25=1,120.00 26=-170.00 29=-170.00 30=贷 "
        "35=170.00\n"));
}

// Only the rows of a kind ("M", "Y", "O") from a run's text.
QString RowsOf(const QString& rows, QChar kind) {
  QStringList kept;
  for (const QString& r : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (r.startsWith(kind)) kept << r;
  return kept.join(QLatin1Char('\n'));
}

// From month 1 the opening stands before January: the year's sums it gives
// hold nothing of January, so that 本年累计 is the months shown and the
// opening row's 借方合计 is the opening alone. (The balance read used to add
// January to the opening's year sums, and every January 本年累计 counted the
// month twice.)
TEST_P(ZhEngineTest, FromMonthOneTheYearTotalsAreTheSumOfTheMonthsShown) {
  set_->withAccount(QStringLiteral("122102"), QStringLiteral("借款"));
  set_->withAccount(QStringLiteral("122103"), QStringLiteral("押金"));
  set_->withAccount(QStringLiteral("122104"), QStringLiteral("暂付款"));
  using dltest::Line;
  Opening(QStringLiteral("122103"), QStringLiteral("借"), 30000);
  Voucher(1, QStringLiteral("记"), 15,
          {Line{QStringLiteral("1001"), 50000, 0}, Line{QStringLiteral("122102"), 0, 50000}});
  Voucher(1, QStringLiteral("记"), 20,
          {Line{QStringLiteral("122104"), 20000, 0}, Line{QStringLiteral("1001"), 0, 20000}});
  Voucher(2, QStringLiteral("记"), 3,
          {Line{QStringLiteral("1001"), 10000, 0}, Line{QStringLiteral("122102"), 0, 10000}});
  PostThrough(2);

  // The ledger: group 1221, a credit amount analysis of 122102.
  SynDef credit;
  credit.gGroups = {Group(1, "其他应收款", "1221")};
  credit.gSubCols = {Sub(1, "122102", "借款", false)};
  ZhQuery q;
  q.startMonth = 1;
  q.endMonth = 1;
  EXPECT_EQ(RowsOf(Run(credit, q), QLatin1Char('Y')), U("Y 0=01 3=本年累计 16=500.00 19=500.00"));

  // With the balance, a debit balance analysis and a debit amount analysis:
  // the opening row's 借方合计 is the opening of 押金 alone.
  SynDef d;
  d.gGroups = {Group(1, "其他应收款", "1221", true)};
  d.gSubCols = {Sub(1, "122102", "借款", false), Sub(1, "122103", "押金", true, false),
                Sub(1, "122104", "暂付款")};
  q.endMonth = 2;
  const QString fromJanuary = Run(d, q);
  EXPECT_EQ(RowsOf(fromJanuary, QLatin1Char('O')),
            U("O 3=上年结转 16=300.00 17=0.00 18=0.00 19=300.00 27=借 32=300.00"));
  EXPECT_EQ(RowsOf(fromJanuary, QLatin1Char('M')),
            U("M 0=01 3=本月合计 16=200.00 22=200.00 23=500.00 26=500.00 27=平\n"
              "M 0=02 3=本月合计 23=100.00 26=100.00 27=贷 32=100.00"));
  // 借方合计 (16) is the opening of 押金 and 暂付款's January, 贷方合计
  // (23) 借款's months.
  EXPECT_EQ(RowsOf(fromJanuary, QLatin1Char('Y')),
            U("Y 0=01 3=本年累计 16=500.00 19=300.00 22=200.00 23=500.00 26=500.00 27=平\n"
              "Y 0=02 3=本年累计 16=500.00 19=300.00 22=200.00 23=600.00 26=600.00 27=贷 32=100.00"));
  // From February the same year totals, from the closing of January.
  q.startMonth = 2;
  EXPECT_EQ(RowsOf(Run(d, q), QLatin1Char('Y')),
            RowsOf(fromJanuary, QLatin1Char('Y')).section(QLatin1Char('\n'), 1));
}

// Each auxiliary kind of the query reads its opening through its own
// balance read: from month 1 the year totals are the months shown, from
// month 2 they go on from the closing of January.
TEST_P(ZhEngineTest, EveryAuxiliaryKindsYearTotalsAreTheSumOfTheMonthsShown) {
  using dltest::Line;
  const struct {
    const char* what;
    SynAss kind;
    const char* code;
    const char* assCode;
    Line key, other;
  } kinds[] = {
      {"no auxiliary object", SynAss::None, "660101", "", Line{}, Line{}},
      {"department", SynAss::Dept, "660201", "01", Line{.dept = QStringLiteral("01")},
       Line{.dept = QStringLiteral("02")}},
      {"project", SynAss::Project, "500101", "001",
       Line{.itemClass = QStringLiteral("01"), .item = QStringLiteral("001")},
       Line{.itemClass = QStringLiteral("01"), .item = QStringLiteral("002")}},
      {"customer", SynAss::Customer, "1122", "001", Line{.customer = QStringLiteral("001")},
       Line{.customer = QStringLiteral("002")}},
      {"supplier", SynAss::Supplier, "2202", "001", Line{.supplier = QStringLiteral("001")},
       Line{.supplier = QStringLiteral("002")}},
      {"person", SynAss::Person, "122101", "001",
       Line{.dept = QStringLiteral("01"), .person = QStringLiteral("001")},
       Line{.dept = QStringLiteral("02"), .person = QStringLiteral("002")}},
  };
  const auto line = [](Line l, const char* code, qint64 debitFen) {
    l.code = QString::fromLatin1(code);
    l.debitFen = debitFen;
    return l;
  };
  // Each kind on an account of its own: January 100.00 on the key and
  // 1,000.00 on another, February 50.00 on the key.
  for (const auto& k : kinds) {
    Voucher(
        1, QStringLiteral("记"), 5,
        {line(k.key, k.code, 10000), line(k.other, k.code, 100000), Line{QStringLiteral("1001"), 0, 110000}});
    Voucher(2, QStringLiteral("记"), 5, {line(k.key, k.code, 5000), Line{QStringLiteral("1001"), 0, 5000}});
  }
  PostThrough(2, true);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    SynDef d;
    d.gGroups = {Group(1, "科目", k.code)};
    d.gSubCols = {Sub(1, k.code, "借方")};
    ZhQuery q;
    q.startMonth = 1;
    q.endMonth = 2;
    q.assKind = k.kind;
    q.assCode = QString::fromLatin1(k.assCode);
    if (k.kind == SynAss::Project) q.itemClass = QStringLiteral("01");
    const bool keyed = k.kind != SynAss::None;
    const QString january = keyed ? QStringLiteral("100.00") : QStringLiteral("1,100.00");
    const QString both = keyed ? QStringLiteral("150.00") : QStringLiteral("1,150.00");
    EXPECT_EQ(
        RowsOf(Run(d, q), QLatin1Char('Y')),
        QStringLiteral("Y 0=01 3=%1 16=%2 19=%2\nY 0=02 3=%1 16=%3 19=%3").arg(U("本年累计"), january, both));
    q.startMonth = 2;
    EXPECT_EQ(RowsOf(Run(d, q), QLatin1Char('Y')),
              QStringLiteral("Y 0=02 3=%1 16=%2 19=%2").arg(U("本年累计"), both));
  }
}

TEST_P(ZhEngineTest, AStoppedRunEndsAfterTheLineBeingRead) {
  Vouchers();
  ZhQuery q;
  q.startMonth = 3;
  q.endMonth = 4;
  books::BookResult result;
  const QString rows = Run(Def(), q, &result, 3);
  EXPECT_EQ(result.status, books::RunStatus::Stopped);
  EXPECT_EQ(rows.count(QLatin1Char('\n')), 3);
  EXPECT_FALSE(rows.contains(U("本月合计")));
}

}  // namespace

namespace {

struct CondCase {
  const char* what;
  SynAss ass;
  const char* classText;
  const char* text;
  const char* refusal;
  const char* code;  // resolved
};

TEST_P(ZhEngineTest, TheConditionsRefuseWithTheirMessagesAndResolveNames) {
  set_->withDepartment(QStringLiteral("0101"), QStringLiteral("行政一组"));
  SynDef d = Def();
  d.name = U("综合");
  SaveSynDef(conn(), d, {});
  const std::vector<CondCase> cases = {
      {"project kind without a class", SynAss::Project, "无", "", "请定义项目大类！", ""},
      {"a text without a kind", SynAss::None, "无", "01", "辅助查询条件输入有误！", ""},
      {"a name no department has", SynAss::Dept, "无", "销售部", "辅助查询条件输入有误！", ""},
      {"a department by name", SynAss::Dept, "无", "行政部", "", "01"},
      {"a person by code", SynAss::Person, "无", "002", "", "002"},
      {"a kind without a text needs no look-up", SynAss::Customer, "无", "", "", ""},
  };
  for (const CondCase& c : cases) {
    SCOPED_TRACE(c.what);
    SynCondInput in;
    in.name = d.name;
    in.ass = c.ass;
    in.itemClassText = U(c.classText);
    in.condText = U(c.text);
    in.startMonth = 3;
    in.endMonth = 4;
    in.startText = U("2026.03");
    in.endText = U("2026.04");
    const SynCondResult r = CheckSynCond(*env, in);
    EXPECT_EQ(r.refusal, U(c.refusal));
    if (!r.refusal.isEmpty()) continue;
    EXPECT_EQ(r.query.assCode, U(c.code));
    EXPECT_EQ(r.lblMonth, U("月份：2026.03-2026.04"));
  }
  SynCondInput in;
  in.name = d.name;
  in.ass = SynAss::Dept;
  in.condText = U("行政部");
  EXPECT_EQ(CheckSynCond(*env, in).lblAss1, U("辅助项：行政部（01）"));
  EXPECT_EQ(CheckSynCond(*env, in).lblAssInfo, U("辅助类型：部门核算"));

  // Deleted after it was listed: OK answers so and runs nothing.
  DeleteSynDef(conn(), d.name);
  EXPECT_EQ(CheckSynCond(*env, in).refusal, U("该记录可能已被修改或删除！"));
  EXPECT_FALSE(FixedAss(conn(), d.name));
}

TEST_P(ZhEngineTest, ADepartmentTakesItsSubDepartmentsButNoPersonsLines) {
  set_->withDepartment(QStringLiteral("0101"), QStringLiteral("行政一组"));
  using dltest::Line;
  Voucher(3, QStringLiteral("记"), 1,
          {Line{.code = QStringLiteral("660101"), .debitFen = 100, .dept = QStringLiteral("01")},
           Line{.code = QStringLiteral("660101"), .debitFen = 200, .dept = QStringLiteral("0101")},
           Line{.code = QStringLiteral("660101"), .debitFen = 400, .dept = QStringLiteral("02")},
           Line{.code = QStringLiteral("660101"),
                .debitFen = 800,
                .dept = QStringLiteral("01"),
                .person = QStringLiteral("001")},
           Line{QStringLiteral("140502"), 0, 1500}});
  PostThrough(3);
  SynDef d;
  d.gGroups = {Group(1, "费用", "6601")};
  d.gSubCols = {Sub(1, "660101", "广告费")};
  ZhQuery q;
  q.startMonth = 3;
  q.endMonth = 3;
  q.assKind = SynAss::Dept;
  q.assCode = QStringLiteral("01");
  EXPECT_EQ(Run(d, q), U("L 0=03 1=01 2=记-0001 3=摘要 16=1.00 19=1.00\n"
                         "L 0=03 1=01 2=记-0001 3=摘要 16=2.00 19=2.00\n"
                         "M 0=03 3=本月合计 16=3.00 19=3.00\n"
                         "Y 0=03 3=本年累计 16=3.00 19=3.00\n"));
}

TEST_P(ZhEngineTest, TheLinesAreFoundThroughTheSubColumnsAccountsOnASetWithoutStatistics) {
  // The ledger reads its lines as a list over the sub-columns' accounts. On
  // a set without statistics the file engine walked the months in the
  // lines' key order instead, reading every line of the months chosen
  // whatever their account: its cost grew with the year, not the ledger.
  // Asked as a range from the lowest account to the highest (140501 to
  // 660102) with the accounts chosen within it, both engines then walked
  // that range, every account between the groups' included: the accounts
  // are asked as a list of codes, each one seek of its own.
  const bool file = conn().IsSqlite();
  if (!file) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
  ZhQuery q;
  q.startMonth = 2;
  q.endMonth = 11;
  for (SynAss kind : {SynAss::None, SynAss::Dept}) {
    q.assKind = kind;
    q.assCode = kind == SynAss::Dept ? QStringLiteral("01") : QString();
    books::BookCondition c = SynLinesCondition(Def(), q);
    books::sql::ResolveScope(conn(), c);  // as the run does
    const books::sql::Where w = books::sql::LineWhere(c);
    QString plan, linesRead;
    auto rs =
        conn().OpenRecordset((file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) +
                                 books::sql::LinesSelect(c, w),
                             dbOpenSnapshot, w.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString step = rs->Fields(file ? 3 : 0).toString();
      plan += step + QLatin1Char('\n');
      if (step.startsWith(QStringLiteral("SEARCH v "))) linesRead = step;
    }
    EXPECT_FALSE(plan.contains(QStringLiteral("vouch_key"), Qt::CaseInsensitive)) << qPrintable(plan);
    if (file) {
      EXPECT_TRUE(linesRead.contains(QStringLiteral("(ccode=?"))) << qPrintable(plan);
      EXPECT_FALSE(linesRead.contains(QStringLiteral("ccode>?"))) << qPrintable(plan);
    } else {
      EXPECT_TRUE(plan.contains(QStringLiteral("Index Cond: (ccode = ANY (")) ||
                  plan.contains(QStringLiteral("Index Cond: ((ccode = ANY (")))
          << qPrintable(plan);
    }
  }
  if (!file) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

// The accounts' facts (currency, unit) are read before the lines: asked
// as each new account's first line came, a server's connection first read
// the rest of the year's lines into memory (a year of 125,000 lines grew
// the run by 185 MB) before answering.
TEST_P(ZhEngineTest, NothingIsAskedWhileTheLinesStream) {
  Vouchers();
  ZhQuery q;
  q.startMonth = 1;
  q.endMonth = 4;
  q.includeUnposted = true;
  const int before = env->Conn().StreamsReadAhead();
  books::BookResult result;
  const QString rows = Run(Def(), q, &result);
  EXPECT_TRUE(result.IsComplete()) << result.message.toStdString();
  EXPECT_GE(rows.count(QStringLiteral("\nL")), 5) << qPrintable(rows);
  EXPECT_EQ(env->Conn().StreamsReadAhead(), before);
}

// The ledger reads the chart of its sub-columns' accounts alone (the run's
// chart and the items the lines' accounts keep for their summaries):
// accounts outside them joining the chart (after the server last took its
// statistics, as many there as make a walk of the chart dearer than the
// seeks by any estimate) change no row, and on the server the rows of the
// chart the run reads stay as they were.
TEST_P(ZhEngineTest, TheChartOfItsSubColumnsAloneIsRead) {
  Vouchers();
  ZhQuery q;
  q.startMonth = 1;
  q.endMonth = 4;
  const auto run = [&](qint64& chartRows) {
    QString rows;
    if (env->Conn().IsSqlite())
      rows = Run(Def(), q);
    else
      chartRows = ServerRowsRead(env->Conn(), QStringLiteral("code"), [&] { rows = Run(Def(), q); }).rows;
    return rows;
  };
  qint64 before = 0, after = 0;
  const QString rows = run(before);
  EXPECT_GE(rows.count(QStringLiteral("\nL")), 5) << qPrintable(rows);
  AddEmptyEndAccounts(conn(), conn().IsSqlite() ? 2000 : 20000);
  EXPECT_EQ(run(after), rows);
  EXPECT_LE(after, before + 10);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ZhEngineTest, kTestEngines, TestEngineName);
