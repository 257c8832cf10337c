// Emptying of the three lock tables.
#include "shell/LockCleanup.h"

#include "outside/DbConnection.h"

namespace LockCleanup {

// Each delete has its own try and no transaction spans them, so tables already emptied stay empty
// when a later one fails; only DbError is caught.
QStringList ClearAllLocks(DbConnection& conn) {
  QStringList failures;
  for (const char* table : {"gl_mccontrol", "gl_mvcontrol", "gl_mvocontrol", "gl_mkmcontrol"}) {
    try {
      conn.Execute(QStringLiteral("delete from ") + QLatin1String(table));
    } catch (const DbError& e) {
      failures << QLatin1String(table) + QStringLiteral(": ") + e.Text();
    }
  }
  return failures;
}

}  // namespace LockCleanup
