// 长期未达审计 window.
#include "cashier/ui/frmYHCQWDNew.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/LongOutstanding.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierReport.h"
#include "cashier/ui/CashierTools.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHCQWDTJ.h"
#include "cashier/ui/frmYHFilter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

namespace {

// Builds a read-only grid without rows that selects whole lines. Widths are divided by 15 to get
// pixels, so 1200 gives 80; there must be no more widths than headings.
QTableWidget* MakeGrid(const QStringList& headings, const QList<int>& twips, QWidget* parent) {
  auto* g = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  g->setHorizontalHeaderLabels(headings);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->verticalHeader()->hide();
  for (int c = 0; c < twips.size(); ++c) g->setColumnWidth(c, twips[c] / 15);
  return g;
}

// Adds one line at the bottom and creates an item for every text given. If the alignment list is
// shorter than the cells, value() yields an empty alignment and the cell is only centred
// vertically.
void Append(QTableWidget* g, const QStringList& cells, const QList<Qt::Alignment>& align) {
  const int row = g->rowCount();
  g->insertRow(row);
  for (int c = 0; c < cells.size(); ++c) {
    auto* item = new QTableWidgetItem(cells[c]);
    item->setTextAlignment(align.value(c) | Qt::AlignVCenter);
    g->setItem(row, c, item);
  }
}

// An invalid date becomes an empty cell instead of a made-up date; rowOf later passes that cell
// text to the filter.
QString DateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }
QString Side(bool debit) { return debit ? QStringLiteral("借") : QStringLiteral("贷"); }

}  // namespace

frmYHCQWDNew::frmYHCQWDNew(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  setWindowTitle(QStringLiteral("长期未达审计"));
  // Closing deletes the window, so a pointer kept by a caller dangles afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  CashierTools::AddPrintTools(
      bar, [this] { rSetup(); }, [this](int action) { PrintList(action); }, [this] { rDataOut(); });
  bar->addAction(QStringLiteral("查询"), this, &frmYHCQWDNew::rSearch)->setObjectName(QStringLiteral("search"));
  bar->addAction(QStringLiteral("定位"), this, &frmYHCQWDNew::rFind)->setObjectName(QStringLiteral("find"));
  bar->addAction(QStringLiteral("过滤"), this, &frmYHCQWDNew::rFilt)->setObjectName(QStringLiteral("filt"));
  bar->addSeparator();
  bar->addAction(QStringLiteral("退出"), this, &frmYHCQWDNew::rExit)->setObjectName(QStringLiteral("exit"));
  top->addWidget(bar);
  auto* title = new QLabel(QStringLiteral("长期未达审计"), this);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
  top->addWidget(title);
  cutOff_ = new QLabel(this);
  days_ = new QLabel(this);
  top->addWidget(cutOff_);
  top->addWidget(days_);
  tabs_ = new QTabWidget(this);
  // rowOf, LoadData and rDataOut address the columns of both grids by number, so a column added or
  // moved here must be followed there.
  grid1_ = MakeGrid({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("日期"),
                     QStringLiteral("结算方式"), QStringLiteral("票号"), QStringLiteral("方向"), QStringLiteral("金额")},
                    {1200, 1400, 1200, 600, 1600, 800, 2200}, this);
  grid2_ = MakeGrid({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("凭证日期"),
                     QStringLiteral("票据日期"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                     QStringLiteral("方向"), QStringLiteral("金额"), QStringLiteral("凭证号数"),
                     QStringLiteral("摘    要")},
                    {1200, 1400, 1000, 1000, 600, 640, 300, 1800, 1000, 2000}, this);
  tabs_->addTab(grid1_, QStringLiteral("银行对账单"));
  tabs_->addTab(grid2_, QStringLiteral("单位日记账"));
  top->addWidget(tabs_, 1);
  CashierWidgets::AddRightMenu(this, {grid1_, grid2_}, CashierWidgets::QueryMenu());
  resize(1000, 600);
}

void frmYHCQWDNew::rSetup() {
  // Chooses the format by the visible tab, with the same two keys as PrintList, so the setup
  // belongs to the list that would be printed.
  CashierPrint::Setup(
      env_, tabs_->currentIndex() == 0 ? QStringLiteral("GLYhDzdWd") : QStringLiteral("GLYhRjzWd"), this);
}

bool frmYHCQWDNew::LoadData(const QDate& cutOff, int days) {
  cutOff_->setText(QStringLiteral("截止日期：") + (cutOff.isValid() ? env_.DateToStr(cutOff) : QString()));
  days_->setText(QStringLiteral("至截止日期未达天数超过 %1 天").arg(days));
  const QDate limit = LongOutstanding::Limit(cutOff, days);
  std::vector<LongOutstanding::BankItem> bank;
  std::vector<LongOutstanding::CompanyItem> company;
  // Both sides are read before either grid is emptied. If one query throws, the error is shown,
  // the answer is false and the rows of both tabs stay as they were.
  try {
    bank = LongOutstanding::BankSide(env_.Conn(), limit);
    company = LongOutstanding::CompanySide(env_.Conn(), limit);
  } catch (const std::exception& e) {
    CashierReport::Failure(this, e);
    return false;
  }
  const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignCenter, R = Qt::AlignRight;
  grid1_->setRowCount(0);
  for (const auto& i : bank)
    Append(grid1_, {i.code, i.name, DateText(i.date), i.settle, i.ticket, Side(i.debit), i.amount.Format(2)},
           {L, L, C, C, C, C, R});
  grid2_->setRowCount(0);
  for (const auto& i : company)
    Append(grid2_,
           {i.code, i.name, DateText(i.billDate), DateText(i.ticketDate), i.settle, i.ticket, Side(i.debit),
            i.amount.Format(2), i.sign + QLatin1Char('-') + QString::number(i.voucherNo), i.digest},
           {L, L, C, C, C, C, R, R, C, L});
  // New rows all start visible, since the stored filter values are not applied again after
  // loading. Columns 2 and 3 are fitted to their content in both grids.
  for (QTableWidget* g : {grid1_, grid2_}) {
    for (int c : {2, 3}) g->resizeColumnToContents(c);
    if (g->rowCount() > 0) g->selectRow(0);
  }
  return true;
}

void frmYHCQWDNew::rSearch() {
  frmYHCQWDTJ dlg(env_, this);
  if (dlg.exec() != QDialog::Accepted) return;
  // The result can be ignored because LoadData reports a failure itself. Cancelling the conditions
  // leaves the lists untouched.
  LoadData(dlg.CutOff(), dlg.Days());
}

QTableWidget* frmYHCQWDNew::shown() const { return tabs_->currentIndex() == 0 ? grid1_ : grid2_; }

// Brings a line of either grid into the one order the filter reads: date, settlement method,
// ticket number, direction, amount. The journal grid has a ticket date in column 3 that is
// skipped, so its columns are 2, 4, 5, 6, 7 against 2 to 6 on the statement side; its filter date
// is therefore the voucher date. A missing item counts as empty text.
BankMatch::FilterRow frmYHCQWDNew::rowOf(QTableWidget* grid, int row) const {
  auto text = [grid, row](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
  if (grid == grid1_) return {text(2), text(3), text(4), text(5), text(6)};
  return {text(2), text(4), text(5), text(6), text(7)};
}

void frmYHCQWDNew::rFilt() {
  BankMatch::FilterValues chosen;
  // The chosen values arrive in a separate object, so filter_ changes only when the user confirms.
  if (CashierTools::AskFilter(env_, frmYHFilter::kLongOutstanding, filter_, this, chosen)) ApplyFilter(chosen);
}

void frmYHCQWDNew::ApplyFilter(const BankMatch::FilterValues& f) {
  filter_ = f;
  // Only the visible tab is filtered. The other grid keeps its rows as they are, although both
  // tabs share the remembered values.
  QTableWidget* g = shown();
  CashierTools::ShowRowsWhere(g, [this, g, &f](int r) { return BankMatch::Passes(f, rowOf(g, r)); });
}

int frmYHCQWDNew::FindRow(const BankMatch::FilterValues& f) const {
  QTableWidget* g = shown();
  BankMatch::FilterValues all = f;
  // An inactive filter lets every row pass, which would make any search stop at row 0. Switching
  // it on in a copy makes the conditions count and leaves the caller's values alone.
  all.active = true;
  for (int r = 0; r < g->rowCount(); ++r)
    if (BankMatch::Passes(all, rowOf(g, r))) return r;
  return -1;
}

void frmYHCQWDNew::rFind() {
  // The search starts from the filter's values but does not store what is entered, so finding
  // never changes the filter.
  frmYHFilter dlg(env_, frmYHFilter::kLongOutstanding, filter_, this);
  dlg.HideCancelBox();
  if (dlg.exec() != QDialog::Accepted) return;
  const int row = FindRow(dlg.Values());
  if (row < 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有符合条件的数据"), ZwMain::kCaptionInfo, this);
    return;
  }
  shown()->selectRow(row);
  // Column 0 always has an item, as Append fills every column of a line.
  shown()->scrollToItem(shown()->item(row, 0), QAbstractItemView::PositionAtTop);
}

void frmYHCQWDNew::PrintList(int action) {
  const bool bank = tabs_->currentIndex() == 0;
  // The texts are told apart by position, so the empty entries must stay to keep the day count and
  // the page label in their places.
  CashierPrint::Print(env_, *shown(),
                             {bank ? QStringLiteral("银行对账单(未达)") : QStringLiteral("单位日记账(未达)"),
                              cutOff_->text(), {}, days_->text(), {}, {}, QStringLiteral("页号：")},
                             bank ? QStringLiteral("GLYhDzdWd") : QStringLiteral("GLYhRjzWd"), action, this);
}

void frmYHCQWDNew::rDataOut() {
  if (tabs_->currentIndex() == 0) {
    // The column, heading and number lists run in parallel, seven entries here and ten for the
    // journal below; they have to grow together.
    CashierPrint::DataOut(*grid1_, {0, 1, 2, 3, 4, 5, 6},
                          {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("日期"),
                           QStringLiteral("结算方式"), QStringLiteral("票号"), QStringLiteral("方向"), QStringLiteral("金额")},
                          {10, 10, 8, 10, 10, 10, 5}, {15, 20, 10, 20, 10, 2, 16});
    return;
  }
  CashierPrint::DataOut(*grid2_, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                        {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("凭证日期"),
                         QStringLiteral("票据日期"), QStringLiteral("结算方式"), QStringLiteral("票号"),
                         QStringLiteral("方向"), QStringLiteral("金额"), QStringLiteral("凭证号数"), QStringLiteral("摘要")},
                        {10, 10, 8, 8, 10, 10, 10, 5, 10, 10}, {15, 20, 10, 10, 20, 10, 2, 16, 12, 20});
}

void frmYHCQWDNew::rExit() { ZwMain::CloseWindow(this); }
