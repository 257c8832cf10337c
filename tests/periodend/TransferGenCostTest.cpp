// Cost-of-sales generation on a small January and February: what was sold
// against the stock at the end of the range, the over-sale question and the
// stock rule, the unit price's places, departments, a foreign-currency
// stock, and the voucher of the overview, against hand-computed figures.
#include <gtest/gtest.h>

#include "TransferGenFixture.h"
#include "outside/ArchiveWriter.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGenCost.h"

using namespace TransferGen;
using TransferDef::RoleChoice;

namespace {

// Each test starts from the goods accounts and one saved definition with the rule 收入 and the flag
// 是. Tests then post sales and stock, call Run, and compare the rows as text.
class CostGen : public TransferGenTest {
 protected:
  void SetUp() override {
    TransferGenTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one must look for
    // it before it touches the connection.
    if (IsSkipped()) return;
    GoodsAccounts();
    Define("收入", "是");
  }

  // The rule travels in the definition's text and the flag in its digest. The table test calls
  // this again for every case, so the latest save has to be the one that a run reads.
  void Define(const char* rule, const char* flag) {
    TransferDef::SingleDef d;
    d.sign = QStringLiteral("转");
    d.text = QString::fromUtf8(rule);
    d.digest = QString::fromUtf8(flag);
    TransferDef::SaveSingle(conn(), TransferDef::kCostOfSales, d, {},
                            {{TransferDef::kStock, QStringLiteral("1405")},
                             {TransferDef::kRevenue, QStringLiteral("6051")},
                             {TransferDef::kCost, QStringLiteral("6401")}});
  }

  // Sales of a revenue leaf in a month: credit quantity and amount.
  void Sold(const char* code, int period, double qty, const char* amount) {
    // Sum has to come first: it inserts the balance row, and Moves is an UPDATE that would match
    // nothing without it. The quantity sold goes to nc_s, the last argument of Moves, while the
    // closing quantity stays 0.
    Sum(code, period, "贷", amount);
    Moves(code, period, "0", amount, 0, qty);
  }

  // The list is read afresh for each run, so a definition or account changed between two runs of
  // one test takes effect.
  std::optional<CostOverview> Run(int start, int end) {
    return CostOfSalesRun(*env, reporter, start, end, CostOfSalesList(*env));
  }

  // "cost [dept] sold stock carry price amount" per row.
  static std::vector<std::string> Text(const CostOverview& ov) {
    std::vector<std::string> out;
    for (const CostOverviewRow& r : ov.rows) {
      std::string s = r.costCode.toStdString();
      if (!r.dept.isEmpty()) s += " [" + r.dept.toStdString() + "]";
      // QString::number prints a double with six significant digits, which keeps a price such as
      // 33.3333 whole and shows 0.1 + 0.2 as 0.3. A missing price or amount prints as a dash, so
      // it can't be mistaken for zero.
      s += " " + QString::number(r.sold).toStdString() + " " + QString::number(r.stockQty).toStdString() + " " +
           QString::number(r.carryQty).toStdString() + " " +
           (r.price ? QString::number(*r.price).toStdString() : std::string("-")) + " " +
           (r.amount ? T(*r.amount) : std::string("-"));
      if (r.notCarried) s += " 不转";
      out.push_back(s);
    }
    return out;
  }

  RecordingReporter reporter;
};

TEST_P(CostGen, TheListPairsEachCostLeafWithItsStockLeafsUnit) {
  const CostList list = CostOfSalesList(*env);
  EXPECT_EQ(list.stock, QStringLiteral("1405"));
  // Stops the test here if the count is wrong, because the next lines index both rows.
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0].code, QStringLiteral("640101"));
  // 640101 is created without a measure, so 件 has to come from the account it is paired with.
  EXPECT_EQ(list.rows[0].unit, QStringLiteral("件"));
  EXPECT_FALSE(list.rows[0].dept);
  EXPECT_TRUE(list.rows[1].dept);
}

// Every case sells in January and holds its stock in February, then runs over both months, so the
// sales of the range meet the stock of its last month.
TEST_P(CostGen, SalesAreCarriedAtTheAveragePriceOfTheStockByTheRule) {
  struct Case {
    const char* what;
    const char* rule;
    const char* flag;
    double sold;
    double stockQty;
    const char* stockDir;
    const char* stockAmount;
    int priceDecimals;
    bool asked;
    std::string row;
  };
  // The first case gives 100 / 3 = 33.3333 at four places, and 2 x 33.3333 = 66.67. Both
  // over-sales are priced at 10 / 4 = 2.5: the rule 收入 carries the 10 sold for 25.00, the rule 库存
  // the 4 in stock for 10.00. A credit stock counts as -4, so even a sale of 2 exceeds it and
  // asks, while the price stays positive at -10 / -4 = 2.5.
  const std::vector<Case> cases = {
      {"sold within stock", "收入", "是", 2, 3, "借", "100", 4, false, "640101 2 3 2 33.3333 66.67"},
      {"over-sale carries the sale at the rule 收入", "收入", "是", 10, 4, "借", "10", 2, true, "640101 10 4 10 2.5 25.00"},
      {"over-sale carries the stock at the rule 库存", "库存", "是", 10, 4, "借", "10", 2, true, "640101 10 4 4 2.5 10.00"},
      {"no stock and not below zero: not carried, no question", "库存", "否", 10, 0, "借", "0", 2, false,
       "640101 10 0 0 - 0.00 不转"},
      {"stock on the credit side", "收入", "是", 2, 4, "贷", "10", 2, true, "640101 2 -4 2 2.5 5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database, so the balances of the previous case must go before the next
    // ones are added.
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum"));
    // Cleared for each case, since the number of messages is checked at the end of the loop.
    reporter.said.clear();
    Define(c.rule, c.flag);
    // The places decide the amount: with two, the first case would carry 2 x 33.33 = 66.66 instead
    // of 66.67.
    env->Options().SetPriceDecDgt(c.priceDecimals);
    Sold("605101", 1, c.sold, "50");
    Sum("140501", 2, c.stockDir, c.stockAmount, "0", c.stockQty);
    // Answers yes to the over-sale question, so those cases go on to produce a row.
    reporter.defaultAnswer = true;
    const std::optional<CostOverview> ov = Run(1, 2);
    ASSERT_TRUE(ov.has_value());
    ASSERT_FALSE(ov->rows.empty());
    EXPECT_EQ(Text(*ov)[0], c.row);
    EXPECT_EQ(reporter.said.size(), c.asked ? 1 : 0);
  }
}

TEST_P(CostGen, TheOverSaleQuestionNamesTheAccountsAndNoAbandonsTheRun) {
  // Ten sold against four in stock, both in February, is enough to raise the question.
  Sold("605101", 2, 10, "50");
  Sum("140501", 2, "借", "10", "0", 4);
  reporter.answers = {false};
  // A refusal comes back as an empty optional, which differs from a run that finishes with no
  // rows.
  EXPECT_FALSE(Run(2, 2).has_value());
  EXPECT_EQ(reporter.LastText(),
            QStringLiteral("收入科目(605101)贷方数量(10) > 库存科目(140501)期末数量余额(4)\n是否继续结转?"));
}

TEST_P(CostGen, TheRangeSumsItsMonthsAndAMissingStockRowGivesNoRow) {
  Sold("605101", 1, 1, "10");
  Sold("605101", 2, 2, "20");
  Sold("605101", 3, 4, "40");  // after the range
  // Only February has a stock row. The run over January and February therefore takes its price, 30
  // / 10 = 3, from the end month alone.
  Sum("140501", 2, "借", "30", "0", 10);
  std::optional<CostOverview> ov = Run(1, 2);
  ASSERT_TRUE(ov.has_value());
  // Sold is 1 + 2 = 3, carried at 3 for 9.00; March's 4 stays out. The run over February alone
  // carries 2 for 6.00 at the same price.
  EXPECT_EQ(Text(*ov), (std::vector<std::string>{"640101 3 10 3 3 9.00"}));
  EXPECT_EQ(T(ov->rows[0].soldAmount), "30.00");
  ov = Run(2, 2);
  EXPECT_EQ(Text(*ov), (std::vector<std::string>{"640101 2 10 2 3 6.00"}));
  ov = Run(3, 3);  // no stock row for March
  // The March sale of 4 is posted, yet without stock the run still succeeds and returns an
  // overview with no rows.
  ASSERT_TRUE(ov.has_value());
  EXPECT_TRUE(ov->rows.empty());
}

// Sales whose amounts sum past the int64 range over the run's months (rows
// stored before the amount limits held) failed in SQLite's English; they
// refuse the run in Chinese now, on either engine, and nothing is handed on.
TEST_P(CostGen, SalesSummingPastTheRangeRefuseTheRun) {
  Sold("605101", 1, 1, "10");
  Sold("605101", 2, 2, "20");
  // Each month now holds 5 x 10^18 units, which fits in an int64 by itself. The two together make
  // 10^19, above the limit of about 9.22 x 10^18, so it is the summing that overflows.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET mc = ? WHERE ccode = '605101'"),
                 {Money::FromUnits(5'000'000'000'000'000'000LL).ToDb()});
  Sum("140501", 2, "借", "30", "0", 10);
  EXPECT_FALSE(Run(1, 2).has_value());
  // Compares the whole list of messages, so a second one beside the overflow text would fail the
  // test.
  EXPECT_EQ(reporter.Texts(), QStringList{QStringLiteral("数据溢出")});
}

TEST_P(CostGen, SalesThatJustUseUpTheStockAskNoOverSaleQuestion) {
  // 0.1 and 0.2 sold over two months add up to a hair above 0.3 in binary;
  // the stock of 0.3 is not exceeded.
  Sold("605101", 1, 0.1, "1");
  Sold("605101", 2, 0.2, "2");
  Sum("140501", 2, "借", "3", "0", 0.3);
  // If the question were asked, this no would abandon the run, and the check for a value below
  // would fail too.
  reporter.answers = {false};
  const std::optional<CostOverview> ov = Run(1, 2);
  ASSERT_TRUE(ov.has_value());
  EXPECT_TRUE(reporter.said.isEmpty()) << reporter.LastText().toStdString();
  EXPECT_EQ(Text(*ov), (std::vector<std::string>{"640101 0.3 0.3 0.3 10 3.00"}));
}

TEST_P(CostGen, EachDepartmentIsPricedFromItsOwnStock) {
  // For a revenue leaf the closing figures stay zero; the credit amount and the quantity sold are
  // the last two arguments.
  Ass("605102", 2, {.dept = "01"}, "贷", "0", "0", 0, "10", 2);
  Ass("605102", 2, {.dept = "02"}, "贷", "0", "0", 0, "30", 3);
  Ass("140502", 2, {.dept = "01"}, "借", "20", "0", 10);  // 2.00 each
  Ass("140502", 2, {.dept = "02"}, "借", "50", "0", 10);  // 5.00 each
  const std::optional<CostOverview> ov = Run(2, 2);
  ASSERT_TRUE(ov.has_value());
  // Department 01 carries 2 x 2.00 = 4.00 and 02 carries 3 x 5.00 = 15.00. One price over both
  // stocks would be 70 / 20 = 3.50 and give 7.00 and 10.50, so mixed departments would show here.
  EXPECT_EQ(Text(*ov), (std::vector<std::string>{"640102 [01] 2 10 2 2 4.00", "640102 [02] 3 10 3 5 15.00"}));
  EXPECT_TRUE(ov->anyDept);
  EXPECT_FALSE(ov->anyItem);
  EXPECT_EQ(ov->rows[1].deptName, QStringLiteral("财务部"));
}

TEST_P(CostGen, AForeignStockIsPricedInItsCurrencyAndConvertedAtTheRate) {
  set->writer().AddCurrency({QStringLiteral("欧元"), QStringLiteral("EUR"), false, 2, {}});
  // The parent and its leaf change currency together.
  conn().Execute(QStringLiteral("UPDATE code SET cexch_name = ? WHERE ccode IN ('1405', '140501')"),
                 {QStringLiteral("美元")});
  env->Options().SetXchgRateStl(true);
  Sold("605101", 2, 2, "50");
  Sum("140501", 2, "借", "71", "10", 4);  // 2.50 dollars each
  std::optional<CostOverview> ov = Run(2, 2);
  ASSERT_TRUE(ov.has_value());
  ASSERT_EQ(ov->rows.size(), 1u);
  // The price comes from the foreign balance: 10 dollars / 4 = 2.50, times 2 sold is 5.00. At the
  // rate of 7.1 that makes 35.50 in home currency.
  EXPECT_EQ(T(*ov->rows[0].foreign), "5.00");
  EXPECT_EQ(ov->rows[0].rate, 7.1);
  EXPECT_EQ(T(*ov->rows[0].amount), "35.50");
  EXPECT_TRUE(ov->anyForeign);

  // A dividing currency without a rate leaves the amount empty, and the
  // row out of the voucher.
  conn().Execute(QStringLiteral("UPDATE code SET cexch_name = ? WHERE ccode IN ('1405', '140501')"),
                 {QStringLiteral("欧元")});
  ov = Run(2, 2);
  ASSERT_TRUE(ov.has_value());
  // The row stays in the overview and the run is not refused; it just has no amount.
  EXPECT_FALSE(ov->rows[0].amount.has_value());
  EXPECT_TRUE(CostOfSalesLines(*ov, QStringLiteral("x")).empty());
}

TEST_P(CostGen, TheVoucherCreditsStockAndDebitsCostForEachCarriedRow) {
  // Only 1405 and its first leaf turn to dollars, so one voucher mixes a foreign pair of lines
  // with a plain pair for the department leaf.
  conn().Execute(QStringLiteral("UPDATE code SET cexch_name = ? WHERE ccode IN ('1405', '140501')"),
                 {QStringLiteral("美元")});
  env->Options().SetXchgRateStl(true);
  Sold("605101", 2, 2, "50");
  Sum("140501", 2, "借", "71", "10", 4);
  Ass("605102", 2, {.dept = "01"}, "贷", "0", "0", 0, "10", 2);
  Ass("605102", 2, {.dept = "02"}, "贷", "0", "0", 0, "10", 1);
  Ass("140502", 2, {.dept = "01"}, "借", "20", "0", 10);
  Ass("140502", 2, {.dept = "02"}, "借", "0", "0", 10);  // nothing to carry
  const std::optional<CostOverview> ov = Run(2, 2);
  ASSERT_TRUE(ov.has_value());
  // Department 02 does get its row here, but its ten pieces are worth nothing. Its amount is zero,
  // and it adds no lines to the voucher below.
  ASSERT_EQ(ov->rows.size(), 3u);
  // A single month gives one period in the digest; two different months are joined by 至.
  const QString digest = CostDigest(QStringLiteral("2025.02"), QStringLiteral("2025.02"), true);
  EXPECT_EQ(digest, QStringLiteral("2025.02销售成本结转"));
  EXPECT_EQ(CostDigest(QStringLiteral("2025.01"), QStringLiteral("2025.02"), false),
            QStringLiteral("2025.01至2025.02销售成本结转"));
  const QList<GeneratedLine> lines = CostOfSalesLines(*ov, digest);
  std::vector<std::string> text;
  int inid = 0;
  for (const GeneratedLine& l : lines) {
    text.push_back(std::to_string(++inid) + " " + l.ccode.toStdString() + " " + T(l.md) + " " + T(l.mc) + " " +
                   T(l.md_f) + " " + T(l.mc_f) + " " + QString::number(l.nd_s).toStdString() + " " +
                   QString::number(l.nc_s).toStdString() + " " + l.cdept_id.toStdString());
  }
  // Each carried row makes two lines, the stock credit first and then the cost debit, with equal
  // amounts and quantities. The first pair repeats the 5.00 dollars on both sides, and the second
  // keeps department 01 on both lines.
  EXPECT_EQ(text, (std::vector<std::string>{"1 140501 0.00 35.50 0.00 5.00 0 2 ", "2 640101 35.50 0.00 5.00 0.00 2 0 ",
                                            "3 140502 0.00 4.00 0.00 0.00 0 2 01",
                                            "4 640102 4.00 0.00 0.00 0.00 2 0 01"}));
  EXPECT_EQ(lines[0].cexch_name, QStringLiteral("美元"));
  // The cost line has the rate as well, although 640101 has no currency of its own.
  EXPECT_EQ(lines[1].nfrat, 7.1);
  EXPECT_EQ(lines[2].cexch_name, QString());
  for (const GeneratedLine& l : lines) EXPECT_EQ(l.coutno_id, QStringLiteral("0001"));
}

TEST_P(CostGen, ABrokenDefinitionOrRangeIsRefused) {
  // The start month lies after the end month, which is refused with a warning.
  EXPECT_FALSE(CostOfSalesRun(*env, reporter, 3, 2, CostOfSalesList(*env)).has_value());
  EXPECT_EQ(reporter.said.last().icon, EngineReporter::Icon::Warning);
  // Only this copy is spoiled, so the saved definition stays good for the checks that follow.
  CostList same = CostOfSalesList(*env);
  same.revenue = same.stock;
  EXPECT_FALSE(CostOfSalesRun(*env, reporter, 1, 2, same).has_value());
  EXPECT_EQ(reporter.LastText(), QStringLiteral("定义不正确,库存商品科目、商品销售收入科目不能相同"));
  conn().Execute(QStringLiteral("DELETE FROM GL_bautotran"));
  EXPECT_FALSE(Run(1, 2).has_value());
  EXPECT_EQ(reporter.LastText(), QStringLiteral("没定义销售成本结转"));
  // Roles held out of turn leave the list empty.
  conn().Execute(QStringLiteral("UPDATE code SET itrans = NULL WHERE itrans = 3"));
  EXPECT_TRUE(CostOfSalesList(*env).rows.empty());
}

// Runs every test above once for each engine in kTestEngines and puts the engine into the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, CostGen, kTestEngines, TestEngineName);

}  // namespace
