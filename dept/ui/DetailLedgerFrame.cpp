// The frame of the keyed detail-ledger windows; see DetailLedgerFrame.h.
#include "dept/ui/DetailLedgerFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/rMenu.h"
#include "books/DigestTails.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/frmDigestOpt.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace dept {

namespace {
// Builds the shared ledger window around one report grid and runs the commands that act on it. A
// book hands in its model and a grid rule; the rule turns a format and saved widths into columns,
// which Layout gives to both model and view. RunIntoGrid fills the model while it keeps serving
// window events, so running_ is the guard that commands test before they touch the grid. The stop
// button only sets stop_, which the run reads at its next callback. Widths are twips in layouts
// and pixels in the view, 15 to 1: a column of 1500 shows 100 pixels wide.
constexpr int kTwipsPerPixel = 15;
}  // namespace

// The arguments are moved into keys_ and gridRule_, so the body must read the members. No Layout
// runs here and the format box stays empty: the grid gets its columns at the first RefillFormats,
// Layout or change of format.
DetailLedgerFrame::DetailLedgerFrame(LedgerEnv& env, Keys keys, DeptDetailModel* model, GridRule grid,
                                     QWidget* parent)
    : QWidget(parent), env_(env), keys_(std::move(keys)), model_(model), gridRule_(std::move(grid)) {
  // Print passes this object name on as the name of the window.
  setObjectName(keys_.windowName);
  setWindowTitle(keys_.title);
  // The window becomes the model's parent and deletes it with its other children, so the model
  // must come from new and have no other owner.
  model_->setParent(this);
  model_->SetDigestTails(books::DigestTails::ForBook(env, keys_.title));
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  // F7 (calendar) and F9 (calculator) from anywhere in the window.
  ZwMain::AddPadKeys(this);
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this), &QShortcut::activated, this,
          [this] { Print(false); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this,
          [this] { AskConditions(); });
  layout->addWidget(toolbar_);
  lblHead_ = new QLabel(keys_.head, this);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  lblHead_->setAlignment(Qt::AlignCenter);
  QFont head = lblHead_->font();
  head.setPointSize(head.pointSize() + 6);
  head.setBold(true);
  lblHead_->setFont(head);
  layout->addWidget(lblHead_);
  info_ = new QHBoxLayout;
  lblKey_ = new QLabel(this);
  lblKey_->setObjectName(QStringLiteral("lblKm"));
  lblMonth_ = new QLabel(this);
  lblMonth_->setObjectName(QStringLiteral("lblMonth"));
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  cboStyle = new QComboBox(this);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  info_->addWidget(lblKey_, 1);
  info_->addWidget(lblMonth_);
  info_->addWidget(lblsl_);
  info_->addWidget(lblwb_);
  info_->addWidget(cboStyle);
  layout->addLayout(info_);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  connect(grid_, &QTableView::doubleClicked, this, [this] { DrillVoucher(); });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this] { ShowMenu(); });
  layout->addWidget(grid_, 1);
  auto* status = new QHBoxLayout;
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  cmdStop_->hide();
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  status->addWidget(lblMsg, 1);
  status->addWidget(cmdStop_);
  layout->addLayout(status);
  // Clearing the box gives an empty text, which is no format to lay out. SaveWidths comes first
  // because styleShown_ still names the old format, under which the present widths belong; Layout
  // then moves it on.
  connect(cboStyle, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (text.isEmpty() || text == styleShown_) return;
    SaveWidths();
    Layout(false);
  });
  // A right mouse-up on the title or the message pane shows the menu too.
  for (QWidget* pane : {static_cast<QWidget*>(lblHead_), static_cast<QWidget*>(lblKey_),
                        static_cast<QWidget*>(lblMonth_), static_cast<QWidget*>(lblMsg)})
    pane->installEventFilter(this);
}

void DetailLedgerFrame::AddButtons(const QList<Button>& buttons) {
  for (const Button& b : buttons) {
    // An entry not shown is left out whole, its separator too.
    if (!b.shown) continue;
    QAction* a = toolbar_->addAction(QString::fromUtf8(b.caption), this, b.command);
    a->setObjectName(QString::fromUtf8(b.caption));
    a->setToolTip(QString::fromUtf8(b.tip));
    // The caption alone marks the lock button. A checkable action changes its state before its
    // command runs, so rLock already reads the new state.
    if (a->objectName() == QStringLiteral("锁定")) {
      a->setCheckable(true);
      lock_ = a;
    }
    if (b.separator) toolbar_->addSeparator();
  }
}

// The counter is the insert position: the first box goes to 0, the second to 1, so boxes keep the
// order of the calls and push the key label to the right.
void DetailLedgerFrame::AddInfo(QWidget* w) { info_->insertWidget(infoAdded_++, w); }

// With `defaults` set, or with no widths stored for this format, `saved` stays empty and the rule
// picks its own widths. An empty format box counts as 金额式.
void DetailLedgerFrame::Layout(bool defaults) {
  const QString style = cboStyle->currentText().isEmpty() ? QStringLiteral("金额式") : cboStyle->currentText();
  QList<int> saved;
  QList<qint16> pixels;
  if (!defaults && env_.LoadColWidths(keys_.widthId, static_cast<int>(books::BookFormatOf(style)), pixels))
    for (qint16 px : pixels) saved << px * kTwipsPerPixel;
  const mdlBmXm::PrnGridLayout layout = gridRule_(style, saved);
  model_->SetLayout(layout);
  for (int c = 0; c < keys_.columns; ++c) {
    const int width = layout.cols.value(c).width;
    // Width 0 means a hidden column. The minimum of 1 is for widths under 15 twips, where the
    // whole division gives 0: 10 / 15 becomes 1 pixel, not a column without width.
    grid_->setColumnHidden(c, width == 0);
    if (width > 0) grid_->setColumnWidth(c, qMax(1, width / kTwipsPerPixel));
  }
  // From here SaveWidths files the grid's widths under this format.
  styleShown_ = style;
  // The frozen columns follow the 锁定 button whatever the format or widths.
  if (frozen_) frozen_->SetCount(lock_ && lock_->isChecked() ? lockedCols_ : unlockedCols_);
}

// The helper is made once; later calls only change the two counts. A book without the lock button
// has lock_ null and uses the unlocked count.
void DetailLedgerFrame::FreezeColumns(int unlocked, int locked) {
  unlockedCols_ = unlocked;
  lockedCols_ = locked;
  if (!frozen_) frozen_ = new books::FrozenColumns(grid_);
  frozen_->SetCount(lock_ && lock_->isChecked() ? lockedCols_ : unlockedCols_);
}

void DetailLedgerFrame::rLock() {
  if (!frozen_ || !lock_) return;
  if (running_) {
    // setChecked does not emit triggered, so resetting the button does not run this slot again.
    lock_->setChecked(false);
    return;
  }
  frozen_->SetCount(lock_->isChecked() ? lockedCols_ : unlockedCols_);
}

void DetailLedgerFrame::RefillFormats(const QString& account) {
  // The widths the user gave the columns stay for the next layout.
  SaveWidths();
  const QString keep = cboStyle->currentText();
  // Clearing and refilling change the current text several times. Without the block each change
  // could save widths and lay the grid out; the one Layout at the end does it instead.
  cboStyle->blockSignals(true);
  cboStyle->clear();
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle, account);
  // If the account lacks the former format, the selection the fill left stands.
  if (cboStyle->findText(keep) >= 0) cboStyle->setCurrentIndex(cboStyle->findText(keep));
  cboStyle->blockSignals(false);
  Layout(false);
}

void DetailLedgerFrame::SaveWidths() {
  // No format shown yet means no Layout has run: the grid has only the view's own widths, which
  // must not replace the user's.
  if (styleShown_.isEmpty()) return;
  books::SaveViewWidths(env_, keys_.widthId, static_cast<int>(books::BookFormatOf(styleShown_)), grid_,
                        keys_.columns);
}

// The reverse of Layout, with the same rule that 0 means hidden. Print and DataOut use it, so they
// follow the columns as the user sees them.
QList<int> DetailLedgerFrame::WidthsTwips() const {
  QList<int> widths;
  for (int c = 0; c < keys_.columns; ++c)
    widths << (grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c) * kTwipsPerPixel);
  return widths;
}

// A changed index fires the box's signal, and that handler saves the old widths and lays out the
// new format.
void DetailLedgerFrame::ApplyFormat(const QString& text) {
  const int i = cboStyle->findText(text.trimmed());
  if (i >= 0) cboStyle->setCurrentIndex(i);
}

void DetailLedgerFrame::SwitchNames() {
  if (running_ || keys_.nameCol < 0 ||
      (grid_->isColumnHidden(keys_.nameCol) && grid_->isColumnHidden(keys_.nameEnglCol)))
    return;
  // `from` is the visible column of the pair, the Chinese one if both show. Its width is read
  // before hiding, since a hidden column reports 0. Only the view changes, so the next Layout
  // restores the rule's choice.
  const int from = grid_->isColumnHidden(keys_.nameCol) ? keys_.nameEnglCol : keys_.nameCol;
  const int to = from == keys_.nameCol ? keys_.nameEnglCol : keys_.nameCol;
  const int width = grid_->columnWidth(from);
  grid_->setColumnHidden(from, true);
  grid_->setColumnHidden(to, false);
  grid_->setColumnWidth(to, width);
}

books::BookResult DetailLedgerFrame::RunIntoGrid(
    const std::function<books::BookResult(books::BookSink& sink, const std::function<bool(qint64)>& progress)>& run) {
  // Events are served during a run, so a command can arrive here a second time; it is answered
  // with no rows read.
  if (running_) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  running_ = true;
  stop_ = false;
  lblMsg->setText(QStringLiteral("正在调入数据,请稍候..."));
  cmdStop_->show();
  toolbar_->setEnabled(false);
  // The list is taken once, so the widgets disabled now are the same ones enabled after the run.
  const QList<QWidget*> busy = BusyWidgets();
  for (QWidget* w : busy) w->setEnabled(false);
  DeptDetailModel::Sink sink(*model_);
  // Both callbacks serve events, which lets a click on the stop button arrive, and then answer
  // false once stop_ is set.
  sink.keepGoing = [this] {
    QApplication::processEvents();
    return !stop_;
  };
  const books::BookResult r = run(sink, [this](qint64 rows) {
    lblMsg->setText(QStringLiteral("正在处理:已读 %1 行").arg(rows));
    QApplication::processEvents();
    return !stop_;
  });
  // Cleared before the end is told and a postponed close is carried out: closeEvent tests running_
  // and would otherwise put the close off again.
  running_ = false;
  cmdStop_->hide();
  toolbar_->setEnabled(true);
  for (QWidget* w : busy) w->setEnabled(true);
  books::TellRunEnd(this, lblMsg, r.status, r.message, QStringLiteral("账簿"));
  books::CloseIfPutOff(this, closeAfterRun_);
  return r;
}

bool DetailLedgerFrame::DrillVoucher() {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid() || running_) return false;
  const books::BookRow row = model_->Row(current.row());
  // Only a line row carries a voucher; any other kind is answered with a message.
  if (row.kind != books::RowKind::Line) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请把光标定位到有发生的行."), ZwMain::kCaptionInfo, this);
    return false;
  }
  // The row's own keys: its period (not the period of its date) and the
  // voucher's type and number as stored.
  LedgerWindows::VoucherKeys keys;
  keys.funcId = keys_.voucherFunc;
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(keys, reporter, this);
}

bool DetailLedgerFrame::Print(bool preview, TablePrintControl* ctl) {
  if (running_ || model_->rowCount() == 0) return false;
  auto grid = PrintGridOf(*model_, WidthsTwips());
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  // The month text goes without its caption: "X:1-3" gives "1-3", and a text with no ASCII colon
  // gives an empty one. isVisible is also false while the window itself is not shown.
  texts.With(QStringLiteral("lblHead"), lblHead_->text())
      .With(QStringLiteral("lblMonth"), lblMonth_->text().section(QLatin1Char(':'), 1))
      .With(QStringLiteral("lblsl"), lblsl_->text(), lblsl_->isVisible())
      .With(QStringLiteral("lblwb"), lblwb_->text(), lblwb_->isVisible());
  mdlBmXmPrint::PrintArgs args = PrintArguments();
  // Set after PrintArguments, so the frame's digest column wins over a value the book put there.
  args.lastRepeat = keys_.digestCol;
  TablePrintControl own;
  mdlBmXmPrint::PrintTarget target;
  // The target holds plain pointers; `own` and `grid` must outlive the PrintProcess call.
  target.ctl = ctl ? ctl : &own;
  target.grid = grid.get();
  return mdlBmXmPrint::PrintProcess(env_, keys_.printKey, texts, cboStyle->currentText(),
                                    preview ? mdlBmXmPrint::kPreview : mdlBmXmPrint::kPrint, args, target, 0,
                                    QDate::currentDate());
}

void DetailLedgerFrame::DataOut(IPrintUi* ui) {
  if (running_ || model_->rowCount() == 0) return;
  auto grid = PrintGridOf(*model_, WidthsTwips());
  const auto fields = mdlBmXmPrint::GridFields(
      *grid, ExportTypes(), books::BookFormatOf(cboStyle->currentText()) == books::BookFormat::Amount);
  TablePrintControl ctl;
  if (ui) ctl.SetUi(ui);
  mdlBmXmPrint::DataOut(ctl, grid.get(), nullptr, fields, ui);
}

void DetailLedgerFrame::DigestOptions() {
  if (running_) return;
  books::frmDigestOpt dlg(env_, keys_.title, model_->Style().base.tails.get(), this);
  // A cancelled dialog leaves the model's digest tails as they were.
  if (dlg.exec() == QDialog::Accepted) model_->SetDigestTails(books::DigestTails::WithOptions(env_, dlg.Options()));
}

void DetailLedgerFrame::Setup() {
  TablePrintControl ctl;
  mdlBmXmPrint::PrnSetup(env_, ctl, keys_.printKey, cboStyle->currentText());
}

void DetailLedgerFrame::ShowMenu() {
  if (running_) return;
  rMenu::ShowRightMenu(MenuKeywords(), {}, this);
}

// Serves the labels the constructor registered; the grid has its own menu signal. A right release
// is consumed even when a run keeps the menu from showing.
bool DetailLedgerFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DetailLedgerFrame::rHelp() {
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"),
                 ZwMain::kCaptionInfo, this);
}

void DetailLedgerFrame::rExit() { ZwMain::CloseWindow(this); }

void DetailLedgerFrame::closeEvent(QCloseEvent* e) {
  // A postponed close ends here with the widths unsaved; RunIntoGrid takes it up through
  // closeAfterRun_ after the run.
  if (books::PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  SaveWidths();
  QWidget::closeEvent(e);
}

}  // namespace dept
