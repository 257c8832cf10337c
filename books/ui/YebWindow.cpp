// The balance table window; see YebWindow.h.
#include "books/ui/YebWindow.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "books/YebFind.h"
#include "books/ui/FigureColumns.h"
#include "books/ui/YebCondDialog.h"
#include "books/ui/YebFindDialog.h"
#include "books/ui/YebPrint.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"

namespace {
// Title shared by the messages this window reports itself.
const QString kCaption = QStringLiteral("提示信息");
// Key under which column widths are loaded and saved, together with the index of the book format.
const QString kFuncId = QStringLiteral("GL0303");
// Layout widths and font heights come in twips, 15 to a pixel. Adding 7 before the integer
// division rounds to the nearest pixel: 22 twips give 29 / 15 = 1, 23 twips give 30 / 15 = 2.
int PixelsOf(int twips) { return (twips + 7) / 15; }
// A total row carries exactly 合计 in its code cell, while a subtotal is recognised by the ending
// 小计, so text may stand before it.
bool IsSumCode(const QString& code) { return code == QStringLiteral("合计") || code.endsWith(QStringLiteral("小计")); }
}  // namespace

// The rows as the grid shows them: cells, tint of accounts with auxiliary
// accounting, alignment of the layout, two-line captions "group / column".
class YebModel : public QAbstractTableModel {
 public:
  // The model keeps references to the window's rows, tips and layout and copies nothing. A change
  // to them is therefore live at once, but the views learn of it only through Reset or
  // HeaderChanged.
  YebModel(const std::vector<YebRow>& rows, const std::vector<QString>& tips, const YebLayout::Layout& layout,
           QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), tips_(tips), layout_(layout) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : YebCol::kCount; }
  // Expects a valid index inside rows_ and the layout's columns, since neither vector access is
  // checked here.
  QVariant data(const QModelIndex& i, int role) const override {
    const YebRow& r = rows_[static_cast<size_t>(i.row())];
    switch (role) {
      case Qt::DisplayRole: return r.cells[static_cast<size_t>(i.column())];
      case Qt::BackgroundRole: return r.tinted ? QVariant(QColor(255, 251, 240)) : QVariant();
      case Qt::ToolTipRole: {
        // The tips may be shorter than the rows: Run empties them before loading and sizes them
        // only after the last row has arrived. Without the bounds test a tool tip asked for in
        // between would read past the end.
        const size_t row = static_cast<size_t>(i.row());
        return row < tips_.size() && !tips_[row].isEmpty() ? QVariant(tips_[row]) : QVariant();
      }
      case Qt::TextAlignmentRole: {
        // Alignment 1 is left and 4 is centred; any other value falls to the right, which suits
        // figures.
        const int a = layout_.columns[static_cast<size_t>(i.column())].alignment;
        return static_cast<int>((a == 1 ? Qt::AlignLeft : (a == 4 ? Qt::AlignHCenter : Qt::AlignRight)) |
                                Qt::AlignVCenter);
      }
      default: return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // A group that covers a single column is skipped, so that column shows its own caption alone.
    // With a group spanning 6 to 8, section 7 answers the group caption, a line break and the
    // column caption. If groups overlapped, the last match would win.
    QString group;
    for (const YebLayout::Group& g : layout_.groups)
      if (section >= g.first && section <= g.last && g.first != g.last) group = g.caption;
    const QString col = layout_.columns[static_cast<size_t>(section)].caption;
    return group.isEmpty() ? col : group + QLatin1Char('\n') + col;
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // Announces new captions without a model reset, so the current row and the selection survive a
  // change of format.
  void HeaderChanged() { emit headerDataChanged(Qt::Horizontal, 0, YebCol::kCount - 1); }

 private:
  const std::vector<YebRow>& rows_;
  const std::vector<QString>& tips_;
  const YebLayout::Layout& layout_;
};

// The widgets must exist before Relayout, which reads the format box and the cumulative action and
// sizes both tables. This first layout applies the saved widths to a still empty table.
YebWindow::YebWindow(LedgerEnv& env, QWidget* parent) : QWidget(parent), env_(env), yeb_(env) {
  setWindowTitle(QStringLiteral("发生额及余额表"));
  setObjectName(QStringLiteral("yemain"));
  BuildUi();
  Relayout(false);
}

YebWindow::~YebWindow() {
  // The dialog is a child of this window and would go with it anyway. Deleting it here removes it
  // while the window's own members still exist, and the QPointer becomes null by itself.
  if (cond_) delete cond_;
}

// Builds the widgets in dependency order: the format box is filled before its signal is connected,
// and the model is set on both tables before they share a selection model.
void YebWindow::BuildUi() {
  auto* bar = new QToolBar(this);
  // The caption doubles as the object name, by which the action can be looked up. The window is
  // the context of the connection, so the handler is dropped with it.
  auto add = [&](const QString& key, auto fn) {
    QAction* a = bar->addAction(key);
    a->setObjectName(key);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  add(QStringLiteral("设置"), [this] { rSetup(); });
  add(QStringLiteral("打印"), [this] { PrintThisPage(0); });
  add(QStringLiteral("预览"), [this] { PrintThisPage(1); });
  add(QStringLiteral("输出"), [this] { PrintThisPage(2); });
  bar->addSeparator();
  add(QStringLiteral("查询"), [this] { rSearch(); });
  add(QStringLiteral("定位"), [this] { rFind(); });
  add(QStringLiteral("过滤"), [this] { rFilt(); });
  bar->addSeparator();
  add(QStringLiteral("转换"), [this] { rCode(); });
  add(QStringLiteral("还原"), [this] { rRestore(); });
  bar->addSeparator();
  actView1_ = add(QStringLiteral("专项"), [this] { rView1(); });
  actSum_ = bar->addAction(QStringLiteral("累计"));
  actSum_->setObjectName(QStringLiteral("累计"));
  actSum_->setCheckable(true);
  // Listens to toggled, not triggered, so that SetCumulative, which only checks the action, lays
  // the table out as a click does.
  connect(actSum_, &QAction::toggled, this, [this](bool) { Relayout(false); });
  bar->addSeparator();
  add(QStringLiteral("帮助"), [this] { Reporter().Info(kCaption, QStringLiteral("F1：发生额及余额表的帮助")); });
  add(QStringLiteral("退出"), [this] { ZwMain::CloseWindow(this); });
  cboStyle_ = new QComboBox(bar);
  cboStyle_->setObjectName(QStringLiteral("cboStyle"));
  for (const char* f : {"金额式", "数量金额式", "外币金额式", "数量外币式"}) cboStyle_->addItem(QString::fromUtf8(f));
  bar->addWidget(cboStyle_);
  // Filling the box already changes its current text. The signal is connected only afterwards,
  // because SetFormat would reach for the grid, which is not built yet.
  shownFormat_ = cboStyle_->currentText();
  connect(cboStyle_, &QComboBox::currentTextChanged, this, [this](const QString& f) {
    // The guard is up while SetFormat itself moves the box; without it the format would be applied
    // twice.
    if (!styleGuard_) SetFormat(f);
  });

  auto* title = new QLabel(QStringLiteral("发生额及余额表"), this);
  title->setObjectName(QStringLiteral("lblHeader1"));
  title->setAlignment(Qt::AlignCenter);
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 6);
  tf.setBold(true);
  title->setFont(tf);
  lblMonStart_ = new QLabel(this);
  lblMonStart_->setObjectName(QStringLiteral("lblMonStart"));
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  auto* info = new QHBoxLayout;
  info->addWidget(lblMonStart_);
  info->addStretch();
  info->addWidget(lblsl_);
  info->addWidget(lblwb_);

  model_ = new YebModel(rows_, tips_, layout_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->verticalHeader()->setDefaultSectionSize(PixelsOf(env_.Fonts().RowHeight));
  connect(grid_, &QTableView::doubleClicked, this, [this] { rView1(); });
  // The code and name stay in view while the figures scroll.
  grid_->installEventFilter(this);
  // The frozen table is a child of the grid and lies over its left edge. It shows the same model,
  // so cell contents need no copying; widths, hidden rows and vertical position must be kept in
  // step by hand.
  frozen_ = new QTableView(grid_);
  frozen_->setObjectName(QStringLiteral("GridFixed"));
  frozen_->setModel(model_);
  // One selection model serves both tables, so a click in either marks the row in both. It has to
  // follow both setModel calls, because setModel gives a view a new selection model.
  frozen_->setSelectionModel(grid_->selectionModel());
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  frozen_->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
  frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
  // The two scroll bars drive each other. The loop ends by itself, since setting a bar to the
  // value it already has emits nothing.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, grid_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(grid_->verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(frozen_, &QTableView::doubleClicked, this, [this] { rView1(); });
  // Only the columns up to the name exist in the frozen table, so wider sections need no
  // mirroring. PlaceFrozen then adapts the overlay to the new total width.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    if (col <= YebCol::kName) {
      frozen_->setColumnWidth(col, size);
      PlaceFrozen();
    }
  });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { CurrentRowChanged(); });

  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  cmdStop_->hide();
  // The button only raises the engine's stop flag. Hiding the button and setting the hint is left
  // to Run, once NewYeToGrid has returned.
  connect(cmdStop_, &QPushButton::clicked, this, [this] { yeb_.bUserStop = true; });
  lblHint_ = new QLabel(this);
  lblHint_->setObjectName(QStringLiteral("lblHint"));
  auto* status = new QHBoxLayout;
  status->addWidget(cmdStop_);
  status->addWidget(lblHint_, 1);

  auto* top = new QVBoxLayout(this);
  top->addWidget(bar);
  top->addWidget(title);
  top->addLayout(info);
  top->addWidget(grid_, 1);
  top->addLayout(status);
}

QString YebWindow::Format() const { return cboStyle_->currentText(); }
QString YebWindow::HintText() const { return lblHint_->text(); }
QString YebWindow::MonthText() const { return lblMonStart_->text(); }

// Created on first use and then kept, so the entries survive between queries. The QPointer notices
// if the dialog was deleted elsewhere, and a new one is made.
YebCondDialog* YebWindow::Conditions() {
  if (!cond_) cond_ = new YebCondDialog(env_, this);
  return cond_;
}

// Rebuilds the columns for the current format and cumulative setting, then brings headings, frozen
// table and row visibility into line. It relies on the format box already showing the wanted
// format.
void YebWindow::Relayout(bool useDefaults) {
  QList<qint16> saved;
  // Asking for defaults skips the load altogether, and a null pointer in the options then tells
  // the layout that there are no saved widths.
  const bool has = !useDefaults && env_.LoadColWidths(kFuncId, YebLayout::FormatIndex(Format()), saved);
  YebLayout::Options o;
  o.format = Format();
  o.saved = has ? &saved : nullptr;
  o.cumulativeButton = actSum_->isChecked();
  // The model refers to this object, so alignment and captions follow the assignment at once.
  layout_ = YebLayout::YeHeaderInit(o);
  for (int c = 0; c < YebCol::kCount; ++c) {
    // Width 0 marks a column that does not belong to this layout. It is hidden and its width is
    // left alone.
    const int w = layout_.columns[static_cast<size_t>(c)].width;
    grid_->setColumnHidden(c, w == 0);
    if (w > 0) grid_->setColumnWidth(c, PixelsOf(w));
  }
  books::FitFigureColumns(*grid_, YebCol::kCount, [](int c) {
    using namespace YebCol;
    // The amount and foreign columns; codes, names, directions and quantities are narrower.
    const bool quantity = c == kBeginQty || c == kDebitQty || c == kCreditQty || c == kSumDebitQty ||
                          c == kSumCreditQty || c == kEndQty;
    // Codes and names, up to kName, the two direction columns and the quantities are excluded;
    // what remains are the amounts and foreign amounts.
    return c > kName && c != kBeginDir && c != kEndDir && !quantity;
  });
  // The headings change with the format: the narrow quantity and direction
  // columns take the width their captions need.
  model_->HeaderChanged();
  books::FitHeadingColumns(*grid_, YebCol::kCount);
  // The frozen copy comes after both fitting steps, because it must take the final widths of the
  // grid and not those of the layout.
  for (int c = 0; c < YebCol::kCount; ++c) {
    frozen_->setColumnHidden(c, c > YebCol::kName || grid_->isColumnHidden(c));
    frozen_->setColumnWidth(c, grid_->columnWidth(c));
  }
  // Whether rows without a code are shown is a property of the layout, so row visibility is worked
  // out again with it.
  ApplyRowVisibility();
  PlaceFrozen();
}

// Sizes the overlay to the visible columns up to the name. With a code column of 80 pixels and a
// name column of 160 it becomes 240 wide.
void YebWindow::PlaceFrozen() {
  int width = 0;
  for (int c = 0; c <= YebCol::kName; ++c)
    if (!grid_->isColumnHidden(c)) width += grid_->columnWidth(c);
  // The headers must be equally high, or the rows of the two tables would not line up.
  frozen_->horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->height());
  // The frame width shifts the overlay inside the grid's border. Header plus viewport height
  // leaves the horizontal scroll bar uncovered.
  frozen_->setGeometry(grid_->frameWidth(), grid_->frameWidth(), width,
                       grid_->viewport()->height() + grid_->horizontalHeader()->height());
}

bool YebWindow::eventFilter(QObject* watched, QEvent* event) {
  // The grid's viewport has its size only once the grid is laid out.
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) PlaceFrozen();
  // The event is only observed; the grid still handles it.
  return QWidget::eventFilter(watched, event);
}

// Combines the filter with the layout's rule for rows without a code. An empty filter mask, or one
// shorter than the rows, hides nothing. Both tables get the same answer, which keeps them aligned.
void YebWindow::ApplyRowVisibility() {
  for (size_t r = 0; r < rows_.size(); ++r) {
    const bool hide = (r < hidden_.size() && hidden_[r]) ||
                      (!layout_.textRowsShown && rows_[r].Code().trimmed().isEmpty());
    grid_->setRowHidden(static_cast<int>(r), hide);
    frozen_->setRowHidden(static_cast<int>(r), hide);
  }
}

// Stores widths in twips, with 0 for a hidden column: 80 pixels are saved as 1200, and PixelsOf
// turns 1200 back into 80.
void YebWindow::SaveWidths() {
  QList<qint16> widths;
  for (int c = 0; c < YebCol::kCount; ++c)
    widths << static_cast<qint16>(grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c) * 15);
  try {
    // Uses shownFormat_ and not the format box, which may already show the next format while the
    // widths on screen still belong to the previous one.
    env_.SaveColWidths(kFuncId, YebLayout::FormatIndex(shownFormat_), widths);
  } catch (const DbError& e) {
    // Losing the widths is only logged, so a database error does not stop a change of format or
    // the closing of the window.
    Log::Failure(glBooks, e);
  }
}

// Loads the table from start to finish and answers the engine's result. The conditions are kept,
// since rView1 later drills with those of the table on screen.
Yeb::Result YebWindow::Run(const YebConditions& c) {
  conds_ = c;
  ApplyYebConditions(env_, c, yeb_);
  lblMonStart_->setText(QStringLiteral("月份：") + c.monthStart + QLatin1Char('-') + c.monthEnd);
  model_->Reset();
  rows_.clear();
  hidden_.clear();
  tips_.clear();
  // While this is set, querying, filtering, printing, drilling and closing are refused, because
  // rows_ is still growing.
  busy_ = true;
  // A stop from an earlier run, or from closing the window, would otherwise still be standing.
  yeb_.bUserStop = false;
  cmdStop_->show();
  lblHint_->setText(QStringLiteral("正在调入科目数据..."));
  const Yeb::Result r =
      yeb_.NewYeToGrid(GetYEBNum(), [this](YebRow&& row) { rows_.push_back(std::move(row)); }, Reporter());
  // One tip per row, empty by default. Only tinted rows are looked up, and an account that cannot
  // be read keeps its empty tip.
  tips_.assign(rows_.size(), QString());
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].tinted) continue;
    KmInfo km;
    if (env_.GetKmInfo(rows_[i].Code(), km)) tips_[i] = YebAuxHint(km);
  }
  // The rows were appended without telling the views; this reset makes them take up the new row
  // count. It has to precede Relayout, which hides rows by number.
  model_->Reset();
  // The name switch starts over with the new rows, so the next rCode turns to the English names.
  englishNames_ = false;
  // Every result but Complete counts as incomplete, and the flag also travels with the print and
  // the preview.
  incomplete_ = r != Yeb::Result::Complete;
  // Cleared before the first row is made current below; otherwise CurrentRowChanged would return
  // at once and leave the unit and currency labels stale.
  busy_ = false;
  cmdStop_->hide();
  // A stopped or failed load is never shown as a finished table.
  lblHint_->setText(incomplete_ ? QStringLiteral("查询未完成，表中数据不完整") : QString());
  Relayout(false);
  if (!rows_.empty()) grid_->setCurrentIndex(model_->index(0, YebCol::kName));
  return r;
}

// Reached from the format box, which then already shows the format, and from code, where the box
// is moved first under the guard.
void YebWindow::SetFormat(const QString& format) {
  if (cboStyle_->currentText() != format) {
    styleGuard_ = true;
    cboStyle_->setCurrentText(format);
    styleGuard_ = false;
  }
  // Order matters: the widths on screen are saved under the old format, then the new layout
  // replaces them, and only then does shownFormat_ move on. Updating it earlier would store the
  // old widths under the new format.
  if (!busy_) SaveWidths();
  Relayout(false);
  shownFormat_ = format;
}

void YebWindow::SetCumulative(bool on) { actSum_->setChecked(on); }

// Shows the default widths without erasing the stored ones. Those are replaced at the next save,
// on closing or changing the format.
void YebWindow::rRestore() { Relayout(true); }

void YebWindow::rSetup() { YebPrint::Setup(env_, Format()); }

void YebWindow::rSearch() {
  if (busy_) return;
  Conditions()->exec();
}

void YebWindow::rFind() {
  YebFindDialog dlg(env_, *this, YebFindDialog::Mode::Find, this);
  dlg.exec();
}

void YebWindow::rFilt() {
  if (busy_) return;
  YebFindDialog dlg(env_, *this, YebFindDialog::Mode::Filter, this);
  dlg.exec();
}

// A hit becomes the current row and is scrolled to the top. A miss answers a negative row and
// leaves the position as it was.
int YebWindow::FindAccount(const QString& code) {
  const int r = YebFind::FindRow(rows_, hidden_, code);
  if (r >= 0) {
    grid_->setCurrentIndex(model_->index(r, 0));
    grid_->scrollTo(model_->index(r, 0), QAbstractItemView::PositionAtTop);
  }
  return r;
}

void YebWindow::FilterAccount(const QString& code) {
  // The mask is computed from the full rows and replaces the previous one, so a second filter does
  // not narrow the first.
  hidden_ = YebFind::Filter(rows_, code);
  ApplyRowVisibility();
}

void YebWindow::ClearFilter() {
  hidden_.clear();
  Relayout(false);
}

void YebWindow::rCode() {
  englishNames_ = !englishNames_;
  for (YebRow& r : rows_) {
    // Total and text rows keep their captions. An account row carries both names in its figures,
    // so switching needs no new query.
    if (r.kind != YebRow::Kind::Account) continue;
    r.cells[YebCol::kName] = englishNames_ ? r.figures.ccode_engl : r.figures.ccode_name;
  }
  model_->Reset();
  // The hiding is set again after the reset, so a filter stays in force across the name switch.
  ApplyRowVisibility();
}

void YebWindow::CurrentRowChanged() {
  if (busy_) return;
  // Without a current row this is -1, which counts as no account: the drill is disabled and both
  // labels are emptied.
  const int row = grid_->currentIndex().row();
  const bool account = row >= 0 && static_cast<size_t>(row) < rows_.size() &&
                       rows_[static_cast<size_t>(row)].kind == YebRow::Kind::Account;
  actView1_->setEnabled(account);
  if (!account) {
    lblsl_->clear();
    lblwb_->clear();
    return;
  }
  const QString code = rows_[static_cast<size_t>(row)].Code();
  // Attribute 12 supplies the quantity unit and attribute 10 the currency name; an empty one
  // leaves its label blank.
  const QString unit = env_.GetKmAttr(code, 12).toString();
  const QString cur = env_.GetKmAttr(code, 10).toString();
  lblsl_->setText(unit.isEmpty() ? QString() : QStringLiteral("数量单位：") + unit);
  lblwb_->setText(cur.isEmpty() ? QString() : QStringLiteral("外币名称：") + cur);
}

// The 专项 drill opens the auxiliary ledger the account keeps, for the
// months and the unposted choice of the table on screen.
void YebWindow::rView1() {
  // A double click comes here as well, whatever the state of the action, so the row is checked
  // again.
  if (busy_ || rows_.empty()) return;
  const int row = grid_->currentIndex().row();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const QString code = rows_[static_cast<size_t>(row)].Code().trimmed();
  if (code.isEmpty() || code == QStringLiteral("合计")) return;
  // The grand total has already returned above, so this concerns subtotals, for which the action
  // is also switched off.
  if (IsSumCode(code)) {
    actView1_->setEnabled(false);
    return;
  }
  KmInfo km;
  env_.GetKmInfo(code, km);
  QVariantMap args{{QStringLiteral("account"), code},
                   {QStringLiteral("m1"), MonthOfText(env_, conds_.monthStart)},
                   {QStringLiteral("m2"), MonthOfText(env_, conds_.monthEnd)},
                   {QStringLiteral("include"), conds_.include},
                   {QStringLiteral("itemClass"), km.CassItem}};
  // The project router picks 部门项目总账 or 项目科目总账 and takes its id;
  // without it the ledger it would open says it is not there yet.
  if (!km.ItemClass.isEmpty()) {
    const QString name = LedgerWindows::IsAvailable(LedgerWindows::kProjectBalanceDrill)
                             ? LedgerWindows::kProjectBalanceDrill
                             : (km.IsDept ? QStringLiteral("部门项目总账") : QStringLiteral("项目科目总账"));
    LedgerWindows::Open(name, args, Reporter(), this);
    if (km.IsDept) return;
  }
  // These are independent: an account with departments and persons but no project class opens two
  // windows.
  if (km.IsDept) LedgerWindows::Open(QStringLiteral("部门科目总账"), args, Reporter(), this);
  if (km.IsPerson) LedgerWindows::Open(QStringLiteral("个人往来__科目余额表"), args, Reporter(), this);
}

void YebWindow::PrintThisPage(int mode) {
  if (busy_ || rows_.empty()) return;
  // Data output builds its own flat table: five leading columns, then the grid columns from 3 on.
  // The two caption arrays run parallel and are indexed by grid column minus 3.
  if (mode == 2) {
    static const char* const kNames[] = {
        "方向", "数量", "外币", "金额", "借方", "贷方", "数量", "外币", "金额", "数量", "外币", "金额", "数量",
        "外币", "金额", "数量", "外币", "金额", "方向", "数量", "外币", "金额", "借方", "贷方"};
    static const char* const kGroups[] = {
        "期初", "期初", "期初", "期初", "期初", "期初", "本期借方", "本期借方", "本期借方", "本期贷方", "本期贷方",
        "本期贷方", "累计借方", "累计借方", "累计借方", "累计贷方", "累计贷方", "累计贷方", "期末", "期末", "期末",
        "期末", "期末", "期末"};
    QList<int> cols{0, 1, 2, 3, 4};
    QStringList names{QStringLiteral("会计年度"), QStringLiteral("会计期间"), QStringLiteral("科目编码"),
                      QStringLiteral("科目名称"), QStringLiteral("外币名称")};
    QList<int> types{10, 10, 10, 10, 10};
    // 29 columns are the 5 leading ones plus 24 grid columns. Rows are stored complete, and the
    // visible columns are picked out afterwards.
    MemoryPrintGrid out(29, 0);
    for (int c = 3; c < YebCol::kCount; ++c) {
      if (!layout_.Visible(c)) continue;
      // Grid column 7 has index 4, which gives the heading 期初借方, and stands in output column 9
      // because five leading cells replace the first three grid columns.
      const int i = c - 3;
      cols << c + 2;
      names << QString::fromUtf8(kGroups[i]) + QString::fromUtf8(kNames[i]);
      // The direction columns 3 and 21 share the type of the leading text columns; quantities get
      // 7, foreign and other amounts 5.
      types << ((c == 3 || c == 21) ? 10 : ((c == 4 || c == 9 || c == 12 || c == 15 || c == 18 || c == 22) ? 7 : 5));
    }
    for (const YebRow& r : rows_) {
      QStringList cells{QString::number(env_.LoginDate().Year), MonthText(), r.cells[1], r.cells[2],
                        r.kind == YebRow::Kind::Account ? env_.GetKmAttr(r.Code(), 10).toString() : QString()};
      for (int c = 3; c < YebCol::kCount; ++c) cells << r.cells[static_cast<size_t>(c)];
      out.AddRow(cells);
    }
    // The picked columns keep the order of cols, which names, types and sizes follow entry by
    // entry.
    auto chosen = PostingPrint::ColumnsOf(out, cols);
    QList<int> sizes;
    for (int i = 0; i < cols.size(); ++i) sizes << 30;
    PostingPrint::DataOut(*chosen, names, types, sizes);
    return;
  }
  // The print grid receives the filter mask and the layout, so it can follow what is on screen.
  YebPrintGrid grid(rows_, hidden_, layout_, grid_->font(), env_.Fonts().RowHeight);
  YebPrintHeader header(layout_, grid_->font());
  YebPrint::Print(env_, mode == 0 ? 1 : 2, grid, header, Format(), {QString(), MonthText(), incomplete_}, this, pdf_);
}

void YebWindow::closeEvent(QCloseEvent* event) {
  // Run is still on the call stack and filling members of this window, so it must not be closed
  // under it.
  if (busy_) {
    event->ignore();
    return;
  }
  yeb_.bUserStop = true;
  SaveWidths();
  event->accept();
}

// Shortcuts act on key release. Ctrl+K needs exactly that modifier; Ctrl+Shift+K goes on to the
// base class.
void YebWindow::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F8) {
    rCode();
  } else if (event->key() == Qt::Key_K && event->modifiers() == Qt::ControlModifier) {
    rSearch();
  } else {
    QWidget::keyReleaseEvent(event);
  }
}
