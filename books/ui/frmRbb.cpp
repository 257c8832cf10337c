// The daily report window and the daily sheet; see frmRbb.h.
#include "books/ui/frmRbb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "books/ui/BookDialogs.h"
#include "books/ui/FigureColumns.h"
#include "books/ui/RjzPrint.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

namespace {

// Shows a daily report in a grid and opens a small sheet for the account of the current row. Build
// fills report_, the grid and rowOf_ together, and RowAt later uses rowOf_ to lead from a grid row
// back to its report row. While a build runs it keeps handling events, so running_ turns away
// commands that would touch the half-filled report, and stop_ ends the build early. A close during
// a build is put off and taken up again at the end of Build. Both windows print what their grid
// and labels show at that moment.
constexpr int kBeforeDir = 4;
constexpr int kBefore = 5;

// The vertical flag is added here because setTextAlignment replaces the whole alignment; callers
// pass the horizontal part only. Leaving out ItemIsEditable keeps the cell read-only while it can
// still be selected.
QTableWidgetItem* Item(const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(align | Qt::AlignVCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Columns 4 and 8 are centred, the others from 5 on are right-aligned, and 0 to 3 are
// left-aligned. NumericColumns draws the same line for printing, so a change to the column order
// has to be made in both.
Qt::Alignment AlignOf(int col) {
  if (col == 4 || col == 8) return Qt::AlignHCenter;
  return col >= 5 ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

// kind_ is read from cond before cond is moved into cond_. This holds because members are
// initialised in the order the class declares them, kind_ ahead of cond_; swapping the
// declarations would read a null pointer.
frmRbb::frmRbb(LedgerEnv& env, std::unique_ptr<frmRbbCond> cond, QWidget* parent)
    : QWidget(parent), env_(env), kind_(cond->Kind()), cond_(std::move(cond)) {
  setObjectName(QStringLiteral("rbb"));
  setWindowTitle(rbb::Caption(kind_));
  // The dialog lives as long as the window that asks it again.
  cond_->setParent(this, cond_->windowFlags());
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  toolbar_->addAction(QStringLiteral("设置"), this, [this] {
    if (!running_) SetupTable(env_, QStringLiteral("GLRbb"));
  });
  toolbar_->addAction(QStringLiteral("打印"), this, [this] { Print(false); });
  toolbar_->addAction(QStringLiteral("预览"), this, [this] { Print(true); });
  toolbar_->addAction(QStringLiteral("输出"), this, [this] { DataOut(); });
  toolbar_->addSeparator();
  toolbar_->addAction(QStringLiteral("日报"), this, [this] { ShowDailySheet(); });
  toolbar_->addSeparator();
  toolbar_->addAction(QStringLiteral("查询"), this, [this] { AskAgain(); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this,
          [this] { AskAgain(); });
  // F7 the accounting calendar, F9 the calculator.
  ZwMain::AddPadKeys(this);
  toolbar_->addSeparator();
  actYesterday = toolbar_->addAction(QStringLiteral("昨日"));
  actYesterday->setCheckable(true);
  connect(actYesterday, &QAction::toggled, this, [this](bool on) { ShowYesterday(on); });
  toolbar_->addAction(QStringLiteral("还原"), this, [this] {
    ResetWidths();
    ShowYesterday(actYesterday->isChecked());
  });
  toolbar_->addSeparator();
  toolbar_->addAction(QStringLiteral("退出"), this, [this] { ZwMain::CloseWindow(this); });
  layout->addWidget(toolbar_);
  lblHeader = new QLabel(rbb::Title(kind_), this);
  lblHeader->setAlignment(Qt::AlignCenter);
  QFont f = lblHeader->font();
  f.setPointSize(f.pointSize() + 6);
  lblHeader->setFont(f);
  layout->addWidget(lblHeader);
  // The period counts from 1 and the index from 0, so period 3 asks for index 2; qMax keeps a
  // period of 0 at index 0. Build replaces this text with the report's date.
  lbldate = new QLabel(QStringLiteral("日期:") + env.Periods().MonthText(qMax(0, env.LoginDate().Period - 1)),
                       this);
  layout->addWidget(lbldate);
  grid1 = new QTableWidget(0, rbb::kColumns, this);
  QStringList captions;
  for (int c = 0; c < rbb::kColumns; ++c) captions << rbb::Caption(c);
  grid1->setHorizontalHeaderLabels(captions);
  grid1->verticalHeader()->hide();
  grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid1->setColumnHidden(0, true);
  connect(grid1, &QTableWidget::cellDoubleClicked, this, [this] { ShowDailySheet(); });
  layout->addWidget(grid1, 1);
  auto* status = new QHBoxLayout;
  lblHint = new QLabel(this);
  cmdStop = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop->hide();
  connect(cmdStop, &QPushButton::clicked, this, [this] { stop_ = true; });
  status->addWidget(lblHint, 1);
  status->addWidget(cmdStop);
  layout->addLayout(status);
  // Defaults go in first, so that columns without a stored width still have one.
  ResetWidths();
  LoadWidths();
  // The yesterday columns show when they were shown at the last close.
  const bool yesterday = grid1->columnWidth(kBefore) > 0 && !grid1->isColumnHidden(kBefore);
  // setChecked emits toggled only on a change. The action starts unchecked, so a false value here
  // would not reach ShowYesterday; the direct call below hides the columns in that case.
  actYesterday->setChecked(yesterday);
  ShowYesterday(yesterday);
}

// Returns the last report unchanged when a build is already under way. The reference is to
// report_, which the next build overwrites.
const rbb::Report& frmRbb::Build() {
  if (running_) return report_;
  running_ = true;
  stop_ = false;
  // Grid, rowOf_ and report_ are emptied together before events are handled again, so RowAt finds
  // no row during the build instead of a stale one.
  grid1->setRowCount(0);
  rowOf_.clear();
  report_ = rbb::Report();
  lblHint->setText(QStringLiteral("正在准备相关数据，请稍候..."));
  cmdStop->show();
  // Handling events here lets the stop button, RequestStop or a close take effect during the
  // build; once stop_ is set, the callback answers false.
  report_ = rbb::Build(env_, cond_->Conditions(), [this] {
    QApplication::processEvents();
    return !stop_;
  });
  cmdStop->hide();
  lbldate->setText(report_.dateText.isEmpty() ? QStringLiteral("日期:") + cond_->Conditions().dateText
                                              : report_.dateText);
  for (int i = 0; i < static_cast<int>(report_.rows.size()); ++i) {
    const rbb::Row& r = report_.rows[static_cast<size_t>(i)];
    // An account gives one grid row, or two when it has a currency row, and rowOf_ gets the report
    // index for each. If report row 0 has a currency row and row 1 has none, rowOf_ is 0, 0, 1, so
    // grid row 2 leads to report row 1.
    for (const QStringList& cells :
         {rbb::AmountCells(r), r.HasCurrencyRow() ? rbb::CurrencyCells(r) : QStringList()}) {
      if (cells.isEmpty()) continue;
      const int row = grid1->rowCount();
      grid1->insertRow(row);
      for (int c = 0; c < rbb::kColumns; ++c) grid1->setItem(row, c, Item(cells.value(c), AlignOf(c)));
      rowOf_ << i;
    }
  }
  // Cleared before CloseIfPutOff, because closeEvent hands running_ to PutOffClose and a close
  // that follows must see the run as ended.
  running_ = false;
  TellRunEnd(this, lblHint, report_.status, report_.message, QStringLiteral("报表"));
  CloseIfPutOff(this, closeAfterRun_);
  return report_;
}

// Null for -1, which currentRow gives when no cell is current, and for rows past the end. The
// pointer goes into report_.rows and is no longer valid after the next build.
const rbb::Row* frmRbb::RowAt(int gridRow) const {
  if (gridRow < 0 || gridRow >= rowOf_.size()) return nullptr;
  return &report_.rows[static_cast<size_t>(rowOf_[gridRow])];
}

void frmRbb::ShowDailySheet() {
  if (running_) return;
  const rbb::Row* row = RowAt(grid1->currentRow());
  if (!row) return;
  frmRbD sheet(env_, kind_, *row, lbldate->text(), this);
  sheet.exec();
}

void frmRbb::ShowYesterday(bool shown) {
  for (int c : {kBeforeDir, kBefore}) {
    grid1->setColumnHidden(c, !shown);
    // A stored width of 0 would leave the column invisible even when shown, so it gets its default
    // width back.
    if (shown && grid1->columnWidth(c) == 0)
      grid1->setColumnWidth(c, rbb::DefaultWidth(c, env_.Options().MnyDgt() * 90) / 15);
  }
  // 昨日余额, 今日共借, 今日共贷, 今日余额.
  FitFigureColumns(*grid1, rbb::kColumns, [](int c) { return c == 5 || c == 6 || c == 7 || c == 9; });
}

QList<bool> frmRbb::NumericColumns() const {
  QList<bool> numeric;
  for (int c = 0; c < rbb::kColumns; ++c) numeric << (c >= 5 && c != 8);
  return numeric;
}

// Returns -1 without printing while a build runs, when the grid is empty, or when the report is
// incomplete, which is also told to the user. Otherwise the result is that of PrintTable.
int frmRbb::Print(bool preview, const QString& pdf) {
  if (running_ || grid1->rowCount() == 0) return -1;
  if (!report_.IsComplete()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("报表未查询完整，不能打印！"),
                   ZwMain::kCaptionInfo, this);
    return -1;
  }
  return PrintTable(
      env_, preview, *grid1, NumericColumns(), QStringLiteral("GLRbb"),
      {rbb::Title(kind_), lbldate->text(), QStringLiteral("本币名称：") + env_.Options().CurName()}, this,
      pdf);
}

void frmRbb::DataOut() {
  if (running_ || grid1->rowCount() == 0) return;
  RbbPrintGrid grid(*grid1, NumericColumns());
  QStringList names;
  QList<int> types, sizes;
  for (int c = 0; c < rbb::kColumns; ++c) {
    names << (c == 8 ? QStringLiteral("余额方向") : rbb::Caption(c));
    // Columns 5, 6, 7 and 9 get type 5, columns from 10 on type 7, and columns 0 to 4 and 8 type
    // 10.
    types << (c <= 4 || c == 8 ? 10 : c >= 10 ? 7 : 5);
    sizes << grid.ColWidth(c) / 90;
  }
  DataOutGrid(grid, names, types, sizes);
}

void frmRbb::AskAgain() {
  if (running_) return;
  // The same dialog is run each time; cancelling it leaves the present report in the grid.
  if (cond_->exec() == QDialog::Accepted) Build();
}

void frmRbb::ResetWidths() {
  for (int c = 1; c < rbb::kColumns; ++c)
    grid1->setColumnWidth(c, rbb::DefaultWidth(c, env_.Options().MnyDgt() * 90) / 15);
}

void frmRbb::LoadWidths() {
  QList<qint16> widths;
  if (!env_.LoadColWidths(rbb::WidthKey(kind_), 0, widths)) return;
  // The list is indexed by column number. Column 0 is skipped since it stays hidden, and a list
  // shorter or longer than the grid is read only as far as both reach.
  for (int c = 1; c < widths.size() && c < rbb::kColumns; ++c) grid1->setColumnWidth(c, widths[c]);
}

void frmRbb::SaveWidths() { SaveViewWidths(env_, rbb::WidthKey(kind_), 0, grid1, rbb::kColumns); }

void frmRbb::closeEvent(QCloseEvent* e) {
  // A build stops between two accounts.
  if (PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  SaveWidths();
  QWidget::closeEvent(e);
}

// The row is read only during construction and turned into texts, so the sheet keeps no reference
// to the report.
frmRbD::frmRbD(LedgerEnv& env, rbb::Kind kind, const rbb::Row& row, const QString& dateText, QWidget* parent)
    : QDialog(parent), env_(env), kind_(kind) {
  setWindowTitle(QStringLiteral("日报单"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(rbb::SheetTitle(kind), this);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  lblkm = new QLabel(rbb::SheetAccountLine(row), this);
  lblDate = new QLabel(dateText, this);
  layout->addWidget(lblkm);
  layout->addWidget(lblDate);
  const std::vector<QStringList> cells = rbb::SheetCells(row);
  grid2 = new QTableWidget(4, 5, this);
  grid2->setHorizontalHeaderLabels(cells[0]);
  grid2->verticalHeader()->hide();
  grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The first list of SheetCells holds the captions, so lists 1 to 4 fill grid rows 0 to 3; at
  // least five lists are needed.
  for (int r = 1; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      grid2->setItem(r - 1, c,
                     Item(cells[static_cast<size_t>(r)].value(c), c == 0   ? Qt::AlignLeft
                                                                  : c == 1 ? Qt::AlignHCenter
                                                                           : Qt::AlignRight));
  const int widths[] = {1200, 750, 2200, 2200, 1100};
  // Division by 15 gives the pixels the grid takes: 1200 becomes 80 and 750 becomes 50.
  for (int c = 0; c < 5; ++c) grid2->setColumnWidth(c, widths[c] / 15);
  FitFigureColumns(*grid2, 5, [](int c) { return c == 2 || c == 3; });  // 金额, 外币
  layout->addWidget(grid2);
  auto* buttons = new QHBoxLayout;
  const struct {
    const char* text;
    std::function<void()> run;
  } commands[] = {{"设置", [this] { SetupTable(env_, QStringLiteral("GLRbd")); }},
                  {"打印", [this] { Print(false); }},
                  {"预览", [this] { Print(true); }},
                  {"取消", [this] { reject(); }}};
  for (const auto& cmd : commands) {
    auto* b = new QPushButton(QString::fromUtf8(cmd.text), this);
    // connect copies the function, so the buttons go on working after the local array is gone.
    connect(b, &QPushButton::clicked, this, cmd.run);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  resize(560, 260);
}

int frmRbD::Print(bool preview, const QString& pdf) {
  // The flags mark columns 2 to 4 as numeric, the same ones the constructor right-aligns.
  return PrintTable(env_, preview, *grid2, {false, false, true, true, true}, QStringLiteral("GLRbd"),
                    {lblkm->text(), lblDate->text(), rbb::SheetTitle(kind_)}, this, pdf);
}

}  // namespace books
