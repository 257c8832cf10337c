// 银行对账单 window.
#include "cashier/ui/frmYHDZDNew.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierReport.h"
#include "cashier/ui/CashierTools.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHFilter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

// Edits a bank statement in a grid whose rows are stored one at a time. LoadData sets the context
// that the checks, saving, deleting and importing all use, so it must succeed before anything else
// is done. Leaving a line sends it through checkRow, which stores it and queues a reload to bring
// order and balances up to date. A row's data holds its stored id, with 0 for a line not stored
// yet, and its cell colours hold its state. Actions that need settled rows first call EndEdit and
// stop if the line is refused.
const QColor frmYHDZDNew::kOpen(255, 255, 255);
// One step of red sets this apart from kOpen, as one step of green sets kOpeningClosed apart from
// kReconciled. Each pair looks alike on screen, but stateOf tells the states apart by exact
// comparison, so the five values must stay distinct.
const QColor frmYHDZDNew::kLocked(254, 255, 255);
const QColor frmYHDZDNew::kReconciled(192, 255, 192);
const QColor frmYHDZDNew::kOpeningClosed(192, 254, 192);
const QColor frmYHDZDNew::kWrittenOff(192, 255, 255);

frmYHDZDNew::frmYHDZDNew(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  QVBoxLayout* top = CashierTools::ListWindowFrame(this, QStringLiteral("银行对账单"), toolbar_);
  auto add = [this](const QString& key, const QString& caption, const QString& tip, std::function<void()> slot) {
    return CashierWidgets::AddTool(toolbar_, key, caption, tip, slot ? slot : [] {});
  };
  add(QStringLiteral("add"), QStringLiteral("增加"), {}, [this] { rAdd(); });
  add(QStringLiteral("save"), QStringLiteral("保存"), {}, [this] { rSave(); });
  add(QStringLiteral("del"), QStringLiteral("删除"), {}, [this] { rDel(); });
  toolbar_->addSeparator();
  add(QStringLiteral("filt"), QStringLiteral("过滤"), {}, [this] { rFilt(); });
  toolbar_->addSeparator();
  add(QStringLiteral("import"), QStringLiteral("引入"), QStringLiteral("引入外部数据"), [this] { rImport(); });
  toolbar_->addSeparator();
  add(QStringLiteral("exit"), QStringLiteral("退出"), {}, [this] { rExit(); });
  top->addWidget(toolbar_);
  account_ = new QLabel(this);
  top->addWidget(account_);

  grid_ = new EditGrid(this);
  using Kind = EditGrid::ColKind;
  const Qt::Alignment centre = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
  // addStoredRow passes its texts in this same column order. The ID column has width 0, and the
  // balance is read-only because it comes from the load.
  CashierTools::FormatColumns(grid_, {{QStringLiteral("日期"), 10, Kind::Text, 1330, centre},
                                      {QStringLiteral("ID"), 0, Kind::ReadOnly, 0, centre},
                                      {QStringLiteral("结算方式"), 20, Kind::List, 1200, centre},
                                      {QStringLiteral("票号"), 10, Kind::Text, 1000, centre},
                                      {QStringLiteral("借方金额"), 16, Kind::Number, 2000, right},
                                      {QStringLiteral("贷方金额"), 16, Kind::Number, 2000, right},
                                      {QStringLiteral("余额"), 0, Kind::ReadOnly, 2000, right}});
  // kOpen is the one colour not registered, which leaves the cells of open lines free for editing.
  for (const QColor& c : {kLocked, kReconciled, kOpeningClosed, kWrittenOff}) grid_->AddLockColor(c);
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  grid_->rowCheck = [this](int row, int& errorCol) { return checkRow(row, errorCol); };
  grid_->listFill = [this](int, int) {
    // The empty first entry lets the user take the settlement style back out. The others read as
    // code, space, name, and checkCell later cuts the text down to its code.
    QStringList items{QString()};
    for (const auto& [code, name] : BankMatch::SettleStyles(env_.Conn())) items << code + QLatin1Char(' ') + name;
    return items;
  };
  connect(grid_, &EditGrid::afterEdit, this, [this](int row, int col, bool changed) {
    // A line has one side only.
    if (changed && col == kDebit && !grid_->Text(row, kDebit).isEmpty()) grid_->SetText(row, kCredit, {});
    // Only a filled cell empties its opposite: typing 80 as credit removes a debit of 50, while
    // clearing the credit leaves the debit as it is.
    if (changed && col == kCredit && !grid_->Text(row, kCredit).isEmpty()) grid_->SetText(row, kDebit, {});
  });
  connect(grid_, &EditGrid::newRowRequest, this, [this] { rAdd(); });
  CashierTools::WireEditList(
      this, grid_,
      CashierWidgets::PrintMenu({QStringLiteral("add"), QStringLiteral("del"), QStringLiteral("save"),
                                 QStringLiteral("se2"), QStringLiteral("filt"), QStringLiteral("se5"),
                                 QStringLiteral("help"), QStringLiteral("exit")}));
  top->addWidget(grid_, 1);
  top->addWidget(CashierWidgets::Legend(this, {{kReconciled, QStringLiteral("已勾对")}, {kOpen, QStringLiteral("未勾对")}}));
  resize(900, 560);
}

// Returns false when the context can't be loaded, with the rows on screen untouched. True means
// the context is ready; a failure to read the rows is reported by reload itself.
bool frmYHDZDNew::LoadData(const QString& account, int fromMonth, int toMonth) {
  fromMonth_ = fromMonth;
  toMonth_ = toMonth;
  try {
    ctx_ = BankStatement::LoadContext(env_, account, fromMonth, toMonth);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return false;
  }
  account_->setText(QStringLiteral("科目：") + env_.GetKmName(account) + QLatin1Char('(') + account + QLatin1Char(')'));
  reload();
  return true;
}

// Rebuilds the stored rows from the database and puts the unsaved lines back below them. Cursor,
// filter and typed texts are collected or reapplied here, since loading replaces the grid's rows.
void frmYHDZDNew::reload() {
  reloadPending_ = false;
  const int currentRow = grid_->currentRow();
  const int currentCol = grid_->currentColumn();
  // Remembers the line by id and not by row, because a saved date can move it. 0 stands for no row
  // or an unsaved one.
  const qint64 current = currentRow >= 0 ? grid_->RowData(currentRow) : 0;
  // Entry rows not stored yet (the row just asked for after a stored line)
  // stay below the stored lines, and the cursor with them.
  struct Entry {
    QStringList texts;
    bool current;
  };
  std::vector<Entry> entries;
  for (int r = 0; r < grid_->rowCount(); ++r)
    if (grid_->RowData(r) == 0) entries.push_back({grid_->RowTexts(r), r == currentRow});
  // The lines go straight from the read into the grid's compact rows.
  int currentAt = -1;
  grid_->BeginLoad();
  try {
    BankStatement::LoadEach(env_.Conn(), ctx_, [this, current, &currentAt](const BankStatement::Row& r) {
      // The row count before the append is the index the new row will get: with four rows loaded,
      // the match lands at index 4.
      if (r.id == current && current != 0) currentAt = grid_->rowCount();
      addStoredRow(r);
    });
  } catch (const std::exception& e) {
    // Nothing half-read stays on screen; the lines being typed do.
    grid_->Clear();
    grid_->EndLoad();
    CashierReport::Failure(this, e);
  }
  grid_->EndLoad();
  if (currentAt >= 0) grid_->setCurrentCell(currentAt, 0);
  // Applied before the entry lines are added again, so a line still being typed is not hidden by
  // the filter.
  if (filter_.active) ApplyFilter(filter_);
  for (const Entry& e : entries) {
    const int row = addEntryRow(e.texts.value(kDate));
    // The date went in through addEntryRow, and the balance is skipped since an unsaved line has
    // none.
    for (int c = kDate + 1; c < kCols; ++c)
      if (c != kBalance) grid_->SetText(row, c, e.texts.value(c));
    if (e.current) grid_->setCurrentCell(row, currentCol >= 0 ? currentCol : kDate);
  }
}

// Appends a line that is not stored yet. Only the balance gets the locked colour; the other cells
// keep no colour, which stateOf reads as open.
int frmYHDZDNew::addEntryRow(const QString& dateText) {
  QList<QColor> colors(kCols);
  colors[kBalance] = kLocked;
  return grid_->AddRow(dateText, colors);
}

void frmYHDZDNew::addStoredRow(const BankStatement::Row& r) {
  const QString amount = r.amount.Format(2, true);
  // The id is padded for display, 42 becoming 000042; a longer one is not cut.
  const int row = grid_->AddItem({env_.DateToStr(r.date), QStringLiteral("%1").arg(r.id, 6, 10, QLatin1Char('0')),
                                  r.settle, r.ticket, r.debit ? amount : QString(), r.debit ? QString() : amount,
                                  r.balance.Format(2, true)});
  // Saving, deleting and the cursor in reload work with this number, not with the padded text.
  grid_->SetRowData(row, r.id);
  paint(row, r.state);
}

// Colours a whole line by its state. This is also where the grid keeps the state, so stateOf has
// to mirror any change here. On open lines the balance alone is locked.
void frmYHDZDNew::paint(int row, BankStatement::RowState state) {
  using S = BankStatement::RowState;
  const QColor color = state == S::Reconciled      ? kReconciled
                       : state == S::WrittenOff    ? kWrittenOff
                       : state == S::OpeningOpen   ? kLocked
                       : state == S::OpeningClosed ? kOpeningClosed
                                                   : kOpen;
  for (int c = 0; c < kCols; ++c) grid_->SetCellColor(row, c, c == kBalance && color == kOpen ? kLocked : color);
}

BankStatement::RowState frmYHDZDNew::stateOf(int row) const {
  using S = BankStatement::RowState;
  // Reads the date cell and not the balance: the balance of an open line is kLocked, which would
  // pass for OpeningOpen.
  const QColor color = grid_->CellColor(row, kDate);
  return color == kReconciled      ? S::Reconciled
         : color == kWrittenOff    ? S::WrittenOff
         : color == kLocked        ? S::OpeningOpen
         : color == kOpeningClosed ? S::OpeningClosed
                                   : S::Open;
}

// Checks one edited cell and may rewrite its text in place. Returning false, after the message,
// refuses the edit. Settlement style and ticket are only tidied and never refused here.
bool frmYHDZDNew::checkCell(int, int col, QString& text) {
  QString message;
  if (col == kDate) message = BankStatement::CheckDate(env_, ctx_, text);
  // Cuts to a width of 3 and trims, so a list entry such as "01 abc" comes down to "01".
  if (col == kSettle) text = LedgerEnv::CutToWidth(text.trimmed(), 3).trimmed();
  if (col == kDebit || col == kCredit) message = BankStatement::CheckAmount(text);
  if (col == kTicket) text = text.trimmed();
  if (message.isEmpty()) return true;
  ZwMain::MsgBox(QMessageBox::Information, message, ZwMain::kCaptionInfo, this);
  return false;
}

// Validates a finished line and stores it. False refuses the line; errorCol is handed to
// CheckEntry to name the column at fault. A row data of 0 goes along as the id of a new line.
bool frmYHDZDNew::checkRow(int row, int& errorCol) {
  BankStatement::Entry e{grid_->RowData(row),     grid_->Text(row, kDate),  grid_->Text(row, kSettle),
                         grid_->Text(row, kTicket), grid_->Text(row, kDebit), grid_->Text(row, kCredit)};
  const QString message = BankStatement::CheckEntry(env_, ctx_, e, &errorCol);
  if (!message.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, message, ZwMain::kCaptionInfo, this);
    return false;
  }
  try {
    const qint64 id = BankStatement::Save(env_, ctx_, e);
    // Must follow the save: from here on the line counts as stored, so reload reads it from the
    // database and does not carry it over as an unsaved entry.
    grid_->SetRowData(row, id);
    grid_->SetText(row, kId, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')));
    // The texts are taken back from e, so the grid shows them as they stand after the check and
    // the save.
    grid_->SetText(row, kDate, e.date);
    grid_->SetText(row, kDebit, e.debit);
    grid_->SetText(row, kCredit, e.credit);
  } catch (const DbError& err) {
    // A database failure refuses the line, so what was typed stays in the grid. The other errors
    // below go on to the reload.
    CashierReport::Failure(this, err);
    return false;
  } catch (const std::runtime_error& err) {
    // The line vanished or was reconciled meanwhile: say so and show the
    // statement as it is stored.
    ZwMain::MsgBox(QMessageBox::Critical, CashierReport::TextOf(err), QStringLiteral("程序内部错误"), this);
  }
  // Balances and order follow once the grid has moved on.
  if (!reloadPending_) {
    // Several lines saved before the event loop runs again share a single reload.
    reloadPending_ = true;
    // A delay of 0 runs this once control is back in the event loop. Reloading right here would
    // replace the rows while the grid is still inside its row check. With this as context, the
    // call is dropped if the window is gone by then.
    QTimer::singleShot(0, this, [this] {
      // Skipped while a line is pending or a cell is open, so typing is not disturbed; storing
      // that line queues the next reload.
      if (grid_->PendingRow() < 0 && !grid_->IsEditing()) reload();
      reloadPending_ = false;
    });
  }
  return true;
}

void frmYHDZDNew::rAdd() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  const int last = grid_->rowCount() - 1;
  // A new line starts with the date of the last row, or with none in an empty grid. EndEdit comes
  // first so that a refused line keeps the cursor.
  const int row = addEntryRow(last >= 0 ? grid_->Text(last, kDate) : QString());
  grid_->setCurrentCell(row, kDate);
  grid_->setFocus();
}

// Has no store call of its own: ending the edit runs the grid's row check, and checkRow does the
// saving.
bool frmYHDZDNew::rSave() { return grid_->EndEdit() != EditGrid::kRefused; }

void frmYHDZDNew::rDel() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  // Takes the first selected range if there is one, otherwise the current row; with neither, from
  // is -1 and nothing happens.
  int from = grid_->currentRow(), to = from;
  const auto ranges = grid_->selectedRanges();
  if (!ranges.isEmpty()) {
    from = ranges.first().topRow();
    to = ranges.first().bottomRow();
  }
  if (from < 0) return;
  deleteRows(from, to);
}

// Deletes rows from to to, both included, or none of them: each one is checked before the question
// is asked and before anything is removed.
void frmYHDZDNew::deleteRows(int from, int to) {
  std::vector<qint64> ids;
  QList<int> unsaved;
  // Going from the bottom up lists the unsaved rows in falling order. Removing 7 and then 5 is
  // right as it stands, whereas removing 5 first would shift 7 to 6.
  for (int row = to; row >= from; --row) {
    // A row hidden by the filter ends the whole deletion, so no line goes that the user can't see.
    if (grid_->isRowHidden(row)) return;
    const qint64 id = grid_->RowData(row);
    if (id == 0) {
      unsaved << row;
      continue;
    }
    // Only id, date and state are filled in for the refusal check; the state is read back from the
    // colours.
    BankStatement::Row shown;
    shown.id = id;
    shown.date = env_.StrToDate(grid_->Text(row, kDate));
    shown.state = stateOf(row);
    const QString refusal = BankStatement::DeleteRefusal(shown, ctx_);
    if (!refusal.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, refusal, ZwMain::kCaptionInfo, this);
      return;
    }
    ids.push_back(id);
  }
  const QString question = from == to ? QStringLiteral("是否删除当前行？") : QStringLiteral("是否成批删除？");
  if (!ZwMain::AskYesNo(question, QStringLiteral("删除确认"), this)) return;
  try {
    // Comes before the unsaved rows are taken out, so a failed delete leaves the grid as it was.
    if (!ids.empty()) BankStatement::Delete(env_.Conn(), ctx_, ids);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return;
  }
  // reload carries over every row with id 0, so these must be gone before it runs or they would
  // come back.
  for (int row : unsaved) grid_->RemoveRow(row);
  reload();
}

void frmYHDZDNew::rFilt() {
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  BankMatch::FilterValues chosen;
  if (CashierTools::AskFilter(env_, frmYHFilter::kStatement, filter_, this, chosen)) ApplyFilter(chosen);
}

// Keeps the filter, which reload applies again after each load, and shows only the rows that pass.
void frmYHDZDNew::ApplyFilter(const BankMatch::FilterValues& f) {
  filter_ = f;
  CashierTools::ShowRowsWhere(grid_, [this, &f](int row) {
    // The side is judged by the debit cell alone, so a line with neither amount counts as 贷 with
    // an empty amount.
    const bool debit = !grid_->Text(row, kDebit).isEmpty();
    return BankMatch::Passes(f, {grid_->Text(row, kDate), grid_->Text(row, kSettle), grid_->Text(row, kTicket),
                                 debit ? QStringLiteral("借") : QStringLiteral("贷"),
                                 grid_->Text(row, debit ? kDebit : kCredit)});
  });
}

void frmYHDZDNew::rImport() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("引入银行对账单"), QString(),
                                                    QStringLiteral("逗号分隔文件 (*.csv);;所有文件 (*)"));
  if (path.isEmpty()) return;
  const int n = ImportFile(path);
  // Stays silent at 0 and at -1; ImportFile has already reported its failures.
  if (n > 0)
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("引入银行对账单%1条。").arg(n), ZwMain::kCaptionInfo, this);
}

// Returns the number of lines imported, or -1 if the pending line is refused, the file can't be
// opened or the import throws. Only a finished import reloads the grid.
int frmYHDZDNew::ImportFile(const QString& path) {
  if (grid_->EndEdit() == EditGrid::kRefused) return -1;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打不开文件：") + file.errorString(), ZwMain::kCaptionInfo,
                   this);
    return -1;
  }
  int n = -1;
  try {
    n = BankStatement::ImportCsv(env_, ctx_, file);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return -1;
  }
  reload();
  return n;
}

void frmYHDZDNew::rSetup() { CashierPrint::Setup(env_, QStringLiteral("GLYhDzd"), this); }

void frmYHDZDNew::rDataOut() {
  // The hidden ID column is left out. The lists run in parallel, one entry for each exported
  // column.
  CashierPrint::DataOut(*grid_, {kDate, kSettle, kTicket, kDebit, kCredit, kBalance},
                        {QStringLiteral("日期"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                         QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("余额")},
                        {8, 10, 10, 5, 5, 5}, {10, 20, 10, 16, 16, 16});
}

void frmYHDZDNew::PrintStatement(int action) {
  // Settles the line being typed first, since the printout is taken from the grid.
  if (grid_->EndEdit() == EditGrid::kRefused) return;
  CashierPrint::Print(env_, *grid_,
                             {QStringLiteral("银行对账单"), {}, {}, {}, account_->text(), {}, QStringLiteral("页号：")},
                             QStringLiteral("GLYhDzd"), action, this);
}

void frmYHDZDNew::rExit() { ZwMain::CloseWindow(this); }

void frmYHDZDNew::closeEvent(QCloseEvent* event) {
  // An invalid pending line must be put right (or its edit ended) first.
  if (grid_->EndEdit() == EditGrid::kRefused) {
    event->ignore();
    return;
  }
  event->accept();
}
