// The partner balance tables over the posted quarter: the eight kinds'
// golden rows as the grid shows them, with and without unposted lines, the
// summary view and the subtotal switch, the closing range and direction
// (the total summing what they leave), and the parsing of typed bounds.
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "outside/DbConnection.h"
#include "partner/PartnerBalance.h"
#include "partner/PartnerForm.h"

namespace {

using partner::BalanceView;
using partner::Item;
using partner::PartnerQuery;

// The tests compare whole tables as lists of strings, so an extra, missing or misplaced row fails
// as surely as a wrong amount. Table loads through LoadBalance and formats through BalanceCells,
// so one comparison covers both the figures and their text.
class PartnerBalanceTest : public PartnerFixture {
 protected:
  // Each row as "codes and names | opening | debit credit | year's debit
  // credit | closing | credit line", the amounts with their directions.
  QStringList Table(const PartnerQuery& q, const BalanceView& view = {}) {
    QStringList out;
    // The credit lines are read once per table and looked up by the second level's code, so a case
    // that sets creditLine needs the partner as its second item. Subtotal and total rows pass an
    // empty Money instead.
    const auto credit = partner::CreditLines(Env(), q.side());
    for (const auto& row : partner::LoadBalance(Env(), q, view)) {
      const QStringList levels = partner::LevelCells(row, q);
      const QStringList c = partner::BalanceCells(
          row, q, view, 2, row.kind == basGrwl::AuxRowKind::Line ? credit.value(levels[2]) : Money());
      // The picked indexes are joined with fixed separators, so an empty amount still leaves its
      // blank: a debit without a credit reads "200.00  | ", a row without movement " |   |   | ".
      // The cells between these indexes are not compared. An empty credit line leaves the trailing
      // " | ".
      out << QStringList{c.mid(0, 4).join(QLatin1Char('/')), c[4] + c[7],   c[10] + QLatin1Char(' ') + c[13],
                         c[16] + QLatin1Char(' ') + c[19],   c[20] + c[23], c[24]}
                 .join(QStringLiteral(" | "));
    }
    return out;
  }
};

// In the rows the closing is opening plus debit less credit, with the sign turned into a
// direction: 1,000.00 + 500.00 - 800.00 gives 借700.00, and a supplier's 贷800.00 with a debit of
// 300.00 gives 贷500.00.
TEST_P(PartnerBalanceTest, TheEightKindsGiveTheirRows) {
  PartnerQuery byAccount = Query(1, Item::Account, Item::Partner);
  // Copied before the flag is set, so byAccount stays on posted lines. The two cases differ by one
  // sale of 100.00 to customer 002: its debit goes from 200.00 to 300.00 and the total's closing
  // from 1,200.00 to 1,300.00.
  PartnerQuery withUnposted = byAccount;
  withUnposted.includeUnposted = true;
  PartnerQuery byPartner = Query(2, Item::Partner, Item::Account);
  byPartner.partner = QStringLiteral("001");
  PartnerQuery byDept = Query(4, Item::Partner, Item::Dept);
  // Equal ends make the department range a single department, so the total covers 02 alone.
  byDept.deptFrom = byDept.deptTo = QStringLiteral("02");
  PartnerQuery deptFirst = Query(4, Item::Dept, Item::Partner);
  // The opening is 平 in these rows, so the closing is the movement alone: 500.00 - 800.00 gives
  // 贷300.00. The total nets opposite directions: 贷300.00 and 借200.00 leave 贷100.00.
  PartnerQuery bySalesman = Query(6, Item::Salesman, Item::Partner);
  PartnerQuery byClass = Query(7, Item::PartnerClass, Item::Account);
  PartnerQuery oneClass = Query(7, Item::PartnerClass, Item::Partner);
  oneClass.partnerClass = QStringLiteral("02");
  // Supplier 002 has no district, so its 贷200.00 is missing from the total too: 贷500.00 here
  // against 贷700.00 in the supplier case per account.
  PartnerQuery byDistrict = Query(18, Item::District, Item::Partner);
  PartnerQuery suppliers = Query(11, Item::Account, Item::Partner);
  const struct {
    const char* what;
    PartnerQuery q;
    QStringList rows;
  } cases[] = {
      {"customers per account",
       byAccount,
       {"1122/应收账款/001/宏远商贸 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "1122/应收账款/002/东方电子 | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "小计：/// | 借1,300.00 | 700.00 800.00 | 700.00 800.00 | 借1,200.00 | ",
        "合计：/// | 借1,300.00 | 700.00 800.00 | 700.00 800.00 | 借1,200.00 | "}},
      {"the unposted sale joins its customer's row",
       withUnposted,
       {"1122/应收账款/001/宏远商贸 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "1122/应收账款/002/东方电子 | 借300.00 | 300.00  | 300.00  | 借600.00 | ",
        "小计：/// | 借1,300.00 | 800.00 800.00 | 800.00 800.00 | 借1,300.00 | ",
        "合计：/// | 借1,300.00 | 800.00 800.00 | 800.00 800.00 | 借1,300.00 | "}},
      {"the accounts of one customer",
       byPartner,
       {"001/宏远商贸/1122/应收账款 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "小计：/// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "合计：/// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | "}},
      {"customers by department, one department",
       byDept,
       {"002/东方电子/02/财务部 | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "小计：/// | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "合计：/// | 借300.00 | 200.00  | 200.00  | 借500.00 | "}},
      {"departments as the statistic item",
       deptFirst,
       {"01/行政部/001/宏远商贸 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "小计：/// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "02/财务部/002/东方电子 | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "小计：/// | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "合计：/// | 借1,300.00 | 700.00 800.00 | 700.00 800.00 | 借1,200.00 | "}},
      {"salesmen, from the posted lines alone",
       bySalesman,
       {"001/张三/001/宏远商贸 | 平 | 500.00 800.00 | 500.00 800.00 | 贷300.00 | ",
        "小计：/// | 平 | 500.00 800.00 | 500.00 800.00 | 贷300.00 | ",
        "002/李四/002/东方电子 | 平 | 200.00  | 200.00  | 借200.00 | ",
        "小计：/// | 平 | 200.00  | 200.00  | 借200.00 | ",
        "合计：/// | 平 | 700.00 800.00 | 700.00 800.00 | 贷100.00 | "}},
      {"customer classes by account",
       byClass,
       {"01/批发客户/1122/应收账款 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "小计：/// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
        "02/零售客户/1122/应收账款 | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "小计：/// | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "合计：/// | 借1,300.00 | 700.00 800.00 | 700.00 800.00 | 借1,200.00 | "}},
      {"one customer class",
       oneClass,
       {"02/零售客户/002/东方电子 | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "小计：/// | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
        "合计：/// | 借300.00 | 200.00  | 200.00  | 借500.00 | "}},
      {"suppliers by district: one without a district is in none",
       byDistrict,
       {"02/华东/001/天津钢材 | 贷800.00 | 300.00  | 300.00  | 贷500.00 | ",
        "小计：/// | 贷800.00 | 300.00  | 300.00  | 贷500.00 | ",
        "合计：/// | 贷800.00 | 300.00  | 300.00  | 贷500.00 | "}},
      {"suppliers per account",
       suppliers,
       {"2202/应付账款/001/天津钢材 | 贷800.00 | 300.00  | 300.00  | 贷500.00 | ",
        "2202/应付账款/002/广州办公 | 贷200.00 |   |   | 贷200.00 | ",
        "小计：/// | 贷1,000.00 | 300.00  | 300.00  | 贷700.00 | ",
        "合计：/// | 贷1,000.00 | 300.00  | 300.00  | 贷700.00 | "}},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and `what` names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(Table(c.q), c.rows) << c.what;
}

TEST_P(PartnerBalanceTest, TheSummaryViewAndTheSubtotalSwitch) {
  const PartnerQuery q = Query(4, Item::Dept, Item::Partner);
  // Without detail rows each department collapses into one row with its second level blank. That
  // row already holds the department's sum, so no 小计 follows it.
  EXPECT_EQ(Table(q, {.detailRows = false}),
            QStringList({"01/行政部// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
                         "02/财务部// | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
                         "合计：/// | 借1,300.00 | 700.00 800.00 | 700.00 800.00 | 借1,200.00 | "}));
  // Dropping the subtotals takes away the 小计 rows alone; the lines and the total keep their
  // figures.
  EXPECT_EQ(Table(q, {.detailRows = true, .subtotals = false}),
            QStringList({"01/行政部/001/宏远商贸 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
                         "02/财务部/002/东方电子 | 借300.00 | 200.00  | 200.00  | 借500.00 | ",
                         "合计：/// | 借1,300.00 | 700.00 800.00 | 700.00 800.00 | 借1,200.00 | "}));
}

TEST_P(PartnerBalanceTest, TheClosingRangeAndDirectionFilterBeforeTheTotal) {
  PartnerQuery q = Query(1, Item::Account, Item::Partner);
  // The credit line fills the last cell of the customer's line and stays blank on 小计 and 合计.
  q.creditLine = true;
  // The closings are 700.00 for customer 001 and 500.00 for 002, so 600 to 800 keeps the first.
  // The total then reads 借700.00, not the 借1,200.00 of the unfiltered table.
  q.lower = Money::FromYuan(600);
  q.upper = Money::FromYuan(800);
  EXPECT_EQ(Table(q),
            QStringList({"1122/应收账款/001/宏远商贸 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | "
                         "借700.00 | 5,000.00",
                         "小计：/// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
                         "合计：/// | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | "}));
  // The bound compares the unsigned closing: a credit of 500.00 is inside
  // 400 to 600, and gone once only debit balances are asked for.
  PartnerQuery s = Query(11, Item::Account, Item::Partner);
  s.lower = Money::FromYuan(400);
  s.upper = Money::FromYuan(600);
  // Supplier 001 closes at 贷500.00 and stays, 002 at 贷200.00 falls out: one line, its subtotal and
  // the total make three rows.
  EXPECT_EQ(Table(s).size(), 3);
  // Direction 1 asks for debit balances. When no line is left, the table is empty altogether,
  // without a 小计 or 合计 of zero.
  s.direction = 1;
  EXPECT_EQ(Table(s), QStringList());
}

TEST(PartnerBoundTest, TypedBoundsAreNumbersOrRefused) {
  // Blank text is accepted and means no bound, which differs from a refusal although both leave
  // the value empty. Grouping commas and a minus sign are taken; an exponent such as 1e3 is
  // refused.
  const struct {
    const char* text;
    bool ok;
    std::optional<Money> value;
  } cases[] = {
      {"", true, std::nullopt},
      {"  ", true, std::nullopt},
      {"1,200.50", true, Money::FromFen(120050)},
      {"-3", true, Money::FromYuan(-3)},
      {"100 or 1=1", false, std::nullopt},
      {"1e3", false, std::nullopt},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a value from an earlier case cannot pass for this one's; a
    // refused text must leave it empty.
    std::optional<Money> out;
    const partner::QueryCheck check = partner::ParseBound(QString::fromUtf8(c.text), out);
    EXPECT_EQ(check.ok(), c.ok) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
    if (!c.ok) {
      EXPECT_EQ(check.message, QStringLiteral("余额必须输入数字！"));
    }
  }
  EXPECT_EQ(partner::CheckBounds(Money::FromYuan(200), Money::FromYuan(100)).message,
            QStringLiteral("余额区间输入错误，后者必须大于前者！"));
  // With one end open there is nothing to compare, so a lower bound alone passes.
  EXPECT_TRUE(partner::CheckBounds(Money::FromYuan(100), std::nullopt).ok());
}

// 科目范围 keeps a partner's book to the accounts ticked (an entry that is
// no end-level account of the side is not taken); 项目范围 keeps a project
// book to the projects it lets through, and to none when it lets none.
TEST_P(PartnerBalanceTest, TheAccountAndProjectRangesKeepTheBookToTheirChoice) {
  set_->withAccount(QStringLiteral("1123"), QStringLiteral("预付测试"), {.customer = true});
  // KeyOpening takes the amount in fen: 20000 is the 借200.00 expected below.
  KeyOpening({.code = "1123", .cus = "001"}, QStringLiteral("借"), 20000);
  partner::FormInput in;
  in.item = QStringLiteral("001");
  in.m1 = 1;
  in.m2 = 3;
  PartnerQuery all;
  ASSERT_TRUE(partner::ResolveQuery(Env(), 2, in, all).ok());
  // An empty account list means no restriction, so this query shows both 1122 and 1123.
  EXPECT_TRUE(all.accounts.isEmpty());
  // Ticked entries are "code name" texts. 6001 is not a customer account, so it is dropped without
  // making ResolveQuery fail.
  in.accountRange = {QStringLiteral("1123 预付测试"), QStringLiteral("6001 主营业务收入")};
  PartnerQuery ranged;
  ASSERT_TRUE(partner::ResolveQuery(Env(), 2, in, ranged).ok());
  EXPECT_EQ(ranged.accounts, QStringList{QStringLiteral("1123")});
  const QString own = QStringLiteral("001/宏远商贸/1123/预付测试 | 借200.00 |   |   | 借200.00 | ");
  // The first two rows are the account lines; the subtotal and total after them are left out of
  // the comparison.
  EXPECT_EQ(
      Table(all).mid(0, 2),
      (QStringList{"001/宏远商贸/1122/应收账款 | 借1,000.00 | 500.00 800.00 | 500.00 800.00 | 借700.00 | ",
                   own}));
  // value(0) gives an empty string when there are no rows, so an empty table fails the comparison
  // instead of indexing past the end.
  EXPECT_EQ(Table(ranged).value(0), own);
  EXPECT_FALSE(Table(ranged).join(QLatin1Char('\n')).contains(QStringLiteral("1122")));

  // A customer account kept by project: customer 001 on projects 001 and 002.
  set_->withAccount(QStringLiteral("1124"), QStringLiteral("工程应收"),
                    {.customer = true, .project = true, .projectClass = QStringLiteral("01")});
  // The two openings share account and customer and differ in project alone, so each must come out
  // as a line of its own.
  KeyOpening({.code = "1124", .cus = "001", .itemClass = "01", .item = "001"}, QStringLiteral("借"), 10000);
  KeyOpening({.code = "1124", .cus = "001", .itemClass = "01", .item = "002"}, QStringLiteral("借"), 20000);
  PartnerQuery projects = Query(5, Item::Partner, Item::Project);
  projects.projectClass = QStringLiteral("01");
  // Collects the project code of each detail line; subtotal and total rows are skipped because
  // they stand for no single project.
  const auto items = [&](const PartnerQuery& q) {
    QStringList out;
    for (const auto& row : partner::LoadBalance(Env(), q, {}))
      if (row.kind == basGrwl::AuxRowKind::Line) out << row.keys.value(2);
    return out;
  };
  EXPECT_EQ(items(projects), (QStringList{"001", "002"}));
  // The flag tells "no limit" from "nothing let through". An empty project list, unlike an empty
  // account list, must yield no lines once the flag is set, as the cleared list below shows.
  projects.projectsRestricted = true;
  projects.projects = QStringList{QStringLiteral("002")};
  EXPECT_EQ(items(projects), QStringList{QStringLiteral("002")});
  projects.projects.clear();
  EXPECT_TRUE(items(projects).isEmpty());

  // The form's filter rows become the projects they let through.
  partner::FormInput form;
  form.projectClassText = QStringLiteral("01  工程");
  QString codeField;
  // The filter row needs the field's name as Fields reports it, so the name is found without
  // regard to case and then used unchanged.
  for (const XmFilter::Field& f : XmFilter::Fields(Env().Conn(), QStringLiteral("01")))
    if (f.name.compare(QStringLiteral("citemcode"), Qt::CaseInsensitive) == 0) codeField = f.name;
  // Stops here if the field was not found; the filter rows below would otherwise carry an empty
  // field name.
  ASSERT_FALSE(codeField.isEmpty());
  form.projectRows = {{codeField, XmFilter::Op::Equal, QStringLiteral("002")}};
  PartnerQuery picked;
  ASSERT_TRUE(partner::ResolveQuery(Env(), 5, form, picked).ok());
  EXPECT_TRUE(picked.projectsRestricted);
  EXPECT_EQ(picked.projects, QStringList{QStringLiteral("002")});
  // A filter that matches no project is still a valid query. `picked` is reused on purpose of the
  // check: the 002 from the call before must be gone, while the restriction stays on.
  form.projectRows = {{codeField, XmFilter::Op::Equal, QStringLiteral("无此项目")}};
  ASSERT_TRUE(partner::ResolveQuery(Env(), 5, form, picked).ok());
  EXPECT_TRUE(picked.projectsRestricted);
  EXPECT_TRUE(picked.projects.isEmpty());
}

// 科目范围 offers the end accounts of the form's list; they are read in one
// statement over the codes the list spans (a look-up per account made the
// form's opening on the server cost a round trip for each of thousands).
TEST_P(PartnerBalanceTest, TheAccountRangeOffersTheEndAccountsOfTheList) {
  set_->withAccount(QStringLiteral("1125"), QStringLiteral("分户应收"), {.customer = true});
  // Adding 112501 below 1125 makes 1125 a parent, so it is no longer an end account and must not
  // be offered.
  set_->withAccount(QStringLiteral("112501"), QStringLiteral("华北"), {.customer = true});
  const QStringList offered = partner::AccountRangeItems(
      Env(), {QStringLiteral("全部"), QStringLiteral("1122 应收账款"), QStringLiteral("1125 分户应收"),
              QStringLiteral("112501 华北"), QStringLiteral("112599 无此科目")});
  // Of the five entries, 全部 is no account, 1125 has a child and 112599 does not exist, which
  // leaves two.
  EXPECT_EQ(offered, (QStringList{QStringLiteral("1122 应收账款"), QStringLiteral("112501 华北")}));
  EXPECT_TRUE(partner::AccountRangeItems(Env(), {QStringLiteral("全部")}).isEmpty());
}

// Runs each TEST_P of this suite once for every engine in kTestEngines; the bounds test is a plain
// TEST and stays outside it.
INSTANTIATE_TEST_SUITE_P(Engines, PartnerBalanceTest, kTestEngines, TestEngineName);

}  // namespace
