// Expansion of open auxiliary items: which items a line is computed for,
// and the balances read for all of them in one grouped statement agreeing
// with the same balance read item by item.
#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "outside/ArchiveWriter.h"
#include "periodend/AuxExpansion.h"
#include "periodend/FormulaEval.h"
#include "periodend/basZZ.h"

namespace {

using AuxExpansion::Kind;
using AuxExpansion::Mode;

// The tests lean on balances the base fixture has already put in month 3: account 1122 carries 500
// debit for customer 001 and 80 credit for 002, 1001 stands at 1200 and 660201 at 100. Changing
// those figures changes the expected values below.
class AuxExpansionTest : public GenerationTest {
 protected:
  // Computes a checked amount formula on a debit or credit line of `code`
  // with the line's items `given`; the evaluator keeps the rows.
  int Exec(FormulaEvaluator& ev, const char* code, bool debit, const char* formula,
           const AuxExpansion::LineItems& given) {
    const QString account = QString::fromUtf8(code);
    // The line is set before FormulaExec runs because a formula with an empty first argument, such
    // as QM(,月), takes its account from the line.
    ev.SetLine({1, account, QStringLiteral("结转"), debit});
    KmInfo km;
    EXPECT_TRUE(env->GetKmInfo(account, km));
    AuxExpansion::LineFormulas f;
    f.amount = QString::fromUtf8(formula);
    // CheckFormula returns 0 for an accepted formula and also fills amountCalls, which FormulaExec
    // receives together with the text. Skipping the check would leave the call list empty.
    EXPECT_EQ(basZZ::CheckFormula(*env, f.amount, f.amountCalls), 0);
    return AuxExpansion::FormulaExec(ev, *env, km, km.Code, given, Mode::WithActivity, f);
  }
};

// Keeps order and duplicates, so the comparisons below also fix the sequence of the rows and that
// no customer comes twice.
QStringList Customers(const std::vector<AuxItems>& rows) {
  QStringList out;
  for (const AuxItems& r : rows) out << r.cus;
  return out;
}

TEST_P(AuxExpansionTest, OpenCustomersAreThoseWithFiguresOnTheAccountOrAnyAuxiliaryRowAtAll) {
  // A customer with rows only under another account, and one whose figures
  // on the line's account are all zero.
  set->withCustomer(QStringLiteral("003"), QStringLiteral("丙"));
  // Customer 004 gets a row on 1122 itself with nothing but zeros, and 003 below gets 5 on 2202
  // only. WithActivity must pass over both, while AllItems must bring in both.
  set->withCustomer(QStringLiteral("004"), QStringLiteral("丁"));
  ass("1122", "ccus_id", "004", "平", 0, 0, 0);
  conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, iperiod, md) VALUES ('2202', '003', 1, 5)"));
  KmInfo km;
  ASSERT_TRUE(env->GetKmInfo(QStringLiteral("1122"), km));
  // Starts at a value no check here expects, so the comparisons prove that ExpansionRows set it.
  Kind kind = Kind::Nothing;
  EXPECT_EQ(Customers(AuxExpansion::ExpansionRows(*env, km, km.Code, {}, Mode::WithActivity, kind)),
            (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
  EXPECT_EQ(kind, Kind::Cus);
  EXPECT_EQ(Customers(AuxExpansion::ExpansionRows(*env, km, km.Code, {}, Mode::AllItems, kind)),
            (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")}));
  // A customer written on the line is computed once.
  AuxExpansion::LineItems one;
  one.cus = QStringLiteral("002");
  // An empty list does not mean there is nothing to do: with Kind::Once it means the line is
  // computed a single time with its own items.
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
  // Debit counts as positive: QM(,月) gives 500 for 001 and -80 for 002. Asking for one side (借 or
  // 贷) gives that side's amount unsigned and 0 for the rest, so 002 shows 80 under 贷. With "*" the
  // items of the row are ignored and each row gets the account's 500 - 80 = 420; a named customer
  // 001 likewise gives 500 to each row.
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
    // Each formula in the table holds a single call, so one pop yields the whole of it.
    const QString entry = basZZ::PopCall(calls);
    std::vector<double> all;
    // From the second case on, ev.Items() still holds customer 009 from the loop below. The
    // grouped read must therefore take its items from `rows` and not from the evaluator's current
    // ones.
    ASSERT_TRUE(ev.CallValuesForRows(entry, rows, all)) << ev.LastError().toStdString();
    // Comparing whole vectors also checks that results come in the order of `rows` and that 009,
    // which has no balance, gets a 0 in its place instead of being dropped. The amounts are whole
    // numbers, so exact comparison of doubles holds.
    EXPECT_EQ(all, c.expected);
    for (size_t i = 0; i < rows.size(); ++i) {
      // The single evaluation reads the items set here. Both ways are held against the expected
      // table, so they cannot pass by agreeing on a wrong figure.
      ev.Items() = rows[i];
      EXPECT_EQ(ev.OneForExec(entry).value, c.expected[i]) << i;
    }
  }
}

TEST_P(AuxExpansionTest, AnItemThatCannotBeFoundFailsTheWholeLine) {
  FormulaEvaluator ev(*env, 3);
  // A name that cannot be resolved is a failure, not a zero balance, and no rows may be left
  // behind that a caller could take for a result.
  EXPECT_EQ(Exec(ev, "660201", false, "QM(,,,xyz)", {}), FormulaEvaluator::kFailed);
  EXPECT_TRUE(ev.Rows().empty());
}

// The line's own items decide between one computation and an expansion, and
// narrow the expansion to what they name.
TEST_P(AuxExpansionTest, TheItemsWrittenOnALineDecideWhatItIsComputedFor) {
  set->writer().AddProjectCategory({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("设备")});
  // Item 003 is put in category 02 so that the case naming category 01 has something to leave out.
  set->writer().AddProject({QStringLiteral("01"), QStringLiteral("003"), QStringLiteral("机床"), QStringLiteral("02"), false});
  set->withAccount(QStringLiteral("1131"), QStringLiteral("客户项目往来"),
                   {.className = QStringLiteral("资产"), .customer = true, .project = true,
                    .projectClass = QStringLiteral("01")});
  // Movement and closing balance are both 1 yuan in month 3, so each pair counts as active under
  // Mode::WithActivity.
  const auto cusItem = [this](const char* cus, const char* item) {
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, citem_class, citem_id, iperiod, md, me, "
                                  "cendd_c) VALUES ('1131', ?, '01', ?, 3, ?, ?, '借')"),
                   {QString::fromUtf8(cus), QString::fromUtf8(item), Money::FromYuan(1), Money::FromYuan(1)});
  };
  cusItem("001", "001");
  cusItem("001", "003");
  cusItem("002", "002");
  conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, cperson_id, iperiod, md, me, cendd_c) "
                                "VALUES ('122101', '01', '001', 3, ?, ?, '借'), ('122101', '02', '002', 3, ?, ?, '借')"),
                 {Money::FromYuan(1), Money::FromYuan(1), Money::FromYuan(1), Money::FromYuan(1)});
  struct Case {
    const char* why;
    const char* code;
    AuxExpansion::LineItems given;
    Kind kind;
    // Stays empty for Kind::Once, where no expansion takes place.
    QStringList rows;  // "dept/person/cus/item" per row
  };
  // The items are positional: department, person, customer, and the project item in fifth place. A
  // line is computed once when no item its account needs is left open: a department suffices for
  // 660201, but on 122101 it still leaves the persons of that department open. On 1131 the code
  // "01" is read as a category, giving 001/001 and 002/002 but not 001/003, while "002" is a
  // single item.
  const Case cases[] = {
      {"a person named", "122101", {{}, QStringLiteral("001")}, Kind::Once, {}},
      {"persons of one department", "122101", {QStringLiteral("02")}, Kind::Person, {QStringLiteral("02/002//")}},
      {"a department named", "660201", {QStringLiteral("01")}, Kind::Once, {}},
      {"customer and item named", "1131", {{}, {}, QStringLiteral("001"), {}, QStringLiteral("003")}, Kind::Once, {}},
      {"the items of one customer", "1131", {{}, {}, QStringLiteral("001")}, Kind::CusItem,
       {QStringLiteral("//001/001"), QStringLiteral("//001/003")}},
      {"a project category", "1131", {{}, {}, {}, {}, QStringLiteral("01")}, Kind::CusItem,
       {QStringLiteral("//001/001"), QStringLiteral("//002/002")}},
      {"one item over its customers", "1131", {{}, {}, {}, {}, QStringLiteral("002")}, Kind::CusItem,
       {QStringLiteral("//002/002")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    KmInfo km;
    ASSERT_TRUE(env->GetKmInfo(QString::fromUtf8(c.code), km));
    Kind kind = Kind::Nothing;
    QStringList rows;
    for (const AuxItems& r : AuxExpansion::ExpansionRows(*env, km, km.Code, c.given, Mode::WithActivity, kind))
      rows << r.dept + QLatin1Char('/') + r.person + QLatin1Char('/') + r.cus + QLatin1Char('/') + r.item;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(rows, c.rows);
  }
  // A person named without a department is carried in the person's own.
  FormulaEvaluator ev(*env, 3);
  EXPECT_EQ(Exec(ev, "122101", true, "QM(,月)", {{}, QStringLiteral("001")}), FormulaEvaluator::kWritten);
  ASSERT_EQ(ev.Rows().size(), 1u);
  // Only the person was given, so the department in the written row has to be filled in during the
  // computation.
  EXPECT_EQ(ev.Rows().at(0).cdept_id, QStringLiteral("01"));
  EXPECT_EQ(ev.Rows().at(0).md, Money::FromYuan(1));
}

// Runs each test once per engine in kTestEngines, since the grouped statements must give the same
// figures on each.
INSTANTIATE_TEST_SUITE_P(Engines, AuxExpansionTest, kTestEngines, TestEngineName);

}  // namespace
