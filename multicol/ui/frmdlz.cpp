// The multi-column ledger list window; see frmdlz.h.
#include "multicol/ui/frmdlz.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookPrint.h"
#include "multicol/DlzStore.h"
#include "multicol/ui/KeyedMultiList.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmDlzDY.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace {

const QString kListTask = QStringLiteral("GL0310");
const QString kDefineTask = QStringLiteral("GL0309");
// Objects at namespace scope are built in the order they are written, so both ids must stay above
// this line.
const basDLZ::DlListTasks kTasks{kListTask, kDefineTask};
// Shared by the window, the printed list and the data output, so the heading reads the same in all
// three.
const QString kRemarkHeading = QStringLiteral("备        注");

// 1440 twips make an inch, taken here as 96 pixels. The integer division drops the fraction: 2000
// twips give 133 pixels, 500 give 33.
int Pixels(int twips) { return twips * 96 / 1440; }

}  // namespace

// The id is already held when this runs, so holds_ starts true. The toolbar is built before the
// layout that takes it in, and Reload comes last because it fills the finished grid.
frmdlz::frmdlz(LedgerEnv& env, TaskLauncher::GateFn gate, QWidget* parent)
    : QDialog(parent), env_(env), gate_(std::move(gate)) {
  setWindowTitle(QStringLiteral("多栏账"));
  setObjectName(QStringLiteral("frmdlz"));
  buildToolbar();
  msGrid_ = new QTableWidget(0, 4, this);
  msGrid_->setHorizontalHeaderLabels(
      {QString(), QStringLiteral("多栏账名称"), QStringLiteral("核算科目"), kRemarkHeading});
  msGrid_->setColumnHidden(0, true);
  msGrid_->setColumnWidth(1, Pixels(2000));
  msGrid_->setColumnWidth(2, Pixels(1500));
  msGrid_->setColumnWidth(3, Pixels(3000));
  msGrid_->horizontalHeader()->setFixedHeight(Pixels(500));
  msGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  msGrid_->verticalHeader()->hide();
  // The cell text doubles as the key for loading, deleting and querying a ledger, so typing into a
  // cell would break the lookup.
  msGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  msGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  msGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  msGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(msGrid_, &QTableWidget::cellDoubleClicked, this, [this] { RunCommand(QStringLiteral("Query")); });
  connect(msGrid_, &QTableWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PrepareRightMenu()->popup(msGrid_->viewport()->mapToGlobal(pos)); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar_);
  layout->addWidget(msGrid_, 1);
  // Hot keys run their commands whatever the buttons' states.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, [this] { RunCommand(QStringLiteral("Print")); });
  // This reaches cmdQuery even while the Query button is disabled, as a double click does, so
  // cmdQuery tests for a missing query itself.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this, [this] { RunCommand(QStringLiteral("Query")); });
  new QShortcut(QKeySequence(Qt::Key_F7), this, [this] { ZwMain::ShowKJYL(this); });
  new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { ZwMain::ShowCalc(this); });
  resize(Pixels(7200), Pixels(4800));
  Reload();
}

// Covers a window destroyed without passing through done(). After done() holds_ is false, so the
// id is not given back twice.
frmdlz::~frmdlz() {
  if (holds_ && gate_) gate_(kListTask, 0);
}

void frmdlz::done(int r) {
  if (holds_ && gate_) gate_(kListTask, 0);
  holds_ = false;
  QDialog::done(r);
}

void frmdlz::buildToolbar() {
  toolbar_ = new QToolBar(this);
  popup_ = new QMenu(QStringLiteral("右键菜单"), this);
  // Qt menus hide the tips of their entries by default; without this the reason PrepareRightMenu
  // puts on a disabled entry would not show.
  popup_->setToolTipsVisible(true);
  const struct {
    const char* key;
    const char* caption;
    const char* tip;
    const char* menu;
  } buttons[] = {{"Setup", "设置", "打印设置", "打印设置"},
                 {"Print", "打印", "打印", "打印"},
                 {"Preview", "预览", "打印预览", "打印预览"},
                 {"OutPut", "输出", "数据输出", "数据输出"},
                 {nullptr, nullptr, nullptr, nullptr},
                 {"Add", "增加", "增加", "增加"},
                 {"Modify", "修改", "修改", "修改"},
                 {"Delete", "删除", "删除", "删除"},
                 {nullptr, nullptr, nullptr, nullptr},
                 {"Query", "查询", "查询", "查询"},
                 {nullptr, nullptr, nullptr, nullptr},
                 {"Help", "帮助", "帮助", "帮助"},
                 {"Exit", "退出", "退出", "退出"}};
  for (const auto& b : buttons) {
    // A null key marks a separator, added to the toolbar and the menu alike so both keep the same
    // grouping.
    if (!b.key) {
      toolbar_->addSeparator();
      popup_->addSeparator();
      continue;
    }
    const QString key = QString::fromLatin1(b.key);
    QAction* a = toolbar_->addAction(QString::fromUtf8(b.caption));
    a->setToolTip(QString::fromUtf8(b.tip));
    a->setObjectName(key);
    connect(a, &QAction::triggered, this, [this, key] { RunCommand(key); });
    actions_.insert(key, a);
    QAction* m = popup_->addAction(QString::fromUtf8(b.menu));
    // The key stored here is how PrepareRightMenu finds the button that belongs to a menu entry.
    m->setData(key);
    connect(m, &QAction::triggered, this, [this, key] { RunCommand(key); });
  }
  basDLZ::MarkHelpPending(actions_.value(QStringLiteral("Help")));
  // Starts with no query, so the command is disabled from the outset. It looks the action up in
  // actions_, so it must follow the loop.
  SetQuery({});
}

QMenu* frmdlz::PrepareRightMenu() {
  // Button states are copied each time the menu is about to open, so a later SetQuery needs no
  // menu update of its own. Separators carry no key, find no button and are passed over.
  for (QAction* a : popup_->actions())
    if (QAction* b = actions_.value(a->data().toString())) {
      a->setEnabled(b->isEnabled());
      a->setToolTip(b->isEnabled() ? QString() : b->toolTip());
      a->setStatusTip(a->toolTip());
    }
  return popup_;
}

void frmdlz::SetQuery(std::function<void(const QString& name)> query) {
  runQuery_ = std::move(query);
  QAction* a = actions_.value(QStringLiteral("Query"));
  a->setEnabled(bool(runQuery_));
  a->setToolTip(runQuery_ ? QStringLiteral("查询") : QStringLiteral("查询（尚未提供）"));
}

// When the read fails the error is shown and `entries` stays empty, so the grid ends up empty
// rather than keeping old rows.
void frmdlz::Reload(const QString& name) {
  std::vector<DlzStore::ListEntry> entries;
  try {
    entries = DlzStore::List(env_.Conn());
  } catch (const DbError& e) {
    showError(e);
  }
  msGrid_->setRowCount(0);
  // Row 0 stands unless a row matches `name` exactly, so a ledger that has gone from the list
  // leaves the first row selected.
  int select = 0;
  for (const DlzStore::ListEntry& e : entries) {
    const int r = msGrid_->rowCount();
    msGrid_->insertRow(r);
    const QStringList cells{QString(), e.name, e.account, e.remark};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      msGrid_->setItem(r, c, item);
    }
    if (!name.isEmpty() && e.name == name) select = r;
  }
  if (msGrid_->rowCount() > 0) msGrid_->selectRow(select);
}

QStringList frmdlz::Names() const {
  QStringList out;
  for (int r = 0; r < msGrid_->rowCount(); ++r) out << msGrid_->item(r, 1)->text();
  return out;
}

// Empty when no row is current; the commands that need a ledger take that as nothing to do. The
// name comes back trimmed, while Names() gives the cell text as it is.
QString frmdlz::currentName() const {
  const int r = msGrid_->currentRow();
  if (r < 0 || r >= msGrid_->rowCount()) return {};
  return msGrid_->item(r, 1)->text().trimmed();
}

void frmdlz::showError(const DbError& e) { basDLZ::ShowDbError(e, this); }

// ---- the function ids ------------------------------------------------------

bool frmdlz::swapToDefine() { return kTasks.SwapToDefine(gate_, holds_, this); }

// Both callers make this their last step, since a refusal closes the window.
void frmdlz::retakeList() { kTasks.RetakeList(gate_, holds_, this); }

// ---- commands -----------------------------------------------------------------

void frmdlz::RunCommand(const QString& key) {
  if (key == QLatin1String("Add")) {
    cmdAdd();
  } else if (key == QLatin1String("Modify")) {
    cmdModify();
  } else if (key == QLatin1String("Delete")) {
    cmdDelete();
  } else if (key == QLatin1String("Query")) {
    cmdQuery();
  } else if (key == QLatin1String("Exit")) {
    basDLZ::ExitList(this, shownLedger);
  } else if (const int kind = basDLZ::ListPrintKind(key)) {
    // A kind of 0 means the key is no printing command, and the chain goes on to Setup.
    PrintList(kind);
  } else if (key == QLatin1String("Setup")) {
    TablePrintControl ctl;
    try {
      basPrnUse::PageSetup(QStringLiteral("GLDlSz"), ctl, PrnBindEnv::From(env_));
    } catch (const DbError& e) {
      showError(e);
    }
  }
}

// A definition needs an account that has accounts below it, so an empty list of those ends the
// command. This is checked before any function id changes hands, so leaving early has nothing to
// restore.
void frmdlz::cmdAdd() {
  try {
    if (DlzStore::ParentAccountItems(env_.Conn()).isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目表中没有非明细级科目，不能定义多栏账！"),
                     ZwMain::kCaptionInfo, this);
      return;
    }
  } catch (const DbError& e) {
    showError(e);
    return;
  }
  openDefinition(std::nullopt);
}

void frmdlz::cmdModify() {
  const QString name = currentName();
  if (msGrid_->rowCount() == 0 || name.isEmpty()) return;
  std::optional<DlzStore::Definition> def;
  try {
    // Read afresh from the database, because the row in the list may be older than a change made
    // elsewhere; nullopt means the ledger is gone.
    def = DlzStore::Load(env_.Conn(), name);
  } catch (const DbError& e) {
    showError(e);
    return;
  }
  if (!def) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该记录可能已被修改或删除！"),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  openDefinition(def);
}

void frmdlz::openDefinition(const std::optional<DlzStore::Definition>& def) {
  // On refusal no window opens, and the swap has already dealt with the ids, so there is nothing
  // to take back here.
  if (!swapToDefine()) return;
  frmDlzDY window(env_, def, gate_, this);
  basDLZ::ShowDefinition(window, this, runDefinition);
  retakeList();
}

// The refusals and the question come before the swap, so a delete that is called off never lets go
// of the list's id.
void frmdlz::cmdDelete() {
  const QString name = currentName();
  if (msGrid_->rowCount() == 0 || name.isEmpty()) return;
  // shownLedger may be unset, which counts as no ledger on display. An empty answer cannot match,
  // since an empty name has already returned.
  if (shownLedger && shownLedger() == name) {
    ZwMain::MsgBox(QMessageBox::NoIcon, QStringLiteral("此科目正在查询，不能删除！"), ZwMain::kCaptionInfo,
                   this);
    return;
  }
  if (!ZwMain::AskYesNo(QStringLiteral("确定删除吗？"), ZwMain::kCaptionInfo, this)) return;
  if (!swapToDefine()) return;
  try {
    DlzStore::Delete(env_.Conn(), name);
    // The row leaves the list once the rows are gone, not before.
    const int r = msGrid_->currentRow();
    msGrid_->removeRow(r);
    // The row that moved up into the gap is selected, or the new last one: deleting row 4 of rows
    // 0 to 4 leaves four rows, and min(4, 3) selects row 3.
    if (msGrid_->rowCount() > 0) msGrid_->selectRow(std::min(r, msGrid_->rowCount() - 1));
  } catch (const DbError& e) {
    // A failed delete throws before removeRow, so the row stays in the list.
    showError(e);
  }
  // Reached after success and failure alike, as the catch does not return. The define id is given
  // up before the list id is asked for again.
  if (gate_) gate_(kDefineTask, 0);
  retakeList();
}

void frmdlz::cmdQuery() {
  const QString name = currentName();
  if (msGrid_->rowCount() == 0 || name.isEmpty()) return;
  if (!runQuery_) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("[多栏账查询]尚未提供,暂时不能使用"),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  try {
    // The list may be out of date, so the ledger is looked up once more before its query opens.
    if (!env_.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_bmulti WHERE cName = ? AND inid = 1"), {name})) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该记录可能已被修改或删除！"),
                     ZwMain::kCaptionInfo, this);
      return;
    }
  } catch (const DbError& e) {
    showError(e);
    return;
  }
  runQuery_(name);
}

// ---- printing the list ----------------------------------------------------------

void frmdlz::PrintList(int kind) {
  MemoryPrintGrid grid(4, 1);
  // The heading goes in as an ordinary first row, with column 0 blank as in the window.
  grid.AddRow({QString(), QStringLiteral("多栏账名称"), QStringLiteral("核算科目"), kRemarkHeading});
  // Rows come from the window and not the database, so the output shows the list as last loaded.
  for (int r = 0; r < msGrid_->rowCount(); ++r)
    grid.AddRow(
        {QString(), msGrid_->item(r, 1)->text(), msGrid_->item(r, 2)->text(), msGrid_->item(r, 3)->text()});
  grid.SetColWidth(0, 0);
  // The same figures as the window's columns, passed in twips here and not through Pixels.
  grid.SetColWidth(1, 2000);
  grid.SetColWidth(2, 1500);
  grid.SetColWidth(3, 3000);
  for (int c = 0; c < 4; ++c) grid.SetColAlignment(c, 1);
  grid.SetFont(msGrid_->font());
  TablePrintControl ctl;
  // Data output ends here: it writes the three visible columns through its own control and needs
  // no title texts.
  if (kind == 3) {
    ctl.SetobjrtpBodyGrid(&grid);
    ctl.SetobjrtpHeader(nullptr);
    basPrnUse::PrintToFile(ctl, {QStringLiteral("多栏账名称"), QStringLiteral("核算科目"), kRemarkHeading},
                           {10, 10, 10}, {20, 15, 30});
    return;
  }
  // Only print and preview get this far. The date printed is the login date, not the computer's
  // current one.
  basDLZ::PrintList(
      env_, this, grid, QStringLiteral("DlzSz"),
      {QStringLiteral("单位：") + env_.Options().UnitName(), QStringLiteral("制表：") + env_.User().UserName,
       QStringLiteral("打印日期：") + env_.LoginDate().LoginDate.toString(QStringLiteral("yyyy.MM.dd"))},
      QStringLiteral("GLDlSz"), kind);
}
