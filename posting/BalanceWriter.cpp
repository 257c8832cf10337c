// Set-based balance writes; see BalanceWriter.h.
#include "posting/BalanceWriter.h"

#include "outside/DbConnection.h"

namespace jiz {

namespace {

struct TableSql {
  QString name;
  QString totals;  // the work table of totals
  // Condition that row `x` of the balance table and row `y` (of the same
  // table or the totals) have the same key.
  QString sameKey(const QString& x, const QString& y) const {
    QString out = x + QStringLiteral(".ccode = ") + y + QStringLiteral(".ccode");
    if (!aux) return out;
    for (const char* col : {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id"}) {
      const QString c = QLatin1String(col);
      out += QStringLiteral(" AND COALESCE(") + x + QLatin1Char('.') + c + QStringLiteral(", '') = COALESCE(") + y +
             QLatin1Char('.') + c + QStringLiteral(", '')");
    }
    return out;
  }
  // Rows `alias` of the balance table whose key is among the totals, or
  // every row.
  QString scope(const QString& alias, bool all) const {
    if (all) return QStringLiteral("1 = 1");
    return QStringLiteral("EXISTS (SELECT 1 FROM ") + totals + QStringLiteral(" t WHERE ") +
           sameKey(alias, QStringLiteral("t")) + QLatin1Char(')');
  }
  bool aux = false;
};

TableSql Sql(BalanceTable table) {
  if (table == BalanceTable::Accounts) return {QStringLiteral("GL_accsum"), QStringLiteral("jz_c"), false};
  return {QStringLiteral("GL_accass"), QStringLiteral("jz_ass"), true};
}

// The signed (debit-positive) opening and closing amount of the row.
const char* const kSignedClosing =
    "((CASE WHEN cbegind_c = '贷' THEN -COALESCE(mb, 0) ELSE COALESCE(mb, 0) END) + COALESCE(md, 0) - "
    "COALESCE(mc, 0))";
const char* const kSignedF =
    "((CASE WHEN cbegind_c = '贷' THEN -COALESCE(mb_f, 0) ELSE COALESCE(mb_f, 0) END) + COALESCE(md_f, 0) - "
    "COALESCE(mc_f, 0))";
const char* const kSignedS =
    "((CASE WHEN cbegind_c = '贷' THEN -COALESCE(nb_s, 0) ELSE COALESCE(nb_s, 0) END) + COALESCE(nd_s, 0) - "
    "COALESCE(nc_s, 0))";

// Closing from opening and movements; the twins follow the amount's side.
QString ClosingAssignments() {
  const QString b = QString::fromUtf8(kSignedClosing);
  const QString f = QString::fromUtf8(kSignedF);
  const QString s = QString::fromUtf8(kSignedS);
  return QStringLiteral("cendd_c = CASE WHEN ") + b + QStringLiteral(" > 0 THEN '借' WHEN ") + b +
         QStringLiteral(" < 0 THEN '贷' ELSE '平' END, cendd_c_engl = CASE WHEN ") + b +
         QStringLiteral(" > 0 THEN 'Dr' WHEN ") + b + QStringLiteral(" < 0 THEN 'Cr' ELSE '-' END, me = ABS(") + b +
         QStringLiteral("), me_f = CASE WHEN ") + b + QStringLiteral(" < 0 THEN -") + f + QStringLiteral(" ELSE ") + f +
         QStringLiteral(" END, ne_s = CASE WHEN ") + b + QStringLiteral(" < 0 THEN -") + s + QStringLiteral(" ELSE ") +
         s + QStringLiteral(" END");
}

void RecomputeClosing(DbConnection& conn, const TableSql& t, int period, const QString& scope) {
  conn.Execute(QStringLiteral("UPDATE ") + t.name + QStringLiteral(" SET ") + ClosingAssignments() +
                   QStringLiteral(" WHERE iperiod = ? AND ") + scope,
               {period});
}

// Each later month opens with the month before's closing and closes with
// its own movements added. Keys without movements after `period` (the
// usual case) take period's closing in one statement; only keys whose
// later months carry movements of their own are carried month by month.
void RollForward(DbConnection& conn, const TableSql& t, int period, bool all) {
  const QString scope = t.scope(t.name, all);
  const QString keyCols = t.aux ? QStringLiteral("x.ccode, x.cdept_id, x.cperson_id, x.ccus_id, x.csup_id, "
                                                 "x.citem_class, x.citem_id")
                                : QStringLiteral("x.ccode");
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS jz_chain"));
  // A server takes bound values in plain statements only, not in CREATE
  // TABLE AS: the table is made empty, then filled by a bound INSERT.
  const QString keys = QStringLiteral("SELECT DISTINCT ") + keyCols + QStringLiteral(" FROM ") + t.name +
                       QStringLiteral(" x WHERE ");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_chain AS ") + keys + QStringLiteral("1 = 0"));
  conn.Execute(QStringLiteral("INSERT INTO jz_chain ") + keys +
                   QStringLiteral("x.iperiod > ? AND (x.md <> 0 OR x.mc <> 0 OR x.md_f <> 0 OR x.mc_f <> 0 OR "
                                  "x.nd_s <> 0 OR x.nc_s <> 0) AND ") +
                   t.scope(QStringLiteral("x"), all),
               {period});
  const QString chained = QStringLiteral("EXISTS (SELECT 1 FROM jz_chain c WHERE ") +
                          t.sameKey(QStringLiteral("c"), t.name) + QLatin1Char(')');
  conn.Execute(QStringLiteral("UPDATE ") + t.name +
                   QStringLiteral(" SET cbegind_c = prev.cendd_c, cbegind_c_engl = prev.cendd_c_engl, mb = prev.me, "
                                  "mb_f = prev.me_f, nb_s = prev.ne_s, cendd_c = prev.cendd_c, cendd_c_engl = "
                                  "prev.cendd_c_engl, me = prev.me, me_f = prev.me_f, ne_s = prev.ne_s FROM ") +
                   t.name + QStringLiteral(" prev WHERE ") + t.sameKey(QStringLiteral("prev"), t.name) +
                   QStringLiteral(" AND prev.iperiod = ? AND ") + t.name + QStringLiteral(".iperiod > ? AND ") + scope +
                   QStringLiteral(" AND NOT ") + chained,
               {period, period});
  if (conn.Exists(QStringLiteral("SELECT 1 FROM jz_chain"))) {
    for (int q = period + 1; q <= 12; ++q) {
      conn.Execute(QStringLiteral("UPDATE ") + t.name +
                       QStringLiteral(" SET cbegind_c = prev.cendd_c, cbegind_c_engl = prev.cendd_c_engl, "
                                      "mb = prev.me, mb_f = prev.me_f, nb_s = prev.ne_s FROM ") +
                       t.name + QStringLiteral(" prev WHERE ") + t.sameKey(QStringLiteral("prev"), t.name) +
                       QStringLiteral(" AND prev.iperiod = ? AND ") + t.name + QStringLiteral(".iperiod = ? AND ") +
                       chained,
                   {q - 1, q});
      RecomputeClosing(conn, t, q, chained);
    }
  }
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS jz_chain"));
}

}  // namespace

void EnsureRowSets(DbConnection& conn, BalanceTable table, int period) {
  const TableSql t = Sql(table);
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS jz_months"));
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_months (n INTEGER)"));
  for (int m = 1; m <= 12; ++m) conn.Execute(QStringLiteral("INSERT INTO jz_months (n) VALUES (?)"), {m});
  const QString keyCols = t.aux ? QStringLiteral("ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id")
                                : QStringLiteral("ccode, cexch_name");
  const QString keyVals = t.aux ? QStringLiteral("t.ccode, t.cdept_id, t.cperson_id, t.ccus_id, t.csup_id, "
                                                 "t.citem_class, t.citem_id")
                                : QStringLiteral("t.ccode, t.cexch_name");
  const QString missing = QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + t.name + QStringLiteral(" s WHERE ") +
                          t.sameKey(QStringLiteral("s"), QStringLiteral("t")) + QStringLiteral(" AND s.iperiod = m.n)");
  conn.Execute(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + keyCols +
               QStringLiteral(", iperiod, cbegind_c, cbegind_c_engl, cendd_c, cendd_c_engl) SELECT ") + keyVals +
               QStringLiteral(", m.n, '平', '-', '平', '-' FROM ") + t.totals +
               QStringLiteral(" t CROSS JOIN jz_months m WHERE ") + missing);
  const QVariant left = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.totals +
                                        QStringLiteral(" t CROSS JOIN jz_months m WHERE m.n = ? AND ") + missing,
                                    {period});
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS jz_months"));
  if (left.toLongLong() != 0)
    throw DbError(-1, QStringLiteral("%1 的余额行无法建立，记账未完成").arg(t.name));
}

void ApplyTotals(DbConnection& conn, BalanceTable table, int period, int sign) {
  const TableSql t = Sql(table);
  const QString n = t.name;
  const QString mv = t.aux ? QStringLiteral("t.mmd, t.mmc, t.mmd_f, t.mmc_f, t.mmd_s, t.mmc_s")
                           : QStringLiteral("t.smd, t.smc, t.smd_f, t.smc_f, t.smd_s, t.smc_s");
  const QStringList cols = mv.split(QStringLiteral(", "));
  const QStringList targets = {QStringLiteral("md"),   QStringLiteral("mc"),   QStringLiteral("md_f"),
                               QStringLiteral("mc_f"), QStringLiteral("nd_s"), QStringLiteral("nc_s")};
  QStringList sets;
  for (int i = 0; i < targets.size(); ++i)
    sets << targets[i] + QStringLiteral(" = COALESCE(") + n + QLatin1Char('.') + targets[i] +
                QStringLiteral(", 0) + ? * COALESCE(") + cols[i] + QStringLiteral(", 0)");
  QVariantList params;
  for (int i = 0; i < targets.size(); ++i) params << sign;
  params << period;
  conn.Execute(QStringLiteral("UPDATE ") + n + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ") + t.totals + QStringLiteral(" t WHERE ") +
                   t.sameKey(n, QStringLiteral("t")) + QStringLiteral(" AND ") + n + QStringLiteral(".iperiod = ?"),
               params);
  RecomputeClosing(conn, t, period, t.scope(n, false));
  RollForward(conn, t, period, false);
}

void ResetMonth(DbConnection& conn, BalanceTable table, int period) {
  const TableSql t = Sql(table);
  conn.Execute(QStringLiteral("UPDATE ") + t.name +
                   QStringLiteral(" SET md = 0, mc = 0, md_f = 0, mc_f = 0, nd_s = 0, nc_s = 0 WHERE iperiod = ?"),
               {period});
  RecomputeClosing(conn, t, period, t.scope(t.name, true));
  RollForward(conn, t, period, true);
}

}  // namespace jiz
