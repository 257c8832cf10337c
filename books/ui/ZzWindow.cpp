// The general ledger window; see ZzWindow.h.
#include "books/ui/ZzWindow.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PubMod1Prn.h"
#include "books/BookEngine.h"
#include "books/ZzMonthLedger.h"
#include "books/ui/FigureColumns.h"
#include "books/ui/ZzCondDialog.h"
#include "books/ui/ZzPrint.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace {
// Shows the general ledger of one account at a time in a read-only grid and drives its printing,
// data output and the drill to the detail ledger. ZzGridModel only refers to the window's rows_
// and layout_, so the window changes those in place and then notifies the model. SetAccounts fills
// the account list and goes on to SelectAccount, which rebuilds the format choice, saves the
// widths on screen, lays the grid out and loads the rows. Relayout turns a format and its stored
// widths into grid columns; SaveWidths does the reverse under txtStyle_, so it has to run before
// the rows, the widths or txtStyle_ change.
const QString kCaption = QStringLiteral("提示信息");
const QString kFuncId = QStringLiteral("GL0301");
// Rounds to the nearest pixel at fifteen twips a pixel: 400 gives 407 / 15 = 27. Widths stored by
// SaveWidths as pixels times 15 come back unchanged: 100 px is kept as 1500, and 1507 / 15 is 100
// again.
int PixelsOf(int twips) { return (twips + 7) / 15; }

}  // namespace

// The ledger's rows as the grid shows them: cells made from the rows when
// the view asks, aligned and captioned by the layout of the format shown.
class ZzGridModel : public QAbstractTableModel {
 public:
  ZzGridModel(const std::vector<books::BookRow>& rows, const ZzLayout::Layout& layout, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), layout_(layout) {}

  void SetDecimals(int quantity) { decimals_ = quantity; }
  // The rows or the layout changed.
  void Refresh() {
    beginResetModel();
    // Drops the cached cells; without this a new row with the same number as the cached one would
    // still show the old row's text.
    cachedRow_ = -1;
    endResetModel();
  }
  // The layout changed: alignments are read again.
  void Realign() {
    // With no rows there is no valid index to name as a corner, so nothing is emitted. Only the
    // alignment role is announced, since the cell texts do not depend on the layout.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ZzLayout::kCols - 1), {Qt::TextAlignmentRole});
  }
  void SetCaption(int col, const QString& caption) {
    captions_[static_cast<size_t>(col)] = caption;
    emit headerDataChanged(Qt::Horizontal, col, col);
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ZzLayout::kCols; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
      // The view asks cell by cell, so the texts of the last row asked for are kept and the row is
      // converted once for its run of columns. Asking for another row replaces them.
      if (index.row() != cachedRow_) {
        cells_ = ZzLayout::Cells(rows_[static_cast<size_t>(index.row())], decimals_);
        cachedRow_ = index.row();
      }
      return cells_.value(index.column());
    }
    if (role == Qt::TextAlignmentRole) {
      // Alignment code 0 is left and 2 is centred; any other value falls to the right, as figures
      // need.
      const int a = layout_.columns[static_cast<size_t>(index.column())].alignment;
      return QVariant((a == 0 ? Qt::AlignLeft : (a == 2 ? Qt::AlignHCenter : Qt::AlignRight)) | Qt::AlignVCenter);
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ZzLayout::kCols)
      return captions_[static_cast<size_t>(section)];
    return QAbstractTableModel::headerData(section, o, role);
  }

 private:
  const std::vector<books::BookRow>& rows_;
  const ZzLayout::Layout& layout_;
  int decimals_ = 2;
  std::array<QString, ZzLayout::kCols> captions_;
  mutable int cachedRow_ = -1;
  mutable QStringList cells_;
};

ZzWindow::ZzWindow(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env) {
  setWindowTitle(QStringLiteral("总账"));
  setObjectName(QStringLiteral("zzmain"));
  gate_ = [](const QString& id, int mode) { return ZwMain::CheckTask(id, mode); };
  // The widgets must exist before the next two steps: Format() reads the combo, and Relayout
  // writes to the model and the grid.
  BuildUi();
  txtStyle_ = cboStyle_->currentText();
  Relayout(false);
}

ZzWindow::~ZzWindow() {
  // The condition window is also a child of this one. Deleting it here ends it while this window's
  // members still exist, and the QPointer is already null if it was destroyed earlier.
  if (cond_) delete cond_;
}

ZzCondDialog* ZzWindow::Conditions() {
  // Made on first use and then kept, so later queries open the same dialog again.
  if (!cond_) cond_ = new ZzCondDialog(env_, this);
  return cond_;
}

void ZzWindow::BuildUi() {
  auto* bar = new QToolBar(this);
  auto add = [&](const QString& key, auto fn) {
    QAction* a = bar->addAction(key);
    a->setObjectName(key);
    connect(a, &QAction::triggered, this, fn);
  };
  add(QStringLiteral("设置"), [this] { rSetup(); });
  add(QStringLiteral("打印"), [this] { PrintProcess(0); });
  add(QStringLiteral("预览"), [this] { PrintProcess(1); });
  add(QStringLiteral("输出"), [this] { PrintProcess(2); });
  bar->addSeparator();
  add(QStringLiteral("查询"), [this] { mnuLookUpQuery_Click(); });
  bar->addSeparator();
  add(QStringLiteral("还原"), [this] { rRestore(); });
  bar->addSeparator();
  add(QStringLiteral("明细"), [this] { DrillMxz(); });
  bar->addSeparator();
  add(QStringLiteral("帮助"), [this] { Reporter().Info(kCaption, QStringLiteral("F1：总账的帮助")); });
  add(QStringLiteral("退出"), [this] { ZwMain::CloseWindow(this); });
  cboStyle_ = new QComboBox(bar);
  cboStyle_->setObjectName(QStringLiteral("cboStyle"));
  cboStyle_->addItem(books::BookFormatText(books::BookFormat::Amount));
  bar->addWidget(cboStyle_);
  connect(cboStyle_, &QComboBox::currentTextChanged, this, [this](const QString& f) {
    if (!styleGuard_) SetFormat(f);
  });
  // The guard starts out true and is lifted once the combo is filled and connected; from here on a
  // change of its text reaches SetFormat.
  styleGuard_ = false;

  label4_ = new QLabel(QStringLiteral("总    账"), this);
  label4_->setObjectName(QStringLiteral("Label4"));
  label4_->setAlignment(Qt::AlignCenter);
  QFont tf = label4_->font();
  tf.setPointSize(tf.pointSize() + 6);
  tf.setBold(true);
  label4_->setFont(tf);
  label4_->setStyleSheet(QStringLiteral("color: #000080"));
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  // activated fires only on the operator's own choice, not on setCurrentIndex, so SelectAccount
  // can move the combo without calling itself again.
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  lblSldw_ = new QLabel(this);
  lblWbname_ = new QLabel(this);
  auto* info = new QHBoxLayout;
  info->addWidget(new QLabel(QString::number(env_.LoginDate().Year) + QStringLiteral("年"), this));
  info->addSpacing(12);
  info->addWidget(new QLabel(QStringLiteral("科目"), this));
  info->addWidget(cboKm_);
  info->addStretch();
  info->addWidget(lblSldw_);
  info->addWidget(lblWbname_);

  model_ = new ZzGridModel(rows_, layout_, this);
  model_->SetDecimals(env_.Options().QuanDecDgt());
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->setDefaultSectionSize(PixelsOf(env_.Fonts().RowHeight));
  connect(grid_, &QTableView::doubleClicked, this, [this] {
    // The grid is disabled for the length of the drill, so that further double clicks cannot start
    // a second one meanwhile.
    grid_->setEnabled(false);
    DrillMxz();
    grid_->setEnabled(true);
  });
  lblHint_ = new QLabel(this);
  lblHint_->setObjectName(QStringLiteral("lblHint"));

  auto* top = new QVBoxLayout(this);
  top->addWidget(bar);
  top->addWidget(label4_);
  top->addLayout(info);
  top->addWidget(grid_, 1);
  top->addWidget(lblHint_);
}

QString ZzWindow::SeparateCode() const {
  const QString t = cboKm_->currentText();
  const int blank = t.indexOf(QLatin1Char(' '));
  // The code is the text before the first blank: "1001 Cash" gives "1001". Without a blank, as
  // with an empty combo, the answer is empty, which PrintProcess takes as no account.
  return blank < 0 ? QString() : t.left(blank);
}

QString ZzWindow::Title() const { return label4_->text(); }
QString ZzWindow::Format() const { return cboStyle_->currentText(); }

void ZzWindow::Relayout(bool useDefaults) {
  QList<qint16> saved;
  // Stored widths are looked up by function id and format number. With useDefaults the lookup is
  // skipped altogether, and the null pointer below makes InitSlGrid work without saved widths.
  const bool has =
      !useDefaults && env_.LoadColWidths(kFuncId, static_cast<int>(books::BookFormatOf(Format())), saved);
  layout_ = ZzLayout::InitSlGrid(Format(), env_.LoginDate().Year, has ? &saved : nullptr);
  savedWidths_ = has;
  for (int c = 0; c < ZzLayout::kCols; ++c) {
    const ZzLayout::Column& col = layout_.columns[static_cast<size_t>(c)];
    // The year over month and day is too wide for them: the window shows it beside the account.
    const QString caption = col.top == col.bottom || col.top.isEmpty() || c <= ZzLayout::kDay
                                ? col.bottom
                                : col.top + QLatin1Char('\n') + col.bottom;
    model_->SetCaption(c, caption);
    // Width 0 is the layout's mark for a column that is not shown; SaveWidths writes 0 for hidden
    // columns, so the mark survives saving and loading.
    grid_->setColumnHidden(c, col.width == 0);
    if (col.width > 0) grid_->setColumnWidth(c, PixelsOf(col.width));
    grid_->horizontalHeader()->setSectionResizeMode(
        c, ZzLayout::Resizable(Format(), c) ? QHeaderView::Interactive : QHeaderView::Fixed);
  }
  // Comes after the loop so that it starts from the widths just set. The function passed in marks
  // the six amount columns: local and foreign debit, credit and balance.
  books::FitFigureColumns(*grid_, ZzLayout::kCols, [](int c) {
    using namespace ZzLayout;
    return c == kDebitAmt || c == kCreditAmt || c == kBalAmt || c == kDebitFgn || c == kCreditFgn ||
           c == kBalFgn;
  });
  model_->Realign();
}

void ZzWindow::FillModel() { model_->Refresh(); }

void ZzWindow::SaveWidths() {
  // An empty grid saves nothing. SelectAccount therefore has to call this before it clears rows_,
  // or the widths the operator dragged would be lost.
  if (rows_.empty()) return;
  QList<qint16> widths;
  for (int c = 0; c < ZzLayout::kCols; ++c)
    widths << static_cast<qint16>(grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c) * 15);
  try {
    // The key is txtStyle_, not Format(): when the format changes, the combo already shows the new
    // one while the widths on screen still belong to the old. A database error is only logged, and
    // the window carries on without the save.
    env_.SaveColWidths(kFuncId, static_cast<int>(books::BookFormatOf(txtStyle_)), widths);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

void ZzWindow::SetAccounts(const QList<ZzAccount>& accounts, bool includeUnposted) {
  accounts_ = accounts;
  // Has to be set before SelectAccount below, which loads with it.
  include_ = includeUnposted;
  cboKm_->clear();
  // Items go in the order of accounts_, so a combo index is also an index into that list.
  for (const ZzAccount& a : accounts) cboKm_->addItem(a.Item());
  if (!accounts.isEmpty()) SelectAccount(0);
}

books::BookResult ZzWindow::SelectAccount(int index) {
  books::BookResult result;
  // An index outside the list changes nothing and returns a default result.
  if (index < 0 || index >= accounts_.size()) return result;
  if (cboKm_->currentIndex() != index) cboKm_->setCurrentIndex(index);
  cboKm_->setToolTip(cboKm_->currentText());
  const QString code = accounts_[index].code;
  KmInfo km;
  env_.GetKmInfo(code, km);
  lblSldw_->setText(km.Measure.isEmpty() ? QString() : QStringLiteral("数量单位：") + km.Measure);
  lblWbname_->setText(km.CurrencyName.isEmpty() ? QString() : QStringLiteral("外币名称：") + km.CurrencyName);
  lblSldw_->setVisible(!km.Measure.isEmpty());
  lblWbname_->setVisible(!km.CurrencyName.isEmpty());

  // The formats the account supports; the first is shown.
  styleGuard_ = true;
  // Clearing and refilling the combo changes its text several times; under the guard none of these
  // steps reaches SetFormat. An account with a measure but no currency ends up with two formats,
  // amount and quantity with amount.
  cboStyle_->clear();
  cboStyle_->addItem(books::BookFormatText(books::BookFormat::Amount));
  if (!km.Measure.isEmpty()) cboStyle_->addItem(books::BookFormatText(books::BookFormat::QuantityAmount));
  if (!km.CurrencyName.isEmpty()) cboStyle_->addItem(books::BookFormatText(books::BookFormat::ForeignAmount));
  if (!km.Measure.isEmpty() && !km.CurrencyName.isEmpty())
    cboStyle_->addItem(books::BookFormatText(books::BookFormat::QuantityForeign));
  cboStyle_->setCurrentIndex(0);
  styleGuard_ = false;
  // Still saves for the previous account: rows_ and txtStyle_ are untouched up to here, although
  // the combo already holds the new formats.
  SaveWidths();
  txtStyle_ = Format();
  // Emptied before the rights check, so that a refusal or a database error leaves an empty grid
  // and not the previous account's figures.
  rows_.clear();
  model_->Refresh();
  Relayout(false);
  incomplete_ = false;

  try {
    if (!CanQueryAccount(env_.Conn(), books::RightsUserOf(env_), code)) {
      Reporter().Info(kCaption, QStringLiteral("您没有该科目的查询权限"));
      label4_->setText(QStringLiteral("总    账"));
      return result;
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
    return result;
  }
  lblHint_->setText(QStringLiteral("正在准备相关数据，请稍候 ..."));
  basGrwl::RowsSink sink;
  result = basGrwl::LoadSlzz(env_, {basGrwl::SlzzKind::Account, code, {}, {}, include_}, sink);
  // The rows are taken over even when the load failed or stopped, so a partial book is shown.
  // rows_ stays the same object, which keeps the model's reference valid.
  rows_ = std::move(sink.rows);
  // A stopped load counts as incomplete too, but only a failed one raises the message below; the
  // flag also goes into the printed titles.
  incomplete_ = !result.IsComplete();
  if (result.status == books::RunStatus::Failed) Reporter().Error(kCaption, result.message);
  // The title names the first-grade account above the chosen one: with a first grade of four
  // digits, 100201 is headed by the name of 1002.
  label4_->setText(env_.GetKmName(code.left(env_.GradeLen(0))) + QStringLiteral("总账"));
  FillModel();
  lblHint_->setText(incomplete_ ? QStringLiteral("查询未完成，账中数据不完整") : QString());
  return result;
}

void ZzWindow::SetFormat(const QString& format) {
  // Needed when the call does not come from the combo. The guard keeps setCurrentText from calling
  // SetFormat a second time.
  if (cboStyle_->currentText() != format) {
    styleGuard_ = true;
    cboStyle_->setCurrentText(format);
    styleGuard_ = false;
  }
  // The order matters: the widths are saved under the old txtStyle_, then Relayout replaces them,
  // and only then does txtStyle_ name the new format.
  SaveWidths();
  Relayout(false);
  txtStyle_ = format;
}

// Nothing stored is touched here; the default widths are written at the next SaveWidths, if there
// are rows.
void ZzWindow::rRestore() { Relayout(true); }

void ZzWindow::rSetup() { ZzPrint::Setup(env_, Format()); }

void ZzWindow::mnuLookUpQuery_Click() { Conditions()->exec(); }

void ZzWindow::PrintProcess(int action) {
  const QString code = SeparateCode();
  if (code.isEmpty()) return;
  auto grid = ZzPrint::Grid(rows_, layout_, env_.Options().QuanDecDgt(), grid_->font());
  // Data output takes the visible columns only. cols, names, sizes and kinds run in parallel, one
  // entry for each, and the two caption lines are joined without a break.
  if (action == 2) {
    QStringList names;
    QList<int> sizes, cols;
    for (int c = 0; c < ZzLayout::kCols; ++c) {
      if (!layout_.Visible(c)) continue;
      const ZzLayout::Column& col = layout_.columns[static_cast<size_t>(c)];
      cols << c;
      names << (col.top == col.bottom || col.top.isEmpty() || c <= ZzLayout::kDay ? col.bottom : col.top + col.bottom);
      sizes << 30;
    }
    QList<int> kinds;
    for (int c : cols) kinds << ZzLayout::DataKinds().at(c);
    auto chosen = PostingPrint::ColumnsOf(*grid, cols);
    PostingPrint::DataOut(*chosen, names, kinds, sizes);
    return;
  }
  ZzPrint::Job job;
  // Action 0 prints as mode 1; action 1 previews as mode 2.
  job.mode = action == 0 ? 1 : 2;
  job.pdf = pdf_;
  job.parent = this;
  job.ownWidths = savedWidths_ || PubMod1::OwnPrnWidths(env_.Options());
  ZzPrint::Print(env_, job, *grid, Format(), ZzPrint::Titles(env_, code, incomplete_));
}

// The detail ledger of the month of the current row, with the same account
// list and unposted choice; cash and bank accounts have their journals.
void ZzWindow::DrillMxz() {
  const int row = grid_->currentIndex().row();
  // The row is -1 while no cell is current.
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const books::BookRow& r = rows_[static_cast<size_t>(row)];
  // Only month and year total rows lead on to a detail ledger; other rows are ignored without a
  // message.
  if (r.kind != books::RowKind::MonthTotal && r.kind != books::RowKind::YearTotal) return;
  const QString code = SeparateCode();
  if (env_.GetKmAttr(code, 32).toBool()) {
    Reporter().Info(kCaption, QStringLiteral("现金银行科目请到(银行现金)中查询！"));
    return;
  }
  // Another book is opened only when the operator holds its function.
  if (!gate_(QStringLiteral("GL0305"), -1)) return;
  // The gate was taken only to learn whether the operator may open the book, so it is given back
  // before the window is opened.
  gate_(QStringLiteral("GL0305"), 0);
  QStringList items;
  for (const ZzAccount& a : accounts_) items << a.Item();
  // Both month bounds are the row's own period, so a row of period 3 opens months 3 to 3.
  LedgerWindows::Open(LedgerWindows::kDetailLedger,
                      {{QStringLiteral("account"), code},
                       {QStringLiteral("m1"), r.period},
                       {QStringLiteral("m2"), r.period},
                       {QStringLiteral("include"), include_},
                       {QStringLiteral("format"), Format()},
                       {QStringLiteral("accounts"), items}},
                      Reporter(), this);
}

void ZzWindow::closeEvent(QCloseEvent* event) {
  SaveWidths();
  event->accept();
}

void ZzWindow::keyReleaseEvent(QKeyEvent* event) {
  // Only Ctrl is tested, so Ctrl+K works with other modifiers held as well.
  if ((event->key() == Qt::Key_K) && (event->modifiers() & Qt::ControlModifier)) {
    mnuLookUpQuery_Click();
    return;
  }
  QWidget::keyReleaseEvent(event);
}
