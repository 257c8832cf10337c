// The cashier's shared services: settings, opening balances, the four sums
// and the input helpers, on both database engines.
#include <gtest/gtest.h>

#include <functional>

#include "CashierFixture.h"
#include "cashier/YhPubMod.h"
#include "outside/EngineReporter.h"
#include "support/TestEngines.h"

using namespace YhPubMod;

namespace {

using YhPubMod::SumFilter;
using YhPubMod::SumMode;

// An own class, though empty, gives the suite its name, which TEST_P and the instantiation below
// must both use.
class YhPubModTest : public CashierTest {};

// Every line is stored before the first sum runs, so each expected figure also proves that the
// other lines were left out. Amounts differ within each table, so a wrong total points to the line
// that slipped in or went missing.
TEST_P(YhPubModTest, SumsTakeTheLinesOfTheirModeDirectionMarkAndWriteOff) {
  const QString bank = QString::fromLatin1(kBank);
  const QString dollar = QString::fromLatin1(kDollar);
  Journal(bank, {.date = D(2, 10), .debit = 100, .period = 21});          // opening item
  // Dated inside the range but carrying the opening period, it is missing from the sums from the
  // start. Only the sum of every date takes it: 100 + 7 + 200 + 40 + 9 = 356.
  Journal(bank, {.date = D(3, 5), .debit = 7, .period = 21});             // item on/after the start: out
  // Counts in SumAccVouch before the start but not in NetAccVouch for the same span, which takes
  // the opening items alone and so gives 100, not 70.
  Journal(bank, {.date = D(2, 20), .credit = 30});                        // voucher line before the start
  Journal(bank, {.date = D(3, 10), .debit = 200, .mark = 3});             // matched
  Journal(bank, {.date = D(3, 12), .credit = 50});                        // open
  // Separates live from written off: 200 + 9 = 209 without this line, 249 with it.
  Journal(bank, {.date = D(3, 20), .debit = 40, .mark = 3, .writtenOff = 1});
  Journal(bank, {.date = D(3, 21), .debit = 1000, .iflag = 1});           // void
  Journal(bank, {.date = D(3, 22), .debit = 9, .iflag = 2});              // marked in error: still a bank line
  Journal(bank, {.date = D(3, 25), .credit = 11, .posted = 0});           // not posted
  // Home and foreign amounts sit on one line, so the foreign flag alone decides whether the sum is
  // 700 or 100.
  Journal(dollar, {.date = D(3, 10), .debit = 700, .debitF = 100});
  // Were this row summed, the debit of every date would be 856 instead of 356.
  SetRjzBegin(conn(), bank, Yuan(500));                                   // period 20: never summed
  Statement(bank, {.date = D(2, 15), .debit = true, .amount = 60});
  Statement(bank, {.date = D(3, 11), .debit = true, .amount = 200, .mark = 3});
  Statement(bank, {.date = D(3, 13), .debit = false, .amount = 70});
  // Written off and matched at once: it lifts the statement credit from 70 to 75 and lowers the
  // net from 130 to 125, yet stays out of the open sum because of its mark.
  Statement(bank, {.date = D(3, 14), .debit = false, .amount = 5, .mark = 3, .writtenOff = 1});
  SetBankBegin(conn(), bank, Yuan(999));                                  // opening row: never summed

  const QDate start = D(3, 1);
  // False takes only lines not written off. Leaving the field unset takes both kinds, which is why
  // the cases below that set the mode alone give the larger sums.
  const SumFilter live{.writtenOff = false, .mode = SumMode::FromStart};
  struct Case {
    const char* what;
    // Held as a function so that the query runs inside the loop, under the trace of its own case.
    // The lambdas capture by reference, so the locals they use must outlive the loop.
    std::function<Money()> sum;
    double expected;
  };
  DbConnection& c = conn();
  // Positional filters read: written off, mode, matched, last date. An empty field sets no
  // condition, and a call without a filter sums the lines before the start. The nets are debit
  // less credit: 209 - 50 = 159 for the journal, 200 - 70 = 130 for the statement.
  const std::vector<Case> cases = {
      {"journal debit before the start", [&] { return SumAccVouch(c, bank, start, true, false); }, 100},
      {"journal credit before the start", [&] { return SumAccVouch(c, bank, start, false, false); }, 30},
      {"journal debit from the start, live", [&] { return SumAccVouch(c, bank, start, true, false, live); }, 209},
      {"journal debit from the start, written off too",
       [&] { return SumAccVouch(c, bank, start, true, false, {.mode = SumMode::FromStart}); }, 249},
      {"journal debit from the start, matched",
       [&] { return SumAccVouch(c, bank, start, true, false, {false, SumMode::FromStart, true}); }, 200},
      {"journal debit from the start, open",
       [&] { return SumAccVouch(c, bank, start, true, false, {false, SumMode::FromStart, false}); }, 9},
      {"journal debit up to 15 March",
       [&] { return SumAccVouch(c, bank, start, true, false, {false, SumMode::FromStart, {}, D(3, 15)}); }, 200},
      {"journal credit from the start", [&] { return SumAccVouch(c, bank, start, false, false, live); }, 50},
      {"journal debit of every date", [&] { return SumAccVouch(c, bank, start, true, false, {.mode = SumMode::AnyDate}); },
       356},
      {"foreign journal debit", [&] { return SumAccVouch(c, dollar, start, true, true, live); }, 100},
      {"home journal debit of the foreign account", [&] { return SumAccVouch(c, dollar, start, true, false, live); },
       700},
      {"journal net of the opening items", [&] { return NetAccVouch(c, bank, start, {}, false); }, 100},
      {"journal net from the start", [&] { return NetAccVouch(c, bank, start, {}, false, false, SumMode::FromStart); },
       159},
      {"journal net up to 12 March",
       [&] { return NetAccVouch(c, bank, start, D(3, 12), false, false, SumMode::FromStart); }, 150},
      {"statement debit before the start", [&] { return SumBankRecp(c, bank, start, true); }, 60},
      {"statement credit from the start, live", [&] { return SumBankRecp(c, bank, start, false, live); }, 70},
      {"statement credit from the start, written off too",
       [&] { return SumBankRecp(c, bank, start, false, {.mode = SumMode::FromStart}); }, 75},
      {"statement debit from the start, matched",
       [&] { return SumBankRecp(c, bank, start, true, {false, SumMode::FromStart, true}); }, 200},
      {"statement credit from the start, open",
       [&] { return SumBankRecp(c, bank, start, false, {{}, SumMode::FromStart, false}); }, 70},
      {"statement net before the start", [&] { return NetBankRecp(c, bank, start, {}); }, 60},
      {"statement net from the start, live", [&] { return NetBankRecp(c, bank, start, {}, false, SumMode::FromStart); },
       130},
      {"statement net from the start, written off too",
       [&] { return NetBankRecp(c, bank, start, {}, {}, SumMode::FromStart); }, 125},
      {"statement net up to 12 March", [&] { return NetBankRecp(c, bank, start, D(3, 12), {}, SumMode::FromStart); },
       200},
      {"an account without lines", [&] { return NetBankRecp(c, QStringLiteral("1001"), start, {}); }, 0},
  };
  for (const Case& k : cases) {
    // Names the case in a failure message; EXPECT_EQ then lets the remaining cases run.
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.sum(), Yuan(k.expected));
  }
}

// Each balance is set twice with different amounts, so the reads show that the later value
// replaces the earlier one, a negative one included.
TEST_P(YhPubModTest, OpeningBalancesReadZeroUntilStoredAndKeepOneRowPerAccount) {
  const QString bank = QString::fromLatin1(kBank);
  EXPECT_EQ(GetRjzBegin(conn(), bank), Money());
  EXPECT_EQ(GetBankBegin(conn(), bank), Money());
  SetRjzBegin(conn(), bank, Yuan(1200.5));
  SetBankBegin(conn(), bank, Yuan(-80));
  SetRjzBegin(conn(), bank, Money::FromUnits(12'345'678));  // 1234.5678 is read as 1234.57
  SetBankBegin(conn(), bank, Yuan(900));
  EXPECT_EQ(GetRjzBegin(conn(), bank), Yuan(1234.57));
  EXPECT_EQ(GetBankBegin(conn(), bank), Yuan(900));
  // The count is 0 if the row lacks one of these column values and 2 if the second call inserted a
  // row instead of updating the first. Both set calls must therefore come before it.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND iperiod = 20 AND ibook = 1 "
                                 "AND inid = 0 AND mc = 0"),
                  {bank}),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND ibegin = 0 AND bd_c = 1 "
                                 "AND mbalance = 0"),
                  {bank}),
            1);
  // The other account is untouched.
  EXPECT_EQ(GetBankBegin(conn(), QString::fromLatin1(kDollar)), Money());
}

// Known accounts come first and must leave the reporter silent, so the three messages at the end
// belong to the calls for 9999 alone.
TEST_P(YhPubModTest, SettingsOfAnAccountAndTheMessagesForAMissingOne) {
  const QString bank = QString::fromLatin1(kBank);
  RecordingReporter rep;
  EXPECT_FALSE(GetBankDir(env(), rep, bank));  // a new account keeps its statement on the credit side
  EXPECT_TRUE(SetBankDir(env(), rep, bank, true));
  EXPECT_TRUE(GetBankDir(env(), rep, bank));
  EXPECT_TRUE(rep.said.isEmpty());

  // This getter takes no reporter: an account without a date falls back to the ledger's start
  // instead of raising a message.
  EXPECT_EQ(GetDzStartDate(env(), bank), env().StartDate().StartDate);  // none stored: the ledger's start
  EXPECT_TRUE(SetDzStartDate(env(), rep, bank, D(3, 1)));
  EXPECT_EQ(GetDzStartDate(env(), bank), D(3, 1));
  // The end date has no such fallback. A caller gets an invalid QDate and has to test for it.
  EXPECT_FALSE(GetDzEndDate(env(), bank).isValid());
  SetDzEndDate(env(), bank, D(3, 31));
  EXPECT_EQ(GetDzEndDate(env(), bank), D(3, 31));
  EXPECT_EQ(GetKmExch(env(), QString::fromLatin1(kDollar)), QStringLiteral("美元"));
  // An account without a currency gives an empty text. Qt compares null and empty strings as
  // equal, so this does not tell the two apart.
  EXPECT_EQ(GetKmExch(env(), bank), QString());

  // The return value alone can't tell a missing account from one on the credit side, since both
  // are false; the message makes the difference.
  EXPECT_FALSE(GetBankDir(env(), rep, QStringLiteral("9999")));
  EXPECT_FALSE(SetBankDir(env(), rep, QStringLiteral("9999"), true));
  EXPECT_FALSE(SetDzStartDate(env(), rep, QStringLiteral("9999"), D(3, 1)));
  // ASSERT rather than EXPECT, as the indexing below would run past the end of a shorter list.
  ASSERT_EQ(rep.said.size(), 3);
  EXPECT_EQ(rep.said[0].text, QStringLiteral("在科目库中找不到编码 = 9999 的记录。"));
  EXPECT_EQ(rep.said[1].text, QStringLiteral("在科目库中找不到编码 = 9999 的记录。"));
  // The start date's message has its own wording, without the leading 在, and is compared in full.
  EXPECT_EQ(rep.said[2].text, QStringLiteral("科目库中找不到编码 = 9999 的记录。"));
  EXPECT_EQ(rep.said[2].caption, QStringLiteral("提示信息"));
}

TEST_P(YhPubModTest, MarksTakeThePeriodOfTheDateOrOneOutsideTheYearAndLoginPlusTwelveByHand) {
  EXPECT_EQ(AutoMark(env(), D(3, 20)), 3);
  EXPECT_EQ(AutoMark(env(), D(12, 31)), 12);
  EXPECT_EQ(AutoMark(env(), QDate(2026, 1, 5)), 1);
  // 3 + 12 = 15. Automatic marks fill 1 to 12 and hand marks 13 to 24, so one number carries both
  // the period and the kind; MarkText depends on the ranges staying apart.
  EXPECT_EQ(HandMark(3), 15);
  // The mode is switched between two calls with the same number, which shows that the prefix
  // follows the state at the time of the call.
  env().State().runMode = QStringLiteral("XJ");
  EXPECT_EQ(FunctionId(env(), QStringLiteral("040706")), QStringLiteral("CS040706"));
  env().State().runMode = QStringLiteral("ZW");
  EXPECT_EQ(FunctionId(env(), QStringLiteral("040706")), QStringLiteral("GL040706"));
}

// Runs each TEST_P above once per engine. The plain TESTs below use no connection and run once.
INSTANTIATE_TEST_SUITE_P(Engines, YhPubModTest, kTestEngines, TestEngineName);

// The cases sit on the edges of both ranges, 1 and 12, 13 and 24; a null mark and 0 both read as
// open.
TEST(YhPubModText, MarkTextShowsOpenAutomaticAndHandMarks) {
  const std::vector<std::pair<QVariant, QString>> cases = {
      {QVariant(), QString()}, {0, QString()}, {1, QStringLiteral("○")}, {12, QStringLiteral("○")},
      {13, QStringLiteral("Y")}, {24, QStringLiteral("Y")}};
  for (const auto& [mark, text] : cases) EXPECT_EQ(MarkText(mark), text) << mark.toString().toStdString();
  // Money counts in ten-thousandths, so 99 units are 0.0099, just under a cent, and 100 units are
  // exactly 0.01. The sign plays no part.
  EXPECT_TRUE(IsNil(Money::FromUnits(99)));
  EXPECT_TRUE(IsNil(Money::FromUnits(-99)));
  EXPECT_FALSE(IsNil(Money::FromUnits(100)));
}

TEST(YhPubModText, SplitKmTextTakesNameAndCodeAroundTheFirstBracket) {
  // Filled beforehand, so that a call that returned true without writing them would show.
  QString name = QStringLiteral("x"), code = QStringLiteral("y");
  EXPECT_TRUE(SplitKmText(QStringLiteral("银行存款(102)"), name, code));
  EXPECT_EQ(name, QStringLiteral("银行存款"));
  EXPECT_EQ(code, QStringLiteral("102"));
  // The split is at the first opening bracket, and only the final closing one is dropped. A name
  // with brackets of its own therefore leaves part of itself in the code.
  EXPECT_TRUE(SplitKmText(QStringLiteral("工行(北京)(100201)"), name, code));
  EXPECT_EQ(name, QStringLiteral("工行"));
  EXPECT_EQ(code, QStringLiteral("北京)(100201"));
  // Without a bracket both outputs must stay as they were, so a caller may rely on them only when
  // the result is true.
  EXPECT_FALSE(SplitKmText(QStringLiteral("银行存款"), name, code));
  EXPECT_EQ(name, QStringLiteral("工行"));  // unchanged
}

// Each case is one key press on a box in a given state. The function returns its decision and
// leaves the text to the caller.
TEST(YhPubModText, MoneyKeyPressFollowsSignPointDecimalAndLengthRules) {
  struct Case {
    const char* text;
    int cursor;
    int selection;
    char key;
    bool noSign;
    // 0 means the key is swallowed; otherwise the key comes back as it was pressed.
    int expectKey;
    // Set apart from the key because both apply at once: the thirteenth digit is accepted and a
    // point is to follow it.
    bool expectPoint;
  };
  // The full length is 16 characters: 13 digits, the point and two decimals. The limit on decimals
  // depends on the cursor, so 12.34 refuses a digit at its end but takes one at position 1.
  const std::vector<Case> cases = {
      {"", 0, 0, '5', false, '5', false},
      {"123456789012", 12, 0, '3', false, '3', true},        // the thirteenth digit brings the point
      {"1234567890123.45", 16, 0, '6', false, 0, false},     // full length
      {"12.34", 5, 0, '5', false, 0, false},                 // a third decimal
      {"12.34", 1, 0, '5', false, '5', false},               // a digit in the integer part
      {"12.34", 5, 2, '5', false, '5', false},               // replaces a selection
      {"12.3", 4, 0, '4', false, '4', false},
      {"12", 2, 0, '.', false, '.', false},
      {"12.3", 4, 0, '.', false, 0, false},                  // one point only
      {"12", 0, 0, '-', false, '-', false},
      {"12", 1, 0, '-', false, 0, false},                    // a sign only at the start
      {"-12", 0, 0, '+', false, 0, false},                   // one sign only
      {"12", 0, 0, '-', true, 0, false},                     // signs not allowed
      {"12", 2, 0, 'a', false, 0, false},
      {"1234567890123.45", 16, 0, 8, false, 8, false},       // Backspace always
      {"12", 2, 0, 13, false, 13, false},                    // Enter
  };
  for (const Case& k : cases) {
    // BoxState takes the selection before the cursor, the reverse of the order in Case. Both are
    // int, so swapping them would still compile.
    const BoxState box{QString::fromLatin1(k.text), k.selection, k.cursor};
    const MoneyKey r = MoneyKeyPress(k.key, box, k.noSign);
    // Printed as a number because Backspace and Enter have no visible character.
    EXPECT_EQ(r.key, k.expectKey) << k.text << " key " << int(k.key);
    EXPECT_EQ(r.appendPoint, k.expectPoint) << k.text << " key " << int(k.key);
  }
}

}  // namespace
