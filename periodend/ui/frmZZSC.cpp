// The transfer generation window; see frmZZSC.h.
#include "periodend/ui/frmZZSC.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainTasks.h"
#include "periodend/TransferGen.h"
#include "periodend/ui/basZZUi.h"
#include "periodend/ui/frmZZSCKinds.h"

namespace {

const QColor kMarked(192, 255, 192);

// The id is kept as an address and read only when a run starts, so this table does not depend on
// the id strings being constructed before it.
struct KindInfo {
  const char* caption;
  int settingsKind;
  const QString* funcId;
};
// Indexed by kind, so the rows must stay in the order of the Kind values. The two cost of sales
// kinds hold the same function id during a run.
const KindInfo kInfo[frmZZSC::kKinds] = {
    {"自定义转账", basZZ::kDefCustom, &TransferGen::kCustomId},
    {"对应结转", basZZ::kDefCorresponding, &TransferGen::kCorrespondingId},
    {"销售成本结转", basZZ::kDefCostOfSales, &TransferGen::kCostOfSalesId},
    {"售价(计划价)销售成本结转", basZZ::kDefSellingPrice, &TransferGen::kCostOfSalesId},
    {"汇兑损益结转", basZZ::kDefExchange, &TransferGen::kExchangeId},
    {"期间损益结转", basZZ::kDefProfitLoss, &TransferGen::kProfitLossId},
};

// A static inside a function is built on first use, so kinds can be registered at any time, even
// during start-up. All windows of the program share this one table.
QHash<int, frmZZSC::KindHooks>& registry() {
  static QHash<int, frmZZSC::KindHooks> hooks;
  return hooks;
}

// Releases the function id on every way out of a run, an exception too.
class HeldTask {
 public:
  // Takes over an id that is already held; the constructor acquires nothing. The gate is kept by
  // reference, so the guard must not outlive the window that owns it.
  HeldTask(const frmZZSC::Gate& gate, const QString& id) : gate_(gate), id_(id) {}
  ~HeldTask() { gate_(id_, 0); }
  // A copy would release the same id a second time.
  HeldTask(const HeldTask&) = delete;
  HeldTask& operator=(const HeldTask&) = delete;

 private:
  const frmZZSC::Gate& gate_;
  QString id_;
};

// The grid takes Space as a double-click on the current row.
class SpaceToggle : public QObject {
 public:
  SpaceToggle(frmZZSC* w, QTableWidget* grid) : QObject(grid), w_(w), grid_(grid) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
      // Space is consumed even when there is no current row, so the table never handles the key
      // itself.
      if (grid_->currentRow() >= 0) w_->ToggleRow(grid_->currentRow());
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  frmZZSC* w_;
  QTableWidget* grid_;
};

}  // namespace

// A kind is either complete or absent: if one of the hooks is missing, an earlier registration is
// removed. ChooseKind and Ok can therefore call the hooks after checking only that the kind is
// there. Registering a kind again replaces its hooks.
void frmZZSC::RegisterKind(Kind kind, KindHooks hooks) {
  if (!hooks.list || !hooks.generate)
    registry().remove(kind);
  else
    registry().insert(kind, std::move(hooks));
}

frmZZSC::frmZZSC(LedgerEnv& env, VoucherLogin* login, QWidget* parent, Gate gate)
    : QDialog(parent), env_(env), login_(login), gate_(gate ? std::move(gate) : Gate(&ZwMain::CheckTask)) {
  // Must come before the buttons are built, because the registry decides below which kinds can be
  // chosen.
  ZZSCKinds::InstallBuiltIns();
  setWindowTitle(QStringLiteral("转账生成"));
  setObjectName(QStringLiteral("frmZZSC"));
  PubMod1::SetFormIcon(this);
  resize(760, 520);

  auto* kinds = new QGridLayout;
  // The kinds and the two auxiliary modes are separate choices.
  auto* kindGroup = new QButtonGroup(this);
  const int industry = env.Options().IndustryType();
  // The fund types change two captions and also rule out three kinds, for which both the choice
  // and the settings button are disabled.
  const bool fund = industry >= 26 && industry <= 29;
  for (int k = 0; k < kKinds; ++k) {
    QString caption = QString::fromUtf8(kInfo[k].caption);
    if (k == kCorresponding && industry == 19) caption = QStringLiteral("自动分摊管理费用");
    if (k == kProfitLoss && industry == 19) caption = QStringLiteral("自动结转收支");
    if (k == kCorresponding && fund) caption = QStringLiteral("基金结余结转");
    if (k == kProfitLoss && fund) caption = QStringLiteral("结转基金结余");
    options_[k] = new QRadioButton(caption, this);
    kindGroup->addButton(options_[k]);
    settings_[k] = new QToolButton(this);
    settings_[k]->setText(QStringLiteral("…"));
    settings_[k]->setToolTip(QStringLiteral("设置"));
    // A kind without registered hooks cannot be chosen, but its settings stay reachable.
    const bool installed = registry().contains(k);
    const bool refusedByIndustry = fund && (k == kCostOfSales || k == kSellingPrice || k == kExchange);
    options_[k]->setEnabled(installed && !refusedByIndustry);
    settings_[k]->setEnabled(!refusedByIndustry);
    if (!installed) options_[k]->setToolTip(QStringLiteral("这种结转的生成尚未提供"));
    // Two kinds share a row and each takes two columns, the choice and its settings button. Kind 3
    // lands in row 1, columns 2 and 3.
    kinds->addWidget(options_[k], k / 2, (k % 2) * 2);
    kinds->addWidget(settings_[k], k / 2, (k % 2) * 2 + 1);
    // Changing the kind signals from both the old and the new button, and only the one switched on
    // is acted upon.
    connect(options_[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) ChooseKind(static_cast<Kind>(k));
    });
    connect(settings_[k], &QToolButton::clicked, this, [this, k] { settings(static_cast<Kind>(k)); });
  }
  options_[kCustom]->setObjectName(QStringLiteral("optZDYZZ"));
  options_[kCorresponding]->setObjectName(QStringLiteral("optDYJZ1"));
  options_[kCostOfSales]->setObjectName(QStringLiteral("optXSCBJZ"));
  options_[kSellingPrice]->setObjectName(QStringLiteral("OptSJXSCBJZ"));
  options_[kExchange]->setObjectName(QStringLiteral("optHDSYJZ"));
  options_[kProfitLoss]->setObjectName(QStringLiteral("optQJSYJZ"));

  label1_ = new QLabel(QStringLiteral("结转月份"), this);
  combo1_ = new QComboBox(this);
  lblWB_ = new QLabel(QStringLiteral("外币币种"), this);
  cboWB_ = new QComboBox(this);
  lblWB_->hide();
  cboWB_->hide();
  option1_ = new QRadioButton(QStringLiteral("按所有辅助项结转"), this);
  option2_ = new QRadioButton(QStringLiteral("按有发生的辅助项结转"), this);
  option1_->hide();
  option2_->hide();
  // Index -1, which an emptied combo box reports, is not passed on to the filter.
  connect(cboWB_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filter_ && index >= 0) filter_(index);
  });
  auto* modeGroup = new QButtonGroup(this);
  modeGroup->addButton(option1_);
  modeGroup->addButton(option2_);
  auto* months = new QHBoxLayout;
  months->addWidget(label1_);
  months->addWidget(combo1_);
  months->addSpacing(16);
  months->addWidget(lblWB_);
  months->addWidget(cboWB_);
  months->addSpacing(16);
  months->addWidget(option1_);
  months->addWidget(option2_);
  months->addStretch();

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("scGrid"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->installEventFilter(new SpaceToggle(this, grid_));
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ToggleRow(row); });

  cmdSelect_ = new QPushButton(QStringLiteral("全选"), this);
  cmdUnSelect_ = new QPushButton(QStringLiteral("全消"), this);
  cmdOk_ = new QPushButton(QStringLiteral("确定"), this);
  cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
  labActive_ = new QLabel(this);
  labActive_->setObjectName(QStringLiteral("labActive"));
  connect(cmdSelect_, &QPushButton::clicked, this, [this] { SelectAll(true); });
  connect(cmdUnSelect_, &QPushButton::clicked, this, [this] { SelectAll(false); });
  connect(cmdOk_, &QPushButton::clicked, this, &frmZZSC::Ok);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(labActive_, 1);
  buttons->addWidget(cmdSelect_);
  buttons->addWidget(cmdUnSelect_);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(kinds);
  layout->addLayout(months);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
}

int frmZZSC::FirstPeriod() const { return TransferGen::FirstPeriod(env_); }

// The list starts at the first period, so the index is an offset: with first period 3, index 2
// means month 5. An empty list reports -1 and yields the first period.
int frmZZSC::Month() const { return FirstPeriod() + std::max(0, combo1_->currentIndex()); }

// Meaningful only after FillMonths has been called with a range, since this combo box is otherwise
// free for other choices of the kind.
int frmZZSC::EndMonth() const { return FirstPeriod() + std::max(0, cboWB_->currentIndex()); }

// The single way to switch kinds, from a click or from code. When the button is not yet checked,
// checking it brings control back here through its signal, so the list is built once and the
// button always matches chosen_.
void frmZZSC::ChooseKind(Kind kind) {
  if (!registry().contains(kind)) return;
  if (!options_[kind]->isChecked()) {
    options_[kind]->setChecked(true);  // runs this again through toggled
    return;
  }
  chosen_ = kind;
  const WaitCursor wait;
  // Nothing is kept between kinds.
  filter_ = {};
  // The old filter has to be gone before this box is refilled: the first item added makes index 0
  // current, and that signal would run the previous kind's filter on the new list.
  cboWB_->clear();
  lblWB_->hide();
  cboWB_->hide();
  option1_->hide();
  option2_->hide();
  cmdSelect_->show();
  cmdUnSelect_->show();
  // Stays off until the list hook calls FinishList with at least one row in the grid.
  cmdOk_->setEnabled(false);
  registry().value(kind).list(*this);
}

void frmZZSC::settings(Kind kind) {
  basZZ::ShowZZDY(kInfo[kind].settingsKind, this);
  // The settings may have changed what is to be listed. For the kind already chosen the list is
  // rebuilt directly, because checking its button again would signal nothing; another kind is
  // chosen through its button, provided that is enabled.
  if (chosen_ == kind)
    ChooseKind(kind);
  else if (options_[kind]->isEnabled())
    options_[kind]->setChecked(true);
}

// Runs the chosen kind's generation while holding its function id. The gate takes the id with -1
// and releases it with 0.
void frmZZSC::Ok() {
  if (chosen_ < 0 || !registry().contains(chosen_)) return;
  const QString id = *kInfo[chosen_].funcId;
  if (!gate_(id, -1)) return;
  // Created only after the gate has agreed, so a refused run does not release an id it never got.
  HeldTask held(gate_, id);
  {
    const WaitCursor wait;
    // The inner block ends the wait cursor as soon as the generation returns.
    registry().value(chosen_).generate(*this);
  }
  SetActive(QString());
  // The generated vouchers went to the voucher window, which closed over
  // this one: a desktop does not always give the keys back to the window
  // under a window that closes, and this one would stay in front without them.
  if (isVisible()) activateWindow();
}

// Starts an empty grid for a kind. A width of 0 hides its column, and a column without a width
// gets 1000. A negative markCol means that rows cannot be marked.
void frmZZSC::SetupGrid(const QStringList& titles, const QList<int>& widthsTwips, int markCol) {
  grid_->clear();
  grid_->setRowCount(0);
  grid_->setColumnCount(static_cast<int>(titles.size()));
  grid_->setHorizontalHeaderLabels(titles);
  for (int c = 0; c < titles.size(); ++c) {
    const int w = c < widthsTwips.size() ? widthsTwips.at(c) : 1000;
    // Set for shown columns as well, because the grid is reused and a previous kind may have
    // hidden this one.
    grid_->setColumnHidden(c, w == 0);
    // Widths come in twips, 15 to a pixel at 96 dots per inch: 1500 becomes 100 pixels.
    if (w > 0) grid_->setColumnWidth(c, w / 15);
  }
  markCol_ = markCol;
}

// Surplus cells are dropped, and missing ones leave the grid without an item at that place. This
// is why the marking methods test each item for null.
void frmZZSC::AddRow(const QStringList& cells) {
  const int row = grid_->rowCount();
  grid_->insertRow(row);
  for (int c = 0; c < cells.size() && c < grid_->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(cells.at(c));
    if (c == markCol_) item->setTextAlignment(Qt::AlignCenter);
    grid_->setItem(row, c, item);
  }
}

// Lists the months from the first period to 12 and selects the login month. With first period 3
// and login month 5, the entries are 3 to 12 and index 2 is selected. A login month before the
// first period is raised to it.
void frmZZSC::FillMonths(const QString& caption, bool range) {
  label1_->setText(caption);
  const int first = FirstPeriod();
  int login = env_.GetPeriod(env_.LoginDate().LoginDate);
  if (login < first) login = first;
  for (QComboBox* box : {combo1_, cboWB_}) {
    // The second box is filled only for a range; otherwise its contents are left alone.
    if (box == cboWB_ && !range) continue;
    box->clear();
    for (int m = first; m <= 12; ++m) box->addItem(QString::number(m));
    box->setCurrentIndex(login - first);
  }
}

void frmZZSC::FinishList() { cmdOk_->setEnabled(grid_->rowCount() > 0); }

void frmZZSC::SetActive(const QString& text) {
  labActive_->setText(text);
  // Painted at once, since during a generation control does not return to the event loop that
  // would handle an ordinary update.
  labActive_->repaint();
}

// The colour follows the text in the mark column, so this has to run after each change of that
// text. Column 0 keeps its normal background.
void frmZZSC::paintRow(int row) {
  const bool marked = markCol_ >= 0 && grid_->item(row, markCol_) &&
                      grid_->item(row, markCol_)->text() == QLatin1String("Y");
  for (int c = 1; c < grid_->columnCount(); ++c) {
    if (QTableWidgetItem* item = grid_->item(row, c)) item->setBackground(marked ? QBrush(kMarked) : QBrush());
  }
}

void frmZZSC::ToggleRow(int row) {
  if (markCol_ < 0 || row < 0 || row >= grid_->rowCount() || grid_->isRowHidden(row)) return;
  // The row acted on decides the new state for its whole voucher. If one of two rows is marked and
  // the unmarked one is clicked, both end up marked.
  const bool mark = !grid_->item(row, markCol_) || grid_->item(row, markCol_)->text() != QLatin1String("Y");
  // The corresponding kind marks a voucher as a whole: every row of its number.
  const bool whole = chosen_ == kCorresponding;
  // Rows belong to the same voucher when the text in column 0 is equal.
  const QString voucher = grid_->item(row, 0) ? grid_->item(row, 0)->text() : QString();
  for (int r = 0; r < grid_->rowCount(); ++r) {
    if (r != row && !(whole && grid_->item(r, 0) && grid_->item(r, 0)->text() == voucher)) continue;
    if (!grid_->item(r, markCol_)) grid_->setItem(r, markCol_, new QTableWidgetItem);
    grid_->item(r, markCol_)->setText(mark ? QStringLiteral("Y") : QString());
    grid_->item(r, markCol_)->setTextAlignment(Qt::AlignCenter);
    paintRow(r);
  }
}

// Marking skips hidden rows, while unmarking reaches them too, so no mark can survive behind a
// filter.
void frmZZSC::SelectAll(bool mark) {
  if (markCol_ < 0) return;
  // Redrawing is held back until all rows are done, which spares a repaint for each cell.
  grid_->setUpdatesEnabled(false);
  for (int r = 0; r < grid_->rowCount(); ++r) {
    if (mark && grid_->isRowHidden(r)) continue;
    if (!grid_->item(r, markCol_)) grid_->setItem(r, markCol_, new QTableWidgetItem);
    grid_->item(r, markCol_)->setText(mark ? QStringLiteral("Y") : QString());
    grid_->item(r, markCol_)->setTextAlignment(Qt::AlignCenter);
    paintRow(r);
  }
  grid_->setUpdatesEnabled(true);
}

void frmZZSC::ShowRows(const std::function<bool(int row)>& keep) {
  for (int r = 0; r < grid_->rowCount(); ++r) {
    const bool shown = keep(r);
    grid_->setRowHidden(r, !shown);
    // A row that is filtered out loses its mark, and showing it again does not bring the mark
    // back.
    if (!shown && markCol_ >= 0 && grid_->item(r, markCol_)) grid_->item(r, markCol_)->setText(QString());
    paintRow(r);
  }
}

// Gives the row numbers from top to bottom, leaving out hidden rows. The result is empty when the
// grid has no mark column.
QList<int> frmZZSC::MarkedRows() const {
  QList<int> out;
  if (markCol_ < 0) return out;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    if (!grid_->isRowHidden(r) && grid_->item(r, markCol_) && grid_->item(r, markCol_)->text() == QLatin1String("Y"))
      out << r;
  }
  return out;
}
