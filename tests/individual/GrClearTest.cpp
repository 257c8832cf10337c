// The clearing passes over one person's lines, the automatic clearing run
// over the database, the tick by hand, the undo and the balance check.
#include <gtest/gtest.h>

#include "GrClearFixture.h"
#include "individual/GrClear.h"
#include "individual/GrClearAuto.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"

using namespace GrClear;

namespace {

// One line of a pass case: "D100" debit, "C60" credit (yuan), optional
// "#bill", and "@p" the period of its date (default 1).
OpenLine Parse(const QString& text, qint64 id) {
  // Amounts are whole yuan: "D100 #A @3" gives debit 100, bill A, period 3. A part with another
  // first letter is silently ignored, so a typo in a case shows up as a missing value.
  OpenLine l;
  l.id = id;
  l.period = 1;
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QChar c = part.front();
    const QString rest = part.mid(1);
    if (c == QLatin1Char('D'))
      l.debit = Money::FromYuan(rest.toLongLong());
    else if (c == QLatin1Char('C'))
      l.credit = Money::FromYuan(rest.toLongLong());
    else if (c == QLatin1Char('#'))
      l.bill = rest;
    else if (c == QLatin1Char('@'))
      l.period = rest.toInt();
  }
  // The date comes from the id and not from the period, so "@0" still gets a date in January 2025.
  // Marks depend on l.period; the date just keeps the lines in the order they are written.
  l.date = QDate(2025, 1, 1).addDays(id);  // ids in date order
  return l;
}

struct PassCase {
  const char* name;
  ClearPass pass;
  std::vector<const char*> lines;
  const char* marks;  // mark of each line after the pass, space separated
  int cleared;
};

// The pass marks the vector in place and returns its count. The marks are read back in the
// vector's order after the pass, so the expected text relies on the pass leaving the lines in
// their input order.
QString RunPass(const PassCase& c, int* cleared) {
  std::vector<OpenLine> lines;
  for (size_t i = 0; i < c.lines.size(); ++i)
    lines.push_back(Parse(QString::fromUtf8(c.lines[i]), qint64(i)));
  *cleared = c.pass(lines);
  QStringList out;
  for (const OpenLine& l : lines) out << QString::number(l.mark);
  return out.join(QLatin1Char(' '));
}

}  // namespace

TEST(GrClearPasses, EachPassClearsWhatItShouldAndLeavesTheRest) {
  const std::vector<PassCase> cases = {
      {"bill group balanced, latest period", &ClearByBill, {"D100 #A @3", "C100 #A @5"}, "5 5", 2},
      {"bill group unbalanced stays open", &ClearByBill, {"D100 #A", "C90 #A"}, "0 0", 0},
      {"bill groups apart; unbilled untouched",
       &ClearByBill,
       {"D50 #A @2", "D70 #B", "C50 #A @4", "C70", "C30 #B"},
       "4 0 4 0 0",
       2},
      {"bill group outside the year marks 1", &ClearByBill, {"D20 #X @0", "C20 #X @0"}, "1 1", 2},
      // Unlike the partners' key groups, a bill group of no amount clears.
      {"bill group of no amount clears", &ClearByBill, {"D0 #Z @2", "C0 #Z @3"}, "3 3", 2},
      {"equal amounts pair one to one, each line once",
       &ClearOneToOne,
       {"C100 @2", "C100 @3", "D100 @6", "D100 @7"},
       "6 7 6 7",
       4},
      {"a billed line takes no part in pairing", &ClearOneToOne, {"D100 #A", "C100"}, "0 0", 0},
      {"amounts that differ do not pair", &ClearOneToOne, {"D100", "C99"}, "0 0", 0},
      {"three debits, one credit: first debit pairs",
       &ClearOneToOne,
       {"D40 @1", "D40 @2", "C40 @3", "D40"},
       "3 0 3 0",
       2},
      {"run back to zero clears with its latest period",
       &ClearRunningTotal,
       {"D100 @1", "C60 @2", "C40 @4"},
       "4 4 4",
       3},
      {"two runs, the open tail stays",
       &ClearRunningTotal,
       {"D10 @1", "C10 @2", "D30 @3", "C20 @5", "C10 @6", "D5 @7"},
       "2 2 6 6 6 0",
       5},
      {"a run that never returns to zero stays open", &ClearRunningTotal, {"D100", "C60"}, "0 0", 0},
      {"billed lines are skipped by the running total",
       &ClearRunningTotal,
       {"D100", "C100 #A", "C100"},
       "1 0 1",
       2},
      {"run outside the year marks 1", &ClearRunningTotal, {"D8 @0", "C8 @0"}, "1 1", 2},
  };
  for (const PassCase& c : cases) {
    int cleared = -1;
    // RunPass fills cleared, so this check has to stand before the one on the count.
    EXPECT_EQ(RunPass(c, &cleared), QString::fromUtf8(c.marks)) << c.name;
    EXPECT_EQ(cleared, c.cleared) << c.name;
  }
}

TEST(GrClearPasses, LaterPassesSeeTheMarksOfEarlierOnes) {
  // 逐笔 pairs D100/C100; 全额 then sees D30, C30 alone.
  std::vector<OpenLine> lines;
  // The pairs are 100 in periods 1 and 3 and 30 in periods 2 and 4, giving marks 3 and 4. Were
  // marks ignored, 100 + 30 - 100 - 30 would also come back to zero and the running total would
  // clear four lines again; the expected 0 shows it skips them.
  const char* texts[] = {"D100 @1", "D30 @2", "C100 @3", "C30 @4"};
  for (int i = 0; i < 4; ++i) lines.push_back(Parse(QString::fromUtf8(texts[i]), i));
  EXPECT_EQ(ClearOneToOne(lines), 4);  // both pairs: equal amounts
  EXPECT_EQ(ClearRunningTotal(lines), 0);
  EXPECT_EQ(lines[0].mark, 3);
  EXPECT_EQ(lines[1].mark, 4);
}

TEST(GrClearMarks, TextsAndValues) {
  // One number holds both kinds of mark: 1 to 12 is an automatic mark with its period, shown as a
  // circle, and from 13 on a hand mark, shown as Y. A hand mark is 12 plus the period, so period 7
  // gives 19; period 0 counts as 1 and gives 13.
  EXPECT_EQ(MarkText(0), QString());
  EXPECT_EQ(MarkText(1), QStringLiteral("○"));
  EXPECT_EQ(MarkText(12), QStringLiteral("○"));
  EXPECT_EQ(MarkText(13), QStringLiteral("Y"));
  EXPECT_EQ(ManualMark(0), 13);
  EXPECT_EQ(ManualMark(7), 19);
  EXPECT_EQ(AutoMark(0), 1);
  // The number is padded to four digits. Without a type the dash goes as well, and with a null
  // number just the type remains.
  EXPECT_EQ(VoucherText(QStringLiteral("付"), 5), QStringLiteral("付-0005"));
  EXPECT_EQ(VoucherText(QString(), 5), QStringLiteral("0005"));
  EXPECT_EQ(VoucherText(QStringLiteral("付"), QVariant()), QStringLiteral("付"));
}

// Gives the parameterised tests a suite name of their own, which the instantiation at the end
// refers to.
class GrClearDbTest : public GrClearFixture {};

TEST_P(GrClearDbTest, AutomaticClearingWritesEachPassesMarksPerPerson) {
  // 张三: a bill group (periods 3 and 5), a pair, a run back to zero, a
  // later-period line of a balanced bill, an unbalanced bill, an earlier
  // hand mark, an unposted and a line in error.
  const qint64 b1 = Line({.period = 3, .debitFen = 10000, .bill = "P01"});
  const qint64 b2 = Line({.period = 5, .creditFen = 10000, .bill = "P01"});
  const qint64 b3 = Line({.period = 9, .creditFen = 500, .bill = "P02"});
  const qint64 b4 = Line({.period = 2, .debitFen = 500, .bill = "P02"});
  // Bill P03 is 1000 fen short of balance. As its lines carry a bill, the pairing and running
  // total passes leave them alone too, so both stay open.
  const qint64 u1 = Line({.period = 2, .debitFen = 7000, .bill = "P03"});
  const qint64 u2 = Line({.period = 2, .creditFen = 6000, .bill = "P03"});
  // The credit comes before its debit; pairing goes by amount and not by which side is first. The
  // later period, 4, becomes the mark of both.
  const qint64 p1 = Line({.period = 2, .creditFen = 2500});
  const qint64 p2 = Line({.period = 4, .debitFen = 2500});
  // 10000 - 6000 - 4000 reaches zero in period 4, so all three lines get mark 4. The amounts are
  // chosen so that no two of them pair. The run closes only because the 2500 pair, dated in
  // between, was cleared by an earlier pass or nets to nothing.
  const qint64 r1 = Line({.period = 1, .day = 2, .debitFen = 10000});
  const qint64 r2 = Line({.period = 2, .day = 3, .creditFen = 6000});
  const qint64 r3 = Line({.period = 4, .day = 4, .creditFen = 4000});
  // Mark 15 is a hand mark of period 3 (12 + 3). The credit of 800 that follows would pair with
  // this line if marked lines were read as open.
  const qint64 m1 = Line({.period = 3, .debitFen = 800, .mark = 15});
  const qint64 m2 = Line({.period = 5, .creditFen = 800});
  // This debit and the next credit are both 900 in period 3. They would pair with mark 3 if
  // unposted lines and lines in error were let in.
  const qint64 n1 = Line({.period = 3, .debitFen = 900, .ibook = 0});
  const qint64 n2 = Line({.period = 3, .creditFen = 900, .iflag = 2});
  const qint64 late = Line({.period = 8, .creditFen = 100});
  // 李四: opening lines of the year before and one pair.
  const qint64 o1 = Line({.period = 0, .debitFen = 3000, .person = "002"});
  const qint64 o2 = Line({.period = 0, .day = 20, .creditFen = 3000, .person = "002"});
  // Lies within the cut-off of 6 but has no counterpart, so it shows that an open line beside a
  // cleared pair stays open.
  const qint64 o3 = Line({.period = 6, .debitFen = 100, .person = "002"});

  RecordingReporter reporter;
  // The cut-off is period 6, which shuts out the lines of periods 8 and 9.
  const AutoResult r = AutoClear(Env(), ClearScope::Individual(), IndividualPasses(), 6, reporter);
  ASSERT_TRUE(r.ran);
  EXPECT_TRUE(r.complete) << r.error.toStdString();
  EXPECT_TRUE(reporter.said.isEmpty());

  EXPECT_EQ(MarkOf(b1), 5);
  EXPECT_EQ(MarkOf(b2), 5);
  EXPECT_EQ(MarkOf(b3), 0);  // period 9 is after the cut-off: P02 is not balanced up to 6
  EXPECT_EQ(MarkOf(b4), 0);
  EXPECT_EQ(MarkOf(u1), 0);
  EXPECT_EQ(MarkOf(u2), 0);
  EXPECT_EQ(MarkOf(p1), 4);
  EXPECT_EQ(MarkOf(p2), 4);
  EXPECT_EQ(MarkOf(r1), 4);
  EXPECT_EQ(MarkOf(r2), 4);
  EXPECT_EQ(MarkOf(r3), 4);
  EXPECT_EQ(MarkOf(m1), 15);  // the hand mark stays, its partner finds no one
  EXPECT_EQ(MarkOf(m2), 0);
  EXPECT_EQ(MarkOf(n1), 0);
  EXPECT_EQ(MarkOf(n2), 0);
  EXPECT_EQ(MarkOf(late), 0);
  EXPECT_EQ(MarkOf(o1), 1);
  EXPECT_EQ(MarkOf(o2), 1);
  EXPECT_EQ(MarkOf(o3), 0);

  // One row for each department and person, 001 before 002.
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].keys, (QStringList{QStringLiteral("01"), QStringLiteral("001")}));
  // One count per pass, in the order bill, pair, running total: the two P01 lines, the 2500 pair
  // and the run of three.
  EXPECT_EQ(r.rows[0].cleared, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(r.rows[1].keys, (QStringList{QStringLiteral("02"), QStringLiteral("002")}));
  // The two opening lines have no bill and equal amounts, so the second pass takes them and the
  // third finds nothing left to clear.
  EXPECT_EQ(r.rows[1].cleared, (std::vector<int>{0, 2, 0}));
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("122101")));
}

TEST_P(GrClearDbTest, ForeignCurrencyAccountClearsOnForeignAmounts) {
  // Home amounts differ, foreign amounts agree; a line without a foreign
  // amount takes no part.
  const qint64 f1 = Line({.code = "122103", .debitFen = 71000, .fgnFen = 10000});
  const qint64 f2 = Line({.code = "122103", .period = 2, .creditFen = 72000, .fgnFen = 10000});
  const qint64 f3 = Line({.code = "122103", .period = 2, .creditFen = 500});
  RecordingReporter reporter;
  AutoClear(Env(), ClearScope::Individual(), IndividualPasses(), 12, reporter);
  EXPECT_EQ(MarkOf(f1), 2);
  EXPECT_EQ(MarkOf(f2), 2);
  EXPECT_EQ(MarkOf(f3), 0);
}

TEST_P(GrClearDbTest, NothingOpenSaysSoAndWritesNothing) {
  // The single line is already marked, so there is nothing open to work on. The run then reports
  // ran as false and says why in one message.
  Line({.debitFen = 100, .mark = 3});
  RecordingReporter reporter;
  const AutoResult r = AutoClear(Env(), ClearScope::Individual(), IndividualPasses(), 12, reporter);
  EXPECT_FALSE(r.ran);
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].text, QStringLiteral("无个人往来发生，无法进行两清！"));
}

TEST_P(GrClearDbTest, AnAccountHeldByAnotherStationIsSkippedAndItsLockLeftAlone) {
  // Both accounts hold a pair that would clear. The held one must stay at 0 while the other still
  // gets its marks, so one lock does not stop the whole run.
  const qint64 a = Line({.debitFen = 100});
  const qint64 b = Line({.creditFen = 100});
  const qint64 f1 = Line({.code = "122103", .debitFen = 700, .fgnFen = 100});
  const qint64 f2 = Line({.code = "122103", .creditFen = 700, .fgnFen = 100});
  // The lock must be taken before the run starts, and by the second environment, since the test is
  // about a lock that Env() does not own.
  ASSERT_TRUE(Second().LockKm(QStringLiteral("122101"), -1, QStringLiteral("GL1004")));
  RecordingReporter reporter;
  const AutoResult r = AutoClear(Env(), ClearScope::Individual(), IndividualPasses(), 12, reporter);
  EXPECT_EQ(r.heldAccounts, QStringList{QStringLiteral("122101")});
  EXPECT_EQ(MarkOf(a), 0);
  EXPECT_EQ(MarkOf(b), 0);
  EXPECT_EQ(MarkOf(f1), 1);
  EXPECT_EQ(MarkOf(f2), 1);
  // The run may give back just the locks it took itself; releasing this one would open the account
  // while the other station is still at work.
  EXPECT_TRUE(Second().HoldsKm(QStringLiteral("122101")));
}

TEST_P(GrClearDbTest, AFailedWriteLeavesTheAccountUnclearedAndGivesItsLockBack) {
  // Gives two passes something to write, a bill group and an unbilled pair, so marks left behind
  // by either would show in Marks().
  Line({.debitFen = 100, .bill = "Z"});
  Line({.creditFen = 100, .bill = "Z"});
  Line({.debitFen = 300});
  Line({.creditFen = 300});
  const QString before = Marks();
  // Set after the inserts and after the snapshot. The text passed here has to turn up again in the
  // message to the user, which is checked below.
  RefuseUpdates(conn(), QStringLiteral("GL_accvouch"), QStringLiteral("磁盘已满"));
  RecordingReporter reporter;
  const AutoResult r = AutoClear(Env(), ClearScope::Individual(), IndividualPasses(), 12, reporter);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(Marks(), before);
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_TRUE(reporter.said[0].text.startsWith(QStringLiteral("科目[122101]自动勾对失败")))
      << reporter.said[0].text.toStdString();
  EXPECT_TRUE(reporter.said[0].text.contains(QStringLiteral("磁盘已满")))
      << reporter.said[0].text.toStdString();
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("122101")));
  // Asks from the other side as well: the second station can take the account, so the lock is
  // really free and not merely forgotten by Env().
  EXPECT_TRUE(Second().LockKm(QStringLiteral("122101"), -1, QStringLiteral("GL1004")));
}

// Undoing to month 4 must touch marks 4 to 12 and 16 upward. The earlier marks 3, 3, 15 and 13 all
// fall outside, so everything it reopens was set by the clearing run in between, and the snapshots
// can match exactly.
TEST_P(GrClearDbTest, UndoToAMonthRestoresTheMarksBeforeAClearingOfThatMonthOnExactly) {
  // Cleared before: a pair of month 3 (mark 3), hand marks of months 1 and 3.
  Line({.period = 2, .debitFen = 100, .mark = 3});
  Line({.period = 3, .creditFen = 100, .mark = 3});
  Line({.period = 3, .debitFen = 100, .mark = 15});
  Line({.period = 1, .debitFen = 200, .person = "002", .mark = 13});
  // Open: a run of months 4 and 5, and a foreign pair of month 6.
  const qint64 e = Line({.period = 4, .debitFen = 500});
  Line({.period = 5, .creditFen = 300});
  Line({.period = 5, .creditFen = 200});
  Line({.code = "122103", .period = 6, .debitFen = 70, .fgnFen = 10});
  Line({.code = "122103", .period = 6, .creditFen = 71, .fgnFen = 10});
  const QString before = Marks();
  RecordingReporter reporter;
  AutoClear(Env(), ClearScope::Individual(), IndividualPasses(), 12, reporter);
  // The line is of period 4, but the run 500 - 300 - 200 closes in period 5, and the mark follows
  // the closing period.
  EXPECT_EQ(MarkOf(e), 5);
  // Guards the comparison below: had the run cleared nothing, equal snapshots would prove nothing
  // about the undo.
  EXPECT_NE(Marks(), before);

  // The count spans both accounts: three lines of the run with mark 5 and the foreign pair with
  // mark 6.
  EXPECT_EQ(UndoToMonth(Env(), ClearScope::Individual(), 4, reporter), 5);
  EXPECT_EQ(Marks(), before);
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("122101")));
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("122103")));
}

TEST_P(GrClearDbTest, UndoToAMonthReopensAutomaticAndHandMarksOfThatMonthOn) {
  struct Case {
    int mark;
    bool reopened;
  };
  // The edges of both ranges for month 4: automatic marks 3 and 4, then 12, and hand marks 13, 15
  // and 16 (12 + 4), then 24. A plain "mark >= 4" would wrongly reopen 13 and 15.
  const std::vector<Case> cases = {{1, false},  {3, false},  {4, true},  {12, true},
                                   {13, false}, {15, false}, {16, true}, {24, true}};
  std::vector<qint64> ids;
  for (const Case& c : cases) ids.push_back(Line({.debitFen = 100, .mark = c.mark}));
  RecordingReporter reporter;
  EXPECT_EQ(UndoToMonth(Env(), ClearScope::Individual(), 4, reporter), 4);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(MarkOf(ids[i]), cases[i].reopened ? 0 : cases[i].mark) << "mark " << cases[i].mark;
  // Four and not eight, because the lines reopened by the first undo carry no mark any more. Marks
  // 1, 3, 13 and 15 remain, and month 1 covers them all.
  EXPECT_EQ(UndoToMonth(Env(), ClearScope::Individual(), 1, reporter), 4);
  EXPECT_EQ(
      conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson IS NOT NULL")).toInt(),
      0);
}

TEST_P(GrClearDbTest, UndoRefusesWhileAnotherStationClearsAnAccount) {
  Line({.period = 5, .debitFen = 100, .mark = 5});
  const QString before = Marks();
  // The held account has no marked line; the one to undo is on 122101. The undo still refuses as a
  // whole, returning -1 to set a refusal apart from a count of 0.
  ASSERT_TRUE(Second().LockKm(QStringLiteral("122103"), -1, QStringLiteral("GL1004")));
  RecordingReporter reporter;
  EXPECT_EQ(UndoToMonth(Env(), ClearScope::Individual(), 1, reporter), -1);
  EXPECT_EQ(Marks(), before);
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].text, QStringLiteral("科目[122103 外币借款]正在被其他用户使用，不能反两清！"));
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("122101")));  // the lock taken before is given back
  EXPECT_TRUE(Second().HoldsKm(QStringLiteral("122103")));
}

TEST_P(GrClearDbTest, TickByHandMarksWithTheLinesPeriodAndUntickReopensThatLineAlone) {
  const qint64 open7 = Line({.period = 7, .debitFen = 100});
  const qint64 open0 = Line({.period = 0, .debitFen = 100});
  // These two stand for an automatically cleared pair. Unticking the first must leave the second
  // at 2, though the pair no longer balances.
  const qint64 auto1 = Line({.period = 2, .debitFen = 100, .mark = 2});
  const qint64 auto2 = Line({.period = 2, .creditFen = 100, .mark = 2});
  const ClearScope scope = ClearScope::Individual();
  // The mark comes from the line's own period, 12 + 7 = 19, and not from the date of the
  // environment, which is in March.
  EXPECT_EQ(ToggleMark(Env(), scope, QStringLiteral("122101"), open7).mark, 19);
  EXPECT_EQ(ToggleMark(Env(), scope, QStringLiteral("122101"), open0).mark, 13);
  const TickResult untick = ToggleMark(Env(), scope, QStringLiteral("122101"), auto1);
  EXPECT_TRUE(untick.done);
  EXPECT_EQ(untick.mark, 0);
  EXPECT_EQ(MarkOf(open7), 19);
  EXPECT_EQ(MarkOf(open0), 13);
  EXPECT_EQ(MarkOf(auto1), 0);
  EXPECT_EQ(MarkOf(auto2), 2);
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("122101")));

  ASSERT_TRUE(Second().LockKm(QStringLiteral("122101"), -1, QStringLiteral("GL1004")));
  // With the account held elsewhere the tick is refused before the mark changes, so the line keeps
  // its 2.
  const TickResult refused = ToggleMark(Env(), scope, QStringLiteral("122101"), auto2);
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(MarkOf(auto2), 2);
  EXPECT_TRUE(Second().HoldsKm(QStringLiteral("122101")));
}

TEST_P(GrClearDbTest, TheListShowsPostedLinesUpToTheMonthWithTheirMarks) {
  // Six lines, of which two belong in the list. The others drop out in turn as unposted, in error,
  // past month 2, and of another person.
  Line({.period = 1, .day = 5, .debitFen = 123456, .bill = "B9", .digest = "差旅借款"});
  Line({.period = 2, .day = 6, .creditFen = 20000, .mark = 14, .sign = "收"});
  Line({.period = 2, .day = 7, .creditFen = 100, .ibook = 0});
  Line({.period = 2, .day = 8, .creditFen = 100, .iflag = 2});
  Line({.period = 3, .day = 8, .creditFen = 100});
  Line({.period = 1, .day = 8, .creditFen = 100, .person = "002"});
  // Account, then department and person as keys, the last month to show, and whether cleared lines
  // are included.
  ListQuery q{QStringLiteral("122101"), {QStringLiteral("01"), QStringLiteral("001")}, 2, true};
  auto rows = LoadLines(Env(), ClearScope::Individual(), q);
  QStringList text;
  for (const ClearLine& l : rows)
    text << QStringLiteral("%1|%2|%3|%4|%5|%6")
                .arg(l.date.toString(QStringLiteral("yyyy.MM.dd")), l.voucher, l.digest,
                     l.md.Format(2, true, true), l.mc.Format(2, true, true), MarkText(l.mark));
  // The bill is joined to the digest with an underscore and a zero amount prints as nothing. Both
  // numbers are 0001 because each type counts for itself within its period. The year comes from
  // TestAccountSet::kYear.
  EXPECT_EQ(text.join(QLatin1Char('\n')), QStringLiteral("2025.01.05|付-0001|差旅借款_B9|1,234.56||\n"
                                                         "2025.02.06|收-0001|借款||200.00|Y"));
  // Sums the marked lines alone: the open debit of 1,234.56 is left out, so debit is zero against
  // a credit of 200 and the check does not balance.
  const CheckSums sums = CheckMarked(rows, false);
  EXPECT_EQ(sums.debit, Money());
  EXPECT_EQ(sums.credit, Money::FromYuan(200));
  EXPECT_FALSE(sums.Balanced());

  q.showCleared = false;
  // Leaves the open line of period 1; the one with hand mark 14 is now hidden.
  EXPECT_EQ(LoadLines(Env(), ClearScope::Individual(), q).size(), 1u);
}

// Runs each TEST_P above once per engine; SetUp reads the engine through GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, GrClearDbTest, kTestEngines, TestEngineName);
