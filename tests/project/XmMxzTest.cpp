// The project detail ledgers over the fixture year, as their grids show
// them: each project of an account with the account total, one project over
// its accounts within a department, an upper-level account gathering its
// sub-accounts from a later month, a category's projects, a project filter,
// openings without lines, unposted lines, and runs that stop.
#include <QRegularExpression>
#include <functional>

#include "XmMxzFixture.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"

namespace {

using project::XmMxzBook;
using project::XmMxzQuery;

struct LedgerCase {
  XmMxzQuery query;
  const char* name;
};

class XmMxzTest : public XmMxzFixture {
 protected:
  void SetUp() override {
    XmMxzFixture::SetUp();
    if (IsSkipped()) return;
    ProjectYear();
  }

  // The plan of `sql`, a line per step.
  QString Plan(const QString& sql, const QVariantList& params) {
    const bool file = conn().IsSqlite();
    QString out;
    auto rs = conn().OpenRecordset((file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql,
                                   dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) out += rs->Fields(file ? 3 : 0).toString() + QLatin1Char('\n');
    return out;
  }

  // The book of `k` run on `c` and on `c` as `other` changes it: the same
  // grid (and with `keys` each row's key and key names).
  void ExpectSameRows(const books::BookCondition& c, const LedgerCase& k,
                      const std::function<void(books::BookCondition&)>& other, bool keys = false) {
    XmCollect first;
    ASSERT_TRUE(books::RunBook(conn(), c, first).IsComplete()) << k.name;
    books::BookCondition changed = c;
    other(changed);
    XmCollect second;
    ASSERT_TRUE(books::RunBook(conn(), changed, second).IsComplete()) << k.name;
    EXPECT_FALSE(first.rows.empty()) << k.name;
    const project::XmCellStyle style = project::XmStyleOf(conn(), k.query.book, 2, 2);
    EXPECT_EQ(GridText(first.rows, style), GridText(second.rows, style)) << k.name;
    if (!keys) return;
    ASSERT_EQ(first.rows.size(), second.rows.size()) << k.name;
    for (size_t i = 0; i < first.rows.size(); ++i) {
      EXPECT_EQ(first.rows[i].key, second.rows[i].key) << k.name << " row " << i;
      EXPECT_EQ(first.rows[i].keyNames, second.rows[i].keyNames) << k.name << " row " << i;
    }
  }

  // The plans of the lines' and the openings' reads of `q`.
  std::pair<QString, QString> ReadPlans(const XmMxzQuery& q) {
    books::BookCondition c = project::XmMxzCondition(conn(), q);
    books::sql::ResolveScope(conn(), c);  // as the run does
    const books::sql::Where lw = books::sql::LineWhere(c);
    books::sql::Where ow;
    const QString openSql = books::sql::OpeningsSelect(c, ow);
    return {Plan(books::sql::LinesSelect(c, lw), lw.params), Plan(openSql, ow.params)};
  }
};

// 办公楼 runs from its opening through three months (the unposted line
// marked); 仓库 opens 贷 50.00 and its line takes it across to 借; 科目合计
// sums both projects.
TEST_P(XmMxzTest, ByAccountShowsEachProjectThenTheAccountTotal) {
  EXPECT_EQ(
      Grid({.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3,
            .includeUnposted = true}),
      QStringLiteral("||||160401|建筑工程||||001|办公楼|上年结转||||||||||借|||||1,000.00\n"
                     "1|01|08|付-0001|160401|建筑工程||||001|办公楼|基础|基础|||||300.00||||借|||||1,300.00\n"
                     "1|01||||||||||本月合计|本月合计|||||300.00||||借|||||1,300.00\n"
                     "1|01||||||||||本年累计||||||300.00||||借|||||1,300.00\n"
                     "2|02|05|付-0001|160401|建筑工程||||001|办公楼|借支|借支|||||40.00||||借|||||1,340.00\n"
                     "2|02|25|转-0001|160401|建筑工程||||001|办公楼|退料|退料||||||||100.00|借|||||1,240.00\n"
                     "2|02||||||||||本月合计|本月合计|||||40.00|||100.00|借|||||1,240.00\n"
                     "2|02||||||||||本年累计||||||340.00|||100.00|借|||||1,240.00\n"
                     "3|03|28|付-0001|160401|建筑工程||||001|办公楼|*未记账|*未记账|||||10.00||||借|||||1,250.00\n"
                     "3|03||||||||||本月合计|本月合计|||||10.00||||借|||||1,250.00\n"
                     "3|03||||||||||本年累计||||||350.00|||100.00|借|||||1,250.00\n"
                     "||||160401|建筑工程||||002|仓库|上年结转||||||||||贷|||||50.00\n"
                     "1|01|08|付-0001|160401|建筑工程||||002|仓库|围墙|围墙|||||80.00||||借|||||30.00\n"
                     "1|01||||||||||本月合计|本月合计|||||80.00||||借|||||30.00\n"
                     "1|01||||||||||本年累计||||||80.00||||借|||||30.00\n"
                     "||||||||||科目合计|上年结转||||||||||借|||||950.00\n"
                     "1|01||||||||||本月合计|本月合计|||||380.00||||借|||||1,330.00\n"
                     "1|01||||||||||本年累计|本年累计|||||380.00||||借|||||1,330.00\n"
                     "2|02||||||||||本月合计|本月合计|||||40.00|||100.00|借|||||1,270.00\n"
                     "2|02||||||||||本年累计|本年累计|||||420.00|||100.00|借|||||1,270.00\n"
                     "3|03||||||||||本月合计|本月合计|||||10.00||||借|||||1,280.00\n"
                     "3|03||||||||||本年累计|本年累计|||||430.00|||100.00|借|||||1,280.00"));
}

// Posted lines only: the unposted month is gone, and a project filter
// keeps 仓库 alone, in its ledger and in the account total.
TEST_P(XmMxzTest, ByAccountPostedOnlyWithAProjectFilter) {
  EXPECT_EQ(Grid({.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .projects = {"002"},
                  .m1 = 1, .m2 = 3}),
            QStringLiteral("||||160401|建筑工程||||002|仓库|上年结转||||||||||贷|||||50.00\n"
                           "1|01|08|付-0001|160401|建筑工程||||002|仓库|围墙|围墙|||||80.00||||借|||||30.00\n"
                           "1|01||||||||||本月合计|本月合计|||||80.00||||借|||||30.00\n"
                           "1|01||||||||||本年累计||||||80.00||||借|||||30.00\n"
                           "||||||||||科目合计|上年结转||||||||||贷|||||50.00\n"
                           "1|01||||||||||本月合计|本月合计|||||80.00||||借|||||30.00\n"
                           "1|01||||||||||本年累计|本年累计|||||80.00||||借|||||30.00"));
}

// 项目明细账: 办公楼 over every account of the class, the quantity account
// with its unit price; 合计 shows amounts and the direction alone.
TEST_P(XmMxzTest, ByProjectOverItsAccountsClosesWithAnAmountsOnlyTotal) {
  EXPECT_EQ(
      Grid({.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 2}),
      QStringLiteral("||||160401|建筑工程||||001|办公楼|上年结转||||||||||借|||||1,000.00\n"
                     "1|01|08|付-0001|160401|建筑工程||||001|办公楼|基础|基础|||||300.00||||借|||||1,300.00\n"
                     "1|01||||||||||本月合计|本月合计|||||300.00||||借|||||1,300.00\n"
                     "1|01||||||||||本年累计||||||300.00||||借|||||1,300.00\n"
                     "2|02|05|付-0001|160401|建筑工程||||001|办公楼|借支|借支|||||40.00||||借|||||1,340.00\n"
                     "2|02|25|转-0001|160401|建筑工程||||001|办公楼|退料|退料||||||||100.00|借|||||1,240.00\n"
                     "2|02||||||||||本月合计|本月合计|||||40.00|||100.00|借|||||1,240.00\n"
                     "2|02||||||||||本年累计||||||340.00|||100.00|借|||||1,240.00\n"
                     "2|02|05|付-0001|160402|安装工程||||001|办公楼|电梯|电梯|100.00||2.00||200.00||||借|2.00||||200.00\n"
                     "2|02||||||||||本月合计|本月合计|||2.00||200.00||||借|2.00|100.00|||200.00\n"
                     "2|02||||||||||本年累计||||2.00||200.00||||借|2.00|100.00|||200.00\n"
                     "|||||||||||合计|合计|||||540.00|||100.00|借|||||1,440.00"));
}

// 项目明细账 on a chart grown by 70,000 accounts of the class under one
// parent, none with lines: the project's book as before, both over every
// end account of the class (the condition dialog's choice) and over them
// named one by one. Each account was one range OR'ed together, in the
// ledgers' read and again inside its IN (...), past SQLite's 1,000
// expression levels and the server's 65,535 bound values.
TEST_P(XmMxzTest, ByProjectOverSeventyThousandAccountsOfTheClassShowsItsLines) {
  const XmMxzQuery every{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 2};
  const QString before = Grid(every);
  ASSERT_FALSE(before.isEmpty());
  const QStringList added = AddKeptEndAccounts(conn(), 70000, QStringLiteral("8801"), QStringLiteral("bitem"),
                                               QStringLiteral("01"));
  EXPECT_EQ(Grid(every), before);
  XmMxzQuery named = every;
  named.accounts = added;
  named.accounts << QStringLiteral("160401") << QStringLiteral("160402");
  EXPECT_EQ(Grid(named), before);
}

// Within 行政部 the project has no opening (it was kept without a
// department) and the line of a person is left out: the block starts at
// zero with 基础 alone.
TEST_P(XmMxzTest, ByProjectWithinADepartmentLeavesOutPersons) {
  EXPECT_EQ(Grid({.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .dept = "01",
                  .accounts = {"160401"}, .m1 = 1, .m2 = 2}),
            QStringLiteral("1|01|08|付-0001|160401|建筑工程||||001|办公楼|基础|基础|||||300.00||||借|||||300.00\n"
                           "1|01||||||||||本月合计|本月合计|||||300.00||||借|||||300.00\n"
                           "1|01||||||||||本年累计||||||300.00||||借|||||300.00\n"
                           "|||||||||||合计|合计|||||300.00||||借|||||300.00"));
}

// The upper-level 1604 gathers both sub-accounts' lines of 办公楼 under its
// own code; from month 2 the opening is January's closing (期初余额) and
// the year-to-date row counts January.
TEST_P(XmMxzTest, ThreeColumnOfAnUpperLevelAccountFromALaterMonth) {
  EXPECT_EQ(Grid({.book = XmMxzBook::ThreeColumn, .itemClass = "01", .project = "001", .account = "1604", .m1 = 2,
                  .m2 = 2}),
            QStringLiteral("||||1604|在建工程||||001|办公楼|期初余额||||||||||借|||||1,300.00\n"
                           "2|02|05|付-0001|1604|在建工程||||001|办公楼|电梯|电梯|||||200.00||||借|||||1,500.00\n"
                           "2|02|05|付-0001|1604|在建工程||||001|办公楼|借支|借支|||||40.00||||借|||||1,540.00\n"
                           "2|02|25|转-0001|1604|在建工程||||001|办公楼|退料|退料||||||||100.00|借|||||1,440.00\n"
                           "2|02||||||||||本月合计|本月合计|||||240.00|||100.00|借|||||1,440.00\n"
                           "2|02||||||||||本年累计||||||540.00|||100.00|借|||||1,440.00"));
}

// A category's projects only: 设备安装 on 安装工程 is 生产线 with its
// opening alone; 房屋建筑 is 办公楼's lines, and 生产线 stays out.
TEST_P(XmMxzTest, CategoryKeepsItsProjectsAndAnOpeningWithoutLines) {
  EXPECT_EQ(Grid({.book = XmMxzBook::Category, .itemClass = "01", .account = "160402", .category = "02", .m1 = 1,
                  .m2 = 3}),
            QStringLiteral("||||160402|安装工程||||003|生产线|上年结转||||||||||借|1.00|500.00|||500.00\n"
                           "|||||||||||合计|合计|||||||||借|1.00|500.00|||500.00"));
  EXPECT_EQ(Grid({.book = XmMxzBook::Category, .itemClass = "01", .account = "160402", .category = "01", .m1 = 1,
                  .m2 = 3}),
            QStringLiteral("2|02|05|付-0001|160402|安装工程||||001|办公楼|电梯|电梯|100.00||2.00||200.00||||借|2.00||||200.00\n"
                           "2|02||||||||||本月合计|本月合计|||2.00||200.00||||借|2.00|100.00|||200.00\n"
                           "2|02||||||||||本年累计||||2.00||200.00||||借|2.00|100.00|||200.00\n"
                           "|||||||||||合计|合计|||2.00||200.00||||借|2.00|100.00|||200.00"));
}

// A credit-normal account in 件 brought level with a quantity left: 项目明细账
// shows that quantity negated, as the credit side states it; the other
// books show it as it stands. The pre-printed quantity-amount paper of the
// batch puts the line's unit price in the foreign cell of its side and the
// direction in the balance-rate cell.
TEST_P(XmMxzTest, LevelBalancesOfACreditAccountAndThePrePrintedPaper) {
  conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bitem, "
                                "cass_item, cmeasure) VALUES ('2203', '预收账款', '负债', 1, 1, 0, 1, '01', '件')"));
  Voucher(3, 5, QStringLiteral("转"),
          {{.code = "1221", .debitFen = 10000},
           {.code = "2203", .creditFen = 10000, .item = "001", .qty = 2, .digest = "预收"}});
  Voucher(3, 6, QStringLiteral("转"),
          {{.code = "2203", .debitFen = 10000, .item = "001", .qty = 1, .digest = "退回"},
           {.code = "1221", .creditFen = 10000}});
  PostThrough(3, 3);
  const auto levelRow = [this](XmMxzBook book) {
    XmCollect sink;
    project::RunXmMxz(conn(),
                      {.book = book, .itemClass = "01", .project = "001", .accounts = {"2203"}, .account = "2203",
                       .m1 = 3, .m2 = 3},
                      sink);
    for (const books::BookRow& r : sink.rows)
      if (r.kind == books::RowKind::Line && r.digest == QStringLiteral("退回")) return r;
    ADD_FAILURE() << "no line 退回";
    return books::BookRow();
  };
  using namespace project::xmmxz;
  const books::BookRow byProject = levelRow(XmMxzBook::ByProject);
  const project::XmCellStyle projectStyle = project::XmStyleOf(conn(), XmMxzBook::ByProject, 2, 2);
  EXPECT_EQ(project::XmMxzCell(byProject, kDir, projectStyle), QStringLiteral("平"));
  EXPECT_EQ(project::XmMxzCell(byProject, kBalQty, projectStyle), QStringLiteral("1.00"));
  const books::BookRow three = levelRow(XmMxzBook::ThreeColumn);
  const project::XmCellStyle threeStyle = project::XmStyleOf(conn(), XmMxzBook::ThreeColumn, 2, 2);
  EXPECT_EQ(project::XmMxzCell(three, kBalQty, threeStyle), QStringLiteral("-1.00"));

  project::XmCellStyle paper = project::XmStyleOf(conn(), XmMxzBook::Batch, 2, 2);
  paper.cells.prePrintedQuantity = true;
  EXPECT_EQ(project::XmMxzCell(three, kDebitFc, paper), QStringLiteral("100.00")) << "the unit price of the debit";
  EXPECT_EQ(project::XmMxzCell(three, kCreditFc, paper), QString());
  EXPECT_EQ(project::XmMxzCell(three, kBalRate, paper), QStringLiteral("平"));
}

// A stop leaves the rows so far and adds neither 科目合计 nor 合计.
TEST_P(XmMxzTest, AStoppedRunAddsNoTotals) {
  for (XmMxzBook book : {XmMxzBook::ByAccount, XmMxzBook::ByProject}) {
    XmCollect sink;
    sink.stopAfter = 3;
    const books::BookResult r = project::RunXmMxz(
        conn(), {.book = book, .itemClass = "01", .project = "001", .account = "160401", .m1 = 1, .m2 = 3}, sink);
    EXPECT_EQ(r.status, books::RunStatus::Stopped);
    ASSERT_EQ(sink.rows.size(), 3u);
    for (const books::BookRow& row : sink.rows) {
      EXPECT_FALSE(row.accountTotal);
      EXPECT_NE(row.kind, books::RowKind::Total);
    }
  }
}

// A class code that is no identifier fails the category run with its
// message instead of reaching a statement.
TEST_P(XmMxzTest, ABadClassCodeFailsTheCategoryRun) {
  XmCollect sink;
  const books::BookResult r = project::RunXmMxz(
      conn(), {.book = XmMxzBook::Category, .itemClass = "01;x", .account = "160401", .category = "01"}, sink);
  EXPECT_EQ(r.status, books::RunStatus::Failed);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_TRUE(sink.rows.empty());
}

// 项目明细账 of one project reads its lines and openings through the
// project's own entries of the (account, class, project) indexes, each
// account a seek of its own. Asked as a range of accounts (1604 and its
// sub-accounts, or every account of the class), both reads walked every
// project's entries of the range on a set without statistics.
TEST_P(XmMxzTest, ByProjectSeeksTheProjectsOwnIndexEntriesOnASetWithoutStatistics) {
  const bool file = conn().IsSqlite();
  if (!file) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
  for (const QStringList& accounts : {QStringList{QStringLiteral("1604")}, QStringList{}}) {
    const auto [lines, openings] = ReadPlans({.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001",
                                              .accounts = accounts, .m1 = 2, .m2 = 3});
    if (file) {
      EXPECT_TRUE(lines.contains(
          QStringLiteral("SEARCH v USING INDEX line_item_GL_accvouch (ccode=? AND citem_class=? AND citem_id=?")))
          << qPrintable(lines);
      EXPECT_TRUE(openings.contains(
          QStringLiteral("SEARCH s USING INDEX aux_item_GL_accass (ccode=? AND citem_class=? AND citem_id=?")))
          << qPrintable(openings);
    } else {
      // The server's plan of the lines on these few rows walks two months
      // of the whole table at the same cost as the seeks (a year's
      // statistics tell them apart); its openings seek as the file's do.
      EXPECT_TRUE(lines.contains(QStringLiteral("ccode = ANY ("))) << qPrintable(lines);
      EXPECT_TRUE(openings.contains(QStringLiteral("aux_item_gl_accass"))) << qPrintable(openings);
      EXPECT_TRUE(openings.contains(QStringLiteral("Index Cond: ((ccode = ANY ("))) << qPrintable(openings);
    }
  }
  if (!file) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

// 项目科目明细账 of an end account asks the account as an equality in both
// reads. As the range of its code the file engine walked the (account,
// project) index for its order, sorted the whole account before the first
// line all the same and fetched the lines' rows out of their order on disk
// (1.3-1.5x its floor on a posted year).
TEST_P(XmMxzTest, ByAccountAsksItsEndAccountAsAnEqualityOnASetWithoutStatistics) {
  const bool file = conn().IsSqlite();
  if (!file) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
  const auto [lines, openings] =
      ReadPlans({.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 12});
  if (file) {
    EXPECT_TRUE(lines.contains(QStringLiteral("SEARCH v USING INDEX ccode_period_GL_accvouch (ccode=? AND iperiod>? "
                                              "AND iperiod<?)")))
        << qPrintable(lines);
    EXPECT_TRUE(openings.contains(
        QStringLiteral("SEARCH s USING INDEX aux_item_GL_accass (ccode=? AND citem_class=? AND citem_id>?)")))
        << qPrintable(openings);
  } else {
    for (const QString& p : {lines, openings}) {
      EXPECT_TRUE(p.contains(QStringLiteral("(ccode = "))) << qPrintable(p);
      EXPECT_FALSE(p.contains(QStringLiteral("ccode >= "))) << qPrintable(p);
    }
  }
  if (!file) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

// A book of one project asks its class and project as equalities alone:
// with "citem_class IS NOT NULL AND citem_id IS NOT NULL" beside them, the
// server (its statistics taken) multiplied in the share of the year's lines
// that carry a project twice more, reckoned one line of a project's 5,000
// and sorted them all before handing over the first (one project's ledger
// 1.6x its floor there) instead of streaming them in the index's order.
TEST_P(XmMxzTest, ByProjectAsksItsClassAndProjectOnlyAsEqualities) {
  books::BookCondition c = project::XmMxzCondition(
      conn(), {.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3});
  books::sql::ResolveScope(conn(), c);  // as the run does
  const books::sql::Where lw = books::sql::LineWhere(c);
  books::sql::Where ow;
  const QString reads[] = {books::sql::LinesSelect(c, lw), books::sql::OpeningsSelect(c, ow)};
  for (const QString& sql : reads) {
    EXPECT_TRUE(sql.contains(QStringLiteral("citem_class = ?"))) << qPrintable(sql);
    EXPECT_TRUE(sql.contains(QStringLiteral("citem_id = ?"))) << qPrintable(sql);
    EXPECT_FALSE(sql.contains(QStringLiteral("citem_class IS NOT NULL"))) << qPrintable(sql);
    EXPECT_FALSE(sql.contains(QStringLiteral("citem_id IS NOT NULL"))) << qPrintable(sql);
  }
  // 项目科目明细账 over every project of the class still asks for a project.
  books::BookCondition all = project::XmMxzCondition(
      conn(), {.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3});
  books::sql::ResolveScope(conn(), all);
  const books::sql::Where aw = books::sql::LineWhere(all);
  EXPECT_TRUE(books::sql::LinesSelect(all, aw).contains(QStringLiteral("citem_id IS NOT NULL")));
}

// The projects' names are read before the lines: asked at the first
// project's ledger, while the lines streamed in, a server's connection
// first read the rest of them into memory (项目科目明细账 of 12,500 lines
// grew by 22 MB) before answering.
TEST_P(XmMxzTest, NothingIsAskedWhileTheLinesStream) {
  const XmMxzQuery queries[] = {
      {.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3},
      {.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3},
  };
  for (const XmMxzQuery& q : queries) {
    const int before = conn().StreamsReadAhead();
    XmCollect sink;
    const books::BookResult r = project::RunXmMxz(conn(), q, sink);
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
    EXPECT_GT(sink.rows.size(), 3u);
    EXPECT_EQ(conn().StreamsReadAhead(), before) << qPrintable(project::TitleOf(q.book));
  }
}

// 项目科目明细账 and 项目明细账 ask their ledgers (the chart facts of their
// accounts, the class's name, 项目明细账's project's name and the openings
// in one statement) and their lines: two statements a query of 项目明细账,
// a repeated query as the first. 项目科目明细账 asks a third, its projects'
// names as two columns of their own (the class may hold thousands, which as
// rows of the ledgers' read cost a server more than the statement). A
// department asks whether it has sub-departments, and a book from a later
// month with unposted lines reads those before the month too.
TEST_P(XmMxzTest, TheProjectLedgersAskTheirLedgersAndTheirLines) {
  struct Case {
    const char* name;
    XmMxzQuery query;
    qint64 statements;
    int rows;
  };
  const Case cases[] = {
      {"an end account",
       {.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3},
       3,
       17},
      {"the same again",
       {.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3},
       3,
       17},
      {"an upper-level account",
       {.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "1604", .m1 = 1, .m2 = 3},
       3,
       19},
      {"a project over an upper-level account",
       {.book = XmMxzBook::ByProject,
        .itemClass = "01",
        .project = "001",
        .accounts = {"1604"},
        .m1 = 1,
        .m2 = 3},
       2,
       12},
      {"a project over every account of its class",
       {.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3},
       2,
       12},
      {"a project within a department",
       {.book = XmMxzBook::ByProject,
        .itemClass = "01",
        .project = "001",
        .dept = "01",
        .accounts = {"160401"},
        .m1 = 1,
        .m2 = 2},
       3,
       4},
      {"from a later month with unposted lines",
       {.book = XmMxzBook::ByAccount,
        .itemClass = "01",
        .account = "160401",
        .m1 = 3,
        .m2 = 3,
        .includeUnposted = true},
       4,
       8},
  };
  for (const Case& c : cases) {
    XmCollect sink;
    const qint64 before = conn().StatementsAsked();
    const books::BookResult r = project::RunXmMxz(conn(), c.query, sink);
    EXPECT_EQ(conn().StatementsAsked() - before, c.statements) << c.name;
    EXPECT_TRUE(r.IsComplete()) << c.name << ": " << r.message.toStdString();
    EXPECT_EQ(static_cast<int>(sink.rows.size()), c.rows)
        << c.name << "\n"
        << qPrintable(GridText(sink.rows, project::XmStyleOf(conn(), c.query.book, 2, 2)));
  }
}

// Queries of both books over the fixture year: an end account and an
// upper-level one, a project over chosen accounts and over its class, from
// the first month and from later ones, with and without unposted lines.
std::vector<LedgerCase> LedgerCases() {
  return {
      {{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3},
       "160401 1-3"},
      {{.book = XmMxzBook::ByAccount,
        .itemClass = "01",
        .account = "160401",
        .m1 = 2,
        .m2 = 3,
        .includeUnposted = true},
       "160401 2-3 unposted"},
      {{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160402", .m1 = 1, .m2 = 3},
       "160402 1-3"},
      {{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "1604", .m1 = 2, .m2 = 3}, "1604 2-3"},
      {{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3}, "001 1-3"},
      {{.book = XmMxzBook::ByProject,
        .itemClass = "01",
        .project = "001",
        .accounts = {"1604"},
        .m1 = 3,
        .m2 = 3,
        .includeUnposted = true},
       "001 over 1604 3-3 unposted"},
      {{.book = XmMxzBook::ByProject,
        .itemClass = "01",
        .project = "003",
        .accounts = {"160402"},
        .m1 = 2,
        .m2 = 3},
       "003 over 160402 2-3"},
      {{.book = XmMxzBook::ByProject,
        .itemClass = "01",
        .project = "001",
        .dept = "01",
        .accounts = {"160401"},
        .m1 = 1,
        .m2 = 2},
       "001 within 01"},
  };
}

// What the two books read of their ledgers in one statement makes the same
// rows as the engine's own reads of the chart, the names and the openings.
TEST_P(XmMxzTest, TheProjectLedgersReadOnceShowAsTheEnginesOwnReads) {
  for (const LedgerCase& k : LedgerCases()) {
    books::BookCondition c = project::XmMxzCondition(conn(), k.query);
    ASSERT_TRUE(c.preRead) << k.name;
    ExpectSameRows(c, k, [](books::BookCondition& own) { own.preRead.reset(); });
  }
}

// 项目明细账 over every account of its class finds the class's end accounts
// through the chart's index and the codes under each through the code's,
// for its accounts' rows and for its openings alike: never a test of every
// code of the chart against every end account of the class (a chart of
// 2,474 accounts made the book 28 times its lines' read). On the server, a
// chart of 2,000 more accounts (a third of them another class's) costs the
// read no pass over the chart and no more than a few of its rows.
TEST_P(XmMxzTest, EveryAccountOfTheClassIsSoughtWithoutTheRestOfTheChart) {
  const bool file = conn().IsSqlite();
  // On the server with the statistics its autovacuum gathers on a chart of
  // that size (without them every estimate is a guess of a few rows).
  if (!file) {
    AddEmptyEndAccounts(conn(), 2000, QStringLiteral("02"));
    conn().Execute(QStringLiteral("ANALYZE code"));
  }
  for (const int m1 : {1, 3}) {
    const XmMxzQuery q{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = m1, .m2 = 3};
    const books::BookCondition c = project::XmMxzCondition(conn(), q);
    QVariantList params;
    const QString sql = project::ProjectLedgersSelect(conn(), q, c, true, params);
    if (file) {
      const QString plan = Plan(sql, params);
      EXPECT_EQ(plan.count(QStringLiteral("SEARCH a USING COVERING INDEX code_item_code (cass_item=? AND bitem=? AND "
                                          "bend=?)")),
                2)
          << qPrintable(plan);
      EXPECT_EQ(plan.count(QStringLiteral("SEARCH c USING INDEX PrimaryKey_code (ccode>? AND ccode<?)")), 2)
          << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QStringLiteral("CORRELATED"))) << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QRegularExpression(QStringLiteral("SCAN [ac]( |$)"),
                                                    QRegularExpression::MultilineOption)))
          << qPrintable(plan);
    } else {
      const LinesRead read = ServerRowsRead(conn(), QStringLiteral("code"), [&] {
        for (auto rs = conn().OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
        }
      });
      EXPECT_EQ(read.tablePasses, 0) << m1 << "\n" << qPrintable(Plan(sql, params));
      EXPECT_LT(read.rows, 100) << m1;
    }
  }
}

// Accounts without lines change no row of either book: every ledger case,
// the project over every account of its class among them, shows the same
// grid before and after 2,000 end accounts join the chart, a third of them
// kept by another project class.
TEST_P(XmMxzTest, AccountsWithoutLinesChangeNoRow) {
  std::vector<LedgerCase> cases = LedgerCases();
  cases.push_back({{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "002", .m1 = 2, .m2 = 3,
                    .includeUnposted = true},
                   "002 2-3 unposted"});
  std::vector<QString> before;
  for (const LedgerCase& k : cases) before.push_back(Grid(k.query));
  AddEmptyEndAccounts(conn(), 2000, QStringLiteral("02"));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(before[i].isEmpty()) << cases[i].name;
    EXPECT_EQ(Grid(cases[i].query), before[i]) << cases[i].name;
  }
}

// Both books read their lines lean: the class and project once, as the
// line's own columns, and no order term that the query fixes to one value
// (项目科目明细账's end account and class, 项目明细账's class and project).
// Each read the same lines in the same order as the plain read did, so the
// same rows with the same keys and names.
TEST_P(XmMxzTest, TheLeanLinesReadShowsWhatThePlainReadShowed) {
  for (const LedgerCase& k : LedgerCases()) {
    books::BookCondition c = project::XmMxzCondition(conn(), k.query);
    ASSERT_TRUE(c.leanLinesRead) << k.name;
    ExpectSameRows(c, k, [](books::BookCondition& plain) { plain.leanLinesRead = false; }, true);
  }
}

TEST_P(XmMxzTest, TheLinesReadAsksNeitherAKeyColumnTwiceNorAnOrderOfOneValue) {
  struct Case {
    XmMxzQuery query;
    const char* order;
  };
  const Case cases[] = {
      {{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 12},
       " ORDER BY v.citem_id, v.iperiod, v.dbill_date, v.isignseq, v.ino_id, v.inid"},
      // An upper-level account's ledgers are one merged ledger per project.
      {{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "1604", .m1 = 1, .m2 = 12},
       " ORDER BY v.citem_id, +v.iperiod, v.dbill_date, v.isignseq, v.ino_id, v.inid"},
      {{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 12},
       " ORDER BY v.ccode, v.iperiod, v.dbill_date, v.isignseq, v.ino_id, v.inid"},
  };
  for (const Case& k : cases) {
    books::BookCondition c = project::XmMxzCondition(conn(), k.query);
    books::sql::ResolveScope(conn(), c);  // as the run does
    const books::sql::Where w = books::sql::LineWhere(c);
    const QString sql = books::sql::LinesSelect(c, w);
    const QString columns = sql.left(sql.indexOf(QStringLiteral(" FROM GL_accvouch")));
    EXPECT_EQ(columns.count(QStringLiteral("v.citem_class")), 1) << qPrintable(sql);
    EXPECT_EQ(columns.count(QStringLiteral("v.citem_id")), 1) << qPrintable(sql);
    EXPECT_TRUE(sql.endsWith(QLatin1String(k.order))) << qPrintable(sql);
  }
}

// The one read of the ledgers before the lines finds each account's
// openings through its own entries of the (account, class, project) index
// on a set without statistics: the one project's of 项目明细账, the
// account's projects of 项目科目明细账; never a walk of every balance row.
TEST_P(XmMxzTest, TheProjectLedgersReadSeeksEachAccountsBalanceRows) {
  const bool file = conn().IsSqlite();
  if (!file) conn().Execute(QStringLiteral("SET enable_seqscan = off"));
  const XmMxzQuery queries[] = {
      {.book = XmMxzBook::ByProject,
       .itemClass = "01",
       .project = "001",
       .accounts = {"1604"},
       .m1 = 2,
       .m2 = 3},
      {.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3},
      {.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 12},
  };
  for (const XmMxzQuery& q : queries) {
    const books::BookCondition c = project::XmMxzCondition(conn(), q);
    QVariantList params;
    const QString plan = Plan(project::ProjectLedgersSelect(conn(), q, c, true, params), params);
    const bool one = q.book == XmMxzBook::ByProject;
    if (file) {
      EXPECT_TRUE(plan.contains(one ? QStringLiteral("SEARCH s USING INDEX aux_item_GL_accass (ccode=? AND "
                                                     "citem_class=? AND citem_id=?")
                                    : QStringLiteral("SEARCH s USING INDEX aux_item_GL_accass (ccode=? AND "
                                                     "citem_class=? AND citem_id>?")))
          << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QStringLiteral("SCAN s"))) << qPrintable(plan);
    } else {
      EXPECT_TRUE(plan.contains(QStringLiteral("aux_item_gl_accass"))) << qPrintable(plan);
      EXPECT_TRUE(plan.contains(QStringLiteral("Index Cond: ((ccode = ANY ("))) << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan on gl_accass"), Qt::CaseInsensitive))
          << qPrintable(plan);
    }
  }
  if (!file) conn().Execute(QStringLiteral("RESET enable_seqscan"));
}

// 项目科目明细账's read of its ledgers reads no item table (the class's
// projects as rows as wide as an opening cost a server twice what their
// own read of two columns does), and that read of their own names every
// project of the class by its code. 项目明细账 keeps its one project's
// name in the ledgers' read, sought by its code.
TEST_P(XmMxzTest, TheAccountBookReadsItsProjectsNamesApartFromItsLedgers) {
  const bool file = conn().IsSqlite();
  const XmMxzQuery byAccount{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3};
  const XmMxzQuery byProject{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3};
  // The item table in a plan: SQLite names its alias i, a server its name.
  auto readsItems = [&](const QString& plan) {
    return file ? plan.contains(QRegularExpression(QStringLiteral("(SCAN|SEARCH) i( |$)"),
                                                   QRegularExpression::MultilineOption))
                : plan.contains(QStringLiteral("fitemss01"), Qt::CaseInsensitive);
  };
  QVariantList params;
  const QString accountPlan =
      Plan(project::ProjectLedgersSelect(conn(), byAccount, project::XmMxzCondition(conn(), byAccount), true, params),
           params);
  EXPECT_FALSE(readsItems(accountPlan)) << qPrintable(accountPlan);
  const QString projectPlan =
      Plan(project::ProjectLedgersSelect(conn(), byProject, project::XmMxzCondition(conn(), byProject), true, params),
           params);
  EXPECT_TRUE(readsItems(projectPlan)) << qPrintable(projectPlan);
  EXPECT_TRUE(project::ProjectNamesSelect(byProject).isEmpty());

  const QString names = project::ProjectNamesSelect(byAccount);
  ASSERT_FALSE(names.isEmpty());
  QStringList read;
  for (auto rs = conn().OpenRecordset(names, dbOpenForwardOnly); !rs->Eof(); rs->MoveNext())
    read << rs->Text(0) + QLatin1Char('=') + rs->Text(1);
  read.sort();
  EXPECT_EQ(read.join(QLatin1Char(' ')), QStringLiteral("001=办公楼 002=仓库 003=生产线"));
}

// A second query on the same connection shows what another station changed
// since the first: a project's name, an account's name and a new line of a
// project that had none.
TEST_P(XmMxzTest, ASecondQuerySeesAnotherStationsChanges) {
  const XmMxzQuery q{.book = XmMxzBook::ByAccount,
                     .itemClass = "01",
                     .account = "160401",
                     .m1 = 1,
                     .m2 = 3,
                     .includeUnposted = true};
  const QString first = Grid(q);
  ASSERT_TRUE(first.contains(QStringLiteral("160401|建筑工程||||002|仓库|围墙"))) << qPrintable(first);
  ASSERT_FALSE(first.contains(QStringLiteral("003|生产线"))) << qPrintable(first);

  DbConnection other;
  other.Open(conn().Name());
  other.Execute(QStringLiteral("UPDATE fitemss01 SET citemname = '新仓库' WHERE citemcode = '002'"));
  other.Execute(QStringLiteral("UPDATE code SET ccode_name = '建筑安装' WHERE ccode = '160401'"));
  other.Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
          "cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, citem_class, citem_id) VALUES (0, 3, "
          "'付', (SELECT isignseq FROM dsign WHERE csign = '付'), 90, 1, ?, 1, '制单', '另一站点', "
          "'160401', ?, 0, 0, 0, 0, 0, '01', '003')"),
      {QDate(set_->year(), 3, 30), Money::FromFen(900)});
  other.Close();

  const QString second = Grid(q);
  EXPECT_TRUE(second.contains(QStringLiteral("160401|建筑安装||||002|新仓库|围墙"))) << qPrintable(second);
  EXPECT_TRUE(second.contains(QStringLiteral("160401|建筑安装||||003|生产线|*另一站点")))
      << qPrintable(second);
  EXPECT_FALSE(second.contains(QStringLiteral("|仓库|"))) << qPrintable(second);
}

// A class whose item table is missing shows its projects without names, as
// before the ledgers were read in one statement.
TEST_P(XmMxzTest, AClassWithoutItsItemTableShowsNoProjectNames) {
  conn().Execute(QStringLiteral("DROP TABLE fitemss01"));
  for (const XmMxzQuery& q :
       {XmMxzQuery{.book = XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 3},
        XmMxzQuery{.book = XmMxzBook::ByProject, .itemClass = "01", .project = "001", .m1 = 1, .m2 = 3}}) {
    const QString grid = Grid(q);
    EXPECT_TRUE(grid.contains(QStringLiteral("||||160401|建筑工程||||001||上年结转"))) << qPrintable(grid);
    EXPECT_FALSE(grid.contains(QStringLiteral("办公楼"))) << qPrintable(grid);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, XmMxzTest, kTestEngines, TestEngineName);

}  // namespace
