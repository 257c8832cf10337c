// The cashier's windows offscreen on the real engine: the reconciliation
// window's marks and filters, the statement and cheque grids, and the
// launchers' gate and account lock.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "BankLinesFixture.h"
#include "cashier/MatchLaunch.h"
#include "cashier/ui/CashierLaunchers.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/frmYHCQWDNew.h"
#include "cashier/ui/frmYHDZDNew.h"
#include "cashier/ui/frmQYFQCNew.h"
#include "cashier/ui/frmYHDZNew.h"
#include "cashier/ui/frmYHFilter.h"
#include "cashier/ui/frmYHKMXZ1.h"
#include "cashier/ui/frmZpdjNew.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/TaskLauncher.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "printctl/MemoryPrintGrid.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

// Drives the cashier's windows against tables filled by the fixture's builders and compares what
// the user sees with what is stored. A typical test inserts lines, loads a window, acts through
// its commands or through key and mouse events, and reads the grid back with Column and RowOf.
// Messages are caught by a recorder that must exist before the action that may speak, and
// questions by a shared hook that has to be cleared again. Work that follows a store needs
// processEvents before the grid is read.
class CashierWindowsTest : public BankLinesTest {};

// Joins the shown texts of one column with commas, leaving out hidden rows so that a filter's
// effect can be read off. Empty cells keep their place: two rows of which only the first is marked
// give "○,", and three empty ones give ",,".
QString Column(QTableView* g, int col) {
  QStringList out;
  for (int r = 0; r < g->model()->rowCount(); ++r)
    if (!g->isRowHidden(r)) out << g->model()->index(r, col).data().toString();
  return out.join(',');
}

// A picture of the window for a reviewer (build/artifacts).
void Picture(QWidget& w, const QString& name) {
  w.resize(1100, 560);
  EXPECT_TRUE(w.grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name)));
}

// Looks the row up by the record id kept in the user data of column 0, so tests do not depend on
// the row order. Hidden rows are found too; -1 means the record is not in the list.
int RowOf(QTableView* g, qint64 id) {
  for (int r = 0; r < g->model()->rowCount(); ++r)
    if (g->model()->index(r, 0).data(Qt::UserRole).toLongLong() == id) return r;
  return -1;
}

// A failure of the many-to-many pass comes after the one-to-one pass has
// stored its work (here the cut-off): the window shows the stored state and
// says the failure under the pass's caption; no group mark is stored.
TEST_P(CashierWindowsTest, AFailedManyToManyPassIsSaidUnderItsCaptionAfterTheFirstPassIsShown) {
  const qint64 j1 = Journal({.date = D(3, 2), .debit = 30, .ticket = "T7"});
  const qint64 j2 = Journal({.date = D(3, 4), .debit = 20, .ticket = "T7"});
  const qint64 s1 = Statement({.date = D(3, 6), .debit = true, .amount = 50, .ticket = "T7"});
  // Lets just the second pass fail. No journal amount (30 or 20) equals the statement's 50, so the
  // one-to-one pass has no pair to mark, while 30 + 20 = 50 under ticket T7 forms a group whose
  // mark on the statement table is refused.
  RefuseUpdates(conn(), QStringLiteral("rp_bankrecp"), QStringLiteral("refused"));
  MessageRecorder messages;
  frmYHDZNew w(env());
  ASSERT_TRUE(w.LoadData(QString::fromLatin1(kBank), 3, 3, false));
  BankMatch::Options opt;
  opt.sameTicket = true;
  opt.sameSettle = false;
  opt.cutOff = D(3, 31);
  const BankMatch::AutoResult r = w.AutoMatch(opt);
  // The run counts as done because the first pass went through; the failed group shows only in the
  // count of 0 and in the message.
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.groups, 0);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("多对多对帐"));
  EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("refused"))) << messages.shown[0].text.toStdString();
  // The journal lines are unmarked too, although only updates of the statement table are refused:
  // a group is marked on both sides or on neither.
  EXPECT_EQ((QList<int>{JournalMark(j1), JournalMark(j2), StatementMark(s1)}), (QList<int>{0, 0, 0}));
  EXPECT_EQ(conn().Scalar("SELECT dEnd FROM code WHERE ccode='100201'").toDate(), D(3, 31));
  EXPECT_EQ(w.JournalGrid()->rowCount(), 2);
  EXPECT_EQ(w.StatusLabel()->text(), QStringLiteral("科目：100201(工商银行)"));
}

TEST_P(CashierWindowsTest, TheReconciliationWindowMarksFiltersAndUndoes) {
  Journal({.date = D(3, 5), .debit = 100, .ticket = "A1"});
  const qint64 j2 = Journal({.date = D(3, 6), .credit = 40});
  Statement({.date = D(3, 5), .debit = true, .amount = 100, .ticket = "A1"});
  const qint64 s2 = Statement({.date = D(3, 20), .debit = true, .amount = 77});
  Statement({.date = D(3, 21), .debit = false, .amount = 40, .ticket = "Z"});
  MessageRecorder messages;
  frmYHDZNew w(env());
  ASSERT_TRUE(w.LoadData(QString::fromLatin1(kBank), 3, 3, true));
  EXPECT_EQ(w.StatusLabel()->text(), QStringLiteral("科目：100201(工商银行)"));
  BankMatch::Options opt;
  opt.sameSettle = false;
  // The pair is the two debits of 100 with ticket A1. The two credits of 40 stay open; one has
  // ticket Z and the other has none.
  EXPECT_EQ(w.AutoMatch(opt).pairs, 1);
  EXPECT_EQ(messages.Texts(), QStringList());
  EXPECT_EQ(Column(w.JournalGrid(), frmYHDZNew::kJournalMarkCol), QStringLiteral("○,"));
  EXPECT_EQ(Column(w.StatementGrid(), frmYHDZNew::kStatementMarkCol), QStringLiteral("○,,"));
  // The row colour is checked along with the mark, since both tell the user that a line is
  // reconciled.
  EXPECT_EQ(w.JournalGrid()->item(0, 0)->background().color(), QColor(192, 255, 192));

  // By hand: login period 3 stores 15.
  w.StatementGrid()->setCurrentCell(RowOf(w.StatementGrid(), s2), frmYHDZNew::kStatementMarkCol);
  w.ToggleCurrent(w.StatementGrid());
  EXPECT_EQ(StatementMark(s2), 15);
  EXPECT_EQ(Column(w.StatementGrid(), frmYHDZNew::kStatementMarkCol), QStringLiteral("○,Y,"));

  // 对照 on the journal's credit line (clicked last) shows the statement's credits of 40.
  w.show();
  QTableWidget* journal = w.JournalGrid();
  // Clicks a cell of the 40.00 credit line at its place on the screen, which is why the window is
  // shown beforehand: the position comes from the laid-out row.
  QTest::mouseClick(journal->viewport(), Qt::LeftButton, {},
                    journal->visualItemRect(journal->item(RowOf(journal, j2), 5)).center());
  w.SetReference(true);
  // The debits of 100 and 77 are hidden, not removed, so Column skips them and they are back once
  // the reference is switched off.
  EXPECT_EQ(Column(w.StatementGrid(), 4), QStringLiteral("40.00"));
  w.SetReference(false);
  EXPECT_EQ(Column(w.StatementGrid(), 4), QStringLiteral("100.00,77.00,40.00"));

  Picture(w, QStringLiteral("cashier_frmYHDZNew.png"));
  // Undo back to March clears both kinds of marks.
  w.UndoTo(3);
  EXPECT_EQ(Column(w.StatementGrid(), frmYHDZNew::kStatementMarkCol), QStringLiteral(",,"));
  // Reads the table as well, as the empty cell alone would not prove that the stored mark is gone.
  EXPECT_EQ(StatementMark(s2), 0);
}

// Shows the statement window of 100201 (no lines yet) and types its first
// line, 5 March, debit 100, without leaving it.
EditGrid* TypeFirstLine(frmYHDZDNew& w) {
  w.show();
  EXPECT_TRUE(w.LoadData(QStringLiteral("100201"), 0, 0));
  EditGrid* g = w.Grid();
  w.rAdd();
  // The balance is worked out from the lines and cannot be typed.
  EXPECT_TRUE(g->IsCellLocked(0, frmYHDZDNew::kBalance));
  // Month and day may be typed without leading zeros; the grid shows this date as 2025.03.05 later
  // on.
  EXPECT_TRUE(g->AcceptText(0, frmYHDZDNew::kDate, QStringLiteral("2025-3-5")));
  EXPECT_TRUE(g->AcceptText(0, frmYHDZDNew::kDebit, QStringLiteral("100")));
  // The line is still pending here. The caller decides how it is stored, by EndEdit or by leaving
  // the row with a key.
  return g;
}

TEST_P(CashierWindowsTest, TheStatementWindowStoresTypedLinesAndHoldsABadOne) {
  MessageRecorder messages;
  frmYHDZDNew w(env());
  EditGrid* g = TypeFirstLine(w);
  int row = 0;
  // Ends the typing and stores the line. The balances follow the store, so pending events are run
  // before the grid is read.
  EXPECT_EQ(g->EndEdit(), EditGrid::kDone);
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 1);
  // Row data holds the record's id; 0 stands for a line not stored yet.
  EXPECT_NE(g->RowData(0), 0);
  EXPECT_EQ(g->Text(0, frmYHDZDNew::kBalance), QStringLiteral("100.00"));

  // A credit typed after a debit clears the debit; a line without amount is held.
  w.rAdd();
  row = g->rowCount() - 1;
  // A new line starts with the date of the line before it.
  EXPECT_EQ(g->Text(row, frmYHDZDNew::kDate), QStringLiteral("2025.03.05"));
  g->AcceptText(row, frmYHDZDNew::kDebit, QStringLiteral("5"));
  g->AcceptText(row, frmYHDZDNew::kCredit, QStringLiteral("30"));
  EXPECT_EQ(g->Text(row, frmYHDZDNew::kDebit), QString());
  // Emptying the credit leaves both sides without an amount, because typing it had already cleared
  // the debit of 5. That is the state the store must refuse.
  g->AcceptText(row, frmYHDZDNew::kCredit, QString());
  EXPECT_EQ(g->EndEdit(), EditGrid::kRefused);
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("借贷方不能同时为零"));
  EXPECT_FALSE(w.close()) << "closing with a bad pending line is refused";
  g->AcceptText(row, frmYHDZDNew::kCredit, QStringLiteral("30"));
  EXPECT_EQ(g->EndEdit(), EditGrid::kDone);
  QApplication::processEvents();
  // 100.00 debit less 30.00 credit leaves 70.00.
  EXPECT_EQ(g->Text(1, frmYHDZDNew::kBalance), QStringLiteral("70.00"));

  // A reconciled line is read-only.
  conn().Execute("UPDATE rp_bankrecp SET iflag=3 WHERE i_id=?", {g->RowData(0)});
  // The mark was written straight into the table, so the grid learns of it only by loading again.
  w.LoadData(QString::fromLatin1(kBank), 0, 0);
  EXPECT_TRUE(g->IsCellLocked(0, frmYHDZDNew::kDebit));
  EXPECT_FALSE(g->AcceptText(0, frmYHDZDNew::kDebit, QStringLiteral("1")));

  // An imported file joins the list at once.
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("bank.csv")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A heading line and two records, each with one side filled: a debit of 12.5 and a credit of
  // 2.5.
  file.write(QStringLiteral("日期,借方金额,贷方金额\n2025-03-07,12.5,\n2025-03-08,,2.5\n").toUtf8());
  file.close();
  EXPECT_EQ(w.ImportFile(file.fileName()), 2);
  EXPECT_EQ(g->rowCount(), 4);
  // The balance runs on over the imported lines: 70.00 + 12.50 - 2.50 = 80.00.
  EXPECT_EQ(g->Text(3, frmYHDZDNew::kBalance), QStringLiteral("80.00"));
  Picture(w, QStringLiteral("cashier_frmYHDZDNew.png"));

  // Rows a filter hides are not printed.
  BankMatch::FilterValues credits;
  credits.active = true;
  credits.side = 2;
  w.ApplyFilter(credits);
  const auto body = CashierPrint::GridOf(*g);
  // One heading row and all four lines. Hidden lines stay in the print grid with height 0, so its
  // row numbers run parallel to the window's, shifted by one.
  ASSERT_EQ(body->Rows(), 5);
  EXPECT_EQ(body->TextMatrix(0, frmYHDZDNew::kDebit), QStringLiteral("借方金额"));
  QList<int> heights;
  for (int r = 1; r < body->Rows(); ++r) heights << body->RowHeight(r);
  EXPECT_EQ(heights[0], 0);  // the reconciled debit line
  EXPECT_EQ(heights[2], 0);  // the imported debit line
  EXPECT_GT(heights[1], 0);
  EXPECT_EQ(body->ColWidth(frmYHDZDNew::kId), 0);
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("cashier_statement.pdf"));
  // A file left by an earlier run would satisfy the size check below, so it is removed first.
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toUtf8());
  // The refusal from earlier in the test is still in the recorder, so the print is judged by
  // whether the count grows.
  const qsizetype said = messages.shown.size();
  w.PrintStatement(1);
  EXPECT_EQ(messages.shown.size(), said) << messages.Texts().join('|').toStdString();
  // The variable belongs to the whole process and would send later prints into this file as well.
  qunsetenv("GL_PRINT_PDF_FILE");
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_P(CashierWindowsTest, TheStatementWindowDeletesOnlyOpenLinesFromTheStartDateOn) {
  // The window holds no copy of the lines beside its grid: what a row may
  // be is told by its colour, its date by its cell.
  conn().Execute("UPDATE code SET dbegin=? WHERE ccode='100201'", {D(2, 1)});
  // Lies before the start date of 1 February set above, which makes it an opening item that this
  // window lists but does not delete.
  const qint64 opening = Statement({.date = D(1, 5), .debit = true, .amount = 30});
  const qint64 open = Statement({.date = D(3, 1), .debit = true, .amount = 10, .ticket = "T1"});
  const qint64 matched = Statement({.date = D(3, 2), .debit = false, .amount = 20});
  conn().Execute("UPDATE rp_bankrecp SET iflag=3 WHERE i_id=?", {matched});
  MessageRecorder messages;
  QStringList asked;
  // Agrees to each question and keeps its text, so the cases can tell a line that was refused from
  // one that was asked about.
  ZwMain::SetQuestionHook([&asked](const QString& text, const QString&) {
    asked << text;
    return true;
  });
  frmYHDZDNew w(env());
  w.show();
  ASSERT_TRUE(w.LoadData(QString::fromLatin1(kBank), 0, 0));
  EditGrid* g = w.Grid();
  ASSERT_EQ(g->rowCount(), 3);
  // The id is shown padded to six digits, 12 as 000012. The balance is 10.00 and not 40.00, since
  // the opening line of 30.00 before the start date is not counted.
  EXPECT_EQ(g->RowTexts(1), (QStringList{"2025.03.01", QStringLiteral("%1").arg(open, 6, 10, QLatin1Char('0')), "",
                                         "T1", "10.00", "", "10.00"}));
  EXPECT_EQ(g->CellColor(2, frmYHDZDNew::kDate), frmYHDZDNew::kReconciled);
  const struct {
    qint64 id;
    QString said;  // the refusal, or "" when the line goes after the question
  } cases[] = {
      {opening, QStringLiteral("银行对账单期初请在银行期初录入功能中删除")},
      {matched, QStringLiteral("已勾对，不能删除")},
      {open, QString()},
  };
  // A refused line gives a message and no question, a deletable one a question and no message. The
  // deletable line comes last, so the others are tried on the full list.
  for (const auto& c : cases) {
    messages.shown.clear();
    asked.clear();
    // The delete command works on the current row, so the cursor is placed by record id first.
    g->setCurrentCell(RowOf(g, c.id), frmYHDZDNew::kTicket);
    w.rDel();
    EXPECT_EQ(messages.Texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said}) << c.id;
    EXPECT_EQ(asked, c.said.isEmpty() ? QStringList{QStringLiteral("是否删除当前行？")} : QStringList()) << c.id;
  }
  ZwMain::SetQuestionHook({});
  EXPECT_EQ(RowOf(g, open), -1);
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_EQ(conn().Scalar("SELECT COUNT(*) FROM rp_bankrecp WHERE i_id=?", {open}).toInt(), 0);
}

TEST_P(CashierWindowsTest, TheStatementWindowKeepsTheNextEntryRowWhileLinesAreTypedOneAfterAnother) {
  // Down on the last line stores it and asks for a new row; the balances
  // that follow the store must not take that row (and the cursor) away.
  MessageRecorder messages;
  frmYHDZDNew w(env());
  EditGrid* g = TypeFirstLine(w);
  g->setFocus();
  // The cursor stands on the last line, where Down has no row to move to and so stores the line
  // and opens a new one.
  g->setCurrentCell(0, frmYHDZDNew::kDebit);
  QTest::keyClick(g, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->RowData(1), 0);
  EXPECT_EQ(g->Text(1, frmYHDZDNew::kDate), QStringLiteral("2025.03.05"));
  EXPECT_EQ(g->Text(0, frmYHDZDNew::kBalance), QStringLiteral("100.00"));
  ASSERT_TRUE(g->AcceptText(1, frmYHDZDNew::kCredit, QStringLiteral("30")));
  QTest::keyClick(g, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->currentRow(), 2);
  // 100.00 less the credit of 30 gives 70.00; the trailing comma is the empty balance of the new
  // third row.
  EXPECT_EQ(Column(g, frmYHDZDNew::kBalance), QStringLiteral("100.00,70.00,"));
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
}

TEST_P(CashierWindowsTest, DownOnATypedLastLineStoresItAndOpensTheNextEntryRowBelow) {
  // The cursor must land on an empty row under the stored line, never back
  // on that line (where the next keys would overwrite it).
  const QString bank = QString::fromLatin1(kBank);
  // One window to try: open creates it on the heap and the loop takes ownership. The cells are
  // typed in order, and the last one is where the cursor stands when Down is pressed.
  struct Case {
    const char* what;
    std::function<std::pair<QWidget*, EditGrid*>()> open;
    QList<QPair<int, QString>> cells;  // column, typed text
    int sortColumn;                    // a column showing the stored line's text
    QString stored;
  };
  const std::vector<Case> cases = {
      {"bank-side opening items",
       [&] {
         auto* w = new frmYHFQCNew(env());
         w->LoadData(bank, D(3, 1), true);
         return std::pair<QWidget*, EditGrid*>{w, w->Grid()};
       },
       {{0, "2025-2-3"}, {4, "40"}}, 0, "2025.02.03"},
      {"company-side opening items",
       [&] {
         auto* w = new frmQYFQCNew(env());
         w->LoadData(bank, D(3, 1), QString());
         return std::pair<QWidget*, EditGrid*>{w, w->Grid()};
       },
       {{0, "2025-2-3"}, {9, "40"}}, 0, "2025.02.03"},
      {"cheque register",
       [&] {
         auto* w = new frmZpdjNew(env());
         w->LoadData(bank);
         // This case adds its entry row itself, so the loop finds a row to type into.
         w->rAdd();
         return std::pair<QWidget*, EditGrid*>{w, w->Grid()};
       },
       {{3, "C1"}, {4, "50"}}, 3, "C1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MessageRecorder messages;
    const auto [window, g] = k.open();
    std::unique_ptr<QWidget> owner(window);
    window->show();
    // A list that comes up empty needs a row before anything can be typed.
    if (g->rowCount() == 0) g->AddRow();
    const int row = g->rowCount() - 1;
    for (const auto& [col, text] : k.cells) ASSERT_TRUE(g->AcceptText(row, col, text));
    g->setFocus();
    g->setCurrentCell(row, k.cells.last().first);
    QTest::keyClick(g, Qt::Key_Down);
    QApplication::processEvents();
    // One stored line and one empty entry row. The checks below make sure that the stored line is
    // on top and the cursor under it.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_NE(g->RowData(0), 0);
    EXPECT_EQ(g->Text(0, k.sortColumn), k.stored);
    EXPECT_EQ(g->RowData(1), 0);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
  }
}

TEST_P(CashierWindowsTest, TheChequeWindowKeepsItsCountersAndLocksReimbursedCheques) {
  MessageRecorder messages;
  frmZpdjNew w(env());
  w.show();
  ASSERT_TRUE(w.LoadData(QString::fromLatin1(kBank)));
  EditGrid* g = w.Grid();
  // Fills the last row, the position in the list being the column, and stores it. Empty texts are
  // skipped, so those cells keep what the window put there.
  auto type = [g](const QStringList& cells) {
    const int row = g->rowCount() - 1;
    for (int c = 0; c < cells.size(); ++c)
      if (!cells[c].isEmpty()) g->AcceptText(row, c, cells[c]);
    return g->EndEdit();
  };
  w.rAdd();
  EXPECT_EQ(type({"2025-03-01", "", "", "C1", "500"}), EditGrid::kDone);
  w.rAdd();
  // The seventh cell is the reimbursement date, so C2 counts as reimbursed from the start while C1
  // stays open.
  EXPECT_EQ(type({"2025-03-02", "", "", "C2", "80", "", "2025-03-09"}), EditGrid::kDone);
  EXPECT_EQ(w.CountLabel()->text(), QStringLiteral("支票张数：2(其中：已报1 未报1)"));
  // Only the open cheque C1 counts; the 80 of the reimbursed C2 is left out.
  EXPECT_EQ(w.OutstandingLabel()->text(), QStringLiteral("500.00"));
  Picture(w, QStringLiteral("cashier_frmZpdjNew.png"));
  // The reimbursed cheque is read-only but for its reimbursement date.
  EXPECT_TRUE(g->IsCellLocked(1, ChequeRegister::kAmount));
  EXPECT_FALSE(g->IsCellLocked(1, ChequeRegister::kReimbursed));
  // A number the account has is held in its row.
  w.rAdd();
  EXPECT_EQ(type({"2025-03-03", "", "", "C1"}), EditGrid::kRefused);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("支票号重复")});
  // Takes the held row away, so the searches and counts that follow see stored cheques only.
  g->RemoveRow(g->rowCount() - 1);
  EXPECT_EQ(w.FindRow(QString(), QStringLiteral("C2")), 1);
  // With both arguments empty the one reimbursed cheque, C2, is deleted and the open C1 stays.
  EXPECT_EQ(w.DeleteReimbursed(QString(), QString()), 1);
  EXPECT_EQ(w.CountLabel()->text(), QStringLiteral("支票张数：1(其中：已报0 未报1)"));
  EXPECT_EQ(w.FindRow(QString(), QStringLiteral("C2")), -1);
}

TEST_P(CashierWindowsTest, TheAuditListsBothSidesAndFiltersAndFindsOnTheShownTab) {
  Statement({.date = D(1, 10), .debit = true, .amount = 100, .ticket = "B1", .settle = "202"});
  Statement({.date = D(2, 1), .debit = false, .amount = 30});
  Journal({.date = D(1, 15), .credit = 40, .ticket = "J1"});
  frmYHCQWDNew w(env());
  // All three lines lie more than ten days before 20 February; the latest, of 1 February, is 19
  // days older.
  ASSERT_TRUE(w.LoadData(D(2, 20), 10));
  EXPECT_EQ(Column(w.BankGrid(), 6), QStringLiteral("100.00,30.00"));
  EXPECT_EQ(Column(w.CompanyGrid(), 7), QStringLiteral("40.00"));
  BankMatch::FilterValues f;
  f.active = true;
  f.side = 2;
  w.ApplyFilter(f);
  EXPECT_EQ(Column(w.BankGrid(), 6), QStringLiteral("30.00"));
  // Find looks at hidden rows too.
  f.side = 0;
  f.ticket = QStringLiteral("b1");
  // The ticket B1 is found although it was typed in small letters and its debit line is hidden by
  // the filter for credits.
  EXPECT_EQ(w.FindRow(f), 0);
  w.Tabs()->setCurrentIndex(1);
  // The search now runs on the company's side, whose only ticket is J1.
  EXPECT_EQ(w.FindRow(f), -1);
  Picture(w, QStringLiteral("cashier_frmYHCQWDNew.png"));
}

TEST_P(CashierWindowsTest, ALauncherTakesTheGateAndTheAccountLockInEveryRunMode) {
  env().State().runMode = QStringLiteral("ZW");
  QStringList gate;
  TaskLauncher launcher;
  launcher.SetGate([&gate](const QString& id, int mode) {
    // Writes each call as the task id with + when it is taken and - when it is given back, so the
    // order can be compared as one text.
    gate << id + QLatin1Char(mode ? '+' : '-');
    return true;
  });
  const CashierLaunch::Placer place = [](QWidget* w) {
    w->show();
    return w;
  };
  // Prepared before the launch, because the account choice comes up inside ShowYHDZGD and has to
  // be confirmed there.
  auto answer = WhenShows<frmYHKMXZ1>([](frmYHKMXZ1* choice) {
    choice->findChild<QDialogButtonBox*>()->buttons().first()->click();
  });
  QWidget* w = CashierLaunch::ShowYHDZGD(env(), launcher, nullptr, place);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(gate.join(' '), QStringLiteral("GL040703+"));
  EXPECT_TRUE(env().HoldsKm(QString::fromLatin1(kBank)));
  EXPECT_FALSE(second().LockKm(QString::fromLatin1(kBank), -1, QStringLiteral("GL040703")));
  // A second request only brings the window to the front.
  EXPECT_EQ(CashierLaunch::ShowYHDZGD(env(), launcher, nullptr, place), w);
  // Closing down the window gives back both the task id and the account lock; the checks below
  // look at each.
  delete w;
  EXPECT_EQ(gate.join(' '), QStringLiteral("GL040703+ GL040703-"));
  EXPECT_FALSE(env().HoldsKm(QString::fromLatin1(kBank)));
  // The second station keeps this lock, which is what makes the next launch fail.
  EXPECT_TRUE(second().LockKm(QString::fromLatin1(kBank), -1, QStringLiteral("GL040703")));
  // Another station holds the account now: nothing opens, the id goes back.
  answer = WhenRefShows([](QWidget* dlg) { dlg->findChild<QDialogButtonBox*>()->buttons().first()->click(); });
  MessageRecorder messages;
  EXPECT_EQ(CashierLaunch::ShowYHDZD(env(), launcher, nullptr, place), nullptr);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("科目[100201]正被其他站点使用，暂时不能打开！")});
  // The id GL040702 was taken before the account was found locked, so the failed launch has to
  // return it.
  EXPECT_EQ(gate.join(' '), QStringLiteral("GL040703+ GL040703- GL040702+ GL040702-"));
}

TEST_P(CashierWindowsTest, LaunchersNeedTheirBasicData) {
  MessageRecorder messages;
  TaskLauncher launcher;
  launcher.SetGate([](const QString&, int) { return true; });
  const CashierLaunch::Placer place = [](QWidget* w) { return w; };
  conn().Execute("DELETE FROM SettleStyle");
  EXPECT_EQ(CashierLaunch::ShowYHDZD(env(), launcher, nullptr, place), nullptr);
  // With be at 0 on every account the launchers find no bank account. The settlement styles are
  // still missing at this point, yet both launchers name the account.
  conn().Execute("UPDATE code SET be=0");
  EXPECT_EQ(CashierLaunch::ShowZPDJB(env(), launcher, nullptr, place), nullptr);
  EXPECT_EQ(CashierLaunch::ShowCQWDSJ(env(), launcher, nullptr, place), nullptr);
  EXPECT_EQ(messages.Texts(),
            (QStringList{QStringLiteral("请先设置结算方式"), QStringLiteral("请先设定银行科目"), QStringLiteral("请先设定银行科目")}));
}

TEST_P(CashierWindowsTest, TheFilterDialogHandsBackWhatWasChosen) {
  MessageRecorder messages;
  {
    // Several styles and "无" for the reconciliation window; dates as the ledger writes them.
    frmYHFilter dlg(env(), frmYHFilter::kReconcile, {});
    QListWidget* list = dlg.StyleList();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) {
      const QString code = list->item(i)->data(Qt::UserRole).toString();
      // Sets the state of each entry, so one selected beforehand is switched off as well. The last
      // entry is 无.
      list->item(i)->setSelected(code == "1" || code == "202" || i == list->count() - 1);
    }
    dlg.FromBox()->setText("2025-3-1");
    dlg.SideOption(2)->setChecked(true);
    dlg.AmountBox()->setText("1234.5");
    dlg.findChild<QDialogButtonBox*>()->buttons().first()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const BankMatch::FilterValues& v = dlg.Values();
    EXPECT_TRUE(v.active);
    EXPECT_EQ(v.settleCodes, (QStringList{"1", "202"}));
    // 无 comes back as a flag of its own and does not appear among the codes.
    EXPECT_TRUE(v.noSettle);
    EXPECT_EQ(v.startDate, QStringLiteral("2025.03.01"));
    EXPECT_EQ(v.side, 2);
    // The amount is handed back as typed, unlike the date, which is rewritten with dots and
    // leading zeros.
    EXPECT_EQ(v.amount, QStringLiteral("1234.5"));
  }
  {
    // A month 13 keeps the dialog open; 取消过滤 hands back an inactive filter
    // with the other values as they were.
    BankMatch::FilterValues start;
    start.ticket = QStringLiteral("T9");
    frmYHFilter dlg(env(), frmYHFilter::kStatement, start);
    dlg.ToBox()->setText("2025-13-01");
    dlg.findChild<QDialogButtonBox*>()->buttons().first()->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(messages.shown.size(), 1);
    // The bad date is still in its box, but with the filter switched off it no longer keeps the
    // dialog from closing.
    dlg.CancelBox()->setChecked(true);
    dlg.findChild<QDialogButtonBox*>()->buttons().first()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.Values().active);
    EXPECT_EQ(dlg.Values().ticket, QStringLiteral("T9"));
  }
}

// Needs no database, so it is a plain test that runs once and not per engine. An account name may
// contain brackets itself, as in 中国银行(美元户)(100202), so the code is taken from the last pair; a
// text without brackets gives an empty code.
TEST(CashierLaunchRules, AccountEntriesNameTheirCodeInTheLastBrackets) {
  EXPECT_EQ(CashierLaunch::CodeOfEntry(QStringLiteral("银行存款(102)")), QStringLiteral("102"));
  EXPECT_EQ(CashierLaunch::CodeOfEntry(QStringLiteral("中国银行(美元户)(100202)")), QStringLiteral("100202"));
  EXPECT_EQ(CashierLaunch::CodeOfEntry(QStringLiteral("银行存款")), QString());
  EXPECT_EQ(CashierLaunch::EntryText(QStringLiteral("102"), QStringLiteral("银行存款")), QStringLiteral("银行存款(102)"));
}

// Runs the parameterised tests above once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, CashierWindowsTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
