// The process's ledger environment and login object, and the services of
// module ZwMain that read the environment.
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "shell/ZwMain.h"

namespace ZwMain {

std::unique_ptr<LedgerEnv> gLedgerEnv;
std::unique_ptr<LoginSession> gLoginSession;

int GetTdFormat(LedgerEnv& env) {
  return GetTdFormatFrom([&env](const QString& name) { return env.GetOption(QStringLiteral("GL"), name); });
}

}  // namespace ZwMain
