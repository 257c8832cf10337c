// The column group window; see frmSynItemDef.h.
#include "multicol/ui/frmSynItemDef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "bookframe/ui/basXDllRefs.h"
#include "multicol/DlzStore.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynDef.h"
#include "multicol/ui/frmSynParts.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/RstRefDlg.h"
#include "outside/ui/ZwMainUi.h"

using namespace basSynDL;

namespace {

const QColor kWhite(255, 255, 255);
// More than a tint: the grid is told to treat this colour as a lock, so painting a cell with it
// makes the cell read-only.
const QColor kLocked(230, 230, 230);
const QString kNone = QStringLiteral("无");
// The user items a group may be split by, as cboGpDef lists them after 无.
const int kUserItems[] = {1, 2, 3, 8, 9, 10};

// The grid of the sub-columns: an edit opens only where the window allows,
// and the window hears when a cell editor opens and closes.
class SynItemGrid : public EditGrid {
 public:
  using EditGrid::EditGrid;
  // Answers whether the row may be edited and may show a message when it refuses, so it must be
  // asked only when an editor would really open.
  std::function<bool(int row)> allowEdit;
  std::function<void()> editingChanged;

 protected:
  // The view calls this for many events that open nothing, such as a click that is no edit
  // trigger. The conditions filter out those, a running edit and locked or read-only cells before
  // allowEdit is asked; otherwise its message would appear on a mere click. AllEditTriggers is
  // what a call from code such as editItem passes.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    const bool opens = state() != EditingState && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (opens && index.isValid() && allowEdit && !IsCellLocked(index.row(), index.column()) &&
        ColumnKind(index.column()) != ColKind::ReadOnly && !allowEdit(index.row()))
      return false;
    const bool opened = EditGrid::edit(index, trigger, event);
    if (opened && editingChanged) editingChanged();
    return opened;
  }
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // The base goes first, so that the listener asks the grid about its editing state after the
    // editor has been closed.
    EditGrid::closeEditor(editor, hint);
    if (editingChanged) editingChanged();
  }
};

// Any other column counts as the name; checkCell lets only the columns from code to name through
// to this point.
SynCell CellOf(int col) {
  switch (col) {
    case frmSynItemDef::kColCode:
      return SynCell::Code;
    case frmSynItemDef::kColAss:
      return SynCell::Ass;
    case frmSynItemDef::kColDef:
      return SynCell::Def;
    default:
      return SynCell::Name;
  }
}

}  // namespace

// A negative index means a new group; otherwise it is the position of the group being changed. The
// widgets are all built before load runs, because filling a row reads the user item box to decide
// which cells to lock.
frmSynItemDef::frmSynItemDef(LedgerEnv& env, frmSynDef& owner, int editing)
    : QDialog(&owner), env_(env), owner_(owner), def_(owner.Def()), editing_(editing) {
  setWindowTitle(QStringLiteral("综合多栏账栏目定义"));
  setObjectName(QStringLiteral("frmSynItemDef"));
  txtGpName_ = new QLineEdit(this);
  cboKm_ = new QComboBox(this);
  cboKm_->setMinimumContentsLength(24);
  cboGpDef_ = new QComboBox(this);
  chkYe_ = new QCheckBox(QStringLiteral("输出余额"), this);
  lblAssMsg_ = new QLabel(this);
  cboGpDef_->addItem(kNone);
  // Item numbers start at 1 and the names at index 0, so item 8 takes the name at index 7.
  for (int n : kUserItems) cboGpDef_->addItem(owner.UserDefNames()[n - 1]);
  try {
    cboKm_->addItems(env_.KmComboItems());
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
  }
  // Both signals come from the user's own action and not from setText or setCurrentIndex. That
  // lets load fill the controls and lets the handlers put a refused value back without being
  // called again.
  connect(txtGpName_, &QLineEdit::textEdited, this, &frmSynItemDef::nameEdited);
  connect(cboGpDef_, &QComboBox::activated, this, &frmSynItemDef::ChooseUserItem);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("栏目组名"), this), 0, 0);
  head->addWidget(txtGpName_, 0, 1);
  head->addWidget(new QLabel(QStringLiteral("核算科目"), this), 0, 2);
  head->addWidget(cboKm_, 0, 3);
  head->addWidget(new QLabel(QStringLiteral("自定义项"), this), 1, 0);
  head->addWidget(cboGpDef_, 1, 1);
  head->addWidget(chkYe_, 1, 2);
  head->addWidget(lblAssMsg_, 1, 3);

  auto* frame = new QGroupBox(QStringLiteral("栏目定义"), this);
  grid_ = new SynItemGrid(frame);
  buildGrid();
  auto* side = new QVBoxLayout;
  const auto button = [this, frame, side](const char* caption, auto slot) {
    auto* b = new QPushButton(QString::fromUtf8(caption), frame);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then add or
    // delete a column.
    b->setAutoDefault(false);
    side->addWidget(b);
    connect(b, &QPushButton::clicked, this, slot);
  };
  button("增加栏目", [this] { AddItem(); });
  button("删除栏目", [this] { DeleteItem(); });
  button("上移", [this] { MoveItem(-1); });
  button("下移", [this] { MoveItem(1); });
  side->addStretch();
  auto* f = new QHBoxLayout(frame);
  f->addWidget(grid_, 1);
  f->addLayout(side);

  QHBoxLayout* buttons = OkCancelRow(this, [this] { Confirm(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);

  lblAssMsg_->setText(owner.AssMessage());
  load();
  resize(760, 420);
}

void frmSynItemDef::buildGrid() {
  grid_->SetHeaders({QString(), QStringLiteral("方向"), QStringLiteral("科目编码"), QStringLiteral("辅助项"),
                     QStringLiteral("自定义项"), QStringLiteral("栏目名称"), QStringLiteral("分析方式"),
                     QStringLiteral("输出内容")});
  grid_->SetColFormat(kColId, 0, EditGrid::ColKind::ReadOnly);
  grid_->SetColFormat(kColDir, 2, EditGrid::ColKind::List);
  grid_->SetColFormat(kColCode, 15, EditGrid::ColKind::Reference);
  grid_->SetColFormat(kColAss, 30, EditGrid::ColKind::Reference);
  grid_->SetColFormat(kColDef, 60, EditGrid::ColKind::Reference);
  grid_->SetColFormat(kColName, kNameWidth, EditGrid::ColKind::Text);
  grid_->SetColFormat(kColWay, 4, EditGrid::ColKind::List);
  grid_->SetColFormat(kColOut, 10, EditGrid::ColKind::List);
  grid_->SetColWidthTwips(kColId, 0);
  grid_->SetColWidthTwips(kColDir, 500);
  for (int c = kColCode; c <= kColOut; ++c) grid_->SetColWidthTwips(c, 1000);
  // Set after the loop, which gives this column the common width of 1000 as well.
  grid_->SetColWidthTwips(kColName, 1800);
  grid_->SetColAlignment(kColDir, Qt::AlignCenter);
  grid_->SetHighlightColor(QColor(255, 255, 254));  // the grid keeps its text dark on it
  grid_->AddLockColor(kLocked);
  // The choices come from the same text functions appendRow writes with, so a stored value always
  // shows as one of the listed ones. Confirm turns the texts back into flags, so a changed text
  // must be changed there too.
  grid_->listFill = [](int, int col) -> QStringList {
    using namespace DlzStore;
    switch (col) {
      case kColDir:
        return {DirectionText(true), DirectionText(false)};
      case kColWay:
        return {WayText(true), WayText(false)};
      case kColOut:
        return {OutFormatText(OutFormat::Amount), OutFormatText(OutFormat::QuantityAmount),
                OutFormatText(OutFormat::ForeignAmount), OutFormatText(OutFormat::QuantityForeign)};
      default:
        return {};
    }
  };
  // The direction list reads whole when it drops down.
  grid_->FitListColumn(kColDir);
  // The text goes by reference: the check may replace what was typed with the form to be stored.
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  // Passing this check is what makes an added row complete: newRow_ is cleared and the group's
  // controls come free again. On a refusal errorCol tells the grid which cell to go to, the name
  // or the account code.
  grid_->rowCheck = [this](int row, int& errorCol) {
    const auto refusal = CheckSynGroupRow(Rows(), row);
    if (!refusal) {
      if (row == newRow_) newRow_ = -1;
      updateGroupControls();
      return true;
    }
    info(refusal->message);
    errorCol = refusal->focus == SynRefusal::Focus::GridName ? int(kColName) : int(kColCode);
    return false;
  };
  // The cast holds because the constructor creates grid_ as a SynItemGrid.
  static_cast<SynItemGrid*>(grid_)->allowEdit = [this](int row) { return editAllowed(row); };
  static_cast<SynItemGrid*>(grid_)->editingChanged = [this] { updateGroupControls(); };
  connect(grid_, &EditGrid::afterEdit, this, [this](int row, int col, bool) { cellEdited(row, col); });
  connect(grid_, &EditGrid::cellReference, this, &frmSynItemDef::reference);
}

void frmSynItemDef::load() {
  // An index outside the groups turns the window into one for a new group, so later code needs to
  // test only the sign of editing_.
  if (editing_ < 0 || editing_ >= int(def_.gGroups.size())) {
    editing_ = -1;
    return;
  }
  const SynGroup& g = def_.gGroups[editing_];
  // Kept as the name that nameEdited puts back when a rename is refused.
  listedName_ = g.cSubName;
  txtGpName_->setText(g.cSubName);
  // The text must have the form of the box's own entries, code, space, name. An account missing
  // from the list is appended, so that the group keeps it instead of taking over whichever entry
  // happens to be current.
  const QString item = g.cCode + QLatin1Char(' ') + env_.GetKmName(g.cCode);
  int at = cboKm_->findText(item);
  if (at < 0) {
    cboKm_->addItem(item);
    at = cboKm_->count() - 1;
  }
  cboKm_->setCurrentIndex(at);
  userItemIndex_ = 0;
  // The stored text is read as a number and the index is shifted by one for 无: "08" is 8, at
  // position 3 of the array, hence index 4. A text matching no item leaves 无 chosen.
  for (int i = 0; i < 6; ++i)
    if (g.cDef.toInt() == kUserItems[i]) userItemIndex_ = i + 1;
  // Must precede the rows below, since lockCells reads this box for each row added.
  cboGpDef_->setCurrentIndex(userItemIndex_);
  chkYe_->setChecked(g.bYe);
  for (const SynSubCol& s : def_.gSubCols)
    if (s.iGroupNum == g.iGroupNum) appendRow(s);
}

int frmSynItemDef::appendRow(const SynSubCol& s) {
  const int row = grid_->AddRow();
  grid_->SetText(row, kColDir, DlzStore::DirectionText(s.bd_c));
  grid_->SetText(row, kColCode, s.cCodes);
  grid_->SetText(row, kColAss, s.cAss_code);
  grid_->SetText(row, kColDef, s.cDef_name);
  grid_->SetText(row, kColName, s.cNames);
  grid_->SetText(row, kColWay, DlzStore::WayText(!s.bDouble));
  grid_->SetText(row, kColOut, DlzStore::OutFormatText(static_cast<DlzStore::OutFormat>(s.Output())));
  // The colours belong to the row's cells, so a new row has no locks until this call.
  lockCells(row);
  return row;
}

// The item cell is read-only without an auxiliary kind, the value cell
// without a user item.
void frmSynItemDef::lockCells(int row) {
  // IsCellLocked goes by this colour, and both the cell edit and the reference choice ask it;
  // repainting a cell for looks alone would change what the user can edit.
  grid_->SetCellColor(row, kColAss, def_.ass == SynAss::None ? kLocked : kWhite);
  grid_->SetCellColor(row, kColDef, cboGpDef_->currentIndex() == 0 ? kLocked : kWhite);
}

void frmSynItemDef::info(const QString& text) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
}

QString frmSynItemDef::AccountCode() const {
  // The box shows code and name parted by a space; the part before the first space is the code, so
  // "1001 Cash" gives "1001".
  return cboKm_->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
}

// The item number is padded to two digits: index 4 is item 8 and gives "08", index 6 gives "10".
// For 无 the result is empty, which reads as 0 where a number is wanted.
QString frmSynItemDef::userItem() const {
  const int i = cboGpDef_->currentIndex();
  return i > 0 && i <= 6 ? QStringLiteral("%1").arg(kUserItems[i - 1], 2, 10, QLatin1Char('0')) : QString();
}

// A copy of the checked cells with the text as it stands in the grid, untrimmed. The index in the
// result equals the grid row, which the checks rely on when they name a row.
std::vector<SynGroupRow> frmSynItemDef::Rows() const {
  std::vector<SynGroupRow> rows;
  for (int r = 0; r < grid_->rowCount(); ++r)
    rows.push_back({grid_->Text(r, kColCode), grid_->Text(r, kColAss), grid_->Text(r, kColDef),
                    grid_->Text(r, kColName)});
  return rows;
}

// The group's own controls wait while a cell is edited or a new row is
// not yet complete.
void frmSynItemDef::updateGroupControls() {
  const bool free = !grid_->IsEditing() && newRow_ < 0;
  for (QWidget* w : {static_cast<QWidget*>(txtGpName_), static_cast<QWidget*>(cboKm_),
                     static_cast<QWidget*>(cboGpDef_), static_cast<QWidget*>(chkYe_)})
    w->setEnabled(free);
}

int frmSynItemDef::endEdit() {
  // A refused result means the cell's text did not pass and the edit goes on; the commands stop
  // there, before they move, remove or read rows.
  const int result = grid_->EndEdit();
  updateGroupControls();
  return result;
}

// ---- what calculated columns use ------------------------------------------------------

bool frmSynItemDef::editAllowed(int row) {
  // A row still being entered is no column of the group yet.
  if (editing_ < 0 || row == newRow_) return true;
  if (!SynColumnInUse(def_, editing_, grid_->Text(row, kColName))) return true;
  info(QStringLiteral("此栏目已经在计算栏中使用,不能修改！"));
  return false;
}

void frmSynItemDef::nameEdited(const QString& text) {
  // The check runs on each keystroke. Text equal to the listed name passes at once; any other text
  // is set back when a calculated column uses the group.
  if (editing_ < 0 || text == listedName_ || !SynGroupInUse(def_, editing_)) return;
  info(QStringLiteral("栏目组已在计算栏中使用，不能修改栏目组名称！"));
  txtGpName_->setText(listedName_);
}

// ---- the grid --------------------------------------------------------------------------------

bool frmSynItemDef::checkCell(int row, int col, QString& text) {
  // Direction, way and output are picked from fixed lists and need no check here.
  if (col < kColCode || col > kColName) return true;
  std::vector<SynGroupRow> rows = Rows();
  // The grid still holds the old text at this point, so the new one is set into a copy of the row
  // and the check sees the row as it would become.
  SynGroupRow cells = rows[row];
  (col == kColCode  ? cells.code
   : col == kColAss ? cells.assCode
   : col == kColDef ? cells.defValue
                    : cells.name) = text;
  try {
    const SynCellOutcome out = CheckSynCell(env_, def_, AccountCode(), CellOf(col), cells);
    if (out.refusal) {
      info(out.refusal->message);
      return false;
    }
    text = out.text;
    // An accepted cell may bring a column name with it, which is written into the name cell of the
    // same row.
    if (out.columnName) grid_->SetText(row, kColName, *out.columnName);
    return true;
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
    return false;
  }
}

// After an accepted account, item or value the cursor goes on to the next
// cell this group lets the user fill, its editor open when it is empty.
void frmSynItemDef::cellEdited(int row, int col) {
  int next = -1;
  const bool hasAss = def_.ass != SynAss::None;
  const bool hasDef = cboGpDef_->currentIndex() > 0;
  // Columns this group does not use are skipped: with a user item but no auxiliary kind, the
  // cursor goes from the account code straight to the value cell.
  if (col == kColCode) next = hasAss ? kColAss : hasDef ? kColDef : kColName;
  if (col == kColAss) next = hasDef ? kColDef : kColName;
  if (col == kColDef) next = kColName;
  if (next < 0) return;
  // The move waits until the grid has finished with the present edit. By then the row may be gone
  // or another cell may be open, so both are tested again; with grid_ as context the call is
  // dropped if the grid no longer exists.
  QTimer::singleShot(0, grid_, [grid = grid_, row, next] {
    if (row >= grid->rowCount() || grid->IsEditing()) return;
    grid->setCurrentCell(row, next);
    if (grid->Text(row, next).isEmpty()) grid->editItem(grid->item(row, next));
  });
}

bool frmSynItemDef::ReferenceChosen(int row, int col, const QString& text) {
  // A value picked in a dialog does not come through the grid's edit, so the rule on columns in
  // use is applied here as well.
  if (!editAllowed(row)) return false;
  return grid_->AcceptText(row, col, text);
}

void frmSynItemDef::reference(int row, int col) {
  if (grid_->IsCellLocked(row, col)) return;
  const QString typed = grid_->Text(row, col);
  // Remains empty when the user cancels, and the cell then keeps its text.
  std::optional<QString> chosen;
  try {
    if (col == kColCode) {
      chosen = ViaRefPara(env_, typed, {}, [this] { basXDll::SetViewPara(env_, nullptr, this); });
    } else if (col == kColAss) {
      chosen = PickAssItem(env_, def_.ass, def_.itemClass, typed, this);
    } else if (col == kColDef) {
      ZdyInfo zdy;
      const int n = userItem().toInt();
      // Only a text item has a list of values to choose from.
      if (n == 0 || !env_.GetZdyInfo(QStringLiteral("define%1").arg(n), zdy) ||
          zdy.DataType != QStringLiteral("文本"))
        return;
      // Declared before the dialog, which holds only a raw pointer to the records; they are thus
      // released after the dialog is gone.
      std::unique_ptr<DbRecordset> values = SynUserValues(env_.Conn(), zdy.Id, typed);
      RstRefDlg dlg;
      dlg.Recordset = values.get();
      dlg.Style = 0;
      dlg.Show(this);
      if (dlg.Selected) chosen = dlg.Value(QStringLiteral("cValue")).toString();
    }
  } catch (const DbError& e) {
    basDLZ::ShowDbError(e, this);
    return;
  }
  if (chosen) ReferenceChosen(row, col, *chosen);
}

// ---- commands ------------------------------------------------------------------------------

void frmSynItemDef::AddItem() {
  if (endEdit() == EditGrid::kRefused) return;
  SynSubCol s;
  // A new row starts with the direction of the group's account; the user can change it in the
  // grid.
  s.bd_c = env_.GetKmAttr(AccountCode(), 7).toBool();
  const int row = appendRow(s);
  // While this is set the account, user item, name and balance controls are disabled, so what the
  // row is checked against cannot change half-way. A passed row check or the row's deletion clears
  // it.
  newRow_ = row;
  updateGroupControls();
  grid_->setCurrentCell(row, kColCode);
  grid_->setFocus();
}

void frmSynItemDef::DeleteItem() {
  if (endEdit() == EditGrid::kRefused) {
    grid_->setFocus();
    return;
  }
  const int row = grid_->currentRow();
  if (grid_->rowCount() == 0 || row < 0) return;
  grid_->selectRow(row);
  if (editing_ >= 0 && SynColumnInUse(def_, editing_, grid_->Text(row, kColName))) {
    info(QStringLiteral("此栏目已经在计算栏中使用,不能删除！"));
    grid_->setCurrentCell(row, kColId);
    return;
  }
  if (ZwMain::AskYesNo(QStringLiteral("确实删除此栏目吗？"), ZwMain::kCaptionInfo, this)) {
    grid_->RemoveRow(row);
    // The index of the incomplete row follows the removal: deleting row 1 moves it from 4 to 3,
    // and deleting row 4 itself clears it. After clearing, -1 is never above row, so the second
    // test does nothing.
    if (newRow_ == row) newRow_ = -1;
    if (newRow_ > row) --newRow_;
    updateGroupControls();
  }
  // The cursor stays at the same position or goes to the new last row: with three rows, deleting
  // row 2 leaves two and selects row 1.
  if (grid_->rowCount() > 0) grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), kColDir);
  grid_->setFocus();
}

void frmSynItemDef::MoveItem(int step) {
  if (endEdit() == EditGrid::kRefused) {
    grid_->setFocus();
    return;
  }
  const int row = grid_->currentRow();
  const int to = row + step;
  // The test on row is needed besides those on the target: with no current row, a step down would
  // give the valid target 0.
  if (row < 0 || to < 0 || to >= grid_->rowCount()) return;
  grid_->SetRowPosition(row, to);
  // The two neighbours change places, so the incomplete row's index changes if it is either of
  // them: moving row 2 to 3 while 3 is the incomplete one makes it 2. This holds for steps of one,
  // as the buttons pass.
  if (newRow_ == row || newRow_ == to) newRow_ = newRow_ == row ? to : row;
  grid_->setCurrentCell(to, kColDir);
  grid_->selectRow(to);
}

void frmSynItemDef::ChooseUserItem(int index) {
  cboGpDef_->setCurrentIndex(index);
  // Going back to 无 would lock the value cells with their text still in them, so it is refused
  // while any row has a value, and the last accepted choice is set again.
  if (index == 0) {
    for (int r = 0; r < grid_->rowCount(); ++r) {
      if (!grid_->Text(r, kColDef).trimmed().isEmpty()) {
        info(QStringLiteral("还有自定义项定义,不能取消自定义项！"));
        cboGpDef_->setCurrentIndex(userItemIndex_);
        return;
      }
    }
  }
  userItemIndex_ = index;
  // The lock depends on the box, so every existing row is repainted after the choice.
  for (int r = 0; r < grid_->rowCount(); ++r) lockCells(r);
}

// Nothing is written to the definition until the cells, the group and all rows have passed; a
// refusal returns false with the window open and the cursor at the cause.
bool frmSynItemDef::Confirm() {
  if (grid_->rowCount() > 0 && endEdit() == EditGrid::kRefused) {
    grid_->setFocus();
    return false;
  }
  // Starting from the existing group keeps whatever fields this window does not show.
  SynGroup g = editing_ >= 0 ? def_.gGroups[editing_] : SynGroup{};
  // The number is the position counted from 1: with two groups present a new one gets 3, and
  // changing the group at index 1 gives 2.
  g.iGroupNum = editing_ >= 0 ? editing_ + 1 : int(def_.gGroups.size()) + 1;
  g.cSubName = txtGpName_->text().trimmed();
  g.cCode = AccountCode();
  g.cDef = userItem();
  g.bYe = chkYe_->isChecked();
  const std::vector<SynGroupRow> rows = Rows();
  if (const auto refusal = CheckSynGroup(def_, g, editing_, rows, env_.GradeLen(0))) {
    info(refusal->message);
    switch (refusal->focus) {
      case SynRefusal::Focus::GroupName:
        txtGpName_->setFocus();
        break;
      case SynRefusal::Focus::GroupAccount:
        cboKm_->setFocus();
        break;
      default:
        // A refusal that names no row leaves the cursor where it is and only puts the focus on the
        // grid.
        if (refusal->row >= 0)
          grid_->setCurrentCell(
              refusal->row, refusal->focus == SynRefusal::Focus::GridName ? int(kColName) : int(kColCode));
        grid_->setFocus();
        break;
    }
    return false;
  }
  std::vector<SynSubCol> subs;
  for (int r = 0; r < int(rows.size()); ++r) {
    SynSubCol s;
    s.iGroupNum = g.iGroupNum;
    // Sub-columns are numbered from 1 in grid order, which is how the moves up and down take
    // effect.
    s.iSubNum = r + 1;
    s.bd_c = grid_->Text(r, kColDir).trimmed() == QStringLiteral("借");
    s.cCodes = rows[r].code.trimmed();
    s.cAss_code = rows[r].assCode.trimmed();
    s.cDef_name = rows[r].defValue.trimmed();
    s.cNames = rows[r].name.trimmed();
    s.is_f = int(DlzStore::OutFormatOf(grid_->Text(r, kColOut)));
    // The two flags are kept opposite; any text other than 金额 makes the column double.
    s.bSingle = grid_->Text(r, kColWay).trimmed() == QStringLiteral("金额");
    s.bDouble = !s.bSingle;
    subs.push_back(s);
  }
  // The group's run of sub-columns is replaced where it stands; the other
  // groups' keep their order.
  auto at = def_.gSubCols.begin();
  if (editing_ >= 0) {
    // The old number is read before the group is overwritten below, since the sub-columns in the
    // list still carry it.
    const int num = def_.gGroups[editing_].iGroupNum;
    at = std::find_if(def_.gSubCols.begin(), def_.gSubCols.end(),
                      [num](const SynSubCol& s) { return s.iGroupNum == num; });
    // The group's sub-columns must stand together, as the run ends at the first one with another
    // number. For numbers 1 1 2 2 3 and group 2, the third and fourth go and the new ones are
    // inserted before the 3. A group without any is given its sub-columns at the end.
    const auto end =
        std::find_if(at, def_.gSubCols.end(), [num](const SynSubCol& s) { return s.iGroupNum != num; });
    // Erasing invalidates the iterators into the removed run, so the insert below must use the one
    // returned here.
    at = def_.gSubCols.erase(at, end);
    def_.gGroups[editing_] = g;
  } else {
    def_.gGroups.push_back(g);
    at = def_.gSubCols.end();
  }
  def_.gSubCols.insert(at, subs.begin(), subs.end());
  // The group just written becomes the selected one, the last if it is new, and the calculated
  // list keeps its current row.
  owner_.ShowLists(editing_ >= 0 ? editing_ : int(def_.gGroups.size()) - 1, owner_.LstCalc()->currentRow());
  accept();
  return true;
}
