// The comprehensive ledger display window; see frmSynDis.h.
#include "multicol/ui/frmSynDis.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookDialogs.h"
#include "multicol/ui/HeadedGridView.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynCond.h"
#include "multicol/ui/frmSynPrint.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

using namespace basSynDL;

// ---- model ---------------------------------------------------------------------------

void ZhModel::SetLayout(const ZhLayout& layout) {
  // Old rows hold cells in the old column order, so they go together with the layout. The reset
  // tells the view to drop everything it knew, and no row changes need announcing one by one.
  beginResetModel();
  layout_ = layout;
  rows_.clear();
  shown_ = 0;
  endResetModel();
}

// Passing the model's own layout keeps the columns and headings and drops just the ledger rows.
void ZhModel::Clear() { SetLayout(layout_); }

// Adds without telling the view. The row stays invisible until FinishAppend, because rowCount and
// Text go by shown_ and not by the size of rows_.
void ZhModel::Append(const ZhRow& row) { rows_.push_back(row); }

void ZhModel::FinishAppend() {
  const int n = int(rows_.size());
  // With nothing new the range below would end before it starts, which beginInsertRows does not
  // allow.
  if (n == shown_) return;
  // Ledger rows follow the heading rows: with 200 shown and 450 held, the new ones are
  // kHeadingRows + 200 to kHeadingRows + 449. shown_ must change between the begin and end calls.
  beginInsertRows({}, ZhLayout::kHeadingRows + shown_, ZhLayout::kHeadingRows + n - 1);
  shown_ = n;
  endInsertRows();
}

// Heading rows take their text from the layout, later ones from rows_. A position outside the
// table, a row not yet announced or a row with fewer cells than columns gives an empty text.
QString ZhModel::Text(int row, int col) const {
  if (col < 0 || col >= layout_.ColumnCount()) return {};
  if (row < ZhLayout::kHeadingRows) return row >= 0 ? layout_.columns[col].heads[row] : QString();
  const int r = LedgerRow(row);
  if (r >= shown_ || col >= rows_[r].cells.size()) return {};
  return rows_[r].cells[col];
}

int ZhModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, hence 0 under a valid parent. Without columns even the heading rows
  // are left out.
  return parent.isValid() || layout_.ColumnCount() == 0 ? 0 : ZhLayout::kHeadingRows + shown_;
}
int ZhModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : layout_.ColumnCount();
}

QVariant ZhModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), col = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Text(row, col);
    case Qt::TextAlignmentRole:
      // Headings are centred whatever their column's alignment; the layout's choice applies to the
      // ledger rows below.
      if (row < ZhLayout::kHeadingRows) return int(Qt::AlignCenter);
      switch (layout_.columns[col].align) {
        case basDLZ::DlAlign::Number:
          return int(Qt::AlignRight | Qt::AlignVCenter);
        case basDLZ::DlAlign::Direction:
          return int(Qt::AlignCenter);
        case basDLZ::DlAlign::Text:
          break;
      }
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (row < ZhLayout::kHeadingRows) return QColor(Qt::lightGray);
      // An unposted line shows light green.
      return rows_[LedgerRow(row)].unposted ? QColor(192, 255, 192) : QColor(Qt::white);
    default:
      return {};
  }
}

// ---- window ---------------------------------------------------------------------------

// Progress of a fill: the stop button and the window's own close are heard
// between lines.
class frmSynDis::FillReporter : public WidgetReporter {
 public:
  explicit FillReporter(frmSynDis& w) : WidgetReporter(&w), w_(w) {}
  void BeginProgress(const QString& label, qint64) override { w_.lblInfo_->setText(label); }
  bool StepProgress(qint64 done) override {
    // Every 200 steps the rows gathered so far are shown and waiting events are handled. That is
    // where a click on the stop button or a close gets through, as the fill runs on the window's
    // own thread.
    if (done % 200 == 0) {
      w_.model_->FinishAppend();
      QApplication::processEvents();
    }
    if (w_.onProgress) w_.onProgress(done);
    // False asks the loader to end. stop_ is set by the stop button or by closeEvent.
    return !w_.stop_;
  }
  void EndProgress() override {}

 private:
  frmSynDis& w_;
};

frmSynDis::frmSynDis(LedgerEnv& env, QWidget* parent) : DlDisplayCommands(parent), env_(env) {
  setWindowTitle(QStringLiteral("综合多栏账"));
  // The first strings are the keys RunCommand compares, so the two must be changed together.
  BuildToolbar({{"Setup", "设置", "打印设置"},
                {"Print", "打印", "打印"},
                {"Preview", "预览", "打印预览"},
                {"Output", "输出", "数据输出"},
                {nullptr, nullptr, nullptr},
                {"Query", "查询", "查询"},
                {nullptr, nullptr, nullptr},
                {"Pz", "凭证", "联查凭证"},
                {nullptr, nullptr, nullptr},
                {"Help", "帮助", "帮助"},
                {"Exit", "退出", "退出"}});
  lblHeader_ = new QLabel(this);
  lblHeader_->setAlignment(Qt::AlignCenter);
  QFont f = lblHeader_->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  lblHeader_->setFont(f);
  lblMonth_ = new QLabel(this);
  lblAss_ = new QLabel(this);
  lblInfo_ = new QLabel(this);
  cmdStop_ = new QPushButton(QStringLiteral("停止"), this);
  cmdStop_->hide();
  // Sets just the flag; the fill ends when StepProgress next reports it.
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  model_ = new ZhModel(this);
  view_ = new HeadedGridView(ZhLayout::kHeadingRows, this);
  // The base class works on grid_, while view_ keeps the same object under its own type for
  // SyncHeadings.
  grid_ = view_;
  grid_->setModel(model_);
  connect(grid_, &QTableView::doubleClicked, this, [this] { Drill(); });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this] { PopRightMenu(); });
  auto* top = new QHBoxLayout;
  top->addWidget(lblMonth_);
  top->addStretch();
  top->addWidget(lblAss_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblInfo_, 1);
  bottom->addWidget(cmdStop_);
  auto* v = new QVBoxLayout(this);
  v->addWidget(toolbar_);
  v->addWidget(lblHeader_);
  v->addLayout(top);
  v->addWidget(grid_, 1);
  v->addLayout(bottom);
}

frmSynDis::~frmSynDis() = default;

// The definition is loaded before anything on screen changes. If that fails, the earlier ledger
// stays visible with its name and conditions, but result_ has been reset and is marked as failed,
// so RunCommand refuses to print it.
books::BookResult frmSynDis::Query(const QString& name, const SynCondInput& in, const SynCondResult& c) {
  result_ = {};
  SynDef def;
  std::array<QString, 10> names;
  try {
    LoadUserDefNames(env_.Conn(), names);
    if (!LoadSynDef(env_.Conn(), name, def)) {
      // Never run on empty arrays.
      ZwMain::MsgBox(QMessageBox::Information, kDefGone, kCondCaption, this);
      result_.status = books::RunStatus::Failed;
      result_.message = kDefGone;
      return result_;
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kCondCaption, this);
    result_.status = books::RunStatus::Failed;
    result_.message = e.Text();
    return result_;
  }
  // Kept so that the next query can open its dialog with the ledger and conditions shown now.
  name_ = name;
  input_ = in;
  lblHeader_->setText(name);
  lblMonth_->setText(c.lblMonth);
  lblAss_->setText((c.lblAssInfo + QLatin1Char(' ') + c.lblAss1).trimmed());
  captions_ = c;
  layout_ = InitSynGrid(def, names, basDLZ::DlWidths::OfPrintOptions(), env_.LoginDate().Year);
  const ZhLayout& layout = layout_;
  model_->SetLayout(layout);
  for (int col = 0; col < layout.ColumnCount(); ++col) {
    // A layout width of 0 hides the column, and this is set on every query because the same view
    // may have hidden other columns before.
    grid_->setColumnHidden(col, layout.columns[col].width == 0);
    // A width of 1440 gives 96 pixels; 300 would give 20 and is raised to 40.
    grid_->setColumnWidth(col, std::max(40, layout.columns[col].width * 96 / 1440));
  }
  view_->SyncHeadings(layout.joins);

  // Has to be set before loading, since StepProgress handles events during the fill: RunCommand
  // then ignores commands and closeEvent turns a close into a stop.
  filling_ = true;
  // Clears a stop left from an earlier fill, which would otherwise end this one at its first step.
  stop_ = false;
  cmdStop_->show();
  {
    FillReporter reporter(*this);
    result_ = LoadSynData(env_, def, layout, c.query, reporter, [this](const ZhRow& row) {
      model_->Append(row);
      // Taking a row never ends the fill; stopping goes through the reporter alone.
      return true;
    });
  }
  // The busy state ends whatever the fill's outcome.
  model_->FinishAppend();
  view_->SyncHeadings(layout.joins);
  filling_ = false;
  cmdStop_->hide();
  books::TellRunEnd(this, lblInfo_, result_.status, result_.message, QStringLiteral("综合多栏账"));
  return result_;
}

void frmSynDis::PopRightMenu() {
  ShowRightMenu({QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
                 QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search"),
                 QStringLiteral("se5"), QStringLiteral("drillpz"), QStringLiteral("se10"),
                 QStringLiteral("help")});
}

// A command is dropped while a fill runs or while its action is disabled. A key without an action
// passes this test and is then compared like the others.
void frmSynDis::RunCommand(const QString& key) {
  if (filling_) return;
  QAction* command = Command(key);
  if (command && !command->isEnabled()) return;
  if (key == QLatin1String("Exit")) {
    ZwMain::CloseWindow(this);
  } else if (key == QLatin1String("Setup")) {
    // Printing reads the page by the same format name.
    WindowBusy busy(this);
    TablePrintControl ctl;
    try {
      basPrnUse::PageSetup(QStringLiteral("GLDlGroup"), ctl, PrnBindEnv::From(env_));
    } catch (const DbError& e) {
      basDLZ::ShowDbError(e, this);
    }
  } else if (key == QLatin1String("Output")) {
    WindowBusy busy(this);
    DataOutSynDL(*this);
  } else if (key == QLatin1String("Pz")) {
    Drill();
  } else if (key == QLatin1String("Print") || key == QLatin1String("Preview")) {
    // A stopped or failed fill leaves only part of the ledger in the grid, so both print and
    // preview demand a complete result.
    if (!result_.IsComplete() || model_->columnCount() == 0) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("账簿未查询完整，不能打印！"), kCondCaption,
                     this);
      return;
    }
    PrintSynDL(env_, *this, key == QLatin1String("Preview"));
  } else if (key == QLatin1String("Query")) {
    frmSynCond dialog(env_, this);
    // The dialog opens on the ledger and conditions now shown; cancelling it leaves the window as
    // it is.
    dialog.Preset(name_, &input_);
    const bool ok = runConditions ? runConditions(dialog) : dialog.exec() == QDialog::Accepted;
    // The query reads its conditions by reference from the dialog, which lives until the end of
    // this branch.
    if (ok) Query(dialog.Name(), dialog.Input(), dialog.Result());
  }
}

// Returns false without a message when there is no current cell or the row is not a ledger line,
// since only rows of kind Line lead to a voucher here.
bool frmSynDis::Drill() {
  const QModelIndex at = grid_->currentIndex();
  const int r = ZhModel::LedgerRow(at.row());
  if (!at.isValid() || r < 0 || r >= int(model_->Rows().size())) return false;
  const ZhRow& row = model_->Rows()[r];
  if (row.kind != ZhRow::Kind::Line) return false;
  // The row's own keys, never its shown text.
  LedgerWindows::VoucherKeys keys;
  keys.funcId = QStringLiteral("GL0316");
  // An unposted line is looked up with 0, a posted one with 1.
  keys.ibook = row.unposted ? 0 : 1;
  keys.iperiod = row.period;
  keys.csign = row.csign;
  keys.inoId = row.inoId;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(keys, reporter, this);
}

void frmSynDis::closeEvent(QCloseEvent* e) {
  // A close asked while filling stops the fill instead.
  if (filling_) {
    // The fill ends at its next step and the window stays open with the rows read so far; closing
    // it takes another request afterwards.
    stop_ = true;
    e->ignore();
    return;
  }
  emit closed();
  QWidget::closeEvent(e);
}
