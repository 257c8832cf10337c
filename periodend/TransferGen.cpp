// What the transfer generators share; see TransferGen.h.
#include "periodend/TransferGen.h"

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace TransferGen {

int FirstPeriod(LedgerEnv& env) {
  if (env.LoginDate().Year != env.StartDate().StartYear) return 1;
  const int start = env.StartDate().StartPeriod;
  return start <= 1 ? 1 : start;
}

bool UnpostedUpTo(DbConnection& conn, int month) {
  // A void voucher is never posted and changes no balance: it would ask the
  // question in every later month for nothing.
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod > 0 AND iperiod <= ? AND ibook = 0 "
                                    "AND (iflag IS NULL OR iflag <> 1)"),
                     {month});
}

bool ConfirmUnposted(DbConnection& conn, EngineReporter& reporter, int month) {
  if (!UnpostedUpTo(conn, month)) return true;
  return reporter.Ask(kCaption, QString::number(month) + QStringLiteral("月之前有未记账凭证,是否继续结转?"));
}

}  // namespace TransferGen
