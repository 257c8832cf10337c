// 支票登记 window.
#include "cashier/ui/frmZpdjNew.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierReport.h"
#include "cashier/ui/CashierTools.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmZPDJDel1.h"
#include "cashier/ui/frmZPDJFilter.h"
#include "cashier/ui/frmZPDJFind.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

namespace CR = ChequeRegister;

// The constructor gives kReimbursed to the grid as a lock colour, so the colour decides what can
// be edited as well as how a row looks. kReimbursedDate differs by one step of red (193 against
// 192): it looks the same but is a different colour, which keeps the date cell of a reimbursed
// cheque editable. Making the two equal would lock that cell too.
const QColor frmZpdjNew::kReimbursed(192, 255, 192);
const QColor frmZpdjNew::kReimbursedDate(193, 255, 192);
const QColor frmZpdjNew::kOutstanding(255, 255, 255);

// Builds the toolbar, grid and labels and hooks up the checks, but reads no cheques; the register
// stays empty until LoadData names an account.
frmZpdjNew::frmZpdjNew(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  QVBoxLayout* top = CashierTools::ListWindowFrame(this, QStringLiteral("支票登记"), toolbar_);
  auto add = [this](const QString& key, const QString& caption, const QString& tip, std::function<void()> slot) {
    // An empty std::function throws when called, so a button without a slot gets one that does
    // nothing.
    return CashierWidgets::AddTool(toolbar_, key, caption, tip, slot ? slot : [] {});
  };
  add(QStringLiteral("add"), QStringLiteral("增加"), {}, [this] { rAdd(); });
  add(QStringLiteral("save"), QStringLiteral("保存"), {}, [this] { rSave(); });
  add(QStringLiteral("del"), QStringLiteral("删除"), {}, [this] { rDel(); });
  toolbar_->addSeparator();
  add(QStringLiteral("del1"), QStringLiteral("批删"), QStringLiteral("批量删除"), [this] { rDel1(); });
  toolbar_->addSeparator();
  add(QStringLiteral("find"), QStringLiteral("定位"), {}, [this] { rFind(); });
  add(QStringLiteral("filt"), QStringLiteral("过滤"), {}, [this] { rFilt(); });
  toolbar_->addSeparator();
  add(QStringLiteral("exit"), QStringLiteral("退出"), {}, [this] { rExit(); });
  top->addWidget(toolbar_);
  accountLabel_ = new QLabel(this);
  count_ = new QLabel(this);
  top->addWidget(accountLabel_);
  top->addWidget(count_);

  grid_ = new EditGrid(this);
  using Kind = EditGrid::ColKind;
  const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter,
                      right = Qt::AlignRight | Qt::AlignVCenter;
  // The column order is a contract: reload passes its values to AddItem in this order, and
  // checkRow, paint and FindRow address the cells by the CR column indexes. Moving a column here
  // means moving it in those places and in rDataOut too.
  CashierTools::FormatColumns(grid_, {{QStringLiteral("领用日期"), 10, Kind::Text, 1330, centre},
                                      {QStringLiteral("领用部门"), 20, Kind::Text, 1200, left},
                                      {QStringLiteral("领用人"), 20, Kind::Text, 1000, left},
                                      {QStringLiteral("支票号"), 10, Kind::Text, 800, left},
                                      {QStringLiteral("预计金额"), 16, Kind::Number, 2000, right},
                                      {QStringLiteral("用途"), 30, Kind::Text, 2000, left},
                                      {QStringLiteral("报销日期"), 10, Kind::Text, 1330, centre},
                                      {QStringLiteral("备注"), 30, Kind::Text, 2000, left}});
  grid_->AddLockColor(kReimbursed);
  // The cell check only validates a text; the row check also stores the cheque, so whatever makes
  // the grid run it can write to the database.
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  grid_->rowCheck = [this](int row, int& errorCol) { return checkRow(row, errorCol); };
  // A new row follows a stored cheque only; the cheque being typed is stored
  // first.
  connect(grid_, &EditGrid::newRowRequest, this, [this] {
    if (grid_->EndEdit() == EditGrid::kRefused) return;
    // Row data 0 marks a row that has no stored cheque yet. Testing it after EndEdit matters,
    // because a successful row check has by then replaced the 0 with the new id.
    if (grid_->currentRow() >= 0 && grid_->RowData(grid_->currentRow()) != 0) rAdd();
  });
  CashierTools::WireEditList(
      this, grid_,
      CashierWidgets::PrintMenu({QStringLiteral("add"), QStringLiteral("del"), QStringLiteral("save"),
                                 QStringLiteral("del1"), QStringLiteral("se2"), QStringLiteral("find"),
                                 QStringLiteral("filt"), QStringLiteral("se5"), QStringLiteral("help"),
                                 QStringLiteral("exit")}));
  top->addWidget(grid_, 1);
  auto* bottom = new QGridLayout;
  outstanding_ = new QLabel(this);
  balance_ = new QLabel(this);
  bottom->addWidget(new QLabel(QStringLiteral("预计未报金额"), this), 0, 0);
  bottom->addWidget(outstanding_, 0, 1);
  bottom->addWidget(new QLabel(QStringLiteral("科目截止余额"), this), 0, 2);
  bottom->addWidget(balance_, 0, 3);
  bottom->addWidget(new QLabel(QStringLiteral("（含未记账凭证）"), this), 0, 4);
  bottom->addWidget(
      CashierWidgets::Legend(this, {{kOutstanding, QStringLiteral("未报销")}, {kReimbursed, QStringLiteral("已报销")}}), 1,
      0, 1, 5);
  top->addLayout(bottom);
  resize(1000, 560);
}

// The account is set first because reload and refreshCounters read it from account_. The result is
// true even when reload has reported a failure.
bool frmZpdjNew::LoadData(const QString& account) {
  account_ = account;
  accountLabel_->setText(QStringLiteral("科目：") + env_.GetKmName(account) + QLatin1Char('(') + account +
                         QLatin1Char(')'));
  YeInfo ye;
  // The balance is read here only; adding, changing or deleting cheques does not refresh it.
  if (env_.GetKmYe(account, 12, ye, false, true))
    balance_->setText(ye.EndDir + QLatin1Char(' ') + Money::FromUnits(ye.EndAmt).Format(2));
  reload();
  return true;
}

// Reads the cheques before clearing the grid, so a failed read leaves the rows already there in
// place.
void frmZpdjNew::reload() {
  std::vector<CR::Cheque> cheques;
  try {
    cheques = CR::Load(env_.Conn(), account_);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return;
  }
  grid_->setUpdatesEnabled(false);
  grid_->Clear();
  for (const CR::Cheque& c : cheques) {
    // A cheque without an amount gets an empty cell, not a zero, and one without a reimbursement
    // date gets an empty date, which checkRow later takes to mean outstanding.
    const int row = grid_->AddItem({env_.DateToStr(c.issued), c.dept, c.person, c.number,
                                    c.amount ? c.amount->Format(2, true) : QString(), c.purpose,
                                    c.reimbursed.isValid() ? env_.DateToStr(c.reimbursed) : QString(), c.remark});
    // The id ties the row to its record; saving and both kinds of deletion find the cheque through
    // it.
    grid_->SetRowData(row, c.id);
    paint(row, !c.Outstanding());
  }
  grid_->SortRows(CR::kIssued, CR::kIssued);
  grid_->setUpdatesEnabled(true);
  // The rows have just been rebuilt, so a filter in force has to be applied to them again.
  if (filter_.active) ApplyFilter(filter_);
  refreshCounters();
}

// Counts in the database for the whole account, not over the grid, so hidden rows and rows not yet
// stored make no difference to which cheques are counted. On a failure both labels keep their
// former text.
void frmZpdjNew::refreshCounters() {
  try {
    const CR::Counters c = CR::Count(env_.Conn(), account_);
    count_->setText(c.Text());
    outstanding_->setText(c.outstandingAmount.Format(2, true));
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
  }
}

void frmZpdjNew::paint(int row, bool reimbursed) {
  // A reimbursed row gets 192 red in every cell except the reimbursement date, which gets 193; an
  // outstanding row is white throughout. Repainting a row therefore also locks or unlocks it.
  for (int c = 0; c < CR::kCols; ++c)
    grid_->SetCellColor(row, c, !reimbursed ? kOutstanding : (c == CR::kReimbursed ? kReimbursedDate : kReimbursed));
}

bool frmZpdjNew::checkCell(int, int col, QString& text) {
  const QString message = CR::CheckCell(env_, col, text);
  if (message.isEmpty()) return true;
  ZwMain::MsgBox(QMessageBox::Information, message, ZwMain::kCaptionInfo, this);
  return false;
}

// Checks the whole row and, if nothing is wrong, stores it. False refuses the row, after a failed
// check or a database error; errorCol is handed to CheckRow to receive the column at fault.
bool frmZpdjNew::checkRow(int row, int& errorCol) {
  CR::Entry e;
  e.id = grid_->RowData(row);
  for (int c = 0; c < CR::kCols; ++c) e.cells[c] = grid_->Text(row, c);
  QString message;
  try {
    message = CR::CheckRow(env_, account_, e, &errorCol);
    if (message.isEmpty()) {
      // Save returns the cheque's id. Keeping it turns a new row (0) into a stored one, so the
      // next check of the row passes that id instead of 0. The cells are then rewritten from the
      // entry as it stands after check and save.
      grid_->SetRowData(row, CR::Save(env_, account_, e));
      for (int c = 0; c < CR::kCols; ++c) grid_->SetText(row, c, e.cells[c]);
    }
  } catch (const DbError& err) {
    CashierReport::Failure(this, err);
    return false;
  } catch (const std::runtime_error& err) {
    // The cheque vanished meanwhile: nothing was stored; it shows as outstanding.
    ZwMain::MsgBox(QMessageBox::Critical, CashierReport::TextOf(err), QStringLiteral("程序内部错误"), this);
    paint(row, false);
    refreshCounters();
    return true;
  }
  if (!message.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, message, ZwMain::kCaptionInfo, this);
    return false;
  }
  // The colours follow the date just stored: filling it in locks the other cells, and clearing it
  // frees them.
  paint(row, !e.cells[CR::kReimbursed].isEmpty());
  refreshCounters();
  return true;
}

void frmZpdjNew::rSetup() { CashierPrint::Setup(env_, QStringLiteral("GLZp"), this); }

void frmZpdjNew::rDataOut() {
  // The lists run in parallel, one entry per grid column; the last repeats the lengths given to
  // FormatColumns (10, 20, 20, 10, 16, 30, 10, 30).
  CashierPrint::DataOut(*grid_, {0, 1, 2, 3, 4, 5, 6, 7},
                        {QStringLiteral("领用日期"), QStringLiteral("领用部门"), QStringLiteral("领用人"),
                         QStringLiteral("支票号"), QStringLiteral("预计金额"), QStringLiteral("用途"),
                         QStringLiteral("报销日期"), QStringLiteral("备注")},
                        {8, 10, 10, 10, 5, 10, 8, 10}, {10, 20, 20, 10, 16, 30, 10, 30});
}

void frmZpdjNew::rAdd() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  // The day the cashier works at, not the machine's: the account set's year.
  const int row = grid_->AddRow(env_.DateToStr(env_.LoginDate().LoginDate));
  grid_->setCurrentCell(row, CR::kIssued);
  grid_->setFocus();
}

// CR::Save is called only from the row check, so saving means ending the edit; false tells the
// caller that the grid refused.
bool frmZpdjNew::rSave() { return grid_->EndEdit() != EditGrid::kRefused; }

void frmZpdjNew::rDel() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  const int row = grid_->currentRow();
  // The current row may be hidden by the filter; a cheque the user cannot see is not deleted.
  if (row < 0 || grid_->isRowHidden(row)) return;
  // A row never stored is dropped without a question, and the counters stay as they are because
  // the database did not hold it.
  if (grid_->RowData(row) == 0) {
    grid_->RemoveRow(row);
    return;
  }
  grid_->selectRow(row);
  if (!ZwMain::AskYesNo(QStringLiteral("是否删除当前行？"), QStringLiteral("删除确认"), this)) return;
  DeleteCurrent();
}

void frmZpdjNew::DeleteCurrent() {
  const int row = grid_->currentRow();
  if (row < 0) return;
  const qint64 id = grid_->RowData(row);
  try {
    // Delete reports false when the record is no longer there. The user is told and the row still
    // goes, whereas a database error keeps it.
    if (id != 0 && !CR::Delete(env_.Conn(), account_, id))
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("索引不到 Id =%1 的支票记录").arg(id),
                     ZwMain::kCaptionInfo, this);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return;
  }
  grid_->RemoveRow(row);
  refreshCounters();
}

void frmZpdjNew::rDel1() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  frmZPDJDel1 dlg(env_, this);
  if (dlg.exec() != QDialog::Accepted) return;
  DeleteReimbursed(dlg.From(), dlg.To());
}

int frmZpdjNew::DeleteReimbursed(const QString& from, const QString& to) {
  std::vector<qint64> gone;
  try {
    gone = CR::DeleteReimbursed(env_, account_, from, to);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return 0;
  }
  if (gone.empty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有可以批量删除的支票"), ZwMain::kCaptionInfo, this);
    return 0;
  }
  // Runs from the bottom up because removing a row moves those below it: going down, removing row
  // 2 would bring row 3 into its place and the loop would step over it.
  for (int row = grid_->rowCount() - 1; row >= 0; --row)
    if (std::find(gone.begin(), gone.end(), grid_->RowData(row)) != gone.end()) grid_->RemoveRow(row);
  refreshCounters();
  return static_cast<int>(gone.size());
}

void frmZpdjNew::rFind() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  frmZPDJFind dlg(env_, this);
  if (dlg.exec() != QDialog::Accepted) return;
  const int row = FindRow(dlg.FindDate(), dlg.FindId());
  if (row < 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有找到符合条件的数据"), ZwMain::kCaptionInfo, this);
    return;
  }
  grid_->selectRow(row);
  grid_->scrollToItem(grid_->item(row, 0), QAbstractItemView::PositionAtTop);
}

// Both conditions must hold, and each compares the whole trimmed text: "12" does not find "0012".
// With both empty, the first visible row is the answer.
int frmZpdjNew::FindRow(const QString& date, const QString& number) const {
  for (int row = 0; row < grid_->rowCount(); ++row) {
    if (grid_->isRowHidden(row)) continue;
    if (!date.isEmpty() && grid_->Text(row, CR::kIssued).trimmed() != date) continue;
    if (!number.isEmpty() && grid_->Text(row, CR::kNumber).trimmed() != number) continue;
    return row;
  }
  return -1;
}

void frmZpdjNew::rFilt() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  // The dialog starts from a copy of the last filter, so cancelling leaves filter_ and the rows
  // shown untouched.
  CR::Filter start = filter_;
  start.active = true;
  frmZPDJFilter dlg(env_, start, this);
  if (dlg.exec() != QDialog::Accepted) return;
  ApplyFilter(dlg.Values());
}

// Remembers the filter for the next reload and dialog. Rows that fail it are hidden, not removed,
// which is why rDel and FindRow test for hidden rows.
void frmZpdjNew::ApplyFilter(const CR::Filter& f) {
  filter_ = f;
  CashierTools::ShowRowsWhere(grid_, [this, &f](int row) { return CR::Passes(f, grid_->RowTexts(row)); });
}

void frmZpdjNew::PrintList(int action) {
  // Ending the edit first stores the cheque being typed and refreshes the labels, whose texts are
  // printed with the list.
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  CashierPrint::Print(env_, *grid_,
                             {QStringLiteral("支票使用清单"), accountLabel_->text(), {}, {},
                              count_->text() + QStringLiteral("  预计未报金额：") + outstanding_->text(), {},
                              QStringLiteral("页号：")},
                             QStringLiteral("GLZp"), action, this);
}

void frmZpdjNew::rExit() { ZwMain::CloseWindow(this); }

void frmZpdjNew::closeEvent(QCloseEvent* event) {
  // A refused edit keeps the window open, so the entry can still be corrected instead of being
  // lost.
  if (grid_->EndEdit() == EditGrid::kRefused) {
    event->ignore();
    return;
  }
  event->accept();
}
