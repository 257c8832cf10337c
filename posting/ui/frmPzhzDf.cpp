// The counter-account window; see frmPzhzDf.h.
#include "posting/ui/frmPzhzDf.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "posting/ui/PostingWidgets.h"
#include "posting/PzhzDetail.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace {
// Shows which accounts stand opposite one account in the summarised vouchers, debit in the left
// four columns and credit in the right four. ReloadData() does the work: it computes the rows,
// then rebuilds the grid from its header rows down to the totals. Changing the level or the red
// mode only sets a field and runs it again. Printing and export read the finished grid, so they
// give what was last loaded.
const QString kCaption = QStringLiteral("提示信息");

using PostingWidgets::Item;
}  // namespace

// Builds the window only; the grid has no rows until ReloadData() runs.
frmPzhzDf::frmPzhzDf(LedgerEnv& env, const PzhzModule::Cond& cond, const QString& code, const QString& name,
                     EngineReporter* reporter, QWidget* parent)
    : QWidget(parent), env_(env), cond_(cond), code_(code), name_(name), reporter_(reporter) {
  setWindowTitle(QStringLiteral("科目汇总表(详细信息)"));
  auto* root = new QVBoxLayout(this);
  QToolBar* bar =
      PostingWidgets::PrintBar(this, env_, QStringLiteral("GLPzHzMx"), [this](int action) { PrintDetail(action); });
  bar->addAction(QStringLiteral("级别"), this, [this] {
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, QStringLiteral("科目级别"), QStringLiteral("请输入对方科目的级别(1-%1):").arg(env_.GradeCount()),
        QLineEdit::Normal, QString::number(CounterGrade), &ok);
    // SetLevel() returns true only for a valid level that differs from the present one, so the
    // costly reload is skipped otherwise.
    if (ok && SetLevel(answer)) ReloadData();
  })->setToolTip(QStringLiteral("设置科目级别"));
  bar->addAction(QStringLiteral("切换"), this, [this] { ToggleRedMode(); })->setToolTip(QStringLiteral("切换汇总方式"));
  bar->addAction(QStringLiteral("退出"), this, [this] { close(); });
  root->addWidget(bar);
  lTitle = new QLabel(QStringLiteral("科目汇总表(对方科目)"), this);
  lTitle->setAlignment(Qt::AlignCenter);
  lLimit = new QLabel(this);
  root->addWidget(lTitle);
  root->addWidget(lLimit);
  kvGrdDis = new QTableWidget(0, 8, this);
  kvGrdDis->horizontalHeader()->hide();
  kvGrdDis->verticalHeader()->hide();
  kvGrdDis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The defaults repeat for both halves: 113 for code and name, 80 for amount and voucher count.
  // They must be set before KeepColumnWidths, which replaces them with the saved widths.
  for (int c = 0; c < 8; ++c) kvGrdDis->setColumnWidth(c, c % 4 < 2 ? 113 : 80);
  root->addWidget(kvGrdDis, 1);
  PostingWidgets::PrintRightMenu(this, kvGrdDis, env_, QStringLiteral("GLPzHzMx"), [this](int action) { PrintDetail(action); });
  PostingWidgets::KeepColumnWidths(this, kvGrdDis, env_, QStringLiteral("GL020702"));
  lInfo = new QLabel(this);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->hide();
  // Only raises a flag; the running calculation sees it at its next progress callback.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel_ = true; });
  root->addWidget(lInfo);
  root->addWidget(cmdCancel, 0, Qt::AlignRight);
  resize(900, 480);
}

frmPzhzDf::~frmPzhzDf() = default;

EngineReporter& frmPzhzDf::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

// An empty answer or the present level is refused silently, a wrong one with a message. With four
// grades, "2" is accepted while "0", "5" and "1.5" are not.
bool frmPzhzDf::SetLevel(const QString& answer) {
  const QString t = answer.trimmed();
  if (t.isEmpty() || t == QString::number(CounterGrade)) return false;
  bool ok = false;
  const int level = t.toInt(&ok);
  if (!ok || t.contains(QLatin1Char('.')) || level < 1 || level > env_.GradeCount()) {
    reporter().Info(QString(), QStringLiteral("科目级别必须是在1和%1之间的整数").arg(env_.GradeCount()));
    return false;
  }
  CounterGrade = level;
  return true;
}

void frmPzhzDf::ToggleRedMode() {
  // The question comes only when switching on, since the results may then differ from the main
  // summary. Switching back needs no consent.
  if (!RedMode && !reporter().Ask(QStringLiteral("切换为红字方式"),
                                  QStringLiteral("切换为红字冲消模式后,如借方为负按贷方计算,如贷方为负按借方计算,"
                                                 "因此计算结果可能同科目汇总主表不同,是否切换?")))
    return;
  RedMode = !RedMode;
  ReloadData();
}

void frmPzhzDf::ReloadData() {
  // The period counts from 1 and the month list from 0. The text is split at its dot into the year
  // and month of the title.
  const QString month = env_.Periods().MonthText(cond_.period - 1);
  lTitle->setText(month.section(QLatin1Char('.'), 0, 0) + QStringLiteral("年") + month.section(QLatin1Char('.'), 1) +
                  QStringLiteral("月") + name_ + QStringLiteral("(") + code_ + QStringLiteral(")科目汇总表"));
  // Cleared before each run, or an earlier cancel would stop this one at once.
  cancel_ = false;
  cmdCancel->show();
  lInfo->setText(QStringLiteral("正在初始化..."));
  PzhzModule::CounterResult r;
  try {
    // Taking events here is what lets the click on 取消 arrive while the calculation runs on the
    // window's thread. Returning true asks it to stop.
    r = PzhzModule::CounterAccounts(env_, cond_, code_, CounterGrade, RedMode, [this] {
      QApplication::processEvents();
      return cancel_;
    });
  } catch (const DbError& e) {
    // `r` is still as it was created, and the code below rebuilds the grid from it, so rows of the
    // previous load do not remain.
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
  cmdCancel->hide();
  lInfo->clear();
  lLimit->setText(r.rangeText);
  // Spans survive a change of contents, and those of a former header layout would cover cells of
  // the new one.
  kvGrdDis->clearSpans();
  // A whole month has an opening balance row between the side captions and the column titles; a
  // partial range goes without it.
  const int headers = r.wholeMonth ? 3 : 2;
  kvGrdDis->setRowCount(headers);
  // The cells must exist first, because item() returns null for a cell never set and the lines
  // below write through it.
  for (int row = 0; row < headers; ++row)
    for (int c = 0; c < 8; ++c) kvGrdDis->setItem(row, c, Item(QString(), Qt::AlignCenter));
  kvGrdDis->item(0, 0)->setText(QStringLiteral("借方"));
  kvGrdDis->item(0, 4)->setText(QStringLiteral("贷方"));
  kvGrdDis->setSpan(0, 0, 1, 4);
  kvGrdDis->setSpan(0, 4, 1, 4);
  const auto money = [](Money m) { return m.Format(2, true, true); };
  if (r.wholeMonth) {
    kvGrdDis->item(1, 0)->setText(QStringLiteral("期初余额"));
    kvGrdDis->item(1, 4)->setText(QStringLiteral("期初余额"));
    for (int c : {0, 2, 4, 6}) kvGrdDis->setSpan(1, c, 1, 2);
    // The sign decides the side: 500 appears under debit, -500 as 500 under credit.
    if (r.opening) {
      if (r.opening->Sign() > 0)
        kvGrdDis->item(1, 2)->setText(r.opening->Format(2, true));
      else
        kvGrdDis->item(1, 6)->setText((-*r.opening).Format(2, true));
    }
  }
  const QStringList titles = {QStringLiteral("对方科目编码"), QStringLiteral("对方科目名称"), QStringLiteral("金额"),
                              QStringLiteral("凭证张数")};
  for (int c = 0; c < 8; ++c) kvGrdDis->item(headers - 1, c)->setText(titles[c % 4]);
  const auto addRow = [&](const QStringList& cells) {
    const int row = kvGrdDis->rowCount();
    kvGrdDis->insertRow(row);
    for (int c = 0; c < 8; ++c) kvGrdDis->setItem(row, c, Item(cells.value(c), c % 4 >= 2 ? Qt::AlignRight : Qt::AlignLeft));
  };
  const auto label = [](const PzhzModule::CounterRow& x) {
    return x.code == QString::fromUtf8(PzhzModule::kOtherCode) ? QStringLiteral("其他(多借多贷凭证)") : x.code;
  };
  // The two sides are independent lists placed next to each other, so accounts in one row need not
  // belong together. With three debit and five credit rows, five are added and the last two have
  // an empty left half.
  for (int i = 0; i < std::max(r.debit.size(), r.credit.size()); ++i) {
    QStringList cells(8);
    const auto side = [&](const QList<PzhzModule::CounterRow>& rows, int first) {
      if (i >= rows.size()) return;
      cells[first] = label(rows[i]);
      cells[first + 1] = rows[i].name;
      cells[first + 2] = rows[i].amount.Format(2, true);
      cells[first + 3] = QString::number(rows[i].vouchers);
    };
    side(r.debit, 0);
    side(r.credit, 4);
    addRow(cells);
  }
  // A cancelled run shows the rows it returned but no totals, which could be taken for those of
  // the full range.
  if (r.cancelled) return;
  // A count of zero is left blank.
  const auto count = [](int n) { return n ? QString::number(n) : QString(); };
  addRow({QStringLiteral("本期合计"), QString(), money(r.debitTotal), count(r.debitVouchers), QStringLiteral("本期合计"),
          QString(), money(r.creditTotal), count(r.creditVouchers)});
  if (r.wholeMonth && r.yearDebit) {
    addRow({QStringLiteral("本年累计"), QString(), money(*r.yearDebit), QString(), QStringLiteral("本年累计"), QString(),
            money(*r.yearCredit), QString()});
    // A missing closing balance counts as zero. As with the opening, the sign picks the side, and
    // a negative amount is shown positive under credit.
    const Money closing = r.closing.value_or(Money());
    addRow({QStringLiteral("期末余额"), QString(), closing.Sign() >= 0 ? money(closing) : QString(), QString(),
            QStringLiteral("期末余额"), QString(), closing.Sign() < 0 ? money(-closing) : QString(), QString()});
  }
  // Puts the cursor on the first row below the headers, if there is one.
  if (kvGrdDis->rowCount() > headers) kvGrdDis->setCurrentCell(headers, 0);
}

void frmPzhzDf::PrintDetail(int action) {
  try {
    const QString table = PostingPrint::HeaderTable(
        env_, QStringLiteral("PzHz"),
        {lTitle->text(), lLimit->text(), QStringLiteral("单位：") + env_.Options().UnitName(),
         QStringLiteral("制表：") + env_.User().UserName, PostingPrint::PrintDateText()});
    // The load result is not kept, so the header height is recognised by the opening balance
    // caption in the second row. That text must stay the same as the one ReloadData() writes.
    const int headers = kvGrdDis->rowCount() > 0 && kvGrdDis->item(1, 0) &&
                                kvGrdDis->item(1, 0)->text() == QStringLiteral("期初余额")
                            ? 3
                            : 2;
    auto grid = PostingPrint::GridOf(*kvGrdDis, headers);
    if (action == 3) {
      // The export replaces the stacked headers with one row of captions, so the side is written
      // into the names. The three lists run in parallel, one entry per grid column, and must keep
      // the same length.
      PostingPrint::DataOut(*grid,
                            {QStringLiteral("对方科目编码"), QStringLiteral("对方科目名称"), QStringLiteral("借方金额"),
                             QStringLiteral("借方凭证张数"), QStringLiteral("贷方对方科目编码"),
                             QStringLiteral("贷方对方科目名称"), QStringLiteral("贷方金额"), QStringLiteral("贷方凭证张数")},
                            {10, 10, 7, 7, 10, 10, 7, 7}, {30, 50, 17, 17, 30, 50, 17, 17});
      return;
    }
    // Action 2 previews; any other value that gets here prints.
    PostingPrint::Run(env_, action == 2 ? PostingPrint::Mode::Preview : PostingPrint::Mode::Print, table, *grid,
                      QStringLiteral("GLPzhzMx"), -1, this);
  } catch (const DbError& e) {
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
}
