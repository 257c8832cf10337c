// 银行对账 window.
#include "cashier/ui/frmYHDZNew.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierReport.h"
#include "cashier/ui/CashierTools.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHDZAuto.h"
#include "cashier/ui/frmYHDZCheck.h"
#include "cashier/ui/frmYHFilter.h"
#include "cashier/ui/frmYhUnAuto.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"

namespace {

// Background of a row whose mark is above zero. paintRow gives other rows kWhite, so a row that
// loses its mark is repainted too.
const QColor kMatched(192, 255, 192);
const QColor kWhite(255, 255, 255);

// Builds an empty, read-only table. Single cells are selected instead of rows because the current
// column matters later: it decides whether Space toggles a mark and what referenceFrom passes to
// Counterparts. The widths are divided by 15 in whole numbers, so 1000 gives 66 pixels and 300
// gives 20.
QTableWidget* MakeGrid(const QStringList& headings, const QList<int>& widths, QWidget* parent) {
  auto* g = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  g->setHorizontalHeaderLabels(headings);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectItems);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  for (int c = 0; c < widths.size(); ++c) g->setColumnWidth(c, widths[c] / 15);
  return g;
}

// Fills one existing row; the table takes ownership of the items. The line's id goes into the user
// data of the first cell, where IdOf looks for it, so cells must hold at least one text.
void SetRow(QTableWidget* g, int row, const QStringList& cells, qint64 id, const QList<Qt::Alignment>& align) {
  for (int c = 0; c < cells.size(); ++c) {
    auto* item = new QTableWidgetItem(cells[c]);
    item->setTextAlignment(align.value(c, Qt::AlignCenter) | Qt::AlignVCenter);
    g->setItem(row, c, item);
  }
  g->item(row, 0)->setData(Qt::UserRole, id);
}

// Answers 0 for a negative row, such as currentRow() without a current cell, and for a row without
// items. Callers treat 0 or less as no line.
qint64 IdOf(QTableWidget* g, int row) {
  QTableWidgetItem* item = row >= 0 ? g->item(row, 0) : nullptr;
  return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// An invalid date becomes an empty cell.
QString DateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

}  // namespace

frmYHDZNew::frmYHDZNew(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  setWindowTitle(QStringLiteral("银行对账"));
  setAttribute(Qt::WA_DeleteOnClose);
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  toolbar_ = new QToolBar(this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // An entry without a slot gets an empty function, so that AddTool is handed something callable
  // in either case.
  auto add = [this](const QString& key, const QString& caption, const QString& tip, std::function<void()> slot) {
    return CashierWidgets::AddTool(toolbar_, key, caption, tip, slot ? slot : [] {});
  };
  add(QStringLiteral("auto"), QStringLiteral("对账"), QStringLiteral("自动对账"), [this] { rBankCheck(); });
  add(QStringLiteral("unauto"), QStringLiteral("取消"), QStringLiteral("取消对账"), [this] { rBankUnCheck(); });
  toolbar_->addSeparator();
  add(QStringLiteral("filt"), QStringLiteral("过滤"), {}, [this] { rFilt(); });
  refAction_ = add(QStringLiteral("ref"), QStringLiteral("对照"), {}, {});
  refAction_->setCheckable(true);
  // triggered fires on a user's click but not on setChecked, so SetReference can set the button
  // without being called again. The action has already flipped when the slot runs: on is the new
  // state.
  connect(refAction_, &QAction::triggered, this, [this](bool on) { SetReference(on); });
  toolbar_->addSeparator();
  add(QStringLiteral("check"), QStringLiteral("检查"), {}, [this] { rCheck(); });
  toolbar_->addSeparator();
  add(QStringLiteral("help"), QStringLiteral("帮助"), QStringLiteral("帮助尚未提供"), {})->setEnabled(false);
  add(QStringLiteral("exit"), QStringLiteral("退出"), {}, [this] { rExit(); });
  bar->addWidget(toolbar_);
  status_ = new QLabel(this);
  bar->addWidget(status_, 1);
  top->addLayout(bar);

  grid1_ = MakeGrid({QStringLiteral("凭证日期"), QStringLiteral("票据日期"), QStringLiteral("结算方式"),
                     QStringLiteral("票号"), QStringLiteral("方向"), QStringLiteral("金额"), QStringLiteral("两清"),
                     QStringLiteral("凭证号数"), QStringLiteral("摘    要")},
                    {1000, 1000, 900, 640, 300, 1750, 300, 800, 2000}, this);
  grid2_ = MakeGrid({QStringLiteral("日期"), QStringLiteral("结算方式"), QStringLiteral("票号"), QStringLiteral("方向"),
                     QStringLiteral("金额"), QStringLiteral("两清")},
                    {1000, 900, 640, 300, 1800, 300}, this);
  auto* grids = new QHBoxLayout;
  for (auto [grid, caption] : {std::pair{grid1_, "单位日记账"}, std::pair{grid2_, "银行对账单"}}) {
    auto* col = new QVBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setAlignment(Qt::AlignCenter);
    col->addWidget(label);
    col->addWidget(grid);
    grids->addLayout(col);
    // Keys and focus changes arrive at the table itself, mouse presses at its viewport, so
    // eventFilter has to watch both. Both grids exist by now, which its loop over grid1_ and
    // grid2_ relies on.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int, int col) {
      if (col == (grid == grid1_ ? kJournalMarkCol : kStatementMarkCol)) ToggleCurrent(grid);
    });
    // With 对照 on, each move of the current cell filters the opposite grid anew. The focus test
    // limits this to the grid the user is in.
    connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int, int, int, int) {
      if (refAction_->isChecked() && QApplication::focusWidget() == grid) referenceFrom(grid);
    });
    // The grid clicked becomes the one 过滤 and 对账 act on, before the menu opens.
    connect(grid, &QTableWidget::customContextMenuRequested, this, [this, grid] { active_ = grid; });
    CashierWidgets::AddRightMenu(
        this, {grid},
        {QStringLiteral("bankcheck"), QStringLiteral("bankuncheck"), QStringLiteral("se4"),
         QStringLiteral("filt"), QStringLiteral("ref"), QStringLiteral("se5"), QStringLiteral("check"),
         QStringLiteral("se7"), QStringLiteral("help"), QStringLiteral("exit")});
  }
  top->addLayout(grids, 1);
  // Gives 过滤 and 对照 a grid to work on before the user has clicked one.
  active_ = grid2_;
  resize(1100, 600);
}

// The range and the switch are stored first because AutoMatch and UndoTo reload with these fields.
// LoadAccount fills acc_, which both line queries then use. Each way out enables the toolbar and
// ends the wait cursor before a message box can open. filter_ keeps its values but is not applied
// to the new rows.
bool frmYHDZNew::LoadData(const QString& account, int fromMonth, int toMonth, bool showMatched) {
  fromMonth_ = fromMonth;
  toMonth_ = toMonth;
  showMatched_ = showMatched;
  setBusy(true);
  WaitCursor wait;
  try {
    if (!BankMatch::LoadAccount(env_, account, fromMonth, toMonth, acc_)) {
      setBusy(false);
      wait.End();
      ZwMain::MsgBox(QMessageBox::Information,
                     QStringLiteral("科目库中找不到编码=") + account + QStringLiteral(" 的科目。"), ZwMain::kCaptionInfo,
                     this);
      return false;
    }
    fillJournal(BankMatch::LoadJournal(env_.Conn(), acc_, showMatched_));
    fillStatement(BankMatch::LoadStatement(env_.Conn(), acc_, showMatched_));
  } catch (const std::exception& e) {
    setBusy(false);
    wait.End();
    CashierReport::Failure(this, e);
    return false;
  }
  setBusy(false);
  wait.End();
  // Also replaces the progress text that AutoMatch puts into the same label.
  showAccountLabel();
  return true;
}

// The column order is relied on elsewhere: rowOf reads columns 0 and 2 to 5, and kJournalMarkCol
// expects the mark in column 6. Updates are off while the rows are rebuilt, so half-filled rows
// are not painted.
void frmYHDZNew::fillJournal(const std::vector<BankMatch::Line>& lines) {
  grid1_->setUpdatesEnabled(false);
  // Going through zero rows discards the old items together with their hidden state; setting the
  // new count alone would leave surviving rows hidden.
  grid1_->setRowCount(0);
  grid1_->setRowCount(static_cast<int>(lines.size()));
  const QList<Qt::Alignment> align = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                      Qt::AlignRight,  Qt::AlignRight,  Qt::AlignCenter, Qt::AlignCenter,
                                      Qt::AlignLeft};
  for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
    const BankMatch::Line& l = lines[static_cast<size_t>(r)];
    // The voucher number is padded to four digits: sign 记 with number 12 reads 记-0012, while 12345
    // stays whole.
    SetRow(grid1_, r,
           {DateText(l.date), DateText(l.ticketDate), l.settle, l.ticket, l.debit ? QStringLiteral("借") : QStringLiteral("贷"),
            l.amount.Format(2, true), YhPubMod::MarkText(l.mark),
            l.sign + QLatin1Char('-') + QStringLiteral("%1").arg(l.voucherNo, 4, 10, QLatin1Char('0')), l.digest},
           l.id, align);
    paintRow(grid1_, r, l.mark);
  }
  // Dates and voucher numbers are read whole.
  for (int c : {0, 1, 7}) grid1_->resizeColumnToContents(c);
  grid1_->setUpdatesEnabled(true);
}

// Works like fillJournal, but there is no ticket date here, so settlement, ticket, direction,
// amount and mark each sit one column further left than in the journal.
void frmYHDZNew::fillStatement(const std::vector<BankMatch::Line>& lines) {
  grid2_->setUpdatesEnabled(false);
  grid2_->setRowCount(0);
  grid2_->setRowCount(static_cast<int>(lines.size()));
  const QList<Qt::Alignment> align = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                      Qt::AlignCenter, Qt::AlignRight,  Qt::AlignCenter};
  for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
    const BankMatch::Line& l = lines[static_cast<size_t>(r)];
    SetRow(grid2_, r,
           {DateText(l.date), l.settle, l.ticket, l.debit ? QStringLiteral("借") : QStringLiteral("贷"),
            l.amount.Format(2, true), YhPubMod::MarkText(l.mark)},
           l.id, align);
    paintRow(grid2_, r, l.mark);
  }
  grid2_->resizeColumnToContents(0);
  grid2_->setUpdatesEnabled(true);
}

// Colours the whole row by its mark: above zero is green, anything else white. The mark's text is
// red in both cases. The pointer tells which mark column applies, so grid must be one of the two
// members.
void frmYHDZNew::paintRow(QTableWidget* grid, int row, int mark) {
  const int markCol = grid == grid1_ ? kJournalMarkCol : kStatementMarkCol;
  for (int c = 0; c < grid->columnCount(); ++c) {
    QTableWidgetItem* item = grid->item(row, c);
    if (!item) continue;
    item->setBackground(mark > 0 ? kMatched : kWhite);
    if (c == markCol) item->setForeground(Qt::red);
  }
}

void frmYHDZNew::showAccountLabel() {
  status_->setText(QStringLiteral("科目：") + acc_.code + QLatin1Char('(') + env_.GetKmName(acc_.code) +
                   QLatin1Char(')'));
}

void frmYHDZNew::setBusy(bool busy) { toolbar_->setEnabled(!busy); }

void frmYHDZNew::rBankCheck() {
  frmYHDZAuto dlg(env_, acc_.debitDirection, this);
  if (dlg.exec() != QDialog::Accepted) return;
  AutoMatch(dlg.Result());
}

// When matching throws, the default result is returned after toolbar, cursor and label are
// restored. A run that took place is shown by LoadData, which also puts the account label back;
// otherwise the label is restored here. groupError is tested apart from ran and shown last, so its
// message appears over the reloaded lines.
BankMatch::AutoResult frmYHDZNew::AutoMatch(const BankMatch::Options& opt) {
  BankMatch::AutoResult r;
  setBusy(true);
  WaitCursor wait;
  status_->setText(QStringLiteral("正在对帐..."));
  try {
    r = BankMatch::AutoMatch(env_, acc_, opt);
  } catch (const std::exception& e) {
    setBusy(false);
    wait.End();
    showAccountLabel();
    CashierReport::Failure(this, e);
    return r;
  }
  setBusy(false);
  wait.End();
  if (r.ran)
    LoadData(acc_.code, fromMonth_, toMonth_, showMatched_);
  else
    showAccountLabel();
  if (!r.groupError.isEmpty())
    ZwMain::MsgBox(QMessageBox::Critical, r.groupError, QStringLiteral("多对多对帐"), this);
  return r;
}

void frmYHDZNew::rBankUnCheck() {
  frmYhUnAuto dlg(env_, this);
  if (dlg.exec() != QDialog::Accepted) return;
  // The question looks its text up with n - 1 while UndoTo gets n itself: month 3 asks with
  // MonthText(2) and undoes with 3.
  const int n = dlg.Month();
  if (!ZwMain::AskYesNo(QStringLiteral("是否确认取消当前银行科目的对账标志到 ") + env_.Periods().MonthText(n - 1) +
                            QStringLiteral(" ？"),
                        QStringLiteral("反对账确认"), this))
    return;
  UndoTo(n);
}

// Does not ask; the question belongs to rBankUnCheck. When the undo throws, the grids and filter_
// stay as they were.
void frmYHDZNew::UndoTo(int month) {
  try {
    BankMatch::UndoToMonth(env_.Conn(), acc_.code, month);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return;
  }
  // Every mark of the month range is gone from the database; the grids
  // show what is stored now, all rows visible.
  filter_ = {};
  LoadData(acc_.code, fromMonth_, toMonth_, showMatched_);
}

// The dialog's answer goes into a separate object, which replaces filter_ only when AskFilter
// answers true.
void frmYHDZNew::rFilt() {
  BankMatch::FilterValues chosen;
  if (CashierTools::AskFilter(env_, frmYHFilter::kReconcile, filter_, this, chosen)) ApplyFilter(chosen);
}

// One set of values is remembered for the window, but only active_ is filtered; the opposite grid
// keeps the rows it shows.
void frmYHDZNew::ApplyFilter(const BankMatch::FilterValues& f) {
  filter_ = f;
  filterGrid(active_, f);
}

// Brings both grids to one order: date, settlement, ticket, direction, amount. The journal's
// ticket date in column 1 is left out. The values are cell texts, so the amount arrives as
// Format(2, true) wrote it, and a missing cell counts as empty.
BankMatch::FilterRow frmYHDZNew::rowOf(QTableWidget* grid, int row) const {
  auto text = [grid, row](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
  if (grid == grid1_) return {text(0), text(2), text(3), text(4), text(5)};
  return {text(0), text(1), text(2), text(3), text(4)};
}

void frmYHDZNew::filterGrid(QTableWidget* grid, const BankMatch::FilterValues& f) {
  // The other grid's current cell moves without starting a reference of its own.
  QSignalBlocker block(grid);
  CashierTools::ShowRowsWhere(grid, [this, grid, &f](int r) { return BankMatch::Passes(f, rowOf(grid, r)); });
}

void frmYHDZNew::rRef() {
  // setChecked does not emit triggered, so SetReference has to be called by hand here.
  refAction_->setChecked(!refAction_->isChecked());
  SetReference(refAction_->isChecked());
}

// Turning it off shows every row of both grids again, also those hidden by 过滤, although filter_
// keeps its values. Turning it on starts from the grid used last.
void frmYHDZNew::SetReference(bool on) {
  refAction_->setChecked(on);
  if (!on) {
    for (QTableWidget* g : {grid1_, grid2_})
      for (int r = 0; r < g->rowCount(); ++r) g->setRowHidden(r, false);
    return;
  }
  referenceFrom(active_);
}

// Narrows the opposite grid to the counterparts of this grid's current line. Without a current
// line that has an id, the rows stay as they are, but active_ has changed already.
void frmYHDZNew::referenceFrom(QTableWidget* grid) {
  active_ = grid;
  const int row = grid->currentRow();
  if (row < 0 || IdOf(grid, row) <= 0) return;
  // The ticket number is in column 3 of the journal and column 2 of the statement; Counterparts is
  // told whether the current cell is a ticket number.
  const int ticketCol = grid == grid1_ ? 3 : 2;
  const BankMatch::FilterValues f =
      BankMatch::Counterparts(rowOf(grid, row), grid->currentColumn() == ticketCol, acc_.debitDirection);
  {
    const WaitCursor wait;
    filterGrid(grid == grid1_ ? grid2_ : grid1_, f);
  }
  // The currentCellChanged slot follows only the grid with the focus, so the focus must be here
  // for the next arrow key to move the reference on.
  grid->setFocus();
}

// The toggle is stored first, then the row takes the mark that came back; a refusal (below zero)
// or an exception leaves the row unchanged. Nothing is reloaded, so a line just matched stays in
// view even when showMatched_ is off, until the next LoadData.
void frmYHDZNew::ToggleCurrent(QTableWidget* grid) {
  const int row = grid->currentRow();
  const qint64 id = IdOf(grid, row);
  if (id <= 0) return;
  const bool journal = grid == grid1_;
  QString error;
  int mark = -1;
  try {
    mark = BankMatch::ToggleMark(env_, journal ? BankMatch::Side::Journal : BankMatch::Side::Statement, id, &error);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return;
  }
  if (mark < 0) {
    ZwMain::MsgBox(QMessageBox::Information, error, ZwMain::kCaptionInfo, this);
    return;
  }
  grid->item(row, journal ? kJournalMarkCol : kStatementMarkCol)->setText(YhPubMod::MarkText(mark));
  paintRow(grid, row, mark);
}

// The check works from the connection and acc_, not from the grids, so rows hidden by a filter
// make no difference to it.
void frmYHDZNew::rCheck() {
  try {
    frmYHDZCheck dlg(BankMatch::CheckBalance(env_.Conn(), acc_), this);
    dlg.exec();
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
  }
}

void frmYHDZNew::rExit() { ZwMain::CloseWindow(this); }

// Sees events before the grid does. A mouse press or gained focus makes the grid active_. Space in
// the mark column toggles the line and is consumed by returning true, so the table does not handle
// the key as well; in other columns it passes through.
bool frmYHDZNew::eventFilter(QObject* watched, QEvent* event) {
  for (QTableWidget* grid : {grid1_, grid2_}) {
    if (watched != grid && watched != grid->viewport()) continue;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) active_ = grid;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        grid->currentColumn() == (grid == grid1_ ? kJournalMarkCol : kStatementMarkCol)) {
      ToggleCurrent(grid);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
