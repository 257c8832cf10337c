// The opening balance window; see frmQc.h.
#include "opening/ui/frmQc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "opening/QcDirection.h"
#include "opening/QcMod.h"
#include "opening/QcPrint.h"
#include "opening/ui/QcDetailWindows.h"
#include "opening/ui/QcDialogs.h"
#include "opening/ui/QcUi.h"
#include "opening/ui/frmQCDZ.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/AccountFind.h"
#include "posting/ui/PostingPrint.h"
#include "posting/ui/frmSSPHb.h"
#include "printctl/MemoryPrintGrid.h"

namespace {

// Shows the opening balances in a grid and lets them be edited cell by cell under account locks.
// LoadCode fills rows and the grid together, so a grid row number is also an index into rows, and
// the other methods rely on that. An edit passes through QcDelegate: BeginEdit checks the cell and
// takes the locks, CommitCell stores the text and has the figures read back, and EndEdit frees the
// locks. ViewAmend, worked out in the constructor, separates editing from browsing. The clearing
// and detail windows report whether they changed something, and LoadCode then reads everything
// again.
const QString kLockFunction = QStringLiteral("GL010301");
const QColor kNonLeaf(255, 251, 240);
const QColor kAuxiliary(128, 255, 255);
// One step of red apart from kAuxiliary: the two look alike on screen, yet the cell's background
// value still differs between an editable and a closed auxiliary cell.
const QColor kAuxiliaryOpen(127, 255, 255);

// The grid's editor: a number box; the window decides whether an edit may
// begin, checks and stores the text, and lets the locks go at its end.
class QcDelegate : public QStyledItemDelegate {
 public:
  explicit QcDelegate(frmQc* window) : QStyledItemDelegate(window), window_(window) {}
  // BeginEdit does more than test: when it returns true the locks are held. A null editor tells
  // the view not to start editing, and in that case no lock is left behind.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    if (!window_->BeginEdit(index.row(), index.column())) return nullptr;
    auto* box = new QLineEdit(parent);
    box->setMaxLength(17);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
  }
  // The cell shows grouped digits, so 1,234.50 is offered for editing as 1234.50.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data().toString().remove(QLatin1Char(',')));
  }
  // The model is not written here. CommitCell stores the text and the cell is then filled from the
  // database, so a refused text does not reach the grid.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    window_->CommitCell(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
  }
  // The view destroys the editor after a commit and after a cancel alike, which makes this the one
  // place where both ways of ending an edit free the locks.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::destroyEditor(editor, index);
    window_->EndEdit();
  }

 private:
  frmQc* window_;
};

// Zero becomes an empty text. BeginEdit and CommitCell depend on this: they look at whether a
// cell's text is empty to tell whether a figure has been entered.
QString ValueText(Money v, int decimals) { return v.IsZero() ? QString() : v.Format(decimals, true); }

}  // namespace

// The order of the steps matters. The layout and ViewAmend must be known before the toolbar and
// the grid are set up, and LoadCode comes after buildGrid because it writes into the columns and
// into status_.
frmQc::frmQc(LedgerEnv& env, bool editTask, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("期初余额录入"));
  layout = Qc::LayoutOf(env_);
  // Posted vouchers make the openings read-only.
  ViewAmend = editTask && Qc::PostedLineCount(env_.Conn()) == 0;
  ChinEngl = env_.Language() == 1;
  QVBoxLayout* root = nullptr;
  QToolBar* bar = QcUi::TopToolBar(this, root);
  const auto add = [bar](const QString& caption, const QString& tip, const std::function<void()>& slot) {
    return QcUi::AddTool(bar, caption, tip, slot);
  };
  add(QStringLiteral("设置"), QStringLiteral("打印设置"), [this] { PageSetup(); });
  actPrint = add(QStringLiteral("打印"), QStringLiteral("打印"), [this] { PrintQc(1); });
  add(QStringLiteral("预览"), QStringLiteral("打印预览"), [this] { PrintQc(2); });
  add(QStringLiteral("输出"), QStringLiteral("数据输出"), [this] { PrintQc(3); });
  bar->addSeparator();
  actDirect = add(QStringLiteral("方向"), QStringLiteral("调整余额方向"), [this] { ChangeDir(); });
  actDirect->setEnabled(ViewAmend);
  add(QStringLiteral("试算"), QStringLiteral("试算平衡"), [this] { ShowBalance(); });
  add(QStringLiteral("查找"), QStringLiteral("查找"), [this] { FindAccount(); });
  // The reconciliation only reads the openings, so it runs in browse mode too.
  actCheck = add(QStringLiteral("对账"), QStringLiteral("对账"), [this] { ShowQcDz(); });
  add(QStringLiteral("刷新"), QStringLiteral("刷新"), [this] { Refresh(); });
  actClear = add(QStringLiteral("清零"), QStringLiteral("期初余额清零"), [this] { ClearAccount(); });
  bar->addSeparator();
  add(QStringLiteral("退出"), QStringLiteral("退出"), [this] { close(); });
  // The three kinds of row by the back colour of their balances.
  QcUi::AddLegend(bar, {{QStringLiteral("末级科目"), Qt::white},
                        {QStringLiteral("非末级科目"), kNonLeaf},
                        {QStringLiteral("辅助科目"), kAuxiliary}});
  if (!ViewAmend) {
    QcUi::AddBrowseSign(bar);
  }
  grdMain = new QTableWidget(this);
  grdMain->setItemDelegate(new QcDelegate(this));
  grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMain->setEditTriggers(ViewAmend ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
  grdMain->verticalHeader()->hide();
  grdMain->setContextMenuPolicy(Qt::CustomContextMenu);
  root->addWidget(grdMain, 1);
  auto* status = new QStatusBar(this);
  status_ = new QLabel(status);
  status->addWidget(status_);
  root->addWidget(status);
  // Connected in browse mode too, so the details behind a balance can be looked at there;
  // openDetail passes ViewAmend on to them.
  connect(grdMain, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { openDetail(r, c); });
  connect(grdMain, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
    QMenu menu(this);
    // The menu reuses the toolbar's own actions, so an action disabled there is disabled here.
    // Separators and the embedded legend and sign have no text and are left out.
    for (QAction* a : bar->actions())
      if (!a->text().isEmpty()) menu.addAction(a);
    menu.exec(grdMain->viewport()->mapToGlobal(at));
  });
  buildGrid();
  LoadCode();
  resize(900, 560);
}

// Covers ways out that send no close event, such as Escape, which QDialog turns into a reject.
frmQc::~frmQc() { releaseLocks(); }

void frmQc::ShowQcDz() {
  frmQCDZ check(env_, this);
  check.exec();
}

void frmQc::buildGrid() {
  grdMain->setColumnCount(7);
  grdMain->setHorizontalHeaderLabels({ShowName ? QStringLiteral("科目名称") : QStringLiteral("科目编码"),
                                      QStringLiteral("方向"), QStringLiteral("币别/计量"), QStringLiteral("年初余额"),
                                      QStringLiteral("累计借方"), QStringLiteral("累计贷方"), QStringLiteral("期初余额")});
  // Widths in pixels for the twips of the layout (15 twips a pixel).
  const bool later = layout.HasFirstMon();
  // Without HasFirstMon columns 3 to 5 get width 0 and are hidden below, and the first and last
  // columns take more room. Column 1 is raised from 18 to 36 pixels.
  const int widths[7] = {later ? 170 : 303, 18, 64, later ? 92 : 0, later ? 92 : 0, later ? 92 : 0, later ? 92 : 178};
  for (int c = 0; c < 7; ++c) {
    grdMain->setColumnWidth(c, std::max(widths[c], c == 1 ? 36 : widths[c]));
    grdMain->setColumnHidden(c, widths[c] == 0);
  }
}

// Names are indented by two spaces for each grade below the first, so a grade 3 account gets 4
// spaces. ChinEngl true selects name, false engName.
QString frmQc::accountText(const Qc::GridRow& r) const {
  if (!ShowName) return r.code;
  return QString(2 * (r.grade - 1), QLatin1Char(' ')) + (ChinEngl ? r.name : r.engName);
}

// Rebuilds rows and all cells from the database and puts the cursor back at the top; callers that
// want to keep their place call GoToAccount afterwards. Returns false when the read failed. Locks
// go first, since the row they were taken for is about to be replaced.
bool frmQc::LoadCode() {
  releaseLocks();
  // The openings belong to the period before the current one: with currentPeriod 4 the text of
  // period 3 is used, its first four characters as the year and its last two as the month.
  status_->setText(QStringLiteral("期初：") + env_.Periods().MonthText(layout.currentPeriod - 1).left(4) +
                   QStringLiteral("年") + env_.Periods().MonthText(layout.currentPeriod - 1).right(2) +
                   QStringLiteral("月"));
  QList<Qc::GridRow> loaded;
  try {
    loaded = Qc::LoadRows(env_, layout);
  } catch (const DbError& e) {
    // The grid keeps what it showed; the user is told why it was not read.
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("期初余额读取失败：") + e.Text(), ZwMain::kCaptionInfo, this);
    return false;
  }
  // Assigned only after the read has succeeded, so rows and the grid still agree when it fails.
  rows = loaded;
  grdMain->setUpdatesEnabled(false);
  grdMain->clearContents();
  grdMain->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    const Qc::GridRow& r = rows[i];
    // An account can take up several rows. Only its Amount row carries the code or name; the
    // others show their unit in column 2 instead.
    const bool account = r.rowKind == Qc::RowKind::Amount;
    auto* name = new QTableWidgetItem(account ? accountText(r) : QString());
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    grdMain->setItem(i, 0, name);
    auto* dir = new QTableWidgetItem(Qc::NormalDirText(r.bProperty, env_.Language()));
    dir->setTextAlignment(Qt::AlignCenter);
    dir->setFlags(dir->flags() & ~Qt::ItemIsEditable);
    grdMain->setItem(i, 1, dir);
    auto* unit = new QTableWidgetItem(account ? QString() : r.unit);
    unit->setTextAlignment(Qt::AlignCenter);
    unit->setFlags(unit->flags() & ~Qt::ItemIsEditable);
    grdMain->setItem(i, 2, unit);
    for (int c = 3; c <= 6; ++c) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      QColor back;
      // Column 3 and non-leaf accounts share one colour. Of the leaf accounts only those with an
      // auxiliary kind are coloured; the rest keep the default background.
      if (c == 3 || !r.isEnd)
        back = kNonLeaf;
      else if (!r.kind.isEmpty())
        back = Qc::CellEditable(r, c, layout, env_.Options().CtlStlCust(), env_.Options().CtlStlProvid())
                   ? kAuxiliaryOpen
                   : kAuxiliary;
      if (back.isValid()) cell->setBackground(back);
      grdMain->setItem(i, c, cell);
    }
    fillValues(i);
    // The auxiliary kind shows as the hint of the account's cells.
    if (!r.kind.isEmpty())
      for (int c = 0; c < 7; ++c) grdMain->item(i, c)->setToolTip(Qc::FzhsHint(r.kind));
    grdMain->setRowHeight(i, 20);
  }
  grdMain->setUpdatesEnabled(true);
  // The cursor starts on the first column meant for typing: 4 when the cumulative columns are
  // shown, otherwise 6, as 3 to 5 are hidden then.
  grdMain->setCurrentCell(0, layout.HasFirstMon() ? 4 : 6);
  return true;
}

// Grid columns 3 to 6 map to v[0] to v[3], so column 6 shows v[3], the opening. The items must
// already exist, which is why LoadCode sets them before calling this.
void frmQc::fillValues(int row) {
  const Qc::GridRow& r = rows[row];
  const Money v[4] = {r.values.yearStart, r.values.cumDebit, r.values.cumCredit, r.values.opening};
  for (int c = 3; c <= 6; ++c) grdMain->item(row, c)->setText(ValueText(v[c - 3], r.decimals));
}

QStringList frmQc::CellTexts(int row) const {
  QStringList out;
  for (int c = 3; c <= 6; ++c) out << grdMain->item(row, c)->text();
  return out;
}

// Reads all rows again but replaces only the figures, which keeps the cursor and the scroll
// position. A change in one account can alter the figures of others, so no row is skipped.
void frmQc::refreshValues() {
  QList<Qc::GridRow> fresh;
  try {
    fresh = Qc::LoadRows(env_, layout);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("期初余额读取失败：") + e.Text(), ZwMain::kCaptionInfo, this);
    return;
  }
  // With a different number of rows the positions no longer match the grid, and it is rebuilt as a
  // whole.
  if (fresh.size() != rows.size()) {
    LoadCode();
    return;
  }
  for (int i = 0; i < rows.size(); ++i) {
    rows[i].values = fresh[i].values;
    fillValues(i);
  }
}

// Decides whether the cell may be edited and, if so, leaves the account locked. A true result must
// be followed by EndEdit; on false no lock is held by this edit.
bool frmQc::BeginEdit(int row, int column) {
  if (!ViewAmend || row < 0 || row >= rows.size()) return false;
  const Qc::GridRow& r = rows[row];
  if (!Qc::CellEditable(r, column, layout, env_.Options().CtlStlCust(), env_.Options().CtlStlProvid())) return false;
  // A foreign amount or quantity needs the amount first.
  if (r.rowKind != Qc::RowKind::Amount && grdMain->item(r.link1, column)->text().isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先输入金额！"), ZwMain::kCaptionInfo, this);
    return false;
  }
  // Drops what an earlier edit may still hold, because lockCode_ and lockUpCode_ have room for one
  // edit only.
  releaseLocks();
  try {
    // The first-grade account and the account itself, held while the cell is
    // edited and stored; a lock refused cancels the edit.
    const QString up = r.code.left(env_.GradeLen(0));
    if (!env_.LockKm(r.code, -1, kLockFunction)) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目[%1]正被其他站点使用，暂时不能修改！").arg(r.code),
                     ZwMain::kCaptionInfo, this);
      return false;
    }
    // Noted as soon as the lock is granted, so that releaseLocks can return it if the second lock
    // is refused or throws.
    lockCode_ = r.code;
    if (up != r.code) {
      if (!env_.LockKm(up, -1, kLockFunction)) {
        releaseLocks();
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目[%1]正被其他站点使用，暂时不能修改！").arg(up),
                       ZwMain::kCaptionInfo, this);
        return false;
      }
      lockUpCode_ = up;
    }
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    releaseLocks();
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
    return false;
  }
  return true;
}

// Frees the first-grade account first, then the account. An empty code means nothing is held, so
// repeated calls do no harm. The code is cleared even when the release throws, and the loop goes
// on, so one failure does not keep the other lock.
void frmQc::releaseLocks() {
  for (QString* code : {&lockUpCode_, &lockCode_}) {
    if (code->isEmpty()) continue;
    try {
      env_.LockKm(*code, 0);
    } catch (const DbError& e) {
      Log::Failure(glOpening, e);
    }
    code->clear();
  }
}

void frmQc::EndEdit() { releaseLocks(); }

// Returns true only when SaveOpenings went through. Text that is not a number, or a zero that is
// not allowed, is turned down before the database is touched, and the cell keeps its old figure.
bool frmQc::CommitCell(int row, int column, const QString& text) {
  if (row < 0 || row >= rows.size() || column < 4 || column > 6) return false;
  const Qc::GridRow& r = rows[row];
  bool ok = true;
  // An emptied cell counts as zero, which is how a figure is removed.
  Money value = text.trimmed().isEmpty() ? Money{} : Money::Parse(text.trimmed(), &ok);
  if (!ok) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请输入数字！"), ZwMain::kCaptionInfo, this);
    return false;
  }
  // Quantities keep the ledger's number of decimals but at most 4: a setting of 6 rounds to 4, a
  // setting of 2 to 2. Amounts and foreign amounts are rounded to 2.
  value = value.Round(r.rowKind == Qc::RowKind::Quantity ? std::min(4, env_.Options().QuanDecDgt()) : 2);
  // An amount cannot go to zero under a foreign amount or quantity.
  if (r.rowKind == Qc::RowKind::Amount && value.IsZero()) {
    // On an Amount row the links are the indexes of its dependent rows, and a negative link means
    // there is none. On a dependent row link1 points back to the Amount row, as BeginEdit uses it.
    for (int sub : {r.link1, r.link2})
      if (sub >= 0 && !grdMain->item(sub, column)->text().isEmpty()) {
        ZwMain::MsgBox(QMessageBox::NoIcon, QStringLiteral("已经录入了数量或外币，金额不能为 0！"), ZwMain::kCaptionInfo,
                       this);
        return false;
      }
  }
  // The entry starts from the row's current figures and just the edited column is replaced, so the
  // other columns go to SaveOpenings unchanged.
  Qc::Entry e{r.code, r.rowKind, r.values};
  (column == 4 ? e.typed.cumDebit : column == 5 ? e.typed.cumCredit : e.typed.opening) = value;
  bool stored = false;
  try {
    Qc::SaveOpenings(env_, layout, {e}, true);
    stored = true;
  } catch (const Qc::Refusal& refusal) {
    ZwMain::MsgBox(QMessageBox::Information, refusal.Text(), ZwMain::kCaptionInfo, this);
  } catch (const DbError& err) {
    Log::Failure(glOpening, err);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("期初余额保存失败：") + err.Text(), ZwMain::kCaptionInfo,
                   this);
  }
  // Whatever happened, the grid shows what the database holds, so that the
  // next change is reckoned from the stored figures.
  refreshValues();
  return stored;
}

// Turns the balance direction of the current row's account after a question to the user. The
// refusal is looked up first, so that nobody is asked about a change that cannot be made; a
// database error in that lookup is shown in the same way and also ends the action.
void frmQc::ChangeDir() {
  if (!ViewAmend) return;
  const int row = grdMain->currentRow();
  if (row < 0 || row >= rows.size()) return;
  const Qc::GridRow& r = rows[row];
  QString refusal;
  try {
    refusal = Qc::DirectionChangeRefusal(env_.Conn(), r.code);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    refusal = e.Text();
  }
  if (!refusal.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Critical, refusal, ZwMain::kCaptionInfo, this);
    return;
  }
  const bool debit = r.bProperty;
  // Dependent rows have no text in column 0, so the question takes the account's text from the
  // Amount row that link1 points to.
  const QString shown = grdMain->item(rows[row].rowKind == Qc::RowKind::Amount ? row : r.link1, 0)->text().trimmed();
  const QString question = QStringLiteral("    是否调整 ") + shown + QStringLiteral(" 科目的余额方向？    \n\n") +
                           (debit ? QStringLiteral("      借 ---> 贷  ") : QStringLiteral("      贷 ---> 借  ")) +
                           QLatin1Char('\n');
  if (!ZwMain::AskYesNo(question, QStringLiteral("调整余额方向"), this)) return;
  const QString code = r.code;
  // The rows take the direction the chart holds now, which is what the
  // next entries are signed by, even if the chart was turned meanwhile.
  bool nowDebit = !debit;
  try {
    // This can still refuse although the first check passed, as the data may have changed while
    // the question was open. In that case the rows stay as they were.
    nowDebit = Qc::ChangeDirection(env_.Conn(), code);
  } catch (const Qc::Refusal& e) {
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
    return;
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
    return;
  }
  for (int i = 0; i < rows.size(); ++i) {
    // Matches by leading digits, so turning 1002 also turns 100201 and the dependent rows of both,
    // but not 1012.
    if (rows[i].code.left(code.size()) != code) continue;
    rows[i].bProperty = nowDebit;
    grdMain->item(i, 1)->setText(Qc::NormalDirText(nowDebit, env_.Language()));
  }
}

void frmQc::ShowBalance() {
  try {
    frmSSPHb::ShowTrialBalance(env_, 0, this);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}

// Goes to the first row with exactly this code; returns false and leaves the cursor alone when
// there is none.
bool frmQc::GoToAccount(const QString& code) {
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].code != code) continue;
    grdMain->setFocus();
    grdMain->scrollToItem(grdMain->item(i, 0), QAbstractItemView::PositionAtTop);
    // Keeps the current column if it holds figures and otherwise moves to 3: column 5 stays 5,
    // column 0 or no current cell (-1) becomes 3.
    grdMain->setCurrentCell(i, std::max(grdMain->currentColumn(), 3));
    return true;
  }
  return false;
}

void frmQc::FindAccount() {
  WidgetReporter reporter(this);
  AccountFindDialog find(env_, reporter, QStringLiteral("查找"), this);
  if (find.exec() == QDialog::Accepted) GoToAccount(find.Code());
}

// Unlike the direction button, the clearing action stays enabled in browse mode, so this test is
// what stops it there. The dialog is given the current row's code as a suggestion.
void frmQc::ClearAccount() {
  if (!ViewAmend) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("只读状态不能清零！"), ZwMain::kCaptionInfo, this);
    return;
  }
  frmClearQc clear(env_, layout, this);
  const int row = grdMain->currentRow();
  if (row >= 0 && row < rows.size()) clear.txtKm->setText(rows[row].code);
  clear.exec();
  if (clear.Cleared()) LoadCode();
}

void frmQc::Refresh() {
  PubMod1::WaitBoxShown box(QStringLiteral("正在刷新[期初余额],请稍候..."));
  LoadCode();
}

void frmQc::PageSetup() {
  try {
    PostingPrint::Setup(env_, QStringLiteral("GLQc"));
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}

// Serves three toolbar actions: 1 prints, 2 previews and 3 writes the data out. They share the
// range dialog and the copied table and part only after the grid has been made from it.
void frmQc::PrintQc(int action) {
  frmQcYePrn dialog(env_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QList<int> lens;
  for (int g = 0; g < env_.GradeCount(); ++g) lens << env_.GradeLen(g);
  // These are indexes into rows, and so also grid row numbers, which lets the copy below take its
  // texts straight from grdMain.
  const QList<int> chosen = Qc::PrintRows(rows, dialog.range, lens);
  if (chosen.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有符合条件的打印数据！"), ZwMain::kCaptionInfo, this);
    return;
  }
  const bool later = layout.HasFirstMon();
  // Row 0 of the copy holds the headings, so the chosen row i lands in row i + 1. Widths and
  // hidden columns are carried over from the window.
  QTableWidget copy(static_cast<int>(chosen.size()) + 1, 7);
  for (int c = 0; c < 7; ++c) {
    copy.setItem(0, c, new QTableWidgetItem(grdMain->horizontalHeaderItem(c)->text()));
    copy.setColumnWidth(c, grdMain->columnWidth(c));
    copy.setColumnHidden(c, grdMain->isColumnHidden(c));
  }
  for (int i = 0; i < chosen.size(); ++i) {
    const Qc::GridRow& r = rows[chosen[i]];
    // Printed accounts appear as name and code, such as name(1002), whatever the window shows at
    // the moment.
    copy.setItem(i + 1, 0,
                 new QTableWidgetItem(r.rowKind == Qc::RowKind::Amount
                                          ? env_.GetKmName(r.code, 3, true) + QLatin1Char('(') + r.code + QLatin1Char(')')
                                          : QString()));
    for (int c = 1; c < 7; ++c) copy.setItem(i + 1, c, new QTableWidgetItem(grdMain->item(chosen[i], c)->text()));
  }
  try {
    auto grid = PostingPrint::GridOf(copy, 1, later ? 2 : 3);
    if (action == 3) {
      QStringList names{copy.item(0, 0)->text(), QStringLiteral("方向"), QStringLiteral("币别/计量")};
      // The four lists run in parallel, one entry per output column. With the cumulative columns
      // shown there are 7 entries; without them there are 4, for columns 0, 1, 2 and 6.
      QList<int> types{10, 10, 10}, sizes{117, 2, 8};
      QList<int> columns{0, 1, 2};
      if (later)
        for (int c = 3; c <= 5; ++c) names << copy.item(0, c)->text(), types << 7, sizes << 17, columns << c;
      names << QStringLiteral("期初余额");
      types << 7;
      sizes << 17;
      columns << 6;
      auto out = PostingPrint::ColumnsOf(*grid, columns);
      PostingPrint::DataOut(*out, names, types, sizes);
      return;
    }
    // The default title template prints the first field as the title: the
    // list's own, as no account heads this list.
    const QString table =
        PostingPrint::HeaderTable(env_, QStringLiteral("QcPrn"),
                                  {QStringLiteral("期初余额"), QString::number(env_.LoginDate().Year) + QStringLiteral("年度"),
                                   QStringLiteral("单位：") + env_.Options().UnitName(),
                                   QStringLiteral("制表：") + env_.User().UserName, PostingPrint::PrintDateText()});
    PostingPrint::Run(env_, action == 1 ? PostingPrint::Mode::Print : PostingPrint::Mode::Preview, table, *grid,
                      QStringLiteral("GLQc"), later ? 2 : 3, this);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
}

// Opens the details behind an opening. It reacts only to column 6 of a leaf account with an
// auxiliary kind whose opening comes from details under the current options; other double-clicks
// are ignored here.
void frmQc::openDetail(int row, int column) {
  if (row < 0 || row >= rows.size() || column != 6) return;
  const Qc::GridRow& r = rows[row];
  if (!r.isEnd || r.kind.isEmpty()) return;
  if (!Qc::OpeningFromDetail(r.kind, env_.Options().CtlStlCust(), env_.Options().CtlStlProvid())) return;
  // Copied because LoadCode replaces rows, which would leave r dangling. The copy then brings the
  // cursor back to the account after the reload.
  const QString code = r.code;
  if (QcDetail::Open(env_, *this, code, r.kind, ViewAmend)) LoadCode();
  GoToAccount(code);
}

// Changes the heading and the account texts in place, without reading the database. Dependent rows
// are skipped so that their first cell stays empty.
void frmQc::switchCodeName() {
  ShowName = !ShowName;
  grdMain->horizontalHeaderItem(0)->setText(ShowName ? QStringLiteral("科目名称") : QStringLiteral("科目编码"));
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].rowKind == Qc::RowKind::Amount) grdMain->item(i, 0)->setText(accountText(rows[i]));
}

void frmQc::switchNameLang() {
  ChinEngl = !ChinEngl;
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].rowKind == Qc::RowKind::Amount)
      grdMain->item(i, 0)->setText(QString(2 * (rows[i].grade - 1), QLatin1Char(' ')) +
                                   (ChinEngl ? rows[i].name : rows[i].engName));
}

// Handled keys return without reaching QDialog. Ctrl must be the only modifier, so Ctrl+Shift+K is
// not a search, and Ctrl+P is consumed even while printing is disabled.
void frmQc::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() == Qt::ControlModifier;
  if (ctrl && e->key() == Qt::Key_K) return FindAccount();
  if (ctrl && e->key() == Qt::Key_P) {
    if (actPrint->isEnabled()) PrintQc(1);
    return;
  }
  switch (e->key()) {
    case Qt::Key_F7:
      return ZwMain::ShowKJYL(this);
    case Qt::Key_F8:
      return e->modifiers() & Qt::ShiftModifier ? switchNameLang() : switchCodeName();
    case Qt::Key_F9:
      return ZwMain::ShowCalc(this);
    default:
      QDialog::keyPressEvent(e);
  }
}

void frmQc::closeEvent(QCloseEvent* e) {
  releaseLocks();
  QDialog::closeEvent(e);
}
