// Another fiscal year of the account set, read-only; see AccountYearRead.h.
#include "outside/AccountYearRead.h"

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"

namespace AccountYearRead {

// The right is tested before the database is looked for, so an operator without it is told just
// that and not the database's name.
std::unique_ptr<DbConnection> OpenYearReadOnly(LedgerEnv& env, int year) {
  const QString accId = env.Options().AccId();
  DbConnection& sys = env.SysConn();
  const QString which = QStringLiteral("账套[%1]%2年度").arg(accId).arg(year);
  if (!SysDb::AccountYears(sys, accId).contains(year)) throw DbError(-1, which + QStringLiteral("不存在"));
  // Asked for the requested year, not the one logged in to: rights in one year do not open
  // another.
  if (!SysDb::HasSubsystemRight(sys, accId, year, env.User().UserId, QStringLiteral("GL")))
    throw DbError(-1, QStringLiteral("您没有") + which + QStringLiteral("的权限"));
  const QString text = DataPaths::AccountDbConnText(accId, year);
  if (!DbConnection::DatabaseExists(text))
    throw DbError(-1, which + QStringLiteral("的数据库不存在：") + DataPaths::AccountDbShownName(text));
  // If opening throws, the unique_ptr frees the connection.
  auto conn = std::make_unique<DbConnection>();
  conn->OpenReadOnly(text);
  return conn;
}

}  // namespace AccountYearRead
