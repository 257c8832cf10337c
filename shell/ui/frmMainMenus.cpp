// The main window's menus: the tree built from its description, what each
// run mode shows, the adjustments after login and the handlers of the items
// whose windows exist. Items whose window is not built stay disabled.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <type_traits>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "dept/ui/frmBmZZOpen.h"
#include "project/ui/frmXmZZOpen.h"
#include "dept/ui/frmBmDlOpen.h"
#include "dept/ui/frmBmDlPrn.h"
#include "project/ui/frmXmBmZZOpen.h"
#include "books/ui/BookWindows.h"
#include "books/ui/RjzOpen.h"
#include "books/ui/YebOpen.h"
#include "books/ui/YebWindow.h"
#include "books/ui/ZzOpen.h"
#include "books/ui/ZzSlPrnDialog.h"
#include "books/ui/ZzWindow.h"
#include "books/ui/ZzYePrnDialog.h"
#include "books/ui/frmRjzPrn.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "project/ui/frmXmMxzOpen.h"
#include "individual/ui/frmGrmxOpen.h"
#include "individual/ui/frmGrYeOpen.h"
#include "individual/ui/frmGrQlOpen.h"
#include "opening/ui/QcEntry.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierLaunchers.h"
#include "cashier/ui/CashierMenus.h"
#include "dept/ui/frmBmSzFxOpen.h"
#include "project/ui/frmBmXmKmMxzOpen.h"
#include "project/ui/frmXmTjOpen.h"
#include "project/ui/frmXmZjOpen.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmSynDl.h"
#include "multicol/ui/frmDlPrn.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainPass.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "outside/LoginSession.h"
#include "outside/ui/frmNoteBook.h"
#include "partner/ui/PartnerWindows.h"
#include "partner/ui/frmDwLqOpen.h"
#include "periodend/ui/basZZUi.h"
#include "periodend/ui/frmJZGuide.h"
#include "periodend/ui/frmSSPH.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmZYHZ.h"
#include "posting/ui/frmZYHZcon.h"
#include "shell/ArchiveEditor.h"
#include "shell/ZwMain.h"
#include "shell/ui/MdiFront.h"
#include "shell/ui/SettingsMenus.h"
#include "periodend/ui/TransferGenKinds.h"
#include "periodend/ui/frmZZSC.h"
#include "voucher/LedgerVoucherEnv.h"
#include "shell/ui/ZwMainPosting.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmArchive.h"
#include "shell/ui/frmBG2000.h"
#include "shell/ui/frmBrowser.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMainMenuTree.h"

namespace {
bool ShownIn(const frmMainMenuTree::Entry& e, const QString& runMode) {
  return !runMode.isEmpty() && e.modes.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(runMode);
}
}  // namespace

void frmMain::LayoutMenus() {
  using namespace frmMainMenuTree;
  menuBar()->clear();
  QList<QMenu*> tops;
  for (QMenu* m : std::as_const(menus_))
    if (m->parentWidget() == menuBar()) tops << m;
  qDeleteAll(tops);
  menus_.clear();
  bars_.clear();
  const QString mode = ZwMain::gRunMode;
  for (const Entry& e : Entries()) {
    QAction* action = nullptr;
    QString caption = CaptionFor(e, mode);
    // A menu the run mode hides would still claim its Alt key in the menu
    // bar, taking every second press from the visible menu of that key.
    if (!ShownIn(e, mode)) caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
    switch (e.kind) {
      case Kind::Menu:
      case Kind::Submenu: {
        QMenu* parentMenu = e.kind == Kind::Submenu ? menus_.value(e.parent) : nullptr;
        auto* menu = new QMenu(caption, parentMenu ? static_cast<QWidget*>(parentMenu) : menuBar());
        menu->setObjectName(e.name);
        action = parentMenu ? parentMenu->addMenu(menu) : menuBar()->addMenu(menu);
        menus_.insert(e.name, menu);
        break;
      }
      case Kind::Separator:
        action = menus_.value(e.parent)->addSeparator();
        break;
      case Kind::Item:
        action = menus_.value(e.parent)->addAction(caption);
        if (!e.shortcut.isEmpty()) action->setShortcut(QKeySequence(e.shortcut));
        // F7 and F9 belong to the program-wide pad shortcuts; the items only
        // show them, or the two would make the key ambiguous.
        if (e.name == QLatin1String("barJSQ") || e.name == QLatin1String("barKJRL"))
          action->setShortcutContext(Qt::WidgetShortcut);
        // Enabled only where a handler opens something real.
        action->setEnabled(false);
        break;
    }
    action->setObjectName(e.name);
    action->setVisible(ShownIn(e, mode));
    bars_.insert(e.name, action);
  }
  Bar(QStringLiteral("barAbout"))->setText(QStringLiteral("关于岚禾账途"));
  Bar(QStringLiteral("barHelp"))
      ->setText(QStringLiteral("岚禾") + ZwMain::gTitle + QStringLiteral("系统帮助"));
  for (const char* name : {"barDeskTop", "barStatus"}) {
    QAction* a = Bar(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setChecked(true);
  }
  // The window menu ends with the open child windows (the desktop apart).
  QMenu* windows = Menu(QStringLiteral("mnuWindow"));
  connect(windows, &QMenu::aboutToShow, this, [this, windows] {
    for (QAction* a : windows->actions())
      if (a->property("childWindow").toBool()) delete a;
    bool first = true;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
      if (sub == desktopFrame_) continue;
      if (first) windows->addSeparator()->setProperty("childWindow", true);
      first = false;
      QAction* a = windows->addAction(sub->windowTitle());
      a->setProperty("childWindow", true);
      a->setCheckable(true);
      a->setChecked(sub == mdi_->activeSubWindow());
      connect(a, &QAction::triggered, sub, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
  });
  barCXZC = Bar(QStringLiteral("barCXZC"));
  barExit = Bar(QStringLiteral("barExit"));
  connectMenuHandlers();
  // What stays disabled has nothing behind it yet: pointed at, it says so,
  // as the desktop's labels do. The auxiliary ledgers' launchers have set a
  // reason of their own.
  for (QMenu* menu : std::as_const(menus_)) menu->setToolTipsVisible(true);
  for (QAction* a : std::as_const(bars_)) {
    if (a->isEnabled() || a->menu() || a->isSeparator() || !a->statusTip().isEmpty()) continue;
    a->setToolTip(a->toolTip() + QStringLiteral("（尚未提供）"));
    a->setStatusTip(a->toolTip());
  }
}

void frmMain::AdjustMenusAfterLogin() {
  if (bars_.isEmpty()) return;
  Bar(QStringLiteral("barHFJZ"))->setVisible(false);
  Bar(QStringLiteral("barZYHZ"))->setVisible(false);
  if (ZwMain::gLedgerEnv) ApplyIndustryMenus(ZwMain::gLedgerEnv->Options().IndustryType());
  // The special reports belong to glmain, glparty and glproj.
  const bool special = ZwMain::gZBMsg == 1 && QStringList{QStringLiteral("ZW"), QStringLiteral("WL"),
                                                          QStringLiteral("XM")}.contains(ZwMain::gRunMode);
  for (const char* name : {"barStepBY", "barViewItem", "barItemZC"})
    Bar(QString::fromLatin1(name))->setVisible(special);
}

void frmMain::ApplyIndustryMenus(int industryType) {
  if (bars_.isEmpty()) return;
  QAction* corresponding = Bar(QStringLiteral("barDYJZ1"));
  QAction* periodEnd = Bar(QStringLiteral("barQJSJ"));
  const QList<QAction*> salesAndRates = {Bar(QStringLiteral("barXSCBJZ")), Bar(QStringLiteral("barSJXSCBJZ")),
                                         Bar(QStringLiteral("barHLSY"))};
  if (industryType == 19) {
    corresponding->setText(QStringLiteral("自动分摊管理费用"));
    periodEnd->setText(QStringLiteral("自动结转收支"));
    return;
  }
  const bool fund = industryType >= 26 && industryType <= 29;
  corresponding->setText(QStringLiteral("对应结转"));
  periodEnd->setText(fund ? QStringLiteral("结转基金结余") : QStringLiteral("期间损益"));
  // The transfer menu belongs to the general ledger only.
  const bool ledger = ZwMain::gRunMode == QLatin1String("ZW");
  for (QAction* a : salesAndRates) a->setVisible(!fund && ledger);
}

void frmMain::connectMenuHandlers() {
  auto on = [this](const char* name, auto slot) {
    QAction* a = Bar(QString::fromLatin1(name));
    a->setEnabled(true);
    // A failure that leaves a handler (a lost connection, a failed query
    // while a window loads) is told to the user; escaping into the event
    // loop it would end the program with every open window's work.
    connect(a, &QAction::triggered, this, [this, slot](bool checked) {
      try {
        if constexpr (std::is_invocable_v<decltype(slot), bool>)
          slot(checked);
        else
          slot();
      } catch (const std::exception& e) {
        Log::Failure(glShell, e);
        ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
      }
    });
  };
  on("barCXZC", [this] { Relogin(); });
  SettingsMenus::Connect(*this);
  on("barExit", [this] { close(); });
  on("barJSQ", [this] { ZwMain::ShowCalc(this); });
  on("barKJRL", [this] { ZwMain::ShowKJYL(this); });
  // The note-book opens on the business date of the login, for its operator.
  on("barJSB", [this] {
    if (!ZwMain::gLoginSession || !ZwMain::gLoginSession->IsLoggedIn()) return;
    LoginSession& session = *ZwMain::gLoginSession;
    frmNoteBook notes(session.SysConnection(), session.UserId(), session.UserName(), session.LoginDate(), this);
    notes.exec();
  });
  // Common digests and vouchers are kept here; a pick from the menu only
  // closes the window, and the shared block is left empty for the next caller.
  for (const bool vouchers : {false, true}) {
    on(vouchers ? "barCYPZ" : "barCYZY", [this, vouchers] {
      if (!ZwMain::gLedgerEnv) return;
      LedgerEnv& env = *ZwMain::gLedgerEnv;
      env.RefPara() = ViewPara{};
      if (vouchers)
        CallCyPzZy::CallCyPz(this, env.Conn(), env.RefPara());
      else
        CallCyPzZy::CallCyZy(this, env.Conn(), env.RefPara());
      env.RefPara() = ViewPara{};
    });
  }
  on("barAbout", [this] {
    frmAbout dlg(this);
    dlg.exec();
  });
  on("barHelp", [this] { showHelp(); });
  on("barOnWeb", [this] { showBrowser(); });
  // The archive windows. Those of the archive functions hold their task while
  // open; the others ask no gate, and there only the account set's supervisor
  // may change what every voucher relies on (other operators look).
  using K = ArchiveEditor::Kind;
  const QString blanks(4, QLatin1Char(' '));
  const struct {
    const char* bars[2];
    const char* task;
    K kind;
    QString wait;
  } archives[] = {
      {{"barJSFS", nullptr}, "AS018", K::SettleStyle, {}},
      {{"barDQFL", "barDQFL1"}, "AS007", K::District, {}},
      {{"barKHFL", "barKHFL1"}, "AS010", K::CustomerClass, {}},
      {{"barGYSFL", "barGYSFL1"}, "AS004", K::VendorClass, {}},
      {{"barGYSML", "barGYS1"},
       "AS005",
       K::Vendor,
       QStringLiteral("正在调入[供应商档案],请稍候...") + blanks},
      {{"barKHML", "barKH1"}, "AS011", K::Customer, QStringLiteral("正在调入[客户档案],请稍候...") + blanks},
      {{"barBMML", nullptr}, "AS021", K::Department, QStringLiteral("正在调入[部门档案],请稍候...")},
      {{"barGRML", nullptr}, "AS020", K::Person, QStringLiteral("正在调入[职员档案],请稍候...")},
      {{"barKJKM", nullptr}, nullptr, K::Account, QStringLiteral("正在调入[会计科目],请稍候...")},
      {{"barWBJHL", nullptr}, nullptr, K::Currency, {}},
      {{"barPZLB", nullptr}, nullptr, K::VoucherType, {}},
      {{"barXMML", "barXMDA"}, nullptr, K::ProjectClass, QStringLiteral("正在调入[项目档案],请稍侯...")},
      {{"barUD", nullptr}, nullptr, K::UserItem, {}},
  };
  for (const auto& a : archives) {
    for (const char* bar : a.bars) {
      if (!bar) continue;
      const QString task = a.task ? QString::fromLatin1(a.task) : QString();
      const K kind = a.kind;
      const QString wait = a.wait;
      on(bar, [this, task, kind, wait] {
        if (!ZwMain::gLedgerEnv) return;
        LedgerEnv& env = *ZwMain::gLedgerEnv;
        auto show = [this, &env, kind, wait, editable = task.isEmpty() ? env.User().IsMaster : true] {
          if (!wait.isEmpty()) PubMod1::ShowWait(wait);
          frmArchive dlg(kind, env.Conn(), ArchiveEditor::SchemesFor(env.Options().CodeScheme()), QString(),
                         editable, this);
          if (!wait.isEmpty()) PubMod1::HideWait();
          dlg.exec();
        };
        if (task.isEmpty())
          show();
        else
          launcher_->RunHeld(task, show);
      });
    }
  }
  on("barTZPZ", [this] {
    ZwMain::StartVoucherTask(this, QStringLiteral("GL0201"), 0,
                             QStringLiteral("正在调入[填制凭证],请稍候..."));
  });
  on("barSHPZ", [this] { ZwMain::StartVoucherTask(this, QStringLiteral("GL0204"), 1); });
  on("barCNQZ", [this] { ZwMain::StartVoucherTask(this, QStringLiteral("GL0203"), 6); });
  on("barCXPZ", [this] { ZwMain::StartVoucherTask(this, QStringLiteral("GL0205"), 2); });
  on("barDYPZ", [this] {
    ZwMain::StartVoucherTask(this, QStringLiteral("GL0206"), 7,
                             QStringLiteral("正在调入[凭证打印],请稍候..."));
  });
  // Cashier: the opening takes its function id and account lock itself; the
  // adjustment statement and the write-off hold theirs while open. The ids
  // are the cashier program's ("CS") there and the ledger's ("GL") elsewhere.
  for (const char* bar : {"barYHDZQC", "barYHDZQC1"}) {
    on(bar, [this] {
      if (ZwMain::gLedgerEnv) CashierMenus::ShowYHDZQC(*ZwMain::gLedgerEnv, this);
    });
  }
  on("barYETJB", [this] {
    if (!ZwMain::gLedgerEnv) return;
    LedgerEnv& env = *ZwMain::gLedgerEnv;
    launcher_->Launch(YhPubMod::FunctionId(env, QStringLiteral("040704")), [this, &env]() -> QWidget* {
      QWidget* w = CashierMenus::MakeYETJB(env, nullptr);
      QMdiSubWindow* sub = mdi_->addSubWindow(w);
      sub->show();
      return sub;
    });
  });
  on("barCXDZ", [this] {
    if (!ZwMain::gLedgerEnv) return;
    LedgerEnv& env = *ZwMain::gLedgerEnv;
    launcher_->Launch(YhPubMod::FunctionId(env, QStringLiteral("040705")), [this, &env]() -> QWidget* {
      QWidget* w = CashierMenus::MakeCXDZ(env, nullptr);
      if (!w) return nullptr;
      QMdiSubWindow* sub = mdi_->addSubWindow(w);
      sub->show();
      return sub;
    });
  });
  on("barHXYHZ", [this] {
    if (!ZwMain::gLedgerEnv) return;
    LedgerEnv& env = *ZwMain::gLedgerEnv;
    launcher_->RunHeld(YhPubMod::FunctionId(env, QStringLiteral("040706")),
                       [this, &env] { CashierMenus::ShowHXYHZ(env, this); });
  });
  // The opening balances take the edit function, or the browse one, themselves.
  on("barQCYE", [this] { Qc::ShowQCYE(this); });
  // Posting and its undo hold their function while their window is open.
  on("barJIZ", [this] { launcher_->RunHeld(QStringLiteral("GL0208"), [this] { jiz::ShowJIZ(this); }); });
  on("barHFJZ", [this] { launcher_->RunHeld(QStringLiteral("GL0209"), [this] { jiz::ShowHFJZ(this); }); });
  // Reconciliation and closing hold their function while their window is open.
  on("barDUIZ", [this] {
    launcher_->RunHeld(QStringLiteral("GL1511"), [this] {
      if (!ZwMain::gLedgerEnv) return;
      frmSSPH window(*ZwMain::gLedgerEnv, this);
      window.exec();
    });
  });
  on("barJIEZ", [this] {
    launcher_->RunHeld(QStringLiteral("GL1512"), [this] {
      if (!ZwMain::gLedgerEnv || !ZwMain::gLoginSession) return;
      frmJZGuide wizard(*ZwMain::gLedgerEnv, ZwMain::gLoginSession.get(),
                        ZwMain::SessionPasswordVerifier(*ZwMain::gLoginSession), this);
      wizard.exec();
    });
  });
  // Transfer definitions: the launcher holds the kind's function while its
  // window is open.
  on("barZDYJZ", [this] { basZZ::ShowZZDY(basZZ::kDefCustom, this); });
  on("barQJSJ", [this] { basZZ::ShowZZDY(basZZ::kDefProfitLoss, this); });
  on("barHLSY", [this] { basZZ::ShowZZDY(basZZ::kDefExchange, this); });
  on("barXSCBJZ", [this] { basZZ::ShowZZDY(basZZ::kDefCostOfSales, this); });
  on("barSJXSCBJZ", [this] { basZZ::ShowZZDY(basZZ::kDefSellingPrice, this); });
  on("barDYJZ1", [this] { basZZ::ShowZZDY(basZZ::kDefCorresponding, this); });
  // Generation takes each kind's function id per run, not when it opens.
  on("barZZSC", [this] {
    if (!ZwMain::gLedgerEnv || !ZwMain::gLoginSession) return;
    SessionVoucherLogin login(*ZwMain::gLoginSession);
    TransferGenKinds::Install();
    frmZZSC window(*ZwMain::gLedgerEnv, &login, this);
    window.exec();
  });
  // The voucher summary holds its function while its window is open; its
  // detail views open beside it.
  on("barPZHZ", [this] {
    launcher_->Launch(QStringLiteral("GL0207"), [this]() -> QWidget* {
      auto* summary = qobject_cast<frmPzhzKm*>(jiz::ShowPZHZ(this));
      if (!summary) return nullptr;
      summary->ShowChild = [this](QWidget* w) { mdi_->addSubWindow(w)->showMaximized(); };
      QMdiSubWindow* sub = mdi_->addSubWindow(summary);
      sub->showMaximized();
      return sub;
    });
  });
  // The books hold their function while their window is open; other
  // windows open the detail and chronological ledgers by name.
  const books::Placer place = [this](QWidget* w) { mdi_->addSubWindow(w)->showMaximized(); };
  dept::RegisterDeptDetailWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  project::RegisterProjectDeptCategoryWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  project::RegisterProjectDetailWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  project::RegisterProjectDeptDetailWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  project::RegisterProjectStatsWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  project::RegisterConstructionWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  individual::RegisterIndividualDetailWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  individual::RegisterIndividualBalanceWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  individual::RegisterIndividualClearingWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  partner::RegisterPartnerWindows([] { return ZwMain::gLedgerEnv.get(); }, ZwMain::gRunMode, place);
  for (const partner::QueryItem& item : partner::QueryItems())
    if (partner::IsBuilt(item.code))
      on(item.bar.toLatin1().constData(), [this, place, code = item.code] {
        if (ZwMain::gLedgerEnv)
          partner::ShowDwYeMxz(*ZwMain::gLedgerEnv, code, ZwMain::gRunMode, this, place);
      });
  for (const partner::BatchItem& item : partner::BatchItems())
    if (partner::IsBuilt(item))
      on(item.bar.toLatin1().constData(), [this, &item] {
        if (ZwMain::gLedgerEnv) partner::ShowBatchPrint(*ZwMain::gLedgerEnv, item, ZwMain::gRunMode, this);
      });
  project::RegisterProjectGeneralWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  for (const partner::ToolItem& item : partner::ToolItems())
    if (partner::IsToolBuilt(item.tool))
      on(item.bar.toLatin1().constData(), [this, place, &item] {
        if (ZwMain::gLedgerEnv) partner::ShowDwTool(*ZwMain::gLedgerEnv, item, ZwMain::gRunMode, this, place);
      });
  books::RegisterBookWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  on("barDYDLZ", [this] {
    if (ZwMain::gLedgerEnv)
      launcher_->RunHeld(QStringLiteral("GL0311"), [this] {
        basPrnUse::ShowDlPrn(*ZwMain::gLedgerEnv, basDLZ::DlPrintKind::General, this);
      });
  });
  dept::RegisterDeptIncomeWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  dept::RegisterDeptGeneralWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  // The multi-column ledger list holds its function itself while it lives.
  on("barDLZ", [this, place] {
    if (ZwMain::gLedgerEnv) basDLZ::ShowDLZ(*ZwMain::gLedgerEnv, this, {}, place);
  });
  on("barZHDLZ", [this, place] {
    if (ZwMain::gLedgerEnv) basSynDL::ShowZHDLZ(*ZwMain::gLedgerEnv, this, {}, place);
  });
  dept::RegisterDeptMultiWindows([] { return ZwMain::gLedgerEnv.get(); }, place);
  dept::RegisterDeptMultiPrintWindows([] { return ZwMain::gLedgerEnv.get(); });
  on("barDYBMDLMXZ", [this] {
    if (ZwMain::gLedgerEnv)
      launcher_->RunHeld(dept::kDlPrnFunc, [this] {
        basPrnUse::ShowDlPrn(*ZwMain::gLedgerEnv, basDLZ::DlPrintKind::Dept, this);
      });
  });
  const struct {
    const char* bar;
    const char* task;
    QWidget* (*show)(LedgerEnv&, QWidget*, const books::Placer&);
  } bookItems[] = {{"barMXZ", "GL0305", &books::ShowMxz}, {"barXSZ", "GL0308", &books::ShowXsz}};
  for (const auto& b : bookItems) {
    on(b.bar, [this, place, task = QString::fromLatin1(b.task), show = b.show] {
      if (!ZwMain::gLedgerEnv) return;
      launcher_->Launch(task, [this, place, show]() -> QWidget* {
        QWidget* w = show(*ZwMain::gLedgerEnv, this, place);
        return w && w->parentWidget() ? w->parentWidget() : w;
      });
    });
  }
  // The journals hold their function while their window is open: the cash
  // program its own ids, every other run mode the general ledger's.
  const struct {
    const char* bar;
    books::rjz::Kind kind;
  } journals[] = {{"barRJZ", books::rjz::Kind::General},
                  {"barXJRJZ", books::rjz::Kind::Cash},
                  {"barYHRJZ", books::rjz::Kind::Bank}};
  for (const auto& j : journals) {
    on(j.bar, [this, place, kind = j.kind] {
      if (!ZwMain::gLedgerEnv) return;
      LedgerEnv& env = *ZwMain::gLedgerEnv;
      const QString missing = books::rjz::MissingAccountMessage(env, kind);
      if (!missing.isEmpty()) {
        ZwMain::MsgBox(QMessageBox::Information, missing, ZwMain::kCaptionInfo, this);
        return;
      }
      const QString task = books::rjz::FunctionId(kind, ZwMain::gRunMode);
      launcher_->Launch(task, [this, &env, place, kind, task]() -> QWidget* {
        QWidget* w = books::ShowRjz(env, kind, task, this, place);
        return w && w->parentWidget() ? w->parentWidget() : w;
      });
    });
  }
  // The journal prints hold their function while their dialog is open.
  const struct {
    const char* bar;
    books::rjz::Kind kind;
  } journalPrints[] = {{"barDYRJZ", books::rjz::Kind::General},
                       {"barDYXJRJZ", books::rjz::Kind::Cash},
                       {"barDYYHRJZ", books::rjz::Kind::Bank}};
  for (const auto& j : journalPrints) {
    on(j.bar, [this, kind = j.kind] {
      if (!ZwMain::gLedgerEnv) return;
      launcher_->RunHeld(books::rjz::PrintFunctionId(kind, ZwMain::gRunMode),
                         [this, kind] { books::frmRjzPrn(*ZwMain::gLedgerEnv, kind, this).exec(); });
    });
  }
  // The daily reports likewise: 日报表 under its own id, the fund report
  // under the cash program's id there and the general ledger's elsewhere.
  const struct {
    const char* bar;
    books::rbb::Kind kind;
  } reports[] = {{"barRBB", books::rbb::Kind::Daily}, {"barZJRB", books::rbb::Kind::Fund}};
  for (const auto& r : reports) {
    on(r.bar, [this, place, kind = r.kind] {
      if (!ZwMain::gLedgerEnv) return;
      launcher_->Launch(books::rbb::FunctionId(kind, ZwMain::gRunMode), [this, place, kind]() -> QWidget* {
        QWidget* w = books::ShowRbb(*ZwMain::gLedgerEnv, kind, this, place);
        return w && w->parentWidget() ? w->parentWidget() : w;
      });
    });
  }
  on("barDYMXZ", [this] {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->RunHeld(QStringLiteral("GL0307"), [this] { books::ShowMxzPrn(*ZwMain::gLedgerEnv, this); });
  });
  // The general ledger holds its function while its window is open; its
  // condition window comes first and a cancel gives the function back.
  on("barZZ", [this] {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->Launch(QStringLiteral("GL0301"), [this]() -> QWidget* {
      ZzWindow* w = ZzOpen::Open(*ZwMain::gLedgerEnv, nullptr);
      if (!w) return nullptr;
      QMdiSubWindow* sub = mdi_->addSubWindow(w);
      sub->showMaximized();
      return sub;
    });
  });
  // Another book opens the general ledger or the balance table through the
  // window registry, under the function of the book it opens.
  LedgerWindows::Register(LedgerWindows::kGeneralLedger, [this](const QVariantMap& args, QObject*) {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->Launch(QStringLiteral("GL0301"), [this, args]() -> QWidget* {
      QMdiSubWindow* sub = mdi_->addSubWindow(ZzOpen::OpenFor(*ZwMain::gLedgerEnv, args, nullptr));
      sub->showMaximized();
      return sub;
    });
  });
  LedgerWindows::Register(LedgerWindows::kBalanceSheet, [this](const QVariantMap& args, QObject*) {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->Launch(QStringLiteral("GL0303"), [this, args]() -> QWidget* {
      QMdiSubWindow* sub = mdi_->addSubWindow(YebOpen::OpenFor(*ZwMain::gLedgerEnv, args, nullptr));
      sub->showMaximized();
      return sub;
    });
  });
  // The batch prints of the general ledger and the balance table hold their
  // functions while their dialogs are open.
  on("barDYZZ", [this] {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->RunHeld(QStringLiteral("GL0302"), [this] { ZzSlPrnDialog(*ZwMain::gLedgerEnv, this).exec(); });
  });
  on("barDYYEB", [this] {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->RunHeld(QStringLiteral("GL0304"), [this] { ZzYePrnDialog(*ZwMain::gLedgerEnv, this).exec(); });
  });
  // The balance table holds its function while its window is open; its
  // condition window comes first and a cancel gives the function back.
  on("barYEB", [this] {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->Launch(QStringLiteral("GL0303"), [this]() -> QWidget* {
      YebWindow* w = YebOpen::Open(*ZwMain::gLedgerEnv, nullptr);
      if (!w) return nullptr;
      QMdiSubWindow* sub = mdi_->addSubWindow(w);
      sub->showMaximized();
      return sub;
    });
  });
  // The digest summary asks no task of the gate.
  on("barZYHZ", [this] {
    if (!ZwMain::gLedgerEnv) return;
    auto cond = std::make_unique<frmZYHZcon>(*ZwMain::gLedgerEnv, nullptr, this);
    if (cond->exec() != QDialog::Accepted) return;
    auto* summary = new frmZYHZ(*ZwMain::gLedgerEnv, std::move(cond));
    summary->setAttribute(Qt::WA_DeleteOnClose);
    mdi_->addSubWindow(summary)->showMaximized();
    summary->LoadData();
  });
  // The cashier's statement, reconciliation, cheque register and audit
  // windows: the launcher takes the function id of the run mode and, but
  // for the audit over all accounts, the chosen account's lock.
  const CashierLaunch::Placer cashierPlace = [this](QWidget* w) -> QWidget* {
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->showMaximized();
    return sub;
  };
  const struct {
    const char* bar;
    QWidget* (*show)(LedgerEnv&, TaskLauncher&, QWidget*, const CashierLaunch::Placer&);
  } cashierItems[] = {{"barYHDZD", &CashierLaunch::ShowYHDZD},
                      {"barYHDZGD", &CashierLaunch::ShowYHDZGD},
                      {"barZPDJB", &CashierLaunch::ShowZPDJB},
                      {"barZPDJB1", &CashierLaunch::ShowZPDJB},
                      {"barCQWDSJ", &CashierLaunch::ShowCQWDSJ}};
  for (const auto& item : cashierItems) {
    on(item.bar, [this, cashierPlace, show = item.show] {
      if (ZwMain::gLedgerEnv) show(*ZwMain::gLedgerEnv, *launcher_, this, cashierPlace);
    });
  }
  // 水平平铺 puts the windows side by side, 垂直平铺 one above another.
  on("barTileHor", [this] { ArrangeWindows(Arrangement::SideBySide); });
  on("barTileVer", [this] { ArrangeWindows(Arrangement::OneAboveAnother); });
  on("barCascade", [this] { ArrangeWindows(Arrangement::Cascade); });
  on("barArrange", [this] { ArrangeWindows(Arrangement::Icons); });
  on("barStatus", [this](bool checked) {
    stBar_->setVisible(checked);
    if (desktop_) desktop_->Form_Resize();
  });
  on("barDeskTop", [this](bool checked) {
    if (checked)
      ShowDesktop();
    else if (desktopFrame_)
      desktopFrame_->hide();
  });
  // The department and project launchers come last, once every folder has
  // registered its windows: an item whose window is not there yet stays
  // disabled and says why; its menu looks again each time it opens.
  const auto offer = [this] {
    for (const mdlBmXm::Launcher& l : mdlBmXm::Launchers()) {
      QAction* a = Bar(l.bar);
      if (!a) continue;
      const bool there = LedgerWindows::IsAvailable(l.Name());
      const QString why = there ? QString() : LedgerWindows::NotAvailableText(l.Name());
      a->setEnabled(there);
      a->setToolTip(why);
      a->setStatusTip(why);
    }
  };
  QSet<QMenu*> launcherMenus;
  for (const mdlBmXm::Launcher& l : mdlBmXm::Launchers()) {
    QAction* a = Bar(l.bar);
    if (!a) continue;
    on(l.bar.toLatin1().constData(), [this, &l] {
      if (!ZwMain::gLedgerEnv) return;
      mdlBmXm::LaunchServices services;
      services.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
      services.take = [](const QString& id) { return ZwMain::CheckTask(id, -1); };
      services.release = [](const QString& id) { ZwMain::CheckTask(id, 0); };
      mdlBmXm::AddDataChecks(services, *ZwMain::gLedgerEnv);
      WidgetReporter reporter(this);
      mdlBmXm::Launch(l, ZwMain::gRunMode, services, reporter, this);
    });
    for (QObject* o : a->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o)) launcherMenus.insert(menu);
  }
  for (QMenu* menu : std::as_const(launcherMenus)) {
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, offer);
  }
  offer();
}

void frmMain::ArrangeWindows(Arrangement how) {
  // The desktop fills the client area behind the others and is never one
  // of the arranged windows.
  QList<QMdiSubWindow*> open, minimised;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (sub == desktopFrame_ || !sub->isVisible()) continue;
    (sub->isMinimized() ? minimised : open) << sub;
  }
  const QSize area = mdi_->viewport()->size();
  if (how == Arrangement::Icons) {
    // Icons in a row along the bottom, wrapping upwards.
    int x = 0, y = area.height();
    for (QMdiSubWindow* sub : minimised) {
      const QSize icon = sub->size();
      if (x > 0 && x + icon.width() > area.width()) {
        x = 0;
        y -= icon.height();
      }
      sub->move(x, y - icon.height());
      x += icon.width();
    }
    return;
  }
  if (open.isEmpty()) return;
  const int n = static_cast<int>(open.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = open[i];
    if (sub->isMaximized()) sub->showNormal();
    switch (how) {
      case Arrangement::SideBySide: {
        const int w = area.width() / n;
        sub->setGeometry(i * w, 0, w, area.height());
        break;
      }
      case Arrangement::OneAboveAnother: {
        const int h = area.height() / n;
        sub->setGeometry(0, i * h, area.width(), h);
        break;
      }
      default: {
        const int step = sub->height() - sub->widget()->height();  // one title bar
        const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
        sub->setGeometry(i * step, i * step, size.width(), size.height());
        sub->raise();
        break;
      }
    }
  }
}

void frmMain::ShowDesktop() {
  if (!desktop_) {
    desktop_ = new frmBG2000(this);
    desktopFrame_ = mdi_->addSubWindow(desktop_, Qt::FramelessWindowHint);
    desktopFrame_->setObjectName(QStringLiteral("frmBG2000Frame"));
    desktopFrame_->setWindowTitle(QStringLiteral("桌面"));
    front_->SetDesktop(desktopFrame_);
  }
  desktopFrame_->show();
  desktop_->show();
  Bar(QStringLiteral("barDeskTop"))->setChecked(true);
  desktop_->Form_Resize();
}

void frmMain::showHelp() {
  const QString page = ZwMain::gHelpFile;
  if (page.isEmpty() || !QFileInfo::exists(page)) {
    ZwMain::MsgBox(QMessageBox::Information,
                   QStringLiteral("找不到帮助文件：") + QDir::toNativeSeparators(page), ZwMain::kCaptionInfo,
                   this);
    return;
  }
  auto* browser = new frmBrowser(page, this);
  browser->setWindowFlag(Qt::Window);
  browser->setAttribute(Qt::WA_DeleteOnClose);
  browser->show();
}

void frmMain::showBrowser() {
  auto* browser = new frmBrowser(this);
  browser->setWindowFlag(Qt::Window);
  browser->setAttribute(Qt::WA_DeleteOnClose);
  browser->show();
}
