// Automatic matching, hand marks, undo and the balance check of the bank
// reconciliation, on the real tables of both engines.
#include <QStringList>

#include "BankLinesFixture.h"
#include "cashier/Match.h"
#include "cashier/YhPubMod.h"
#include "outside/DbRecordset.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

using BankMatch::Options;

// Drives the bank reconciliation on real tables: each case stores journal and statement lines,
// runs a BankMatch function and reads the marks back from the rows. A mark of 0 is an open line, 1
// to 12 the month of an automatic match, and 13 to 24 the month plus twelve of a match by hand.
// Automatic matching pairs single lines first and then groups that share a ticket. Undo, the
// balance check and the window's list all work from these marks, so a change in their numbering
// touches every test here.
class MatchTest : public BankLinesTest {};

// Left out, the cut-off is an invalid date, which means no last day for the lines.
Options Opt(bool dates, int days, bool settle, bool ticket, QDate cutOff = {}) {
  Options o;
  o.dateWindow = dates;
  o.days = days;
  o.sameSettle = settle;
  o.sameTicket = ticket;
  o.cutOff = cutOff;
  return o;
}

TEST_P(MatchTest, AutomaticMatchingPairsLinesByTheChosenRules) {
  // With the three rules off, only the amount and the side decide whether two lines pair.
  const Options all = Opt(true, 12, true, true), amountsOnly = Opt(false, 0, false, false);
  struct Case {
    const char* what;
    bool debitDirection;
    Options opt;
    std::vector<J> journal;
    std::vector<S> statement;
    // Marks stand in the order the lines are listed in the case: "0 3|0 3" says that the first
    // line on each side stayed open and the second ones were paired in March.
    QString marks;  // journal marks, "|", statement marks
  };
  // In a debit direction a journal debit meets a statement debit; in a credit direction it meets a
  // statement credit. Day counts are inclusive: 1 to 13 March is 12 days and passes, 1 to 14 March
  // is 13 and fails. Groups need equal sums, such as 300 + 150 + 50 against 420 + 80, and there
  // the line of 2 April still gets mark 3.
  const std::vector<Case> cases = {
      {"same side, same day, debit direction", true, all,
       {{.date = D(3, 5), .debit = 100, .ticket = "A1", .settle = "202"}},
       {{.date = D(3, 5), .debit = true, .amount = 100, .ticket = "A1", .settle = "202"}}, "3|3"},
      {"a credit direction pairs a journal debit with a statement credit only", false, amountsOnly,
       {{.date = D(3, 5), .debit = 100}, {.date = D(3, 6), .debit = 70}},
       {{.date = D(3, 5), .debit = true, .amount = 100}, {.date = D(3, 6), .debit = false, .amount = 70}}, "0 3|0 3"},
      {"13 days apart fail a 12-day window, 12 days pass", true, Opt(true, 12, false, false),
       {{.date = D(3, 1), .debit = 100}, {.date = D(3, 1), .credit = 60}},
       {{.date = D(3, 14), .debit = true, .amount = 100}, {.date = D(3, 13), .debit = false, .amount = 60}}, "0 3|0 3"},
      {"without the date option any dates pair; the later date gives the period", true, amountsOnly,
       {{.date = D(1, 20), .debit = 100}}, {{.date = D(4, 2), .debit = true, .amount = 100}}, "4|4"},
      {"a different settlement style fails only with its option", true, Opt(false, 0, true, false),
       {{.date = D(3, 5), .debit = 100, .settle = "202"}, {.date = D(3, 5), .debit = 80, .settle = "1"}},
       {{.date = D(3, 5), .debit = true, .amount = 100, .settle = "201"},
        {.date = D(3, 5), .debit = true, .amount = 80, .settle = "1"}}, "0 3|0 3"},
      {"tickets compare trimmed on the statement side and ignore letter case", true, Opt(false, 0, false, true),
       {{.date = D(3, 5), .debit = 100, .ticket = "ab12"}}, {{.date = D(3, 5), .debit = true, .amount = 100, .ticket = " AB12 "}},
       "3|3"},
      {"a journal line without ticket meets a blank statement ticket, not another ticket", true,
       Opt(false, 0, false, true),
       {{.date = D(3, 5), .debit = 100}, {.date = D(3, 5), .debit = 90}},
       {{.date = D(3, 6), .debit = true, .amount = 100, .ticket = "  "},
        {.date = D(3, 6), .debit = true, .amount = 90, .ticket = "X9"}}, "3 0|3 0"},
      {"lines after the cut-off stay open", true, Opt(false, 0, false, false, D(3, 15)),
       {{.date = D(3, 10), .debit = 100}, {.date = D(3, 20), .debit = 50}},
       {{.date = D(3, 10), .debit = true, .amount = 100}, {.date = D(3, 20), .debit = true, .amount = 50}}, "3 0|3 0"},
      {"many-to-many by ticket after the one-to-one pass", true, all,
       {{.date = D(2, 27), .debit = 300, .ticket = "A12", .settle = "202"},
        {.date = D(3, 2), .debit = 200, .ticket = "A12", .settle = "202"}},
       {{.date = D(3, 3), .debit = true, .amount = 500, .ticket = "A12", .settle = "202"}}, "3 3|3"},
      {"many-to-many with a credit statement: journal credits meet statement debits, marked by the earliest "
       "dates",
       false, Opt(true, 12, false, true),
       {{.date = D(3, 1), .credit = 300, .ticket = "T1"},
        {.date = D(3, 2), .credit = 150, .ticket = "T1"},
        {.date = D(4, 2), .credit = 50, .ticket = "T1"}},
       {{.date = D(3, 3), .debit = true, .amount = 420, .ticket = "T1"},
        {.date = D(3, 3), .debit = true, .amount = 80, .ticket = "T1"}},
       "3 3 3|3 3"},
      {"a later date outside the year's periods marks 1", true, amountsOnly,
       {{.date = D(12, 31), .debit = 100}}, {{.date = QDate(TestAccountSet::kYear + 1, 1, 3), .debit = true, .amount = 100}},
       "1|1"},
      // All keys equal and yet the pair fails: the walk moves on instead of
      // stopping there, and the next pair still matches.
      {"equal keys that fail a negative day count", true, Opt(true, -1, false, false),
       {{.date = D(3, 5), .debit = 100}}, {{.date = D(3, 5), .debit = true, .amount = 100}}, "0|0"},
      {"equal keys that fail on blanks after a journal ticket", true, Opt(false, 0, false, true),
       {{.date = D(3, 5), .debit = 100, .ticket = "A1 "}, {.date = D(3, 5), .debit = 50, .ticket = "B2"}},
       {{.date = D(3, 5), .debit = true, .amount = 100, .ticket = "A1"},
        {.date = D(3, 5), .debit = true, .amount = 50, .ticket = "B2"}}, "0 3|0 3"},
  };
  for (const Case& c : cases) {
    // All cases share one account and its tables; lines left open by one case could pair with
    // those of the next.
    ClearLines();
    // Must come before AutoMatch, since the direction decides which statement side a journal debit
    // may meet.
    SetDirection(QString::fromLatin1(kBank), c.debitDirection);
    std::vector<qint64> js, ss;
    // The keys are kept in the order of insertion, so the marks can be read line by line whatever
    // order the matching takes.
    for (const J& j : c.journal) js.push_back(Journal(j));
    for (const S& s : c.statement) ss.push_back(Statement(s));
    BankMatch::AutoMatch(env(), Account(), c.opt);
    QStringList jm, sm;
    for (qint64 id : js) jm << QString::number(JournalMark(id));
    for (qint64 id : ss) sm << QString::number(StatementMark(id));
    EXPECT_EQ(jm.join(' ') + '|' + sm.join(' '), c.marks) << c.what;
  }
}

TEST_P(MatchTest, ALineMatchedBeforeIsNeverMatchedAgain) {
  // A hand-matched journal debit of 100 and an open one; two open statement
  // debits of 100: only one new pair, and the hand mark stays as it was.
  const qint64 hand = Journal({.date = D(3, 5), .debit = 100});
  // 15 is a hand mark of March, 3 + 12. It is written directly, so that the line is already
  // matched before the first run.
  conn().Execute("UPDATE GL_accvouch SET iflagbank=15 WHERE i_id=?", {hand});
  const qint64 open = Journal({.date = D(3, 6), .debit = 100});
  const qint64 s1 = Statement({.date = D(3, 5), .debit = true, .amount = 100});
  const qint64 s2 = Statement({.date = D(3, 7), .debit = true, .amount = 100});
  // s1 and s2 both lie one day from the open line and have the same amount, so either would fit;
  // the earlier one is expected to get the pair.
  EXPECT_EQ(BankMatch::AutoMatch(env(), Account(), Opt(true, 12, false, false)).pairs, 1);
  EXPECT_EQ((QList<int>{JournalMark(hand), JournalMark(open), StatementMark(s1), StatementMark(s2)}),
            (QList<int>{15, 3, 3, 0}));
  // A second run finds nothing left to pair.
  EXPECT_EQ(BankMatch::AutoMatch(env(), Account(), Opt(true, 12, false, false)).pairs, 0);
  EXPECT_EQ(StatementMark(s2), 0);
}

TEST_P(MatchTest, TheCutOffIsRememberedAndAnEmptyOneStoresNull) {
  Journal({.date = D(3, 5), .debit = 100});
  // There is no statement line to pair with, and the cut-off is stored all the same.
  BankMatch::AutoMatch(env(), Account(), Opt(false, 0, false, false, D(3, 31)));
  EXPECT_EQ(conn().Scalar("SELECT dEnd FROM code WHERE ccode='100201'").toDate(), D(3, 31));
  // This run has no cut-off and must wipe the 31 March left by the first one, not keep it.
  BankMatch::AutoMatch(env(), Account(), Opt(false, 0, false, false));
  EXPECT_TRUE(conn().Scalar("SELECT dEnd FROM code WHERE ccode='100201'").isNull());
}

TEST_P(MatchTest, ARunWithNoOpenLineOnOneSideAsksForNoReload) {
  Journal({.date = D(3, 5), .debit = 100});
  // One open journal line and no statement line: ran stays false. The same options give true as
  // soon as the other side has a line.
  EXPECT_FALSE(BankMatch::AutoMatch(env(), Account(), Opt(false, 0, false, false)).ran);
  Statement({.date = D(3, 5), .debit = true, .amount = 100});
  const auto r = BankMatch::AutoMatch(env(), Account(), Opt(false, 0, false, false));
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.pairs, 1);
}

TEST_P(MatchTest, ManyToManyMarksComeFromThisAccountsLinesOnly) {
  // The same ticket in January on the dollar account must not pull the
  // mark of this account's March group back to January.
  Journal({.date = D(1, 10), .debit = 1, .ticket = "T7", .code = kDollar, .debitF = 1});
  Statement({.date = D(1, 10), .debit = true, .amount = 9, .ticket = "T7", .code = kDollar});
  // 30 and 20 make up the 50 of the statement, but no single line equals it, so the one-to-one
  // pass finds nothing and the ticket group has to match them.
  const qint64 j1 = Journal({.date = D(3, 2), .debit = 30, .ticket = "T7"});
  const qint64 j2 = Journal({.date = D(3, 4), .debit = 20, .ticket = "T7"});
  const qint64 s1 = Statement({.date = D(3, 6), .debit = true, .amount = 50, .ticket = "T7"});
  const auto r = BankMatch::AutoMatch(env(), Account(), Opt(true, 12, false, true));
  EXPECT_EQ(r.groups, 1);
  EXPECT_EQ((QList<int>{JournalMark(j1), JournalMark(j2), StatementMark(s1)}), (QList<int>{3, 3, 3}));
}

TEST_P(MatchTest, AForeignAccountMatchesOnItsForeignAmounts) {
  // 700 in the books stands for 100 dollars; the pair is found only if the 100 is compared with
  // the statement.
  const qint64 j = Journal({.date = D(3, 5), .debit = 700, .code = kDollar, .debitF = 100});
  const qint64 s = Statement({.date = D(3, 5), .debit = true, .amount = 100, .code = kDollar});
  // This line has no foreign amount at all, and it is what the size check at the end expects to be
  // missing from the list.
  Journal({.date = D(3, 6), .debit = 0.001, .code = kDollar});
  BankMatch::AutoMatch(env(), Account(kDollar), Opt(false, 0, false, false));
  EXPECT_EQ(JournalMark(j), 3);
  EXPECT_EQ(StatementMark(s), 3);
  // A line whose foreign amounts are both below 0.01 is not listed.
  EXPECT_EQ(BankMatch::LoadJournal(conn(), Account(kDollar), true).size(), 1u);
}

TEST_P(MatchTest, AFailureWhileStoringMarksLeavesNoMarkAndNoCutOff) {
  const qint64 j = Journal({.date = D(3, 5), .debit = 100});
  const qint64 s = Statement({.date = D(3, 5), .debit = true, .amount = 100});
  // Set up only after the lines are stored. From here on the statement's marks cannot be written,
  // so the run fails midway.
  RefuseUpdates(conn(), QStringLiteral("rp_bankrecp"), QStringLiteral("refused"));
  // The error must reach the caller, and the journal marks and the cut-off must be undone with it:
  // a journal line marked without its statement line would upset the balance check.
  EXPECT_THROW(BankMatch::AutoMatch(env(), Account(), Opt(false, 0, false, false, D(3, 31))), DbError);
  EXPECT_EQ(JournalMark(j), 0);
  EXPECT_EQ(StatementMark(s), 0);
  EXPECT_TRUE(conn().Scalar("SELECT dEnd FROM code WHERE ccode='100201'").isNull());
}

TEST_P(MatchTest, AMissingAccountRowIsReportedAndNothingIsWritten) {
  BankMatch::Account acc = Account();
  // Only the code is changed, to one without a row; the rest of the account stays usable, so the
  // refusal comes from the missing row.
  acc.code = QStringLiteral("100299");
  try {
    BankMatch::AutoMatch(env(), acc, Opt(false, 0, false, false));
    FAIL() << "no refusal";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("科目库中找不到编码=100299 的科目。"));
  }
}

TEST_P(MatchTest, AHandMarkStoresTheLoginPeriodPlusTwelveAndTogglesBack) {
  const qint64 j = Journal({.date = D(1, 5), .debit = 100});
  const qint64 s = Statement({.date = D(1, 5), .debit = true, .amount = 100});
  // 15 is the login month, March, plus twelve. Both lines are dated in January, so the line's own
  // date plays no part.
  EXPECT_EQ(BankMatch::ToggleMark(env(), BankMatch::Side::Journal, j), 15);
  EXPECT_EQ(JournalMark(j), 15);
  EXPECT_EQ(BankMatch::ToggleMark(env(), BankMatch::Side::Journal, j), 0);
  // Read from the column itself, because the 0 returned by the toggle does not tell whether null
  // or 0 was stored.
  EXPECT_TRUE(conn().Scalar("SELECT iflagbank FROM GL_accvouch WHERE i_id=?", {j}).isNull());
  EXPECT_EQ(BankMatch::ToggleMark(env(), BankMatch::Side::Statement, s), 15);
  QString error;
  // No statement row has this key. -1 keeps the failure apart from 0, which means that a mark was
  // taken off.
  EXPECT_EQ(BankMatch::ToggleMark(env(), BankMatch::Side::Statement, s + 100, &error), -1);
  EXPECT_EQ(error, QStringLiteral("银行对账单中索引不到 id=%1 的记录").arg(s + 100));
}

TEST_P(MatchTest, UndoToAMonthClearsThatMonthOnAndKeepsEarlierAndWrittenOffMarks) {
  // Automatic and hand marks on both sides of the limit. Undoing to month 3 clears 3 and 12, and
  // also 15 and 24, which are months 3 and 12 by hand; 1, 2, 13 and 14 stay.
  const int marks[] = {1, 2, 3, 12, 13, 14, 15, 24};
  std::vector<qint64> js, ss;
  for (int m : marks) {
    js.push_back(Journal({.date = D(3, 1), .debit = 10}));
    ss.push_back(Statement({.date = D(3, 1), .debit = true, .amount = 10}));
    // Written by SQL, since ToggleMark would give every line the mark of the login month.
    conn().Execute("UPDATE GL_accvouch SET iflagbank=? WHERE i_id=?", {m, js.back()});
    conn().Execute("UPDATE rp_bankrecp SET iflag=? WHERE i_id=?", {m, ss.back()});
  }
  const qint64 gone = Journal({.date = D(3, 1), .debit = 10});
  // Mark 5 lies in the range to be cleared, but the line is written off, so it keeps its mark and
  // is not counted.
  conn().Execute("UPDATE GL_accvouch SET iflagbank=5, bdelete=1 WHERE i_id=?", {gone});
  // Four marks are cleared in the journal and four in the statement, which makes 8.
  EXPECT_EQ(BankMatch::UndoToMonth(conn(), QString::fromLatin1(kBank), 3), 8);
  QStringList jm, sm;
  for (qint64 id : js) jm << QString::number(JournalMark(id));
  for (qint64 id : ss) sm << QString::number(StatementMark(id));
  EXPECT_EQ(jm.join(' '), QStringLiteral("1 2 0 0 13 14 0 0"));
  EXPECT_EQ(sm.join(' '), QStringLiteral("1 2 0 0 13 14 0 0"));
  EXPECT_EQ(JournalMark(gone), 5);
}

TEST_P(MatchTest, TheBalanceCheckComparesTheMatchedLinesOfBothSides) {
  const qint64 j1 = Journal({.date = D(3, 1), .debit = 100});
  const qint64 j2 = Journal({.date = D(3, 2), .credit = 40});
  const qint64 s1 = Statement({.date = D(3, 1), .debit = true, .amount = 100});
  const qint64 s2 = Statement({.date = D(3, 2), .debit = false, .amount = 40});
  // Only marked lines enter the check, so all four are marked by hand before the sums are
  // compared.
  for (qint64 id : {j1, j2}) BankMatch::ToggleMark(env(), BankMatch::Side::Journal, id);
  for (qint64 id : {s1, s2}) BankMatch::ToggleMark(env(), BankMatch::Side::Statement, id);
  BankMatch::Balance b = BankMatch::CheckBalance(conn(), Account());
  EXPECT_EQ(b.journalDebit, Yuan(100));
  EXPECT_EQ(b.journalCredit, Yuan(40));
  EXPECT_EQ(b.statementIn, Yuan(100));
  EXPECT_EQ(b.statementOut, Yuan(40));
  EXPECT_TRUE(b.Balanced());
  // One more statement line marked alone tips the balance.
  const qint64 s3 = Statement({.date = D(3, 3), .debit = true, .amount = 5});
  // The statement's receipts rise to 105 while the journal's debits stay at 100.
  BankMatch::ToggleMark(env(), BankMatch::Side::Statement, s3);
  EXPECT_FALSE(BankMatch::CheckBalance(conn(), Account()).Balanced());
  // With a credit direction the statement's credits are its receipts.
  SetDirection(QString::fromLatin1(kBank), false);
  // The account is read again after the change of direction. The credit of 40 now counts as
  // receipts, and the debits of 100 and 5 as the 105 paid out.
  b = BankMatch::CheckBalance(conn(), Account());
  EXPECT_EQ(b.statementIn, Yuan(40));
  EXPECT_EQ(b.statementOut, Yuan(105));
}

TEST_P(MatchTest, TheWindowListsOpenLinesOrAllWithTheirMarks) {
  Journal({.date = D(3, 1), .debit = 100, .ticket = "A1"});
  const qint64 marked = Journal({.date = D(3, 2), .credit = 40});
  Journal({.date = D(3, 3), .debit = 5, .period = 21});  // an opening item dated after the start: not reconciled
  Journal({.date = D(4, 3), .debit = 7});
  // 16 is a hand mark of April; the list shows it as Y, while an open line shows nothing.
  conn().Execute("UPDATE GL_accvouch SET iflagbank=16 WHERE i_id=?", {marked});
  BankMatch::Account acc;
  // The window covers period 3 only, so the line of 3 April is left out of the list.
  ASSERT_TRUE(BankMatch::LoadAccount(env(), QString::fromLatin1(kBank), 3, 3, acc));
  QStringList all;
  for (const auto& l : BankMatch::LoadJournal(conn(), acc, true))
    all << l.date.toString("MM-dd") + (l.debit ? "借" : "贷") + l.amount.Format(2) + YhPubMod::MarkText(l.mark);
  EXPECT_EQ(all.join(','), QStringLiteral("03-01借100.00,03-02贷40.00Y"));
  // With false the marked line drops out too and only the 100 of 1 March remains.
  EXPECT_EQ(BankMatch::LoadJournal(conn(), acc, false).size(), 1u);
}

TEST_P(MatchTest, AnAccountIsReconciledByOneSessionAtATime) {
  // -1 takes the account's lock and 0 gives it back. The lock holds for one account, so the second
  // session is refused kBank but may take kDollar, and gets kBank once the first has let it go.
  ASSERT_TRUE(env().LockKm(QString::fromLatin1(kBank), -1, QStringLiteral("CS040703")));
  EXPECT_FALSE(second().LockKm(QString::fromLatin1(kBank), -1, QStringLiteral("CS040703")));
  EXPECT_TRUE(second().LockKm(QString::fromLatin1(kDollar), -1, QStringLiteral("CS040703")));
  env().LockKm(QString::fromLatin1(kBank), 0);
  EXPECT_TRUE(second().LockKm(QString::fromLatin1(kBank), -1, QStringLiteral("CS040703")));
}

INSTANTIATE_TEST_SUITE_P(Engines, MatchTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
