// Opening 部门收支分析; see frmBmSzFxOpen.h.
#include "dept/ui/frmBmSzFxOpen.h"

#include "books/ui/KeyedStatsOpen.h"
#include "dept/ui/frmBmSzCon.h"
#include "dept/ui/frmBmSzFx.h"

namespace dept {

// Creates the wizard, fills its lists before it is shown and passes it to books::OpenAfterWizard
// with the member that runs the analysis. The registered launcher calls this same function and
// drops the returned window.
frmBmSzFx* ShowBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place) {
  auto* wizard = new frmBmSzCon(env, funcId, owner);
  wizard->FillLists();
  return books::OpenAfterWizard(env, wizard, place, &frmBmSzFx::LoadBmSzFxTable);
}

void RegisterDeptIncomeWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  // The launcher runs after this function has returned, so place is captured by value.
  books::RegisterStatsLauncher(
      QStringLiteral("barBMSZFX"), std::move(env),
      [place](LedgerEnv& e, const QString& funcId, QWidget* owner) { ShowBmSzCon(e, funcId, owner, place); });
}

}  // namespace dept
