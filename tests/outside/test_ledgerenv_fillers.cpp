// The condition windows' fillers on real widgets: the month range that never
// ends before it starts, the unit captions, the saved-condition tree and a
// balance list shown in the report grid.
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "ledgerenv_fixture.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

namespace {

// The rows below share both combos, so each step starts from the end month the previous step left
// behind. Reordering or dropping a row changes the values expected after it.
TEST_F(LedgerEnvTest, EndMonthListFollowsTheStartMonth) {
  LedgerEnv& e = Bind();
  QComboBox start, end;
  LedgerEnvWidgets::FillMonthCombo(e, &start);
  LedgerEnvWidgets::FillPeriodCombo(e, &end);
  ASSERT_EQ(start.count(), 12);
  end.setCurrentIndex(5);  // June
  // endItems is 12 minus startIndex, and endMonth is the later of the start month and the end
  // month shown before. For startIndex 7 that gives 12 - 7 = 5 items, and August (8) wins over
  // June (6). Going back to January gives 12 items, and August stays because 8 is not before 1.
  const struct {
    int startIndex;
    int endItems;
    int endMonth;
  } steps[] = {
      {2, 10, 6},   // March: June stays
      {7, 5, 8},    // August: June is before it, the end shows August
      {0, 12, 8},   // January again: August stays
      {11, 1, 12},  // December
  };
  for (const auto& s : steps) {
    start.setCurrentIndex(s.startIndex);
    LedgerEnvWidgets::SyncMonthRange(e, &start, &end);
    EXPECT_EQ(end.count(), s.endItems) << s.startIndex;
    // The end list begins at the start month, so an index in it is not a month number. The month
    // therefore has to be read from the item's text.
    EXPECT_EQ(e.MonthOfText(end.itemText(0)), s.startIndex + 1) << "item 0 is the start month";
    EXPECT_EQ(e.MonthOfText(end.currentText()), s.endMonth) << s.startIndex;
  }
}

TEST_F(LedgerEnvTest, UnitCaptionsAndBookFormatsOfAnAccount) {
  LedgerEnv& e = Bind();
  QLabel qty, cur;
  QComboBox styles;
  LedgerEnvWidgets::ShowKmUnits(e, QStringLiteral("1403"), &qty, &cur);
  EXPECT_EQ(qty.text(), QStringLiteral("计量单位：吨"));
  EXPECT_TRUE(cur.text().isEmpty());
  EXPECT_TRUE(cur.isHidden());
  // This is a US dollar account, which is why a foreign-currency style is offered as the second
  // item.
  LedgerEnvWidgets::FillBookStyleCombo(e, &styles, QStringLiteral("100202"));
  EXPECT_EQ(styles.count(), 2);
  EXPECT_EQ(styles.itemText(1), QStringLiteral("外币金额式"));
  QComboBox classes;
  LedgerEnvWidgets::FillXmClassCombo(e, &classes);
  EXPECT_EQ(classes.itemText(0), QStringLiteral("在建工程"));
}

TEST_F(LedgerEnvTest, SavedConditionTreeFollowsSavingAndDeleting) {
  LedgerEnv& e = Bind();
  QTreeWidget tree;
  // The return value is the handle that DelSavedCond needs below. Both saves pass the tree, and it
  // shows two items afterwards without a separate load.
  const QString first = LedgerEnvWidgets::SaveCond(e, QStringLiteral("XMZZ"), QString(),
                                                   {{1, QStringLiteral("1604"), QStringLiteral("=")}}, &tree);
  LedgerEnvWidgets::SaveCond(e, QStringLiteral("XMZZ"), QStringLiteral("在建"), {{2, QStringLiteral("01")}},
                             &tree);
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  // Saving also moves the selection, so the current item is the condition saved last.
  EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("在建"));
  LedgerEnvWidgets::DelSavedCond(e, QStringLiteral("XMZZ"), first, &tree);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("在建"));
  // A second, empty tree is filled from what is stored. It shows that the deletion reached the
  // saved conditions and not just the items of the first widget.
  QTreeWidget other;
  LedgerEnvWidgets::LoadSavedConds(e, QStringLiteral("XMZZ"), &other);
  EXPECT_EQ(other.topLevelItemCount(), 1);
}

TEST_F(LedgerEnvTest, BalanceListFillsTheGridBelowItsHeadings) {
  LedgerEnv& e = Bind();
  // Amounts are stored as whole ten-thousandths: 500000 is shown as 50.00, 300000 as 30.00 and
  // 800000 as 80.00. The figures also balance, 50 + 30 - 0 = 80.
  acc().Execute(
      QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                     "VALUES ('660201', '01', 1, '借', 500000, 300000, 0, '借', 800000)"));
  // A credit side turns the opening or closing balance negative before summing, so debit and
  // credit rows net off. The row here is on the debit side and keeps its sign.
  const QString sums = QStringLiteral(
      "SUM(CASE WHEN cbegind_c <> '贷' THEN mb ELSE -mb END) AS mbb, SUM(md) AS mdd, SUM(mc) AS mcc, SUM(md) "
      "AS "
      "Sumd, SUM(mc) AS Sumc, SUM(CASE WHEN cendd_c <> '贷' THEN me ELSE -me END) AS mend, 0 AS mbb_f, 0 AS "
      "mdd_f, "
      "0 AS mcc_f, 0 AS Sumd_f, 0 AS Sumc_f, 0 AS mend_f, 0 AS nbb_s, 0 AS ndd_s, 0 AS ncc_s, 0 AS Sumd_s, "
      "0 AS Sumc_s, 0 AS mend_s");
  const LedgerEnv::YeStatement posted{QStringLiteral("SELECT cdept_id AS NaCo, '行政部' AS Name, ") + sums +
                                          QStringLiteral(" FROM GL_accass WHERE ccode = ? GROUP BY cdept_id"),
                                      {QStringLiteral("660201")}};
  ReVivo grid;
  grid.SetCols(22);
  grid.SetFixedRows(2);
  grid.SetFixedCols(2);
  grid.SetTextMatrix(0, 0, QStringLiteral("部门编码"));
  // This leftover row must be gone after the fill: two heading rows plus one record make the three
  // rows expected below, while the heading text and the fixed columns survive.
  grid.AddItem(QStringLiteral("旧行"));
  EXPECT_EQ(LedgerEnvWidgets::FillYeGrid(e, &grid, posted, {}, 1, 1), 1);
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("部门编码"));
  EXPECT_EQ(grid.FixedCols(), 2);
  // After code and name come a direction, five groups of three figures, a closing direction and a
  // last group of three: 2 + 1 + 15 + 1 + 3 = 22 columns. The amount is the third figure of its
  // group, as with 50.00 in column 5.
  const QStringList want = {"01",    "行政部", "借",   "0",    "0.00", "50.00", "0",     "0.00",
                            "30.00", "0",      "0.00", "0.00", "0",    "0.00",  "30.00", "0",
                            "0.00",  "0.00",   "借",   "0",    "0.00", "80.00"};
  QStringList got;
  for (int c = 0; c < grid.Cols(); ++c) got << grid.TextMatrix(2, c);
  // Quantities carry the account set's decimals.
  for (int c : {3, 6, 9, 12, 15, 19}) got[c] = QString::number(got[c].toDouble());
  EXPECT_EQ(got, want);
}

}  // namespace
