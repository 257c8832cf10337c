// Opening the department-project detail ledger; see frmBmXmKmMxzOpen.h.
#include "project/ui/frmBmXmKmMxzOpen.h"

#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "outside/LedgerEnv.h"
#include "project/XmDl.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/ui/frmBmXmKmMxz.h"
#include "project/ui/frmBmXmKmMxzCon.h"
#include "project/ui/frmXmDlOpen.h"
#include "project/ui/frmXmDlPrn.h"
#include "multicol/ui/frmDlPrn.h"

namespace project {
namespace {

QPointer<frmBmXmKmMxz> gWindow;

void Release(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

frmBmXmKmMxz* Drill(LedgerEnv& env, const QVariantMap& args, const QString& id, const books::Placer& place) {
  const bool created = !gWindow;
  if (created) {
    gWindow = new frmBmXmKmMxz(env);
    books::PlaceWindow(gWindow, place);
  }
  if (gWindow->HeldFunction().isEmpty())
    gWindow->HoldFunction(id);
  else
    Release(id);
  frmBmXmKmMxzCon* con = gWindow->Dialog();
  con->SetFrom(args);
  if (!con->Confirm()) {
    // Refused (said): a window made for the drill goes again, with its id.
    if (created) gWindow->close();
    return created ? nullptr : gWindow.data();
  }
  gWindow->Load(con->accepted);
  if (args.contains(QStringLiteral("bookFormat"))) gWindow->ApplyFormat(args.value(QStringLiteral("bookFormat")).toString());
  gWindow->raise();
  return gWindow;
}

}  // namespace

frmBmXmKmMxz* OpenBmXmKmMxz(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                            EngineReporter* reporter) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (args.contains(QStringLiteral("SelKmCode"))) return Drill(env, args, id, place);
  if (gWindow) {
    Release(id);
    gWindow->rSearch();
    return gWindow;
  }
  auto* dlg = new frmBmXmKmMxzCon(env, owner);
  if (dlg->NoXmClassFlag) {
    WidgetReporter own(owner);
    (reporter ? *reporter : static_cast<EngineReporter&>(own)).Info(QStringLiteral("提示信息"),
                                                                    QStringLiteral("没有定义项目大类!"));
    delete dlg;
    Release(id);
    return nullptr;
  }
  if (reporter) dlg->SetReporter(reporter);
  if (dlg->exec() != QDialog::Accepted) {
    delete dlg;
    Release(id);
    return nullptr;
  }
  auto* w = new frmBmXmKmMxz(env, dlg);
  dlg->MeUsedFlag = true;
  w->HoldFunction(id);
  gWindow = w;
  books::PlaceWindow(w, place);
  w->Load(dlg->accepted);
  return w;
}

void RegisterProjectDeptDetailWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  LedgerWindows::Register(kXmBmMxzName, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenBmXmKmMxz(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  LedgerWindows::Register(XmDl::kName, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenXmDlmx(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  // The print window holds the launcher's id while it runs.
  LedgerWindows::Register(basPrnUse::kProjectDlPrn, [env](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) ShowXmDlPrn(*e, qobject_cast<QWidget*>(owner));
    Release(args.value(QStringLiteral("funcId")).toString());
  });
}

}  // namespace project
