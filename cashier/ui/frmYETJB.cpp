/*
 * Shows bank reconciliations as a list window with one line per account and a modal dialog that
 * lays one account out as a two-sided table. The list computes its figures once, in its
 * constructor, and keeps them in a vector whose index equals the grid row. Opening the current row
 * looks the figures up by that index and hands them to the dialog, which holds its own copy. No
 * command recalculates, so newer figures need a new list window. From the dialog the user can go
 * on to a window of open items, which takes the dialog's place.
 */
#include "cashier/ui/frmYETJB.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/CashierLog.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHDZCXNew1.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

using CashierWidgets::Cell;
using CashierWidgets::Fmt;

namespace {
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
}  // namespace

frmYETJB::frmYETJB(LedgerEnv& env, QWidget* parent) : QWidget(parent, Qt::Window), env_(env) {
  setWindowTitle(QStringLiteral("银行存款余额调节表"));
  PubMod1::SetFormIcon(this);
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = CashierWidgets::MakeToolbar(this);
  CashierWidgets::AddPrintTools(bar, this);
  CashierWidgets::AddSeparator(bar);
  view_ = CashierWidgets::AddTool(bar, QStringLiteral("view"), QStringLiteral("查看"), QStringLiteral("查看余额调节表"),
                                  [this] { rView3(); });
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("exit"), QStringLiteral("退出"), QStringLiteral("退出"), [this] { rExit(); });

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("MSGrid1"));
  // The six columns with blank headings are hidden below; they carry the amounts behind the
  // adjusted balance.
  CashierWidgets::SetupList(grid_, {QStringLiteral("银行科目（账户）"), QStringLiteral("对账截止日期"),
                                    QStringLiteral("单位账账面余额"), QStringLiteral("对账单账面余额"),
                                    QStringLiteral("调整后存款余额"), {}, {}, {}, {}, {}, {}});
  const int widths[] = {2500, 1200, 2000, 2000, 2000};
  // Widths are divided by 15 to get pixels, in integers: 2500 becomes 166 and 1200 becomes 80.
  for (int c = 0; c < 5; ++c) grid_->setColumnWidth(c, widths[c] / 15);
  for (int c = 5; c < 11; ++c) grid_->setColumnHidden(c, true);
  layout->addWidget(grid_);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { rView3(); });
  CashierWidgets::AddRightMenu(this, {this, grid_},
                               CashierWidgets::PrintMenu({QStringLiteral("view3"), QStringLiteral("se9"),
                                                          QStringLiteral("help"), QStringLiteral("exit")}));

  WidgetReporter rep(this);
  try {
    // When this throws, the assignment never happens and rows_ stays empty. The window then still
    // opens, with an empty grid and the view button disabled.
    rows_ = Adjust::ComputeAll(env_, rep);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, e.Text());
  }
  grid_->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const Adjust::Figures& f = rows_[r];
    // The order must match the column numbers: 0 to 4 are visible and exported, 5 to 10 hidden. An
    // account that does not balance shows the word 不平衡 in column 4, while its two differing
    // results stay readable in columns 9 and 10.
    const QStringList cells = {f.text,
                               Adjust::CutoffText(f),
                               Fmt(f.journalBalance),
                               Fmt(f.statementBalance),
                               f.Balanced() ? Fmt(f.journalAdjusted) : QStringLiteral("不平衡"),
                               Fmt(f.companyReceived),
                               Fmt(f.companyPaid),
                               Fmt(f.statementDebit),
                               Fmt(f.statementCredit),
                               Fmt(f.journalAdjusted),
                               Fmt(f.statementAdjusted)};
    // Grid row r shows rows_[r], and rView3 relies on that when it opens a line, so the grid must
    // not be reordered on its own.
    for (int c = 0; c < cells.size(); ++c)
      grid_->setItem(r, c, Cell(cells[c], c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : c == 1 ? kCentre : kRight));
  }
  // Makes the first line current, so that viewing works without a click first.
  if (!rows_.empty()) grid_->selectRow(0);
  view_->setEnabled(!rows_.empty());
  resize(sizeHint());
  // Reached after a caught database error too, so a wait box does not stay up over an empty list.
  PubMod1::HideWait();
}

void frmYETJB::rExit() {
  ZwMain::CloseWindow(this);
}

void frmYETJB::rSetup() { CashierPrint::Setup(env_, QStringLiteral("GLYhYeDjb"), this); }

void frmYETJB::PrintTable(int mode) {
  // Remembered so that the same line can be selected again once printing or exporting is done; it
  // is -1 when no line is current, and then nothing is reselected.
  const int current = grid_->currentRow();
  if (mode == 3) {
    // The lists run in parallel: entry i of the headings and of both number lists belongs to entry
    // i of the columns, so a new column needs an entry in each.
    CashierPrint::DataOut(*grid_, {0, 1, 2, 3, 4},
                          {QStringLiteral("银行科目(账户)"), QStringLiteral("对账截止日期"), QStringLiteral("单位账账面余额"),
                           QStringLiteral("对账单账面余额"), QStringLiteral("调整后存款余额")},
                          {10, 8, 5, 5, 10}, {40, 10, 16, 16, 20});
  } else {
    CashierPrint::Print(env_, *grid_,
                        {QStringLiteral("余额调节表"), {}, {}, {}, {}, {}, QStringLiteral("页号：")},
                        QStringLiteral("GLYhYeDjb"), mode, this);
  }
  if (current >= 0) grid_->selectRow(current);
}

void frmYETJB::rView3() {
  const int r = grid_->currentRow();
  // The current row is -1 when nothing is selected. Disabling the toolbar button does not stop
  // other callers of this slot, so the range is checked here as well.
  if (r < 0 || r >= static_cast<int>(rows_.size())) return;
  frmYETJB1 one(env_, rows_[r], this);
  // Blocks until the dialog closes. The dialog lives on the stack and is gone when this method
  // returns, so nothing that outlives it may have it as parent.
  one.exec();
}

// ---- the one-account table --------------------------------------------------------

frmYETJB1::frmYETJB1(LedgerEnv& env, const Adjust::Figures& figures, QWidget* parent)
    : QDialog(parent), env_(env), f_(figures) {
  setWindowTitle(QStringLiteral("银行存款余额调节表"));
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = CashierWidgets::MakeToolbar(this);
  CashierWidgets::AddPrintTools(bar, this);
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("detail"), QStringLiteral("详细"), QStringLiteral("详细"),
                          [this] { ShowDetail(); });
  CashierWidgets::AddTool(bar, QStringLiteral("exit"), QStringLiteral("退出"), QStringLiteral("退出"), [this] { ZwMain::CloseWindow(this); });
  layout->addWidget(new QLabel(QStringLiteral("银行账户：") + f_.text, this));
  layout->addWidget(new QLabel(QStringLiteral("对账截止日期：") + Adjust::CutoffText(f_), this));
  figures_ = new QTableWidget(this);
  figures_->setObjectName(QStringLiteral("MSGrid1"));
  CashierWidgets::SetupList(figures_, {QStringLiteral("单位日记账"), QString(), QStringLiteral("银行对账单"), QString()});
  // Listed in reading order, four cells to a table row: journal label and amount, then statement
  // label and amount. Cell 6, for example, goes to row 6 / 4 = 1, column 6 % 4 = 2. Amounts sit at
  // the odd positions, which is how the loop below picks right alignment.
  const QStringList cells = {QStringLiteral("账面余额"),
                             Fmt(f_.journalBalance),
                             QStringLiteral("账面余额"),
                             Fmt(f_.statementBalance),
                             QStringLiteral("加：银行已收     企业未收"),
                             Fmt(f_.BankReceived()),
                             QStringLiteral("加：企业已收     银行未收"),
                             Fmt(f_.companyReceived),
                             QStringLiteral("减：银行已付     企业未付"),
                             Fmt(f_.BankPaid()),
                             QStringLiteral("减：企业已付     银行未付"),
                             Fmt(f_.companyPaid),
                             QStringLiteral("调整后余额"),
                             Fmt(f_.journalAdjusted),
                             QStringLiteral("调整后余额"),
                             Fmt(f_.statementAdjusted)};
  figures_->setRowCount(4);
  for (int i = 0; i < cells.size(); ++i)
    figures_->setItem(i / 4, i % 4, Cell(cells[i], i % 2 ? kRight : Qt::AlignLeft | Qt::AlignVCenter));
  figures_->setColumnWidth(0, 180);
  figures_->setColumnWidth(1, 130);
  figures_->setColumnWidth(2, 180);
  figures_->setColumnWidth(3, 130);
  layout->addWidget(figures_);
  resize(680, 260);
}

QStringList frmYETJB1::Texts() const {
  QStringList out;
  // Reads each item without a null check, which holds because the constructor fills all 4 x 4
  // cells.
  for (int r = 0; r < figures_->rowCount(); ++r)
    for (int c = 0; c < figures_->columnCount(); ++c) out << figures_->item(r, c)->text();
  return out;
}

void frmYETJB1::rSetup() { CashierPrint::Setup(env_, QStringLiteral("GLYhYeDjbMx"), this); }

void frmYETJB1::PrintTable(int mode) {
  CashierPrint::Print(env_, *figures_,
                      {QStringLiteral("余额调节表"), QStringLiteral("银行科目：") + f_.text,
                       QStringLiteral("对账截止日期：") + Adjust::CutoffText(f_)},
                      QStringLiteral("GLYhYeDjbMx"), mode, this);
}

void frmYETJB1::rDataOut() {
  CashierPrint::DataOut(*figures_, {0, 1, 2, 3},
                        {QStringLiteral("单位日记账项目"), QStringLiteral("单位日记账余额"), QStringLiteral("银行对账单项目"),
                         QStringLiteral("银行对账单余额")},
                        {10, 5, 10, 5}, {30, 16, 30, 16}, false);
}

void frmYETJB1::ShowDetail() {
  const QString id = YhPubMod::FunctionId(env_, QStringLiteral("040705"));
  // Asked before anything is created: on refusal the dialog simply stays open.
  if (!ZwMain::CheckTask(id, -1)) return;
  // The parent is the list window, not this dialog, which is about to end and would take a child
  // window down with it.
  auto* detail = new frmYHDZCXNew1(env_, f_, parentWidget());
  detail->setAttribute(Qt::WA_DeleteOnClose);
  // Closing deletes the window, and its destruction makes the second task call with the same id.
  // The id is captured by value and the lambda leaves out this, because the dialog is normally
  // gone by then.
  connect(detail, &QObject::destroyed, [id] { ZwMain::CheckTask(id, 0); });
  // Closed before the new window appears: a dialog run by exec() is modal and would keep input
  // from it. The object itself lives on until exec() returns, so the rest of this method can still
  // run.
  close();
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[余额调节表未达账详细],请稍候..."));
  detail->Qr();
  box.End();
  detail->show();
}
