// The comprehensive ledger list and its entry; see frmSynDl.h.
#include "multicol/ui/frmSynDl.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "books/ui/BookWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "multicol/ZhDef.h"
#include "multicol/ZhDefChecks.h"
#include "multicol/ui/KeyedMultiList.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynCond.h"
#include "multicol/ui/frmSynDef.h"
#include "multicol/ui/frmSynDis.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace {
// The gate takes a function when it is passed -1 with the id and gives it back when passed 0. The
// list runs under the first id and swaps to the second for defining and deleting.
const QString kListTask = QStringLiteral("GL0316");
const QString kDefineTask = QStringLiteral("GL0315");
const basDLZ::DlListTasks kTasks{kListTask, kDefineTask};
const QString kInfo = QStringLiteral("提示信息");
const QString kNameHeading = QStringLiteral("综合多栏账名称");
const QString kRemarkHeading = QStringLiteral("备        注");
const QString kListFormat = QStringLiteral("GLDlSzGroup");

// Both windows are set to delete themselves on close, which nulls these pointers. A null pointer
// is how the entry and the query know that a new window has to be built.
QPointer<frmSynDl> gList;
QPointer<frmSynDis> gDisplay;
// While this is empty the conditions dialog runs through exec; it serves the first query from the
// list and the re-query inside the display alike.
std::function<bool(frmSynCond&)> gRunConditions;
}  // namespace

frmSynDl::frmSynDl(LedgerEnv& env, TaskLauncher::GateFn gate, QWidget* parent)
    : QDialog(parent), env_(env), gate_(std::move(gate)) {
  setWindowTitle(QStringLiteral("综合多栏账"));
  auto* toolbar = new QToolBar(this);
  // The right-click menu offers the toolbar's commands under its own texts.
  auto* popup = new QMenu(QStringLiteral("右键菜单"), this);
  // One call makes a toolbar button and its menu twin, both ending in RunCommand. The key becomes
  // the object name of the button alone, so Command finds the button and not the twin; the twin
  // carries the key as its data.
  const auto command = [this, toolbar, popup](const char* text, const char* key, const char* tip) {
    const QString k = QString::fromLatin1(key);
    QAction* a = toolbar->addAction(QString::fromUtf8(text));
    a->setObjectName(k);
    a->setToolTip(QString::fromUtf8(tip));
    connect(a, &QAction::triggered, this, [this, k] { RunCommand(k); });
    QAction* m = popup->addAction(QString::fromUtf8(tip));
    m->setData(k);
    connect(m, &QAction::triggered, this, [this, k] { RunCommand(k); });
  };
  const auto separator = [toolbar, popup] {
    toolbar->addSeparator();
    popup->addSeparator();
  };
  command("设置", "Setup", "打印设置");
  command("打印", "Print", "打印");
  command("预览", "Preview", "打印预览");
  command("输出", "OutPut", "数据输出");
  separator();
  command("增加", "Add", "增加");
  command("修改", "Modify", "修改");
  command("删除", "Delete", "删除");
  separator();
  command("查询", "Query", "查询");
  separator();
  command("退出", "Exit", "退出");
  grid_ = new QTableWidget(0, 2, this);
  grid_->setHorizontalHeaderLabels({kNameHeading, kRemarkHeading});
  // The widths are given in twips, 1440 to the inch, and turned into pixels at 96 per inch;
  // integer division cuts 2800 to 186 and 3700 to 246.
  grid_->setColumnWidth(0, 2800 * 96 / 1440);
  grid_->setColumnWidth(1, 3700 * 96 / 1440);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { RunCommand(QStringLiteral("Query")); });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) {
    // The menu entries have no enabled state of their own to maintain: it is copied from the
    // buttons each time the menu opens. A new entry therefore needs a button with the same key, or
    // Command returns null here.
    for (QAction* m : popup->actions())
      if (!m->isSeparator()) m->setEnabled(Command(m->data().toString())->isEnabled());
    popup->popup(grid_->viewport()->mapToGlobal(at));
  });
  auto* v = new QVBoxLayout(this);
  v->addWidget(toolbar);
  v->addWidget(grid_, 1);
  // The keys run their commands whatever their buttons show.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, [this] { RunCommand(QStringLiteral("Print")); });
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this, [this] { RunCommand(QStringLiteral("Query")); });
  new QShortcut(QKeySequence(Qt::Key_F7), this, [this] { ZwMain::ShowKJYL(this); });
  new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { ZwMain::ShowCalc(this); });
  resize(560, 380);
  Reload();
}

frmSynDl::~frmSynDl() {
  // closeEvent clears holds_ after giving the function back, so this release serves a list
  // destroyed without having been closed.
  if (holds_ && gate_) gate_(kListTask, 0);
}

QAction* frmSynDl::Command(const QString& key) const { return findChild<QAction*>(key); }

void frmSynDl::LoadUserDefNames() {
  try {
    basSynDL::LoadUserDefNames(env_.Conn(), userDefNames_);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kInfo, this);
  }
}

// The table has several records per ledger, so the sort by name comes first and a run of equal
// names becomes one row: records A, A, B give two rows. The remark is taken from the first record
// of the run.
void frmSynDl::Reload(const QString& select) {
  grid_->setRowCount(0);
  try {
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT cname, ctext FROM GL_bMultiGroup ORDER BY cname, cType, iGroupNum, iSubNum"),
        dbOpenForwardOnly);
    QString last;
    while (!rs->Eof()) {
      const QString name = rs->Fields(QStringLiteral("cname")).toString();
      // The row count is tested as well because the first record must open a row even if its name
      // equals the still empty last.
      if (grid_->rowCount() == 0 || name != last) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(r, 0, new QTableWidgetItem(name));
        grid_->setItem(r, 1, new QTableWidgetItem(rs->Fields(QStringLiteral("ctext")).toString()));
      }
      last = name;
      rs->MoveNext();
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kInfo, this);
  }
  // Row 0 stands unless the name is found. After a failed read the rows that did arrive are kept
  // and one of them is still selected.
  int row = 0;
  for (int r = 0; r < grid_->rowCount(); ++r)
    if (grid_->item(r, 0)->text() == select) row = r;
  if (grid_->rowCount() > 0) grid_->selectRow(row);
}

// An empty result means that no row is current; the commands working on a ledger then return
// without a message.
QString frmSynDl::currentName() const {
  const int r = grid_->currentRow();
  return r >= 0 && grid_->item(r, 0) ? grid_->item(r, 0)->text() : QString();
}

void frmSynDl::RunCommand(const QString& key) {
  if (key == QLatin1String("Exit")) {
    basDLZ::ExitList(this, shownLedger);
  } else if (const int kind = basDLZ::ListPrintKind(key)) {
    printList(kind);
  } else if (key == QLatin1String("Setup")) {
    TablePrintControl ctl;
    try {
      basPrnUse::PageSetup(kListFormat, ctl, PrnBindEnv::From(env_));
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
      ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kInfo, this);
    }
  } else if (key == QLatin1String("Add") || key == QLatin1String("Modify")) {
    define(key == QLatin1String("Add"));
  } else if (key == QLatin1String("Delete")) {
    deleteCurrent();
  } else if (key == QLatin1String("Query")) {
    // The grid holds what the last Reload read, so the definition is looked up again before the
    // conditions are asked; it may have been deleted since.
    const QString name = currentName();
    if (name.isEmpty()) return;
    bool exists = false;
    try {
      exists = basSynDL::SynDefExists(env_.Conn(), name);
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
    }
    if (!exists) {
      ZwMain::MsgBox(QMessageBox::Information, basSynDL::kDefGone, kInfo, this);
      return;
    }
    // ShowZHDLZ installs this callback; a list built without it leaves the command without effect.
    if (query) query(name);
  }
}

// ---- the function ids ------------------------------------------------------

bool frmSynDl::swapToDefine() { return kTasks.SwapToDefine(gate_, holds_, this); }

void frmSynDl::retakeList() { kTasks.RetakeList(gate_, holds_, this); }

void frmSynDl::define(bool add) {
  // Stays empty for a new ledger, which is how the definition window tells adding from modifying;
  // for a change it holds the definition as read at this moment, not as listed.
  std::optional<basSynDL::SynDef> def;
  try {
    if (add) {
      if (const auto refusal = basSynDL::CanDefine(env_.Conn())) {
        ZwMain::MsgBox(QMessageBox::Information, refusal->message, kInfo, this);
        return;
      }
    } else {
      const QString name = currentName();
      if (name.isEmpty()) return;
      def.emplace();
      if (!basSynDL::LoadSynDef(env_.Conn(), name, *def)) {
        ZwMain::MsgBox(QMessageBox::Information, basSynDL::kDefGone, kInfo, this);
        return;
      }
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kInfo, this);
    return;
  }
  // The swap comes after all the checks, so a refusal above returns with the list still holding
  // its own function.
  if (!swapToDefine()) return;
  frmSynDef window(env_, def, userDefNames_, gate_, this);
  basDLZ::ShowDefinition(window, this, runDefinition);
  retakeList();
}

void frmSynDl::deleteCurrent() {
  const QString name = currentName();
  if (name.isEmpty()) return;
  // The name is compared with the one in the display's heading, so a ledger cannot vanish while
  // its window may still drill or ask its conditions again.
  if (shownLedger && shownLedger() == name) {
    ZwMain::MsgBox(QMessageBox::NoIcon, QStringLiteral("此科目正在查询，不能删除！"), kInfo, this);
    return;
  }
  if (!ZwMain::AskYesNo(QStringLiteral("确定删除吗？"), kInfo, this)) return;
  // Asked for after the confirmation, so that answering no leaves the functions as they were.
  if (!swapToDefine()) return;
  try {
    basSynDL::DeleteSynDef(env_.Conn(), name);
    // The row goes once the rows are gone from the table.
    grid_->removeRow(grid_->currentRow());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kInfo, this);
  }
  // Reached after a failed delete too: the define function is given back first and the list's own
  // is taken again in either case.
  if (gate_) gate_(kDefineTask, 0);
  retakeList();
}

void frmSynDl::printList(int kind) {
  // The print grid has one column more than the window: a leading empty one, given width 0 below.
  // The widths stay in twips here, the same 2800 and 3700 the window converts to pixels.
  MemoryPrintGrid grid(3, 1);
  grid.AddRow({QString(), kNameHeading, kRemarkHeading});
  for (int r = 0; r < grid_->rowCount(); ++r)
    grid.AddRow(
        {QString(), grid_->item(r, 0)->text(), grid_->item(r, 1) ? grid_->item(r, 1)->text() : QString()});
  grid.SetColWidth(0, 0);
  grid.SetColWidth(1, 2800);
  grid.SetColWidth(2, 3700);
  for (int c = 0; c < 3; ++c) grid.SetColAlignment(c, 1);
  grid.SetFont(grid_->font());
  // A preview leaves the window to the print control.
  setEnabled(kind == 2);
  // Output to a file needs only the headings and the grid, so it returns before the unit, maker
  // and date lines are put together.
  if (kind == 3) {
    TablePrintControl ctl;
    ctl.SetobjrtpBodyGrid(&grid);
    basPrnUse::PrintToFile(ctl, {kNameHeading, kRemarkHeading}, {10, 10}, {30, 40});
    setEnabled(true);
    return;
  }
  // The date is the day the list is printed, not the login date.
  basDLZ::PrintList(
      env_, this, grid, QStringLiteral("DlzSzGroup"),
      {QStringLiteral("单位：") + env_.Options().UnitName(), QStringLiteral("制表：") + env_.User().UserName,
       QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))},
      kListFormat, kind);
  setEnabled(true);
}

void frmSynDl::showEvent(QShowEvent* e) {
  // Shown again after a ledger: the list takes its function again.
  if (!holds_ && gate_) {
    // holds_ starts out true because ShowZHDLZ passes the gate before it builds the list, so the
    // first show does not ask a second time.
    holds_ = gate_(kListTask, -1);
    if (!holds_) {
      // The close waits for the event loop because the window is still in the middle of being
      // shown; closing then also deletes it.
      QTimer::singleShot(0, this, &QWidget::close);
      return;
    }
  }
  QDialog::showEvent(e);
}

void frmSynDl::closeEvent(QCloseEvent* e) {
  if (holds_ && gate_) gate_(kListTask, 0);
  // Cleared so that neither the destructor nor a second close gives the function back again.
  holds_ = false;
  QDialog::closeEvent(e);
}

namespace basSynDL {

namespace {
void Query(LedgerEnv& env, const books::Placer& place, const QString& name) {
  frmSynDl* list = gList;
  frmSynCond dialog(env, list);
  dialog.Preset(name);
  const bool confirmed = gRunConditions ? gRunConditions(dialog) : dialog.exec() == QDialog::Accepted;
  if (!confirmed) return;
  // The list steps aside only after the conditions are confirmed; a cancelled dialog leaves it on
  // screen. Hiding is not closing, so holds_ keeps its value.
  if (list) list->hide();
  // One display serves all queries: a second query refills the open window, and connections and
  // placing are done just once per window.
  if (!gDisplay) {
    gDisplay = new frmSynDis(env);
    gDisplay->setAttribute(Qt::WA_DeleteOnClose);
    gDisplay->runConditions = [](frmSynCond& d) {
      return gRunConditions ? gRunConditions(d) : d.exec() == QDialog::Accepted;
    };
    QObject::connect(gDisplay, &frmSynDis::closed, [] {
      // The list is looked up again when the timer fires, as it may have been closed during the
      // delay; then nothing is shown.
      QTimer::singleShot(100, [] {
        if (frmSynDl* back = gList) {
          back->show();
          back->raise();
        }
      });
    });
    books::PlaceWindow(gDisplay, place);
  }
  gDisplay->showMaximized();
  books::FocusAfterStepAside(gDisplay);
  // The fill comes last, with the window already visible, so its stop button can be reached. The
  // name is read from the dialog, not from the argument, which was only its preset.
  gDisplay->Query(dialog.Name(), dialog.Input(), dialog.Result());
}
}  // namespace

frmSynDl* OpenSynList() { return gList.data(); }
frmSynDis* OpenSynDisplay() { return gDisplay.data(); }
void SetSynConditionsRunner(std::function<bool(frmSynCond&)> run) { gRunConditions = std::move(run); }

frmSynDl* ShowZHDLZ(LedgerEnv& env, QWidget* owner, TaskLauncher::GateFn gate, books::Placer place) {
  if (!gate) gate = &ZwMain::CheckTask;
  // With a list already alive, the gate, owner and placer of this call are not used; the list goes
  // on with those of the call that built it.
  if (!gList) {
    if (!gate(kListTask, -1)) return nullptr;
    gList = new frmSynDl(env, gate, owner);
    gList->setAttribute(Qt::WA_DeleteOnClose);
    // The environment is captured by reference and must outlive the list, while the placer is
    // copied into the callback.
    gList->query = [&env, place](const QString& name) { Query(env, place, name); };
    gList->shownLedger = [] { return gDisplay ? gDisplay->LblHeader()->text() : QString(); };
  }
  frmSynDl* list = gList;
  // Read on every entry, so a list that stayed alive hands the current item names to the
  // definition window.
  list->LoadUserDefNames();
  // Qt applies a change of modality only to a window that is not visible, hence before show.
  list->setWindowModality(Qt::ApplicationModal);
  list->show();
  list->raise();
  list->activateWindow();
  return list;
}

}  // namespace basSynDL
