// The partner clearing: the many-to-many pass over one partner's lines, the
// four passes in order over the database, the tick on two stations, the
// undo back to a month and the result rows.
#include <gtest/gtest.h>

#include "PartnerClearFixture.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerClear.h"

using namespace partner;
using GrClear::OpenLine;

namespace {

// "D100" debit, "C60" credit (yuan), "#bill", "d:dept", "i:item", "@p" period.
OpenLine Parse(const QString& text, qint64 id) {
  OpenLine l;
  l.id = id;
  // A line without "@" belongs to January.
  l.period = 1;
  // Skipping empty parts matters: the front() calls below need at least one character. A part with
  // an unknown prefix is ignored.
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (part.startsWith(QLatin1String("d:")))
      l.dept = part.mid(2);
    else if (part.startsWith(QLatin1String("i:")))
      l.item = part.mid(2);
    else if (part.front() == QLatin1Char('D'))
      l.debit = Money::FromYuan(part.mid(1).toLongLong());
    else if (part.front() == QLatin1Char('C'))
      l.credit = Money::FromYuan(part.mid(1).toLongLong());
    else if (part.front() == QLatin1Char('#'))
      l.bill = part.mid(1);
    else if (part.front() == QLatin1Char('@'))
      l.period = part.mid(1).toInt();
  }
  // The date follows the id alone, so lines are dated in the order a case lists them: id 0 is 1
  // January, id 3 is 4 January. "@5" changes the period but leaves the date in January.
  l.date = QDate(2025, 1, 1).addDays(id);
  return l;
}

// One input for the passes with what they must leave behind. The lines belong to one partner, as
// the passes work on one partner at a time.
struct Case {
  const char* name;
  AutoOptions opts;
  std::vector<const char*> lines;
  // The expected mark of each line in listed order, separated by blanks; 0 is a line still open,
  // any other number the month it was cleared in.
  const char* marks;
  std::vector<int> cleared;  // per pass: many-to-many, 专认, 逐笔, 全额
};

// The flags choose which fields group lines in the many-to-many pass; a non-empty text restricts
// the run to that one value. The three later passes keep their default switches.
AutoOptions Keys(bool dept, bool item, bool bill, QString d = {}, QString i = {}, QString b = {}) {
  AutoOptions o;
  o.byDept = dept;
  o.byItem = item;
  o.byBill = bill;
  o.dept = d;
  o.item = i;
  o.bill = b;
  return o;
}
// Sets the switches of 专认, 逐笔 and 全额. No grouping key is chosen, so the many-to-many pass clears
// nothing in these cases.
AutoOptions Only(bool zr, bool zb, bool qe) {
  AutoOptions o;
  o.byBillPass = zr;
  o.oneToOne = zb;
  o.runningTotal = qe;
  return o;
}

}  // namespace

TEST(PartnerClearPasses, EachPassInOrderClearsWhatItShould) {
  // A cleared group takes the latest period among its lines. In the first case 60 in March and 40
  // in April settle 100 of February, so all three get 4, while the 50 of department 02 stays 0. In
  // the second, project X balances as 100 + 70 = 170 and gets 6; Y's 100 has no counterpart within
  // its own project. With the bill as key the unbilled pair of 50 is left to 逐笔, which marks it 7.
  const std::vector<Case> cases = {
      {"department group balanced across bills",
       Keys(true, false, false),
       {"D100 d:01 #A @2", "C60 d:01 #B @3", "C40 d:01 @4", "D50 d:02"},
       "4 4 4 0",
       {3, 0, 0, 0}},
      {"department and project: the project splits the group",
       Keys(true, true, false),
       {"D100 d:01 i:X", "C100 d:01 i:Y", "D70 d:01 i:X @5", "C170 d:01 i:X @6"},
       "6 0 6 6",
       {3, 0, 0, 0}},
      {"a line without the chosen key stays apart", Keys(true, false, false), {"D10", "C10 @2", "D20 d:01"}, "2 2 0",
       {0, 0, 2, 0}},
      {"bill number as key leaves unbilled lines out",
       Keys(false, false, true),
       {"D300 #A @2", "C100 #A", "C100 #A", "C100 #A @3", "D50", "C50 @7"},
       "3 3 3 3 7 7",
       {4, 0, 2, 0}},
      {"a restriction to one department",
       Keys(true, false, false, QStringLiteral("02")),
       {"D80 d:01 #Q", "C80 d:01 #R", "D90 d:02 #S", "C90 d:02 #T @2"},
       "0 0 2 2",
       {2, 0, 0, 0}},
      {"a group of zero sums is not cleared", Keys(true, false, false), {"D0 d:01", "C0 d:01"}, "0 0", {0, 0, 0, 0}},
      {"专认: three credits against one debit of the same bill",
       AutoOptions{},
       {"C100 #A", "C100 #A @2", "D300 #A @2", "C100 #A @4"},
       "4 4 4 4",
       {0, 4, 0, 0}},
      {"逐笔: one credit of 50 takes the first debit of 50",
       AutoOptions{},
       {"D50", "D50 @2", "C50 @3"},
       "3 0 3",
       {0, 0, 2, 0}},
      {"全额: two runs back to zero, billed lines apart",
       Only(false, false, true),
       {"D100", "C100 @2", "D30 @3", "C20 @3", "C10 @4", "D5 #Z"},
       "2 2 4 4 4 0",
       {0, 0, 0, 5}},
      {"全额: a run never back to zero clears nothing", Only(false, false, true), {"D100", "C60"}, "0 0", {0, 0, 0, 0}},
      {"no pass chosen", Only(false, false, false), {"D100", "C100"}, "0 0", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<OpenLine> lines;
    for (size_t i = 0; i < c.lines.size(); ++i) lines.push_back(Parse(QString::fromUtf8(c.lines[i]), qint64(i)));
    std::vector<int> counts;
    // The passes run in order over the same lines, so a later one works on what the earlier ones
    // left open. A pass that isn't chosen still has its place and counts 0, which is why every
    // case expects four counts.
    for (const GrClear::ClearPass& pass : PartnerPasses(c.opts)) counts.push_back(pass(lines));
    QStringList marks;
    for (const OpenLine& l : lines) marks << QString::number(l.mark);
    EXPECT_EQ(marks.join(QLatin1Char(' ')), QString::fromUtf8(c.marks)) << c.name;
    EXPECT_EQ(counts, c.cleared) << c.name;
  }
}

class PartnerClearDbTest : public PartnerClearFixture {};

TEST_P(PartnerClearDbTest, AutomaticClearingMarksEveryPartnerOfTheSideOnly) {
  // Customer 001: a department group, a bill group, a pair; customer 002 a
  // run; a supplier pair and an individual pair stay open in a customer run.
  const qint64 g1 = Line({.period = 2, .debitFen = 10000, .dept = "01"});
  // Shares department 01 with the line before but not its bill, so the department key clears the
  // two together, with 3 as the later month.
  const qint64 g2 = Line({.period = 3, .creditFen = 10000, .bill = "X9", .dept = "01"});
  const qint64 b1 = Line({.period = 1, .debitFen = 30000, .bill = "P1", .dept = "02"});
  const qint64 b2 = Line({.period = 4, .creditFen = 30000, .bill = "P1"});
  // No department and no bill: the pair is left for 逐笔, which clears it in month 6, the last month
  // of this run.
  const qint64 p1 = Line({.period = 5, .debitFen = 4000});
  const qint64 p2 = Line({.period = 6, .creditFen = 4000});
  // Has the amount that would settle p1, but lies after month 6 and must stay open.
  const qint64 late = Line({.period = 8, .creditFen = 4000});
  // Already ticked by hand: such marks are 12 plus the month, so 14 is February. The run must not
  // overwrite it.
  const qint64 held = Line({.period = 2, .debitFen = 500, .mark = 14});
  // 9.00 against 4.00 and 5.00: no two lines match, but the running total is back at zero in
  // March, so 全额 clears all three with 3.
  const qint64 r1 = Line({.period = 1, .debitFen = 900, .cus = "002"});
  const qint64 r2 = Line({.period = 2, .creditFen = 400, .cus = "002"});
  const qint64 r3 = Line({.period = 3, .creditFen = 500, .cus = "002"});
  // Not posted, so the run leaves it open.
  const qint64 un = Line({.period = 2, .creditFen = 500, .ibook = 0});
  const qint64 s1 = Line({.debitFen = 700, .sup = "001"});
  const qint64 s2 = Line({.creditFen = 700, .sup = "001"});
  // The home amounts differ, 710.00 against 720.00, but both lines are 100.00 in foreign currency.
  // They clear, so on this account the foreign amount decides.
  const qint64 f1 = Line({.code = "112202", .debitFen = 71000, .fgnFen = 10000});
  const qint64 f2 = Line({.code = "112202", .period = 2, .creditFen = 72000, .fgnFen = 10000});

  AutoOptions o;
  o.month = 6;
  o.byDept = true;
  RecordingReporter reporter;
  const GrClear::AutoResult r = AutoClear(Env(), Side::Customer, QStringLiteral("ZW"), o, reporter);
  ASSERT_TRUE(r.ran);
  EXPECT_TRUE(r.complete) << r.error.toStdString();
  EXPECT_EQ(MarkOf(g1), 3);
  EXPECT_EQ(MarkOf(g2), 3);
  EXPECT_EQ(MarkOf(b1), 4);  // different departments: 专认 clears the bill
  EXPECT_EQ(MarkOf(b2), 4);
  EXPECT_EQ(MarkOf(p1), 6);
  EXPECT_EQ(MarkOf(p2), 6);
  EXPECT_EQ(MarkOf(late), 0);
  EXPECT_EQ(MarkOf(held), 14);
  EXPECT_EQ(MarkOf(r1), 3);
  EXPECT_EQ(MarkOf(r2), 3);
  EXPECT_EQ(MarkOf(r3), 3);
  EXPECT_EQ(MarkOf(un), 0);
  EXPECT_EQ(MarkOf(s1), 0);
  EXPECT_EQ(MarkOf(s2), 0);
  EXPECT_EQ(MarkOf(f1), 2);
  EXPECT_EQ(MarkOf(f2), 2);

  // One row for each account and partner that had something cleared: 001 and 002 on 1122, then 001
  // on 112202.
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].code, QStringLiteral("1122"));
  EXPECT_EQ(r.rows[0].keys, QStringList{QStringLiteral("001")});
  // Counts lines, not groups, in the order of the passes: g1 and g2, b1 and b2, p1 and p2, and
  // none for 全额.
  EXPECT_EQ(r.rows[0].cleared, (std::vector<int>{2, 2, 2, 0}));
  // The cells show the account with its name and the partner's name instead of the codes, and a
  // count of 0 as an empty cell.
  EXPECT_EQ(ResultCells(Env(), Side::Customer, r.rows[0], o),
            (QStringList{QStringLiteral("1122(应收账款)"), QStringLiteral("宏远商贸"), QStringLiteral("2"),
                         QStringLiteral("2"), QString(), QStringLiteral("2"), QString(), QString()}));
  EXPECT_EQ(r.rows[1].keys, QStringList{QStringLiteral("002")});
  EXPECT_EQ(r.rows[1].cleared, (std::vector<int>{0, 0, 0, 3}));
  EXPECT_EQ(r.rows[2].code, QStringLiteral("112202"));
  // The run locks each account while it works on it and must have let go of it by the end.
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("1122")));

  // The supplier run clears the supplier pair and nothing else.
  const GrClear::AutoResult s = AutoClear(Env(), Side::Supplier, QStringLiteral("ZW"), AutoOptions{}, reporter);
  // Both supplier lines are in January, hence the mark 1.
  EXPECT_EQ(MarkOf(s1), 1);
  EXPECT_EQ(MarkOf(s2), 1);
  EXPECT_EQ(MarkOf(late), 0);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(ResultHeaders(Side::Supplier).value(1), QStringLiteral("供应商"));
}

// Two ways a run clears nothing: with no open line on the side it doesn't run at all and says so;
// with the account locked by another station it lists the account as held.
TEST_P(PartnerClearDbTest, NothingOpenAndAHeldAccount) {
  RecordingReporter reporter;
  const GrClear::AutoResult none = AutoClear(Env(), Side::Supplier, QStringLiteral("ZW"), AutoOptions{}, reporter);
  EXPECT_FALSE(none.ran);
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].text, QStringLiteral("该单位无往来发生，无法进行两清！"));

  const qint64 a = Line({.debitFen = 100});
  const qint64 b = Line({.creditFen = 100});
  // The second station takes the lock under the function the customer clearing uses, before the
  // run starts.
  ASSERT_TRUE(Second().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL1603")));
  const GrClear::AutoResult r = AutoClear(Env(), Side::Customer, QStringLiteral("ZW"), AutoOptions{}, reporter);
  EXPECT_EQ(r.heldAccounts, QStringList{QStringLiteral("1122")});
  EXPECT_EQ(MarkOf(a), 0);
  EXPECT_EQ(MarkOf(b), 0);
  // The run may release the locks it took itself, but the other station's lock has to survive it.
  EXPECT_TRUE(Second().HoldsKm(QStringLiteral("1122")));
}

// An error while taking the lock must not be read as a lock obtained. The account counts as held,
// its lines stay open, and the run still ends as complete with no rows.
TEST_P(PartnerClearDbTest, AFailedLockCallCountsAsRefused) {
  const qint64 a = Line({.debitFen = 100});
  const qint64 b = Line({.creditFen = 100});
  RefuseInserts(conn(), QStringLiteral("gl_mkmcontrol"), QStringLiteral("锁表不可用"));
  RecordingReporter reporter;
  const GrClear::AutoResult r = AutoClear(Env(), Side::Customer, QStringLiteral("ZW"), AutoOptions{}, reporter);
  EXPECT_TRUE(r.complete) << r.error.toStdString();
  EXPECT_EQ(r.heldAccounts, (QStringList{QStringLiteral("1122")}));
  EXPECT_TRUE(r.rows.empty());
  EXPECT_EQ(MarkOf(a), 0);
  EXPECT_EQ(MarkOf(b), 0);
}

TEST_P(PartnerClearDbTest, TwoStationsTickingTheSameLineClearItOnce) {
  const qint64 id = Line({.period = 7, .debitFen = 100});
  const GrClear::ClearScope scope = ClearScopeOf(Side::Customer, QStringLiteral("ZW"));
  EXPECT_EQ(scope.functionId, QStringLiteral("GL1603"));
  const GrClear::TickResult first = GrClear::SetMark(Env(), scope, QStringLiteral("1122"), id, true);
  EXPECT_TRUE(first.done);
  // A tick by hand stores 12 plus the line's period: 12 + 7 = 19. This keeps it apart from an
  // automatic mark, which is 1 to 12.
  EXPECT_EQ(first.mark, 19);
  // The second station still shows the line open and ticks it too.
  const GrClear::TickResult second = GrClear::SetMark(Second(), scope, QStringLiteral("1122"), id, true);
  // The late tick changes nothing but still answers the mark found, 19, so the caller learns what
  // the line holds now. Treating the tick as a toggle would have reopened the line.
  EXPECT_FALSE(second.done);
  EXPECT_EQ(second.mark, 19);
  EXPECT_EQ(MarkOf(id), 19);
  // Both reopen it: it opens once and stays open.
  EXPECT_TRUE(GrClear::SetMark(Env(), scope, QStringLiteral("1122"), id, false).done);
  // The same holds for reopening: the second request finds the line open and reports that nothing
  // was done.
  EXPECT_FALSE(GrClear::SetMark(Second(), scope, QStringLiteral("1122"), id, false).done);
  EXPECT_EQ(MarkOf(id), 0);
  // Each call gives the lock back; otherwise the second station could not work on the account.
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("1122")));

  // A station holding the account's lock refuses the other's tick.
  ASSERT_TRUE(Second().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL1603")));
  EXPECT_FALSE(GrClear::SetMark(Env(), scope, QStringLiteral("1122"), id, true).done);
  EXPECT_EQ(MarkOf(id), 0);
}

// Undo goes by the month in the mark, whether automatic (1 to 12) or by hand (13 to 24). From
// month 4 on, 5, 17 (May) and 24 (December) are reopened, while 3 and 15 (March) stay as they are.
TEST_P(PartnerClearDbTest, UndoFromAMonthRestoresTheMarksOfTheSideExactly) {
  const qint64 c1 = Line({.period = 2, .debitFen = 100, .mark = 3});
  const qint64 c2 = Line({.period = 3, .debitFen = 100, .mark = 15});
  const qint64 c3 = Line({.period = 5, .debitFen = 100, .mark = 5});
  const qint64 c4 = Line({.period = 5, .debitFen = 100, .mark = 17});
  // The line is from January but its mark is December's, so it is reopened: the mark decides, not
  // the line's period.
  const qint64 c5 = Line({.period = 1, .debitFen = 100, .mark = 24});
  // This supplier line and the individual line after it have a mark inside the range, but belong
  // to other sides and must keep it.
  const qint64 sup = Line({.period = 6, .debitFen = 100, .sup = "002", .mark = 6});
  const qint64 ind = Line({.code = "1221", .period = 6, .debitFen = 100, .cus = "", .mark = 6, .person = "001"});
  RecordingReporter reporter;
  EXPECT_EQ(UndoToMonth(Env(), Side::Customer, QStringLiteral("ZW"), 4, reporter), 3);
  EXPECT_EQ(MarkOf(c1), 3);
  EXPECT_EQ(MarkOf(c2), 15);
  EXPECT_EQ(MarkOf(c3), 0);
  EXPECT_EQ(MarkOf(c4), 0);
  EXPECT_EQ(MarkOf(c5), 0);
  EXPECT_EQ(MarkOf(sup), 6);
  EXPECT_EQ(MarkOf(ind), 6);

  // The marked customer lines are all on 1122; the lock is on the side's other account. One held
  // account is enough to refuse the whole undo.
  ASSERT_TRUE(Second().LockKm(QStringLiteral("112202"), -1, QStringLiteral("GL1603")));
  EXPECT_EQ(UndoToMonth(Env(), Side::Customer, QStringLiteral("ZW"), 1, reporter), -1);
  // Month 1 would have reopened this line, so the unchanged 3 shows that a refused undo changes
  // nothing. The next check shows that no lock on 1122 is left behind either.
  EXPECT_EQ(MarkOf(c1), 3);
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("1122")));
  ASSERT_FALSE(reporter.said.isEmpty());
  EXPECT_EQ(reporter.said.last().text,
            QStringLiteral("科目[112202 外币应收]正在被其他用户使用，不能反两清！"));
}

// The item beside the lines: only the lines that have it, with its code
// and name, in the list's own order.
TEST_P(PartnerClearDbTest, TheListCarriesTheItemShownBesideItsLines) {
  // Department 02 is entered before 01 on the same day, so a list sorted by department would show
  // up as a changed order.
  const qint64 a = Line(DwLine{.period = 1, .day = 5, .debitFen = 10000, .dept = QStringLiteral("02")});
  const qint64 b = Line(DwLine{.period = 1, .day = 5, .debitFen = 20000, .dept = QStringLiteral("01")});
  Line(DwLine{.period = 1, .day = 6, .creditFen = 5000});
  // 001 is a salesman in the archive and comes out as 张三. The 099 given to the next line isn't
  // there, so its code stands in for the name as well.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cname = '001' WHERE i_id = ?"), {a});
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cname = '099' WHERE i_id = ?"), {b});
  set_->withProject(QStringLiteral("01"), QStringLiteral("P1"), QStringLiteral("一号工程"));
  const qint64 c = Line(DwLine{.period = 1, .day = 8, .debitFen = 30000});
  // The class is set along with the item, because the name is looked up in that class's archive.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET citem_class = '01', citem_id = 'P1' WHERE i_id = ?"), {c});
  const struct {
    GrClear::ClearAux aux;
    const char* rows;
  } cases[] = {
      {GrClear::ClearAux::None, "::100.00,::200.00,::0.00,::300.00"},
      {GrClear::ClearAux::Dept, "02:财务部:100.00,01:行政部:200.00"},
      // An item's name comes from its class's archive.
      {GrClear::ClearAux::Item, "P1:一号工程:300.00"},
      // A salesman the archive lacks shows as the line names him.
      {GrClear::ClearAux::Salesman, "001:张三:100.00,099:099:200.00"},
  };
  // `c` is the case here and hides the line id of the same name above.
  for (const auto& c : cases) {
    GrClear::ListQuery q{QStringLiteral("1122"), {QStringLiteral("001")}, 12, false};
    q.aux = c.aux;
    QStringList out;
    // Only the debit is written out, so the credit line of 50.00 appears as "::0.00" when no item
    // is asked for. With an item chosen it drops out, as it has none.
    for (const GrClear::ClearLine& l : GrClear::LoadLines(Env(), ClearScopeOf(Side::Customer, {}), q))
      out << l.auxCode + QLatin1Char(':') + l.auxName + QLatin1Char(':') + l.md.Format(2, false);
    EXPECT_EQ(out.join(QLatin1Char(',')).toStdString(), c.rows) << static_cast<int>(c.aux);
  }
}

// Covers the database tests alone; PartnerClearPasses works on lines in memory and runs once,
// without an engine.
INSTANTIATE_TEST_SUITE_P(Engines, PartnerClearDbTest, kTestEngines, TestEngineName);
