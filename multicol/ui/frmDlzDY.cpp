// The multi-column definition window; see frmDlzDY.h.
#include "multicol/ui/frmDlzDY.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "multicol/ui/basDLZUi.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/KmRefDlg.h"
#include "outside/ui/ZwMainUi.h"

using namespace DlzStore;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLocked(230, 230, 230);

// A definition's function id, held while the window is open.
const QString kDefineTask = QStringLiteral("GL0309");

// Twips are 1/1440 inch, and the result assumes 96 pixels per inch. Integer division drops the
// fraction: 610 twips give 58560 / 1440 = 40 pixels.
int Pixels(int twips) { return twips * 96 / 1440; }

}  // namespace

// Creates the controls first and fills them last, because load() and showPreview() write to the
// radio buttons, the grid and the preview table. The gate is moved into the window and kept there
// until done() calls it.
frmDlzDY::frmDlzDY(LedgerEnv& env, std::optional<Definition> loaded, TaskLauncher::GateFn gate,
                   QWidget* parent)
    : QDialog(parent), env_(env), gate_(std::move(gate)) {
  setWindowTitle(QStringLiteral("多栏账定义"));
  setObjectName(QStringLiteral("frmDlzDY"));

  cboKm_ = new QComboBox(this);
  cboKm_->setMinimumContentsLength(24);
  txtName_ = new QLineEdit(this);
  txtContent_ = new QLineEdit(this);
  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("核算科目"), this), 0, 0);
  head->addWidget(cboKm_, 0, 1);
  head->addWidget(new QLabel(QStringLiteral("多栏账名称"), this), 1, 0);
  head->addWidget(txtName_, 1, 1);
  head->addWidget(new QLabel(QStringLiteral("备注"), this), 2, 0);
  head->addWidget(txtContent_, 2, 1);

  frame4_ = new QGroupBox(QStringLiteral("栏目定义"), this);
  grid_ = new EditGrid(frame4_);
  buildGrid();
  auto* cmdAuto = new QPushButton(QStringLiteral("自动编制"), frame4_);
  auto* cmdUp = new QPushButton(QStringLiteral("上移"), frame4_);
  auto* cmdDown = new QPushButton(QStringLiteral("下移"), frame4_);
  auto* cmdAdd = new QPushButton(QStringLiteral("增加栏目"), frame4_);
  auto* cmdDele = new QPushButton(QStringLiteral("删除栏目"), frame4_);
  cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {cmdAuto, cmdUp, cmdDown, cmdAdd, cmdDele}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // could then click one of them.
    b->setAutoDefault(false);
    side->addWidget(b);
  }
  side->addStretch();
  auto* f4 = new QHBoxLayout(frame4_);
  f4->addWidget(grid_, 1);
  f4->addLayout(side);
  connect(cmdAuto, &QPushButton::clicked, this, &frmDlzDY::AutoBuild);
  connect(cmdUp, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
  connect(cmdDown, &QPushButton::clicked, this, [this] { MoveColumn(1); });
  connect(cmdAdd, &QPushButton::clicked, this, &frmDlzDY::AddColumn);
  connect(cmdDele, &QPushButton::clicked, this, &frmDlzDY::DeleteColumn);

  optAna_[0] = new QRadioButton(QStringLiteral("分析栏目后置"), this);
  optAna_[1] = new QRadioButton(QStringLiteral("分析栏目前置"), this);
  frame3_ = new QGroupBox(this);
  optDC_[0] = new QRadioButton(QStringLiteral("借方分析"), frame3_);
  optDC_[1] = new QRadioButton(QStringLiteral("贷方分析"), frame3_);
  chkYe_ = new QCheckBox(QStringLiteral("输出余额"), frame3_);
  auto* anaGroup = new QButtonGroup(this);
  anaGroup->addButton(optAna_[0]);
  anaGroup->addButton(optAna_[1]);
  // setSide() reaches this group through optDC_[0]->group(), which would be null if the two
  // buttons relied on their common parent for exclusivity.
  auto* dcGroup = new QButtonGroup(this);
  dcGroup->addButton(optDC_[0]);
  dcGroup->addButton(optDC_[1]);
  auto* f3 = new QHBoxLayout(frame3_);
  f3->addWidget(optDC_[0]);
  f3->addWidget(optDC_[1]);
  f3->addWidget(chkYe_);
  // Only the user's own choices run the handlers, never the window's settings.
  connect(optAna_[0], &QRadioButton::clicked, this, [this] { ChooseLayout(false); });
  connect(optAna_[1], &QRadioButton::clicked, this, [this] { ChooseLayout(true); });
  connect(optDC_[0], &QRadioButton::clicked, this, [this] { ChooseSide(true); });
  connect(optDC_[1], &QRadioButton::clicked, this, [this] { ChooseSide(false); });
  connect(cboKm_, &QComboBox::activated, this, &frmDlzDY::ChooseAccount);

  auto* frame1 = new QGroupBox(QStringLiteral("格式预览"), this);
  preview_ = new QTableWidget(2, 8, frame1);
  preview_->horizontalHeader()->hide();
  preview_->verticalHeader()->hide();
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->setSelectionMode(QAbstractItemView::NoSelection);
  // Wide enough for a caption of three characters in the window's font.
  const int cell =
      std::max(Pixels(610), preview_->fontMetrics().horizontalAdvance(QStringLiteral("科目一")) + 12);
  for (int c = 0; c < 8; ++c) preview_->setColumnWidth(c, cell);
  preview_->setFixedHeight(preview_->rowHeight(0) * 2 + 4);
  auto* f1 = new QVBoxLayout(frame1);
  f1->addWidget(preview_);

  auto* options = new QVBoxLayout;
  options->addWidget(optAna_[0]);
  options->addWidget(optAna_[1]);
  options->addWidget(frame3_);
  options_ = new QWidget(this);
  auto* middle = new QHBoxLayout(options_);
  middle->setContentsMargins(0, 0, 0, 0);
  middle->addLayout(options);
  middle->addWidget(frame1, 1);

  cmdOption_ = new QPushButton(QStringLiteral("选项>>"), this);
  cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
  auto* cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {cmdOption_, cmdOK_, cmdCancel}) b->setAutoDefault(false);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The layout options and their preview show on demand; the window grows
  // by them.
  connect(cmdOption_, &QPushButton::clicked, this, [this] {
    expanded_ = !expanded_;
    options_->setVisible(expanded_);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {cmdOption_, cmdOK_, cmdCancel}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(frame4_, 1);
  layout->addLayout(buttons);
  layout->addWidget(options_);

  // The blank item goes in before the database is read, so index 0 can be selected even when the
  // read fails. In that case the error is shown and the window still opens.
  cboKm_->addItem(QString());
  try {
    cboKm_->addItems(ParentAccountItems(env_.Conn()));
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
  // A loaded definition counts as having its account chosen. A new one starts on the blank item,
  // with the grid, 确定 and 选项 disabled until ChooseAccount() gets a real account.
  if (loaded) {
    load(*loaded);
  } else {
    cboKm_->setCurrentIndex(0);
    setAccountChosen(false);
    optAna_[0]->setChecked(true);
    showPreview();
  }
  // Agrees with expanded_, which starts false, so the first click on 选项 turns it true and shows
  // the widget.
  options_->setVisible(false);
  resize(720, 480);
}

void frmDlzDY::buildGrid() {
  grid_->SetHeaders({QString(), QStringLiteral("方向"), QStringLiteral("科目编码"),
                     QStringLiteral("栏目名称"), QStringLiteral("分析方式"), QStringLiteral("输出内容")});
  grid_->SetColFormat(kColId, 0, EditGrid::ColKind::ReadOnly);
  grid_->SetColFormat(kColDir, 2, EditGrid::ColKind::List);
  grid_->SetColFormat(kColCode, 15, EditGrid::ColKind::Reference);
  grid_->SetColFormat(kColName, 20, EditGrid::ColKind::Text);
  grid_->SetColFormat(kColWay, 4, EditGrid::ColKind::List);
  grid_->SetColFormat(kColOut, 10, EditGrid::ColKind::List);
  // The id column has no width, so the user does not see it. Gathered() takes the id from the row
  // data and not from this cell's text.
  grid_->SetColWidthTwips(kColId, 0);
  grid_->SetColWidthTwips(kColDir, 500);
  for (int c = kColCode; c <= kColOut; ++c) grid_->SetColWidthTwips(c, 1000);
  for (int c : {int(kColDir), int(kColWay), int(kColOut)}) grid_->SetColAlignment(c, Qt::AlignCenter);
  grid_->SetHighlightColor(QColor(255, 255, 0));
  // lockLayoutCells() and appendColumn() paint the fixed cells with this same constant, so the
  // colour registered here and the one they use must stay the same.
  grid_->AddLockColor(kLocked);
  // These texts are data as well as display. ChooseLayout(), AddColumn() and Gathered() compare
  // cells with 借 and 金额, so a changed entry needs the same change there.
  grid_->listFill = [](int, int col) -> QStringList {
    switch (col) {
      case kColDir:
        return {QStringLiteral("借"), QStringLiteral("贷")};
      case kColWay:
        return {QStringLiteral("金额"), QStringLiteral("余额")};
      case kColOut:
        return {QStringLiteral("金额"), QStringLiteral("数量金额"), QStringLiteral("外币金额"),
                QStringLiteral("数量外币")};
      default:
        return {};
    }
  };
  // The direction list reads whole when it drops down.
  grid_->FitListColumn(kColDir);
  // checkCell() judges the new text and may rewrite it or refuse it. cellEdited() handles what an
  // edit means for the other rows and for the layout options.
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  connect(grid_, &EditGrid::afterEdit, this, [this](int row, int col, bool) { cellEdited(row, col); });
  connect(grid_, &EditGrid::cellReference, this, &frmDlzDY::reference);
}

// The layout button is set before showPreview() and appendColumn() run, because both read
// inFront() to choose the picture and the cell colours. The stored ids are collected in
// loadedIds_, which Confirm() passes to Save() beside the edited columns.
void frmDlzDY::load(const Definition& def) {
  loadedName_ = def.name;
  setAccountChosen(true);
  const QString item = def.account + QLatin1Char(' ') + env_.GetKmName(def.account);
  // The match is on code and name together. When the list does not offer this exact text, for
  // instance because reading it failed, the item is added so that accountCode() still returns the
  // stored account.
  int at = cboKm_->findText(item);
  if (at < 0) {
    cboKm_->addItem(item);
    at = cboKm_->count() - 1;
  }
  cboKm_->setCurrentIndex(at);
  txtName_->setText(def.name);
  txtContent_->setText(def.remark);
  optAna_[def.inFront ? 1 : 0]->setChecked(true);
  // Each layout restores its own setting: the balance option in front, the analysed side in the
  // after layout. Loaded in front, neither side button is checked and side() gives None.
  if (def.inFront) {
    chkYe_->setChecked(def.outputBalance);
  } else {
    setSide(def.side);
  }
  showPreview();
  for (const Column& c : def.columns) {
    appendColumn(c);
    loadedIds_.push_back(c.id);
  }
  lockLayoutCells();
}

void frmDlzDY::done(int r) {
  // The definition's function goes back however the window closes.
  if (gate_) gate_(kDefineTask, 0);
  // Emptying the gate makes the release happen once, even if done() is entered again.
  gate_ = {};
  QDialog::done(r);
}

// ---- the controls' values ------------------------------------------------------

QString frmDlzDY::accountCode() const {
  // An item is the code, a blank and the name, so "5502 管理费用" gives "5502". The blank item gives
  // an empty code, which ChooseAccount() takes as no account.
  return cboKm_->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
}
bool frmDlzDY::inFront() const { return optAna_[1]->isChecked(); }

Side frmDlzDY::side() const {
  if (optDC_[0]->isChecked()) return Side::Debit;
  if (optDC_[1]->isChecked()) return Side::Credit;
  return Side::None;
}

void frmDlzDY::setSide(Side s) {
  auto* group = optDC_[0]->group();
  // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted while
  // both states are written, otherwise Side::None could not clear the pair.
  group->setExclusive(false);
  optDC_[0]->setChecked(s == Side::Debit);
  optDC_[1]->setChecked(s == Side::Credit);
  group->setExclusive(true);
}

// Asks for the account now in the box, so the answer follows the user's choice. ChooseAccount()
// takes true as Side::Debit, and AddColumn() takes it as a debit column.
bool frmDlzDY::analysedIsDebit() { return env_.GetKmAttr(accountCode(), 7).toBool(); }

// Builds one Column per grid row in display order, so columns[r] belongs to row r; Confirm()
// depends on this when it writes ids back. The side and the balance option are both taken whatever
// the layout, and the name is left untrimmed.
Definition frmDlzDY::Gathered() const {
  Definition d;
  d.name = txtName_->text();
  d.remark = txtContent_->text();
  d.account = accountCode();
  d.inFront = inFront();
  d.side = side();
  d.outputBalance = chkYe_->isChecked();
  for (int r = 0; r < grid_->rowCount(); ++r) {
    Column c;
    c.id = grid_->RowData(r);
    // Anything other than 借 becomes credit, and further down any way other than 金额 becomes the
    // balance way.
    c.debit = grid_->Text(r, kColDir).trimmed() == QStringLiteral("借");
    c.code = grid_->Text(r, kColCode);
    c.name = grid_->Text(r, kColName);
    c.amount = grid_->Text(r, kColWay) == QStringLiteral("金额");
    c.out = OutFormatOf(grid_->Text(r, kColOut));
    d.columns.push_back(c);
  }
  return d;
}

void frmDlzDY::info(const QString& text) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
}

// Enables or disables together the parts that need an analysed account. The name and remark boxes
// are not touched.
void frmDlzDY::setAccountChosen(bool chosen) {
  frame4_->setEnabled(chosen);
  cmdOK_->setEnabled(chosen);
  cmdOption_->setEnabled(chosen);
}

// Direction and output content are fixed by the after layout: their cells
// take the lock colour there and are white in front.
void frmDlzDY::lockLayoutCells() {
  const QColor color = inFront() ? kWhite : kLocked;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    grid_->SetCellColor(r, kColDir, color);
    grid_->SetCellColor(r, kColOut, color);
  }
}

int frmDlzDY::appendColumn(const Column& c) {
  // These are the colours lockLayoutCells() would give the row, so a row appended later needs no
  // repainting.
  const QColor fixed = inFront() ? kWhite : kLocked;
  // An id of 0 leaves the id text empty, while the number itself goes into the row data below.
  const int row =
      grid_->AddRow(c.id ? QString::number(c.id) : QString(), {kWhite, fixed, kWhite, kWhite, kWhite, fixed});
  grid_->SetText(row, kColDir, DirectionText(c.debit));
  grid_->SetText(row, kColCode, c.code);
  grid_->SetText(row, kColName, c.name);
  grid_->SetText(row, kColWay, WayText(c.amount));
  grid_->SetText(row, kColOut, OutFormatText(c.out));
  grid_->SetRowData(row, c.id);
  return row;
}

// ---- the preview ------------------------------------------------------------------

void frmDlzDY::showPreview() {
  const bool front = inFront();
  const QStringList row0 = front
                               ? QStringList{"借方", "借方", "借方", "贷方", "贷方", "贷方", "方向", "余额"}
                               : QStringList{"借方", "贷方", "方向", "余额", "借方", "借方", "借方", "借方"};
  const QStringList row1 =
      front ? QStringList{"合计", "科目一", "...", "合计", "科目二", "...", "方向", "余额"}
            : QStringList{"借方", "贷方", "方向", "余额", "科目一", "科目二", "科目三", "..."};
  // Spans stay in the table when its items are replaced. Without clearing, the three-column
  // heading of the front layout would still cover columns 0 to 2 after a change to the after
  // layout.
  preview_->clearSpans();
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 2; ++r) {
      auto* item = new QTableWidgetItem((r == 0 ? row0 : row1)[c]);
      item->setTextAlignment(Qt::AlignCenter);
      // The table owns its items and deletes the one being replaced, so drawing the preview again
      // does not pile them up.
      preview_->setItem(r, c, item);
    }
  }
  if (front) {
    preview_->setSpan(0, 0, 1, 3);
    preview_->setSpan(0, 3, 1, 3);
    preview_->setSpan(0, 6, 2, 1);
    preview_->setSpan(0, 7, 2, 1);
  } else {
    // In the after layout columns 0 to 3 are each two rows tall, and columns 4 to 7 share one
    // heading above the account names. The spans hide the repeated texts of row0 and row1.
    for (int c = 0; c < 4; ++c) preview_->setSpan(0, c, 2, 1);
    preview_->setSpan(0, 4, 1, 4);
  }
  // The side buttons are shown or hidden here and nowhere else, so a change of layout has to call
  // showPreview() for them to follow.
  optDC_[0]->setVisible(!front);
  optDC_[1]->setVisible(!front);
}

// ---- commands -------------------------------------------------------------------------

void frmDlzDY::ChooseAccount(int index) {
  cboKm_->setCurrentIndex(index);
  const QString code = accountCode();
  // The blank item removes the columns without asking and disables the commands. Changing to
  // another real account keeps the columns already defined.
  if (code.isEmpty()) {
    setAccountChosen(false);
    grid_->Clear();
    return;
  }
  setAccountChosen(true);
  const QString name = cboKm_->currentText().section(QLatin1Char(' '), 1).trimmed();
  // If a Chinese character counts as two, a name of width 14 plus the 6 of 多栏账 gives 20, the same
  // limit the other branch cuts to. The suggestion replaces whatever the name box held.
  txtName_->setText(LedgerEnv::TextWidth(name) < 15 ? name + QStringLiteral("多栏账")
                                                    : LedgerEnv::LeftByWidth(name, 20));
  // The default layout and side are set only while there are no columns, because existing rows
  // already carry directions that a new default could contradict.
  if (grid_->rowCount() == 0) {
    optAna_[0]->setChecked(true);
    showPreview();
    setSide(analysedIsDebit() ? Side::Debit : Side::Credit);
  }
}

void frmDlzDY::ChooseLayout(bool front) {
  if (front) {
    optAna_[1]->setChecked(true);
    showPreview();
    lockLayoutCells();
    return;
  }
  // The after layout has one direction and one analysis way, so every row is compared with row 0.
  // Rows of 借 and 贷 together refuse the change, as does a single row whose output is 数量金额. An
  // empty grid passes.
  const int n = grid_->rowCount();
  for (int r = 0; r < n; ++r) {
    if (grid_->Text(r, kColDir).trimmed() != grid_->Text(0, kColDir).trimmed() ||
        grid_->Text(r, kColWay) != grid_->Text(0, kColWay) ||
        grid_->Text(r, kColOut) != QStringLiteral("金额")) {
      info(QStringLiteral("方向和分析方式必须一致且输出方式必须均为金额，才可设为后置式！"));
      // The click has already checked the other button, so a refusal has to check this one again.
      // The preview and the cell colours have not been changed yet.
      optAna_[1]->setChecked(true);
      grid_->setFocus();
      return;
    }
  }
  optAna_[0]->setChecked(true);
  showPreview();
  lockLayoutCells();
  // After a definition was loaded in front no side is checked. Row 0 can supply it, since the loop
  // has just shown that the rows agree.
  if (n > 0 && side() == Side::None)
    setSide(grid_->Text(0, kColDir) == QStringLiteral("借") ? Side::Debit : Side::Credit);
}

void frmDlzDY::ChooseSide(bool debit) {
  setSide(debit ? Side::Debit : Side::Credit);
  const QString dir = DirectionText(debit);
  // Row 0 can stand for the whole grid because these buttons are visible only in the after layout,
  // where the rows share one direction.
  if (grid_->rowCount() == 0 || grid_->Text(0, kColDir) == dir) return;
  for (int r = 0; r < grid_->rowCount(); ++r) grid_->SetText(r, kColDir, dir);
}

void frmDlzDY::AddColumn() {
  // A last row without code or name blocks a further one, so pressing the button repeatedly does
  // not pile up blank rows.
  const int last = grid_->rowCount() - 1;
  if (last >= 0 &&
      (grid_->Text(last, kColCode).trimmed().isEmpty() || grid_->Text(last, kColName).trimmed().isEmpty())) {
    info(QStringLiteral("科目编码或名称不能为空！"));
    grid_->setCurrentCell(grid_->currentRow() < 0 ? last : grid_->currentRow(), kColCode);
    grid_->setFocus();
    return;
  }
  Column c;
  // In the after layout a new row copies direction and way from row 0 to keep the rows uniform. In
  // front, or as the first row, it starts with the account's own direction and 金额.
  const bool inherit = !inFront() && last >= 0;
  c.debit = inherit ? grid_->Text(0, kColDir) == QStringLiteral("借") : analysedIsDebit();
  c.amount = inherit ? grid_->Text(0, kColWay) == QStringLiteral("金额") : true;
  const int row = appendColumn(c);
  // The new row has no code or name yet, so this disables the layout options until both are filled
  // in.
  updateOptionsEnabled();
  grid_->setCurrentCell(row, kColCode);
  grid_->setFocus();
}

void frmDlzDY::DeleteColumn() {
  const int row = grid_->currentRow();
  if (grid_->rowCount() == 0 || row < 0) return;
  // Highlights the row that the question below is about.
  grid_->selectRow(row);
  if (!ZwMain::AskYesNo(QStringLiteral("确实删除此栏目吗？"), ZwMain::kCaptionInfo, this)) return;
  // Only the grid changes here. loadedIds_ still holds the id of a deleted stored row, so Save()
  // receives the old ids as well as the remaining columns.
  grid_->RemoveRow(row);
  updateOptionsEnabled();
}

void frmDlzDY::MoveColumn(int step) {
  // An open editor is finished before its row moves. If its text is refused, the row stays where
  // it is.
  if (grid_->EndEdit() == EditGrid::kRefused) {
    grid_->setFocus();
    return;
  }
  const int row = grid_->currentRow();
  const int to = row + step;
  // Moving row 0 up gives -1 and moving the last row down gives rowCount(); both do nothing, as
  // does having no current row.
  if (row < 0 || to < 0 || to >= grid_->rowCount()) return;
  grid_->SetRowPosition(row, to);
  grid_->setCurrentCell(to, kColDir);
  grid_->selectRow(to);
}

void frmDlzDY::AutoBuild() {
  if (grid_->rowCount() > 0) {
    if (!ZwMain::AskYesNo(QStringLiteral("自动编制会覆盖原有的栏目设置，是否覆盖？"), ZwMain::kCaptionInfo,
                          this))
      return;
    grid_->Clear();
  }
  try {
    const QString name = cboKm_->currentText().section(QLatin1Char(' '), 1).trimmed();
    // AutoColumns() returns its whole list before the loop begins, so a database error there does
    // not leave part of a set in the grid.
    for (const Column& c : AutoColumns(env_, accountCode(), name, inFront(), side())) appendColumn(c);
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
  updateOptionsEnabled();
}

bool frmDlzDY::Confirm() {
  // Text in an open editor may not have reached the grid, and Gathered() reads the grid, so the
  // edit has to end first.
  if (grid_->EndEdit() == EditGrid::kRefused) return false;
  Definition def = Gathered();
  try {
    // loadedName_ is empty for a new definition and holds the stored name for a modified one. The
    // check reads the database too, so it shares the try block with the save.
    if (const auto refusal = Check(env_.Conn(), def, loadedName_)) {
      info(refusal->message);
      switch (refusal->focus) {
        case Refusal::Focus::AddButton:
          findChild<QPushButton*>(QStringLiteral("cmdAdd"))->setFocus();
          break;
        case Refusal::Focus::Name:
          txtName_->setFocus();
          break;
        case Refusal::Focus::Grid:
          // A negative row names no particular column, and then just the focus moves to the grid.
          if (refusal->row >= 0) grid_->setCurrentCell(refusal->row, kColCode);
          grid_->setFocus();
          break;
      }
      return false;
    }
    Save(env_.Conn(), def, loadedIds_);
  } catch (const DbError& e) {
    // Nothing was stored and the ids are those of the stored rows still:
    // the user may correct and save again.
    basDLZ::ShowDbError(e, this);
    return false;
  }
  // Takes over the ids that def holds after Save(). Grid and def have not changed since
  // Gathered(), so index r means the same column in both.
  for (int r = 0; r < grid_->rowCount(); ++r) {
    grid_->SetRowData(r, def.columns[r].id);
    grid_->SetText(r, kColId, QString::number(def.columns[r].id));
  }
  loadedName_ = def.name.trimmed();
  // Sent before accept(), so directly connected receivers run while the window is still open and
  // already holds the stored name and ids.
  emit saved(loadedName_);
  accept();
  return true;
}

// ---- the grid ----------------------------------------------------------------------

bool frmDlzDY::checkCell(int row, int col, QString& text) {
  switch (col) {
    case kColCode: {
      const QString typed = text.trimmed();
      if (typed.isEmpty()) {
        info(QStringLiteral("科目编码必须输入！"));
        return false;
      }
      // Three results are told apart: an empty string when nothing matches, a single blank when
      // the entry does not settle on one account, and otherwise the account's code.
      const QString code = env_.FindKm(typed);
      if (code.isEmpty()) {
        info(QStringLiteral("科目编码输入错误！"));
        return false;
      }
      if (code == QLatin1String(" ")) {
        info(QStringLiteral("请选择一具体科目！"));
        return false;
      }
      // Compares the code that was found, not the typed text, so two entries that lead to the same
      // account still count as duplicates. The row itself is skipped, so its own code can be
      // entered again.
      for (int r = 0; r < grid_->rowCount(); ++r) {
        if (r != row && grid_->Text(r, kColCode).trimmed() == code) {
          info(QStringLiteral("不能定义重复栏目编码！"));
          return false;
        }
      }
      text = code;
      // Accepting a code replaces the column's name, so a name of the user's own has to be typed
      // after the code.
      grid_->SetText(row, kColName, env_.GetKmName(code));
      return true;
    }
    case kColName:
      if (text.trimmed().isEmpty()) {
        info(QStringLiteral("栏目名称必须输入！"));
        return false;
      }
      text = LedgerEnv::LeftByWidth(text, 20);
      return true;
    default:
      return true;
  }
}

void frmDlzDY::cellEdited(int row, int col) {
  // The after layout has one analysis way for all columns.
  if (col == kColWay && !inFront()) {
    const QString way = grid_->Text(row, kColWay);
    for (int r = 0; r < grid_->rowCount(); ++r) grid_->SetText(r, kColWay, way);
  }
  // A direction chosen on a row still without its account or name goes on
  // to the cell that is missing, its editor open.
  if (col == kColDir) {
    // The code is looked for before the name; -1 means the row is complete and the cursor stays.
    const int next = grid_->Text(row, kColCode).trimmed().isEmpty()   ? int(kColCode)
                     : grid_->Text(row, kColName).trimmed().isEmpty() ? int(kColName)
                                                                      : -1;
    // The zero timer delays the move until control is back in the event loop, after the current
    // edit has finished. With the grid as context the call is dropped if the grid is destroyed.
    // Rows may have gone by then, so the row is checked again, and an editor already open is left
    // alone.
    if (next >= 0)
      QTimer::singleShot(0, grid_, [grid = grid_, row, next] {
        if (row >= grid->rowCount() || grid->IsEditing()) return;
        grid->setCurrentCell(row, next);
        grid->editItem(grid->item(row, next));
      });
  }
  updateOptionsEnabled();
}

// The layout can change only while every column row is complete.
void frmDlzDY::updateOptionsEnabled() {
  // A grid without rows counts as complete, so the layout can be chosen before the first column is
  // added.
  bool complete = true;
  for (int r = 0; r < grid_->rowCount(); ++r)
    if (grid_->Text(r, kColCode).trimmed().isEmpty() || grid_->Text(r, kColName).trimmed().isEmpty())
      complete = false;
  optAna_[0]->setEnabled(complete);
  optAna_[1]->setEnabled(complete);
  frame3_->setEnabled(complete);
}

void frmDlzDY::reference(int row, int col) {
  if (col != kColCode) return;
  KmRefDlg dlg;
  dlg.Env = &env_;
  dlg.Init();
  ViewPara para;
  para.Viewpara1 = grid_->Text(row, col);
  dlg.SetPara(para);
  // A dialog that is cancelled, or that returns without a choice, leaves the cell as it was.
  if (!dlg.Show(this)) return;
  ViewPara back;
  dlg.GetReturn(back);
  if (back.IsReturn) grid_->AcceptText(row, col, back.Viewreturn1);
}
