/*
 * Runs a read-only query window with two grids, one per tab. Account, mode and the search tool all
 * lead through rSearch to LoadData, which has AdjustQuery read the rows for both sides and hands
 * each set to Fill with the column layout of its grid. Filter, find, set-up, print and export then
 * act on the tab in front only, while both tabs share one set of filter values. Nothing is loaded
 * by the constructor, so the grids stay empty until rSearch or LoadData runs.
 */
#include "cashier/ui/frmYHDZCXNew.h"

#include <QAction>
#include <functional>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/AdjustQuery.h"
#include "cashier/CashierLog.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierTools.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHFilter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

using CashierWidgets::Cell;
using CashierWidgets::Fmt;

namespace {

// Fill and the legend share this colour, so a change here keeps the two in step.
const QColor kMatched(192, 255, 192);
const QColor kTotal(192, 255, 255);

// An invalid date gives an empty cell; a valid one reads like 2024.03.05.
QString DotDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }
// A line's amount is shown as the total under it is, with thousands separators.
QString Blank0(Money m) { return m.IsZero() ? QString() : Fmt(m); }

// Tells Fill where a grid keeps its columns. The credit column has no field of its own: Fill takes
// it to be debitCol + 1. aligns needs one entry for each grid column, since it is indexed by
// column without a check.
struct Layout {
  int debitCol;
  int markCol;
  QList<Qt::Alignment> aligns;
};

// Fills a grid with the rows, tints the matched ones (mark in red) and
// closes it with a total row when either side's total is at least 0.01.
void Fill(QTableWidget* grid, const Layout& l, const std::vector<AdjustQuery::Row>& rows,
          const std::function<QStringList(const AdjustQuery::Row&)>& cells) {
  // Drops the rows of the previous load, the old total row included, so that the new rows count
  // from 0 again.
  grid->setRowCount(0);
  Money debit, credit;
  for (const AdjustQuery::Row& row : rows) {
    const int r = grid->rowCount();
    grid->insertRow(r);
    const QStringList texts = cells(row);
    for (int c = 0; c < texts.size(); ++c) {
      QTableWidgetItem* item = Cell(texts[c], l.aligns[c]);
      // A non-empty mark is the sole test for a matched line; the text of the mark does not matter
      // here.
      if (!row.mark.isEmpty()) item->setBackground(kMatched);
      if (c == l.markCol) item->setForeground(QColor(255, 0, 0));
      grid->setItem(r, c, item);
    }
    debit += row.debit;
    credit += row.credit;
  }
  // Both sides must be nil to leave the total out. Debits of 50.00 and -50.00 with no credits add
  // up to zero, so the rows stand without a total row.
  if (YhPubMod::IsNil(debit) && YhPubMod::IsNil(credit)) return;
  const int r = grid->rowCount();
  grid->insertRow(r);
  for (int c = 0; c < grid->columnCount(); ++c) {
    // With debitCol 3, column 0 gets the caption, column 3 the debit total and column 4 the credit
    // total. The other columns get an empty cell, which is still needed to carry the tint across
    // the row.
    const QString text = c == 0 ? QStringLiteral("合计") : c == l.debitCol ? Fmt(debit) : c == l.debitCol + 1 ? Fmt(credit) : QString();
    QTableWidgetItem* item = Cell(text, l.aligns[c]);
    item->setBackground(kTotal);
    grid->setItem(r, c, item);
  }
}

// The cells the filter reads: date, settlement style, ticket, debit, credit.
const CashierTools::RuleColumns kBankRule{0, 1, 2, 3, 4};
// Column 1, the ticket date, is left out: the filter's date is compared with the voucher date in
// column 0, and the later cells sit one column further right than in the bank grid.
const CashierTools::RuleColumns kJournalRule{0, 2, 3, 4, 5};

// One-letter names keep the alignment lists in LoadData readable, one entry for each column.
const Qt::Alignment C = Qt::AlignCenter;
const Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

// Builds the controls, then fills the account list. Both lists report through activated, which Qt
// emits for a choice by the user but not for setCurrentIndex, so SetSmode and LoadData can set
// them without starting another load.
frmYHDZCXNew::frmYHDZCXNew(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  setWindowTitle(QStringLiteral("查询银行勾对情况"));
  PubMod1::SetFormIcon(this);
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = CashierWidgets::MakeToolbar(this);
  CashierWidgets::AddPrintTools(bar, this);
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("search"), QStringLiteral("查询"), QStringLiteral("查询"),
                          [this] { rSearch(); });
  CashierWidgets::AddTool(bar, QStringLiteral("find"), QStringLiteral("定位"), QStringLiteral("定位"), [this] { rFind(); });
  CashierWidgets::AddTool(bar, QStringLiteral("filt"), QStringLiteral("过滤"), QStringLiteral("过滤"), [this] { rFilt(); });
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("exit"), QStringLiteral("退出"), QStringLiteral("退出"), [this] { rExit(); });
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("科目："), this));
  accounts_ = new QComboBox(this);
  accounts_->setObjectName(QStringLiteral("Combo1"));
  top->addWidget(accounts_, 1);
  mode_ = new QComboBox(this);
  // The order is binding: LoadData casts the index of the chosen entry straight to
  // Adjust::MarkScope, and SetSmode takes the same 0 to 2.
  mode_->addItems({QStringLiteral("全部显示"), QStringLiteral("显示未达账"), QStringLiteral("显示已达账")});
  top->addWidget(mode_);
  top->addWidget(CashierWidgets::Legend(this, {{kMatched, QStringLiteral("已对账")}, {Qt::white, QStringLiteral("未对账")}}));
  layout->addLayout(top);
  tabs_ = new QTabWidget(this);
  bank_ = new QTableWidget(this);
  bank_->setObjectName(QStringLiteral("MSGrid1"));
  CashierWidgets::SetupList(bank_, {QStringLiteral("日期"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                                    QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("两清标志")});
  const int bankWidths[] = {1400, 900, 800, 2100, 2100, 900};
  // Integer division gives the pixels: 1400 / 15 = 93. The loop bound, the widths and the headings
  // must agree on six columns.
  for (int c = 0; c < 6; ++c) bank_->setColumnWidth(c, bankWidths[c] / 15);
  journal_ = new QTableWidget(this);
  journal_->setObjectName(QStringLiteral("MSGrid2"));
  CashierWidgets::SetupList(journal_, {QStringLiteral("凭证日期"), QStringLiteral("票据日期"), QStringLiteral("结算方式"),
                                       QStringLiteral("票号"), QStringLiteral("借方金额"), QStringLiteral("贷方金额"),
                                       QStringLiteral("两清"), QStringLiteral("凭证号数"), QStringLiteral("摘    要")});
  const int journalWidths[] = {1400, 1400, 900, 800, 1800, 1800, 600, 1000, 2000};
  for (int c = 0; c < 9; ++c) journal_->setColumnWidth(c, journalWidths[c] / 15);
  // The bank tab goes in first because shown, rSetup and PrintCurrent take index 0 to be the bank
  // grid.
  tabs_->addTab(bank_, QStringLiteral("银行对账单"));
  tabs_->addTab(journal_, QStringLiteral("单位日记账"));
  layout->addWidget(tabs_);
  CashierWidgets::AddRightMenu(this, {bank_, journal_}, CashierWidgets::QueryMenu());
  connect(accounts_, &QComboBox::activated, this, [this] { rSearch(); });
  connect(mode_, &QComboBox::activated, this, [this] { rSearch(); });
  try {
    // The code travels as item data behind the visible text; rSearch reads it back with
    // currentData and LoadData looks it up with findData.
    for (const Adjust::BankAccount& a : Adjust::BankAccounts(env_)) accounts_->addItem(a.text, a.code);
  } catch (const DbError& e) {
    // When the accounts can't be read the window still opens with an empty list, and rSearch then
    // stops at its count test.
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  resize(sizeHint());
}

// Out-of-range values are pulled to the nearest mode, so 5 becomes 2 and -1 becomes 0. This only
// moves the list; the rows change with the next LoadData or rSearch.
void frmYHDZCXNew::SetSmode(int mode) { mode_->setCurrentIndex(qBound(0, mode, 2)); }

void frmYHDZCXNew::rSearch() {
  if (accounts_->count() == 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先设定银行科目"), ZwMain::kCaptionInfo, this);
    return;
  }
  LoadData(accounts_->currentData().toString());
}

// Fills both grids for one account under the mode now chosen. The code should be one of the list,
// because the printed heading takes the account's text from the list and not from the code.
void frmYHDZCXNew::LoadData(const QString& code) {
  code_ = code;
  const int at = accounts_->findData(code);
  if (at >= 0) accounts_->setCurrentIndex(at);
  const auto scope = static_cast<Adjust::MarkScope>(mode_->currentIndex());
  try {
    // The rows are read before Fill is entered, so a failed read throws while this grid still
    // holds its earlier content.
    Fill(bank_, {3, 5, {C, C, C, R, R, C}}, AdjustQuery::StatementRows(env_, code, scope), [](const AdjustQuery::Row& r) {
      // The side of a statement line comes from debitSide and not from the amount, so a zero
      // amount still shows on its own side. A journal line instead leaves any zero amount blank.
      return QStringList{DotDate(r.date), r.settle, r.ticket, r.debitSide ? Fmt(r.debit) : QString(),
                         r.debitSide ? QString() : Fmt(r.credit), r.mark};
    });
    Fill(journal_, {4, 6, {C, C, C, C, R, R, C, C, L}}, AdjustQuery::JournalRows(env_, code, scope),
         [](const AdjustQuery::Row& r) {
           return QStringList{DotDate(r.date), DotDate(r.ticketDate), r.settle, r.ticket, Blank0(r.debit),
                              Blank0(r.credit), r.mark, r.voucher, r.digest};
         });
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}

QTableWidget* frmYHDZCXNew::shown() const { return tabs_->currentIndex() == 0 ? bank_ : journal_; }

void frmYHDZCXNew::rFilt() {
  BankMatch::FilterValues chosen;
  // The answers land in a separate object and reach ApplyFilter only when the dialog call returns
  // true.
  if (CashierTools::AskFilter(env_, frmYHFilter::kQuery, filter_, this, chosen)) ApplyFilter(chosen);
}

// Keeps the values for the next dialog and filters the grid in front; the other tab is left alone.
// LoadData does not apply them again after a reload.
void frmYHDZCXNew::ApplyFilter(const BankMatch::FilterValues& f) {
  filter_ = f;
  CashierTools::FilterRows(shown(), shown() == bank_ ? kBankRule : kJournalRule, f);
}

void frmYHDZCXNew::rFind() {
  CashierTools::AskAndFind(env_, frmYHFilter::kQuery, filter_, shown(), shown() == bank_ ? kBankRule : kJournalRule);
}

void frmYHDZCXNew::rSetup() {
  // The two format keys must match those PrintCurrent passes for the same tab, or the settings
  // made here would not be the ones printed with.
  CashierPrint::Setup(env_, tabs_->currentIndex() == 0 ? QStringLiteral("GLYhDzdGd") : QStringLiteral("GLYhRjzGd"), this);
}

// Modes 1 and 2 go on to CashierPrint::Print; mode 3 is the export and returns before it.
void frmYHDZCXNew::PrintCurrent(int mode) {
  const bool bank = tabs_->currentIndex() == 0;
  if (mode == 3) {
    if (bank) {
      // The four lists run in parallel, one entry for each column: the fourth entries describe
      // column 3 as 借方金额 with type 5 and size 16. Adding a column means extending all four.
      CashierPrint::DataOut(*bank_, {0, 1, 2, 3, 4, 5},
                            {QStringLiteral("日期"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                             QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("两清")},
                            {8, 10, 10, 5, 5, 10}, {10, 20, 10, 16, 16, 2});
    } else {
      CashierPrint::DataOut(*journal_, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                            {QStringLiteral("凭证日期"), QStringLiteral("票据日期"), QStringLiteral("结算方式"),
                             QStringLiteral("票号"), QStringLiteral("借方金额"), QStringLiteral("贷方金额"),
                             QStringLiteral("两清"), QStringLiteral("凭证号数"), QStringLiteral("摘要")},
                            {8, 8, 10, 10, 5, 5, 10, 10, 10}, {10, 10, 20, 10, 16, 16, 2, 12, 20});
    }
    return;
  }
  CashierPrint::Print(env_, bank ? *bank_ : *journal_,
                      {bank ? QStringLiteral("银行对账单(勾对)") : QStringLiteral("单位日记账(勾对)"), {}, {}, {},
                       QStringLiteral("银行科目：") + accounts_->currentText(), {}, QStringLiteral("页号：")},
                      bank ? QStringLiteral("GLYhDzdGd") : QStringLiteral("GLYhRjzGd"), mode, this);
}

void frmYHDZCXNew::rExit() {
  ZwMain::CloseWindow(this);
}
