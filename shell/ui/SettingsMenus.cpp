// Launchers of the options, detail-permission and cleanup windows: each
// asks the task gate (and the cleanup the supervisor's own password), shows
// its window modally and gives the function back when it closes.
#include "shell/ui/SettingsMenus.h"

#include <QAction>

#include "bookframe/OptionStore.h"
#include "bookframe/ui/frmZwTdTool.h"
#include "outside/DbConnection.h"
#include "outside/DetailRights.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/ZwMainPass.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmKmQX.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmZBGL.h"
#include "shell/ui/frmZBQL.h"
#include "shell/ui/frmZBXX.h"

namespace SettingsMenus {

namespace {

// The customer and supplier items follow the stored choice.
void ApplyCurrentAccountMenus(frmMain& main, const OptionStore::Outcome& out) {
  // A group whose stored flag is false keeps the visibility it has, and its menus flag is not
  // read. An item that Bar does not find is passed over.
  if (out.customerStored)
    for (const char* bar : {"barDWWLCKD", "barDWWLLQ", "barDWWLMXZ", "barDWWLYEB", "barDWWLZLFX", "barSepI1",
                            "barDYDWWLDLZ", "barDYDWWLMXZ"})
      if (QAction* a = main.Bar(QString::fromLatin1(bar))) a->setVisible(out.customerMenus);
  if (out.supplierStored)
    for (const char* bar : {"barGYSYEB", "barGYSLQ", "barGYSMXZ", "barGYSZLFX", "barGYSCKD", "barDYGYSDLZ",
                            "barDYGYSMXZ", "barSepI2"})
      if (QAction* a = main.Bar(QString::fromLatin1(bar))) a->setVisible(out.supplierMenus);
  if (out.specialStored) {
    // The edition is kept in every run mode, while the three items also depend on the mode:
    // edition 1 under "XJ" sets gZBMsg to 1 and still hides them, and any edition other than 1
    // hides them everywhere.
    ZwMain::gZBMsg = out.specialEdition;
    for (const char* bar : {"barStepBY", "barViewItem", "barItemZC"})
      // The special reports belong to glmain, glparty and glproj.
      if (QAction* a = main.Bar(QString::fromLatin1(bar)))
        a->setVisible(out.specialEdition == 1 && ZwMain::gRunMode != QLatin1String("XJ"));
  }
}

// Dereferences gLedgerEnv unchecked, so it relies on the item's needsLedger being true, the
// default of Held. The callbacks capture locals and the main window by reference; that holds
// because the dialog is itself a local and is gone when this call ends.
void ShowOptions(frmMain& main) {
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  OptionStore::Context ctx;
  ctx.isSupervisor = env.User().IsMaster;
  ctx.accStartDate = ZwMain::gAccStartDate;
  // TaskRequest hands its answer back through flag and its return value is dropped; without a
  // login session the answer stays false.
  ctx.hideCurrentAccounts = [] {
    bool flag = false;
    if (ZwMain::gLoginSession) ZwMain::gLoginSession->TaskRequest(QStringLiteral("GG"), 10, 0, flag);
    return flag;
  };
  // The start date goes first as item 200, and the closed period as item 202 only when the first
  // was accepted. True therefore means that the login took both.
  ctx.tellLogin = [](const QDate& start, int closed) {
    if (!ZwMain::gLoginSession) return false;
    QVariant s(start), c(closed);
    return ZwMain::gLoginSession->SysInfo(200, s) && ZwMain::gLoginSession->SysInfo(202, c);
  };
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[选项],请稍候..."));
  frmZBXX dlg(env, ctx, &main);
  dlg.AfterSave = [&main](const OptionStore::Outcome& out) { ApplyCurrentAccountMenus(main, out); };
  dlg.OpenTdTool = [&env](QWidget* owner) {
    frmZwTdTool tool(env, ZwMain::gLoginSession.get(), owner);
    tool.exec();
  };
  dlg.exec();
}

void ShowRights(frmMain& main) {
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[明细权限]，请稍候..."));
  QStringList operators;
  try {
    operators = DetailRights::Operators(env.SysConn(), env.Options().AccId(), env.LoginDate().Year);
  } catch (const DbError& e) {
    // An operator list that could not be read is not an empty one.
    Log::Failure(glShell, e);
    // Ended by hand because box would otherwise last until the return, and the wait text would
    // stay up beside the error message.
    box.End();
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("操作员读取失败：") + e.Text(), ZwMain::kCaptionInfo, &main);
    return;
  }
  frmKmQX dlg(env, operators, &main);
  dlg.exec();
}

// Another live session holds a task in the account set's year: its lock
// rows would be emptied from under it.
bool OthersAtWork() {
  LoginSession* s = ZwMain::gLoginSession.get();
  LedgerEnv* env = ZwMain::gLedgerEnv.get();
  // With no session or ledger the question cannot be asked, and the answer is the cautious one:
  // others are at work.
  if (!s || !env) return true;
  try {
    // This session's own id goes along so that the query can tell it from the others.
    return BookCleanup::OthersAtWork(s->SysConnection(), env->Options().AccId(), env->LoginDate().Year,
                                     s->SessionId());
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    // A failed read counts as others at work too, so an error never passes for an idle account
    // set.
    return true;
  }
}

// The order matters: supervisor flag, then password, then the task gate. A refused or cancelled
// check returns before any function id is taken.
void ShowCleanup(frmMain& main) {
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  if (!env.User().IsMaster) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("只有会计主管才能进行此功能"),
                   ZwMain::kCaptionInfo, &main);
    return;
  }
  if (!ZwMain::gLoginSession || !ZwMain::AskPassword(&main, *ZwMain::gLoginSession)) return;
  // Copied once, so that the function id and the window go by the same mode.
  const QString mode = ZwMain::gRunMode;
  const QString task = mode == QLatin1String("ZW") ? QStringLiteral("GL0109") : QStringLiteral("CS0109");
  // The lambda refers to locals of this call, so it has to run before RunHeld returns.
  main.Launcher()->RunHeld(task, [&] {
    frmZBQL dlg(env, mode, OthersAtWork, &main);
    dlg.exec();
  });
}

// Works without a login session too: the user id is then empty, the flag false, and the name comes
// from the ledger's user.
void ShowBooks(frmMain& main) {
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  LoginSession* login = ZwMain::gLoginSession.get();
  QVariant company;
  // Whatever a failed call left in company is dropped, so the window gets an empty string.
  if (login && !login->SysInfo(105, company)) company.clear();
  frmZBGL dlg(env, login ? login->UserId() : QString(), login && login->UserFlag(), company.toString(),
              login ? login->UserName() : env.User().UserName, &main);
  dlg.exec();
}

}  // namespace

// barClear is Free because ShowCleanup asks the gate itself, after its own checks; as Held it
// would take an id before the password. Each row keeps a plain pointer to the main window, which
// must outlive the rows.
std::vector<MenuHandler> Handlers(frmMain& main) {
  frmMain* w = &main;
  return {
      MenuHandler::Held("barOption", MenuHandler::Id("GL0108"), [w] { ShowOptions(*w); }),
      MenuHandler::Held("barMXQX", MenuHandler::Id("GL0107"), [w] { ShowRights(*w); }),
      MenuHandler::Held("barCustom", MenuHandler::Id("GL0088"), [w] { ShowBooks(*w); }),
      MenuHandler::Free(
          "barClear", [w] { ShowCleanup(*w); }, true),
  };
}

}  // namespace SettingsMenus
