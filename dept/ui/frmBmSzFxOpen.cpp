// Opening 部门收支分析; see frmBmSzFxOpen.h.
#include "dept/ui/frmBmSzFxOpen.h"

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
  books::RegisterStatsLauncher(
      QStringLiteral("barBMSZFX"), std::move(env),
      [place](LedgerEnv& e, const QString& funcId, QWidget* owner) { ShowBmSzCon(e, funcId, owner, place); });
}

}  // namespace dept
