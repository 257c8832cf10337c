// The group helpers on hand-made definitions: which sub-column takes a line
// (prefix length, side, auxiliary code, item value), the opening skip set,
// and the calculated columns worked left to right.
#include <gtest/gtest.h>

#include "ZhBuilders.h"
#include "multicol/ZhMatch.h"

using namespace basSynDL;
using namespace zhtest;

namespace {

// Grades end at 4, 6 and 8 digits, so 66020101 can be tried as itself, as 660201 and as 6602,
// while the five digits of 66020 fit no grade.
const CodeScheme kScheme = CodeScheme::Parse(QStringLiteral("4-2-2"));

// Fills only the first item value; the other entries of userDef keep their defaults. That is
// enough here, since the one group with an item, cDef "01", is matched on userDef[0].
SynLineKeys Line(const char* account, bool debit, const char* ass = "", const char* item1 = "") {
  SynLineKeys k;
  k.account = U(account);
  k.isDebit = debit;
  k.assCode = U(ass);
  k.userDef[0] = U(item1);
  return k;
}

// One line and the position in gSubCols of the sub-column expected to take it, counted from 0 as
// in the numbered list of the test.
struct FindCase {
  const char* what;
  SynLineKeys line;
  int subIdx;  // -1: no sub-column
};

// Candidates go from the longest code to the shortest, and one that fails on side, department or
// item value passes the line on. A credit line on 66020101 is refused by the debit-only 660201 and
// ends at 6602, whose balance analysis takes both sides.
TEST(ZhMatch, TheLongestCodeOnTheLinesSideWithItsItemsTakesTheLine) {
  SynDef d;
  d.ass = SynAss::Dept;
  d.gGroups = {Group(1, "费用", "6602", false, "01"), Group(2, "银行", "1002")};
  d.gSubCols = {
      Sub(1, "6602", "费用", true, false),             // 0: 余额 analysis, both sides
      Sub(1, "660201", "办公费"),                      // 1: debit only
      Sub(1, "660202", "差旅A", true, true, "", "A"),  // 2: item 1 must be A
      Sub(1, "660202", "差旅B", true, true, "", "B"),  // 3
      Sub(2, "100201", "工行一部", true, true, "D1"),  // 4: department D1 only
      Sub(2, "100201", "工行", true, true),            // 5
  };
  // No layout has run on this definition, so the column is set by hand; the check after the loop
  // expects the match to hand back this 7.
  d.gSubCols[1].iAmtCol = 7;
  const std::vector<FindCase> cases = {
      {"a debit line under 660201", Line("66020101", true), 1},
      {"a credit line under 660201 goes on to the shorter 6602", Line("66020101", false), 0},
      {"item value A", Line("660202", true, "", "A"), 2},
      {"item value B", Line("660202", true, "", "B"), 3},
      {"another item value falls to the group account", Line("660202", true, "", "C"), 0},
      {"the fixed department", Line("10020101", true, "D1"), 4},
      {"another department skips the fixed one", Line("10020101", true, "D2"), 5},
      {"outside every sub-column", Line("1001", true), -1},
      {"a credit line the debit columns refuse", Line("100201", false, "D1"), -1},
      {"a code of no grade's length", Line("66020", true), -1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto m = FindSynCol(d, kScheme, c.line, d.ass);
    // An empty result means no sub-column took the line, which the cases write as -1.
    EXPECT_EQ(m ? m->subIdx : -1, c.subIdx);
    if (m) {
      EXPECT_EQ(m->groupIdx, d.GroupIndex(d.gSubCols[m->subIdx].iGroupNum));
    }
  }
  EXPECT_EQ(FindSynCol(d, kScheme, Line("66020101", true), d.ass)->amtCol, 7);

  // Without an auxiliary kind the fixed codes are not tested; without the
  // group's item the values are not either.
  d.ass = SynAss::None;
  // With both tests off, entries of equal code differ in nothing, and the first listed wins: D2
  // goes to entry 4 although that is fixed to D1, and value B goes to entry 2, listed for A.
  d.gGroups[0].cDef.clear();
  EXPECT_EQ(FindSynCol(d, kScheme, Line("10020101", true, "D2"), d.ass)->subIdx, 4);
  EXPECT_EQ(FindSynCol(d, kScheme, Line("660202", true, "", "B"), d.ass)->subIdx, 2);
}

// skip holds the expected bSkipOpen of each entry, in the order of subs.
struct OverlapCase {
  const char* what;
  std::vector<SynSubCol> subs;
  std::vector<bool> skip;
};

// Of two overlapping entries on opposite sides the broader is marked, because its opening already
// contains the narrower one's. This holds in either order: with 550101 on debit and 5501 on
// credit, it is the second entry that is marked. Each case name speaks of its first entry.
TEST(ZhMatch, OnlyWhatTheOtherSideNarrowsStaysOutOfTheOpening) {
  const std::vector<OverlapCase> cases = {
      {"a credit column under the debit one marks the debit",
       {Sub(1, "5501", "借"), Sub(1, "550101", "贷", false)},
       {true, false}},
      {"a shorter code on the other side marks nothing",
       {Sub(1, "550101", "借"), Sub(1, "5501", "贷", false)},
       {false, true}},
      // The other side's code must begin with this one's: 5502 is no part of 5501.
      {"a longer code of another account marks nothing",
       {Sub(1, "5501", "借"), Sub(1, "550201", "贷", false)},
       {false, false}},
      {"the same code with a department on the other side",
       {Sub(1, "5501", "借"), Sub(1, "5501", "贷", false, true, "D1")},
       {true, false}},
      {"the same code and department with an item value on the other side",
       {Sub(1, "5501", "借", true, true, "D1"), Sub(1, "5501", "贷", false, true, "D1", "A")},
       {true, false}},
      // Both sides on one account bring one balance: counted twice, the
      // group's opening was double.
      {"equal on both sides counts the first alone",
       {Sub(1, "5501", "借"), Sub(1, "5501", "贷", false)},
       {false, true}},
      {"one side only: a second item value on one account",
       {Sub(1, "5501", "A", true, true, "", "A"), Sub(1, "5501", "B", true, true, "", "B"),
        Sub(1, "5502", "C", true, true, "", "C")},
       {false, true, false}},
      {"a marked entry marks its twins",
       {Sub(1, "5501", "借"), Sub(1, "550101", "贷", false), Sub(1, "5501", "借二")},
       {true, false, true}},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new definition for each case, since MarkOverlapCols writes its marks into the sub-columns
    // themselves.
    SynDef d;
    d.gGroups = {Group(1, "组", "55")};
    d.gSubCols = c.subs;
    MarkOverlapCols(d);
    std::vector<bool> got;
    for (const SynSubCol& s : d.gSubCols) got.push_back(s.bSkipOpen);
    EXPECT_EQ(got, c.skip);
  }
}

// text is the cell as shown, where a result of zero is an empty string and not "0.00".
struct CalcCase {
  const char* what;
  std::vector<SynSubCol> ops;
  const char* text;
};

TEST(ZhMatch, CalculatedColumnsWorkLeftToRightInMoney) {
  SynDef d;
  d.gGroups = {Group(1, "甲", "6602"), Group(2, "乙", "1002", true)};
  d.gSubCols = {Sub(1, "660201", "办公费"), Sub(2, "100201", "工行")};
  // Entries run parallel to gSubCols, each as amount, foreign amount and quantity. 工行's quantity
  // of 0 serves as the zero divisor below.
  const std::vector<books::Figures> subs = {{Money::FromYuan(10), Money(), 4.5},
                                            {Money::FromYuan(3), Money::FromYuan(2), 0}};
  std::vector<SynGroupSums> groups(2);
  groups[0].debit = Money::FromYuan(100);
  groups[0].credit = Money::FromYuan(40);
  // The balance is stored as a positive 250 and the direction carries the sign, so 乙余额 enters a
  // calculation as -250.00.
  groups[1].direction = QStringLiteral("贷");
  groups[1].balance = {Money::FromYuan(250), Money::FromFen(333), 12.25};
  const QString a = U("甲_办公费");
  // An operator belongs to the operand before it and joins the next one: 100 "-", 40 "*", 10 is
  // worked as (100 - 40) * 10 = 600, where the usual precedence would give -300.
  const std::vector<CalcCase> cases = {
      {"(debit - credit) * amount, no precedence",
       {Operand(1, 1, U("甲借合计"), "-"), Operand(1, 1, U("甲贷合计"), "*"), Operand(1, 1, a)},
       "600.00"},
      {"a credit balance is negative", {Operand(1, 2, U("乙余额"))}, "-250.00"},
      {"a quantity balance", {Operand(1, 2, U("乙余额"), "", SynValue::Quantity)}, "-12.25"},
      {"a sub-column's quantity", {Operand(1, 1, a, "", SynValue::Quantity)}, "4.50"},
      {"a sub-column's foreign amount", {Operand(1, 2, U("乙_工行"), "", SynValue::Foreign)}, "2.00"},
      {"quantity of a debit total counts 0",
       {Operand(1, 1, U("甲借合计"), "+", SynValue::Quantity), Operand(1, 1, a)},
       "10.00"},
      {"division by zero gives 0 and goes on",
       {Operand(1, 1, a, "/"), Operand(1, 2, U("乙_工行"), "", SynValue::Quantity)},
       ""},
      {"after a zero division the next operand adds to 0",
       {Operand(1, 1, a, "/"), Operand(1, 2, U("乙_工行"), "+", SynValue::Quantity), Operand(1, 1, a)},
       "10.00"},
      // 10 / 3 * 3 is exactly 10; rounding each step would give 9.9999.
      {"rounded once",
       {Operand(1, 1, a, "/"), Operand(1, 2, U("乙_工行"), "*"), Operand(1, 2, U("乙_工行"))},
       "10.00"},
      {"thousands", {Operand(1, 1, U("甲借合计"), "*"), Operand(1, 1, U("甲贷合计"))}, "4,000.00"},
      {"no operands", {}, ""},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.what);
    d.gCalcCols = {Calc(1, "计算")};
    d.gCalcOps = c.ops;
    const auto got = CalcSynCols(d, subs, groups);
    // Stops the test on a wrong size, as got[0] is read next.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(CalcText(got[0]), U(c.text));
  }

  // A fault ends the row: the column at fault and those after it stay empty.
  d.gCalcCols = {Calc(1, "一"), Calc(2, "二"), Calc(3, "三")};
  // The second column's operand names group 7, which the definition lacks. The third is valid by
  // itself and would give 10.00 if the row went on.
  d.gCalcOps = {Operand(1, 1, a), Operand(2, 7, a), Operand(3, 1, a)};
  const auto got = CalcSynCols(d, subs, groups);
  EXPECT_EQ(CalcText(got[0]), U("10.00"));
  // Asks the result itself and not its text, because a calculated zero also shows as an empty
  // string.
  EXPECT_FALSE(got[1]);
  EXPECT_FALSE(got[2]);
}

}  // namespace
