// Selling-price (planned-price) cost-of-sales generation on a small January
// and February: the difference rate from its formula (pooled over the
// parents or per leaf), the base balance by method, departments, the
// voucher by month-end method, and the refusals, against hand-computed
// figures.
#include <gtest/gtest.h>

#include "TransferGenFixture.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGenSellPrice.h"

using namespace TransferGen;

namespace {

class SellPriceGen : public TransferGenTest {
 protected:
  void SetUp() override {
    TransferGenTest::SetUp();
    if (IsSkipped()) return;
    GoodsAccounts();
    set->withAccount(QStringLiteral("1407"), QStringLiteral("商品进销差价"), {.className = QStringLiteral("资产")})
        .withAccount(QStringLiteral("140701"), QStringLiteral("甲差价"), {})
        .withAccount(QStringLiteral("140702"), QStringLiteral("乙差价"), {.department = true});
    Define("售价法", "综合差异率", "月末结转成本");
    // Rate pooled over the parents: (20 + 10) / (100 + 200) = 0.1.
    Open("1407", "20");
    Moves("1407", 2, "10", "0");
    Open("1405", "100");
    Moves("1405", 2, "200", "0");
    // Per leaf: (6 + 0) / (30 + 0) = 0.2.
    Open("140701", "6");
    Open("140501", "30");
    // Sales of the end month at selling price, and cost at planned price.
    Sum("605101", 2, "贷", "500", "0", 0);
    Moves("605101", 2, "0", "500", 0, 5);
    Sum("640101", 2, "借", "400");
  }

  void Define(const char* method, const char* rateMethod, const char* monthEnd,
              const char* num = "差异科目期初余额+差异科目本期净额", const char* den = "库存科目期初余额+库存科目本期净额") {
    TransferDef::SingleDef d;
    d.sign = QStringLiteral("转");
    d.formulaF = QString::fromUtf8(method);
    d.text = QString::fromUtf8(rateMethod);
    d.digest = QString::fromUtf8(monthEnd);
    d.formula = QString::fromUtf8(num);
    d.formulaS = QString::fromUtf8(den);
    TransferDef::SaveSingle(conn(), TransferDef::kSellingPrice, d, {},
                            {{TransferDef::kStock, QStringLiteral("1405")},
                             {TransferDef::kRevenue, QStringLiteral("6051")},
                             {TransferDef::kCost, QStringLiteral("6401")},
                             {TransferDef::kDifference, QStringLiteral("1407")}});
  }
  // The same opening balance, on the debit side, in January and February
  // (no January movements).
  void Open(const char* code, const char* mb) {
    for (int period : {1, 2}) {
      conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, cendd_c, me) VALUES "
                                    "(?,?,'借',?,'借',?)"),
                     {QString::fromUtf8(code), period, M(mb), M(mb)});
    }
  }

  static std::vector<std::string> Rows(const SellPriceRun& run) {
    std::vector<std::string> out;
    for (const SellTrialRow& r : run.rows) {
      std::string s = r.costCode.toStdString();
      if (!r.dept.isEmpty()) s += " [" + r.dept.toStdString() + "]";
      s += " q" + (r.quantity ? QString::number(*r.quantity).toStdString() : std::string("-")) + " " +
           QString::number(r.rate * 100).toStdString() + "% " + T(r.base) + " " + T(r.diff) + " " + T(r.cost);
      out.push_back(s);
    }
    return out;
  }
  static std::vector<std::string> Lines(const QList<GeneratedLine>& lines) {
    std::vector<std::string> out;
    int inid = 0;
    for (const GeneratedLine& l : lines) {
      out.push_back(std::to_string(++inid) + " " + l.ccode.toStdString() + " " + T(l.md) + " " + T(l.mc) + " " +
                    QString::number(l.nd_s).toStdString() + " " + QString::number(l.nc_s).toStdString());
    }
    return out;
  }

  RecordingReporter reporter;
};

TEST_P(SellPriceGen, TheDifferenceRateAppliesToTheBaseBalanceByMethod) {
  struct Case {
    const char* method;
    const char* rateMethod;
    const char* monthEnd;
    std::string row;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"售价法", "综合差异率", "月末结转成本", "640101 q5 10% 500.00 50.00 450.00",
       {"1 640101 450.00 0.00 5 0", "2 140701 50.00 0.00 5 0", "3 140501 0.00 500.00 0 5"}},
      {"售价法", "个别差异率", "月末结转成本", "640101 q5 20% 500.00 100.00 400.00",
       {"1 640101 400.00 0.00 5 0", "2 140701 100.00 0.00 5 0", "3 140501 0.00 500.00 0 5"}},
      {"售价法", "综合差异率", "月末调整成本", "640101 q5 10% 500.00 50.00 50.00",
       {"1 140701 50.00 0.00 5 0", "2 640101 0.00 50.00 0 5"}},
      // Planned price: the cost balance is the base, without a quantity.
      {"计划价法", "综合差异率", "月末结转成本", "640101 q- 10% 400.00 40.00 360.00",
       {"1 640101 360.00 0.00 0 0", "2 140701 40.00 0.00 0 0", "3 140501 0.00 400.00 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + c.rateMethod + c.monthEnd);
    Define(c.method, c.rateMethod, c.monthEnd);
    const std::optional<SellPriceRun> run = SellPriceRunFor(*env, reporter, 2, 2);
    ASSERT_TRUE(run.has_value()) << reporter.LastText().toStdString();
    EXPECT_EQ(Rows(*run), std::vector<std::string>{c.row});
    EXPECT_EQ(Lines(SellPriceLines(*run, QStringLiteral("d"), 2)), c.lines);
  }
}

TEST_P(SellPriceGen, AZeroDenominatorGivesRateZeroAndTheWholeBaseAsCost) {
  Define("售价法", "个别差异率", "月末结转成本", "差异科目期末余额+", "库存科目本期贷方-");
  const std::optional<SellPriceRun> run = SellPriceRunFor(*env, reporter, 2, 2);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(Rows(*run), std::vector<std::string>{"640101 q5 0% 500.00 0.00 500.00"});
  EXPECT_EQ(Lines(SellPriceLines(*run, QStringLiteral("d"), 2)),
            (std::vector<std::string>{"1 640101 500.00 0.00 5 0", "2 140501 0.00 500.00 0 5"}));
  EXPECT_EQ(run->formulaText, QStringLiteral("(差异科目期末余额)/(库存科目本期贷方)"));
  EXPECT_EQ(run->signText, QStringLiteral("(转)转账凭证"));
  EXPECT_EQ(run->stockText, QStringLiteral("库存商品(1405)"));
}

TEST_P(SellPriceGen, ADepartmentLeafGetsARowPerDepartmentWithTheRangesQuantity) {
  Ass("605102", 1, {.dept = "01"}, "贷", "100", "0", 0, "100", 2);
  Ass("605102", 2, {.dept = "01"}, "贷", "300", "0", 0, "200", 3);
  Ass("605102", 2, {.dept = "02"}, "贷", "0", "0", 0, "0", 9);  // nothing at the end: left out
  // The pooled rate of a department leaf is its own leaf pair's: 8 / 40.
  Open("140702", "8");
  Open("140502", "40");
  Define("售价法", "综合差异率", "月末结转成本");
  std::optional<SellPriceRun> run = SellPriceRunFor(*env, reporter, 1, 2);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(Rows(*run), (std::vector<std::string>{"640101 q5 10% 500.00 50.00 450.00",
                                                  "640102 [01] q5 20% 300.00 60.00 240.00"}));
  EXPECT_TRUE(run->anyDept);
  EXPECT_EQ(run->rows[1].deptName, QStringLiteral("行政部"));

  // Per department, from the department's own balances: none here.
  Define("售价法", "个别差异率", "月末结转成本");
  run = SellPriceRunFor(*env, reporter, 1, 2);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(Rows(*run).back(), "640102 [01] q5 0% 300.00 0.00 300.00");
}

TEST_P(SellPriceGen, AnIncompleteOrInconsistentDefinitionIsRefused) {
  struct Case {
    const char* what;
    const char* sql;  // breaks the fixture's definition
    const char* message;
  };
  const Case cases[] = {
      {"no definition", "DELETE FROM GL_bautotran", "没有定义售价(计划价)销售成本结转"},
      {"no voucher type", "UPDATE GL_bautotran SET cSign = NULL", "没有定义售价(计划价)销售成本结转的凭证类别"},
      {"no method", "UPDATE GL_bautotran SET cformula_f = NULL", "没有定义售价(计划价)销售成本结转的差额计算方法"},
      {"no formula", "UPDATE GL_bautotran SET cformula_s = NULL", "没有定义售价(计划价)销售成本结转的差额率计算公式"},
      {"no roles", "UPDATE code SET itrans = NULL", "售价(计划价)销售成本结转没定义,请执行定义"},
      {"no difference account", "UPDATE code SET itrans = NULL WHERE itrans = 6", "差异科目没定义,请执行定义"},
      {"no revenue account", "UPDATE code SET itrans = NULL WHERE itrans = 3", "商品销售收入科目没定义,请执行定义"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Define("售价法", "综合差异率", "月末结转成本");
    conn().Execute(QString::fromUtf8(c.sql));
    EXPECT_FALSE(SellPriceRunFor(*env, reporter, 2, 2).has_value());
    EXPECT_EQ(reporter.LastText().toStdString(), c.message);
  }
  // Planned price runs without a revenue account.
  Define("计划价法", "综合差异率", "月末结转成本");
  conn().Execute(QStringLiteral("UPDATE code SET itrans = NULL WHERE itrans = 3"));
  EXPECT_TRUE(SellPriceRunFor(*env, reporter, 2, 2).has_value());
  EXPECT_FALSE(SellPriceRunFor(*env, reporter, 2, 1).has_value());
  EXPECT_EQ(reporter.said.last().icon, EngineReporter::Icon::Warning);
}

TEST_P(SellPriceGen, TheListShowsTheCostLeavesWithTheStockUnits) {
  const std::vector<SellPriceListRow> rows = SellPriceList(*env);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].code, QStringLiteral("640102"));
  EXPECT_EQ(rows[1].unit, QStringLiteral("件"));
}

// 差异科目本期净额 was the sum of each balance row's debit less its credit in
// SQL: a row whose difference passes the int64 range (a debit and a credit
// of opposite signs, stored before the amount limits held) became an
// approximate REAL on SQLite without a word, and the rate came out 29.9008%
// for 30%. The net is the difference of the two sides' exact sums now; a
// sum past the range refuses the run ("数据溢出") where SQLite's sum failed
// in English, and nothing is handed on.
TEST_P(SellPriceGen, TheNetMovementIsExactAndASumPastTheRangeIsRefused) {
  Define("售价法", "综合差异率", "月末结转成本", "差异科目本期净额+", "库存科目期初余额+");
  const auto moves = [&](int period, qint64 md, qint64 mc) {
    conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = ?, mc = ? WHERE ccode = '1407' AND iperiod = ?"),
                   {Money::FromUnits(md).ToDb(), Money::FromUnits(mc).ToDb(), period});
  };
  // Net 30.00 over the two months; each row's own difference is past the range.
  moves(1, 4'650'000'000'000'300'000LL, -4'650'000'000'000'000'000LL);
  moves(2, -4'650'000'000'000'000'000LL, 4'650'000'000'000'000'000LL);
  std::optional<SellPriceRun> run = SellPriceRunFor(*env, reporter, 1, 2);
  ASSERT_TRUE(run.has_value()) << reporter.LastText().toStdString();
  // 30 / 100 of the base 500.
  EXPECT_EQ(Rows(*run), std::vector<std::string>{"640101 q5 30% 500.00 150.00 350.00"});
  // The debits sum past the range.
  moves(1, 5'000'000'000'000'000'000LL, 0);
  moves(2, 5'000'000'000'000'000'000LL, 0);
  reporter.said.clear();
  run = SellPriceRunFor(*env, reporter, 1, 2);
  EXPECT_FALSE(run.has_value());
  EXPECT_EQ(reporter.Texts(), QStringList{QStringLiteral("数据溢出")});
}

INSTANTIATE_TEST_SUITE_P(Engines, SellPriceGen, kTestEngines, TestEngineName);

}  // namespace
