// The shared book window; see BookWindow.h.
#include "books/ui/BookWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/BookPrint.h"
#include "books/ui/FigureColumns.h"
#include "books/ui/KeyedDetailRun.h"
#include "books/ui/RowFilterDialog.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace books {

namespace {
// Screen pixels to the print control's twips.
int Twips(int pixels) { return pixels * 15; }
}  // namespace

// Shows one book in a table view and runs its queries, with printing, output, filtering and the
// drill to a voucher around it. A query goes through RunWith, which fills the model in batches and
// keeps running_ set meanwhile; the commands that read the rows refuse while it is set. A filter
// hides rows in the view and appends a total row to the model, so it has to be cleared before the
// rows change. Column widths are stored when the window closes, under the format shown then.
BookWindow::BookWindow(LedgerEnv& env, ColumnSet columns, const QString& title, const QString& funcId,
                       QWidget* parent)
    : QWidget(parent), env_(env), funcId_(funcId) {
  setWindowTitle(title);
  model_ = new BookModel(columns, StyleOf(env), this);
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  actPrint_ = toolbar_->addAction(QStringLiteral("打印"), this, [this] { Print(false); });
  actPreview_ = toolbar_->addAction(QStringLiteral("预览"), this, [this] { Print(true); });
  actOutput_ = toolbar_->addAction(QStringLiteral("输出"), this, [this] { DataOut(); });
  actVoucher_ = toolbar_->addAction(QStringLiteral("凭证"), this, [this] { DrillVoucher(); });
  QAction* restore = toolbar_->addAction(QStringLiteral("还原"), this, [this] {
    ResetWidths();
    ShowColumns();
  });
  actOutput_->setToolTip(QStringLiteral("数据输出"));
  actVoucher_->setToolTip(QStringLiteral("联查凭证"));
  restore->setToolTip(QStringLiteral("还原默认列宽"));
  layout->addWidget(toolbar_);
  top_ = new QVBoxLayout;
  layout->addLayout(top_);
  grid_ = new QTableView(this);
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  connect(grid_, &QTableView::doubleClicked, this, [this] { DrillVoucher(); });
  // The right-button menu works while no run is going on.
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
    // Nothing opens before SetMenu has filled the list. A null entry in it stands for a separator.
    if (running_ || menu_.isEmpty()) return;
    // The menu lives for this one click; the actions keep their own parents and survive it.
    QMenu menu(this);
    for (QAction* a : menu_) {
      if (a)
        menu.addAction(a);
      else
        menu.addSeparator();
    }
    menu.exec(grid_->viewport()->mapToGlobal(at));
  });
  layout->addWidget(grid_, 1);
  auto* status = new QHBoxLayout;
  lblHint_ = new QLabel(this);
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->hide();
  // Just raises the flag; RunWith passes it to the run, which ends by itself and returns its
  // result.
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  status->addWidget(lblHint_, 1);
  status->addWidget(cmdStop_);
  layout->addLayout(status);
}

BookResult BookWindow::Run(const BookCondition& cond) {
  // Capturing cond by reference is enough, because RunWith returns after the run has ended.
  return RunWith([this, &cond](BookSink& sink, const std::function<bool(qint64)>& progress) {
    return RunBook(env_.Conn(), cond, sink, progress);
  });
}

BookResult BookWindow::RunWith(const BookRun& book) {
  // A second query during a run is answered as stopped, and the rows and flags of the first stay
  // untouched.
  if (running_) return {RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  // Has to come before the model is refilled: the total is still the last row now, and rows left
  // hidden would hide the new book's rows at the same indexes.
  ClearFilter();
  running_ = true;
  // A stop left over from the former run would end this one too.
  stop_ = false;
  lblHint_->setText(QStringLiteral("正在准备相关数据，请稍候..."));
  cmdStop_->show();
  for (QAction* a : {actPrint_, actPreview_, actOutput_}) a->setEnabled(false);
  BookModel::Sink sink(*model_);
  const BookResult r = RunCountingRows(sink, lblHint_, stop_, book);
  // Cleared before the end is told, so that a slot of Finished may print, filter or query again.
  running_ = false;
  cmdStop_->hide();
  for (QAction* a : {actPrint_, actPreview_, actOutput_}) a->setEnabled(true);
  TellRunEnd(this, lblHint_, r.status, r.message, QStringLiteral("账簿"));
  emit Finished(r);
  // Comes last, after the result was told. running_ is already false, so closeEvent does not put
  // the close off a second time.
  CloseIfPutOff(this, closeAfterRun_);
  return r;
}

bool BookWindow::DrillVoucher() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid() || running_) return false;
  // Row() answers a copy, which this reference keeps alive while the voucher opens, even if the
  // model caches another row meanwhile.
  const BookRow& row = model_->Row(current.row());
  if (row.kind != RowKind::Line) return false;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(LineVoucherKeys(row, funcId_), reporter, this);
}

void BookWindow::AddQueryCommand(const std::function<void()>& ask) {
  auto* query = new QAction(QStringLiteral("查询"), this);
  // Puts the command at the front of the toolbar; on an empty toolbar the null action makes it an
  // append.
  toolbar_->insertAction(toolbar_->actions().value(0), query);
  connect(query, &QAction::triggered, this, ask);
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this, ask);
}

// With 100 rows of which 12 match, 88 are hidden and the total becomes row 100. It is added after
// the loop, so it is neither tested against the filter nor hidden. When nothing matches, the empty
// total stands alone.
void BookWindow::ApplyFilter(const RowFilter& filter) {
  if (running_) return;
  // A second filter starts from the whole book again; otherwise the first filter's total would be
  // tested and added up like a row.
  ClearFilter();
  // One pass over the held rows, each made whole once.
  BookRow total = EmptyFilterTotal();
  for (int r = 0; r < model_->rowCount(); ++r) {
    const BookRow row = model_->Row(r);
    const bool shown = Matches(row, filter);
    if (shown) AddToFilterTotal(total, row);
    grid_->setRowHidden(r, !shown);
  }
  model_->AppendRow(total);
  filtered_ = true;
  RowsShown();
}

void BookWindow::PrepareFilter(RowFilterDialog& dialog, const QDate& from, const QDate& to,
                               const QString& account) const {
  QSet<QString> makers, checkers;
  // Goes through the model, not the view, so rows hidden by a current filter still offer their
  // names.
  for (int i = 0; i < model_->rowCount(); ++i) {
    // Asks the kind first, which spares making the other rows whole.
    if (model_->Kind(i) != RowKind::Line) continue;
    const BookRow r = model_->Row(i);
    if (!r.maker.isEmpty()) makers.insert(r.maker);
    if (!r.checker.isEmpty()) checkers.insert(r.checker);
  }
  // The sets drop duplicates but have no order, hence the sorting below.
  QStringList m(makers.begin(), makers.end()), c(checkers.begin(), checkers.end());
  m.sort();
  c.sort();
  dialog.Prepare(from, to, account, m, c);
}

void BookWindow::ClearFilter() {
  // Without this check a call with no filter on would take away the book's own last row.
  if (!filtered_) return;
  model_->RemoveLastRow();
  for (int r = 0; r < model_->rowCount(); ++r) grid_->setRowHidden(r, false);
  filtered_ = false;
  RowsShown();
}

// Answers an action that is not yet in any menu; the caller places it, for example in the list
// given to SetMenu. It toggles the toolbar's button, so both stay in step.
QAction* BookWindow::AddLock(int unlocked, int locked) {
  unlockedColumns_ = unlocked;
  lockedColumns_ = locked;
  actLock_ = toolbar_->addAction(QStringLiteral("锁定"));
  actLock_->setCheckable(true);
  connect(actLock_, &QAction::toggled, this, [this](bool on) { LockDigest(on); });
  frozen_ = new FrozenColumns(grid_);
  frozen_->SetCount(unlocked);
  auto* menu = new QAction(QStringLiteral("锁定摘要"), this);
  connect(menu, &QAction::triggered, actLock_, &QAction::toggle);
  return menu;
}

void BookWindow::LockDigest(bool locked) {
  // A window that never called AddLock has no frozen columns, and the call does nothing.
  if (!actLock_) return;
  // A call with true on an unchecked button checks it, and toggled calls this again with the
  // states now equal, which sets the count. Returning after setChecked keeps it from being set
  // twice.
  if (actLock_->isChecked() != locked) {
    actLock_->setChecked(locked);  // comes back here through toggled
    return;
  }
  frozen_->SetCount(locked ? lockedColumns_ : unlockedColumns_);
}

bool BookWindow::DigestLocked() const { return actLock_ && actLock_->isChecked(); }

// Called after rows were hidden or shown, so that the frozen columns show the same rows as the
// grid.
void BookWindow::RowsShown() {
  if (frozen_) frozen_->SyncRows();
}

QList<int> BookWindow::ShownColumns() const {
  QList<int> cols;
  for (int c = 0; c < model_->ColumnCount(); ++c)
    if (!grid_->isColumnHidden(c)) cols << c;
  return cols;
}

int BookWindow::Print(bool preview) {
  if (running_) return -1;
  QList<int> widths;
  const QList<int> cols = ShownColumns();
  // Widths run parallel to cols: widths[i] belongs to column cols[i]. A column 100 pixels wide
  // becomes 1500 twips.
  for (int c : cols) widths << Twips(grid_->columnWidth(c));
  // Rows hidden by a filter are left out while the appended total, never hidden, is printed.
  return PrintBook(env_, preview ? PrintMode::Preview : PrintMode::Print, *model_, cols, widths, PrintFormat(),
                   WithFoot(env_, TitleTexts()), 0, this, [this](int row) { return grid_->isRowHidden(row); });
}

void BookWindow::DataOut(IPrintUi* ui) {
  if (running_ || model_->rowCount() == 0) return;
  QList<int> widths;
  const QList<int> cols = ShownColumns();
  for (int c : cols) widths << Twips(grid_->columnWidth(c));
  // Declared before the control that is given its address, so it outlives it.
  BookPrintGrid grid(*model_, cols, widths, [this](int row) { return grid_->isRowHidden(row); });
  QStringList names;
  QList<int> types, sizes;
  for (int i = 0; i < cols.size(); ++i) {
    QString name;
    int type = 10, size = 255;
    // Names, types and sizes are filled in the order of the shown columns, so entry i describes
    // printed column i of the grid.
    OutputField(cols[i], widths[i], name, type, size);
    names << name;
    types << type;
    sizes << size;
  }
  TablePrintControl ctl;
  if (ui) ctl.SetUi(ui);
  ctl.SetobjrtpBodyGrid(&grid);
  basPrnUse::PrintToFile(ctl, names, types, sizes, ui);
}

void BookWindow::OutputField(int col, int, QString& name, int& type, int& size) const {
  // Group and caption are joined without a line break, so equal captions under different groups
  // give different field names.
  name = model_->Group(col) + model_->Caption(col);
  type = model_->IsNumeric(col) ? 7 : 10;
  size = model_->IsNumeric(col) ? 20 : 255;
}

void BookWindow::SetDigestTails(std::shared_ptr<const DigestTails> tails) {
  BookStyle style = model_->Style();
  style.tails = std::move(tails);
  // The model signals no change here; cells show the new tails when the view next asks for them.
  model_->SetStyle(std::move(style));
}

void BookWindow::SetMenu(const QList<QAction*>& middle) {
  auto* setup = new QAction(QStringLiteral("打印设置"), this);
  connect(setup, &QAction::triggered, this, [this] { PageSetup(); });
  auto* exit = new QAction(QStringLiteral("退出"), this);
  connect(exit, &QAction::triggered, this, [this] { ZwMain::CloseWindow(this); });
  auto* voucher = new QAction(QStringLiteral("联查凭证"), this);
  connect(voucher, &QAction::triggered, this, [this] { DrillVoucher(); });
  auto* output = new QAction(QStringLiteral("数据输出"), this);
  connect(output, &QAction::triggered, actOutput_, &QAction::trigger);
  // Print and preview are the toolbar's own actions, so disabling them during a run greys them in
  // both places.
  menu_ = QList<QAction*>{setup, actPrint_, actPreview_, output, nullptr} + middle + QList<QAction*>{nullptr, voucher};
  for (QAction* a : toolbar_->actions()) {
    // The entry is found by its text, so a window has to add its 总账 button to the toolbar before
    // it calls SetMenu.
    if (a->text() != QStringLiteral("总账")) continue;
    auto* drill = new QAction(QStringLiteral("联查总账"), this);
    connect(drill, &QAction::triggered, a, &QAction::trigger);
    menu_ << drill;
  }
  menu_ << nullptr << exit;
}

QStringList BookWindow::MenuTexts() const {
  QStringList out;
  for (QAction* a : menu_) out << (a ? a->text() : QStringLiteral("-"));
  return out;
}

void BookWindow::PageSetup() {
  TablePrintControl ctl;
  // Uses the format name that Print passes on, so what is set up here belongs to the same print
  // format.
  basPrnUse::PageSetup(PrintFormat(), ctl, PrnBindEnv::From(env_));
}

void BookWindow::ResetWidths() {
  grid_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  // Comes second, because the resizing above would override the widths it sets.
  FitFigures();
}

// The qualified name is needed: inside the class the plain one would find this member and call
// itself.
int BookWindow::FigureWidth() const { return books::FigureWidth(*grid_); }

void BookWindow::FitFigures() {
  books::FitFigureColumns(*grid_, model_->ColumnCount(), [this](int c) { return model_->IsFigure(c); });
}

void BookWindow::LoadWidths() {
  QList<qint16> widths;
  // Widths are kept per format, so the model's format must be set before this call. When nothing
  // could be loaded, the present widths stay.
  if (!env_.LoadColWidths(WidthKey(), static_cast<int>(model_->Format()), widths)) return;
  for (int c = 0; c < widths.size() && c < model_->ColumnCount(); ++c)
    if (widths[c] > 0) grid_->setColumnWidth(c, widths[c]);
  FitFigures();
}

// Stores under the format the model has now, so widths meant for one format must be saved before
// switching to another.
void BookWindow::SaveWidths() {
  SaveViewWidths(env_, WidthKey(), static_cast<int>(model_->Format()), grid_, model_->ColumnCount());
}

void BookWindow::closeEvent(QCloseEvent* e) {
  // A run stops between two rows.
  if (PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  SaveWidths();
  QWidget::closeEvent(e);
}

}  // namespace books
