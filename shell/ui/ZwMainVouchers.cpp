// The voucher tasks of the main window over the process's environment and
// login object.
#include "shell/ui/ZwMainVouchers.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "outside/LoginSession.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/ZwMain.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherPrintEnv.h"
#include "voucher/clsPZ.h"
#include "voucher/ui/ReviewTask.h"
#include "voucher/ui/frmPZprn.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmpzcx.h"

namespace ZwMain {
void StartVoucherTask(QWidget* owner, const QString& funcId, int style, const QString& waitText) {
  StartVoucherTask(owner, funcId, style, QVariant(), QVariant(), QVariant(), QVariant(), waitText);
}

void StartVoucherTask(QWidget* owner, const QString& funcId, int style, const QVariant& k1,
                      const QVariant& k2, const QVariant& k3, const QVariant& k4, const QString& waitText) {
  if (!gLedgerEnv || !gLoginSession) return;
  PubMod1::WaitBoxShown box(waitText);
  // The component's messages as the program's message boxes, so that they
  // share the program's message hook.
  WidgetReporter reporter(owner);
  VoucherMessages messages(reporter);
  LedgerVoucherEnv env(*gLedgerEnv, &messages);
  SessionVoucherLogin login(*gLoginSession);
  clsPZ pz;
  pz.setZzSys(&env);
  pz.setZzLogin(&login);
  pz.setMessages(&messages);
  box.End();
  pz.StartUpPz(QStringLiteral("GL"), funcId, style, QStringLiteral("CN"), k1, k2, k3, k4);
}

void RegisterVoucherDrill() {
  LedgerWindows::Register(LedgerWindows::kVoucher, [](const QVariantMap& args, QObject* owner) {
    const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(args);
    StartVoucherTask(qobject_cast<QWidget*>(owner), keys.funcId, clsPZ::Pz_LC, keys.ibook, keys.iperiod,
                     keys.csign, keys.inoId);
  });
}

void RegisterVoucherWindows(QWidget* owner) {
  QPointer<QWidget> parent(owner);
  // One entry window serves every mode it can show: fill, audit, query and
  // linked query, transfer store, cashier signature, and the fill of another
  // system.
  const auto run = [parent](clsPZ& pz, VoucherTask& task) {
    // Audit, cashier signature and a query without a list begin with the
    // conditions and the list of what they found.
    std::unique_ptr<frmpzcx> conditions;
    QList<VouchListRow> rows;
    int index = 0;
    const bool chooses = task.PzState == PzMode::Audit || task.PzState == PzMode::CashierSign ||
                         ((task.PzState == PzMode::Query || task.PzState == PzMode::OutsideQuery) &&
                          pz.BrowseRows().isEmpty());
    if (chooses) {
      const QDate login = gLedgerEnv ? gLedgerEnv->LoginDate().LoginDate : QDate::currentDate();
      if (!ReviewTask::Choose(*pz.zzSys(), pz.Messages(), task, pz.zzLogin(), pz.zzSys()->GetPeriod(login),
                              parent, conditions, rows, index))
        return;
    }
    auto* w = new frmPz(*pz.zzSys(), pz.Messages(), task, parent);
    w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    if (gLedgerEnv) w->SetLoginDate(gLedgerEnv->LoginDate().LoginDate);
    // Renumbering takes its own task through the component's login; only an
    // operator with the right to renumber sees the command enabled.
    w->SetLogin(pz.zzLogin());
    bool mayRenumber = false;
    if (gLoginSession) {
      gLoginSession->TaskRequest(QStringLiteral("GL0202"), 1, 0, mayRenumber);
      gLoginSession->ClearError();
    }
    w->SetMayRenumber(mayRenumber);
    if (chooses)
      w->SetReviewList(rows, index, conditions.get());
    else
      w->SetBrowseList(pz.BrowseRows(), pz.BrowseIndex());
    w->SetSaveHook(pz.SaveHook());
    if (gLedgerEnv) {
      VoucherEnv* env = pz.zzSys();
      VoucherMessages* messages = &pz.Messages();
      w->SetPrintOpener([w, env, messages, &task](int tyIndex) {
        if (!gLedgerEnv) return;
        VoucherPrintEnv printEnv = VoucherPrintEnv::From(*gLedgerEnv, *env);
        PzPrnContext ctx;
        ctx.pzState = task.PzState;
        ctx.sysName = task.CurSysName;
        // Only a stored voucher can be printed as the voucher on screen.
        ctx.hasCurrent = ShowsStored(w->EditState());
        ctx.current = w->Head();
        ctx.list = w->BrowseRows();
        ctx.quantityLayout = w->ShowsQuantityLayout();
        frmPZprn dlg(printEnv, *messages, ctx, tyIndex, w);
        dlg.exec();
      });
    }
    if (!w->OpenByState()) {
      delete w;
      return;
    }
    // The task lasts as long as its window.
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    loop.exec();
    // The user closed the voucher over the main window: the main window is
    // theirs again (a desktop does not always give a window the focus back
    // when a window over it closes, and its keys would go nowhere).
    if (parent && parent->isVisible() && !QApplication::activeModalWidget())
      parent->window()->activateWindow();
  };
  for (PzMode state : {PzMode::Fill, PzMode::Audit, PzMode::Query, PzMode::Linked, PzMode::Transfer,
                       PzMode::CashierSign, PzMode::OutsideQuery, PzMode::OutsideFill})
    clsPZ::RegisterWindow(state, run);
  // The print style opens the print dialog on its own.
  clsPZ::RegisterWindow(PzMode::Print, [parent](clsPZ& pz, VoucherTask& task) {
    if (!gLedgerEnv) return;
    VoucherPrintEnv printEnv = VoucherPrintEnv::From(*gLedgerEnv, *pz.zzSys());
    PzPrnContext ctx;
    ctx.pzState = task.PzState;
    ctx.sysName = task.CurSysName;
    frmPZprn dlg(printEnv, pz.Messages(), ctx, 0, parent);
    dlg.exec();
  });
}

}  // namespace ZwMain
