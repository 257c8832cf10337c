// The comprehensive grid: one group with balances over two debit and one
// credit sub-column and a calculated column, column by column; a credit-only
// group; a second layout of the same definition.
#include <gtest/gtest.h>

#include "ZhBuilders.h"
#include "multicol/ZhLayout.h"

using namespace basSynDL;
using namespace zhtest;

namespace {

// Index i gets the name numbered i + 1. The items stand in columns 4 to 13, so column 8 holds
// index 4, 自定义项5.
std::array<QString, 10> ItemNames() {
  std::array<QString, 10> n;
  for (int i = 0; i < 10; ++i) n[i] = QStringLiteral("自定义项%1").arg(i + 1);
  return n;
}

SynDef OneGroup() {
  SynDef d;
  d.gGroups = {Group(1, "N", "6602", true)};
  // The trailing 1 gives a2 alone a quantity. That also brings the price column 14 and the balance
  // quantity column 28 into view.
  d.gSubCols = {Sub(1, "660201", "a1"), Sub(1, "660202", "a2", true, true, "", "", 1),
                Sub(1, "660203", "a3", false)};
  d.gCalcCols = {Calc(1, "净额")};
  return d;
}

TEST(ZhLayout, AGroupTakesItsTotalsThreeColumnsASubColumnAndSixForTheBalance) {
  SynDef d = OneGroup();
  const basDLZ::DlWidths w;
  const ZhLayout l = InitSynGrid(d, ItemNames(), w, 2026);
  // Columns 0 to 15 are fixed. Then come 16 for the debit total, 17 to 22 for a1 and a2, 23 for
  // the credit total, 24 to 26 for a3, 27 to 32 for the balance and 33 for 净额.
  ASSERT_EQ(l.ColumnCount(), 34);
  const SynGroup& g = d.gGroups[0];
  EXPECT_EQ(g.iDebitTotalCol, 16);
  EXPECT_EQ(g.iCreditTotalCol, 23);
  EXPECT_EQ((std::vector<int>{d.gSubCols[0].iQtyCol, d.gSubCols[0].iFcCol, d.gSubCols[0].iAmtCol}),
            (std::vector<int>{17, 18, 19}));
  EXPECT_EQ(d.gSubCols[1].iAmtCol, 22);
  EXPECT_EQ(d.gSubCols[2].iQtyCol, 24);
  EXPECT_EQ(d.gSubCols[2].iAmtCol, 26);
  EXPECT_EQ(
      (std::vector<int>{g.iDirCol, g.iBalQtyCol, g.iBalPriceCol, g.iBalFcCol, g.iBalRateCol, g.iBalAmtCol}),
      (std::vector<int>{27, 28, 29, 30, 31, 32}));
  EXPECT_EQ(d.gCalcCols[0].iBalAmtCol, 33);

  std::vector<int> widths;
  // An unused column keeps its place at width 0, so numbering does not depend on what is shown:
  // 17, a1's quantity, is 0 wide while 20, a2's, has w.quantity.
  for (int c = 14; c < 34; ++c) widths.push_back(l.columns[c].width);
  EXPECT_EQ(widths,
            (std::vector<int>{w.price, 0,   w.money,    0, 0, w.money, w.quantity, 0,      w.money, 0, 0, 0,
                              w.money, 300, w.quantity, 0, 0, 0,       w.money,    w.money}));
  // From column 14 on, these are exactly the zero widths above; a change to one list needs the
  // same change in the other.
  EXPECT_EQ(l.hiddenCols,
            (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18, 21, 23, 24, 25, 29, 30, 31}));

  EXPECT_EQ(l.columns[0].heads[0], U("2026年"));
  EXPECT_EQ(l.columns[0].outName, U("2026年 月"));
  EXPECT_EQ(l.columns[16].heads, (std::array<QString, 3>{U("N"), U("借方"), U("合计")}));
  EXPECT_EQ(l.columns[16].outName, U("N借方合计"));
  EXPECT_EQ(l.columns[23].outSize, 0);  // one credit sub-column: its total is hidden
  EXPECT_EQ(l.columns[20].heads[2], U("a2数量"));
  EXPECT_EQ(l.columns[20].outName, U("Na2数量"));
  EXPECT_EQ(l.columns[28].heads, (std::array<QString, 3>{U("N"), U("余额"), U("数量")}));
  EXPECT_EQ(l.columns[32].outName, U("N余额金额"));
  EXPECT_EQ(l.columns[33].heads[0], U("净额"));
  // Unlisted items keep their names, without output.
  EXPECT_EQ(l.columns[8].outName, U("自定义项5"));
  EXPECT_EQ(l.columns[8].outSize, 0);
  EXPECT_EQ(l.columns[10].outType, 7);

  // Laid out again, the same grid.
  const ZhLayout again = InitSynGrid(d, ItemNames(), w, 2026);
  // d still holds the column numbers of the first run here, so this fails if InitSynGrid adds to
  // them instead of setting them afresh.
  EXPECT_EQ(again.ColumnCount(), 34);
  EXPECT_EQ(again.hiddenCols, l.hiddenCols);
  EXPECT_EQ(again.joins.size(), l.joins.size());
}

TEST(ZhLayout, ACreditOnlyGroupWithoutBalanceStartsWithItsCreditTotal) {
  SynDef d;
  d.gGroups = {Group(1, "收入", "6001"), Group(2, "费用", "6602", true)};
  d.gSubCols = {Sub(1, "600101", "产品", false), Sub(1, "600102", "劳务", false), Sub(2, "660201", "办公费")};
  d.gUserDefShown[0] = true;
  const ZhLayout l = InitSynGrid(d, ItemNames(), basDLZ::DlWidths{}, 2026);
  // 0 stands for "no such column"; the credit total then moves up to 16, where a debit total would
  // otherwise be.
  EXPECT_EQ(d.gGroups[0].iDebitTotalCol, 0);
  EXPECT_EQ(d.gGroups[0].iCreditTotalCol, 16);
  EXPECT_EQ(d.gSubCols[1].iAmtCol, 22);
  EXPECT_EQ(d.gGroups[0].iBalAmtCol, 0);
  EXPECT_EQ(d.gGroups[1].iDebitTotalCol, 23);
  // No quantity nor foreign column: the balance is one column 余额.
  EXPECT_EQ(d.gGroups[1].iDirCol, 27);
  // All six balance places are kept even so, and the amount lands on 27 + 5 = 32.
  EXPECT_EQ(d.gGroups[1].iBalAmtCol, 32);
  EXPECT_EQ(l.columns[32].heads[1], U("余额"));
  EXPECT_EQ(l.columns[32].outName, U("费用余额"));
  EXPECT_EQ(l.ColumnCount(), 33);  // nothing after the last group
  EXPECT_EQ(l.columns[4].width, 1000);
  EXPECT_EQ(l.columns[4].outSize, 20);
  // No sub-column here has a quantity, so the price column is closed.
  EXPECT_EQ(l.columns[14].width, 0);
}

}  // namespace
