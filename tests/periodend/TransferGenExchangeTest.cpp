// Exchange gain-and-loss generation on a small February: the trial rows
// (signs by direction, the month-end rate, both ways of converting, the
// auxiliary balances that qualify) and the voucher made from them, against
// hand-computed figures.
#include <gtest/gtest.h>

#include "TransferGenFixture.h"
#include "outside/ArchiveWriter.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGenExchange.h"

using namespace TransferGen;

namespace {

// The month under trial, which is not the login month of March. The February rates added in SetUp
// must stay in step with it.
constexpr int kMonth = 2;

// Sets up four foreign accounts that take different paths through the trial: a dollar account on
// the debit side, one kept by customer, one on the credit side, and one in a currency that divides
// by its rate.
class ExchangeGen : public TransferGenTest {
 protected:
  void SetUp() override {
    TransferGenTest::SetUp();
    if (IsSkipped()) return;
    // The false makes 欧元 a dividing currency: its home amount is the foreign amount divided by the
    // rate, where the dollar's is multiplied.
    set->writer().AddCurrency({QStringLiteral("欧元"), QStringLiteral("EUR"), false, 2, {}});
    set->withAccount(QStringLiteral("1123"), QStringLiteral("预付美元"),
                     {.className = QStringLiteral("资产"), .currency = QStringLiteral("美元"), .customer = true})
        .withAccount(QStringLiteral("2241"), QStringLiteral("应付美元"),
                     {.className = QStringLiteral("负债"), .direction = QStringLiteral("贷"),
                      .currency = QStringLiteral("美元")})
        .withAccount(QStringLiteral("1012"), QStringLiteral("欧元存款"),
                     {.className = QStringLiteral("资产"), .currency = QStringLiteral("欧元")})
        .withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("660301"), QStringLiteral("汇兑损益"), {});
    // 1123 is kept by customer and is listed only while this option is on.
    env->Options().SetCtlStlCust(true);
    TransferDef::SaveExchange(conn(), QStringLiteral("转"), QStringLiteral("660301"),
                              {QStringLiteral("100202"), QStringLiteral("1123"), QStringLiteral("2241"),
                               QStringLiteral("1012")},
                              {QStringLiteral("100202"), QStringLiteral("1123"), QStringLiteral("2241"),
                               QStringLiteral("1012")});
    // February's month-end rate of the dollar is 7.2 (its month rate 7.1).
    conn().Execute(QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('美元', 2, 2, 7.2)"));
    // This euro rate belongs to March, so February has none. A trial that picked up the 8 from the
    // wrong month would show it in place of 0.
    conn().Execute(QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('欧元', 3, 1, 8)"));
  }

  // Stands in for the user's marking: it reloads the list, keeps the rows whose codes are given,
  // and runs the trial on those. The rows keep the order of the list, not that of the codes passed
  // in.
  std::vector<ExchTrialRow> Trial(const QStringList& codes) {
    // Kept in the member, because the voucher test reads the entry account from it after the
    // trial.
    list = ExchangeList(*env);
    std::vector<ExchListRow> marked;
    for (const ExchListRow& r : list.rows)
      if (codes.contains(r.code)) marked.push_back(r);
    return ExchangeTrial(*env, reporter, kMonth, list, marked);
  }

  // "code items foreign home rate adjusted diff".
  static std::vector<std::string> Text(const std::vector<ExchTrialRow>& rows) {
    std::vector<std::string> out;
    for (const ExchTrialRow& r : rows) {
      out.push_back(r.code.toStdString() + " [" + r.auxCodes.toStdString() + "] " + T(r.foreignOld) + " " +
                    T(r.homeOld) + " " + QString::number(r.rate).toStdString() + " " + T(r.adjusted) + " " +
                    T(r.diff));
    }
    return out;
  }
  // Numbers the lines from 1 by their place in the result, so the expected texts also fix their
  // order.
  static std::vector<std::string> Lines(const QList<GeneratedLine>& lines) {
    std::vector<std::string> out;
    int inid = 0;
    for (const GeneratedLine& l : lines)
      out.push_back(std::to_string(++inid) + " " + l.ccode.toStdString() + " " + T(l.md) + " " + T(l.mc));
    return out;
  }

  ExchList list;
  RecordingReporter reporter;
};

TEST_P(ExchangeGen, TrialRowsRevalueEachBalanceAtTheMonthEndRate) {
  Sum("100202", kMonth, "借", "700", "100");   // 100 x 7.2 = 720
  Sum("100202", 3, "借", "1", "1");            // another month
  Sum("2241", kMonth, "贷", "1420", "200");    // a credit account on its own side
  Sum("1012", kMonth, "贷", "80", "10");       // the wrong side: negated; no rate: adjusted to 0
  Ass("1123", kMonth, {.cus = "001"}, "借", "71", "10");
  Ass("1123", kMonth, {.cus = "002"}, "平", "7.1", "1");  // level: negated like the other side
  Ass("1123", kMonth, {}, "借", "5", "5");                 // lacks the customer: left out
  // The difference is the adjusted amount less the home amount. For 1012 that is 0 - (-80) = 80,
  // and for customer 002 it is -7.20 - (-7.10) = -0.10. For the credit account it is 1440 - 1420 =
  // 20, positive because its balance is on its own side.
  EXPECT_EQ(Text(Trial({QStringLiteral("100202"), QStringLiteral("1123"), QStringLiteral("2241"),
                        QStringLiteral("1012")})),
            (std::vector<std::string>{"100202 [] 100.00 700.00 7.2 720.00 20.00",
                                      "1012 [] -10.00 -80.00 0 0.00 80.00",
                                      "1123 [001] 10.00 71.00 7.2 72.00 1.00",
                                      "1123 [002] -1.00 -7.10 7.2 -7.20 -0.10",
                                      "2241 [] 200.00 1420.00 7.2 1440.00 20.00"}));
  // A currency without a rate is not reported either: 1012 just shows the rate 0.
  EXPECT_TRUE(reporter.said.isEmpty());
}

TEST_P(ExchangeGen, ADividingCurrencyDividesByItsRate) {
  // This gives the euro a rate for February beside the March one from SetUp. Multiplying by
  // mistake would give 1.25 instead of 80, so the two ways of converting can't be confused.
  conn().Execute(QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('欧元', 2, 1, 0.125)"));
  Sum("1012", kMonth, "借", "70", "10");  // 10 / 0.125 = 80
  const std::vector<ExchTrialRow> rows = Trial({QStringLiteral("1012")});
  EXPECT_EQ(Text(rows), (std::vector<std::string>{"1012 [] 10.00 70.00 0.125 80.00 10.00"}));
}

TEST_P(ExchangeGen, TheVoucherPostsEachDifferenceAndBalancesOnTheEntryAccount) {
  struct Case {
    const char* what;
    std::vector<std::tuple<const char*, const char*, const char*, const char*>> sums;  // code, dir, me, me_f
    std::vector<std::string> lines;
  };
  // At 7.2, 100 dollars are worth 720 and 200 are worth 1440. A balance of 730 is thus a loss of
  // 10, posted as a positive credit and not as a negative debit. In the balanced case both
  // differences are 12.34 (720 - 707.66 and 1440 - 1427.66), one debit and one credit, so nothing
  // is left for 660301.
  const std::vector<Case> cases = {
      {"a gain on a debit account", {{"100202", "借", "700", "100"}},
       {"1 100202 20.00 0.00", "2 660301 0.00 20.00"}},
      {"a loss on a debit account", {{"100202", "借", "730", "100"}},
       {"1 100202 0.00 10.00", "2 660301 10.00 0.00"}},
      {"a rise of a credit account", {{"2241", "贷", "1420", "200"}},
       {"1 2241 0.00 20.00", "2 660301 20.00 0.00"}},
      // Equal rises on both sides balance: no entry line.
      {"balanced differences", {{"100202", "借", "707.66", "100"}, {"2241", "贷", "1427.66", "200"}},
       {"1 100202 12.34 0.00", "2 2241 0.00 12.34"}},
      {"no difference", {{"100202", "借", "720", "100"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Balances of the previous case would otherwise be revalued again in this one.
    conn().Execute(QStringLiteral("DELETE FROM GL_accsum"));
    for (const auto& [code, dir, me, meF] : c.sums) Sum(code, kMonth, dir, me, meF);
    // Both accounts are marked in every case; one without a balance row adds nothing to the trial.
    const std::vector<ExchTrialRow> rows = Trial({QStringLiteral("100202"), QStringLiteral("2241")});
    // Must follow the trial, which fills the list that the entry account is taken from.
    const QList<GeneratedLine> lines = ExchangeLines(rows, list.entryCode, ExchangeSign(*env));
    EXPECT_EQ(Lines(lines), c.lines);
    for (const GeneratedLine& l : lines) {
      EXPECT_EQ(l.csign, QStringLiteral("转"));
      EXPECT_EQ(l.cdigest, QStringLiteral("汇兑损益结转"));
      EXPECT_EQ(l.coutno_id, QStringLiteral("0001"));
    }
  }
}

TEST_P(ExchangeGen, AnUnfitEntryAccountNothingMarkedAndAnEmptyTableAreRefused) {
  struct Case {
    const char* entry;
    const char* message;
  };
  // An empty message means that the account is accepted. 6603 fails because 660301 lies below it,
  // while 660301 itself is a leaf without auxiliaries, currency or quantity and passes.
  const Case cases[] = {{"", "入账科目为空,不能进行结转"},
                        {"6603", "入账科目为非末级,不能进行结转"},
                        {"660201", "入账科目带辅助账类,不能进行结转"},
                        {"100202", "入账科目为外币科目,不能进行结转"},
                        {"1403", "入账科目有数量,不能进行结转"},
                        {"660301", ""}};
  for (const Case& c : cases) EXPECT_EQ(CheckExchangeEntry(*env, QString::fromUtf8(c.entry)).toStdString(), c.message);

  // With nothing marked the trial returns no rows and asks for a choice, which is a different
  // message from that of marked accounts without balances.
  EXPECT_TRUE(Trial({}).empty());
  EXPECT_EQ(reporter.LastText(), QStringLiteral("请选择要结转的科目"));
  EXPECT_TRUE(Trial({QStringLiteral("100202")}).empty());  // no balance row for the month
  EXPECT_EQ(reporter.LastText(), QStringLiteral("汇兑损益试算表为空,不能进行结转"));
  EXPECT_EQ(reporter.said.last().icon, EngineReporter::Icon::Error);
}

TEST_P(ExchangeGen, CustomerAccountsAreListedOnlyWhileKeptInTheLedger) {
  EXPECT_EQ(ExchangeList(*env).rows.size(), 4u);
  // The list reads the option when it is built, so it has to be built again after the switch.
  env->Options().SetCtlStlCust(false);
  list = ExchangeList(*env);
  EXPECT_EQ(list.entryCode, QStringLiteral("660301"));
  QStringList codes;
  for (const ExchListRow& r : list.rows) codes << r.code;
  // 1123 drops out and the others stay, in order of their codes as text, which puts 100202 before
  // 1012.
  EXPECT_EQ(codes, (QStringList{QStringLiteral("100202"), QStringLiteral("1012"), QStringLiteral("2241")}));
  // The third row is 2241, the account created with the direction 贷.
  EXPECT_FALSE(list.rows[2].debit);
}

INSTANTIATE_TEST_SUITE_P(Engines, ExchangeGen, kTestEngines, TestEngineName);

}  // namespace
