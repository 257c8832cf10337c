// The cash-flow split dialog: a refused total keeps the dialog and its edits.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "VoucherFixture.h"
#include "voucher/CashFlowSplit.h"
#include "voucher/ui/frmCashFL.h"

namespace {

class CashFlowDialogTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    // The voucher is built anew for each test. Its one entry is a debit of 1000 with inid 1, the
    // number handed to the dialog, so a split has to total 1000.
    v = NewVoucher();
    v.entries = {Entry(QStringLiteral("1001"), Yuan(1000), Money())};
    v.entries[0].inid = 1;
  }
  static void Row(QTableWidget* g, const QString& code, const QString& amount) {
    const int r = g->rowCount();
    g->insertRow(r);
    // The grid takes ownership of the items. Column 1, the name, is left without one, so the
    // dialog must cope with a missing cell there.
    g->setItem(r, 0, new QTableWidgetItem(code));
    g->setItem(r, 2, new QTableWidgetItem(amount));
  }
  Voucher v;
};

TEST_F(CashFlowDialogTest, RefusedTotalKeepsTheDialogWithTheEdits) {
  CashFlowSplit engine(*env_, msg_, task_);
  frmCashFL dlg(engine, msg_, v, 1, true, QStringLiteral("库存现金 (1001)"));
  dlg.show();
  Row(dlg.Grid(), QStringLiteral("P1"), QStringLiteral("600"));
  Row(dlg.Grid(), QStringLiteral("P2"), QStringLiteral("300"));
  // 600 + 300 = 900, which is short of the entry's 1000.
  QTest::mouseClick(dlg.SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(msg_.Last(), QStringLiteral("现金流量总金额不正确，不能保存！"));
  EXPECT_EQ(dlg.Grid()->rowCount(), 2);
  // The cells are checked and reformatted before the total is refused, so "300" now reads
  // "300.00". The edits stay in the grid while v.cash is still empty.
  EXPECT_EQ(dlg.Grid()->item(1, 2)->text(), QStringLiteral("300.00"));
  EXPECT_TRUE(v.cash.isEmpty());

  // 600 + 400 = 1000, so the same dialog can now be saved without typing the first row again.
  dlg.Grid()->item(1, 2)->setText(QStringLiteral("400"));
  QTest::mouseClick(dlg.SaveButton(), Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(dlg.Saved());
  ASSERT_EQ(v.cash.size(), 2);
  EXPECT_EQ(v.cash[1].Je, Yuan(400));
}

TEST_F(CashFlowDialogTest, ClosingWithChangesAsksAndARefusedTotalStaysOpen) {
  CashFlowSplit engine(*env_, msg_, task_);
  frmCashFL dlg(engine, msg_, v, 1, true, QString());
  dlg.show();
  Row(dlg.Grid(), QStringLiteral("P1"), QStringLiteral("10"));
  // Answering yes makes the cancel button try to save. 10 against 1000 is refused, and the window
  // must not close over edits that were not stored.
  msg_.answer = true;
  QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(msg_.asked.last(), QStringLiteral("数据已经修改，你要保存吗？"));
  EXPECT_TRUE(dlg.isVisible());
  // Answering no throws the edits away and closes, with Saved() still false.
  msg_.answer = false;
  QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(dlg.Saved());
  EXPECT_TRUE(v.cash.isEmpty());
}

TEST_F(CashFlowDialogTest, UnknownItemIsRefusedInItsCell) {
  CashFlowSplit engine(*env_, msg_, task_);
  frmCashFL dlg(engine, msg_, v, 1, true, QString());
  dlg.show();
  // The amount equals the entry's 1000, so the code is the one thing that can be refused.
  Row(dlg.Grid(), QStringLiteral("ZZ"), QStringLiteral("1000"));
  QTest::mouseClick(dlg.SaveButton(), Qt::LeftButton);
  EXPECT_EQ(msg_.Last(), QStringLiteral("项目非法"));
  // The refusal moves the current cell to the code column, ready for correction.
  EXPECT_EQ(dlg.Grid()->currentColumn(), 0);
  EXPECT_TRUE(dlg.isVisible());
}

// Keyboard entry: Enter commits the cell and moves on (code, amount, next
// row), never pressing a button; the name fills from the code and cannot be
// typed over; a blank row left at the end is no item.
TEST_F(CashFlowDialogTest, EnterWalksTheCellsAndTheNameFollowsTheCode) {
  CashFlowSplit engine(*env_, msg_, task_);
  frmCashFL dlg(engine, msg_, v, 1, true, QString());
  dlg.show();
  QTableWidget* g = dlg.Grid();
  QTest::mouseClick(dlg.AddButton(), Qt::LeftButton);
  ASSERT_EQ(g->rowCount(), 1);
  auto typeInto = [g](int row, int col, const QString& text) {
    // The current cell is set before editing because Enter moves on from the current cell.
    g->setCurrentCell(row, col);
    // The editor closed last is only deleted by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g->edit(g->model()->index(row, col));
    // The search takes the first line edit below the viewport. An editor closed by an earlier call
    // but not yet deleted could be found in its place and swallow the keys.
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    // The lambda returns void, as ASSERT_NE requires. A failure leaves the lambda and not the
    // whole test.
    ASSERT_NE(editor, nullptr);
    // Selecting all makes the typed text replace what the cell held.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
  };
  typeInto(0, 0, QStringLiteral("P1"));
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->currentRow(), 0);
  // Enter in column 0 skips the name in column 1, which is filled by the program, and stops at the
  // amount.
  EXPECT_EQ(g->currentColumn(), 2);
  ASSERT_NE(g->item(0, 1), nullptr);
  EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("P1"));
  EXPECT_FALSE(g->item(0, 1)->flags() & Qt::ItemIsEditable);

  typeInto(0, 2, QStringLiteral("1000"));
  // Enter in the amount of the last row adds a row and goes to its code. Its name cell exists from
  // the start and is read-only.
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->currentColumn(), 0);
  ASSERT_NE(g->item(1, 1), nullptr);
  EXPECT_FALSE(g->item(1, 1)->flags() & Qt::ItemIsEditable);
  // Enter on the grid itself, no cell open: the next cell too.
  QTest::keyClick(g, Qt::Key_Return);
  // The step from an empty code raises no message and adds no row; the checks wait for Save.
  EXPECT_EQ(g->currentColumn(), 2);
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_TRUE(msg_.shown.isEmpty());

  QTest::mouseClick(dlg.SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(dlg.Saved()) << msg_.Last().toStdString();
  ASSERT_EQ(v.cash.size(), 1);
  EXPECT_EQ(v.cash[0].Je, Yuan(1000));
}

}  // namespace
