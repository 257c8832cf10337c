// The grid layout of the multi-column ledgers: both layouts, with and
// without the balance, saved widths, and the person ledger's date column.
#include <gtest/gtest.h>

#include "multicol/DlLayout.h"

namespace {

using namespace basDLZ;

DlColumn Col(const char* code, const char* name, bool debit, DlKind kind, DlOutput out = DlOutput::Amount,
             bool single = true) {
  DlColumn c;
  c.Code = QString::fromUtf8(code);
  c.Name = QString::fromUtf8(name);
  c.IsDebit = debit;
  c.Kind = kind;
  c.InFront = kind == DlKind::FrontBalance || kind == DlKind::FrontNoBalance;
  c.OutFormat = out;
  c.SingleSide = single;
  return c;
}

QString AccountName(const QString& code) { return QStringLiteral("名") + code; }

DlLayout Lay(std::vector<DlColumn>& cols, DlMode mode = DlMode::General,
             const std::optional<QList<qint16>>& saved = std::nullopt) {
  return InitDlGrid(cols, mode, DlWidths{}, saved, 2025, AccountName);
}

std::vector<int> Hidden(const DlLayout& l) { return l.hiddenCols; }

TEST(DlLayoutTest, OneColumnAfterTheBalanceHasNineColumnsHeadedBySide) {
  for (bool debit : {true, false}) {
    std::vector<DlColumn> cols{
        Col("660101", "广告费", debit, debit ? DlKind::AfterDebit : DlKind::AfterCredit)};
    const DlLayout l = Lay(cols);
    ASSERT_EQ(l.ColumnCount(), 9);
    EXPECT_EQ(cols[0].AmtCol, 8);
    EXPECT_EQ(l.columns[8].top, debit ? QStringLiteral("借方") : QStringLiteral("贷方"));
    EXPECT_EQ(l.columns[8].bottom, QStringLiteral("广告费"));
    EXPECT_EQ(l.columns[0].top, QStringLiteral("2025年"));
    EXPECT_EQ(l.columns[0].outName, QStringLiteral("2025年 月"));
    EXPECT_EQ((std::vector<int>{l.debitCol, l.creditCol, l.dirCol, l.balanceCol}),
              (std::vector<int>{4, 5, 6, 7}));
    EXPECT_TRUE(l.hiddenCols.empty());
    EXPECT_TRUE(l.JoinsLines());
  }
}

TEST(DlLayoutTest, AuxiliaryLedgersHeadEachColumnWithNameAndCode) {
  std::vector<DlColumn> cols{Col("660201", "办公费", true, DlKind::AfterDebit),
                             Col("660202", "差旅费", true, DlKind::AfterDebit)};
  const DlLayout l = Lay(cols, DlMode::Dept);
  ASSERT_EQ(l.ColumnCount(), 10);
  EXPECT_EQ(l.columns[9].top, QStringLiteral("差旅费(660202)"));
  EXPECT_EQ(l.columns[9].bottom, QStringLiteral("差旅费(660202)"));
}

TEST(DlLayoutTest, PersonLedgerHidesTheMonthAndShowsTheFullDate) {
  std::vector<DlColumn> cols{Col("122101", "备用金", true, DlKind::AfterDebit)};
  const DlLayout l = Lay(cols, DlMode::Person);
  EXPECT_EQ(l.columns[0].width, 0);
  EXPECT_EQ(l.columns[1].width, 1120);
  EXPECT_EQ(l.columns[1].top, QStringLiteral("日期"));
  EXPECT_EQ(Hidden(l), (std::vector<int>{0}));
}

// The worked example: two debit records and one credit record, balance
// shown, amounts only, nothing saved.
TEST(DlLayoutTest, InFrontWithBalanceGroupsTheSidesAndHidesWhatIsNotOutput) {
  std::vector<DlColumn> cols{Col("660101", "A1", true, DlKind::FrontBalance),
                             Col("660102", "A2", true, DlKind::FrontBalance),
                             Col("6601", "B", false, DlKind::FrontBalance)};
  const DlLayout l = Lay(cols);
  ASSERT_EQ(l.ColumnCount(), 19);
  EXPECT_EQ((std::vector<int>{l.debitCol, l.creditCol, l.dirCol, l.balanceCol}),
            (std::vector<int>{6, 13, 17, 18}));
  EXPECT_EQ((std::vector<int>{cols[0].QtyCol, cols[0].FcCol, cols[0].AmtCol}), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ((std::vector<int>{cols[1].QtyCol, cols[1].FcCol, cols[1].AmtCol}),
            (std::vector<int>{10, 11, 12}));
  EXPECT_EQ((std::vector<int>{cols[2].QtyCol, cols[2].FcCol, cols[2].AmtCol}),
            (std::vector<int>{14, 15, 16}));
  EXPECT_EQ(Hidden(l), (std::vector<int>{4, 5, 7, 8, 10, 11, 13, 14, 15}));
  EXPECT_EQ(l.columns[9].bottom, QStringLiteral("名660101"));
  EXPECT_EQ(l.columns[7].bottom, QStringLiteral("名660101数量"));
  EXPECT_EQ(l.columns[7].outName, QStringLiteral("A1(660101)数量"));
  EXPECT_EQ(l.columns[6].bottom, QStringLiteral("合计"));
  EXPECT_EQ(l.columns[6].outName, QStringLiteral("借方合计"));
  EXPECT_EQ(l.columns[13].top, QStringLiteral("贷方"));
  EXPECT_TRUE(l.JoinsLines());
}

// Kind 4 has no balance; one side alone has no other group; a quantity
// column shows the unit price, and then every line is its own row.
TEST(DlLayoutTest, InFrontWithoutBalanceOnOneSideShowsPriceForQuantities) {
  std::vector<DlColumn> cols{Col("140301", "钢材", true, DlKind::FrontNoBalance, DlOutput::QuantityAmount),
                             Col("140302", "木材", true, DlKind::FrontNoBalance)};
  const DlLayout l = Lay(cols);
  ASSERT_EQ(l.ColumnCount(), 7 + 3 * 2);
  EXPECT_EQ(l.creditCol, 0);
  EXPECT_EQ(l.dirCol, 0);
  EXPECT_EQ(l.balanceCol, 0);
  EXPECT_EQ(Hidden(l), (std::vector<int>{5, 8, 10, 11}));
  EXPECT_FALSE(l.JoinsLines());
}

// Saved widths go by role: every amount column of the debit side takes the
// same saved width, and a saved 0 hides its column even where the rule
// would show it.
TEST(DlLayoutTest, SavedWidthsGoByRole) {
  std::vector<DlColumn> cols{Col("660101", "A1", true, DlKind::FrontBalance),
                             Col("660102", "A2", true, DlKind::FrontBalance),
                             Col("6601", "B", false, DlKind::FrontBalance)};
  QList<qint16> saved{300, 300, 800, 2000, 600, 0, 1400, 0, 0, 1234, 1500, 0, 0, 1111, 280, 1600};
  const DlLayout l = Lay(cols, DlMode::General, saved);
  EXPECT_EQ(l.columns[9].width, 1234);
  EXPECT_EQ(l.columns[12].width, 1234);
  EXPECT_EQ(l.columns[16].width, 1111);
  EXPECT_EQ(l.columns[4].width, 600);  // 单价 shown: the saved width wins
  EXPECT_EQ(l.columns[13].width, 1500);
  EXPECT_EQ(Hidden(l), (std::vector<int>{5, 7, 8, 10, 11, 14, 15}));

  std::vector<DlColumn> after{Col("660101", "A1", true, DlKind::AfterDebit),
                              Col("660102", "A2", true, DlKind::AfterDebit)};
  const DlLayout a =
      Lay(after, DlMode::General, QList<qint16>{300, 300, 800, 2000, 1500, 1500, 300, 1500, 999});
  EXPECT_EQ(a.columns[8].width, 999);
  EXPECT_EQ(a.columns[9].width, 999);
}

TEST(DlLayoutTest, SavedWidthsKeysOfTheModes) {
  EXPECT_EQ(SavedWidthsKey(DlMode::General), QStringLiteral("GL0310"));
  EXPECT_EQ(SavedWidthsKey(DlMode::Dept), QStringLiteral("GL110204"));
  EXPECT_EQ(SavedWidthsKey(DlMode::Project), QStringLiteral("GL120406"));
  EXPECT_EQ(SavedWidthsKey(DlMode::Person), QStringLiteral("GL100205"));
}

// On the pre-printed forms the analysis after the balance is grouped by
// form page: six columns on the main page, thirteen a second page.
TEST(DlLayoutTest, PrePrintedAnalysisAfterTheBalanceGroupsByFormPage) {
  struct Case {
    int columns;
    std::vector<std::pair<int, int>> secondPages;
  };
  for (const Case& t : {Case{6, {}}, Case{7, {{14, 14}}}, Case{20, {{14, 26}, {27, 27}}}}) {
    std::vector<DlColumn> cols;
    for (int i = 0; i < t.columns; ++i) cols.push_back(Col("660101", "栏", true, DlKind::AfterDebit));
    const std::optional<DlLayout> l = InitDlTdGrid(cols, DlWidths{}, 2025, AccountName);
    ASSERT_TRUE(l.has_value()) << t.columns;
    EXPECT_TRUE(l->prePrinted);
    EXPECT_EQ(l->ColumnCount(), t.columns + 8);
    EXPECT_EQ(l->tdSecondPages, t.secondPages) << t.columns;
    // Only the analysis captions print onto the form.
    EXPECT_EQ(l->columns[8].top, QStringLiteral("@借"));
    EXPECT_EQ(l->columns[8].bottom, QStringLiteral("@栏"));
    EXPECT_EQ(l->columns[3].bottom, QStringLiteral("摘要"));
    std::vector<std::pair<int, int>> groups;
    for (const DlJoin& j : l->joins)
      if (j.firstRow == 0 && j.lastRow == 0 && j.firstCol >= 8) groups.emplace_back(j.firstCol, j.lastCol);
    std::vector<std::pair<int, int>> expected{{8, std::min(13, t.columns + 7)}};
    expected.insert(expected.end(), t.secondPages.begin(), t.secondPages.end());
    EXPECT_EQ(groups, expected) << t.columns;
  }
}

// In front the form has three amount slots a side, both sides, 方向 and
// 余额: 28 columns whatever the ledger fills; a ledger beyond the form is
// refused.
TEST(DlLayoutTest, PrePrintedInFrontTakesTheFormsGeometry) {
  std::vector<DlColumn> cols{Col("660101", "广告费", true, DlKind::FrontNoBalance),
                             Col("660102", "运输费", true, DlKind::FrontNoBalance),
                             Col("660103", "展览费", false, DlKind::FrontNoBalance)};
  const std::optional<DlLayout> l = InitDlTdGrid(cols, DlWidths{}, 2025, AccountName);
  ASSERT_TRUE(l.has_value());
  ASSERT_EQ(l->ColumnCount(), 28);
  EXPECT_EQ(l->debitCol, 6);
  EXPECT_EQ(l->creditCol, 16);
  // Without balance output the balance slots stay empty.
  EXPECT_EQ(l->dirCol, 0);
  EXPECT_EQ(l->balanceCol, 0);
  EXPECT_EQ(cols[0].AmtCol, 9);
  EXPECT_EQ(cols[1].AmtCol, 12);
  EXPECT_EQ(cols[2].AmtCol, 19);
  EXPECT_EQ(l->columns[9].bottom, QStringLiteral("@名660101"));
  EXPECT_EQ(l->columns[6].bottom, QStringLiteral("@合计"));
  EXPECT_EQ(l->columns[16].bottom, QStringLiteral("@合计"));
  // The unfilled third debit slot keeps its amount column; every quantity
  // and foreign column, the price and the rate are hidden.
  EXPECT_GT(l->columns[15].width, 0);
  EXPECT_EQ(l->columns[15].record, -1);
  for (int c : {4, 5, 7, 8, 10, 11, 13, 14, 17, 18, 20, 21, 23, 24})
    EXPECT_EQ(l->columns[static_cast<size_t>(c)].width, 0) << c;

  std::vector<DlColumn> balance{Col("660101", "广告费", false, DlKind::FrontBalance)};
  const std::optional<DlLayout> b = InitDlTdGrid(balance, DlWidths{}, 2025, AccountName);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->dirCol, 26);
  EXPECT_EQ(b->balanceCol, 27);
  EXPECT_EQ(b->columns[6].bottom, QStringLiteral("合计"));  // no debit column: nothing to print there
  EXPECT_EQ(balance[0].AmtCol, 19);

  std::vector<DlColumn> four;
  for (const char* code : {"660101", "660102", "660103", "660104"})
    four.push_back(Col(code, "栏", true, DlKind::FrontBalance));
  EXPECT_FALSE(InitDlTdGrid(four, DlWidths{}, 2025, AccountName).has_value());
  std::vector<DlColumn> quantity{Col("140501", "甲商品", true, DlKind::FrontBalance, DlOutput::QuantityAmount)};
  EXPECT_FALSE(InitDlTdGrid(quantity, DlWidths{}, 2025, AccountName).has_value());
}

}  // namespace
