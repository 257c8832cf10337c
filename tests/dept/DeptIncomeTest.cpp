// 部门收支分析 over the posted balances: the four rows of each chosen account
// and the totals of each kind, with a parent and its sub-account chosen
// together, nested departments, units and currencies, and the filter.
#include "DeptIncomeFixture.h"
#include "dept/DeptIncomeWizard.h"
#include "outside/DbRecordset.h"
#include "support/EmptyAccounts.h"

using namespace dept;

namespace {
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

class DeptIncomeTest : public DeptIncomeFixture {};

// Months 2 to 3, departments chosen in the order 0301, 03 (its parent), 01.
// 6601 holds 660101 and 660102; 660101 is chosen as well and counts once in
// the expense totals. 660102 closes on the credit side in 0301 (-45). The
// department 02 and the row without a department take no part.
TEST_P(DeptIncomeTest, AnalysisSumsEachLeafOnceWithNestedDepartments) {
  Balances();
  const IncomeAnalysis a =
      LoadBmSzFx(conn(), Condition({"6601", "660101", "660203", "600101"}, {"0301", "03", "01"}));
  EXPECT_FALSE(a.noDepartment);
  EXPECT_EQ(a.leafAccounts, QStringList({"600101", "660101", "660102", "660203"}));
  EXPECT_EQ(a.leafDepts, QStringList({"01", "0301", "0302"}));
  // code|name|kind|side|total q, f, a|0301 q, f, a|03 q, f, a|01 q, f, a
  EXPECT_EQ(S(Text(a)),
            "600101|产品收入|期初|贷||||||||||||\n"
            "||借方||||10.00|||10.00|||10.00|||\n"
            "||贷方||||150.00|||150.00|||150.00|||\n"
            "||期末|贷|||140.00|||140.00|||140.00|||\n"
            "6601|销售费用|期初|借|||117.00|||110.00|||110.00|||7.00\n"
            "||借方||||95.00|||55.00|||95.00|||\n"
            "||贷方||||65.00|||55.00|||65.00|||\n"
            "||期末|借|||147.00|||110.00|||140.00|||7.00\n"
            "660101|广告费|期初|借|||110.00|||110.00|||110.00|||\n"
            "||借方||||90.00|||50.00|||90.00|||\n"
            "||贷方||||15.00|||5.00|||15.00|||\n"
            "||期末|借|||185.00|||155.00|||185.00|||\n"
            "660203|物料消耗|期初|借||||||||||||\n"
            "||借方||2.00|1.00|8.00||||2.00|1.00|8.00|||\n"
            "||贷方|||||||||||||\n"
            "||期末|借|2.00|1.00|8.00||||2.00|1.00|8.00|||\n"
            "收入科目|合计|期初|贷||||||||||||\n"
            "||借方||||10.00|||10.00|||10.00|||\n"
            "||贷方||||150.00|||150.00|||150.00|||\n"
            "||期末|贷|||140.00|||140.00|||140.00|||\n"
            "费用科目|合计|期初|借|||117.00|||110.00|||110.00|||7.00\n"
            "||借方||||103.00|||55.00|2.00|1.00|103.00|||\n"
            "||贷方||||65.00|||55.00|||65.00|||\n"
            "||期末|借|||155.00|||110.00|2.00|1.00|148.00|||7.00");
  EXPECT_TRUE(a.hasIncome);
  EXPECT_TRUE(a.hasExpense);

  // What the grid does not show: a figure no balance row supplied is empty,
  // a zero one is there; quantities only where the account keeps a unit.
  const IncomeRow& adOpening = a.rows[8];
  ASSERT_EQ(adOpening.kmCode, QStringLiteral("660101"));
  EXPECT_FALSE(adOpening.total.quantity.has_value());
  EXPECT_FALSE(adOpening.depts[2].amount.has_value()) << "660101 has no rows in 01";
  const IncomeRow& debit6601 = a.rows[5];
  ASSERT_TRUE(debit6601.depts[2].amount.has_value());
  EXPECT_EQ(*debit6601.depts[2].amount, Money());
  EXPECT_EQ(a.rows[16].sortByte, 11);
  EXPECT_EQ(a.rows[23].sortByte, 24);
  EXPECT_TRUE(a.rows[23].expense);
  EXPECT_EQ(a.rows[20].codeHide, QStringLiteral("费用科目"));
  EXPECT_EQ(a.rows[21].codeHide, QString());
}

// Every account kept by department chosen (the wizard's >>) on a chart grown
// by 70,000 of them under a parent that keeps none: the accounts of the
// fixture show their figures as with four accounts chosen, a new account
// with a balance its own, each other new account its four empty rows. The
// scope was one range a chosen account OR'ed together, past SQLite's 1,000
// expression levels and the server's 65,535 bound values; and the chosen
// accounts were each tested against every other, a time of the square of
// their number.
TEST_P(DeptIncomeTest, SeventyThousandChosenAccountsEachShowTheirOwnFigures) {
  Balances();
  const QStringList fixture{"6601", "660101", "660203", "600101"};
  const QStringList depts{"0301", "03", "01"};
  const IncomeAnalysis few = LoadBmSzFx(conn(), Condition(fixture, depts));
  const QStringList added =
      AddKeptEndAccounts(conn(), 70000, QStringLiteral("8801"), QStringLiteral("bdept"));
  Key(QStringLiteral("8801000007"), QStringLiteral("0301"), 0, {{2, 3}});
  const IncomeAnalysis a = LoadBmSzFx(conn(), Condition(fixture + added, depts));
  ASSERT_EQ(a.rows.size(), few.rows.size() + 4 * added.size());
  const auto rowsOf = [](const IncomeAnalysis& x, qsizetype first, qsizetype n) {
    std::vector<const IncomeRow*> rows;
    for (qsizetype i = first; i < first + n; ++i) rows.push_back(&x.rows[static_cast<size_t>(i)]);
    return Text(rows);
  };
  // The fixture's accounts come first in code order, 16 rows.
  EXPECT_EQ(S(rowsOf(a, 0, 16)), S(rowsOf(few, 0, 16)));
  EXPECT_EQ(S(rowsOf(a, 16 + 4 * 6, 4)),
            "8801000007|明细7|期初|借||||||||||||\n"
            "||借方||||3.00|||3.00|||3.00|||\n"
            "||贷方|||||||||||||\n"
            "||期末|借|||3.00|||3.00|||3.00|||");
  EXPECT_EQ(S(rowsOf(a, 16 + 4 * 69999, 4)),
            "8801070000|明细70000|期初|借||||||||||||\n||借方|||||||||||||\n||贷方|||||||||||||\n"
            "||期末|借||||||||||||");
  EXPECT_EQ(a.leafAccounts.size(), 4 + added.size());
}

// The filter shows one row per account of the chosen kind, each with its
// code and name, and the kind's total rows of the tab at the end.
TEST_P(DeptIncomeTest, FilterShowsOneKindPerTab) {
  Balances();
  const IncomeAnalysis a = LoadBmSzFx(conn(), Condition({"6601", "600101"}, {"03"}));
  EXPECT_EQ(S(Text(SelectRows(a, IncomeTab::Income, 3), true)),
            "600101|产品收入|贷方||||150.00|||150.00\n"
            "收入科目|合计|贷方||||150.00|||150.00");
  EXPECT_EQ(S(Text(SelectRows(a, IncomeTab::Expense, 2), true)),
            "6601|销售费用|借方||||95.00|||95.00\n"
            "费用科目|合计|借方||||95.00|||95.00");
  EXPECT_EQ(S(Text(SelectRows(a, IncomeTab::All, 4), true)),
            "600101|产品收入|期末|贷|||140.00|||140.00\n"
            "6601|销售费用|期末|借|||140.00|||140.00\n"
            "收入科目|合计|期末|贷|||140.00|||140.00\n"
            "费用科目|合计|期末|借|||140.00|||140.00");
  EXPECT_EQ(SelectRows(a, IncomeTab::Expense, kFilterNone).size(), 8u);
  EXPECT_EQ(FilterText(0), QStringLiteral("全部"));
  EXPECT_EQ(FilterText(2), QStringLiteral("借方"));
}

// Edge cases: only one kind chosen writes only its totals; a chosen account
// without department accounts under it gets no rows; no balance rows at all
// leaves the figures empty and the totals 0; no end department under the
// chosen ones computes nothing.
TEST_P(DeptIncomeTest, EdgeCasesOfTheChoice) {
  const IncomeAnalysis empty = LoadBmSzFx(conn(), Condition({"600101", "1001"}, {"01"}, 1, 1));
  EXPECT_EQ(S(Text(empty)),
            "600101|产品收入|期初|贷||||||\n"
            "||借方|||||||\n"
            "||贷方|||||||\n"
            "||期末|贷||||||\n"
            "收入科目|合计|期初|贷||||||\n"
            "||借方|||||||\n"
            "||贷方|||||||\n"
            "||期末|贷||||||");
  EXPECT_FALSE(empty.hasExpense);
  ASSERT_EQ(empty.rows.size(), 8u);
  EXPECT_EQ(empty.rows[4].total.amount, std::optional<Money>(Money()));
  EXPECT_FALSE(empty.rows[0].total.amount.has_value());

  const IncomeAnalysis none = LoadBmSzFx(conn(), Condition({"6601"}, {"09"}));
  EXPECT_TRUE(none.noDepartment);
  EXPECT_TRUE(none.rows.empty());

  // Start month = end month: that month's opening, movements and closing.
  Balances();
  const IncomeAnalysis march = LoadBmSzFx(conn(), Condition({"660101"}, {"0301"}, 3, 3));
  EXPECT_EQ(S(Text(march).section(QLatin1Char('\n'), 0, 3)),
            "660101|广告费|期初|借|||125.00|||125.00\n"
            "||借方||||30.00|||30.00\n"
            "||贷方|||||||\n"
            "||期末|借|||155.00|||155.00");
}

// Codes with letters and quotes are bound values of prefix ranges: a code
// with a quote neither breaks the statement nor escapes its range.
TEST_P(DeptIncomeTest, CodesWithQuotesAndLettersAreBoundNotSpliced) {
  set_->withAccount(QStringLiteral("660104"), QStringLiteral("其他"), {.department = true});
  conn().Execute(QStringLiteral("UPDATE code SET ccode = '6601A1' WHERE ccode = '660104'"));
  conn().Execute(
      QStringLiteral("INSERT INTO Department (cDepCode, cDepName, iDepGrade, bDepEnd) VALUES "
                     "('01''x', '引号部', 1, 1)"));
  Key(QStringLiteral("6601A1"), QStringLiteral("01'x"), 0, {{2, 12}});
  Key(QStringLiteral("660101"), QStringLiteral("01"), 0, {{2, 3}});
  const IncomeAnalysis a = LoadBmSzFx(conn(), Condition({"6601"}, {"01'x", "01"}));
  EXPECT_EQ(a.leafAccounts, QStringList({"660101", "660102", "6601A1"}));
  // "01'x" lies under "01" by its code.
  EXPECT_EQ(S(Text(a).section(QLatin1Char('\n'), 1, 1)), "||借方||||15.00|||12.00|||15.00");
}

// The wizard's steps: the messages that keep the user on a page, and where
// 下一步 and 上一步 lead.
TEST(DeptIncomeWizard, StepsAndMessages) {
  const struct {
    IncomePage page;
    int accounts, depts;
    IncomePage next;
    bool finish;
    const char* message;
    bool icon;
  } cases[] = {
      {IncomePage::Accounts, 0, 0, IncomePage::Accounts, false, "请输入科目!", true},
      {IncomePage::Accounts, 1, 0, IncomePage::Departments, false, "", true},
      {IncomePage::Departments, 2, 0, IncomePage::Departments, false, "请选择部门", true},
      {IncomePage::Departments, 2, 1, IncomePage::Months, false, "", true},
      {IncomePage::Departments, 2, 69, IncomePage::Months, false, "", true},
      {IncomePage::Departments, 2, 70, IncomePage::Departments, false, "所选部门个数应小于70.", false},
      {IncomePage::Months, 2, 3, IncomePage::Months, true, "", true},
  };
  for (const auto& c : cases) {
    const IncomeStep s = NextIncomePage(c.page, c.accounts, c.depts);
    EXPECT_EQ(s.page, c.next) << c.message << c.depts;
    EXPECT_EQ(s.finish, c.finish) << c.depts;
    EXPECT_EQ(S(s.message), c.message) << c.depts;
    EXPECT_EQ(s.icon, c.icon) << c.depts;
  }
  EXPECT_EQ(PreviousIncomePage(IncomePage::Months), IncomePage::Departments);
  EXPECT_EQ(PreviousIncomePage(IncomePage::Departments), IncomePage::Accounts);
  EXPECT_EQ(ItemCode(QStringLiteral("660101 广告费")), QStringLiteral("660101"));
}

TEST_P(DeptIncomeTest, WizardListsDepartmentAccountsAndDepartments) {
  EXPECT_EQ(IncomeAccountItems(conn()),
            QStringList({"600101 产品收入", "6601 销售费用", "660101 广告费", "660102 运输费",
                         "660201 办公费", "660202 差旅费", "660203 物料消耗"}));
  EXPECT_EQ(IncomeDeptItems(conn()),
            QStringList({"01 行政部", "02 财务部", "03 销售部", "0301 销售一部", "0302 销售二部"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptIncomeTest, kTestEngines, TestEngineName);
