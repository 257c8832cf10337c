// Opening 项目统计表; see frmXmTjOpen.h.
#include "project/ui/frmXmTjOpen.h"

#include "books/ui/KeyedStatsOpen.h"
#include "project/ui/frmXmTjCon.h"
#include "project/ui/frmXmTjTable.h"

namespace project {

// Creates the wizard and deletes it at once if it found no project class; otherwise
// books::OpenAfterWizard takes it over, with LoadXmTjTable as the window's step.
frmXmTjTable* ShowXmTjCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place) {
  auto* wizard = new frmXmTjCon(env, funcId, owner);
  if (wizard->NoXmClassFlag) {
    delete wizard;
    return nullptr;
  }
  return books::OpenAfterWizard(env, wizard, place, &frmXmTjTable::LoadXmTjTable);
}

// The launcher keeps a copy of place, as it runs after this call has returned.
void RegisterProjectStatsWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  books::RegisterStatsLauncher(
      QStringLiteral("barXMTJB"), std::move(env),
      [place](LedgerEnv& e, const QString& funcId, QWidget* owner) { ShowXmTjCon(e, funcId, owner, place); });
}

}  // namespace project
