// Period profit-and-loss generation against vouchers computed by hand: the
// profit line merging the balances, its removal when they cancel, the line
// order, balances per auxiliary key, and a refused pair.
#include <gtest/gtest.h>

#include <functional>

#include "GenerationFixture.h"
#include "periodend/ProfitLossGen.h"

namespace {

using ProfitLossGen::Outcome;

// Checks whole profit-and-loss vouchers for period 3 against amounts worked out by hand. A test
// adds its balances to those of the base fixture and calls Run, which stores the pairs, reads them
// back as a definition, marks rows by account code and generates into the shared table. Voucher
// then returns voucher 0001 as text, while the outcome and the reporter's messages cover the runs
// that write none. Accounts and balances have to be in place before Run, since it stores, lists
// and generates in one go.
class ProfitLossGeneration : public GenerationTest {
 protected:
  void SetUp() override {
    GenerationTest::SetUp();
    if (IsSkipped()) return;
    set->withAccount(QStringLiteral("4103"), QStringLiteral("本年利润"),
                     {.className = QStringLiteral("权益"), .direction = QStringLiteral("贷")});
    set->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")});
    // Both customer and department are kept here, so balances can be summed over customers within
    // a department.
    set->withAccount(QStringLiteral("6051"), QStringLiteral("其他业务收入"),
                     {.className = QStringLiteral("损益"), .direction = QStringLiteral("贷"), .customer = true,
                      .department = true});
  }
  Outcome Run(const std::vector<TransferDef::PlPair>& pairs, const QStringList& carried) {
    TransferDef::SaveProfitLoss(conn(), QStringLiteral("记"), pairs, QStringLiteral("4103"));
    const ProfitLossGen::Definition def = ProfitLossGen::List(*env);
    std::vector<ProfitLossGen::Row> marked;
    // The marked rows follow the order of the listed definition, not that of the carried codes. A
    // pair that is stored but not carried stays out of the voucher.
    for (const ProfitLossGen::Row& r : def.rows)
      if (carried.contains(r.code)) marked.push_back(r);
    return ProfitLossGen::Generate(*env, reporter, def.sign, marked, 3, *table);
  }
  QStringList Voucher() { return Lines(QStringLiteral("期间损益"), QStringLiteral("0001")); }
  static TransferDef::PlPair Pair(const char* code) { return {QString::fromUtf8(code), QStringLiteral("4103")}; }
};

// Clearing 6001 debits 7000 and clearing 6603 credits 300, so the profit account takes the
// difference, 7000 - 300 = 6700, on the credit side. Both sides of the voucher then total 7000.
TEST_P(ProfitLossGeneration, RevenueAndExpenseMeetOnOneProfitLineThatOpensTheVoucher) {
  sum("6603", "借", 300, 300, 0);
  EXPECT_EQ(Run({Pair("6001"), Pair("6603")}, {QStringLiteral("6001"), QStringLiteral("6603")}), Outcome::Generated);
  EXPECT_EQ(Voucher(), (QStringList{QStringLiteral("4103 c 6700.00"), QStringLiteral("6001 d 7000.00"),
                                    QStringLiteral("6603 c 300.00")}));
  const QList<GeneratedLine> lines = table->Voucher(QStringLiteral("期间损益"), QStringLiteral("0001"));
  // Type 2 marks the profit line and type 1 a line that clears an account.
  EXPECT_EQ(lines.at(0).iType, 2);
  EXPECT_EQ(lines.at(1).iType, 1);
  EXPECT_EQ(lines.at(1).cdigest, QStringLiteral("期间损益结转"));
  EXPECT_EQ(lines.at(1).csign, QStringLiteral("记"));
}

TEST_P(ProfitLossGeneration, BalancesThatCancelDropTheProfitLineAndTheFirstTwoLinesStillSwap) {
  // SetUp has already stored a row for 6001, so it is changed in place; a call to sum would add a
  // second one.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET me = ? WHERE ccode = '6001'"), {Money::FromYuan(300)});
  sum("6603", "借", 300, 300, 0);
  EXPECT_EQ(Run({Pair("6001"), Pair("6603")}, {QStringLiteral("6001"), QStringLiteral("6603")}), Outcome::Generated);
  // The profit line goes 300 credit, then 300 debit, and at zero it is dropped. The exchange that
  // otherwise brings it to the front still happens, so 6603 ends up before 6001 although its pair
  // came second.
  EXPECT_EQ(Voucher(), (QStringList{QStringLiteral("6603 c 300.00"), QStringLiteral("6001 d 300.00")}));
}

TEST_P(ProfitLossGeneration, AProfitLineDrivenBelowZeroMovesToTheOtherSideAndAnOddBalanceKeepsItsSign) {
  // The expense opens the profit line on the debit side; the revenue takes
  // it below zero, so it moves to the credit; an expense with a credit
  // balance is cleared by a negative credit and adds to that credit.
  set->withAccount(QStringLiteral("6711"), QStringLiteral("营业外支出"), {.className = QStringLiteral("损益")});
  sum("6603", "借", 300, 300, 0);
  sum("6711", "贷", 50, 0, 50);
  // The order of the pairs is the order of the voucher, so 6603 stands before 6001 here. The
  // profit line runs 300 debit, 6700 credit, 6750 credit. The voucher balances: 7000 debit against
  // 6750 + 300 - 50 credit.
  EXPECT_EQ(Run({Pair("6603"), Pair("6001"), Pair("6711")},
                {QStringLiteral("6603"), QStringLiteral("6001"), QStringLiteral("6711")}),
            Outcome::Generated);
  EXPECT_EQ(Voucher(), (QStringList{QStringLiteral("4103 c 6750.00"), QStringLiteral("6603 c 300.00"),
                                    QStringLiteral("6001 d 7000.00"), QStringLiteral("6711 c -50.00")}));
}

TEST_P(ProfitLossGeneration, AuxiliaryBalancesAreCarriedPerKeyAndOutsideCustomersPerDepartment) {
  // Customers kept outside the ledger (the default here): one line per
  // department, summed over its customers, without a customer.
  const auto cusDept = [this](const char* cus, const char* dept, qint64 me) {
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, cdept_id, iperiod, cendd_c, me) "
                                  "VALUES ('6051', ?, ?, 3, '贷', ?)"),
                   {QString::fromUtf8(cus), QString::fromUtf8(dept), Money::FromYuan(me)});
  };
  // Department 01 sums to 30 + 20 = 50 and department 02 to 5. No GL_accsum row is stored for
  // 6051, so its lines can come from the auxiliary balances alone.
  cusDept("001", "01", 30);
  cusDept("002", "01", 20);
  cusDept("001", "02", 5);
  // Set explicitly, so the expected lines do not hang on the default.
  env->Options().SetCtlStlCust(false);
  EXPECT_EQ(Run({Pair("660201"), Pair("6051")}, {QStringLiteral("660201"), QStringLiteral("6051")}),
            Outcome::Generated);
  // The profit line nets 40 + 60 of costs against 50 + 5 of revenue, which leaves 45 on the debit
  // side.
  EXPECT_EQ(Voucher(), (QStringList{QStringLiteral("4103 d 45.00"), QStringLiteral("660201 c 40.00 01"),
                                    QStringLiteral("660201 c 60.00 02"), QStringLiteral("6051 d 50.00 01"),
                                    QStringLiteral("6051 d 5.00 02")}));
}

TEST_P(ProfitLossGeneration, AForeignBalanceStaysOnTheLineOfItsAccountWhenTheProfitAccountKeepsNone) {
  set->withAccount(QStringLiteral("6061"), QStringLiteral("汇兑收益"),
                   {.className = QStringLiteral("损益"), .direction = QStringLiteral("贷"),
                    .currency = QStringLiteral("美元")});
  // The row holds 700 in the ledger's own currency and 100 in the foreign one, so clearing it has
  // to fill md and md_f together.
  conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cendd_c, me, me_f) VALUES ('6061', 3, '贷', ?, ?)"),
                 {Money::FromYuan(700), Money::FromYuan(100)});
  EXPECT_EQ(Run({Pair("6061")}, {QStringLiteral("6061")}), Outcome::Generated);
  const QList<GeneratedLine> lines = table->Voucher(QStringLiteral("期间损益"), QStringLiteral("0001"));
  // An assertion that stops the test, because the indexed reads below need both lines.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines.at(1).ccode, QStringLiteral("6061"));
  EXPECT_EQ(lines.at(1).md, Money::FromYuan(700));
  EXPECT_EQ(lines.at(1).md_f, Money::FromYuan(100));
  EXPECT_EQ(lines.at(1).cexch_name, QStringLiteral("美元"));
  // The test asks for a positive rate and does not fix its value.
  EXPECT_GT(lines.at(1).nfrat, 0);
  // 4103 has no currency, so its line takes the 700 without a foreign amount or a currency name.
  EXPECT_EQ(lines.at(0).mc, Money::FromYuan(700));
  EXPECT_TRUE(lines.at(0).mc_f.IsZero());
  EXPECT_TRUE(lines.at(0).cexch_name.isEmpty());
}

TEST_P(ProfitLossGeneration, NothingMarkedNothingToCarryOrARefusedPairWriteNoVoucher) {
  // The two outcomes differ in what was marked: first no row at all, then 6603, which has no
  // balance row in this test.
  EXPECT_EQ(Run({Pair("6603")}, {}), Outcome::NothingMarked);
  EXPECT_EQ(Run({Pair("6603")}, {QStringLiteral("6603")}), Outcome::NothingGenerated);
  EXPECT_EQ(Said(), (QStringList{QStringLiteral("请选择要结转的科目"),
                                 QStringLiteral("所选科目余额为零, 没有生成转账凭证")}));
  reporter.said.clear();
  // A profit account that is no end account refuses the pair.
  set->withAccount(QStringLiteral("410301"), QStringLiteral("利润明细"));
  EXPECT_EQ(Run({Pair("6001")}, {QStringLiteral("6001")}), Outcome::Refused);
  EXPECT_EQ(Said(), QStringList{QStringLiteral("利润科目 [4103] 不是末级")});
}

// Balances whose sum passes what an amount holds (stored before the amount
// limits held): two revenues merging on the profit line, or a revenue's
// auxiliary rows summed in SQL. The first ended the program with an
// uncaught overflow, the second in SQLite's English; both refuse now, in
// Chinese, before anything is written.
TEST_P(ProfitLossGeneration, BalancesSummingPastTheRangeAreRefusedAndNothingIsWritten) {
  set->withAccount(QStringLiteral("6301"), QStringLiteral("营业外收入"),
                   {.className = QStringLiteral("损益"), .direction = QStringLiteral("贷")});
  // One yuan is 10000 units. A single half fits a signed 64-bit integer, whose limit is about
  // 9.22e18, but two of them make 1e19 and do not.
  const qint64 half = 5'000'000'000'000'000'000LL;  // 500000000000000.00
  const struct {
    const char* what;
    // Stored as a function, so a case's balances are written inside the loop, after the cleanup,
    // and not when the table is built.
    std::function<void()> balances;
    QStringList carried;
  } cases[] = {
      {"on the profit line",
       [&] {
         conn().Execute(QStringLiteral("UPDATE GL_accsum SET me = ? WHERE ccode = '6001'"), {Money::FromUnits(half).ToDb()});
         conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cendd_c, me) VALUES ('6301', 3, '贷', ?)"),
                        {Money::FromUnits(half).ToDb()});
       },
       {QStringLiteral("6001"), QStringLiteral("6301")}},
      {"in the auxiliary rows' sum",
       [&] {
         // Two customers in each department make the sum over customers overflow within one
         // department, before the profit line comes into it.
         for (const char* dept : {"01", "02"})
           for (const char* cus : {"001", "002"})
             conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, cdept_id, iperiod, cendd_c, me) "
                                           "VALUES ('6051', ?, ?, 3, '贷', ?)"),
                            {QString::fromUtf8(cus), QString::fromUtf8(dept), Money::FromUnits(half).ToDb()});
       },
       {QStringLiteral("6051")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what an earlier case added. The raised balance of 6001 stays, which does not matter
    // to the second case because it carries 6051 alone.
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum WHERE ccode = '6301'"));
    conn().Execute(QStringLiteral("DELETE FROM GL_accass WHERE ccode = '6051'"));
    c.balances();
    reporter.said.clear();
    // The same three pairs are stored for both cases; the carried codes decide which balances
    // meet.
    EXPECT_EQ(Run({Pair("6001"), Pair("6051"), Pair("6301")}, c.carried), Outcome::Refused);
    EXPECT_EQ(Said(), QStringList{QStringLiteral("数据溢出")});
    // The table is shared by both cases, so zero here means that neither refusal left a voucher
    // behind.
    EXPECT_EQ(table->VoucherCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitLossGeneration, kTestEngines, TestEngineName);

}  // namespace
