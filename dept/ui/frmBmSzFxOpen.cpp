// Opening 部门收支分析; see frmBmSzFxOpen.h.
#include "dept/ui/frmBmSzFxOpen.h"

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "dept/ui/frmBmSzCon.h"
#include "dept/ui/frmBmSzFx.h"

namespace dept {

frmBmSzFx* ShowBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place) {
  auto* wizard = new frmBmSzCon(env, funcId, owner);
  wizard->FillLists();
  if (wizard->exec() != QDialog::Accepted || !wizard->Finished()) {
    delete wizard;
    return nullptr;
  }
  auto* w = new frmBmSzFx(env);
  w->SetWizard(wizard);
  books::PlaceWindow(w, place);
  w->LoadBmSzFxTable();
  return w;
}

void RegisterDeptIncomeWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  const mdlBmXm::Launcher* launcher = mdlBmXm::LauncherOf(QStringLiteral("barBMSZFX"));
  if (!launcher) return;
  LedgerWindows::Register(launcher->Name(), [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env())
      ShowBmSzCon(*e, args.value(QStringLiteral("funcId")).toString(), qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace dept
