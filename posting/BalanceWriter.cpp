// Set-based balance writes; see BalanceWriter.h.
//
// Work tables (temporary, on the caller's connection):
//   jz_arg    the period and the sign of the run (one row), so that no
//             statement that creates a table needs a bound value;
//   jz_months the twelve months;
//   jz_map    one row per key of the totals: its signed movements, the id
//             of its row in the period (pid) with that row's opening and
//             movements, whether it is new (fresh), and the period's new
//             movements and closing (n<column>, e_<column>);
//   jz_at     the period rows whose later months follow them;
//   jz_later  those keys' rows from the period on, with the period's closing.
#include "posting/BalanceWriter.h"

#include <QStringList>

#include "outside/CodeRules.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"

namespace jiz {

namespace {

const char* const kMoves[] = {"md", "mc", "md_f", "mc_f", "nd_s", "nc_s"};
const char* const kDeltas[] = {"dmd", "dmc", "dmd_f", "dmc_f", "dmd_s", "dmc_s"};
const char* const kAuxKeys[] = {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id"};
// The columns of a period row its new closing depends on: its opening and
// its movements (kept in jz_map as p_<column>).
const char* const kPeriodCols[] = {"cbegind_c", "mb", "mb_f", "nb_s", "md", "mc", "md_f", "mc_f", "nd_s", "nc_s"};

QString L(const char* s) { return QString::fromUtf8(s); }

struct TableSql {
  QString name;
  QString totals;  // the work table of totals
  bool aux = false;

  QStringList keys() const {
    QStringList out{QStringLiteral("ccode")};
    if (aux)
      for (const char* c : kAuxKeys) out << L(c);
    return out;
  }
  // The totals' columns in the order of kMoves.
  QStringList totalCols() const {
    const QString p = aux ? QStringLiteral("mm") : QStringLiteral("sm");
    return {p + QStringLiteral("d"),   p + QStringLiteral("c"),   p + QStringLiteral("d_f"),
            p + QStringLiteral("c_f"), p + QStringLiteral("d_s"), p + QStringLiteral("c_s")};
  }
  // Row `x` of the balance table and row `y` have the same key, a null
  // dimension matching a null one (the form the table's unique index has).
  QString sameKey(const QString& x, const QString& y) const {
    QString out = x + QStringLiteral(".ccode = ") + y + QStringLiteral(".ccode");
    if (!aux) return out;
    for (const char* col : kAuxKeys) {
      const QString c = L(col);
      out += QStringLiteral(" AND COALESCE(") + x + QLatin1Char('.') + c + QStringLiteral(", '') = COALESCE(") + y +
             QLatin1Char('.') + c + QStringLiteral(", '')");
    }
    return out;
  }
  QString keyList(const QString& alias) const {
    QStringList out;
    for (const QString& k : keys()) out << alias + QLatin1Char('.') + k;
    return out.join(QStringLiteral(", "));
  }
};

TableSql Sql(BalanceTable table) {
  if (table == BalanceTable::Accounts) return {QStringLiteral("GL_accsum"), QStringLiteral("jz_c"), false};
  return {QStringLiteral("GL_accass"), QStringLiteral("jz_ass"), true};
}

void Drop(DbConnection& conn, const char* table) {
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + L(table));
}

QString Z(const QString& v) { return QStringLiteral("COALESCE(") + v + QStringLiteral(", 0)"); }

// The debit-positive value of an opening column.
QString Signed(const QString& dir, const QString& v) { return CodeRules::SignedSql(dir, v); }

// The closing columns from the signed closing amount `b` and its foreign and
// quantity twins `f` and `s`; the twins are stated on the amount's side.
// The two money columns are taken exactly: an opening and a month whose sum
// passes what a column holds fail, on SQLite too, instead of being stored
// as an approximate figure.
struct Closing {
  QString dir, engl, me, meF, neS;
};
Closing ClosingOf(const DbConnection& conn, const QString& b, const QString& f, const QString& s) {
  return {QStringLiteral("CASE WHEN ") + b + QStringLiteral(" > 0 THEN '借' WHEN ") + b +
              QStringLiteral(" < 0 THEN '贷' ELSE '平' END"),
          QStringLiteral("CASE WHEN ") + b + QStringLiteral(" > 0 THEN 'Dr' WHEN ") + b +
              QStringLiteral(" < 0 THEN 'Cr' ELSE '-' END"),
          conn.MoneyExact(QStringLiteral("ABS(") + b + QLatin1Char(')')),
          conn.MoneyExact(QStringLiteral("CASE WHEN ") + b + QStringLiteral(" < 0 THEN -") + f +
                          QStringLiteral(" ELSE ") + f + QStringLiteral(" END")),
          QStringLiteral("CASE WHEN ") + b + QStringLiteral(" < 0 THEN -") + s + QStringLiteral(" ELSE ") +
              s + QStringLiteral(" END")};
}

// Closing of a row of `table` from its own opening and the movements `mv`
// (expressions in the order of kMoves), as SET assignments.
QString ClosingSet(const DbConnection& conn, const QString& table, const QStringList& mv) {
  const QString t = table + QLatin1Char('.');
  const QString dir = t + QStringLiteral("cbegind_c");
  const QString b = QLatin1Char('(') + Signed(dir, t + QStringLiteral("mb")) + QStringLiteral(" + ") + mv[0] +
                    QStringLiteral(" - ") + mv[1] + QLatin1Char(')');
  const QString f = QLatin1Char('(') + Signed(dir, t + QStringLiteral("mb_f")) + QStringLiteral(" + ") + mv[2] +
                    QStringLiteral(" - ") + mv[3] + QLatin1Char(')');
  const QString s = QLatin1Char('(') + Signed(dir, t + QStringLiteral("nb_s")) + QStringLiteral(" + ") + mv[4] +
                    QStringLiteral(" - ") + mv[5] + QLatin1Char(')');
  const Closing c = ClosingOf(conn, b, f, s);
  return QStringLiteral("cendd_c = ") + c.dir + QStringLiteral(", cendd_c_engl = ") + c.engl +
         QStringLiteral(", me = ") + c.me + QStringLiteral(", me_f = ") + c.meF + QStringLiteral(", ne_s = ") + c.neS;
}

// The row's own movements.
QStringList OwnMoves(const QString& table) {
  QStringList mv;
  for (const char* m : kMoves) mv << Z(table + QLatin1Char('.') + L(m));
  return mv;
}

void SetArgs(DbConnection& conn, int period, int sign) {
  Drop(conn, "jz_arg");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_arg (p INTEGER, sgn INTEGER)"));
  conn.Execute(QStringLiteral("INSERT INTO jz_arg (p, sgn) VALUES (?, ?)"), {period, sign});
}

// jz_map from `rows` (a select of each key with its period row's id as pid,
// whether it is new as fresh, that row's opening and movements as p_<column>
// and its new movements as n<column>): each key with its new closing. A key
// without a period row counts from a balanced zero, the closing a new key's
// rows take.
void BuildMapFrom(DbConnection& conn, const TableSql& t, const QString& rows) {
  Drop(conn, "jz_map");
  const QString b = QStringLiteral("(") + Signed(QStringLiteral("x.p_cbegind_c"), QStringLiteral("x.p_mb")) +
                    QStringLiteral(" + x.nmd - x.nmc)");
  const QString f = QStringLiteral("(") + Signed(QStringLiteral("x.p_cbegind_c"), QStringLiteral("x.p_mb_f")) +
                    QStringLiteral(" + x.nmd_f - x.nmc_f)");
  const QString q = QStringLiteral("(") + Signed(QStringLiteral("x.p_cbegind_c"), QStringLiteral("x.p_nb_s")) +
                    QStringLiteral(" + x.nnd_s - x.nnc_s)");
  const Closing e = ClosingOf(conn, b, f, q);
  // The totals meet the balance rows on a key of expressions: hashed, as
  // the later months' write is, so that a year of balance rows (late in the
  // year, many more keys than the month posts) is not sorted to merge them.
  conn.ExecuteHashJoined(QStringLiteral("CREATE TEMP TABLE jz_map AS SELECT x.*, ") + e.dir +
                         QStringLiteral(" AS e_dir, ") + e.engl + QStringLiteral(" AS e_engl, ") + e.me +
                         QStringLiteral(" AS e_me, ") + e.meF + QStringLiteral(" AS e_mef, ") + e.neS +
                         QStringLiteral(" AS e_nes FROM (") + rows + QStringLiteral(") x"));
  // Its rows are joined with the balance rows by id and by key.
  conn.AnalyzeWorkTable(QStringLiteral("jz_map"), t.keys() << QStringLiteral("pid") << QStringLiteral("fresh"));
}

// jz_map from the totals: each key with its signed movements, its row of
// the period when it has one, and the period's new movements and closing.
void BuildMap(DbConnection& conn, const TableSql& t) {
  const QStringList cols = t.totalCols();
  QStringList deltas, moves;
  for (int i = 0; i < 6; ++i) {
    const QString d = QStringLiteral("(SELECT sgn FROM jz_arg) * ") + Z(QStringLiteral("t.") + cols[i]);
    deltas << d + QStringLiteral(" AS ") + L(kDeltas[i]);
    const QString moved = Z(QStringLiteral("x.") + L(kMoves[i])) + QStringLiteral(" + ") + d;
    moves << (i < 4 ? conn.MoneyExact(moved) : moved) + QStringLiteral(" AS n") + L(kMoves[i]);
  }
  // The period is a value of the statement (a one-row subquery), not a
  // joined table: the server then plans the balance rows of one month
  // (a join of two small sets) instead of sorting the whole year's rows.
  // The period row's opening and movements come along, so that its new
  // closing is worked out here, without finding the row a second time.
  QStringList period;
  for (const char* c : kPeriodCols) period << QStringLiteral("x.") + L(c) + QStringLiteral(" AS p_") + L(c);
  BuildMapFrom(conn, t,
               QStringLiteral("SELECT ") + t.keyList(QStringLiteral("t")) +
                   (t.aux ? QString() : QStringLiteral(", t.cexch_name AS cexch_name")) +
                   QStringLiteral(", x.i_id AS pid, 0 AS fresh, ") + deltas.join(QStringLiteral(", ")) +
                   QStringLiteral(", ") + period.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                   moves.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.totals +
                   QStringLiteral(" t LEFT JOIN ") + t.name + QStringLiteral(" x ON ") +
                   t.sameKey(QStringLiteral("x"), QStringLiteral("t")) +
                   QStringLiteral(" AND x.iperiod = (SELECT p FROM jz_arg)"));
}

void BuildMonths(DbConnection& conn) {
  Drop(conn, "jz_months");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_months (n INTEGER)"));
  QStringList marks;
  QVariantList months;
  for (int m = 1; m <= 12; ++m) {
    marks << QStringLiteral("(?)");
    months << m;
  }
  conn.Execute(QStringLiteral("INSERT INTO jz_months (n) VALUES ") + marks.join(QStringLiteral(", ")), months);
}

// Keys of jz_map with no row at all get their twelve rows with the final
// figures: balanced before the period, the movements in it, its closing
// carried through the later months.
void InsertFreshKeys(DbConnection& conn, const TableSql& t) {
  const int fresh = conn.Execute(QStringLiteral("UPDATE jz_map SET fresh = 1 WHERE pid IS NULL AND NOT EXISTS "
                                                "(SELECT 1 FROM ") +
                                 t.name + QStringLiteral(" s WHERE ") +
                                 t.sameKey(QStringLiteral("s"), QStringLiteral("jz_map")) + QLatin1Char(')'));
  if (fresh == 0) return;
  BuildMonths(conn);
  // The closing of each new key is the map's, worked out once per key
  // rather than once per month row.
  const Closing c{QStringLiteral("t.e_dir"), QStringLiteral("t.e_engl"), QStringLiteral("t.e_me"),
                  QStringLiteral("t.e_mef"), QStringLiteral("t.e_nes")};
  auto after = [](const QString& v, const char* before) {  // later months carry the closing
    return QStringLiteral("CASE WHEN m.n > g.p THEN ") + v + QStringLiteral(" ELSE ") + L(before) +
           QStringLiteral(" END");
  };
  auto from = [](const QString& v, const char* before) {  // the period and later
    return QStringLiteral("CASE WHEN m.n >= g.p THEN ") + v + QStringLiteral(" ELSE ") + L(before) +
           QStringLiteral(" END");
  };
  QStringList values{t.keyList(QStringLiteral("t"))};
  if (!t.aux) values << QStringLiteral("t.cexch_name");
  values << QStringLiteral("m.n") << after(c.dir, "'平'") << after(c.engl, "'-'") << after(c.me, "0")
         << after(c.meF, "0") << after(c.neS, "0");
  for (const char* d : kDeltas)
    values << QStringLiteral("CASE WHEN m.n = g.p THEN t.") + L(d) + QStringLiteral(" ELSE 0 END");
  values << from(c.dir, "'平'") << from(c.engl, "'-'") << from(c.me, "0") << from(c.meF, "0") << from(c.neS, "0");
  const QString columns = t.keys().join(QStringLiteral(", ")) +
                          (t.aux ? QString() : QStringLiteral(", cexch_name")) +
                          QStringLiteral(", iperiod, cbegind_c, cbegind_c_engl, mb, mb_f, nb_s, md, mc, md_f, mc_f, "
                                         "nd_s, nc_s, cendd_c, cendd_c_engl, me, me_f, ne_s");
  const int inserted =
      conn.Execute(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + columns +
                   QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM jz_arg g CROSS JOIN jz_map t CROSS JOIN jz_months m WHERE t.fresh = 1"));
  if (inserted != 12 * fresh)
    throw DbError(-1, QStringLiteral("%1 的余额行无法建立，记账未完成").arg(t.name));
}

// Keys that have rows, but not the period's: the missing months are added at
// zero and the key is then posted like any other.
void CompleteRowSets(DbConnection& conn, const TableSql& t) {
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM jz_map WHERE pid IS NULL AND fresh = 0"))) return;
  BuildMonths(conn);
  conn.Execute(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + t.keys().join(QStringLiteral(", ")) +
               (t.aux ? QString() : QStringLiteral(", cexch_name")) +
               QStringLiteral(", iperiod, cbegind_c, cbegind_c_engl, cendd_c, cendd_c_engl) SELECT ") +
               t.keyList(QStringLiteral("t")) + (t.aux ? QString() : QStringLiteral(", t.cexch_name")) +
               QStringLiteral(", m.n, '平', '-', '平', '-' FROM jz_map t CROSS JOIN jz_months m WHERE t.pid IS NULL "
                              "AND t.fresh = 0 AND NOT EXISTS (SELECT 1 FROM ") +
               t.name + QStringLiteral(" s WHERE ") + t.sameKey(QStringLiteral("s"), QStringLiteral("t")) +
               QStringLiteral(" AND s.iperiod = m.n)"));
  // The period rows just written open balanced with no movements (the new
  // movements and closing, worked out from none, stay right).
  QStringList zero{QStringLiteral("p_cbegind_c = '平'")};
  for (const char* c : kPeriodCols)
    if (QByteArray(c) != "cbegind_c") zero << QStringLiteral("p_") + L(c) + QStringLiteral(" = 0");
  conn.Execute(QStringLiteral("UPDATE jz_map SET pid = (SELECT s.i_id FROM ") + t.name + QStringLiteral(" s WHERE ") +
               t.sameKey(QStringLiteral("s"), QStringLiteral("jz_map")) +
               QStringLiteral(" AND s.iperiod = (SELECT p FROM jz_arg)), ") + zero.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE pid IS NULL AND fresh = 0"));
  if (conn.Exists(QStringLiteral("SELECT 1 FROM jz_map WHERE pid IS NULL AND fresh = 0")))
    throw DbError(-1, QStringLiteral("%1 的余额行无法建立，记账未完成").arg(t.name));
}

// Adds the map's movements to the period rows of the keys that had rows,
// with their closing, in one statement.
void ApplyToPeriodRows(DbConnection& conn, const TableSql& t) {
  QStringList sets, mv;
  for (int i = 0; i < 6; ++i) {
    const QString m = L(kMoves[i]);
    QString sum = QLatin1Char('(') + Z(t.name + QLatin1Char('.') + m) + QStringLiteral(" + t.") +
                  L(kDeltas[i]) + QLatin1Char(')');
    if (i < 4) sum = conn.MoneyExact(sum);
    sets << m + QStringLiteral(" = ") + sum;
    mv << sum;
  }
  conn.Execute(QStringLiteral("UPDATE ") + t.name + QStringLiteral(" SET ") +
               sets.join(QStringLiteral(", ")) + QStringLiteral(", ") + ClosingSet(conn, t.name, mv) +
               QStringLiteral(" FROM jz_map t WHERE ") + t.name +
               QStringLiteral(".i_id = t.pid AND t.fresh = 0"));
}

// Each later month of the keys in jz_at opens with the month before's
// closing and closes with its own movements added. Keys whose later months
// carry no movements (the usual case: vouchers are posted into the first
// open month) take the period's closing in one statement; the others are
// carried month by month.
void RollForward(DbConnection& conn, const TableSql& t) {
  Drop(conn, "jz_later");
  QStringList moved;
  for (const char* m : kMoves) moved << QStringLiteral("x.") + L(m) + QStringLiteral(" <> 0");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_later AS SELECT a.pid AS pid, x.i_id AS xid, x.iperiod AS "
                              "iperiod, CASE WHEN x.iperiod > g.p AND (") +
               moved.join(QStringLiteral(" OR ")) +
               QStringLiteral(") THEN 1 ELSE 0 END AS moved, p.cendd_c AS cendd_c, p.cendd_c_engl AS cendd_c_engl, "
                              "p.me AS me, p.me_f AS me_f, p.ne_s AS ne_s FROM jz_arg g CROSS JOIN jz_at a CROSS "
                              "JOIN ") +
               t.name + QStringLiteral(" p CROSS JOIN ") + t.name + QStringLiteral(" x WHERE p.i_id = a.pid AND ") +
               t.sameKey(QStringLiteral("x"), QStringLiteral("p")) + QStringLiteral(" AND x.iperiod >= g.p"));
  conn.AnalyzeWorkTable(QStringLiteral("jz_later"), {QStringLiteral("pid"), QStringLiteral("xid"),
                                                     QStringLiteral("iperiod"), QStringLiteral("moved")});
  const bool chained = conn.Exists(QStringLiteral("SELECT 1 FROM jz_later WHERE moved = 1"));
  if (chained)
    conn.Execute(QStringLiteral(
        "UPDATE jz_later SET moved = 1 WHERE pid IN (SELECT pid FROM jz_later WHERE moved = 1)"));
  conn.Execute(QStringLiteral("UPDATE ") + t.name +
               QStringLiteral(" SET cbegind_c = l.cendd_c, cbegind_c_engl = l.cendd_c_engl, mb = l.me, mb_f = "
                              "l.me_f, nb_s = l.ne_s, cendd_c = l.cendd_c, cendd_c_engl = l.cendd_c_engl, me = l.me, "
                              "me_f = l.me_f, ne_s = l.ne_s FROM jz_later l WHERE ") +
               t.name + QStringLiteral(".i_id = l.xid AND l.xid <> l.pid AND l.moved = 0"));
  if (!chained) return;
  const int period = conn.Scalar(QStringLiteral("SELECT p FROM jz_arg")).toInt();
  for (int q = period + 1; q <= 12; ++q) {
    conn.Execute(QStringLiteral("UPDATE ") + t.name +
                     QStringLiteral(" SET cbegind_c = s.cendd_c, cbegind_c_engl = s.cendd_c_engl, mb = s.me, mb_f = "
                                    "s.me_f, nb_s = s.ne_s FROM (SELECT l.xid AS xid, y.cendd_c AS cendd_c, "
                                    "y.cendd_c_engl AS cendd_c_engl, y.me AS me, y.me_f AS me_f, y.ne_s AS ne_s FROM "
                                    "jz_later l JOIN jz_later k ON k.pid = l.pid AND k.iperiod = l.iperiod - 1 JOIN ") +
                     t.name +
                     QStringLiteral(" y ON y.i_id = k.xid WHERE l.moved = 1 AND l.iperiod = ?) s WHERE ") + t.name +
                     QStringLiteral(".i_id = s.xid"),
                 {q});
    conn.Execute(
        QStringLiteral("UPDATE ") + t.name + QStringLiteral(" SET ") +
            ClosingSet(conn, t.name, OwnMoves(t.name)) +
            QStringLiteral(" WHERE i_id IN (SELECT xid FROM jz_later WHERE moved = 1 AND iperiod = ?)"),
        {q});
  }
}

// The keys of the map that had rows follow their period rows.
void RollMapForward(DbConnection& conn, const TableSql& t) {
  Drop(conn, "jz_at");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_at AS SELECT pid FROM jz_map WHERE pid IS NOT NULL AND fresh = 0"));
  RollForward(conn, t);
}

// Whether a row of the table holds movements in a month after `period`.
// Only then must the later months be carried month by month; the condition
// is the one of the index that holds exactly the rows with movements, so
// the answer is one seek however large the table. Asked for the first such
// month in order, not whether one exists: asked that, the server expects
// rows with movements to be common (they are, in the months before) and
// scans the table for one that, in the usual case, is not there.
QString LaterMovementsSql(const TableSql& t) {
  return QStringLiteral("SELECT iperiod FROM ") + t.name + QStringLiteral(" WHERE iperiod > ? AND (") +
         QLatin1String(AccSchema::kMovedRows) + QStringLiteral(") ORDER BY iperiod LIMIT 1");
}

// The year's last month has no later month: nothing to ask or to carry.
constexpr int kLastPeriod = 12;

bool LaterMovements(DbConnection& conn, const TableSql& t, int period) {
  return period < kLastPeriod && !conn.Scalar(LaterMovementsSql(t), {period}).isNull();
}

// The closing of jz_map's keys, as SET assignments.
QString ClosingFromNew() {
  return QStringLiteral(
      "cendd_c = s.e_dir, cendd_c_engl = s.e_engl, me = s.e_me, me_f = s.e_mef, ne_s = s.e_nes");
}

// The period rows of jz_map's keys, by their ids: new movements and closing.
QString PeriodRowsSql(const TableSql& t) {
  QStringList moves;
  for (const char* m : kMoves) moves << L(m) + QStringLiteral(" = s.n") + L(m);
  return QStringLiteral("UPDATE ") + t.name + QStringLiteral(" SET ") + moves.join(QStringLiteral(", ")) +
         QStringLiteral(", ") + ClosingFromNew() + QStringLiteral(" FROM jz_map s WHERE ") + t.name +
         QStringLiteral(".i_id = s.pid AND s.fresh = 0");
}

// The later months' rows of jz_map's keys that had rows, by the key: opening
// and closing (a new key's rows were written with them).
QString LaterRowsSql(const TableSql& t) {
  return QStringLiteral("UPDATE ") + t.name +
         QStringLiteral(
             " SET cbegind_c = s.e_dir, cbegind_c_engl = s.e_engl, mb = s.e_me, mb_f = s.e_mef, nb_s = "
             "s.e_nes, ") +
         ClosingFromNew() + QStringLiteral(" FROM jz_map s WHERE s.fresh = 0 AND ") +
         t.sameKey(t.name, QStringLiteral("s")) + QStringLiteral(" AND ") + t.name +
         QStringLiteral(".iperiod > (SELECT p FROM jz_arg)");
}

// The rows of the keys in jz_map from the period on: the period's row takes
// its new movements and its closing, found by its id; every later month
// opens and closes with the period's closing and keeps its movements, found
// by the key. The later months, by far the most rows, are set no movement
// column, so neither a value an index holds nor one a partial index tests
// changes on them, and no index entry has to follow them. Right only while
// the later months carry no movements of their own (LaterMovements). The
// last month has none to write: the statement would still pass over every
// balance row looking for them, on a table that by then holds the year's
// keys.
void WriteFromPeriodRows(DbConnection& conn, const TableSql& t, int period) {
  conn.Execute(PeriodRowsSql(t));
  if (period < kLastPeriod) conn.ExecuteHashJoined(LaterRowsSql(t));
}

// The period row's columns a new closing is worked out from, and its key.
QString PeriodRowCols(const TableSql& t) {
  return t.keyList(QStringLiteral("p")) +
         QStringLiteral(", p.i_id AS pid, 0 AS fresh, p.cbegind_c AS p_cbegind_c, p.mb AS p_mb, p.mb_f AS p_mb_f, "
                        "p.nb_s AS p_nb_s");
}

// The map's movements added to the rows of its keys that had rows.
void Carry(DbConnection& conn, const TableSql& t, int period) {
  if (LaterMovements(conn, t, period)) {
    ApplyToPeriodRows(conn, t);
    RollMapForward(conn, t);
    return;
  }
  WriteFromPeriodRows(conn, t, period);
}

}  // namespace

void PostTotals(DbConnection& conn, BalanceTable table, int period) {
  const TableSql t = Sql(table);
  SetArgs(conn, period, +1);
  BuildMap(conn, t);
  InsertFreshKeys(conn, t);
  CompleteRowSets(conn, t);
  Carry(conn, t, period);
}

void UnpostTotals(DbConnection& conn, BalanceTable table, int period) {
  const TableSql t = Sql(table);
  SetArgs(conn, period, -1);
  BuildMap(conn, t);
  Carry(conn, t, period);
}

void ResetMonth(DbConnection& conn, BalanceTable table, int period) {
  const TableSql t = Sql(table);
  SetArgs(conn, period, 0);
  if (!LaterMovements(conn, t, period)) {
    BuildMapFrom(conn, t,
             QStringLiteral("SELECT ") + PeriodRowCols(t) +
                 QStringLiteral(", 0 AS nmd, 0 AS nmc, 0 AS nmd_f, 0 AS nmc_f, 0 AS nnd_s, 0 AS nnc_s FROM jz_arg g "
                                "CROSS JOIN ") +
                 t.name + QStringLiteral(" p WHERE p.iperiod = g.p"));
    WriteFromPeriodRows(conn, t, period);
    return;
  }
  const QStringList zero(6, QStringLiteral("0"));
  conn.Execute(QStringLiteral("UPDATE ") + t.name +
                   QStringLiteral(" SET md = 0, mc = 0, md_f = 0, mc_f = 0, nd_s = 0, nc_s = 0, ") +
                   ClosingSet(conn, t.name, zero) + QStringLiteral(" WHERE iperiod = ?"),
               {period});
  Drop(conn, "jz_at");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_at AS SELECT x.i_id AS pid FROM jz_arg g CROSS JOIN ") + t.name +
               QStringLiteral(" x WHERE x.iperiod = g.p"));
  RollForward(conn, t);
}

QString LaterMonthsSql(BalanceTable table) { return LaterRowsSql(Sql(table)); }

void CreateLaterMonthsWorkTables(DbConnection& conn) {
  SetArgs(conn, 1, 1);
  Drop(conn, "jz_map");
  // The key columns of the balance rows' own types (and, on the server,
  // collation), as posting's map takes them from the totals.
  conn.Execute(QStringLiteral(
      "CREATE TEMP TABLE jz_map AS SELECT ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, "
      "i_id AS pid, 0 AS fresh, md AS nmd, mc AS nmc, md_f AS nmd_f, mc_f AS nmc_f, nd_s AS nnd_s, nc_s AS nnc_s, "
      "cendd_c AS e_dir, cendd_c_engl AS e_engl, me AS e_me, me_f AS e_mef, ne_s AS e_nes FROM GL_accass WHERE 1 = 0"));
}

QString LaterMovementsSql(BalanceTable table) { return LaterMovementsSql(Sql(table)); }

void DropBalanceWorkTables(DbConnection& conn) {
  for (const char* table : {"jz_arg", "jz_months", "jz_map", "jz_at", "jz_later"}) Drop(conn, table);
}

}  // namespace jiz
