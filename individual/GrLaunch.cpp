// Moving a person's lines and balances; see GrLaunch.h.
#include "individual/GrLaunch.h"

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"

namespace GrLaunch {

bool MoveGrDept(LedgerEnv& env, const QString& personCode, EngineReporter& reporter) {
  const QString caption = QStringLiteral("提示信息");
  GrInfo info;
  // A blank code is refused without a lookup, and the question is put only once the person is
  // known.
  if (personCode.trimmed().isEmpty() || !env.GetGrInfo(personCode.trimmed(), info)) {
    reporter.Info(caption, QStringLiteral("个人非法！"));
    return false;
  }
  if (!reporter.Ask(caption, kMoveQuestion)) return false;
  try {
    DbConnection& conn = env.Conn();
    // The transaction is declared inside the try block, so a DbError destroys it uncommitted
    // before the handler logs and reports the failure.
    DbTransaction tx(conn);
    // One list serves both updates because each takes the department first and the person second.
    const QVariantList params{info.DeptCode, info.PersonCode};
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET cdept_id = ? WHERE cperson_id = ?"), params);
    conn.Execute(QStringLiteral("UPDATE GL_accass SET cdept_id = ? WHERE cperson_id = ?"), params);
    tx.Commit();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    reporter.Error(caption, e.Text());
    return false;
  }
  return true;
}

}  // namespace GrLaunch
