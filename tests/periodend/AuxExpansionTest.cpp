// Expansion of open auxiliary items: which items a line is computed for,
// and the balances read for all of them in one grouped statement agreeing
// with the same balance read item by item.
#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "periodend/AuxExpansion.h"
#include "periodend/FormulaEval.h"
#include "periodend/basZZ.h"

namespace {

using AuxExpansion::Kind;
using AuxExpansion::Mode;

class AuxExpansionTest : public GenerationTest {};

QStringList Customers(const std::vector<AuxItems>& rows) {
  QStringList out;
  for (const AuxItems& r : rows) out << r.cus;
  return out;
}

TEST_P(AuxExpansionTest, OpenCustomersAreThoseWithFiguresOnTheAccountOrAnyAuxiliaryRowAtAll) {
  // A customer with rows only under another account, and one whose figures
  // on the line's account are all zero.
  set->withCustomer(QStringLiteral("003"), QStringLiteral("丙"));
  set->withCustomer(QStringLiteral("004"), QStringLiteral("丁"));
  ass("1122", "ccus_id", "004", "平", 0, 0, 0);
  conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, iperiod, md) VALUES ('2202', '003', 1, 5)"));
  KmInfo km;
  ASSERT_TRUE(env->GetKmInfo(QStringLiteral("1122"), km));
  Kind kind = Kind::Nothing;
  EXPECT_EQ(Customers(AuxExpansion::ExpansionRows(*env, km, km.Code, {}, Mode::WithActivity, kind)),
            (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
  EXPECT_EQ(kind, Kind::Cus);
  EXPECT_EQ(Customers(AuxExpansion::ExpansionRows(*env, km, km.Code, {}, Mode::AllItems, kind)),
            (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")}));
  // A customer written on the line is computed once.
  AuxExpansion::LineItems one;
  one.cus = QStringLiteral("002");
  EXPECT_TRUE(AuxExpansion::ExpansionRows(*env, km, km.Code, one, Mode::AllItems, kind).empty());
  EXPECT_EQ(kind, Kind::Once);
}

TEST_P(AuxExpansionTest, BalancesForAllRowsAtOnceEqualTheBalanceOfEachRow) {
  FormulaEvaluator ev(*env, 3);
  ev.SetLine({1, QStringLiteral("1122"), QStringLiteral("结转"), true});
  const std::vector<AuxItems> rows = {{{}, {}, QStringLiteral("001"), {}, {}},
                                      {{}, {}, QStringLiteral("002"), {}, {}},
                                      {{}, {}, QStringLiteral("009"), {}, {}}};  // no balance at all
  struct Case {
    const char* formula;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"QM(,月)", {500, -80, 0}},         {"QM(,,借)", {500, 0, 0}},       {"QM(,,贷)", {0, 80, 0}},
      {"FS(,,贷)", {0, 0, 0}},            {"FS(,)", {500, 0, 0}},          {"JE(,)", {500, 0, 0}},
      {"QC(,年)", {0, 0, 0}},             {"QM(,,,*)", {420, 420, 420}},   {"QM(,,,001)", {500, 500, 500}},
      {"QM(1001,月)", {1200, 1200, 1200}}, {"QM(660201,月,,*)", {100, 100, 100}},
  };
  for (const Case& c : cases) {
    const QString formula = QString::fromUtf8(c.formula);
    SCOPED_TRACE(c.formula);
    QString calls;
    ASSERT_EQ(basZZ::CheckFormula(*env, formula, calls), 0);
    const QString entry = basZZ::PopCall(calls);
    std::vector<double> all;
    ASSERT_TRUE(ev.CallValuesForRows(entry, rows, all)) << ev.LastError().toStdString();
    EXPECT_EQ(all, c.expected);
    for (size_t i = 0; i < rows.size(); ++i) {
      ev.Items() = rows[i];
      EXPECT_EQ(ev.OneForExec(entry).value, c.expected[i]) << i;
    }
  }
}

TEST_P(AuxExpansionTest, AnItemThatCannotBeFoundFailsTheWholeLine) {
  FormulaEvaluator ev(*env, 3);
  ev.SetLine({1, QStringLiteral("660201"), QStringLiteral("结转"), false});
  KmInfo km;
  ASSERT_TRUE(env->GetKmInfo(QStringLiteral("660201"), km));
  AuxExpansion::LineFormulas f;
  f.amount = QStringLiteral("QM(,,,xyz)");
  ASSERT_EQ(basZZ::CheckFormula(*env, f.amount, f.amountCalls), 0);
  EXPECT_EQ(AuxExpansion::FormulaExec(ev, *env, km, km.Code, {}, Mode::WithActivity, f), FormulaEvaluator::kFailed);
  EXPECT_TRUE(ev.Rows().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AuxExpansionTest, kTestEngines, TestEngineName);

}  // namespace
