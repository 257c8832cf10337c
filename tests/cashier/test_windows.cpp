// The cashier windows over the engines: what they show of an account, and
// that a typed opening amount is stored however the window is left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "CashierFixture.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/frmQYFQCNew.h"
#include "cashier/ui/frmYETJB.h"
#include "cashier/ui/frmYHDZCXNew.h"
#include "cashier/ui/frmYHDZCXNew1.h"
#include "cashier/ui/frmYHDZQCNew.h"
#include "cashier/ui/frmYHZHXNew.h"
#include "outside/EngineReporter.h"
#include "outside/ui/EditGrid.h"
#include "support/MessageRecorder.h"
#include "support/TestEngines.h"

namespace {

class CashierWindows : public CashierTest {
 protected:
  QString Bank() const { return QString::fromLatin1(kBank); }
  void TearDown() override {
    ZwMain::SetQuestionHook({});
    CashierTest::TearDown();
  }
};

TEST_P(CashierWindows, OpeningWindowStoresATypedAmountWhenClosedByTheCloseBox) {
  frmYHDZQCNew window(env());
  window.LoadData(Bank());
  EXPECT_EQ(window.FigureTexts(), QStringList({"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  window.show();
  window.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/cashier_opening.png"));
  window.JournalBox()->setText(QStringLiteral("1234.5"));  // typed, not yet taken over
  window.StatementBox()->setText(QStringLiteral("-20"));
  window.close();
  EXPECT_EQ(YhPubMod::GetRjzBegin(conn(), Bank()), Yuan(1234.5));
  EXPECT_EQ(YhPubMod::GetBankBegin(conn(), Bank()), Yuan(-20));
  EXPECT_EQ(YhPubMod::StoredDzStartDate(env(), Bank()), env().StartDate().StartDate);
}

TEST_P(CashierWindows, OpeningWindowRefusesToCloseOnAnEmptyStartDate) {
  MessageRecorder messages;
  frmYHDZQCNew window(env());
  window.LoadData(Bank());
  window.show();
  window.DateBox()->setText(QString());
  window.JournalBox()->setText(QStringLiteral("5"));
  EXPECT_FALSE(window.close());
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("启用日期不能为空")});
  window.DateBox()->setText(QStringLiteral("2025.03.01"));
  EXPECT_TRUE(window.close());
  EXPECT_EQ(YhPubMod::GetRjzBegin(conn(), Bank()), Yuan(5));
  EXPECT_EQ(YhPubMod::GetDzStartDate(env(), Bank()), D(3, 1));
}

TEST_P(CashierWindows, AdjustmentListShowsEveryBankAccountAndItsDetail) {
  RecordingReporter rep;
  YhPubMod::SetDzStartDate(env(), rep, Bank(), D(3, 1));
  YhPubMod::SetBankDir(env(), rep, Bank(), true);
  YhPubMod::SetRjzBegin(conn(), Bank(), Yuan(100));
  YhPubMod::SetBankBegin(conn(), Bank(), Yuan(100));
  Journal(Bank(), {.date = D(3, 2), .credit = 30});
  Statement(Bank(), {.date = D(3, 3), .debit = true, .amount = 8});
  frmYETJB list(env());
  QTableWidget* g = list.Grid();
  ASSERT_EQ(g->rowCount(), 2);  // 100201 and 100202
  QStringList row;
  for (int c = 0; c < 5; ++c) row << g->item(0, c)->text();
  EXPECT_EQ(row, QStringList({"工商银行(100201)", "", "70.00", "108.00", "78.00"}));
  frmYHDZCXNew1 detail(env(), list.Rows()[0]);
  detail.Qr();
  list.show();
  list.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/cashier_adjustment_list.png"));
  detail.show();
  detail.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/cashier_adjustment_detail.png"));
  QTableWidget* d = detail.Grid();
  ASSERT_EQ(d->rowCount(), 3 + 1 + 2);
  EXPECT_EQ(d->item(3, 0)->text(), QStringLiteral("2025.03.03"));
  EXPECT_EQ(d->item(3, 2)->text(), QStringLiteral("8.00"));
  EXPECT_EQ(d->item(3, 12)->text(), QStringLiteral("30.00"));
  EXPECT_EQ(d->item(4, 2)->text(), QStringLiteral("8.00"));   // totals as handed over
  EXPECT_EQ(d->item(5, 5)->text(), QStringLiteral("78.00"));  // adjusted journal side
  EXPECT_EQ(d->item(5, 12)->text(), QStringLiteral("78.00"));
}

TEST_P(CashierWindows, QueryShowsMarksAndATotalRow) {
  Statement(Bank(), {.date = D(3, 3), .debit = true, .amount = 8, .mark = 3});
  Statement(Bank(), {.date = D(3, 4), .debit = false, .amount = 2});
  frmYHDZCXNew query(env());
  query.SetSmode(0);
  query.LoadData(Bank());
  QTableWidget* g = query.BankGrid();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("○"));
  EXPECT_EQ(g->item(0, 0)->background().color(), QColor(192, 255, 192));
  EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("合计"));
  EXPECT_EQ(g->item(2, 3)->text(), QStringLiteral("8.00"));
  EXPECT_EQ(g->item(2, 4)->text(), QStringLiteral("2.00"));
  EXPECT_EQ(query.JournalGrid()->rowCount(), 0);  // no lines, no total row
  query.show();
  query.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/cashier_query.png"));
}

TEST_P(CashierWindows, WriteOffWindowSaysWhyNothingWasWritten) {
  MessageRecorder messages;
  ZwMain::SetQuestionHook([](const QString&, const QString&) { return true; });
  RecordingReporter rep;
  YhPubMod::SetBankBegin(conn(), Bank(), Yuan(1));  // the statement side is 1.00 ahead
  frmYHZHXNew window(env());
  EXPECT_TRUE(window.OkButton()->isEnabled());
  window.Accounts()->setCurrentIndex(window.Accounts()->findData(Bank()));
  window.WriteOff();
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("不平衡，不能核销")});
}

TEST_P(CashierWindows, BankItemsWindowStoresATypedLineAndKeepsItsRunningBalance) {
  MessageRecorder messages;
  YhPubMod::SetBankBegin(conn(), Bank(), Yuan(500));
  frmYHFQCNew window(env());
  window.LoadData(Bank(), D(3, 1), true);
  window.show();
  EditGrid* g = window.Grid();
  const int row = g->AddRow();
  g->setCurrentCell(row, 0);
  EXPECT_TRUE(g->AcceptText(row, 0, QStringLiteral("2025-3-1")) == false);  // on the start date
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("业务日期不能大于或等于启用日期！")});
  EXPECT_TRUE(g->AcceptText(row, 0, QStringLiteral("2025-2-3")));
  EXPECT_TRUE(g->AcceptText(row, 4, QStringLiteral("40")));
  EXPECT_TRUE(g->AcceptText(row, 5, QStringLiteral("30")));  // a credit clears the debit
  EXPECT_EQ(g->Text(row, 4), QString());
  EXPECT_EQ(g->EndEdit(), EditGrid::kDone);
  EXPECT_NE(g->RowData(row), 0);
  EXPECT_EQ(g->Text(0, 6), QStringLiteral("470.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND bd_c = 0 AND mmoney = ? AND "
                                 "ibegin = 2"),
                  {Bank(), Yuan(30).ToDb()}),
            1);
  window.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierWindows, kTestEngines, TestEngineName);

}  // namespace
