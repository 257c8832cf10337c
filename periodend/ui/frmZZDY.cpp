// The custom transfer window: browsing, head changes, line editing through
// the shared grid and saving; leaving a transfer saves its unsaved lines.
#include "periodend/ui/frmZZDY.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "periodend/PeriodendLog.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/ui/TransferPrint.h"
#include "periodend/ui/basZZUi.h"
#include "periodend/ui/frmZZDYDialogs.h"
#include "periodend/ui/frmZZDYGuide.h"

using namespace TransferDef;

namespace {

// Two combo boxes hold the transfers as parallel entries, number in cboXH_ and description in
// cboZY_, and shown_ is the position whose lines stand in the grid. Lines come from the store as
// grid cells through CustomLineCells and go back through CustomLineOf when SaveTransfer gathers
// them. Toolbar and menu commands meet in RunCommand, and a change of selection goes through
// selectPosition. An open edit must be finished before a save reads the grid, and the save must
// come before shown_ moves. guard_ is raised while code changes the boxes, so that their signals
// do not start another move.
const QColor kWhite(Qt::white);
const QString kDebit = QStringLiteral("借");

}  // namespace

frmZZDY::frmZZDY(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("自动转账设置"));
  PubMod1::SetFormIcon(this);
  resize(960, 560);
  // The order matters: loadList at the end reaches setNavigation, which needs actions_ from
  // buildToolbar, and LoadTransfer, which needs the grid, both boxes and lblSign_.
  buildToolbar();
  cboXH_ = new QComboBox(this);
  cboZY_ = new QComboBox(this);
  cboXH_->setObjectName(QStringLiteral("cboXH"));
  cboZY_->setObjectName(QStringLiteral("cboZY"));
  cboZY_->setMinimumWidth(240);
  lblSign_ = new QLabel(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("转账序号"), this));
  head->addWidget(cboXH_);
  head->addWidget(new QLabel(QStringLiteral("转账说明"), this));
  head->addWidget(cboZY_);
  head->addWidget(new QLabel(QStringLiteral("凭证类别"), this));
  head->addWidget(lblSign_);
  head->addStretch();
  buildGrid();
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(toolbar_);
  layout->addLayout(head);
  layout->addWidget(grid_);
  // Either box can pick a transfer, and selectPosition brings the other one along. At this moment
  // the box already shows the new entry while shown_ still names the old one.
  connect(cboXH_, &QComboBox::currentIndexChanged, this, [this](int pos) {
    if (!guard_) selectPosition(pos);
  });
  connect(cboZY_, &QComboBox::currentIndexChanged, this, [this](int pos) {
    if (!guard_) selectPosition(pos);
  });
  loadList();
}

void frmZZDY::buildToolbar() {
  toolbar_ = new QToolBar(this);
  popup_ = new QMenu(QStringLiteral("弹出"), this);
  // The second string of each entry is the key that RunCommand compares and that actions_ is
  // looked up with. A key renamed here must be renamed in RunCommand and setNavigation too;
  // RunCommand does nothing for a key it does not know.
  const std::vector<basZZ::ToolItem> items = {
      {"设置", "PrintSet", "打印设置", nullptr, {}, false},
      {"打印", "Print", "打印", "打印", {}, false},
      {"预览", "Preview", "打印预览", "预览", {}, false},
      {"输出", "Export", "数据输出", "输出", {}, true},
      {"增加", "Add", "增加凭证", "增加凭证", QKeySequence(Qt::Key_F5), false},
      {"保存", "Save", "保存", "保存凭证", QKeySequence(Qt::Key_F6), false},
      {"修改", "EditHead", "修改凭证头", "修改凭证头", {}, false},
      {"删除", "Del", "删除凭证", "删除凭证", {}, false},
      {"放弃", "Undo", "放弃修改", nullptr, {}, true},
      {"插入", "InsFL", "插入凭证分录", nullptr, {}, false},
      {"增行", "AddFL", "增加凭证分录", "增加分录", QKeySequence(Qt::CTRL | Qt::Key_I), false},
      {"删行", "DelFL", "删除凭证分录", "删除分录", QKeySequence(Qt::CTRL | Qt::Key_D), true},
      {"首张", "First", "首张凭证", nullptr, {}, false},
      {"上张", "Prev", "上张凭证", nullptr, {}, false},
      {"下张", "Next", "下张凭证", nullptr, {}, false},
      {"末张", "Last", "末张凭证", nullptr, {}, true},
      {"帮助", "Help", "帮助", "帮助", QKeySequence(Qt::Key_F1), false},
      {"退出", "Exit", "退出", "退出", {}, false},
  };
  actions_ = basZZ::BuildToolbar(toolbar_, popup_, items, [this](const QString& key) { RunCommand(key); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popup_->popup(mapToGlobal(pos)); });
}

void frmZZDY::buildGrid() {
  grid_ = new EditGrid(this);
  grid_->SetHeaders(QStringLiteral("摘要|科目编码|部门|部门编码|个人|个人编码|客户|客户编码|供应商|供应商编码|项目|"
                                   "项目编码|方向|金额公式|外币公式|数量公式")
                        .split(QLatin1Char('|')));
  using K = EditGrid::ColKind;
  // One entry per column, in the order of the header texts and the kCol constants, so a new column
  // has to be added in all of these places. The five code columns have width 0 and are read-only:
  // they carry the code beside the name, and reference() reads the department's to narrow the
  // persons.
  const struct {
    int twips;
    int maxLength;
    K kind;
  } cols[kCustomCols] = {
      {2000, 60, K::Reference}, {1200, 100, K::Reference}, {1000, 60, K::Reference}, {0, 0, K::ReadOnly},
      {1000, 60, K::Reference}, {0, 0, K::ReadOnly},       {1000, 60, K::Reference}, {0, 0, K::ReadOnly},
      {1000, 60, K::Reference}, {0, 0, K::ReadOnly},       {1000, 60, K::Reference}, {0, 0, K::ReadOnly},
      {600, 10, K::List},       {3000, 255, K::Reference}, {3000, 255, K::Reference}, {3000, 255, K::Reference},
  };
  for (int c = 0; c < kCustomCols; ++c) {
    grid_->SetColFormat(c, cols[c].maxLength, cols[c].kind);
    grid_->SetColWidthTwips(c, cols[c].twips);
  }
  grid_->SetColAlignment(kColDir, Qt::AlignCenter);
  grid_->listFill = [](int, int) { return QStringList{QStringLiteral("借"), QStringLiteral("贷")}; };
  // checkCell and checkRow return false to refuse. checkCell may also rewrite the entered text
  // through its reference, and checkRow names the offending column.
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  grid_->rowCheck = [this](int row, int& errorCol) { return checkRow(row, errorCol); };
  // Opening a cell already counts as unsaved, even if its text ends up the same, so leaving the
  // transfer afterwards runs a save with its checks.
  connect(grid_, &EditGrid::editStarted, this, [this] { unsaved_ = true; });
  connect(grid_, &EditGrid::afterEdit, this, [this](int, int, bool changed) {
    if (changed) unsaved_ = true;
  });
  // A new line repeats the digest of the last line, or takes the transfer's description when the
  // grid is empty. Without any transfer in the list there is nothing the line could belong to.
  connect(grid_, &EditGrid::newRowRequest, this, [this] {
    if (cboXH_->count() == 0) return;
    appendLine(grid_->rowCount() > 0 ? grid_->Text(grid_->rowCount() - 1, kColDigest) : cboZY_->currentText());
    unsaved_ = true;
  });
  connect(grid_, &EditGrid::cellReference, this, &frmZZDY::reference);
  connect(grid_, &EditGrid::contextRequested, this, [this](const QPoint& pos) { popup_->popup(pos); });
}

// ---- list and lines ------------------------------------------------------------------

void frmZZDY::loadList() {
  // clear() and addItem() change the current index and so emit currentIndexChanged; without the
  // guard the half-filled lists would start selectPosition.
  guard_ = true;
  cboXH_->clear();
  cboZY_->clear();
  try {
    for (const CustomHead& h : ListCustom(env_.Conn())) {
      cboXH_->addItem(h.tranId);
      cboZY_->addItem(h.text);
    }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
  }
  guard_ = false;
  // With -1 no transfer is shown: ShownHead then answers an empty head, and setNavigation turns
  // the four movement commands off when the list is empty.
  shown_ = -1;
  if (cboXH_->count() > 0) {
    shown_ = 0;
    guard_ = true;
    cboXH_->setCurrentIndex(0);
    cboZY_->setCurrentIndex(0);
    guard_ = false;
    LoadTransfer();
  }
  setNavigation();
  unsaved_ = false;
}

// With three transfers, position 1 enables all four commands, position 0 leaves Next and Last,
// position 2 leaves First and Prev. It must run again after each change of shown_ or of the number
// of entries. Indexing actions_ with an unknown key would give a null pointer, so the keys have to
// match buildToolbar's.
void frmZZDY::setNavigation() {
  const int n = cboXH_->count();
  const int pos = shown_;
  actions_["First"]->setEnabled(n > 0 && pos > 0);
  actions_["Prev"]->setEnabled(n > 0 && pos > 0);
  actions_["Next"]->setEnabled(n > 0 && pos < n - 1);
  actions_["Last"]->setEnabled(n > 0 && pos < n - 1);
}

// Works from cboXH_'s current text, not from shown_, so callers set the box first. It does not
// touch unsaved_; that is left to the caller.
void frmZZDY::LoadTransfer() {
  grid_->Clear();
  const QString id = cboXH_->currentText();
  if (id.isEmpty()) return;
  WaitCursor wait;
  try {
    const std::vector<CustomLine> lines = ReadCustomLines(env_.Conn(), id);
    grid_->setUpdatesEnabled(false);
    if (!lines.empty()) {
      // The voucher type is kept with the stored lines, so it is read from the line numbered 1; a
      // transfer without stored lines has no such row and the query is skipped. GetPzlbInfo then
      // supplies the name for the label.
      sign_ = env_.Conn()
                  .Scalar(QStringLiteral("SELECT cSign FROM GL_bautotran WHERE iType = ? AND ctran_id = ? AND inid = 1"),
                          {int(kCustom), id})
                  .toString();
      LedgerEnv::PzlbInfo pz;
      env_.GetPzlbInfo(sign_, pz);
      lblSign_->setText(pz.TypeName);
    }
    for (const CustomLine& l : lines) {
      const int row = grid_->AddItem(CustomLineCells(env_, l));
      for (int c : {kColDeptCode, kColPersonCode, kColCusCode, kColSupCode, kColItemCode})
        grid_->SetCellColor(row, c, kWhite);
    }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    // The busy cursor ends before the message box opens, since the box waits for the user.
    wait.End();
    basZZ::TransferError(e.Text(), this);
  }
  // Stands after the catch so that the grid paints again even when a read failed midway.
  grid_->setUpdatesEnabled(true);
}

std::vector<CustomLine> frmZZDY::GridLines() const {
  std::vector<CustomLine> lines;
  for (int r = 0; r < grid_->rowCount(); ++r) lines.push_back(CustomLineOf(env_, rowCells(r)));
  return lines;
}

// Takes number and description at shown_, not at the boxes' current index: when the user picks
// another entry, the boxes have already moved on while the save still concerns the transfer being
// left. A position outside the list gives an empty head.
CustomHead frmZZDY::ShownHead() const {
  CustomHead h;
  if (shown_ < 0 || shown_ >= cboXH_->count()) return h;
  h.tranId = cboXH_->itemText(shown_);
  h.text = cboZY_->itemText(shown_);
  h.sign = sign_;
  h.signName = lblSign_->text();
  return h;
}

// The lines are checked as a whole before anything is written, and the number is put into its
// stored form just before the store call. The first argument only matters for which neighbour is
// shown when an empty transfer disappears.
bool frmZZDY::SaveTransfer(bool sos) {
  const std::vector<CustomLine> lines = GridLines();
  const QString refusal = CheckCustomTransfer(lines);
  if (!refusal.isEmpty()) {
    basZZ::TransferError(refusal, this);
    return false;
  }
  CustomHead head = ShownHead();
  head.tranId = FormatTranId(head.tranId);
  try {
    SaveCustom(env_.Conn(), head, lines);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text() + QLatin1Char('\n') + QStringLiteral("系统将自动回滚"), this);
    return false;
  }
  // Cleared once the store has succeeded; after a refusal or a database error the flag stays set,
  // so the next move or close tries again.
  unsaved_ = false;
  if (lines.empty() && shown_ >= 0) {
    // Without lines the transfer is gone from the lists as well.
    const int gone = shown_;
    guard_ = true;
    cboXH_->removeItem(gone);
    cboZY_->removeItem(gone);
    guard_ = false;
    shown_ = -1;
    if (cboXH_->count() > 0) {
      // Chooses the neighbour in the shortened list. With four transfers and position 2 gone, the
      // normal case shows 1, while `sos` keeps 2, the entry that moved up. With position 3 gone,
      // `sos` gives 3, which the next line limits to 2, the last one left.
      int next = gone == 0 ? 0 : (sos ? gone : gone - 1);
      next = std::min(next, int(cboXH_->count()) - 1);
      shown_ = next;
      guard_ = true;
      cboXH_->setCurrentIndex(next);
      cboZY_->setCurrentIndex(next);
      guard_ = false;
      LoadTransfer();
    } else {
      // The last transfer is gone, so the voucher type must go as well, or it would stay on
      // display for no transfer.
      grid_->Clear();
      sign_.clear();
      lblSign_->clear();
    }
    setNavigation();
  }
  return true;
}

// Any result other than kRefused lets the caller go on. Callers run this before they read or save
// the grid, so that text still in the editor is either taken over or refused first.
bool frmZZDY::finishEdit() { return grid_->EndEdit() != EditGrid::kRefused; }

// Answers true when there is nothing to save, so callers can treat false as "stay here": the save
// was refused or failed and the user has been told.
bool frmZZDY::saveFirst(bool sos) {
  if (!unsaved_) return true;
  return SaveTransfer(sos);
}

bool frmZZDY::selectPosition(int pos, bool sos) {
  // A pick by the user has moved one box before this method runs. On refusal both boxes go back to
  // shown_, under the guard so that this does not count as a new move.
  auto restore = [this] {
    guard_ = true;
    cboXH_->setCurrentIndex(shown_);
    cboZY_->setCurrentIndex(shown_);
    guard_ = false;
  };
  // Also covers an empty list: First asks for 0 and Last for count - 1, which is -1, and both end
  // here.
  if (pos < 0 || pos >= cboXH_->count()) {
    restore();
    return false;
  }
  if (!finishEdit()) {
    restore();
    return false;
  }
  if (unsaved_ && pos != shown_) {
    // The number is remembered because positions can shift during the save. Showing 1 and wanting
    // 3, if the save removes the emptied transfer 1, the wanted one now stands at 2 and findText
    // returns that.
    const QString wanted = cboXH_->itemText(pos);
    if (!SaveTransfer(sos)) {
      restore();
      return false;
    }
    // The save may have removed the shown transfer: find the wanted one again.
    pos = cboXH_->findText(wanted);
    if (pos < 0) return true;
  }
  // From here the move is final: shown_ is set first, then both boxes, then the lines are loaded,
  // because LoadTransfer reads the number from the box.
  shown_ = pos;
  guard_ = true;
  cboXH_->setCurrentIndex(pos);
  cboZY_->setCurrentIndex(pos);
  guard_ = false;
  LoadTransfer();
  setNavigation();
  return true;
}

// Adds a line with the given digest and debit as its direction, the other cells empty. `at` is the
// row to insert at, and the default -1 appends. The row returned is where the line landed; the
// callers set unsaved_ themselves.
int frmZZDY::appendLine(const QString& digest, int at) {
  QStringList cells;
  for (int c = 0; c < kCustomCols; ++c) cells << QString();
  cells[kColDigest] = digest;
  cells[kColDir] = kDebit;
  const int row = grid_->AddItem(cells, at);
  for (int c : {kColDeptCode, kColPersonCode, kColCusCode, kColSupCode, kColItemCode})
    grid_->SetCellColor(row, c, kWhite);
  return row;
}

QStringList frmZZDY::rowCells(int row) const { return grid_->RowTexts(row); }

// value() gives an empty string past the end of the list, so a short list blanks the remaining
// columns instead of failing.
void frmZZDY::setRowCells(int row, const QStringList& cells) {
  for (int c = 0; c < kCustomCols; ++c) grid_->SetText(row, c, cells.value(c));
}

// ---- checks ------------------------------------------------------------------------------

bool frmZZDY::checkCell(int row, int col, QString& text) {
  // A working copy of the row: the check may change other cells that depend on the one entered,
  // and nothing reaches the grid unless the entry is accepted.
  QStringList cells = rowCells(row);
  QString message;
  try {
    // A parent account passes here: leaving the line offers its leaves.
    message = CheckCustomCell(env_, cells, col, text, true);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    // A failed database read counts as a refusal, so an entry that could not be verified is not
    // taken.
    message = e.Text();
  }
  if (!message.isEmpty()) {
    basZZ::TransferError(message, this);
    return false;
  }
  // Carries the cells changed by the check back into the grid. The edited column is left out
  // because its text returns through `text`.
  for (int c = 0; c < kCustomCols; ++c)
    if (c != col && cells[c] != grid_->Text(row, c)) grid_->SetText(row, c, cells[c]);
  return true;
}

// Three outcomes: a message refuses the line and points at the column, no leaves accepts it as it
// is, and leaves mean the line names a parent account that must be replaced by chosen accounts
// below it.
bool frmZZDY::checkRow(int row, int& errorCol) {
  LineVerdict v;
  try {
    v = CheckCustomLine(env_, rowCells(row));
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    v.message = e.Text();
  }
  if (!v.message.isEmpty()) {
    basZZ::TransferError(v.message, this);
    errorCol = v.column;
    return false;
  }
  if (v.leaves.isEmpty()) return true;
  QStringList chosen;
  if (chooseLeaves) {
    chosen = chooseLeaves(v.leaves);
  } else {
    frmZZDYkmsel dlg(v.leaves, this);
    if (dlg.exec() == QDialog::Accepted) chosen = dlg.Chosen();
  }
  // Nothing chosen means cancelled; the line is refused at the account column, because a parent
  // account may not stay in it.
  if (chosen.isEmpty()) {
    errorCol = kColCode;
    return false;
  }
  // The first expanded line replaces the current row and the others are inserted right below it in
  // order: row 4 with three chosen accounts fills rows 4, 5 and 6. `chosen` is not empty here, and
  // lines[0] relies on at least one line coming back.
  const std::vector<QStringList> lines = ExpandCustomLine(env_, rowCells(row), chosen);
  setRowCells(row, lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    const int at = row + int(i);
    grid_->AddItem(lines[i], at);
    for (int c : {kColDeptCode, kColPersonCode, kColCusCode, kColSupCode, kColItemCode})
      grid_->SetCellColor(at, c, kWhite);
  }
  unsaved_ = true;
  return true;
}

void frmZZDY::reference(int row, int col) {
  // The reference windows answer through this one shared object in env_. It is emptied first so
  // that an earlier answer cannot be taken for the current one.
  ViewPara& ref = env_.RefPara();
  ref = ViewPara{};
  QString result;
  // Opens an archive with the cell's present text and takes its answer from Viewreturn4 for
  // customers and vendors and from Viewreturn2 for departments and persons. When the window is
  // cancelled, result stays empty.
  auto archive = [&](int kind, int resultIndex, const QString& dept = {}) {
    if (basZZ::ShowEntRef(this, env_, kind, grid_->Text(row, col), dept))
      result = resultIndex == 4 ? ref.Viewreturn4 : ref.Viewreturn2;
  };

  switch (col) {
    case kColDigest:
      if (CallCyPzZy::CallCyZy(this, env_.Conn(), ref) && ref.IsReturn) result = ref.Viewreturn2;
      break;
    case kColCode:
      result = basZZ::ShowKmRef(this, env_, grid_->Text(row, col));
      break;
    case kColDept:
      archive(EntRefDlg::kDepartment, 2);
      break;
    case kColPerson: {
      // With a department on the line, the list offers that department's persons, selected by the
      // hidden code column; without one it offers persons of any department.
      const QString dept = grid_->Text(row, kColDept).trimmed();
      if (dept.isEmpty())
        archive(EntRefDlg::kPerson, 2);
      else
        archive(EntRefDlg::kPersonOfDept, 2, grid_->Text(row, kColDeptCode));
      break;
    }
    case kColCus:
      archive(EntRefDlg::kCustomer, 4);
      break;
    case kColSup:
      archive(EntRefDlg::kVendor, 4);
      break;
    case kColItem: {
      if (grid_->Text(row, kColCode).trimmed().isEmpty()) {
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先输入科目"), QStringLiteral("转账"), this);
        return;
      }
      // The account decides which item class is offered, so it has to be resolved first. An
      // account without an item class has no items to choose, and the command ends without a
      // message.
      KmInfo km;
      env_.GetKmInfo(env_.FindKm(grid_->Text(row, kColCode).trimmed(), 2), km);
      if (km.ItemClass.isEmpty()) return;
      if (basZZ::ShowXmRef(this, env_, km.ItemClass, grid_->Text(row, col))) result = ref.Viewreturn2;
      break;
    }
    case kColFormula:
    case kColFormulaF:
    case kColFormulaS: {
      // The wizard takes the cell over: an empty formula being typed is
      // not refused as an entry on its way out, under the wizard.
      grid_->DropEdit();
      frmZZDYGuide1 wizard(env_, this, rowCells(row));
      if (wizard.exec() == QDialog::Accepted) {
        result = wizard.Formula();
        // Fills the shared answer as a reference window would, so that the formula looks like any
        // other returned reference.
        ref.IsReturn = true;
        ref.Viewreturn1 = result;
      }
      break;
    }
    default:
      return;
  }
  // An empty result means cancelled or nothing chosen; the cell keeps what it had.
  if (result.isEmpty()) return;
  // The chosen text is checked as if typed.
  if (grid_->AcceptText(row, col, result)) unsaved_ = true;
}

// ---- commands ------------------------------------------------------------------------------

void frmZZDY::RunCommand(const QString& key) {
  // Most commands that work on the shown transfer need one, so this check stands in front of them.
  const bool any = cboXH_->count() > 0;
  if (key == QLatin1String("PrintSet")) {
    printDefinition(1);
  } else if (key == QLatin1String("Print") || key == QLatin1String("Preview") || key == QLatin1String("Export")) {
    // Printing and output first bring the store up to date; if the edit or the save is refused,
    // nothing is printed. Changing the print settings above does not need this.
    if (!finishEdit() || !saveFirst()) return;
    printDefinition(key == QLatin1String("Print") ? 3 : key == QLatin1String("Preview") ? 2 : 4);
  } else if (key == QLatin1String("Add")) {
    // cmdAdd clears the grid, so the lines of the present transfer must be saved before it.
    if (!finishEdit() || !saveFirst()) return;
    cmdAdd();
  } else if (key == QLatin1String("Save")) {
    if (!any || !finishEdit()) return;
    if (unsaved_) SaveTransfer();
  } else if (key == QLatin1String("EditHead")) {
    if (!any || !finishEdit()) return;
    cmdEditHead();
  } else if (key == QLatin1String("Del")) {
    if (any) cmdDel();
  } else if (key == QLatin1String("Undo")) {
    // The edit is deliberately not finished here, since finishing could refuse it; the stored
    // lines simply replace what the grid holds.
    if (!any || !unsaved_) return;
    LoadTransfer();
    unsaved_ = false;
  } else if (key == QLatin1String("InsFL")) {
    if (!any || !finishEdit()) return;
    cmdInsFL();
  } else if (key == QLatin1String("AddFL")) {
    if (!any || !finishEdit()) return;
    appendLine(grid_->rowCount() > 0 ? grid_->Text(grid_->rowCount() - 1, kColDigest) : cboZY_->currentText());
    unsaved_ = true;
  } else if (key == QLatin1String("DelFL")) {
    if (any && grid_->currentRow() >= 0) cmdDelFL();
  } else if (key == QLatin1String("First")) {
    selectPosition(0);
  } else if (key == QLatin1String("Prev")) {
    // Passes `sos` for the save that may come first. The limits are tested here as well as in
    // setNavigation, because RunCommand can be called without going through a button.
    if (shown_ > 0) selectPosition(shown_ - 1, true);
  } else if (key == QLatin1String("Next")) {
    if (shown_ < cboXH_->count() - 1) selectPosition(shown_ + 1);
  } else if (key == QLatin1String("Last")) {
    selectPosition(cboXH_->count() - 1);
  } else if (key == QLatin1String("Help")) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html")));
  } else if (key == QLatin1String("Exit")) {
    // close() on a visible QDialog ends in reject(), so leaving this way finishes the edit and
    // saves like Escape does.
    close();
  }
}

std::unique_ptr<frmZZDYInp> frmZZDY::headDialog(bool add, const QStringList& numbers, const CustomHead& head) {
  // The dialog lists the voucher types as it opens: a failing read is
  // reported here and the command ends, the transfers as they were.
  try {
    return std::make_unique<frmZZDYInp>(env_, add, numbers, shown_, head.tranId, head.text, head.sign, this);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
    return nullptr;
  }
}

// The numbers go to the dialog in box order, so that positions there mean the same as shown_ here.
// Nothing is written yet: the new transfer exists in the boxes and the grid until SaveTransfer
// stores head and lines together.
void frmZZDY::cmdAdd() {
  QStringList numbers;
  for (int i = 0; i < cboXH_->count(); ++i) numbers << cboXH_->itemText(i);
  std::unique_ptr<frmZZDYInp> made = headDialog(true, numbers, {});
  if (!made) return;
  frmZZDYInp& dlg = *made;
  const bool ok = runHeadDialog ? runHeadDialog(dlg) : dlg.exec() == QDialog::Accepted;
  if (!ok) return;
  // The new entry goes to the end of both boxes, whatever its number. Under the guard the index
  // change does not call selectPosition, which would load stored lines over the new one.
  guard_ = true;
  cboXH_->addItem(dlg.Number());
  cboZY_->addItem(dlg.Text());
  cboXH_->setCurrentIndex(cboXH_->count() - 1);
  cboZY_->setCurrentIndex(cboZY_->count() - 1);
  guard_ = false;
  shown_ = cboXH_->count() - 1;
  sign_ = dlg.Sign();
  lblSign_->setText(dlg.SignName());
  grid_->Clear();
  appendLine(dlg.Text());
  // Set so that leaving the new transfer saves it.
  unsaved_ = true;
  setNavigation();
}

// The dialog has already written the changed head when it answers OK, so what follows only brings
// boxes, sign_ and label into line. unsaved_ is left alone: pending line changes still need
// saving, and ShownHead now gives them the new number.
void frmZZDY::cmdEditHead() {
  QStringList numbers;
  for (int i = 0; i < cboXH_->count(); ++i) numbers << cboXH_->itemText(i);
  const CustomHead head = ShownHead();
  std::unique_ptr<frmZZDYInp> made = headDialog(false, numbers, head);
  if (!made) return;
  frmZZDYInp& dlg = *made;
  const bool ok = runHeadDialog ? runHeadDialog(dlg) : dlg.exec() == QDialog::Accepted;
  if (!ok) return;
  guard_ = true;
  cboXH_->setItemText(shown_, dlg.Number());
  cboZY_->setItemText(shown_, dlg.Text());
  guard_ = false;
  sign_ = dlg.Sign();
  lblSign_->setText(dlg.SignName());
}

// Asks first, then deletes in the store, and touches boxes and grid only after that succeeded; a
// database error leaves the window as it was.
void frmZZDY::cmdDel() {
  if (!ZwMain::AskYesNo(QStringLiteral("确实想删除该凭证？"), QStringLiteral("转账"), this)) return;
  try {
    DeleteCustom(env_.Conn(), FormatTranId(cboXH_->itemText(shown_)));
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
    return;
  }
  const int gone = shown_;
  guard_ = true;
  cboXH_->removeItem(gone);
  cboZY_->removeItem(gone);
  guard_ = false;
  // Pending line changes belonged to the deleted transfer and are dropped with it; otherwise the
  // next move would try to save them.
  unsaved_ = false;
  grid_->Clear();
  shown_ = -1;
  if (cboXH_->count() == 0) {
    sign_.clear();
    lblSign_->clear();
  } else {
    // Shows the transfer before the deleted one: position 3 gone shows 2, and position 0 gone
    // shows the new 0.
    shown_ = std::max(0, gone - 1);
    guard_ = true;
    cboXH_->setCurrentIndex(shown_);
    cboZY_->setCurrentIndex(shown_);
    guard_ = false;
    LoadTransfer();
  }
  setNavigation();
}

// Inserts above the current line and copies its digest; without a current line it appends one with
// the transfer's description. The cursor goes to the row appendLine returns.
void frmZZDY::cmdInsFL() {
  const int row = grid_->currentRow();
  int at;
  if (row >= 0 && row < grid_->rowCount())
    at = appendLine(grid_->Text(row, kColDigest), row);
  else
    at = appendLine(cboZY_->currentText());
  grid_->setCurrentCell(at, kColDigest);
  grid_->setFocus();
  unsaved_ = true;
}

void frmZZDY::cmdDelFL() {
  const int row = grid_->currentRow();
  QString code;
  // Mode 0 means cancelled and leaves the grid untouched.
  int mode = 0;
  if (chooseDeleteMode) {
    mode = chooseDeleteMode(code);
  } else {
    frmSCFS dlg(env_, this);
    if (dlg.exec() == QDialog::Accepted) {
      mode = dlg.ByAccount() ? 2 : 1;
      code = dlg.Code();
    }
  }
  if (mode == 1) {
    grid_->RemoveRow(row);
    unsaved_ = true;
  } else if (mode == 2) {
    // Runs from the bottom up because removing a row shifts those below it. The match is by
    // prefix, so 1002 also removes lines on 100201. The code must not be empty, since every text
    // starts with an empty one; frmSCFS sees to that before it closes.
    for (int r = grid_->rowCount() - 1; r >= 0; --r) {
      if (grid_->Text(r, kColCode).trimmed().startsWith(code)) {
        grid_->RemoveRow(r);
        unsaved_ = true;
      }
    }
  }
}

// Prints from the grid and the labels, not from the store. `action` is 1 for settings, 2 preview,
// 3 print and 4 output, as RunCommand passes it.
void frmZZDY::printDefinition(int action) {
  TransferPrint::Document doc;
  doc.kind = TransferPrint::kCustom;
  doc.headerTexts = {QStringLiteral("自定义转账"),
                     QStringLiteral("转账序号：") + cboXH_->currentText() + QStringLiteral("  转账说明：") +
                         cboZY_->currentText(),
                     QStringLiteral("凭证类别：") + lblSign_->text()};
  TransferPrint::PrintZZ(env_, doc, *grid_, action, this);
}

// ---- closing ----------------------------------------------------------------------------------

void frmZZDY::reject() {
  if (!finishEdit() || !saveFirst()) return;
  QDialog::reject();
}
