/*
 * Lays out the detailed adjustment sheet of one account as a single grid that carries its own
 * titles, items, totals and adjusted balances. The constructor copies the figures and builds an
 * empty table; Qr then reads the open items and fills it, so SetMode has to come before Qr to have
 * an effect. Balances and totals come from the copied figures, and only the item lines are read
 * from the database. Printing and export work from the filled grid, and so need Qr to have run.
 */
#include "cashier/ui/frmYHDZCXNew1.h"

#include <QAction>
#include <QColor>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/CashierLog.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierWidgets.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

using CashierWidgets::Cell;
using CashierWidgets::Fmt;

namespace {
// Rows 0 to 2 hold balances, group names and headings. Items start at this row, and PrintTable
// passes the same count on.
constexpr int kTitleRows = 3;
// Four groups of three columns start at 0, 3, 7 and 10; column 6 is the narrow gap between the
// company half and the bank half.
constexpr int kCols = 13;
const QColor kTitleColour(255, 255, 240);
const QColor kTotalColour(212, 208, 200);

// The three columns of one group from column `first` on.
void PutItem(QTableWidget* g, int row, int first, LedgerEnv& env, const Adjust::Item& item) {
  // Date, text and amount fill first, first + 1 and first + 2, so first = 7 writes columns 7, 8
  // and 9.
  g->setItem(row, first, Cell(env.DateToStr(item.date)));
  g->setItem(row, first + 1, Cell(item.text));
  g->setItem(row, first + 2, Cell(Fmt(item.amount), Qt::AlignRight | Qt::AlignVCenter));
}
}  // namespace

// Qt::Window makes this a window of its own even with a parent. The figures are copied, so the
// caller's object may go away; env is kept by reference and must outlive the window.
frmYHDZCXNew1::frmYHDZCXNew1(LedgerEnv& env, const Adjust::Figures& figures, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(env), f_(figures) {
  setWindowTitle(QStringLiteral("余额调节表(详细)"));
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = CashierWidgets::MakeToolbar(this);
  CashierWidgets::AddPrintTools(bar, this);
  CashierWidgets::AddSeparator(bar);
  CashierWidgets::AddTool(bar, QStringLiteral("exit"), QStringLiteral("退出"), QStringLiteral("退出"), [this] { rExit(); });
  auto* title = new QLabel(QStringLiteral("余额调节表(详细)"), this);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  layout->addWidget(new QLabel(QStringLiteral("科目：") + f_.text + QStringLiteral("    对账截止日期:") +
                                   Adjust::CutoffText(f_),
                               this));
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  CashierWidgets::SetupList(grid_, QStringList(kCols, QString()));
  // The titles are ordinary grid rows with spans, so the header stays blank and hidden. It still
  // governs the column widths.
  grid_->horizontalHeader()->hide();
  // A row puts unrelated items of four groups next to each other, so selection goes by cell and
  // not by row.
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  layout->addWidget(grid_);
  resize(1000, 500);
}

// Can be called again, for instance after SetMode: spans and cells are cleared before the new
// layout is written.
void frmYHDZCXNew1::Qr() {
  // Declared outside the try so that a failed read leaves it empty. After the message the table is
  // still laid out, with the balances and totals but no item lines.
  Adjust::Detail d;
  try {
    d = Adjust::LoadDetail(env_, f_.code, scope_);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  // The longest group sets the height. Groups of 3, 1, 0 and 5 items give items = 5 and 3 + 5 + 2
  // = 10 rows, with the totals in row 8 and the adjusted balances in row 9.
  const int items = static_cast<int>(std::max({d.bankReceived.size(), d.bankPaid.size(), d.companyReceived.size(),
                                               d.companyPaid.size()}));
  // clearContents removes the cells but not the spans, so those of an earlier call need a call of
  // their own.
  grid_->clearSpans();
  grid_->clearContents();
  grid_->setRowCount(kTitleRows + items + 2);
  const int widths[kCols] = {1400, 1000, 1300, 1400, 1000, 1300, 55, 1400, 2000, 1300, 1400, 2000, 1300};
  // The gap column is 55 / 15 = 3 pixels wide; with the header's usual minimum it could not get
  // that narrow.
  grid_->horizontalHeader()->setMinimumSectionSize(3);
  for (int c = 0; c < kCols; ++c) grid_->setColumnWidth(c, widths[c] / 15);
  const auto title = [&](int row, int first, int last, const QString& text) {
    // last is inclusive: columns 7 to 12 make a span of 12 - 7 + 1 = 6.
    grid_->setSpan(row, first, 1, last - first + 1);
    grid_->setItem(row, first, Cell(text, Qt::AlignCenter));
  };
  title(0, 0, 5, QStringLiteral("企业账面存款余额:") + Fmt(f_.journalBalance));
  title(0, 7, 12, QStringLiteral("银行账面存款余额:") + Fmt(f_.statementBalance));
  title(1, 0, 2, QStringLiteral("加：银行已收企业未收"));
  title(1, 3, 5, QStringLiteral("减：银行已付企业未付"));
  title(1, 7, 9, QStringLiteral("加：企业已收银行未收"));
  title(1, 10, 12, QStringLiteral("减：企业已付银行未付"));
  // One heading for each of the 13 columns; the empty string holds the place of the gap, and
  // without it the right half would shift one column left.
  const QStringList headings = {QStringLiteral("日期"), QStringLiteral("票号"), QStringLiteral("金额"),
                                QStringLiteral("日期"), QStringLiteral("票号"), QStringLiteral("金额"),
                                QString(),              QStringLiteral("日期"), QStringLiteral("摘要"),
                                QStringLiteral("金额"), QStringLiteral("日期"), QStringLiteral("摘要"),
                                QStringLiteral("金额")};
  for (int c = 0; c < kCols; ++c) grid_->setItem(2, c, Cell(headings[c], Qt::AlignCenter));
  // Each list is paired with its first column. Groups fill independently from the top, so a
  // shorter one leaves blank cells below its last item.
  const std::pair<const std::vector<Adjust::Item>*, int> groups[] = {
      {&d.bankReceived, 0}, {&d.bankPaid, 3}, {&d.companyReceived, 7}, {&d.companyPaid, 10}};
  for (const auto& [list, first] : groups)
    for (int i = 0; i < static_cast<int>(list->size()); ++i) PutItem(grid_, kTitleRows + i, first, env_, (*list)[i]);
  const int total = kTitleRows + items;
  // Same order as the groups above. These are the figures handed in, not sums of the items listed.
  const Money totals[] = {f_.BankReceived(), f_.BankPaid(), f_.companyReceived, f_.companyPaid};
  // The caption sits in the middle column of a group and the amount one to its right, in columns
  // 2, 5, 9 and 12 below the item amounts.
  const int totalCols[] = {1, 4, 8, 11};
  for (int i = 0; i < 4; ++i) {
    grid_->setItem(total, totalCols[i], Cell(QStringLiteral("合计")));
    grid_->setItem(total, totalCols[i] + 1, Cell(Fmt(totals[i]), Qt::AlignRight | Qt::AlignVCenter));
  }
  const int adjusted = total + 1;
  grid_->setItem(adjusted, 2, Cell(QStringLiteral("调整后企业账面")));
  grid_->setItem(adjusted, 3, Cell(QStringLiteral("存款余额:")));
  grid_->setItem(adjusted, 5, Cell(Fmt(f_.journalAdjusted), Qt::AlignRight | Qt::AlignVCenter));
  grid_->setItem(adjusted, 9, Cell(QStringLiteral("调整后银行账面")));
  grid_->setItem(adjusted, 10, Cell(QStringLiteral("存款余额:")));
  grid_->setItem(adjusted, 12, Cell(Fmt(f_.statementAdjusted), Qt::AlignRight | Qt::AlignVCenter));
  // Runs last, when all texts are in place. A background belongs to a cell's item, so cells still
  // without one get an empty item first; otherwise the coloured bands would have holes.
  for (int r = 0; r < grid_->rowCount(); ++r) {
    const bool titled = r == 0 || r == adjusted;
    if (!titled && r != total) continue;
    for (int c = 0; c < kCols; ++c) {
      if (!grid_->item(r, c)) grid_->setItem(r, c, Cell({}));
      grid_->item(r, c)->setBackground(titled ? kTitleColour : kTotalColour);
    }
  }
}

void frmYHDZCXNew1::rSetup() { CashierPrint::Setup(env_, QStringLiteral("GLYhDzdGd"), this); }

// Prints with the page settings of its own format, the one its set-up
// stores; its four groups side by side make one sheet across.
void frmYHDZCXNew1::PrintTable(int mode) {
  CashierPrint::Print(env_, *grid_,
                      {QStringLiteral("余额调节表(明细)"), {}, {}, {}, QStringLiteral("银行科目：") + f_.text, {},
                       QStringLiteral("页号：")},
                      QStringLiteral("GLYhDzdGd"), mode, this, false, kTitleRows, true);
}

// Exports the four groups as twelve columns and leaves out the gap. The group name goes in front
// of each heading because 日期 and 金额 occur in every group and could not be told apart alone.
void frmYHDZCXNew1::rDataOut() {
  QList<int> cols;
  QStringList names;
  QList<int> types, sizes;
  const QString groups[] = {QStringLiteral("银行已收企业未收"), QStringLiteral("银行已付企业未付"),
                            QStringLiteral("企业已收银行未收"), QStringLiteral("企业已付银行未付")};
  const int firsts[] = {0, 3, 7, 10};
  for (int g = 0; g < 4; ++g) {
    // Groups 2 and 3 come from the company's side and carry a digest of size 30 where the bank
    // groups carry a ticket number of size 10.
    const bool journal = g >= 2;
    // The + binds tighter than <<, so g = 2 appends 7, 8 and 9.
    cols << firsts[g] << firsts[g] + 1 << firsts[g] + 2;
    names << groups[g] + QStringLiteral("日期") << groups[g] + (journal ? QStringLiteral("摘要") : QStringLiteral("票号"))
          << groups[g] + QStringLiteral("金额");
    types << 10 << 10 << 5;
    sizes << 10 << (journal ? 30 : 10) << 16;
  }
  CashierPrint::DataOut(*grid_, cols, names, types, sizes, false);
}
