// The multi-column ledger display window; see frmdlzcx.h.
#include "multicol/ui/frmdlzcx.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/BookPrint.h"
#include "multicol/DlEngine.h"
#include "multicol/DlzStore.h"
#include "multicol/ui/DlzModel.h"
#include "multicol/ui/DlPrint.h"
#include "multicol/ui/DlzPrintGrid.h"
#include "multicol/ui/HeadedGridView.h"
#include "multicol/ui/basDLZUi.h"
#include "outside/CodeScheme.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace {

// Twips are 1/1440 inch, and both conversions assume 96 pixels to the inch, so one pixel is 15
// twips. Integer division drops the remainder: 1000 twips become 66 pixels, and 66 pixels go back
// as 990 twips.
int Pixels(int twips) { return twips * 96 / 1440; }
int Twips(int pixels) { return pixels * 1440 / 96; }

// The account set's coding scheme as the environment knows it.
CodeScheme SchemeOf(LedgerEnv& env) {
  // GradeLen answers running code lengths, while the scheme text wants the length of each grade by
  // itself, hence the subtraction. Running lengths 4, 6, 8 give the parts 4, 2, 2 and the text
  // "4-2-2".
  QStringList parts;
  int before = 0;
  for (int g = 0; g < env.GradeCount(); ++g) {
    parts << QString::number(env.GradeLen(g) - before);
    before = env.GradeLen(g);
  }
  return CodeScheme::Parse(parts.join(QLatin1Char('-')));
}

}  // namespace

// The fill's progress in the status band; the stop button and a close
// request end the run between lines.
class frmdlzcx::FillReporter : public WidgetReporter {
 public:
  explicit FillReporter(frmdlzcx& w) : WidgetReporter(&w), w_(w) {}
  void BeginProgress(const QString& label, qint64) override { w_.lblInfo_->setText(label); }
  // Runs inside the engine's loop. The onProgress hook and the event loop both come before stop_
  // is read, so a stop asked for in either one already ends the run at this step. Because
  // processEvents lets clicks, shortcuts and close requests in, the window's entry points have to
  // test filling_ themselves.
  bool StepProgress(qint64 done) override {
    w_.lblInfo_->setText(QStringLiteral("正在处理:已读 %1 行").arg(done));
    if (w_.onProgress) w_.onProgress(done);
    QApplication::processEvents();
    return !w_.stop_;
  }
  void EndProgress() override {}

 private:
  frmdlzcx& w_;
};

// ledger_ is built in the initialiser list because the model made further down keeps working on
// it. The window opens with no ledger shown; Query has to be called to give it columns and rows.
frmdlzcx::frmdlzcx(LedgerEnv& env, QWidget* parent)
    : DlDisplayCommands(parent),
      env_(env),
      ledger_(std::make_unique<basDLZ::DlLedger>(env.Conn(), SchemeOf(env))) {
  setWindowTitle(QStringLiteral("多栏账查询"));
  setObjectName(QStringLiteral("frmdlzcx"));
  auto* lblHeader = new QLabel(QStringLiteral("多 栏 账"), this);
  lblHeader->setAlignment(Qt::AlignCenter);
  QFont f = lblHeader->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  lblHeader->setFont(f);
  cboDlz_ = new QComboBox(this);
  cboDlz_->setMinimumContentsLength(20);
  lblMonth_ = new QLabel(this);
  try {
    // A database failure here is shown and leaves the list empty or partly filled, but the window
    // is still built.
    for (const DlzStore::ListEntry& e : DlzStore::List(env_.Conn())) cboDlz_->addItem(e.name);
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
  // Another ledger for the same months, when the user picks one.
  connect(cboDlz_, &QComboBox::activated, this, [this](int i) {
    const QString name = cboDlz_->itemText(i);
    // activated fires for the user's choice and not for setCurrentIndex, so Query can move the
    // list to its ledger without starting a second query. Picking the ledger already shown does
    // nothing.
    if (filling_ || name == current_.name) return;
    DlzConditions c = current_;
    c.name = name;
    Query(c);
  });
  auto* band = new QHBoxLayout;
  band->addWidget(new QLabel(QStringLiteral("多栏"), this));
  band->addWidget(cboDlz_);
  band->addStretch();
  band->addWidget(lblMonth_);

  buildToolbar();
  model_ = new DlzModel(*ledger_, this);
  view_ = new HeadedGridView(DlzModel::kHeadingRows, this);
  grid_ = view_;
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    // The headings are the model's first kHeadingRows rows, not a header widget, so a double click
    // on them arrives here too and must not open a voucher.
    if (i.row() >= DlzModel::kHeadingRows) RunCommand(QStringLiteral("Pz"));
  });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this] { PopRightMenu(); });

  lblInfo_ = new QLabel(this);
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->hide();
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  auto* status = new QHBoxLayout;
  status->addWidget(lblInfo_, 1);
  status->addWidget(cmdStop_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addWidget(lblHeader);
  layout->addLayout(band);
  layout->addWidget(grid_, 1);
  layout->addLayout(status);

  new QShortcut(QKeySequence(Qt::Key_F7), this, [this] { ZwMain::ShowKJYL(this); });
  new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { RunCommand(QStringLiteral("Change")); });
  new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { ZwMain::ShowCalc(this); });
  for (const auto& [keys, command] :
       {std::pair{Qt::CTRL | Qt::Key_K, "Query"}, std::pair{Qt::CTRL | Qt::Key_P, "Print"}}) {
    const QString key = QString::fromLatin1(command);
    new QShortcut(QKeySequence(keys), this, [this, key] {
      if (Command(key)->isEnabled()) RunCommand(key);
    });
  }
  resize(960, 600);
}

// Defined here and not in the header, because unique_ptr needs the complete DlLedger type to
// delete it and the header only declares that class.
frmdlzcx::~frmdlzcx() = default;

void frmdlzcx::buildToolbar() {
  BuildToolbar({{"Setup", "设置", "打印设置"},
                {"Print", "打印", "打印"},
                {"Preview", "预览", "打印预览"},
                {"Output", "输出", "数据输出"},
                {"Query", "查询", "查询"},
                {"Change", "转换", "科目编码名称转换"},
                {"Pz", "凭证", "联查凭证"},
                {"Help", "帮助", "帮助"},
                {"Exit", "退出", "退出"}});
}

void frmdlzcx::PopRightMenu() {
  ShowRightMenu({QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
                 QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search"),
                 QStringLiteral("se5"), QStringLiteral("change"), QStringLiteral("se8"),
                 QStringLiteral("drillpz"), QStringLiteral("se10"), QStringLiteral("help")});
}

// ---- query and fill ---------------------------------------------------------------

books::BookResult frmdlzcx::Query(const DlzConditions& c) {
  // A fill pumps the event loop, so a second query could arrive while the first is still running.
  // It would rebuild the columns under the engine, and is therefore turned away with Stopped.
  if (filling_) return {books::RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  std::optional<DlzStore::Definition> def;
  try {
    // The definition is loaded before any member changes. If the load fails or the ledger has
    // gone, the window keeps its present conditions, layout and rows.
    def = DlzStore::Load(env_.Conn(), c.name);
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
    return {books::RunStatus::Failed, e.Text(), 0, 0};
  }
  if (!def) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该记录可能已被修改或删除！"),
                   ZwMain::kCaptionInfo, this);
    return {books::RunStatus::Failed, QStringLiteral("该记录可能已被修改或删除！"), 0, 0};
  }
  current_ = c;
  lblMonth_->setText(c.monthCaption);
  const int at = cboDlz_->findText(c.name);
  // A ledger missing from the list filled at construction, for instance one defined since, is
  // still shown; the list then simply keeps its old selection.
  if (at >= 0) cboDlz_->setCurrentIndex(at);
  try {
    // The columns come first: the index under which widths are saved is read from them, and the
    // grid layout is then built from the columns together with those widths.
    ledger_->InitDlCols(basDLZ::DlMode::General, def->account, true, def->name);
    QList<qint16> widths;
    std::optional<QList<qint16>> saved;
    const int index = ledger_->Columns().WidthIndex();
    // saved stays without a value when the ledger has no width index or nothing is stored under
    // it. InitDlGrid then has the print options' widths alone to go by.
    if (index >= 0 && env_.LoadColWidths(basDLZ::SavedWidthsKey(basDLZ::DlMode::General), index, widths))
      saved = widths;
    ledger_->InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), saved, env_.LoginDate().Year);
  } catch (const DbError& e) {
    // InitDlCols may already have replaced the columns when the failure comes, so the model is
    // reset to stop the view from working with the former ones.
    model_->Reset();
    basDLZ::ShowDbError(e, this);
    return {books::RunStatus::Failed, e.Text(), 0, 0};
  }
  layoutGrid();
  return fill();
}

// The joined heading cells come from the ledger's layout. They are applied again after the layout
// is built and whenever the model enters or leaves its filling state.
void frmdlzcx::applySpans() { view_->SyncHeadings(ledger_->Layout().joins); }

void frmdlzcx::layoutGrid() {
  // The reset must precede the loop, since the header's sections follow the model's column count
  // and widths can be set only on sections that exist.
  model_->Reset();
  const basDLZ::DlLayout& layout = ledger_->Layout();
  QHeaderView* header = grid_->horizontalHeader();
  for (int c = 0; c < layout.ColumnCount(); ++c) {
    const int width = layout.columns[static_cast<size_t>(c)].width;
    // A layout width of 0 means hidden. shownColumns relies on this later to leave such columns
    // out of the print.
    grid_->setColumnHidden(c, width == 0);
    // On screen a column is at least as wide as its headings.
    const basDLZ::DlGridColumn& g = layout.columns[static_cast<size_t>(c)];
    // A heading joined across columns is shared by them, so it does not
    // widen any one.
    bool topShared = false;
    // Row 0 is the upper heading row. With a join over columns 4 to 6 there, columns 4, 5 and 6
    // are measured by their lower heading alone; a join that stays within one column does not
    // count as shared.
    for (const basDLZ::DlJoin& j : layout.joins)
      if (j.firstRow == 0 && j.firstCol <= c && c <= j.lastCol && j.lastCol > j.firstCol) topShared = true;
    const QFontMetrics fm = grid_->fontMetrics();
    const int heads = std::max(topShared ? 0 : fm.horizontalAdvance(g.top), fm.horizontalAdvance(g.bottom));
    // The 10 pixels are room around the text. A 900 twip column is 60 pixels wide; if its wider
    // heading measures 70 pixels, the column is set to 80.
    if (width > 0) grid_->setColumnWidth(c, std::max(Pixels(width), heads + 10));
    // The date and voucher columns keep their width, and so do hidden ones.
    header->setSectionResizeMode(c, c <= 2 || width == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
  }
  applySpans();
}

// Runs the engine over the current conditions while the window stays responsive, and puts back the
// controls however the run ends. It expects Query to have built the columns and the layout
// already.
books::BookResult frmdlzcx::fill() {
  filling_ = true;
  // Cleared at every start; a stop left over from an earlier run would otherwise end this one at
  // its first step.
  stop_ = false;
  cboDlz_->setEnabled(false);
  cmdStop_->show();
  lblInfo_->setText(QStringLiteral("正在准备相关数据，请稍候..."));
  // While the engine fills the rows the view shows the headings alone.
  model_->SetFilling(true);
  applySpans();
  basDLZ::DlQuery q;
  q.includeUnposted = current_.includeUnposted;
  q.startMonth = current_.startMon;
  q.endMonth = current_.endMon;
  q.monthTexts = env_.MonthComboItems();
  q.quanDecimals = env_.Options().QuanDecDgt();
  q.priceDecimals = env_.Options().PriceDecDgt();
  FillReporter reporter(*this);
  try {
    result_ = ledger_->LoadDlData(q, reporter);
  } catch (const std::exception& e) {
    // Whatever ends the run ends the busy state too; the ledger says it is
    // incomplete.
    Log::Failure(glBooks, e);
    // The failure becomes an ordinary result, so the code below still runs. Letting the exception
    // out would leave filling_ set, and the window would then ignore commands and refuse to close.
    result_ = {books::RunStatus::Failed, QString::fromUtf8(e.what()), 0, 0};
  }
  // The model shows its rows again before the joins are applied, and filling_ falls before the
  // user is told how the run ended, so the window already takes commands by then.
  model_->SetFilling(false);
  applySpans();
  filling_ = false;
  cboDlz_->setEnabled(true);
  cmdStop_->hide();
  books::TellRunEnd(this, lblInfo_, result_.status, result_.message, QStringLiteral("多栏账"));
  return result_;
}

// ---- commands ------------------------------------------------------------------------

void frmdlzcx::RunCommand(const QString& key) {
  // The toolbar, right-click menu, shortcuts and double click lead here, so this one test keeps
  // commands out of a running fill.
  if (filling_) return;
  if (QAction* command = Command(key); command && !command->isEnabled()) return;
  if (key == QLatin1String("Change")) {
    model_->SwitchCaptions();
  } else if (key == QLatin1String("Pz")) {
    drill();
  } else if (key == QLatin1String("Query")) {
    // The dialog is made on first use and kept for later queries. Preset puts the window's present
    // conditions back each time, so choices from a cancelled dialog do not linger.
    if (!cond_) cond_ = std::make_unique<frmdlzcxcond>(env_, this);
    cond_->Preset(current_);
    const bool confirmed = runConditions ? runConditions(*cond_) : cond_->exec() == QDialog::Accepted;
    if (confirmed) Query(cond_->Conditions());
  } else if (key == QLatin1String("Print") || key == QLatin1String("Preview")) {
    print(key == QLatin1String("Preview"));
  } else if (key == QLatin1String("Output")) {
    dataOut();
  } else if (key == QLatin1String("Setup")) {
    TablePrintControl ctl;
    try {
      basPrnUse::PageSetup(QStringLiteral("GLDl"), ctl, PrnBindEnv::From(env_));
    } catch (const DbError& e) {
      basDLZ::ShowDbError(e, this);
    }
  } else if (key == QLatin1String("Exit")) {
    ZwMain::CloseWindow(this);
  }
}

bool frmdlzcx::drill() {
  // With no current cell the index's row is -1, which is why validity is tested next, before the
  // row is used. LedgerRow turns a grid row, counted with the headings, into a row of the ledger.
  const int r = DlzModel::LedgerRow(grid_->currentIndex().row());
  if (!grid_->currentIndex().isValid() || r < 0 || r >= ledger_->Rows().Size()) return false;
  // Rows of another kind, such as totals, belong to no single voucher, so there is nothing to open
  // for them.
  if (ledger_->Rows().Kind(r) != books::RowKind::Line) return false;
  // The row's own keys, never its shown text: a voucher without a type has
  // a number alone.
  const books::BookRow row = ledger_->Rows().At(r);
  LedgerWindows::VoucherKeys keys;
  keys.ibook = row.posted ? 1 : 0;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  WindowBusy busy(this);
  WidgetReporter reporter(this);
  const bool opened = LedgerWindows::OpenVoucher(keys, reporter, this);
  busy.End();
  return opened;
}

QList<int> frmdlzcx::shownColumns() const {
  QList<int> out;
  for (int c = 0; c < model_->columnCount(); ++c)
    if (!grid_->isColumnHidden(c)) out << c;
  return out;
}

QStringList frmdlzcx::titleTexts() const {
  // The heading and tail of the ledger's batch print, the window's months.
  return basDLZ::DlPrintHeading(
      basDLZ::DlPrintKind::General, current_.monthCaption,
      basPrnUse::DlNames(env_, basDLZ::DlPrintKind::General, ledger_->Columns().KmCode(), current_.name));
}

void frmdlzcx::print(bool preview) {
  // A stopped or failed fill holds part of the rows, and totals printed from it would mislead. It
  // is refused in the same way as a window without columns.
  if (!result_.IsComplete() || model_->columnCount() == 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("账簿未查询完整，不能打印！"),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  const QList<int> cols = shownColumns();
  QList<int> widths;
  // Widths are taken from the screen, so columns the user has dragged print as wide as they look.
  for (int c : cols) widths << Twips(grid_->columnWidth(c));
  // ctl receives a pointer to this grid. Declaring the grid before ctl makes it outlive ctl, and
  // since both are locals, the preview has to be over before the function returns.
  DlzPrintGrid grid(*model_, ledger_->Layout(), cols, widths, true, grid_->font());
  try {
    const QStringList texts = titleTexts();
    const books::TitleTable table(env_, QStringLiteral("DLCX"), texts);
    TablePrintControl ctl;
    const PrnBindEnv bind = PrnBindEnv::From(env_);
    basPrnUse::InitPrnCtl(ctl, table.Name(), &grid, QStringLiteral("GLDl"), bind);
    basPrnUse::UseDlTemplates(ctl, bind);
    ctl.SetlngrtpBorderType(1);
    basPrnUse::FitBookPage(ctl, QStringLiteral("GLDl"), bind);
    // The document is named after the ledger, as its batch print is.
    ctl.SetstrrtpQueueName(texts.value(5));
    int code = 0;
    if (preview) {
      ctl.rtpSetParent(this);
      code = ctl.rtpPrintPreviewAndWait();
    } else {
      code = ctl.rtpPrinting();
    }
    ZwMain::ShowPrnError(code, preview ? PrnAction::Preview : PrnAction::Print);
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
}

void frmdlzcx::dataOut() {
  // The model counts its heading rows as rows, so a count no greater than kHeadingRows means there
  // are no ledger lines to output.
  if (model_->rowCount() <= DlzModel::kHeadingRows) return;
  const basDLZ::DlLayout& layout = ledger_->Layout();
  // Unlike the print, the output takes its columns and widths from the layout, not from what the
  // grid shows at the moment.
  const OutputColumns out = OutputColumnsOf(layout.columns);
  DlzPrintGrid grid(*model_, layout, out.cols, out.widths, false, grid_->font());
  WriteOutput(grid, out);
}

void frmdlzcx::closeEvent(QCloseEvent* e) {
  // A close during a fill stops it; the next close closes.
  if (filling_) {
    stop_ = true;
    e->ignore();
    return;
  }
  // Emitted before the base class handles the event, while the window is still whole for whoever
  // listens. A close refused during a fill returns earlier and is not announced.
  emit closed();
  QWidget::closeEvent(e);
}
