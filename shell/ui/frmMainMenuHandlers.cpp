// The main window's menu handlers as rows: per item its gate, function id
// and opener, grouped as the menus are; and the windows other books open by
// name. frmMain::connectMenuHandlers walks the rows.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <memory>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ui/BookWindows.h"
#include "books/ui/RjzOpen.h"
#include "books/ui/YebOpen.h"
#include "books/ui/YebWindow.h"
#include "books/ui/ZzOpen.h"
#include "books/ui/ZzSlPrnDialog.h"
#include "books/ui/ZzWindow.h"
#include "books/ui/ZzYePrnDialog.h"
#include "books/ui/frmRjzPrn.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierLaunchers.h"
#include "cashier/ui/CashierMenus.h"
#include "dept/ui/frmBmDlOpen.h"
#include "dept/ui/frmBmDlPrn.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "dept/ui/frmBmSzFxOpen.h"
#include "dept/ui/frmBmZZOpen.h"
#include "individual/ui/frmGrQlOpen.h"
#include "individual/ui/frmGrYeOpen.h"
#include "individual/ui/frmGrmxOpen.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmDlPrn.h"
#include "multicol/ui/frmSynDl.h"
#include "opening/ui/QcEntry.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/LoginSession.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainPass.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "outside/ui/frmNoteBook.h"
#include "partner/ui/PartnerWindows.h"
#include "partner/ui/frmDwLqOpen.h"
#include "periodend/ui/TransferGenKinds.h"
#include "periodend/ui/basZZUi.h"
#include "periodend/ui/frmJZGuide.h"
#include "periodend/ui/frmSSPH.h"
#include "periodend/ui/frmZZSC.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmZYHZ.h"
#include "posting/ui/frmZYHZcon.h"
#include "project/ui/frmBmXmKmMxzOpen.h"
#include "project/ui/frmXmBmZZOpen.h"
#include "project/ui/frmXmMxzOpen.h"
#include "project/ui/frmXmTjOpen.h"
#include "project/ui/frmXmZZOpen.h"
#include "project/ui/frmXmZjOpen.h"
#include "shell/ArchiveEditor.h"
#include "shell/ZwMain.h"
#include "shell/ui/MenuHandler.h"
#include "shell/ui/SettingsMenus.h"
#include "shell/ui/ZwMainPosting.h"
#include "shell/ui/ZwMainVouchers.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmArchive.h"
#include "shell/ui/frmBG2000.h"
#include "shell/ui/frmMain.h"
#include "voucher/LedgerVoucherEnv.h"

std::vector<MenuHandler> frmMain::menuHandlers() {
  using H = MenuHandler;
  std::vector<H> rows = {
      H::Free("barCXZC", [this] { Relogin(); }),
      H::Free("barExit", [this] { close(); }),
      H::Free("barJSQ", [this] { ZwMain::ShowCalc(this); }),
      H::Free("barKJRL", [this] { ZwMain::ShowKJYL(this); }),
      // The note-book opens on the business date of the login, for its operator.
      H::Free("barJSB",
              [this] {
                if (!ZwMain::gLoginSession || !ZwMain::gLoginSession->IsLoggedIn()) return;
                LoginSession& session = *ZwMain::gLoginSession;
                frmNoteBook notes(session.SysConnection(), session.UserId(), session.UserName(),
                                  session.LoginDate(), this);
                notes.exec();
              }),
      H::Free("barAbout",
              [this] {
                frmAbout dlg(this);
                dlg.exec();
              }),
      H::Free("barHelp", [this] { showHelp(); }),
      H::Free("barOnWeb", [this] { showBrowser(); }),
  };
  const auto add = [&rows](std::vector<H> more) {
    for (H& h : more) rows.push_back(std::move(h));
  };
  add(SettingsMenus::Handlers(*this));
  // Common digests and vouchers are kept here; a pick from the menu only
  // closes the window, and the shared block is left empty for the next caller.
  for (const bool vouchers : {false, true}) {
    rows.push_back(H::Free(
        vouchers ? "barCYPZ" : "barCYZY",
        [this, vouchers] {
          LedgerEnv& env = *ZwMain::gLedgerEnv;
          env.RefPara() = ViewPara{};
          if (vouchers)
            CallCyPzZy::CallCyPz(this, env.Conn(), env.RefPara());
          else
            CallCyPzZy::CallCyZy(this, env.Conn(), env.RefPara());
          env.RefPara() = ViewPara{};
        },
        true));
  }
  add(archiveHandlers());
  // The voucher windows take their function id themselves.
  add({
      H::Free("barTZPZ",
              [this] {
                ZwMain::StartVoucherTask(this, QStringLiteral("GL0201"), 0,
                                         QStringLiteral("正在调入[填制凭证],请稍候..."));
              }),
      H::Free("barSHPZ", [this] { ZwMain::StartVoucherTask(this, QStringLiteral("GL0204"), 1); }),
      H::Free("barCNQZ", [this] { ZwMain::StartVoucherTask(this, QStringLiteral("GL0203"), 6); }),
      H::Free("barCXPZ", [this] { ZwMain::StartVoucherTask(this, QStringLiteral("GL0205"), 2); }),
      H::Free("barDYPZ",
              [this] {
                ZwMain::StartVoucherTask(this, QStringLiteral("GL0206"), 7,
                                         QStringLiteral("正在调入[凭证打印],请稍候..."));
              }),
  });
  // Cashier: the opening takes its function id and account lock itself; the
  // adjustment statement and the write-off hold theirs while open. The ids
  // are the cashier program's ("CS") there and the ledger's ("GL") elsewhere.
  const auto cashierId = [](const char* id) {
    return [id = QString::fromLatin1(id)] { return YhPubMod::FunctionId(*ZwMain::gLedgerEnv, id); };
  };
  for (const char* bar : {"barYHDZQC", "barYHDZQC1"})
    rows.push_back(H::Free(
        bar, [this] { CashierMenus::ShowYHDZQC(*ZwMain::gLedgerEnv, this); }, true));
  add({
      H::Window("barYETJB", cashierId("040704"),
                [this]() -> QWidget* {
                  QWidget* w = CashierMenus::MakeYETJB(*ZwMain::gLedgerEnv, nullptr);
                  QMdiSubWindow* sub = mdi_->addSubWindow(w);
                  sub->show();
                  return sub;
                }),
      H::Window("barCXDZ", cashierId("040705"),
                [this]() -> QWidget* {
                  QWidget* w = CashierMenus::MakeCXDZ(*ZwMain::gLedgerEnv, nullptr);
                  if (!w) return nullptr;
                  QMdiSubWindow* sub = mdi_->addSubWindow(w);
                  sub->show();
                  return sub;
                }),
      H::Held("barHXYHZ", cashierId("040706"),
              [this] { CashierMenus::ShowHXYHZ(*ZwMain::gLedgerEnv, this); }),
      // The opening balances take the edit function, or the browse one, themselves.
      H::Free("barQCYE", [this] { Qc::ShowQCYE(this); }),
      // Posting and its undo hold their function while their window is open.
      H::Held(
          "barJIZ", H::Id("GL0208"), [this] { jiz::ShowJIZ(this); }, false),
      H::Held(
          "barHFJZ", H::Id("GL0209"), [this] { jiz::ShowHFJZ(this); }, false),
      // Reconciliation and closing hold their function while their window is open.
      H::Held(
          "barDUIZ", H::Id("GL1511"),
          [this] {
            if (!ZwMain::gLedgerEnv) return;
            frmSSPH window(*ZwMain::gLedgerEnv, this);
            window.exec();
          },
          false),
      H::Held(
          "barJIEZ", H::Id("GL1512"),
          [this] {
            if (!ZwMain::gLedgerEnv || !ZwMain::gLoginSession) return;
            frmJZGuide wizard(*ZwMain::gLedgerEnv, ZwMain::gLoginSession.get(),
                              ZwMain::SessionPasswordVerifier(*ZwMain::gLoginSession), this);
            wizard.exec();
          },
          false),
  });
  // Transfer definitions: the launcher holds the kind's function while its
  // window is open.
  const struct {
    const char* bar;
    basZZ::DefKind kind;
  } transfers[] = {{"barZDYJZ", basZZ::kDefCustom},          {"barQJSJ", basZZ::kDefProfitLoss},
                   {"barHLSY", basZZ::kDefExchange},         {"barXSCBJZ", basZZ::kDefCostOfSales},
                   {"barSJXSCBJZ", basZZ::kDefSellingPrice}, {"barDYJZ1", basZZ::kDefCorresponding}};
  for (const auto& t : transfers)
    rows.push_back(H::Free(t.bar, [this, kind = t.kind] { basZZ::ShowZZDY(kind, this); }));
  add({
      // Generation takes each kind's function id per run, not when it opens.
      H::Free(
          "barZZSC",
          [this] {
            if (!ZwMain::gLoginSession) return;
            SessionVoucherLogin login(*ZwMain::gLoginSession);
            TransferGenKinds::Install();
            frmZZSC window(*ZwMain::gLedgerEnv, &login, this);
            window.exec();
          },
          true),
      // The voucher summary holds its function while its window is open; its
      // detail views open beside it.
      H::Window(
          "barPZHZ", H::Id("GL0207"),
          [this]() -> QWidget* {
            auto* summary = qobject_cast<frmPzhzKm*>(jiz::ShowPZHZ(this));
            if (!summary) return nullptr;
            summary->ShowChild = [this](QWidget* w) { addMaximized(w); };
            return addMaximized(summary);
          },
          false),
  });
  add(bookHandlers());
  add(cashierWindowHandlers());
  // 水平平铺 puts the windows side by side, 垂直平铺 one above another.
  add({
      H::Free("barTileHor", [this] { ArrangeWindows(Arrangement::SideBySide); }),
      H::Free("barTileVer", [this] { ArrangeWindows(Arrangement::OneAboveAnother); }),
      H::Free("barCascade", [this] { ArrangeWindows(Arrangement::Cascade); }),
      H::Free("barArrange", [this] { ArrangeWindows(Arrangement::Icons); }),
      H::Free("barStatus",
              [this](bool checked) {
                stBar_->setVisible(checked);
                if (desktop_) desktop_->Form_Resize();
              }),
      H::Free("barDeskTop",
              [this](bool checked) {
                if (checked)
                  ShowDesktop();
                else if (desktopFrame_)
                  desktopFrame_->hide();
              }),
  });
  add(auxiliaryHandlers());
  return rows;
}

std::vector<MenuHandler> frmMain::archiveHandlers() {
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
  std::vector<MenuHandler> rows;
  for (const auto& a : archives) {
    const bool editableByAll = a.task != nullptr;
    const auto show = [this, kind = a.kind, wait = a.wait, editableByAll] {
      LedgerEnv& env = *ZwMain::gLedgerEnv;
      PubMod1::WaitBoxShown box(wait);
      frmArchive dlg(kind, env.Conn(), ArchiveEditor::SchemesFor(env.Options().CodeScheme()), QString(),
                     editableByAll || env.User().IsMaster, this);
      box.End();
      dlg.exec();
    };
    for (const char* bar : a.bars) {
      if (!bar) continue;
      rows.push_back(a.task ? MenuHandler::Held(bar, MenuHandler::Id(a.task), show)
                            : MenuHandler::Free(bar, show, true));
    }
  }
  return rows;
}

std::vector<MenuHandler> frmMain::bookHandlers() {
  using H = MenuHandler;
  const books::Placer place = [this](QWidget* w) { addMaximized(w); };
  // A book window opened by its show function sits in the frame it was
  // placed in; the gate holds the frame.
  const auto framed = [](QWidget* w) -> QWidget* { return w && w->parentWidget() ? w->parentWidget() : w; };
  std::vector<H> rows = {
      H::Held("barDYDLZ", H::Id("GL0311"),
              [this] { basPrnUse::ShowDlPrn(*ZwMain::gLedgerEnv, basDLZ::DlPrintKind::General, this); }),
      // The multi-column ledger list holds its function itself while it lives.
      H::Free(
          "barDLZ", [this, place] { basDLZ::ShowDLZ(*ZwMain::gLedgerEnv, this, {}, place); }, true),
      H::Free(
          "barZHDLZ", [this, place] { basSynDL::ShowZHDLZ(*ZwMain::gLedgerEnv, this, {}, place); }, true),
      H::Held(
          "barDYBMDLMXZ", [] { return dept::kDlPrnFunc; },
          [this] { basPrnUse::ShowDlPrn(*ZwMain::gLedgerEnv, basDLZ::DlPrintKind::Dept, this); }),
      H::Window("barMXZ", H::Id("GL0305"),
                [this, place, framed] { return framed(books::ShowMxz(*ZwMain::gLedgerEnv, this, place)); }),
      H::Window("barXSZ", H::Id("GL0308"),
                [this, place, framed] { return framed(books::ShowXsz(*ZwMain::gLedgerEnv, this, place)); }),
      H::Held("barDYMXZ", H::Id("GL0307"), [this] { books::ShowMxzPrn(*ZwMain::gLedgerEnv, this); }),
      // The general ledger and the balance table hold their function while
      // their window is open; the condition window comes first and a cancel
      // gives the function back.
      H::Window("barZZ", H::Id("GL0301"),
                [this]() -> QWidget* {
                  ZzWindow* w = ZzOpen::Open(*ZwMain::gLedgerEnv, nullptr);
                  return w ? addMaximized(w) : nullptr;
                }),
      H::Window("barYEB", H::Id("GL0303"),
                [this]() -> QWidget* {
                  YebWindow* w = YebOpen::Open(*ZwMain::gLedgerEnv, nullptr);
                  return w ? addMaximized(w) : nullptr;
                }),
      // Their batch prints hold their functions while their dialogs are open.
      H::Held("barDYZZ", H::Id("GL0302"), [this] { ZzSlPrnDialog(*ZwMain::gLedgerEnv, this).exec(); }),
      H::Held("barDYYEB", H::Id("GL0304"), [this] { ZzYePrnDialog(*ZwMain::gLedgerEnv, this).exec(); }),
      // The digest summary asks no task of the gate.
      H::Free(
          "barZYHZ",
          [this] {
            auto cond = std::make_unique<frmZYHZcon>(*ZwMain::gLedgerEnv, nullptr, this);
            if (cond->exec() != QDialog::Accepted) return;
            auto* summary = new frmZYHZ(*ZwMain::gLedgerEnv, std::move(cond));
            summary->setAttribute(Qt::WA_DeleteOnClose);
            mdi_->addSubWindow(summary)->showMaximized();
            summary->LoadData();
          },
          true),
  };
  // The journals hold their function while their window is open: the cash
  // program its own ids, every other run mode the general ledger's. An
  // account set without the journal's accounts says so before the gate.
  using books::rjz::Kind;
  const struct {
    const char* bar;
    const char* print;
    Kind kind;
  } journals[] = {{"barRJZ", "barDYRJZ", Kind::General},
                  {"barXJRJZ", "barDYXJRJZ", Kind::Cash},
                  {"barYHRJZ", "barDYYHRJZ", Kind::Bank}};
  for (const auto& j : journals) {
    const Kind kind = j.kind;
    const auto task = [kind] { return books::rjz::FunctionId(kind, ZwMain::gRunMode); };
    H journal = H::Window(j.bar, task, [this, place, framed, kind, task] {
      return framed(books::ShowRjz(*ZwMain::gLedgerEnv, kind, task(), this, place));
    });
    journal.refusal = [kind] { return books::rjz::MissingAccountMessage(*ZwMain::gLedgerEnv, kind); };
    rows.push_back(std::move(journal));
    // The journal prints hold their function while their dialog is open.
    rows.push_back(H::Held(
        j.print, [kind] { return books::rjz::PrintFunctionId(kind, ZwMain::gRunMode); },
        [this, kind] { books::frmRjzPrn(*ZwMain::gLedgerEnv, kind, this).exec(); }));
  }
  // The daily reports likewise: 日报表 under its own id, the fund report
  // under the cash program's id there and the general ledger's elsewhere.
  const struct {
    const char* bar;
    books::rbb::Kind kind;
  } reports[] = {{"barRBB", books::rbb::Kind::Daily}, {"barZJRB", books::rbb::Kind::Fund}};
  for (const auto& r : reports)
    rows.push_back(H::Window(
        r.bar, [kind = r.kind] { return books::rbb::FunctionId(kind, ZwMain::gRunMode); },
        [this, place, framed, kind = r.kind] {
          return framed(books::ShowRbb(*ZwMain::gLedgerEnv, kind, this, place));
        }));
  return rows;
}

std::vector<MenuHandler> frmMain::cashierWindowHandlers() {
  // The cashier's statement, reconciliation, cheque register and audit
  // windows: the launcher takes the function id of the run mode and, but
  // for the audit over all accounts, the chosen account's lock.
  const CashierLaunch::Placer cashierPlace = [this](QWidget* w) -> QWidget* { return addMaximized(w); };
  const struct {
    const char* bar;
    QWidget* (*show)(LedgerEnv&, TaskLauncher&, QWidget*, const CashierLaunch::Placer&);
  } cashierItems[] = {{"barYHDZD", &CashierLaunch::ShowYHDZD},
                      {"barYHDZGD", &CashierLaunch::ShowYHDZGD},
                      {"barZPDJB", &CashierLaunch::ShowZPDJB},
                      {"barZPDJB1", &CashierLaunch::ShowZPDJB},
                      {"barCQWDSJ", &CashierLaunch::ShowCQWDSJ}};
  std::vector<MenuHandler> rows;
  for (const auto& item : cashierItems)
    rows.push_back(MenuHandler::Free(
        item.bar,
        [this, cashierPlace, show = item.show] { show(*ZwMain::gLedgerEnv, *launcher_, this, cashierPlace); },
        true));
  return rows;
}

std::vector<MenuHandler> frmMain::auxiliaryHandlers() {
  const books::Placer place = [this](QWidget* w) { addMaximized(w); };
  std::vector<MenuHandler> rows;
  // The partner queries, batch prints and tools whose windows are built.
  for (const partner::QueryItem& item : partner::QueryItems())
    if (partner::IsBuilt(item.code))
      rows.push_back(MenuHandler::Free(
          item.bar.toLatin1().constData(),
          [this, place, code = item.code] {
            partner::ShowDwYeMxz(*ZwMain::gLedgerEnv, code, ZwMain::gRunMode, this, place);
          },
          true));
  for (const partner::BatchItem& item : partner::BatchItems())
    if (partner::IsBuilt(item))
      rows.push_back(MenuHandler::Free(
          item.bar.toLatin1().constData(),
          [this, &item] { partner::ShowBatchPrint(*ZwMain::gLedgerEnv, item, ZwMain::gRunMode, this); },
          true));
  for (const partner::ToolItem& item : partner::ToolItems())
    if (partner::IsToolBuilt(item.tool))
      rows.push_back(MenuHandler::Free(
          item.bar.toLatin1().constData(),
          [this, place, &item] {
            partner::ShowDwTool(*ZwMain::gLedgerEnv, item, ZwMain::gRunMode, this, place);
          },
          true));
  // The department and project launchers ask their data checks and the
  // gate themselves.
  for (const mdlBmXm::Launcher& l : mdlBmXm::Launchers())
    rows.push_back(MenuHandler::Free(
        l.bar.toLatin1().constData(),
        [this, &l] {
          mdlBmXm::LaunchServices services;
          services.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
          services.front = [](const QString& caption) { PubMod1::FrontForm(caption); };
          services.take = [](const QString& id) { return ZwMain::CheckTask(id, -1); };
          services.release = [](const QString& id) { ZwMain::CheckTask(id, 0); };
          mdlBmXm::AddDataChecks(services, *ZwMain::gLedgerEnv);
          WidgetReporter reporter(this);
          mdlBmXm::Launch(l, ZwMain::gRunMode, services, reporter, this);
        },
        true));
  return rows;
}

void frmMain::registerWindows() {
  // The books hold their function while their window is open; other
  // windows open the detail and chronological ledgers by name.
  const books::Placer place = [this](QWidget* w) { addMaximized(w); };
  const auto env = [] { return ZwMain::gLedgerEnv.get(); };
  dept::RegisterDeptDetailWindows(env, place);
  project::RegisterProjectDeptCategoryWindows(env, place);
  project::RegisterProjectDetailWindows(env, place);
  project::RegisterProjectDeptDetailWindows(env, place);
  project::RegisterProjectStatsWindows(env, place);
  project::RegisterConstructionWindows(env, place);
  individual::RegisterIndividualDetailWindows(env, place);
  individual::RegisterIndividualBalanceWindows(env, place);
  individual::RegisterIndividualClearingWindows(env, place);
  partner::RegisterPartnerWindows(env, ZwMain::gRunMode, place);
  project::RegisterProjectGeneralWindows(env, place);
  books::RegisterBookWindows(env, place);
  dept::RegisterDeptIncomeWindows(env, place);
  dept::RegisterDeptGeneralWindows(env, place);
  dept::RegisterDeptMultiWindows(env, place);
  dept::RegisterDeptMultiPrintWindows(env);
  // Another book opens the general ledger or the balance table through the
  // window registry, under the function of the book it opens.
  LedgerWindows::Register(LedgerWindows::kGeneralLedger, [this](const QVariantMap& args, QObject*) {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->Launch(QStringLiteral("GL0301"), [this, args] {
      return addMaximized(ZzOpen::OpenFor(*ZwMain::gLedgerEnv, args, nullptr));
    });
  });
  LedgerWindows::Register(LedgerWindows::kBalanceSheet, [this](const QVariantMap& args, QObject*) {
    if (!ZwMain::gLedgerEnv) return;
    launcher_->Launch(QStringLiteral("GL0303"), [this, args] {
      return addMaximized(YebOpen::OpenFor(*ZwMain::gLedgerEnv, args, nullptr));
    });
  });
}

QWidget* frmMain::addMaximized(QWidget* w) {
  QMdiSubWindow* sub = mdi_->addSubWindow(w);
  sub->showMaximized();
  return sub;
}
