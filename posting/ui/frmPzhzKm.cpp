// The voucher summary window; see frmPzhzKm.h.
#include "posting/ui/frmPzhzKm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "posting/ui/AccountFind.h"
#include "posting/ui/PostingWidgets.h"
#include "posting/ui/PostingPrint.h"
#include "posting/ui/frmPzhzCond.h"
#include "posting/ui/frmPrintHz.h"
#include "posting/ui/frmPzhzDf.h"
#include "posting/ui/frmPzhzZx.h"
#include "printctl/MemoryPrintGrid.h"

namespace {

// Shows the account summary for the condition window's last search as a grid with two heading
// rows, and prints, exports and drills down from it. Construction only builds the empty window;
// Recompute copies the search condition, fills rows_ and draws one grid row per entry. Because of
// that, grid row r stands for rows_[r - 2], and the detail commands find their account this way.
// The detail windows get copies of the condition, so a later search leaves them unchanged. Dialogs
// and child windows are opened through replaceable function members that have working defaults.
const QString kCaption = QStringLiteral("提示信息");
// Indexed by grid column. A zero marks a column to hide, and the entries for columns 3 and 4 are
// overridden by the name language in SetStdColWidths.
const int kStdWidths[13] = {0, 0, 124, 167, 0, 64, 64, 120, 120, 120, 120, 120, 120};  // twips / 15

using PostingWidgets::Item;

QString Qty(double q, int decimals) {
  const QString text = QLocale(QLocale::English).toString(q, 'f', decimals);
  return QString::number(q, 'f', decimals).toDouble() == 0 ? QString() : text;
}

}  // namespace

frmPzhzKm::frmPzhzKm(LedgerEnv& env, std::unique_ptr<frmPzhzCond> cond, EngineReporter* reporter, QWidget* parent)
    : QWidget(parent), env_(env), condWindow_(std::move(cond)), reporter_(reporter) {
  setWindowTitle(QStringLiteral("科目汇总表"));
  auto* root = new QVBoxLayout(this);
  Toolbar1 = new QToolBar(this);
  Toolbar1->addAction(QStringLiteral("设置"), this, [this] { rSetup(); })->setToolTip(QStringLiteral("打印设置"));
  Toolbar1->addAction(QStringLiteral("打印"), this, [this] { rPrint(); });
  Toolbar1->addAction(QStringLiteral("预览"), this, [this] { rPreview(); })->setToolTip(QStringLiteral("打印预览"));
  Toolbar1->addAction(QStringLiteral("输出"), this, [this] { rDataOut(); })->setToolTip(QStringLiteral("数据输出"));
  Toolbar1->addSeparator();
  Toolbar1->addAction(QStringLiteral("查询"), this, [this] { rSearch(); });
  Toolbar1->addAction(QStringLiteral("定位"), this, [this] { rFind(); });
  Toolbar1->addSeparator();
  Toolbar1->addAction(QStringLiteral("还原"), this, [this] { SetStdColWidths(); })->setToolTip(QStringLiteral("还原标准列宽"));
  Toolbar1->addSeparator();
  Toolbar1->addAction(QStringLiteral("转换"), this, [this] { rCode(); })->setToolTip(QStringLiteral("中英文科目转换"));
  Toolbar1->addSeparator();
  Toolbar1->addAction(QStringLiteral("专项"), this, [this] { rEspecial(); })->setToolTip(QStringLiteral("专项明细"));
  Toolbar1->addAction(QStringLiteral("详细"), this, [this] { rDetail1(); })->setToolTip(QStringLiteral("明细信息"));
  Toolbar1->addSeparator();
  Toolbar1->addAction(QStringLiteral("退出"), this, [this] { close(); });
  root->addWidget(Toolbar1);

  Label1 = new QLabel(QStringLiteral("科目汇总表"), this);
  Label1->setAlignment(Qt::AlignCenter);
  QFont big = Label1->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  Label1->setFont(big);
  root->addWidget(Label1);
  auto* info = new QHBoxLayout;
  rqNo = new QLabel(this);
  fdj = new QLabel(this);
  info->addWidget(rqNo, 1);
  info->addWidget(fdj);
  root->addLayout(info);

  kvGrdDis = new QTableWidget(0, 13, this);
  kvGrdDis->horizontalHeader()->hide();
  kvGrdDis->verticalHeader()->hide();
  kvGrdDis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  root->addWidget(kvGrdDis, 1);
  // Rows 0 and 1 are headings, so a double click there opens nothing.
  connect(kvGrdDis, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row >= 2) rEspecial();
  });
  ShowChild = [](QWidget* w) { w->show(); };
  ShowPrintDialog = [](frmPrintHz& dlg) { dlg.exec(); };
  // The constructor's parameter hides the method of the same name, hence this->reporter().
  AskAccount = [this] {
    AccountFindDialog dlg(env_, this->reporter(), QStringLiteral("定位"), this);
    return dlg.exec() == QDialog::Accepted ? dlg.Code() : QString();
  };
  const QStringList menu = {QStringLiteral("setup"), QStringLiteral("print"),  QStringLiteral("preview"),
                            QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search"),
                            QStringLiteral("find"), QStringLiteral("se5"), QStringLiteral("code"),
                            QStringLiteral("se8"), QStringLiteral("view1"), QStringLiteral("detail1"),
                            QStringLiteral("se10"), QStringLiteral("help")};
  PostingWidgets::RightMenuOn(kvGrdDis, menu, this);
  PostingWidgets::RightMenuOn(Label1, menu, this);
  // The standard widths go in first, as the kept widths applied next are meant to replace them.
  SetStdColWidths();
  // Widths the user left last time (a hidden name column stays hidden).
  PostingWidgets::KeepColumnWidths(this, kvGrdDis, env_, QStringLiteral("GL0207"));
  resize(1000, 560);
}

void frmPzhzKm::rSetup() { openPrintDialog(-1); }

void frmPzhzKm::rPrint() { openPrintDialog(0); }

// Both print commands meet here and differ only in the mode handed to the dialog. The dialog lives
// on the stack and its callbacks capture this window, so a replacement for ShowPrintDialog must
// not return before the dialog is finished with.
void frmPzhzKm::openPrintDialog(qint16 setOrPrint) {
  frmPrintHz dlg(setOrPrint, this);
  dlg.PageSetup = [this](const QString& format) { PostingPrint::Setup(env_, format); };
  dlg.Print = [this](bool amountLayout) { rPrint(amountLayout); };
  // The toolbar waits while the dialog is open.
  Toolbar1->setEnabled(false);
  ShowPrintDialog(dlg);
  Toolbar1->setEnabled(true);
}

// Asks again after each code that is not found; rFind(code) has already shown the message by then.
// A replaced AskAccount must at some point return an empty text or a code in the grid, or the loop
// does not end.
void frmPzhzKm::rFind() {
  for (;;) {
    const QString code = AskAccount ? AskAccount().trimmed() : QString();
    if (code.isEmpty() || rFind(code)) return;
  }
}

// Sends a made-up F1 press, so the menu command takes the same path as the key itself. sendEvent
// delivers at once and does not take ownership, which is why the event can live on the stack.
void frmPzhzKm::rHelp() {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(this, &press);
}

// Defined here rather than in the header because the unique_ptr members point to types the header
// only declares, and deleting them needs the full types.
frmPzhzKm::~frmPzhzKm() = default;

// The modifiers are compared exactly, so Ctrl+Shift+P goes to the base class and does not print. K
// and P without a modifier are consumed here, since the base class is not called for them.
void frmPzhzKm::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() == Qt::ControlModifier;
  const bool plain = event->modifiers() == Qt::NoModifier;
  if (event->key() == Qt::Key_F3 && plain) {
    rDetail1();
  } else if (event->key() == Qt::Key_K && (ctrl || plain)) {
    if (ctrl) rSearch();
  } else if (event->key() == Qt::Key_P && (ctrl || plain)) {
    if (ctrl) rPrint();
  } else {
    QWidget::keyPressEvent(event);
  }
}

EngineReporter& frmPzhzKm::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// Exactly one of the two name columns ends up visible: column 3 for language 1, column 4
// otherwise. Restoring the widths therefore also undoes a switch made by rCode.
void frmPzhzKm::SetStdColWidths() {
  for (int c = 0; c < 13; ++c) {
    const bool chineseNames = env_.Language() == 1;
    int w = kStdWidths[c];
    if (c == 3) w = chineseNames ? 167 : 0;
    if (c == 4) w = chineseNames ? 0 : 167;
    kvGrdDis->setColumnHidden(c, w == 0);
    if (w) kvGrdDis->setColumnWidth(c, w);
  }
}

// Swaps the visible name column and carries its width over. The width must be read before the
// column is hidden, because a hidden column reports 0; 167 is the fallback if there is no usable
// width.
void frmPzhzKm::rCode() {
  const bool chinese = !kvGrdDis->isColumnHidden(3);
  const int width = kvGrdDis->columnWidth(chinese ? 3 : 4);
  kvGrdDis->setColumnHidden(3, chinese);
  kvGrdDis->setColumnHidden(4, !chinese);
  kvGrdDis->setColumnWidth(chinese ? 4 : 3, width > 0 ? width : 167);
}

// Does nothing until the condition window holds a search. cond_ is a copy, so the detail windows
// opened later use the condition of the summary on display.
void frmPzhzKm::Recompute() {
  if (!condWindow_ || !condWindow_->cond) return;
  cond_ = *condWindow_->cond;
  // Cutting the grid to two rows drops the data of the previous search; the headings and their
  // spans are then built anew.
  kvGrdDis->clearSpans();
  kvGrdDis->setRowCount(2);
  const QStringList first = {QString(), QString(), QStringLiteral("科目编码"), QStringLiteral("科目名称"),
                             QStringLiteral("科目名称"), QStringLiteral("外币名称"), QStringLiteral("计量单位"),
                             QStringLiteral("金额合计"), QString(), QStringLiteral("外币合计"), QString(),
                             QStringLiteral("数量合计"), QString()};
  for (int c = 0; c < 13; ++c) {
    kvGrdDis->setItem(0, c, Item(first[c], Qt::AlignCenter));
    // From column 7 on, odd columns are debit and even ones credit: 7 and 8 amounts, 9 and 10
    // foreign currency, 11 and 12 quantities.
    kvGrdDis->setItem(1, c, Item(c >= 7 ? (c % 2 ? QStringLiteral("借方") : QStringLiteral("贷方")) : QString(),
                                 Qt::AlignCenter));
  }
  // Columns 0 to 6 have one heading two rows high; each debit and credit pair shares a heading in
  // row 0 above its own two captions.
  for (int c = 0; c <= 6; ++c) kvGrdDis->setSpan(0, c, 2, 1);
  for (int c = 7; c <= 11; c += 2) kvGrdDis->setSpan(0, c, 1, 2);
  const int dec = env_.Options().QuanDecDgt();
  PzhzModule::Counts counts;
  try {
    counts = PzhzModule::CountVouchers(env_.Conn(), cond_);
    rows_ = PzhzModule::GL_P_PZHZB(env_.Conn(), cond_, env_.KmClasses(), env_.Options().CtlStlCust(),
                                   env_.Options().CtlStlProvid());
  } catch (const DbError& e) {
    // Leaves no rows of an earlier search behind, so that rows_ and the emptied grid still agree.
    // The method goes on and writes the titles, with the counts as far as they were read.
    rows_.clear();
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
  // One grid row per entry, in the same order; skipping or sorting rows here would make currentRow
  // return the wrong account.
  for (const PzhzModule::Row& r : rows_) {
    const int row = kvGrdDis->rowCount();
    kvGrdDis->insertRow(row);
    const QStringList cells = {QString(),
                               QString(),
                               r.label,
                               r.name,
                               r.nameEngl,
                               r.currency,
                               r.unit,
                               r.md.Format(2, true, true),
                               r.mc.Format(2, true, true),
                               r.mdF.Format(2, true, true),
                               r.mcF.Format(2, true, true),
                               Qty(r.nd, dec),
                               Qty(r.nc, dec)};
    for (int c = 0; c < 13; ++c) {
      QTableWidgetItem* item = Item(cells[c], c >= 7 ? Qt::AlignRight : Qt::AlignLeft);
      // Cyan marks the rows that carry special detail, by the same flag that rEspecial checks.
      item->setBackground(r.auxDetail ? QColor(0, 255, 255) : QColor(255, 255, 255));
      kvGrdDis->setItem(row, c, item);
    }
  }
  const PzhzModule::CondInput in = condWindow_->Input();
  QString range;
  const auto blank = [](const QString& s) { return s.isEmpty() ? QStringLiteral("    ") : s; };
  // An open end is shown as four spaces: beginning at number 5 with no end gives "凭证号: 5-"
  // followed by the spaces. With neither end set the range stays empty and only the counts are
  // shown.
  if (in.byNumber && (cond_.beginNo || cond_.endNo))
    range = QStringLiteral("凭证号: ") + blank(cond_.beginNo ? QString::number(cond_.beginNo) : QString()) +
            QLatin1Char('-') + blank(cond_.endNo ? QString::number(cond_.endNo) : QString());
  else if (!in.byNumber && (cond_.beginDate.isValid() || cond_.endDate.isValid()))
    range = QStringLiteral("日期:") + blank(cond_.beginDate.toString(QStringLiteral("MM.dd"))) + QLatin1Char('-') +
            blank(cond_.endDate.toString(QStringLiteral("MM.dd")));
  rqNo->setText(range + QStringLiteral(" 共%1张凭证,其中作废凭证%2张,原始单据共%3张")
                            .arg(counts.vouchers)
                            .arg(counts.voids)
                            .arg(counts.documents));
  fdj->setText(QStringLiteral("月份:") + condWindow_->MonthText());
  // iBook "1" selects the title for posted vouchers and "0" the one for unposted; other values get
  // the title that includes both.
  setWindowTitle(cond_.iBook == QStringLiteral("1")   ? QStringLiteral("已记账科目汇总")
                 : cond_.iBook == QStringLiteral("0") ? QStringLiteral("未记账科目汇总")
                                                      : QStringLiteral("科目汇总(包括未记账凭证)"));
  const QString sign = condWindow_->SignName();
  Label1->setText(sign.isEmpty() ? QStringLiteral("科目汇总表") : sign + QStringLiteral("汇总表"));
  // Selects the first data row, so the detail commands have an account to work on without a click.
  // With no data rows nothing is selected.
  if (kvGrdDis->rowCount() > 2) kvGrdDis->setCurrentCell(2, 5);
}

// The condition window is kept and reused between searches; cancelling it leaves the present
// summary as it is.
void frmPzhzKm::rSearch() {
  if (!condWindow_) return;
  if (condWindow_->exec() == QDialog::Accepted) Recompute();
}

// Compares the whole code, not a prefix, and stops at the first match. The cell text is trimmed
// because labels can begin with a space, as those of the currency rows do.
bool frmPzhzKm::rFind(const QString& code) {
  for (int r = 2; r < kvGrdDis->rowCount(); ++r) {
    if (kvGrdDis->item(r, 2) && kvGrdDis->item(r, 2)->text().trimmed() == code) {
      kvGrdDis->setCurrentCell(r, 2);
      kvGrdDis->scrollToItem(kvGrdDis->item(r, 2));
      return true;
    }
  }
  reporter().Info(kCaption, QStringLiteral("未找到所输科目，请重新输入！"));
  return false;
}

// Takes off the two heading rows: grid row 2 is rows_[0], while a heading or no selection (-1)
// gives a negative index and null. The pointer goes into rows_ and holds only until the next
// Recompute.
const PzhzModule::Row* frmPzhzKm::currentRow() const {
  const int r = kvGrdDis->currentRow() - 2;
  return r >= 0 && r < rows_.size() ? &rows_[r] : nullptr;
}

// Subtotals, currency rows and totals are refused, as are accounts without special detail.
QWidget* frmPzhzKm::rEspecial() {
  const PzhzModule::Row* row = currentRow();
  if (!row || row->kind != PzhzModule::RowKind::Account || !row->auxDetail) {
    reporter().Info(kCaption, QStringLiteral("此行没有专项数据！"));
    return nullptr;
  }
  // The child has no parent and can outlive this window, so it gets copies of the condition and
  // row, and reporter_ rather than reporter(), whose fallback object this window owns. It deletes
  // itself on closing, after which the returned pointer must not be used.
  auto* w = new frmPzhzZx(env_, cond_, *row, Label1->text(), fdj->text(), reporter_, nullptr);
  w->setAttribute(Qt::WA_DeleteOnClose);
  ShowChild(w);
  return w;
}

// Needs a search by number, as one by date is refused, and an account row; unlike rEspecial it
// does not ask for special detail.
QWidget* frmPzhzKm::rDetail1() {
  if (condWindow_ && !condWindow_->Input().byNumber) {
    reporter().Info(kCaption, QStringLiteral("未按月份范围查询，不能显示对方科目汇总表！"));
    return nullptr;
  }
  const PzhzModule::Row* row = currentRow();
  if (!row || row->kind != PzhzModule::RowKind::Account) {
    reporter().Info(kCaption, QStringLiteral("此行没有详细信息。"));
    return nullptr;
  }
  auto* w = new frmPzhzDf(env_, cond_, row->code, row->name, reporter_, nullptr);
  w->setAttribute(Qt::WA_DeleteOnClose);
  ShowChild(w);
  // This window is loaded after it is shown, whereas frmPzhzZx loads itself in its constructor.
  w->ReloadData();
  return w;
}

// Mode 2 previews, other values print. The header texts are taken from the labels, so they
// describe the summary last computed.
void frmPzhzKm::printWith(int mode, bool amountLayout) {
  try {
    const QString table = PostingPrint::HeaderTable(
        env_, QStringLiteral("Pzhz"),
        {Label1->text(), fdj->text(), rqNo->text(), QStringLiteral("单位：") + env_.Options().UnitName(),
         QStringLiteral("制表：") + env_.User().UserName,
         QStringLiteral("打印日期：") + env_.LoginDate().LoginDate.toString(QStringLiteral("yyyy.MM.dd"))});
    auto grid = PostingPrint::GridOf(*kvGrdDis, 2, 5);
    if (amountLayout) {
      // Code, the visible name and the amounts; currency rows left out.
      auto amounts = std::make_unique<MemoryPrintGrid>(13, 2);
      for (int r = 0; r < grid->Rows(); ++r) {
        // Currency rows are recognised by the leading space of their label; the row test keeps
        // both heading rows in whatever they contain.
        if (r >= 2 && grid->TextMatrix(r, 2).startsWith(QLatin1Char(' '))) continue;
        QStringList cells;
        // All 13 columns are copied so that column numbers stay the same; those not wanted get
        // width 0 below.
        for (int c = 0; c < 13; ++c) cells << grid->TextMatrix(r, c);
        amounts->AddRow(cells);
      }
      for (int c = 0; c < 13; ++c)
        amounts->SetColWidth(c, (c >= 2 && c <= 4) || c == 7 || c == 8 ? grid->ColWidth(c) : 0);
      for (int c = 7; c < 13; ++c) amounts->SetColAlignment(c, 7);
      amounts->SetFixedCols(5);
      grid = std::move(amounts);
    }
    grid = PostingPrint::JoinedHeading(*grid);
    PostingPrint::Run(env_, mode == 2 ? PostingPrint::Mode::Preview : PostingPrint::Mode::Print, table, *grid,
                      amountLayout ? QStringLiteral("GLPzHzJe") : QStringLiteral("GLPzHzSlWb"), 4, this);
  } catch (const DbError& e) {
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
}

void frmPzhzKm::rPrint(bool amountLayout) { printWith(1, amountLayout); }

// The preview uses the full layout with currency and quantities, not the amounts-only one.
void frmPzhzKm::rPreview() { printWith(2, false); }

void frmPzhzKm::rDataOut() {
  auto grid = PostingPrint::GridOf(*kvGrdDis, 2, 5);
  const bool chinese = env_.Language() == 1;
  // The column, title, type and width lists run in parallel with ten entries each, so a column
  // added to one must be added to all. The name column follows the ledger's language, not the
  // switch made by rCode.
  PostingPrint::DataOut(*PostingPrint::ColumnsOf(*grid, {2, chinese ? 3 : 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                        {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("外币名称"),
                         QStringLiteral("计量单位"), QStringLiteral("金额合计借方"), QStringLiteral("金额合计贷方"),
                         QStringLiteral("外币合计借方"), QStringLiteral("外币合计贷方"), QStringLiteral("数量合计借方"),
                         QStringLiteral("数量合计贷方")},
                        {10, 10, 10, 10, 7, 7, 7, 7, 7, 7}, {15, chinese ? 30 : 110, 8, 6, 17, 17, 17, 17, 17, 17});
}
