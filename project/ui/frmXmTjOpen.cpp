// Opening 项目统计表; see frmXmTjOpen.h.
#include "project/ui/frmXmTjOpen.h"

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "project/ui/frmXmTjCon.h"
#include "project/ui/frmXmTjTable.h"

namespace project {

frmXmTjTable* ShowXmTjCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place) {
  auto* wizard = new frmXmTjCon(env, funcId, owner);
  if (wizard->NoXmClassFlag || wizard->exec() != QDialog::Accepted || !wizard->Finished()) {
    delete wizard;
    return nullptr;
  }
  wizard->hide();
  auto* w = new frmXmTjTable(env);
  w->SetWizard(wizard);
  books::PlaceWindow(w, place);
  w->LoadXmTjTable();
  return w;
}

void RegisterProjectStatsWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  const mdlBmXm::Launcher* launcher = mdlBmXm::LauncherOf(QStringLiteral("barXMTJB"));
  if (!launcher) return;
  LedgerWindows::Register(launcher->Name(), [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env())
      ShowXmTjCon(*e, args.value(QStringLiteral("funcId")).toString(), qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace project
