// The ledger environment as the books use it: an account's balance of a
// period with and without unposted lines, its last month with movements,
// and the operator's saved query conditions.
#include "BooksFixture.h"

namespace bookstest {
namespace {

class LedgerEnvBooksTest : public BooksTest {};

// Puts the whole balance into one text, so that one comparison covers every field and a failure
// shows them all. Each group reads amount/currency/quantity. Every arg call fills the lowest
// markers still left, so the calls must keep the order of %1 to %16.
QString YeText(const YeInfo& y) {
  return QStringLiteral("%1 %2/%3/%4 | D %5/%6/%7 C %8/%9/%10 | %11 %12/%13/%14 | Y %15 %16")
      .arg(y.BeginDir, Money::FromUnits(y.BeginAmt).Format(2), Money::FromUnits(y.BeginFc).Format(2))
      .arg(y.BeginQty)
      .arg(Money::FromUnits(y.DebitAmt).Format(2), Money::FromUnits(y.DebitFc).Format(2))
      .arg(y.DebitQty)
      .arg(Money::FromUnits(y.CreditAmt).Format(2), Money::FromUnits(y.CreditFc).Format(2))
      .arg(y.CreditQty)
      .arg(y.EndDir, Money::FromUnits(y.EndAmt).Format(2), Money::FromUnits(y.EndFc).Format(2))
      .arg(y.EndQty)
      .arg(Money::FromUnits(y.SumDebitAmt).Format(2), Money::FromUnits(y.SumCreditAmt).Format(2));
}

TEST_P(LedgerEnvBooksTest, BalanceOfAPeriodWithAndWithoutUnpostedLines) {
  FixtureYear();
  LedgerEnv& env = Env();
  // The closing is the opening plus the period's movement, while Y adds up the year so far: 100202
  // goes from 500.00 to 1900.00 in period 3 with 1400.00 debited, and its Y still shows the 200.00
  // credited in period 1. Amounts stay positive on the credit side too, as 4001 shows; the
  // direction tells the side.
  const struct {
    const char* code;
    int period;
    // The two 1001 rows differ in this flag alone: the unposted 80.00 raises the period's debit,
    // the closing and the year's debit, but not the opening.
    bool unposted;
    const char* ye;
  } cases[] = {
      {"100202", 1, false, "借 700.00/100.00/0 | D 0.00/0.00/0 C 200.00/28.00/0 | 借 500.00/72.00/0 | Y 0.00 200.00"},
      {"100202", 3, false, "借 500.00/72.00/0 | D 1400.00/200.00/0 C 0.00/0.00/0 | 借 1900.00/272.00/0 | Y 1400.00 200.00"},
      // The parent keeps no currency: amounts only.
      {"1002", 3, false, "借 2100.00/0.00/0 | D 1400.00/0.00/0 C 1400.00/0.00/0 | 借 2100.00/0.00/0 | Y 1700.00 1600.00"},
      {"1403", 3, false, "借 1200.00/0.00/12 | D 0.00/0.00/0 C 300.00/0.00/3 | 借 900.00/0.00/9 | Y 200.00 300.00"},
      {"1001", 3, false, "借 450.00/0.00/0 | D 0.00/0.00/0 C 0.00/0.00/0 | 借 450.00/0.00/0 | Y 0.00 50.00"},
      {"1001", 3, true, "借 450.00/0.00/0 | D 80.00/0.00/0 C 0.00/0.00/0 | 借 530.00/0.00/0 | Y 80.00 50.00"},
      {"4001", 1, false, "贷 5500.00/0.00/0 | D 0.00/0.00/0 C 0.00/0.00/0 | 贷 5500.00/0.00/0 | Y 0.00 0.00"},
  };
  for (const auto& k : cases) {
    YeInfo ye;
    ASSERT_TRUE(env.GetKmYe(QString::fromLatin1(k.code), k.period, ye, true, k.unposted)) << k.code;
    EXPECT_EQ(YeText(ye), QString::fromUtf8(k.ye)) << k.code << " " << k.period;
  }
  YeInfo none;
  // An unknown account and a period past the year's end are both answered with false.
  EXPECT_FALSE(env.GetKmYe(QStringLiteral("9999"), 1, none));
  EXPECT_FALSE(env.GetKmYe(QStringLiteral("1001"), 13, none));
  EXPECT_EQ(env.MaxFsMonth(QStringLiteral("1002")), 3);
  // The month is counted for a parent such as 1002 as well as for a detail account, and 0 stands
  // for no movement at all.
  EXPECT_EQ(env.MaxFsMonth(QStringLiteral("660201")), 1);
  EXPECT_EQ(env.MaxFsMonth(QStringLiteral("1122")), 0);
}

TEST_P(LedgerEnvBooksTest, SavedConditionsAreKeptPerBookAndName) {
  LedgerEnv& env = Env();
  const QList<CondItem> first = {{1, QStringLiteral("true")}, {3, QStringLiteral("1403")}, {9, QStringLiteral("false")}};
  // An empty name asks for a numbered one, and the name actually used is returned.
  EXPECT_EQ(env.SaveCond(QStringLiteral("ZMX"), QString(), first), QStringLiteral("条件1"));
  // The quote and the semicolon must be stored as plain text and read back unchanged below.
  EXPECT_EQ(env.SaveCond(QStringLiteral("ZMX"), QString(), {{3, QStringLiteral("1001'; DROP TABLE code;--")}}),
            QStringLiteral("条件2"));
  EXPECT_EQ(env.SaveCond(QStringLiteral("ZZZ"), QStringLiteral("总账一"), first), QStringLiteral("总账一"));
  EXPECT_EQ(env.LoadSavedConds(QStringLiteral("ZMX")), (QStringList{"条件1", "条件2"}));
  const QList<CondItem> back = env.OpenSavedCond(QStringLiteral("ZMX"), QStringLiteral("条件2"));
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(back[0].Value, QStringLiteral("1001'; DROP TABLE code;--"));
  // Saving under a name replaces that condition whole.
  env.SaveCond(QStringLiteral("ZMX"), QStringLiteral("条件1"), {{4, QStringLiteral("6602")}});
  const QList<CondItem> replaced = env.OpenSavedCond(QStringLiteral("ZMX"), QStringLiteral("条件1"));
  // The condition held three items before; a single one now shows that none of the old ones was
  // left behind.
  ASSERT_EQ(replaced.size(), 1);
  EXPECT_EQ(replaced[0].ObjectNum, 4);
  env.DelSavedCond(QStringLiteral("ZMX"), QStringLiteral("条件1"));
  EXPECT_EQ(env.LoadSavedConds(QStringLiteral("ZMX")), QStringList{QStringLiteral("条件2")});
  EXPECT_EQ(env.LoadSavedConds(QStringLiteral("ZZZ")), QStringList{QStringLiteral("总账一")});
  // Only 条件2 remains, so the freed number 1 is given again. A number taken from the count of saved
  // conditions would be 2 and would hit the existing one.
  EXPECT_EQ(env.SaveCond(QStringLiteral("ZMX"), QString(), first), QStringLiteral("条件1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerEnvBooksTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
