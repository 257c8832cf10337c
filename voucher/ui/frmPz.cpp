// The voucher entry window: menus, toolbar, window keys, opening and closing.
#include "voucher/ui/frmPz.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/frmKJYL.h"
#include "voucher/PickLists.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/ui/PZBill.h"

// session_ and the references bound into it (v_, busy_) are set up by their member initialisers,
// so they are ready before this body runs. The order below matters: the bill has to exist before
// its events are connected, and the menu actions have to be in actions_ before later steps look
// them up by name. No voucher is loaded here; OpenByState() or LoadFirst() does that afterwards.
frmPz::frmPz(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, QWidget* parent)
    : QMainWindow(parent), env_(env), msg_(msg), task_(task) {
  setWindowTitle(QStringLiteral("填制凭证"));
  bill_ = new PZBill(this);
  // From here the window owns the bill and deletes it, so bill_ is a plain pointer that stays
  // valid for the window's life.
  setCentralWidget(bill_);
  buildMenus();
  connectBill();
  installLookups();
  SetMenuByState();
  resize(760, 560);
}

frmPz::~frmPz() = default;

// Creates a menu action and runs `fn` through one common failure handler. `name` is both the
// object name and the key in actions_, so it has to be unique: a second insert under the same name
// would replace the first, and look-ups by name would then reach the wrong action.
QAction* frmPz::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                           std::function<void()> fn) {
  auto* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  connect(a, &QAction::triggered, this, [this, fn] {
    // A command that meets a database failure has written nothing (each
    // write is one transaction); say so and keep the window usable rather
    // than let the failure escape into the event loop.
    try {
      fn();
    } catch (const DbError& e) {
      Log::Failure(glVoucher, e);
      // A command may have disabled the window when it failed. closeEvent() refuses to close a
      // disabled window, so without this line the operator could neither work on nor leave.
      setEnabled(true);
      msg_.Show(e.Text());
    }
  });
  actions_.insert(name, a);
  return a;
}

// A placeholder command: the empty function never runs from the menu, because a disabled action
// does not trigger, by its shortcut either. `why` becomes the tip of the greyed entry; when it is
// empty, Qt falls back to the caption as tool tip.
QAction* frmPz::addPending(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                           const QString& why) {
  QAction* a = addCommand(menu, name, caption, key, [] {});
  a->setEnabled(false);
  a->setToolTip(why);
  a->setStatusTip(why);
  return a;
}

// May be called again: an empty `opener` greys the three print commands once more. The actions are
// used without a null check, which relies on buildMenus() having registered these exact names.
// 打印设置 is not in the list and stays disabled.
void frmPz::SetPrintOpener(std::function<void(int tyIndex)> opener) {
  printOpener_ = std::move(opener);
  for (const char* name : {"menuPrintPreview", "menuPrinting", "menuExport"}) {
    QAction* a = actions_.value(QLatin1String(name));
    a->setEnabled(static_cast<bool>(printOpener_));
    a->setToolTip(printOpener_ ? QString() : QStringLiteral("凭证打印尚未提供"));
    // toolTip() is read back rather than reusing the string set above: once the tool tip is
    // cleared, Qt answers the action's own text, so the status bar shows the caption.
    a->setStatusTip(a->toolTip());
  }
}

bool frmPz::ReadyToPrint(int tyIndex) {
  const PzMode mode = session_.Mode();
  const EditMode state = session_.State();
  // What is printed is what is stored: a voucher entered or changed by hand
  // is stored first.
  if (mode == PzMode::Fill || mode == PzMode::OutsideQuery) {
    // Only New and Changed need storing; an untouched voucher goes straight on. The result of
    // Store() is the answer, so a voucher that could not be stored is not printed.
    if (state == EditMode::New || state == EditMode::Changed) return session_.Store();
    return true;
  }
  // A voucher waiting to be generated (it carries the generated mark once
  // stored) is not printed yet.
  if ((mode == PzMode::Transfer || mode == PzMode::OutsideFill) && Head().iflag != VoucherMark::Void) {
    // The wording follows the command chosen: 3 gives 预览, 2 gives 打印 and any other value, in
    // practice 4, gives 输出. The values are those passed by printCommand in buildMenus().
    const QString text = tyIndex == 3   ? QStringLiteral("没生成的凭证不能预览")
                         : tyIndex == 2 ? QStringLiteral("没生成的凭证不能打印")
                                        : QStringLiteral("没生成的凭证不能输出");
    msg_.Show(text, VoucherMessages::Icon::Information);
    return false;
  }
  // Reached by the modes not tested above and by a voucher of the generating modes that carries
  // the mark; nothing is stored on this path.
  return true;
}

// One entry with a currency name, or with a non-zero nd_s or nc_s, is enough to answer true. A
// voucher without entries answers false.
bool frmPz::ShowsQuantityLayout() const {
  for (const VoucherEntry& e : v_.entries)
    if (!e.cexch_name.isEmpty() || e.nd_s != 0 || e.nc_s != 0) return true;
  return false;
}

void frmPz::buildMenus() {
  // The same text is written out again in SetPrintOpener(), which restores it when the opener is
  // taken away; change both together.
  const QString printing = QStringLiteral("凭证打印尚未提供");
  // Separators are registered by name like commands, so they can be found through actions_ and
  // shown or hidden along with their group.
  auto separator = [this](QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    actions_.insert(QLatin1String(name), a);
  };
  // Registers the menu's own action, through which a whole menu can be hidden or disabled by name,
  // and returns the menu for filling.
  auto named = [this](QMenu* menu, const char* name) {
    menu->menuAction()->setObjectName(QLatin1String(name));
    // A greyed entry says why when pointed at.
    menu->setToolTipsVisible(true);
    actions_.insert(QLatin1String(name), menu->menuAction());
    return menu;
  };

  QMenu* file = named(menuBar()->addMenu(QStringLiteral("文件(&F)")), "menuFile");
  addPending(file, QStringLiteral("menuPrintSet"), QStringLiteral("打印设置"), {}, printing);
  // Printing is offered once the program hands in the print dialog's opener.
  auto printCommand = [&](const char* name, const char* caption, const QKeySequence& key, int tyIndex) {
    // The outer lambda may capture by reference because it is used only within this method. The
    // inner one outlives it and therefore holds its own copy of tyIndex.
    QAction* a = addCommand(file, QLatin1String(name), QString::fromUtf8(caption), key, [this, tyIndex] {
      if (!printOpener_ || session_.State() == EditMode::None) return;
      // The busy guard lasts until the handler returns, so it covers both the storing in
      // ReadyToPrint() and the whole call of the opener.
      WindowBusy busy(this);
      if (ReadyToPrint(tyIndex)) printOpener_(tyIndex);
    });
    a->setEnabled(false);
    a->setToolTip(printing);
    a->setStatusTip(printing);
  };
  printCommand("menuPrintPreview", "预览", {}, 3);
  printCommand("menuPrinting", "打印", QKeySequence(Qt::CTRL | Qt::Key_P), 2);
  printCommand("menuExport", "输出", {}, 4);
  separator(file, "menuF1");
  // Leaving goes through close() and so through closeEvent(), where unsaved work or waiting
  // outside vouchers can still stop it.
  addCommand(file, QStringLiteral("menuExit"), QStringLiteral("退出"), QKeySequence(Qt::CTRL | Qt::Key_Q),
             [this] { close(); });

  QMenu* sh = named(menuBar()->addMenu(QStringLiteral("审核(&E)")), "menuSH");
  addCommand(sh, QStringLiteral("menuSHpz"), QStringLiteral("审核凭证"), QKeySequence(Qt::Key_F12),
             [this] { AuditShown(); });
  addCommand(sh, QStringLiteral("menuSHCancel"), QStringLiteral("取消审核"), {},
             [this] { CancelAuditShown(); });
  separator(sh, "menuSE1");
  addCommand(sh, QStringLiteral("menuSHpzs"), QStringLiteral("成批审核凭证"), {},
             [this] { BatchReview(BatchKind::Audit); });
  addCommand(sh, QStringLiteral("menuSHCancels"), QStringLiteral("成批取消审核"), {},
             [this] { BatchReview(BatchKind::CancelAudit); });
  separator(sh, "menuSE2");
  addCommand(sh, QStringLiteral("menuSHBC"), QStringLiteral("标错/取消"), {}, [this] { ErrorMarkShown(); });

  QMenu* cn = named(menuBar()->addMenu(QStringLiteral("出纳(&E)")), "menuCN");
  addCommand(cn, QStringLiteral("menuCNQZ"), QStringLiteral("签字"), {}, [this] { SignShown(); });
  addCommand(cn, QStringLiteral("menuQZCancel"), QStringLiteral("取消签字"), {},
             [this] { CancelSignShown(); });
  separator(cn, "menuCE1");
  addCommand(cn, QStringLiteral("menuCPQZ"), QStringLiteral("成批出纳签字"), {},
             [this] { BatchReview(BatchKind::Sign); });
  addCommand(cn, QStringLiteral("menuCPQZCancel"), QStringLiteral("成批取消签字"), {},
             [this] { BatchReview(BatchKind::CancelSign); });

  QMenu* zd = named(menuBar()->addMenu(QStringLiteral("制单(&E)")), "menuZD");
  addCommand(zd, QStringLiteral("menuSave"), QStringLiteral("保存"), QKeySequence(Qt::Key_F6),
             [this] { SaveByMode(); });
  addCommand(zd, QStringLiteral("menuCancel"), QStringLiteral("放弃"), {}, [this] { CancelByMode(); });
  separator(zd, "menuZE1");
  addCommand(zd, QStringLiteral("menuPzzj"), QStringLiteral("增加凭证"), QKeySequence(Qt::Key_F5),
             [this] { NewVoucher(); });
  addCommand(zd, QStringLiteral("menuPzsc"), QStringLiteral("作废/恢复"), {}, [this] { VoidOrRestore(); });
  addCommand(zd, QStringLiteral("menuPzcx"), QStringLiteral("冲销凭证"), {}, [this] { Reverse(); });
  addCommand(zd, QStringLiteral("menuPzzl"), QStringLiteral("整理凭证"), {}, [this] { Renumber(); });
  separator(zd, "menuZE2");
  addCommand(zd, QStringLiteral("menuDYcypz"), QStringLiteral("调用常用凭证"), QKeySequence(Qt::Key_F4),
             [this] { CallCommon(); });
  addCommand(zd, QStringLiteral("menuSCcypz"), QStringLiteral("生成常用凭证"), {}, [this] { StoreCommon(); });
  separator(zd, "menuZE3");
  addCommand(zd, QStringLiteral("menuFLInsert"), QStringLiteral("插入分录"),
             QKeySequence(Qt::CTRL | Qt::Key_I), [this] { InsertEntry(); });
  addCommand(zd, QStringLiteral("menuFLDel"), QStringLiteral("删除分录"), QKeySequence(Qt::CTRL | Qt::Key_D),
             [this] { DeleteEntry(); });
  // Hidden as well as disabled, so the operator does not see it, yet it keeps its place in the
  // menu and its name in actions_.
  addPending(zd, QStringLiteral("menuCF"), QStringLiteral("流量"), {}, {})->setVisible(false);
  separator(zd, "menuZE4");
  addCommand(zd, QStringLiteral("menuSaves"), QStringLiteral("成批保存凭证"), {}, [this] { SaveAll(); });

  QMenu* view = named(menuBar()->addMenu(QStringLiteral("查看(&V)")), "menuView");
  addCommand(view, QStringLiteral("menuFind"), QStringLiteral("查询"), QKeySequence(Qt::CTRL | Qt::Key_K),
             [this] { FindVouchers(); });
  addCommand(view, QStringLiteral("menuLocate"), QStringLiteral("查找定位"), {}, [this] { Locate(); });
  separator(view, "menuV1");
  const struct {
    const char* name;
    const char* caption;
    Walk walk;
  } walks[] = {{"menuFirst", "首张凭证", Walk::First},
               {"menuPrev", "上张凭证", Walk::Prev},
               {"menuNext", "下张凭证", Walk::Next},
               {"menuLast", "末张凭证", Walk::Last}};
  for (const auto& w : walks) {
    // The value is copied for the handler: `w` refers into a local array that is gone by the time
    // the operator clicks.
    const Walk walk = w.walk;
    addCommand(view, QLatin1String(w.name), QString::fromUtf8(w.caption), {},
               [this, walk] { BrowseByMode(walk); });
  }
  separator(view, "menuV2");
  addPending(view, QStringLiteral("menuFZMX"), QStringLiteral("查辅助明细"),
             QKeySequence(Qt::CTRL | Qt::Key_M), QStringLiteral("尚未提供"));
  addPending(view, QStringLiteral("menuCzxye"), QStringLiteral("查最新余额"), {}, QStringLiteral("尚未提供"));
  addCommand(view, QStringLiteral("menuCfd"), QStringLiteral("查找分单"), {}, [this] { FindSubVoucher(); });
  separator(view, "menuV3");
  addPending(view, QStringLiteral("menuKMzh"), QStringLiteral("科目转换"), QKeySequence(Qt::Key_F8),
             QStringLiteral("尚未提供"));
  addPending(view, QStringLiteral("menuMCzh"), QStringLiteral("名称转换"),
             QKeySequence(Qt::SHIFT | Qt::Key_F8), {});
  separator(view, "menuV4");
  addPending(view, QStringLiteral("menuLCmxz"), QStringLiteral("联查明细帐"), {}, QStringLiteral("尚未提供"));
  addPending(view, QStringLiteral("menuLCysdj"), QStringLiteral("联查原始单据"), {},
             QStringLiteral("尚未提供"));
  separator(view, "menuV5");

  QMenu* tools = named(menuBar()->addMenu(QStringLiteral("工具(&T)")), "menuTools");
  addCommand(tools, QStringLiteral("menuCalc"), QStringLiteral("计算器"), QKeySequence(Qt::Key_F9),
             [this] { ShowCalculator(); });
  addCommand(tools, QStringLiteral("menuCala"), QStringLiteral("会计日历"), QKeySequence(Qt::Key_F7),
             [this] { ShowCalendar(); });

  QMenu* help = named(menuBar()->addMenu(QStringLiteral("帮助(&H)")), "menuHelp");
  addPending(help, QStringLiteral("menuHelpContent"), QStringLiteral("帮助主题"), QKeySequence(Qt::Key_F1),
             QStringLiteral("帮助文件尚未提供"));
  addPending(help, QStringLiteral("menuHelpIndex"), QStringLiteral("索引"), {},
             QStringLiteral("帮助文件尚未提供"));
  separator(help, "menuH1");
  addPending(help, QStringLiteral("menuAbout"), QStringLiteral("关于"), {}, {});

  // The toolbar comes last, when every menu action is already in actions_.
  buildToolbar();
}

void frmPz::SetMayRenumber(bool may) {
  if (QAction* a = actions_.value(QStringLiteral("menuPzzl"))) a->setEnabled(may);
}

// The four walk commands move in pairs: `first` governs 首张 and 上张, `last` governs 下张 and 末张. With
// first = false and last = true, only the two forward commands can be used.
void frmPz::setBrowseEnabled(bool first, bool last) {
  actions_.value(QStringLiteral("menuFirst"))->setEnabled(first);
  actions_.value(QStringLiteral("menuPrev"))->setEnabled(first);
  actions_.value(QStringLiteral("menuNext"))->setEnabled(last);
  actions_.value(QStringLiteral("menuLast"))->setEnabled(last);
}

void frmPz::ShowEmpty() {
  // The earlier flag is kept and put back at the end instead of simply clearing it. If a caller is
  // already filling the bill (true), the flag is still true when this method returns and the
  // caller's fill is not ended early.
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->Clear();
  bill_->ResetHead();
  // The entry rows and the set of unchecked row numbers are emptied with the grid; numbers left
  // over would point at rows of the voucher shown next.
  lines_.clear();
  uncheckedRows_.clear();
  bill_->SetHeadText(0, QStringLiteral("记 账 凭 证"));
  bill_->SetHasCurrency(false);
  bill_->SetStamp(0);
  bill_->SetCreditTotal(Money());
  bill_->SetDebitTotal(Money());
  bill_->SetFilling(filling);
}

// The rows are read afresh at each opening, and the dialog is modal, so this returns only once it
// is closed.
void frmPz::ShowCalendar() {
  frmKJYL calendar(PickLists::CalendarRows(env_), this);
  calendar.exec();
}

// Every way of closing comes through here, including 退出 and the session's EndTask(). The checks
// run from the silent one to those that may involve the operator, and the first refusal leaves the
// window open with nothing given up.
void frmPz::closeEvent(QCloseEvent* event) {
  // A command still running (the window disabled meanwhile) keeps it open.
  if (busy_ || !isEnabled()) {
    event->ignore();
    return;
  }
  if (!session_.MayLeave()) {
    event->ignore();
    return;
  }
  // Outside vouchers still waiting are listed before the operator leaves them.
  if (outsideMode() && !confirmOutsideClose()) {
    event->ignore();
    return;
  }
  // Locks are released only after every check has passed. Done earlier, a refused close would
  // leave the window open on a voucher it no longer holds locked.
  session_.ReleaseLocks();
  event->accept();
}
