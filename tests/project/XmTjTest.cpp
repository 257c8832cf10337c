// 项目统计表's computation on the fixture year, on both engines.
#include <gtest/gtest.h>

#include "XmTjFixture.h"
#include "outside/DbConnection.h"

using project::LoadXmTjTable;
using project::XmTjCond;

namespace {

class XmTjTest : public XmTjFixture {};

// By project over January to March: 1604 takes its end account 160401
// (160402 keeps departments and stays out of this form), 2241 is on the
// credit side. 办公楼 and 道路 share category 01, whose block comes first;
// 2241's credit in January and debit back in February show as turnovers.
TEST_P(XmTjTest, ByProjectPivotsTheChosenAccountsWithCategorySubtotalsAndTotals) {
  const auto t = LoadXmTjTable(Env(), Cond({QStringLiteral("1604"), QStringLiteral("2241")}, 1, 3));
  EXPECT_EQ(XmTjFixture::Text(t), (QStringList{
                                      "119|房屋建筑(01)||1050.00|0,0.00,1050.00;0,0.00,0.00",
                                      "219|房屋建筑(01)||780.00|0,0.00,700.00;0,0.00,80.00",
                                      "319|房屋建筑(01)||80.00|0,0.00,0.00;4,0.00,80.00",
                                      "419|房屋建筑(01)||1750.00|0,0.00,1750.00;4,0.00,0.00",
                                      "11|  办公楼||1000.00|0,0.00,1000.00;0,0.00,0.00",
                                      "21|  办公楼||780.00|0,0.00,700.00;0,0.00,80.00",
                                      "31|  办公楼||80.00|0,0.00,0.00;4,0.00,80.00",
                                      "41|  办公楼||1700.00|0,0.00,1700.00;4,0.00,0.00",
                                      "11|  道路||50.00|0,0.00,50.00;0,0.00,0.00",
                                      "21|  道路||0.00|0,0.00,0.00;0,0.00,0.00",
                                      "31|  道路||0.00|0,0.00,0.00;0,0.00,0.00",
                                      "41|  道路||50.00|0,0.00,50.00;0,0.00,0.00",
                                      "12|合计||1050.00|0,0.00,1050.00;0,0.00,0.00",
                                      "22|合计||780.00|0,0.00,700.00;0,0.00,80.00",
                                      "32|合计||80.00|0,0.00,0.00;4,0.00,80.00",
                                      "42|合计||1750.00|0,0.00,1750.00;4,0.00,0.00",
                                  }));
  // The block's labels and list fields sit on its 期初 row only (the
  // structure's default fields 是否结算, 所属分类码, 部门, 负责人 first).
  const project::XmTjRow& opening = t.rows[4];
  EXPECT_EQ(opening.hideName, QStringLiteral("  办公楼"));
  EXPECT_EQ(opening.listsHide, opening.lists);
  EXPECT_EQ(opening.lists, (QStringList{"否", "01", "", "", "1234.50", "是"}));
  EXPECT_EQ(t.rows[5].hideName, QString());
  EXPECT_EQ(t.rows[5].lists, opening.lists);
  EXPECT_EQ(t.rows[5].listsHide, QStringList(6, QString()));
}

// A credit balance of a credit-side account reads in the account's own
// direction in its column, while the row total stays debit positive.
TEST_P(XmTjTest, ACreditBalanceOfACreditAccountCountsPositiveInItsColumnAndNegativeInTheTotal) {
  const auto t = LoadXmTjTable(Env(), Cond({QStringLiteral("2241")}, 1, 1));
  EXPECT_EQ(XmTjFixture::Text(t, 4), (QStringList{
                                         "419|房屋建筑(01)||-80.00|4,0.00,80.00",
                                         "41|  办公楼||-80.00|4,0.00,80.00",
                                         "42|合计||-80.00|4,0.00,80.00",
                                     }));
}

// An account chosen with its parent counts for both; the total counts it once.
TEST_P(XmTjTest, AnEndAccountUnderTwoChosenAccountsCountsForBoth) {
  const auto t = LoadXmTjTable(Env(), Cond({QStringLiteral("1604"), QStringLiteral("160401")}, 3, 3));
  EXPECT_EQ(XmTjFixture::Text(t, 2), (QStringList{
                                         "219|房屋建筑(01)||200.00|0,0.00,200.00;0,0.00,200.00",
                                         "21|  办公楼||200.00|0,0.00,200.00;0,0.00,200.00",
                                         "21|  道路||0.00|0,0.00,0.00;0,0.00,0.00",
                                         "22|合计||200.00|0,0.00,200.00;0,0.00,200.00",
                                     }));
}

// By project and department: only accounts keeping both, only balances kept
// with a department; a project two levels down updates both categories'
// blocks, which carry no department; the grade range picks the levels shown
// and hiding the projects leaves subtotals and totals.
TEST_P(XmTjTest, ByDepartmentKeysThePairsAndSubtotalsEveryLevelOnThePath) {
  XmTjCond c = Cond({QStringLiteral("1604")}, 1, 3, true);
  auto t = LoadXmTjTable(Env(), c);
  EXPECT_EQ(XmTjFixture::Text(t, 2), (QStringList{
                                         "219|房屋建筑(01)||300.00|10,0.00,300.00",
                                         "229|住宅(0101)||300.00|10,0.00,300.00",
                                         "21|  仓库|工程部|300.00|10,0.00,300.00",
                                         "22|合计||300.00|10,0.00,300.00",
                                     }));
  EXPECT_EQ(t.rows[8].bmCode, QStringLiteral("03"));
  EXPECT_EQ(t.rows[8].bmNameHide, QStringLiteral("工程部"));
  EXPECT_EQ(t.rows[9].bmNameHide, QString());
  c.gradeStart = c.gradeEnd = 2;
  c.dispXm = false;
  t = LoadXmTjTable(Env(), c);
  EXPECT_EQ(XmTjFixture::Text(t, 4), (QStringList{
                                         "429|住宅(0101)||300.00|10,0.00,300.00",
                                         "42|合计||300.00|10,0.00,300.00",
                                     }));
}

// The project filter narrows the projects in the read itself.
TEST_P(XmTjTest, TheProjectFilterKeepsOnlyThePassingProjects) {
  XmTjCond c = Cond({QStringLiteral("1604")}, 1, 12);
  c.filter = {{QStringLiteral("budget"), XmFilter::Op::Greater, QStringLiteral("500")}};
  const auto t = LoadXmTjTable(Env(), c);
  EXPECT_EQ(XmTjFixture::Text(t, 4), (QStringList{
                                         "419|房屋建筑(01)||1700.00|0,0.00,1700.00",
                                         "41|  办公楼||1700.00|0,0.00,1700.00",
                                         "42|合计||1700.00|0,0.00,1700.00",
                                     }));
  c.filter = {{QStringLiteral("no_such_column"), XmFilter::Op::Equal, QStringLiteral("1")}};
  EXPECT_THROW(LoadXmTjTable(Env(), c), DbError);
}

// No end account of the form under the choice: only the 合计 rows, zero.
TEST_P(XmTjTest, NoAccountOfTheFormGivesTheTotalsAlone) {
  const auto t = LoadXmTjTable(Env(), Cond({QStringLiteral("1001")}, 1, 1));
  EXPECT_EQ(XmTjFixture::Text(t), (QStringList{"12|合计||0.00|0,0.00,0.00", "22|合计||0.00|0,0.00,0.00",
                                               "32|合计||0.00|0,0.00,0.00", "42|合计||0.00|0,0.00,0.00"}));
}

TEST_P(XmTjTest, RefusesABadConditionWithItsMessage) {
  struct Case {
    XmTjCond cond;
    const char* message;
  };
  XmTjCond none = Cond({}, 1, 1);
  XmTjCond many = Cond({}, 1, 1);
  for (int i = 0; i < 80; ++i) many.accounts << QStringLiteral("1604");
  XmTjCond enough = many;
  enough.accounts.removeLast();
  XmTjCond months = Cond({QStringLiteral("1604")}, 3, 2);
  for (const Case& k : {Case{none, "请选择科目!"}, Case{many, "所选科目个数应小于80."},
                        Case{months, "统计月份不正确：3 - 2"}, Case{enough, ""}})
    EXPECT_EQ(project::CheckXmTjCond(k.cond), QString::fromUtf8(k.message));
  try {
    LoadXmTjTable(Env(), many);
    FAIL() << "refused";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Text(), QStringLiteral("所选科目个数应小于80."));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, XmTjTest, kTestEngines, TestEngineName);

}  // namespace
