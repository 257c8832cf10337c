// Binding environment from the ledger environment; see PrnBindEnv.h.
#include "bookframe/PrnBindEnv.h"

#include "bookframe/PubMod1Prn.h"
#include "outside/DataPaths.h"
#include "outside/LedgerEnv.h"

PrnBindEnv PrnBindEnv::From(LedgerEnv& env) {
  PrnBindEnv b;
  b.getPrnSet = [&env](const QString& name) { return env.GetPrnSet(name); };
  b.savePrnSet = [&env](const QString& name, const QStringList& s) { env.SavePrnSet(name, s); };
  b.conn = &env.Conn();
  // The folder the account set was prepared with (the running program's),
  // as the pre-printed templates' folder below is.
  b.programDir = env.Paths().ProgPath.isEmpty() ? DataPaths::ProgramDir() : env.Paths().ProgPath;
  b.repPath = env.Paths().RepPath;
  b.workDbPath = env.DbInfo().TempDbPath;
  b.ownWidths = PubMod1::OwnPrnWidths(env.Options());
  b.missingTemplatesSaid = &env.State().missingTemplatesSaid;
  return b;
}
