// Accounts of the general ledger batch print; see ZzBatch.h.
#include "books/ZzBatch.h"

#include <QSet>

#include "books/BookEngine.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

// Chooses the accounts of a batch print. One grouped read of the balances notes which codes moved
// and which hold any figure; the accounts of the range then pass the format, figures and rights
// tests in turn, keeping their code order.
ZzBatchChoice ZzBatchAccounts(LedgerEnv& env, const ZzBatchOptions& o) {
  ZzBatchChoice out;
  DbConnection& conn = env.Conn();
  // Accounts with movements in the year, and those with any figure at all.
  QSet<QString> moved, anyFigure;
  // Each period is tested by itself, so a debit of 100 in March and -100 in April still counts as
  // movement, where a test of the sums would miss it.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, MAX(CASE WHEN COALESCE(md, 0) <> 0 OR COALESCE(mc, 0) <> 0 OR COALESCE(md_f, 0) "
                     "<> 0 OR COALESCE(mc_f, 0) <> 0 OR COALESCE(nd_s, 0) <> 0 OR COALESCE(nc_s, 0) <> 0 THEN 1 ELSE "
                     "0 END) AS moved, MAX(CASE WHEN COALESCE(mb, 0) <> 0 OR COALESCE(mb_f, 0) <> 0 OR "
                     "COALESCE(nb_s, 0) <> 0 THEN 1 ELSE 0 END) AS opened FROM GL_accsum WHERE iperiod BETWEEN 1 AND "
                     "12 GROUP BY ccode"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Text(QStringLiteral("ccode"));
    if (rs->Int(QStringLiteral("moved")) == 1) moved.insert(code);
    if (rs->Int(QStringLiteral("moved")) == 1 || rs->Int(QStringLiteral("opened")) == 1) anyFigure.insert(code);
  }
  const QString rightsUser = books::RightsUserOf(env);
  for (const ZzAccount& a : ZzAccounts(conn, o.range)) {
    if (o.onlyOwnFormat) {
      QString own = env.GetKmAttr(a.code, 8).toString().trimmed();
      if (own.isEmpty()) own = QStringLiteral("金额式");
      if (own != o.format.trimmed()) {
        // Set before the other tests, so an account that would not be printed anyway raises it
        // too.
        out.formatMismatch = true;
        continue;
      }
    }
    const bool print = o.everything || (o.withBalance ? anyFigure.contains(a.code) : moved.contains(a.code));
    if (!print) continue;
    // Asked last because it costs a query when `rightsUser` is not empty.
    if (!CanQueryAccount(conn, rightsUser, a.code)) continue;
    out.accounts.append(a);
  }
  return out;
}
