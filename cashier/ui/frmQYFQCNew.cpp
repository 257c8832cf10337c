/*
 * Two editable list windows for opening items, one for the company side and one for the bank side,
 * on a common dialog frame. LoadData comes first: it sets the account and start date that checking
 * and storing use, and fills the grid. The grid calls back into the window through cellCheck and
 * rowCheck, and a row is written to the database inside CheckRow, so adding, deleting, filtering
 * and closing each begin by ending the edit. Row data carries the database id, with 0 for a row
 * not stored yet. The bank side also recalculates a running balance after each change.
 */
#include "cashier/ui/frmQYFQCNew.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/CashierLog.h"
#include "cashier/OpeningItems.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHFilter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

using CashierWidgets::Fmt;
using OpeningItems::State;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kMatched(192, 255, 192);
const QColor kWrittenOff(192, 255, 255);
// Differs from kWhite by one step of red: the eye sees white, but the colours compare unequal, so
// a cell's colour alone can tell a locked row from an open one. kReadOnlyMatched relates to
// kMatched in the same way.
const QColor kReadOnlyWhite(254, 255, 255);
const QColor kReadOnlyMatched(192, 254, 192);

// Takes the state as a number; a value without a case of its own ends in white, as Open does.
QColor ColourOf(int state) {
  switch (static_cast<State>(state)) {
    case State::Matched:
      return kMatched;
    case State::WrittenOff:
      return kWrittenOff;
    case State::VoucherOpen:
      return kReadOnlyWhite;
    case State::VoucherMatched:
      return kReadOnlyMatched;
    case State::Open:
      break;
  }
  return kWhite;
}

// A blank cell counts as zero. AmountText goes the other way and shows zero as a blank, so the
// unused one of debit and credit stays empty.
Money AmountOf(const QString& text) { return Money::Parse(text.trimmed().isEmpty() ? QStringLiteral("0") : text); }
QString AmountText(Money m) { return m.IsZero() ? QString() : Fmt(m); }

}  // namespace

// ---- shared frame -------------------------------------------------------------------------

OpeningItemsWindow::OpeningItemsWindow(LedgerEnv& env, const QString& caption, const QString& format, int filterKind,
                                       const CashierTools::RuleColumns& rule, QWidget* parent)
    : QDialog(parent), env_(env), format_(format), filterKind_(filterKind), rule_(rule) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = CashierWidgets::MakeToolbar(this);
  CashierWidgets::AddPrintTools(bar, this);
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("add"), QStringLiteral("增加"), QStringLiteral("增加"), [this] { rAdd(); });
  CashierWidgets::AddTool(bar, QStringLiteral("save"), QStringLiteral("保存"), QStringLiteral("保存"), [this] { rSave(); });
  CashierWidgets::AddTool(bar, QStringLiteral("del"), QStringLiteral("删除"), QStringLiteral("删除"), [this] { rDel(); });
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("filt"), QStringLiteral("过滤"), QStringLiteral("过滤"), [this] { rFilt(); });
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("exit"), QStringLiteral("退出"), QStringLiteral("退出"), [this] { rExit(); });
  auto* top = new QHBoxLayout;
  account_ = new QLabel(this);
  opening_ = new QLabel(this);
  top->addWidget(account_);
  top->addStretch();
  top->addWidget(opening_);
  layout->addLayout(top);
  grid_ = new EditGrid(this);
  grid_->setObjectName(QStringLiteral("MsGrid1"));
  // kWhite is left out on purpose of the rule: rows in that colour are the ones that stay open to
  // editing. A new state colour that must not be edited has to be added here as well as in
  // ColourOf.
  for (const QColor& c : {kReadOnlyWhite, kMatched, kReadOnlyMatched, kWrittenOff}) grid_->AddLockColor(c);
  layout->addWidget(grid_);
  layout->addWidget(CashierWidgets::Legend(this, {{kMatched, QStringLiteral("已勾对")}, {kWhite, QStringLiteral("未勾对")}}),
                    0, Qt::AlignRight);
  // The line being left is stored (and sorted into place) first, so that the
  // new row stays below it with the cursor.
  connect(grid_, &EditGrid::newRowRequest, this, [this] { rAdd(); });
  CashierTools::WireEditList(
      this, grid_,
      CashierWidgets::PrintMenu({QStringLiteral("add"), QStringLiteral("save"), QStringLiteral("del"),
                                 QStringLiteral("se2"), QStringLiteral("filt"), QStringLiteral("se5"),
                                 QStringLiteral("help"), QStringLiteral("exit")}));
  resize(900, 480);
}

void OpeningItemsWindow::Paint(int row, int state) {
  for (int c = 0; c < grid_->columnCount(); ++c) grid_->SetCellColor(row, c, ColourOf(state));
}

// Checks the cells from left to right and stops at the first that fails, with its column in
// `errorCol`. CheckCell has already shown the message by then. It works on a copy of the text
// here, so nothing is written back to the grid.
bool OpeningItemsWindow::CellsPass(int row, int& errorCol) {
  for (int c = 0; c < grid_->columnCount(); ++c) {
    QString text = grid_->Text(row, c);
    if (!CheckCell(row, c, text)) {
      errorCol = c;
      return false;
    }
  }
  return true;
}

// The constant false lets a check end with `return message.isEmpty() || Refuse(message)`: an empty
// message passes silently, any other is shown and fails.
bool OpeningItemsWindow::Refuse(const QString& message) {
  ZwMain::MsgBox(QMessageBox::Information, message, ZwMain::kCaptionInfo, this);
  return false;
}

void OpeningItemsWindow::rSetup() { CashierPrint::Setup(env_, format_, this); }

void OpeningItemsWindow::rAdd() {
  // A refused edit keeps the cursor on the faulty row, so no new row is added while the old one is
  // unsaved.
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  const int row = grid_->AddRow();
  grid_->setCurrentCell(row, 0);
}

// Saving needs no code of its own: ending the edit leads to rowCheck, and CheckRow stores the row.
void OpeningItemsWindow::rSave() { grid_->EndEdit(); }

void OpeningItemsWindow::rDel() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  // Read only after EndEdit, because storing the edited row may sort the grid and move it to
  // another index.
  const int row = grid_->currentRow();
  // A row hidden by the filter can still be the current one; it must not be deleted unseen.
  if (row < 0 || grid_->isRowHidden(row)) return;
  DeleteRow(row);
}

void OpeningItemsWindow::rFilt() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  BankMatch::FilterValues chosen;
  // `chosen` is separate from filter_, so a cancelled dialog leaves the filter in force untouched.
  if (CashierTools::AskFilter(env_, filterKind_, filter_, this, chosen)) ApplyFilter(chosen);
}

void OpeningItemsWindow::ApplyFilter(const BankMatch::FilterValues& f) {
  // Kept so that the next filter dialog opens with these values.
  filter_ = f;
  CashierTools::FilterRows(grid_, rule_, f);
}

void OpeningItemsWindow::closeEvent(QCloseEvent* event) {
  // A row that fails its check keeps the window open, so the input is not lost without the user
  // noticing.
  if (grid_->EndEdit() == EditGrid::kRefused) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// ---- company side -------------------------------------------------------------------------

frmQYFQCNew::frmQYFQCNew(LedgerEnv& env, QWidget* parent)
    : OpeningItemsWindow(env, QStringLiteral("企业方期初"), QStringLiteral("GLYhQcRjz"), frmYHFilter::kCompanyOpening,
                         {0, 7, 8, 9, 10}, parent) {
  grid_->SetHeaders({QStringLiteral("凭证日期"), QStringLiteral("SignSeq"), QStringLiteral("Pzid"), QStringLiteral("Rowid"),
                     QStringLiteral("AutoId"), QStringLiteral("凭证类别"), QStringLiteral("凭证号"),
                     QStringLiteral("结算方式"), QStringLiteral("票号"), QStringLiteral("借方金额"),
                     QStringLiteral("贷方金额"), QStringLiteral("票据日期"), QStringLiteral("摘    要")});
  // Width 0 hides columns 1 to 4. They hold the sort keys that order the items within a date, and
  // CheckRow refreshes them after storing.
  const int widths[] = {1000, 0, 0, 0, 0, 1000, 800, 1200, 1000, 1600, 1600, 1000, 3000};
  for (int c = 0; c < 13; ++c) grid_->SetColWidthTwips(c, widths[c]);
  grid_->SetColFormat(0, 10, EditGrid::ColKind::Text);
  for (int c = 1; c <= 4; ++c) grid_->SetColFormat(c, 0, EditGrid::ColKind::ReadOnly);
  grid_->SetColFormat(5, 20, EditGrid::ColKind::List);
  grid_->SetColFormat(6, 5, EditGrid::ColKind::Number, 0);
  grid_->SetColFormat(7, 20, EditGrid::ColKind::List);
  grid_->SetColFormat(8, 10, EditGrid::ColKind::Text);
  grid_->SetColFormat(9, 16, EditGrid::ColKind::Number, 2);
  grid_->SetColFormat(10, 16, EditGrid::ColKind::Number, 2);
  grid_->SetColFormat(11, 10, EditGrid::ColKind::Text);
  grid_->SetColFormat(12, 60, EditGrid::ColKind::Text);
  // These numbers, like those in CheckCell, CheckRow, PrintItems and the filter's rule columns,
  // are positions in the header list above; moving a column means changing them all.
  for (int c : {0, 5, 6, 7, 8, 11}) grid_->SetColAlignment(c, Qt::AlignCenter);
  for (int c : {9, 10}) grid_->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  grid_->cellCheck = [this](int row, int col, QString& text) { return CheckCell(row, col, text); };
  grid_->rowCheck = [this](int row, int& errorCol) { return CheckRow(row, errorCol); };
  grid_->listFill = [this](int, int col) {
    // A database error is caught inside the callback, logged, and leaves the user with an empty
    // list.
    try {
      return col == 5 ? OpeningItems::TypeList(env_) : OpeningItems::SettleList(env_);
    } catch (const DbError& e) {
      Log::Failure(glCashier, e);
      return QStringList();
    }
  };
  connect(grid_, &EditGrid::afterEdit, this, [this](int row, int col, bool changed) {
    // An item has either a debit or a credit. Entering 100.00 in column 9 empties column 10 and
    // the reverse; clearing a cell leaves the other one alone.
    if (!changed || (col != 9 && col != 10) || grid_->Text(row, col).isEmpty()) return;
    grid_->SetText(row, col == 9 ? 10 : 9, {});
  });
}

void frmQYFQCNew::LoadData(const QString& code, const QDate& start, const QString& currency) {
  code_ = code;
  start_ = start;
  // A currency name marks the account as a foreign currency one; loading and storing both depend
  // on this flag.
  foreign_ = !currency.isEmpty();
  grid_->Clear();
  try {
    opening_->setText(QStringLiteral("调整前余额： ") + Fmt(YhPubMod::GetRjzBegin(env_.Conn(), code)));
    QString text = QStringLiteral("科目：") + env_.GetKmName(code) + QLatin1Char('(') + code + QLatin1Char(')');
    if (foreign_) text += QStringLiteral("外币：") + currency;
    account_->setText(text);
    for (const OpeningItems::Line& l : OpeningItems::LoadCompany(env_, code, start, foreign_)) {
      // The keys are padded with zeros because the grid sorts by text: voucher 12 becomes "00012"
      // and comes before "00103", whereas plain "103" would sort ahead of "12". The visible number
      // in column 6 stays unpadded, and 0 shows as a blank.
      const int row = grid_->AddItem(
          {env_.DateToStr(l.f.date), QStringLiteral("%1").arg(l.signSeq, 3, 10, QLatin1Char('0')),
           QStringLiteral("%1").arg(l.f.number, 5, 10, QLatin1Char('0')), QStringLiteral("%1").arg(l.inid, 5, 10, QLatin1Char('0')),
           QStringLiteral("%1").arg(l.id, 5, 10, QLatin1Char('0')), l.f.sign,
           l.f.number ? QString::number(l.f.number) : QString(), l.f.settle, l.f.ticket, AmountText(l.f.debit),
           AmountText(l.f.credit), l.f.ticketDate.isValid() ? env_.DateToStr(l.f.ticketDate) : QString(), l.f.digest});
      // From here on the id tells CheckRow and DeleteRow which stored item the row stands for.
      grid_->SetRowData(row, l.id);
      Paint(row, static_cast<int>(l.state));
    }
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}

// Checks one cell and rewrites `text` into its standard form. It serves both the grid's cellCheck
// and CellsPass, so a cell is checked again before its row is stored.
bool frmQYFQCNew::CheckCell(int, int col, QString& text) {
  text = text.trimmed();
  QString message;
  QDate date;
  switch (col) {
    case 0:
      message = OpeningItems::ReadDate(env_, text, date, QStringLiteral("凭证日期不能为空"));
      if (message.isEmpty()) {
        text = env_.DateToStr(date);
        // The start date itself is refused: with a start of 1 January, 31 December is the last
        // date that passes.
        if (date >= start_) message = QStringLiteral("凭证日期不能大于或等于启用日期！");
      }
      break;
    case 5:
      text = LedgerEnv::CutToWidth(text, 2).trimmed();
      break;
    case 6:
      // An empty cell converts to 0 and passes, so the voucher number may be left out at this
      // stage.
      if (text.toLongLong() > OpeningItems::kMaxVoucherNo) message = QStringLiteral("凭证号超出最大值32767");
      break;
    case 7:
      text = LedgerEnv::CutToWidth(text, 3).trimmed();
      break;
    case 9:
    case 10:
      // A typed 1234.5 becomes 1,234.50. An empty cell stays empty and is not turned into 0.00.
      if (!text.isEmpty()) text = Fmt(AmountOf(text));
      break;
    case 11:
      if (!text.isEmpty()) {
        message = OpeningItems::ReadDate(env_, text, date, {});
        if (message.isEmpty()) text = env_.DateToStr(date);
      }
      break;
    default:
      break;
  }
  return message.isEmpty() || Refuse(message);
}

// Checks the cells, then the row as a whole, and only then stores it. False means the row was not
// accepted, with `errorCol` naming the column at fault.
bool frmQYFQCNew::CheckRow(int row, int& errorCol) {
  if (!CellsPass(row, errorCol)) return false;
  OpeningItems::Fields f;
  // CellsPass has just accepted this text as a date, so the conversion relies on that check having
  // run first.
  f.date = env_.StrToDate(grid_->Text(row, 0));
  f.sign = grid_->Text(row, 5);
  f.number = grid_->Text(row, 6).toInt();
  f.settle = grid_->Text(row, 7);
  f.ticket = grid_->Text(row, 8);
  f.debit = AmountOf(grid_->Text(row, 9));
  f.credit = AmountOf(grid_->Text(row, 10));
  if (!grid_->Text(row, 11).isEmpty()) f.ticketDate = env_.StrToDate(grid_->Text(row, 11));
  f.digest = grid_->Text(row, 12);
  const QString message = OpeningItems::CheckCompany(f, start_, errorCol);
  if (!message.isEmpty()) return Refuse(message);
  WidgetReporter rep(this);
  try {
    // Row data 0 goes in for a new row. The id that comes back replaces it, so that a later edit
    // refers to the same item.
    const qint64 id = OpeningItems::StoreCompany(env_, rep, code_, foreign_, grid_->RowData(row), f);
    if (id == 0) return true;  // said; the row is only repainted
    grid_->SetRowData(row, id);
    // The hidden sort keys, so that the stored item takes its place in
    // date and voucher order as at load.
    LedgerEnv::PzlbInfo type;
    if (!f.sign.isEmpty()) env_.GetPzlbInfo(LedgerEnv::CutToWidth(f.sign, 2).trimmed(), type);
    // An item without a voucher type gets the key "000" and so sorts before typed items of the
    // same date.
    grid_->SetText(row, 1, QStringLiteral("%1").arg(f.sign.isEmpty() ? 0 : type.SignSeq, 3, 10, QLatin1Char('0')));
    grid_->SetText(row, 2, QStringLiteral("%1").arg(f.number, 5, 10, QLatin1Char('0')));
    // After a load this column holds the item's own inid; a row stored here carries this fixed
    // value until the next load.
    grid_->SetText(row, 3, QStringLiteral("00001"));
    grid_->SetText(row, 4, QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')));
    Paint(row, 0);
    // Must come after the keys are set, since it sorts by columns 0 to 4. The row may have moved
    // afterwards, so `row` is not used again.
    CashierTools::SortStoredRows(grid_, 0, 4);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, QStringLiteral("没有保存：") + e.Text());
    // A failed store has no column of its own, so the error is placed on the date.
    errorCol = 0;
    return false;
  }
  return true;
}

void frmQYFQCNew::DeleteRow(int row) {
  WidgetReporter rep(this);
  try {
    // The database goes first: the row leaves the grid only when the deletion was not refused, and
    // an exception skips the removal too.
    if (OpeningItems::DeleteCompany(env_, rep, grid_->RowData(row)) != OpeningItems::Deleted::Refused)
      grid_->RemoveRow(row);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, e.Text());
  }
}

void frmQYFQCNew::PrintItems(int mode) {
  if (mode == 3) {
    // Mode 3 exports the data instead of printing. The four lists run in parallel, nine entries
    // each, and skip the hidden columns 1 to 4; an added column needs an entry in every list.
    CashierPrint::DataOut(*grid_, {0, 5, 6, 7, 8, 9, 10, 11, 12},
                          {QStringLiteral("凭证日期"), QStringLiteral("凭证类别"), QStringLiteral("凭证号"),
                           QStringLiteral("结算方式"), QStringLiteral("票号"), QStringLiteral("借方金额"),
                           QStringLiteral("贷方金额"), QStringLiteral("票据日期"), QStringLiteral("摘要")},
                          {8, 10, 10, 10, 10, 5, 5, 8, 10}, {10, 20, 10, 20, 10, 16, 16, 10, 20});
    return;
  }
  CashierPrint::Print(env_, *grid_, {QStringLiteral("单位日记账期初"), {}, {}, {}, account_->text(), {}, QStringLiteral("页号：")},
                      format_, mode, this);
}

// ---- bank side ----------------------------------------------------------------------------------

frmYHFQCNew::frmYHFQCNew(LedgerEnv& env, QWidget* parent)
    : OpeningItemsWindow(env, QStringLiteral("银行方期初"), QStringLiteral("GLYhQcDzd"), frmYHFilter::kBankOpening,
                         {0, 2, 3, 4, 5}, parent) {
  grid_->SetHeaders({QStringLiteral("日期"), QStringLiteral("ID"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                     QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("余额")});
  // Both the id and the balance have width 0: they are kept in the grid but not shown.
  const int widths[] = {1400, 0, 1500, 1000, 1600, 1600, 0};
  for (int c = 0; c < 7; ++c) grid_->SetColWidthTwips(c, widths[c]);
  grid_->SetColFormat(0, 10, EditGrid::ColKind::Text);
  grid_->SetColFormat(1, 0, EditGrid::ColKind::ReadOnly);
  grid_->SetColFormat(2, 20, EditGrid::ColKind::List);
  grid_->SetColFormat(3, 10, EditGrid::ColKind::Text);
  grid_->SetColFormat(4, 16, EditGrid::ColKind::Number, 2);
  grid_->SetColFormat(5, 16, EditGrid::ColKind::Number, 2);
  grid_->SetColFormat(6, 0, EditGrid::ColKind::ReadOnly);
  for (int c : {0, 2, 3}) grid_->SetColAlignment(c, Qt::AlignCenter);
  for (int c : {4, 5, 6}) grid_->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  grid_->cellCheck = [this](int row, int col, QString& text) { return CheckCell(row, col, text); };
  grid_->rowCheck = [this](int row, int& errorCol) { return CheckRow(row, errorCol); };
  grid_->listFill = [this](int, int) {
    try {
      return OpeningItems::SettleList(env_);
    } catch (const DbError& e) {
      Log::Failure(glCashier, e);
      return QStringList();
    }
  };
  connect(grid_, &EditGrid::afterEdit, this, [this](int row, int col, bool changed) {
    // The same debit or credit rule as on the company side, here for columns 4 and 5.
    if (!changed || (col != 4 && col != 5) || grid_->Text(row, col).isEmpty()) return;
    grid_->SetText(row, col == 4 ? 5 : 4, {});
  });
}

void frmYHFQCNew::LoadData(const QString& code, const QDate& start, bool debitDir) {
  code_ = code;
  start_ = start;
  debitDir_ = debitDir;
  grid_->Clear();
  try {
    // Kept as a member because CalcBalances starts from it again after every later change.
    opening_s0_ = YhPubMod::GetBankBegin(env_.Conn(), code);
    opening_->setText(QStringLiteral("调整前余额： ") + Fmt(opening_s0_));
    account_->setText(QStringLiteral("科目：") + env_.GetKmName(code) + QLatin1Char('(') + code + QLatin1Char(')'));
    for (const OpeningItems::Line& l : OpeningItems::LoadBank(env_, code, start)) {
      // Only six of the seven columns are filled; CalcBalances supplies the balance once all rows
      // are in.
      const int row = grid_->AddItem({env_.DateToStr(l.f.date), QStringLiteral("%1").arg(l.id, 6, 10, QLatin1Char('0')),
                                      l.f.settle, l.f.ticket, AmountText(l.f.debit), AmountText(l.f.credit)});
      grid_->SetRowData(row, l.id);
      Paint(row, static_cast<int>(l.state));
      // The balance is calculated, so its cell takes a lock colour even where the rest of the row
      // is open to editing.
      if (l.state == State::Open) grid_->SetCellColor(row, 6, kReadOnlyWhite);
    }
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  // Stands after the try block, so rows read before a database error get their balances too.
  CalcBalances();
}

// Works from the grid's texts in row order, rows hidden by the filter included, because each
// balance builds on the rows above it. Call it after anything that adds, moves, changes or removes
// a row.
void frmYHFQCNew::CalcBalances() {
  std::vector<OpeningItems::Line> lines;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    OpeningItems::Line l;
    l.f.debit = AmountOf(grid_->Text(r, 4));
    l.f.credit = AmountOf(grid_->Text(r, 5));
    lines.push_back(l);
  }
  const std::vector<Money> balances = OpeningItems::RunningBalances(lines, opening_s0_, debitDir_);
  // Indexing by row relies on one balance coming back for each line passed in.
  for (int r = 0; r < grid_->rowCount(); ++r) grid_->SetText(r, 6, Fmt(balances[r]));
}

bool frmYHFQCNew::CheckCell(int, int col, QString& text) {
  text = text.trimmed();
  QString message;
  if (col == 0) {
    QDate date;
    message = OpeningItems::ReadDate(env_, text, date, QStringLiteral("日期不能为空"));
    if (message.isEmpty()) {
      text = env_.DateToStr(date);
      // As on the company side, the start date itself is already too late.
      if (date >= start_) message = QStringLiteral("业务日期不能大于或等于启用日期！");
    }
  } else if (col == 2) {
    text = LedgerEnv::CutToWidth(text, 3).trimmed();
  } else if ((col == 4 || col == 5) && !text.isEmpty()) {
    text = Fmt(AmountOf(text));
  }
  return message.isEmpty() || Refuse(message);
}

bool frmYHFQCNew::CheckRow(int row, int& errorCol) {
  if (!CellsPass(row, errorCol)) return false;
  OpeningItems::Fields f;
  f.date = env_.StrToDate(grid_->Text(row, 0));
  f.settle = grid_->Text(row, 2);
  f.ticket = grid_->Text(row, 3);
  f.debit = AmountOf(grid_->Text(row, 4));
  f.credit = AmountOf(grid_->Text(row, 5));
  const QString message = OpeningItems::CheckBank(f, start_, errorCol);
  if (!message.isEmpty()) return Refuse(message);
  WidgetReporter rep(this);
  try {
    const qint64 id = OpeningItems::StoreBank(env_, rep, code_, grid_->RowData(row), f);
    // With id 0 the row keeps its old id and key, yet it is still sorted and the balances
    // recalculated below; the company side returns at this point.
    if (id != 0) {
      grid_->SetRowData(row, id);
      grid_->SetText(row, 1, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')));
    }
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, QStringLiteral("没有保存：") + e.Text());
    errorCol = 0;
    return false;
  }
  // Sorts by date and then by the padded id. The balances have to follow the sort, since they
  // depend on the final order of the rows.
  CashierTools::SortStoredRows(grid_, 0, 1);
  CalcBalances();
  return true;
}

void frmYHFQCNew::DeleteRow(int row) {
  WidgetReporter rep(this);
  try {
    if (OpeningItems::DeleteBank(env_, rep, grid_->RowData(row)) != OpeningItems::Deleted::Refused) {
      grid_->RemoveRow(row);
      // Removing a row changes the balance of the rows below it.
      CalcBalances();
    }
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, e.Text());
  }
}

void frmYHFQCNew::PrintItems(int mode) {
  if (mode == 3) {
    // Exports the five visible columns, leaving out the id and the balance; the lists must stay
    // equally long.
    CashierPrint::DataOut(*grid_, {0, 2, 3, 4, 5},
                          {QStringLiteral("日期"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                           QStringLiteral("借方金额"), QStringLiteral("贷方金额")},
                          {8, 10, 10, 5, 5}, {10, 20, 10, 16, 16});
    return;
  }
  CashierPrint::Print(env_, *grid_, {QStringLiteral("银行对账单期初"), {}, {}, {}, account_->text(), {}, QStringLiteral("页号：")},
                      format_, mode, this);
}
