// The closed-month check of every writer; see MonthGuard.h.
#include "outside/MonthGuard.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace MonthGuard {

bool Closed(DbConnection& conn, int period) {
  // FOR SHARE lets every writer of the month go on together and makes only
  // the closing's UPDATE of the row wait (SQLite's write transaction holds
  // the whole database already).
  const QString lock = conn.IsSqlite() ? QString() : QStringLiteral(" FOR SHARE");
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = ?") + lock, dbOpenSnapshot,
                               {period});
  return !rs->Eof() && rs->Int(QStringLiteral("bflag")) != 0;
}

void Refuse(DbConnection& conn, int period) {
  if (Closed(conn, period))
    throw DbError(kClosedNumber, QStringLiteral("%1月已结账，不能修改！").arg(period));
}

bool IsClosedError(const DbError& e) { return e.Number() == kClosedNumber; }

}  // namespace MonthGuard
