// The cashier windows over the engines: what they show of an account, and
// that a typed opening amount is stored however the window is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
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
#include "cashier/ui/frmYHFilter.h"
#include "cashier/ui/frmYHZHXNew.h"
#include "outside/EngineReporter.h"
#include "outside/ui/EditGrid.h"
#include "support/MessageRecorder.h"
#include "support/DrawnWhole.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"
#include "support/TestEngines.h"

namespace {

// Drives the cashier's windows as a user would: rows are planted in the database, a window is
// loaded, text is put into its boxes or grid cells, and the outcome is read from the grid or the
// tables. The filter dialog is modal, so a test first arms AnswerFilter and then calls rFilt or
// rFind, which opens the dialog. Messages land in a MessageRecorder, which also lets a test prove
// that nothing was said. Pictures and PDF files go to the directory named by GL_ARTIFACTS.
class CashierWindows : public CashierTest {
 protected:
  QString Bank() const { return QString::fromLatin1(kBank); }
  void TearDown() override {
    // The hook is set on ZwMain rather than on this fixture, so one left in place would answer
    // questions in later tests.
    ZwMain::SetQuestionHook({});
    CashierTest::TearDown();
  }
  // Answers the next filter dialog: `fill` sets its boxes, then 确定.
  [[nodiscard]] static std::shared_ptr<ModalWatch> AnswerFilter(std::function<void(frmYHFilter*)> fill) {
    // The dialog appears only after this function has returned, so fill is captured by value. The
    // watch must be armed before the call that opens the dialog, and the caller keeps the returned
    // pointer meanwhile. The first button of the box is taken as 确定, so the order of the buttons
    // matters here.
    return WhenShows<frmYHFilter>([fill](frmYHFilter* dlg) {
      fill(dlg);
      dlg->findChild<QDialogButtonBox*>()->buttons().first()->click();
    });
  }
  // Selects by the code held as item data, not by the shown text. findData gives -1 for an unknown
  // code, which leaves the combo without a selection.
  static void PickStyle(frmYHFilter* dlg, const QString& code) {
    dlg->StyleCombo()->setCurrentIndex(dlg->StyleCombo()->findData(code));
  }
  // The rows a filter left showing, as "0 2".
  static QString Shown(const QTableView* g) {
    QStringList rows;
    // The numbers are positions in the model with hidden rows counted, so a filter alone does not
    // renumber the rows.
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (!g->isRowHidden(r)) rows << QString::number(r);
    return rows.join(' ');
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
  // QLineEdit::setText does not emit editingFinished, so both amounts reach the database only if
  // closing the window reads the boxes itself.
  window.close();
  EXPECT_EQ(YhPubMod::GetRjzBegin(conn(), Bank()), Yuan(1234.5));
  EXPECT_EQ(YhPubMod::GetBankBegin(conn(), Bank()), Yuan(-20));
  // The date box was not touched, so the ledger's start date is stored along with the amounts.
  EXPECT_EQ(YhPubMod::StoredDzStartDate(env(), Bank()), env().StartDate().StartDate);
}

TEST_P(CashierWindows, OpeningWindowRefusesToCloseOnAnEmptyStartDate) {
  MessageRecorder messages;
  frmYHDZQCNew window(env());
  window.LoadData(Bank());
  window.show();
  window.DateBox()->setText(QString());
  window.JournalBox()->setText(QStringLiteral("5"));
  // close() returns false when the window turns the close event down. The typed 5 stays in its
  // box, and once a date is given the second close stores both.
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
  // The journal stands at 100 - 30 = 70 and the statement at 100 + 8 = 108. Each is adjusted by
  // the other's open line, 70 + 8 and 108 - 30, and both give 78.
  EXPECT_EQ(row, QStringList({"工商银行(100201)", "", "70.00", "108.00", "78.00"}));
  frmYHDZCXNew1 detail(env(), list.Rows()[0]);
  detail.Qr();
  list.show();
  list.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/cashier_adjustment_list.png"));
  detail.show();
  detail.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/cashier_adjustment_detail.png"));
  QTableWidget* d = detail.Grid();
  // Three title rows, one row of lines and two closing rows. One row is enough for both open lines
  // because they stand side by side: the statement's 8 in column 2 and the journal's 30 in column
  // 12.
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
  // Two lines and the total row, which sums each side by itself: 8.00 debit and 2.00 credit. The
  // first line is marked, hence its circle and green background.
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

TEST_P(CashierWindows, QueryFiltersAndFindsOnTheShownTab) {
  MessageRecorder messages;
  // The rows tell the conditions apart: rows 0 and 1 have the same amount on opposite sides, row 2
  // is above the amount sought by the find, and row 3 is below it.
  Statement(Bank(), {.date = D(3, 3), .debit = true, .amount = 100, .settle = "202", .ticket = "A1"});
  Statement(Bank(), {.date = D(3, 4), .debit = false, .amount = 100});
  Statement(Bank(), {.date = D(3, 5), .debit = true, .amount = 150});
  Statement(Bank(), {.date = D(3, 6), .debit = true, .amount = 80});
  Journal(Bank(), {.date = D(3, 3), .debit = 100, .settle = "1"});
  Journal(Bank(), {.date = D(3, 4), .credit = 100, .settle = "202"});
  frmYHDZCXNew query(env());
  query.LoadData(Bank());
  query.show();
  // The actions are looked up by object name, so renaming one in the window makes findChild return
  // null here.
  for (const char* key : {"find", "filt"}) EXPECT_TRUE(query.findChild<QAction*>(key)->isEnabled()) << key;
  QTableWidget* g = query.BankGrid();
  ASSERT_EQ(g->rowCount(), 5);  // four lines and the total row

  // 借方 100: the debit of 100 only, not the credit of 100 nor the total.
  auto filter = AnswerFilter([](frmYHFilter* dlg) {
    dlg->SideOption(1)->setChecked(true);
    dlg->AmountBox()->setText("100");
  });
  query.rFilt();
  EXPECT_EQ(Shown(g), QStringLiteral("0"));
  EXPECT_EQ(g->currentRow(), 0);

  // The find wants not less: 借方 120 stops at the 150, and shows it again.
  filter = AnswerFilter([](frmYHFilter* dlg) { dlg->AmountBox()->setText("120"); });
  // The dialog opens with the last values, so the debit side chosen for the filter still applies.
  // Row 0 with 100 is less than 120, row 1 is a credit, and row 2 with 150 is the first to pass,
  // although the filter had hidden it.
  query.rFind();
  EXPECT_EQ(g->currentRow(), 2);
  EXPECT_FALSE(g->isRowHidden(2));
  EXPECT_TRUE(messages.Texts().isEmpty());

  filter = AnswerFilter([](frmYHFilter* dlg) { dlg->AmountBox()->setText("100000"); });
  query.rFind();
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("没有符合条件的数据")});
  // A find without a hit leaves the cursor on the row found before.
  EXPECT_EQ(g->currentRow(), 2);

  // 取消过滤 brings every row back.
  filter = AnswerFilter([](frmYHFilter* dlg) { dlg->CancelBox()->setChecked(true); });
  query.rFilt();
  EXPECT_EQ(Shown(g), QStringLiteral("0 1 2 3 4"));

  // On the journal tab the style and the amounts stand one column further right.
  query.Tabs()->setCurrentIndex(1);
  filter = AnswerFilter([](frmYHFilter* dlg) {
    // The amount and the side could carry over from the earlier dialogs, so both are reset and
    // only the style decides.
    dlg->AmountBox()->clear();
    dlg->SideOption(0)->setChecked(true);
    PickStyle(dlg, "202");
  });
  query.rFilt();
  EXPECT_EQ(Shown(query.JournalGrid()), QStringLiteral("1"));
  EXPECT_EQ(Shown(g), QStringLiteral("0 1 2 3 4"));  // the other tab keeps its rows
}

// Row 0 is a debit of 12 with style 1, row 1 a credit of 40 with style 202 and row 2 a debit of 40
// without a style. Amount 40 with no side keeps rows 1 and 2; the credit side with no amount keeps
// row 1.
TEST_P(CashierWindows, CompanyItemsWindowShowsOnlyTheRowsTheFilterKeeps) {
  Journal(Bank(), {.date = D(2, 3), .debit = 12, .settle = "1"});
  Journal(Bank(), {.date = D(2, 5), .credit = 40, .settle = "202"});
  Journal(Bank(), {.date = D(2, 7), .debit = 40});
  frmQYFQCNew window(env());
  window.LoadData(Bank(), D(3, 1), QString());
  window.show();
  EXPECT_TRUE(window.findChild<QAction*>("filt")->isEnabled());
  EditGrid* g = window.Grid();
  ASSERT_EQ(g->rowCount(), 3);
  struct Case {
    const char* what;
    std::function<void(frmYHFilter*)> fill;
    const char* shown;
  };
  const Case cases[] = {
      {"either side equal to 40", [](frmYHFilter* d) { d->AmountBox()->setText("40"); }, "1 2"},
      {"a side without an amount", [](frmYHFilter* d) { d->SideOption(2)->setChecked(true); }, "1"},
      {"a settlement style", [](frmYHFilter* d) { PickStyle(d, "1"); }, "0"},
      {"no row passes", [](frmYHFilter* d) { d->AmountBox()->setText("41"); }, ""},
      {"the filter cancelled", [](frmYHFilter* d) { d->CancelBox()->setChecked(true); }, "0 1 2"},
  };
  for (const Case& c : cases) {
    // A new watch is armed for each case. Capturing c by reference holds because rFilt opens and
    // closes the dialog within the same pass of the loop.
    auto filter = AnswerFilter([&c](frmYHFilter* d) {
      // Each case starts from blank boxes: the dialog opens with the last values.
      d->AmountBox()->clear();
      d->SideOption(0)->setChecked(true);
      d->StyleCombo()->setCurrentIndex(0);
      c.fill(d);
    });
    window.rFilt();
    EXPECT_EQ(Shown(g), QString::fromUtf8(c.shown)) << c.what;
  }
  window.close();
}

TEST_P(CashierWindows, BankItemsWindowFiltersByDateRange) {
  // Rows 0, 1 and 2 fall on 3, 5 and 7 February, so a range from the 4th to the 6th keeps row 1
  // alone.
  for (int day : {3, 5, 7}) Statement(Bank(), {.date = D(2, day), .debit = true, .amount = 10.0 * day});
  frmYHFQCNew window(env());
  window.LoadData(Bank(), D(3, 1), true);
  window.show();
  EditGrid* g = window.Grid();
  ASSERT_EQ(g->rowCount(), 3);
  auto filter = AnswerFilter([](frmYHFilter* dlg) {
    dlg->FromBox()->setText("2025-2-4");  // typed loosely, compared as the ledger writes dates
    dlg->ToBox()->setText("2025.2.6");
  });
  window.rFilt();
  EXPECT_EQ(Shown(g), QStringLiteral("1"));
  EXPECT_EQ(g->currentRow(), 1);
  window.close();
}

TEST_P(CashierWindows, WriteOffWindowSaysWhyNothingWasWritten) {
  MessageRecorder messages;
  // Answers yes to whatever the window asks, so that the write-off goes on to its balance check
  // instead of ending at a question.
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
  // A refused value brings its message at once but does not end the editing: the same cell takes
  // an earlier date next.
  EXPECT_TRUE(g->AcceptText(row, 0, QStringLiteral("2025-3-1")) == false);  // on the start date
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("业务日期不能大于或等于启用日期！")});
  EXPECT_TRUE(g->AcceptText(row, 0, QStringLiteral("2025-2-3")));
  EXPECT_TRUE(g->AcceptText(row, 4, QStringLiteral("40")));
  EXPECT_TRUE(g->AcceptText(row, 5, QStringLiteral("30")));  // a credit clears the debit
  EXPECT_EQ(g->Text(row, 4), QString());
  // Ending the edit stores the row, and its RowData is then nonzero, where an unsaved row has 0.
  EXPECT_EQ(g->EndEdit(), EditGrid::kDone);
  EXPECT_NE(g->RowData(row), 0);
  // The window starts from the stored opening of 500 and the credit lowers it: 500 - 30 = 470.
  EXPECT_EQ(g->Text(0, 6), QStringLiteral("470.00"));
  // The row went in as a credit (bd_c 0) of 30, not with the 40 typed first, and as an opening
  // item (ibegin 2).
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND bd_c = 0 AND mmoney = ? AND "
                                 "ibegin = 2"),
                  {Bank(), Yuan(30).ToDb()}),
            1);
  window.close();
}

TEST_P(CashierWindows, BankItemsSortedAfterAStoreKeepTheirFilterTheCursorAndTheNewRowBelow) {
  MessageRecorder messages;
  Statement(Bank(), {.date = D(2, 1), .debit = true, .amount = 10});
  Statement(Bank(), {.date = D(2, 5), .debit = false, .amount = 7});
  Statement(Bank(), {.date = D(2, 9), .debit = true, .amount = 3});
  frmYHFQCNew window(env());
  window.LoadData(Bank(), D(3, 1), true);
  window.show();
  EditGrid* g = window.Grid();
  // Lists the dates in row order and marks hidden rows, so order and filter are compared together.
  const auto dates = [g] {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << g->Text(r, 0) + (g->isRowHidden(r) ? "(隐)" : "");
    return out.join(',');
  };
  // Debits only; the first one moves to the 20th: the credit stays hidden.
  BankMatch::FilterValues debits;
  debits.active = true;
  debits.side = 1;
  window.ApplyFilter(debits);
  g->setFocus();
  g->setCurrentCell(0, 0);
  ASSERT_TRUE(g->AcceptText(0, 0, QStringLiteral("2025-2-20")));
  // Moving to another row stores the changed date and sorts the list. The credit goes from row 1
  // to row 0 and must stay hidden, so the hiding has to follow the line and not the row number.
  g->setCurrentCell(2, 4);
  EXPECT_EQ(dates(), QStringLiteral("2025.02.05(隐),2025.02.09,2025.02.20"));
  // A new row asked for, then another line changed: the new row stays last
  // and the cursor, sent to it, stays on it.
  window.ApplyFilter({});
  window.rAdd();
  g->setCurrentCell(2, 4);
  ASSERT_TRUE(g->AcceptText(2, 0, QStringLiteral("2025-2-1")));
  // Leaving row 2 stores its new date of 1 February, which sorts it to the top. The new row has no
  // date, hence the empty text after the last comma, and no id yet, so its RowData is 0.
  g->setCurrentCell(3, 4);
  EXPECT_EQ(dates(), QStringLiteral("2025.02.01,2025.02.05,2025.02.09,"));
  EXPECT_EQ(g->currentRow(), 3);
  EXPECT_EQ(g->RowData(3), 0);
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
  window.close();
}

TEST_P(CashierWindows, CompanyItemsWindowLocksVoucherLinesAndStoresATypedItem) {
  MessageRecorder messages;
  Journal(Bank(), {.date = D(2, 3), .debit = 12});  // a voucher line of February
  frmQYFQCNew window(env());
  window.LoadData(Bank(), D(3, 1), QString());
  window.show();
  EditGrid* g = window.Grid();
  ASSERT_EQ(g->rowCount(), 1);
  // This row comes from a voucher, so its debit cell may not be edited in this window.
  EXPECT_TRUE(g->IsCellLocked(0, 9));
  const int row = g->AddRow();
  g->setCurrentCell(row, 0);
  EXPECT_TRUE(g->AcceptText(row, 0, QStringLiteral("2025.2.20")));
  EXPECT_TRUE(g->AcceptText(row, 10, QStringLiteral("88")));
  // The cell takes the date, because it is wrong only against the voucher date of the 20th. That
  // comparison comes at EndEdit, which refuses the row and leaves it open for correction.
  EXPECT_TRUE(g->AcceptText(row, 11, QStringLiteral("2025.2.21")));  // after the voucher date
  EXPECT_EQ(g->EndEdit(), EditGrid::kRefused);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("票据日期不能大于凭证日期")});
  // The ticket date may be empty, so clearing it is enough for the same row to be stored.
  EXPECT_TRUE(g->AcceptText(row, 11, QString()));
  EXPECT_EQ(g->EndEdit(), EditGrid::kDone);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND iperiod = 21 AND mc = ?"),
                  {Bank(), Yuan(88).ToDb()}),
            1);
  window.close();
}

// Balances of a billion: the adjustment list and the one account's open
// items print every figure whole, one page one sheet across (the open
// items under the table's own title rows: without a heading row they
// printed nothing).
TEST_P(CashierWindows, TheAdjustmentPrintsKeepFiguresOfABillionWhole) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  RecordingReporter rep;
  YhPubMod::SetDzStartDate(env(), rep, Bank(), D(3, 1));
  YhPubMod::SetBankDir(env(), rep, Bank(), true);
  YhPubMod::SetRjzBegin(conn(), Bank(), Yuan(1234567890.12));
  YhPubMod::SetBankBegin(conn(), Bank(), Yuan(1234567890.12));
  // The journal comes to 1,234,567,890.12 - 234,567,890.12 = 1,000,000,000.00 and the statement to
  // twice 1,234,567,890.12, that is 2,469,135,780.24. Adjusted by the other's open line, both give
  // 2,234,567,890.12.
  Journal(Bank(), {.date = D(3, 2), .credit = 234567890.12});
  Statement(Bank(), {.date = D(3, 3), .debit = true, .amount = 1234567890.12});
  frmYETJB list(env());
  frmYHDZCXNew1 detail(env(), list.Rows()[0]);
  detail.Qr();
  const struct {
    const char* name;
    std::function<void()> print;
    QStringList figures;
  } prints[] = {
      {"adjustment_list", [&] { list.rPrint(); }, {"1,000,000,000.00", "2,469,135,780.24", "2,234,567,890.12"}},
      {"adjustment_detail", [&] { detail.rPrint(); }, {"1,234,567,890.12", "234,567,890.12", "2,234,567,890.12"}},
  };
  for (const auto& p : prints) {
    SCOPED_TRACE(p.name);
    const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/%1.pdf").arg(QLatin1String(p.name));
    // A file from an earlier run could otherwise pass for this print if nothing were printed now.
    QFile::remove(pdf);
    MessageRecorder messages;
    // The variable sends the print to a file; it is removed right after, so that later prints in
    // the same process are not redirected.
    qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    p.print();
    qunsetenv("GL_PRINT_PDF_FILE");
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    // Stops the case unless there is exactly one page, since pages[0] is read below; the recorded
    // messages help explain a print that failed.
    ASSERT_EQ(pages.size(), 1) << messages.Texts().join(QLatin1Char(' ')).toStdString();
    for (const QString& figure : p.figures)
      EXPECT_TRUE(pages[0].contains(figure)) << figure.toStdString() << "\n" << pages[0].toStdString();
    EXPECT_EQ(testpdf::CutWordsOfFirstPage(pdf), QStringList{}) << pages[0].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierWindows, kTestEngines, TestEngineName);

}  // namespace
