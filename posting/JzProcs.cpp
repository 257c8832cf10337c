// Set-based forms of the posting procedures; see JzProcs.h.
#include "posting/JzProcs.h"

#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace jiz {

namespace {

// The lines of the vouchers listed in GL_mpostcond1. The list drives the
// join (CROSS JOIN keeps that order on SQLite), each voucher's lines found
// through the voucher key, so a month is read without touching the others.
// The list's months are stated as well: the list's table is emptied and
// filled at every posting, and the server, judging its size by the pages
// it once held, would otherwise join it with a pass over the whole year's
// lines (late in the year, twelve times the month's); with the months
// stated it reads the listed month's lines through an index either way.
const char* const kChosenFrom = " FROM GL_mpostcond1 p CROSS JOIN GL_accvouch a ";
const char* const kChosenWhere =
    " a.iperiod = p.iperiod AND a.isignseq = p.isignseq AND a.ino_id = p.ino_id AND a.iperiod BETWEEN "
    "(SELECT MIN(iperiod) FROM GL_mpostcond1) AND (SELECT MAX(iperiod) FROM GL_mpostcond1) ";

// The reason code of the voucher whose first line is `a`; the one bound
// value is the cashier-signature option (1 or 0). Null when it may be posted.
const char* const kReasonExpr =
    "(CASE WHEN a.iflag = 1 THEN 1 WHEN a.iflag = 2 THEN 2"
    " WHEN COALESCE(a.ccheck, '') = '' THEN 3"
    " WHEN ? = 1 AND COALESCE(a.ccashier, '') = '' AND EXISTS (SELECT 1 FROM GL_accvouch b"
    " JOIN code k ON k.ccode = b.ccode WHERE b.iperiod = a.iperiod AND b.isignseq = a.isignseq"
    " AND b.ino_id = a.ino_id AND (k.bcash = 1 OR k.bbank = 1)) THEN 4 END)";

NotPostableReason ReasonOf(int code) {
  switch (code) {
    case 1:
      return NotPostableReason::Void;
    case 2:
      return NotPostableReason::Error;
    case 3:
      return NotPostableReason::NotAudited;
    case 4:
      return NotPostableReason::NotSigned;
    default:
      return NotPostableReason::None;
  }
}

void Drop(DbConnection& conn, const char* table) {
  conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table));
}

}  // namespace

QString ReasonText(NotPostableReason reason) {
  switch (reason) {
    case NotPostableReason::Void:
      return QStringLiteral("作废凭证");
    case NotPostableReason::Error:
      return QStringLiteral("错误凭证");
    case NotPostableReason::NotAudited:
      return QStringLiteral("未审核凭证");
    case NotPostableReason::NotSigned:
      return QStringLiteral("出纳未签字");
    case NotPostableReason::None:
      break;
  }
  return {};
}

int GL_P_JZA(DbConnection& conn, int period, bool proofSign, const QList<TypeRange>& ranges) {
  conn.Execute(QStringLiteral("DELETE FROM GL_mpostcond1"));
  QVariantList params{period};
  const QString range = RangeCondition(ranges, QStringLiteral("a"), params);
  params << (proofSign ? 1 : 0);
  const int chosen = conn.Execute(
      QStringLiteral(
          "INSERT INTO GL_mpostcond1 (iperiod, isignseq, ino_id) SELECT DISTINCT a.iperiod, "
          "a.isignseq, a.ino_id FROM GL_accvouch a WHERE a.iperiod = ? AND a.inid = 1 AND a.ibook = 0 "
          "AND ") +
          range + QStringLiteral(" AND ") + QLatin1String(kReasonExpr) + QStringLiteral(" IS NULL"),
      params);
  ChosenListWritten(conn);
  return chosen;
}

// The list is emptied and filled at every posting, sooner than autovacuum
// takes its statistics again; nor has it taken those of the month's lines
// when they were written just before (an import, vouchers entered and
// posted the same morning). Planned on a list of the size it once had
// (none, or another month's vouchers) and on a month thought to hold no
// line, the join of the two is a nested loop that walks the whole list
// for every line of the month; told the list's size, the server seeks
// each line's voucher in the list's key, or hashes the list, whatever it
// believes of the month.
void ChosenListWritten(DbConnection& conn) { conn.AnalyzeWorkTable(QStringLiteral("GL_mpostcond1")); }

QList<VoucherKey> ChosenVouchers(DbConnection& conn) {
  QList<VoucherKey> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT isignseq, ino_id FROM GL_mpostcond1 ORDER BY isignseq, ino_id"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out.append({static_cast<int>(rs->Int(QStringLiteral("isignseq"))),
                static_cast<int>(rs->Int(QStringLiteral("ino_id")))});
  return out;
}

int KeepChosen(DbConnection& conn, const QList<VoucherKey>& keep) {
  Drop(conn, "jz_keep");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_keep (isignseq INTEGER, ino_id INTEGER)"));
  // A few hundred rows per statement: one round trip per block, well inside
  // every engine's limit of bound values.
  constexpr qsizetype kBlock = 250;
  for (qsizetype from = 0; from < keep.size(); from += kBlock) {
    const qsizetype n = std::min(kBlock, keep.size() - from);
    QStringList rows;
    QVariantList params;
    for (qsizetype i = from; i < from + n; ++i) {
      rows << QStringLiteral("(?, ?)");
      params << keep[i].signSeq << keep[i].inoId;
    }
    conn.Execute(
        QStringLiteral("INSERT INTO jz_keep (isignseq, ino_id) VALUES ") + rows.join(QLatin1Char(',')),
        params);
  }
  // Each listed voucher is looked up among those kept: the server is told
  // how many there are, as it is of the list itself.
  conn.AnalyzeWorkTable(QStringLiteral("jz_keep"));
  conn.Execute(
      QStringLiteral("DELETE FROM GL_mpostcond1 WHERE NOT EXISTS (SELECT 1 FROM jz_keep k "
                     "WHERE k.isignseq = GL_mpostcond1.isignseq AND k.ino_id = GL_mpostcond1.ino_id)"));
  Drop(conn, "jz_keep");
  return conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mpostcond1")).toInt();
}

NotPostableList NotPostableVouchers(DbConnection& conn, int period, bool proofSign,
                                    const QList<TypeRange>& ranges) {
  NotPostableList out;
  QVariantList params{proofSign ? 1 : 0, period};
  const QString range = RangeCondition(ranges, QStringLiteral("a"), params);
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT a.csign, a.ino_id, ") + QLatin1String(kReasonExpr) +
          QStringLiteral(
              " AS reason FROM GL_accvouch a WHERE a.iperiod = ? AND a.inid = 1 AND a.ibook = 0 AND ") +
          range + QStringLiteral(" ORDER BY a.isignseq, a.ino_id"),
      dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    ++out.unposted;
    const NotPostableReason reason = ReasonOf(static_cast<int>(rs->Int(QStringLiteral("reason"))));
    if (reason == NotPostableReason::None) continue;
    out.refused.append(
        {rs->Text(QStringLiteral("csign")), static_cast<int>(rs->Int(QStringLiteral("ino_id"))), reason});
  }
  return out;
}

QString LineTotalsSql(const DbConnection& conn) {
  QStringList sums;
  for (const char* m : {"md", "mc", "md_f", "mc_f"})
    sums << QStringLiteral("COALESCE(") + conn.MoneySum(QStringLiteral("a.") + QLatin1String(m)) +
                QStringLiteral(", 0) AS sm") + QLatin1String(m + 1);
  return QStringLiteral("SELECT a.ccode AS ccode, ") + sums.join(QStringLiteral(", ")) +
         QStringLiteral(", COALESCE(SUM(a.nd_s), 0) AS smd_s, COALESCE(SUM(a.nc_s), 0) AS smc_s") +
         QLatin1String(kChosenFrom) + QStringLiteral("WHERE") + QLatin1String(kChosenWhere) +
         QStringLiteral("GROUP BY a.ccode");
}

void FillAccountTotals(DbConnection& conn) {
  Drop(conn, "jz_leaf");
  Drop(conn, "jz_c");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_leaf AS ") + LineTotalsSql(conn));
  // Every account of the chart whose code begins a line's code is that
  // line's account or one of its parents. The parents are looked up by the
  // lengths codes have in the chart, one seek each, never by comparing every
  // line's code with every account.
  Drop(conn, "jz_lengths");
  conn.Execute(
      QStringLiteral("CREATE TEMP TABLE jz_lengths AS SELECT DISTINCT length(ccode) AS n FROM code"));
  const QString twinF = QStringLiteral(
      "(k.ccode = l.ccode OR (COALESCE(k.cexch_name, '') <> '' AND k.cexch_name = c.cexch_name))");
  const QString twinS =
      QStringLiteral("(k.ccode = l.ccode OR (COALESCE(k.cmeasure, '') <> '' AND k.cmeasure = c.cmeasure))");
  conn.Execute(
      QStringLiteral("CREATE TEMP TABLE jz_c AS SELECT k.ccode AS ccode, MAX(k.ccode_name) AS ccode_name, "
                     "MAX(NULLIF(k.cexch_name, '')) AS cexch_name, MAX(NULLIF(k.cmeasure, '')) AS cmeasure, ") +
      conn.MoneySum(QStringLiteral("l.smd")) + QStringLiteral(" AS smd, ") + conn.MoneySum(QStringLiteral("l.smc")) +
      QStringLiteral(" AS smc, ") +
      conn.MoneySum(QStringLiteral("CASE WHEN ") + twinF + QStringLiteral(" THEN l.smd_f ELSE 0 END")) +
      QStringLiteral(" AS smd_f, ") +
      conn.MoneySum(QStringLiteral("CASE WHEN ") + twinF + QStringLiteral(" THEN l.smc_f ELSE 0 END")) +
      QStringLiteral(" AS smc_f, SUM(CASE WHEN ") + twinS +
      QStringLiteral(" THEN l.smd_s ELSE 0 END) AS smd_s, SUM(CASE WHEN ") + twinS +
      QStringLiteral(" THEN l.smc_s ELSE 0 END) AS smc_s "
                     "FROM jz_leaf l JOIN code c ON c.ccode = l.ccode "
                     "JOIN jz_lengths g ON g.n <= length(l.ccode) "
                     "JOIN code k ON k.ccode = substr(l.ccode, 1, g.n) GROUP BY k.ccode"));
  // A line on a code missing from the chart still changes that code's balance.
  conn.Execute(QStringLiteral(
      "INSERT INTO jz_c (ccode, ccode_name, cexch_name, cmeasure, smd, smc, smd_f, smc_f, smd_s, smc_s) "
      "SELECT l.ccode, NULL, NULL, NULL, l.smd, l.smc, l.smd_f, l.smc_f, l.smd_s, l.smc_s FROM jz_leaf l "
      "WHERE NOT EXISTS (SELECT 1 FROM code c WHERE c.ccode = l.ccode)"));
  conn.Execute(QStringLiteral("CREATE INDEX jz_c_key ON jz_c (ccode)"));
  conn.AnalyzeWorkTable(QStringLiteral("jz_c"), {QStringLiteral("ccode")});
  Drop(conn, "jz_lengths");
}

QList<AccountTotal> GL_P_JZC(DbConnection& conn) {
  FillAccountTotals(conn);
  QList<AccountTotal> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM jz_c ORDER BY ccode"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    AccountTotal t;
    t.ccode = rs->Text(QStringLiteral("ccode"));
    t.ccodeName = rs->Text(QStringLiteral("ccode_name"));
    t.cexchName = rs->Text(QStringLiteral("cexch_name"));
    t.cmeasure = rs->Text(QStringLiteral("cmeasure"));
    t.smd = Money::FromDb(rs->Fields(QStringLiteral("smd")));
    t.smc = Money::FromDb(rs->Fields(QStringLiteral("smc")));
    t.smdF = Money::FromDb(rs->Fields(QStringLiteral("smd_f")));
    t.smcF = Money::FromDb(rs->Fields(QStringLiteral("smc_f")));
    t.smdS = rs->Dbl(QStringLiteral("smd_s"));
    t.smcS = rs->Dbl(QStringLiteral("smc_s"));
    out.append(t);
  }
  return out;
}

namespace {

// The chosen lines on accounts with auxiliary accounting, one row per line
// with the key columns its account keeps (k_dept .. k_item; the others
// null) and its amounts. Reads the options from jz_opt. A person belongs to
// a department, and a person's balance is kept under both (as the opening
// balances and the employee ledgers keep it), whether or not the account
// also keeps departments of its own.
QString AuxLinesSql() {
  // An account keeping customers (suppliers) and nothing else is left to
  // the current-account system unless the ledger keeps those accounts.
  const QString only =
      QStringLiteral("COALESCE(c.bdept, 0) = 0 AND COALESCE(c.bperson, 0) = 0 AND COALESCE(c.bitem, 0) = 0");
  return QStringLiteral(
             "SELECT a.ccode AS ccode, "
             "CASE WHEN c.bdept = 1 OR c.bperson = 1 THEN NULLIF(a.cdept_id, '') END AS k_dept, "
             "CASE WHEN c.bperson = 1 THEN NULLIF(a.cperson_id, '') END AS k_person, "
             "CASE WHEN c.bcus = 1 THEN NULLIF(a.ccus_id, '') END AS k_cus, "
             "CASE WHEN c.bsup = 1 THEN NULLIF(a.csup_id, '') END AS k_sup, "
             "CASE WHEN c.bitem = 1 AND COALESCE(a.citem_id, '') <> '' "
             "THEN COALESCE(NULLIF(a.citem_class, ''), NULLIF(c.cass_item, '')) END AS k_class, "
             "CASE WHEN c.bitem = 1 THEN NULLIF(a.citem_id, '') END AS k_item, "
             "COALESCE(a.md, 0) AS md, COALESCE(a.mc, 0) AS mc, COALESCE(a.md_f, 0) AS md_f, "
             "COALESCE(a.mc_f, 0) AS mc_f, COALESCE(a.nd_s, 0) AS nd_s, COALESCE(a.nc_s, 0) AS nc_s") +
         QLatin1String(kChosenFrom) +
         QStringLiteral("JOIN code c ON c.ccode = a.ccode CROSS JOIN jz_opt o WHERE") +
         QLatin1String(kChosenWhere) +
         QStringLiteral(
             "AND (c.bdept = 1 OR c.bperson = 1 OR c.bcus = 1 OR c.bsup = 1 OR c.bitem = 1) AND NOT "
             "(o.cust = 0 AND c.bcus = 1 AND COALESCE(c.bsup, 0) = 0 AND ") +
         only + QStringLiteral(") AND NOT (o.sup = 0 AND c.bsup = 1 AND COALESCE(c.bcus, 0) = 0 AND ") +
         only + QLatin1Char(')');
}

// The sums of the auxiliary lines' amounts (columns of AuxLinesSql) as
// mm<column>: money as money, quantities as they are.
QString AuxSums(const DbConnection& conn) {
  QStringList out;
  for (const char* m : {"md", "mc", "md_f", "mc_f"}) {
    const QString c = QString::fromLatin1(m);
    out << conn.MoneySum(c) + QStringLiteral(" AS mm") + c.mid(1);
  }
  out << QStringLiteral("SUM(nd_s) AS mmd_s") << QStringLiteral("SUM(nc_s) AS mmc_s");
  return out.join(QStringLiteral(", "));
}

// The two options travel in a work table: a statement that creates a
// table takes no bound values on a server.
void SetAuxOptions(DbConnection& conn, bool ctlCust, bool ctlSup) {
  Drop(conn, "jz_opt");
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_opt (cust INTEGER, sup INTEGER)"));
  conn.Execute(QStringLiteral("INSERT INTO jz_opt (cust, sup) VALUES (?, ?)"),
               {ctlCust ? 1 : 0, ctlSup ? 1 : 0});
}

}  // namespace

void FillAuxTotals(DbConnection& conn, bool ctlCust, bool ctlSup) {
  Drop(conn, "jz_ass");
  Drop(conn, "jz_auxl");
  SetAuxOptions(conn, ctlCust, ctlSup);
  // Without an account that keeps auxiliary items no line is read at all.
  const bool anyAux = conn.Exists(
      QStringLiteral("SELECT 1 FROM code WHERE bdept = 1 OR bperson = 1 OR bcus = 1 OR bsup = 1 OR bitem = 1"));
  conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_auxl AS ") + AuxLinesSql() +
               (anyAux ? QString() : QStringLiteral(" AND 1 = 0")));
  Drop(conn, "jz_opt");
  // A person's line with a project counts once for the person (department,
  // person, partners) and once more for the project (partners, project);
  // every other line once, with its key as it is. Each count is grouped on
  // its own, which is cheaper than grouping both counts' lines together.
  conn.Execute(QStringLiteral(
      "CREATE TEMP TABLE jz_ass AS SELECT ccode, k_dept AS cdept_id, k_person AS cperson_id, k_cus AS ccus_id, "
      "k_sup AS csup_id, CASE WHEN k_person IS NULL THEN k_class END AS citem_class, CASE WHEN k_person IS NULL "
      "THEN k_item END AS citem_id, ") + AuxSums(conn) + QStringLiteral(
      " FROM jz_auxl GROUP BY ccode, k_dept, k_person, k_cus, k_sup, CASE WHEN k_person IS NULL THEN k_class "
      "END, CASE WHEN k_person IS NULL THEN k_item END UNION ALL SELECT ccode, NULL, NULL, k_cus, k_sup, "
      "k_class, k_item, ") + AuxSums(conn) + QStringLiteral(
      " FROM jz_auxl WHERE k_person IS NOT NULL AND k_class IS NOT NULL GROUP BY ccode, k_cus, k_sup, k_class, "
      "k_item"));
  // A project's count from persons' lines can meet the same project on a
  // line without a person (no department either): the two rows become one.
  // Only lines of both kinds can make such a pair, which a set without one
  // of them is spared looking for.
  const bool pairs =
      conn.Exists(QStringLiteral("SELECT 1 FROM jz_auxl WHERE k_person IS NULL AND k_dept IS NULL AND k_item IS NOT NULL")) &&
      conn.Exists(QStringLiteral("SELECT 1 FROM jz_auxl WHERE k_person IS NOT NULL AND k_class IS NOT NULL"));
  Drop(conn, "jz_auxl");
  QStringList keyParts{QStringLiteral("ccode")};
  for (const char* c : {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id"})
    keyParts << QStringLiteral("(COALESCE(%1, ''))").arg(QLatin1String(c));
  const QString key = keyParts.join(QStringLiteral(", "));
  if (pairs &&
      conn.Exists(QStringLiteral("SELECT 1 FROM jz_ass GROUP BY ") + key + QStringLiteral(" HAVING COUNT(*) > 1"))) {
    QStringList sums;
    for (const char* m : {"mmd", "mmc", "mmd_f", "mmc_f"})
      sums << conn.MoneySum(QLatin1String(m)) + QStringLiteral(" AS ") + QLatin1String(m);
    conn.Execute(QStringLiteral("CREATE TEMP TABLE jz_auxl AS SELECT MAX(ccode) AS ccode, MAX(cdept_id) AS "
                                "cdept_id, MAX(cperson_id) AS cperson_id, MAX(ccus_id) AS ccus_id, MAX(csup_id) AS "
                                "csup_id, MAX(citem_class) AS citem_class, MAX(citem_id) AS citem_id, ") +
                 sums.join(QStringLiteral(", ")) +
                 QStringLiteral(", SUM(mmd_s) AS mmd_s, SUM(mmc_s) AS mmc_s FROM jz_ass GROUP BY ") + key);
    Drop(conn, "jz_ass");
    conn.Execute(QStringLiteral("ALTER TABLE jz_auxl RENAME TO jz_ass"));
  }
  // The balance rows are matched to these totals with the totals read in
  // turn (BuildMap's outer side), so the work table needs no index; the
  // server still needs its statistics to plan that join.
  conn.AnalyzeWorkTable(QStringLiteral("jz_ass"),
                        {QStringLiteral("ccode"), QStringLiteral("cdept_id"), QStringLiteral("cperson_id"),
                         QStringLiteral("ccus_id"), QStringLiteral("csup_id"), QStringLiteral("citem_class"),
                         QStringLiteral("citem_id")});
}

QList<AuxTotal> GL_P_JZFA(DbConnection& conn, bool ctlCust, bool ctlSup) {
  Drop(conn, "jz_fa");
  SetAuxOptions(conn, ctlCust, ctlSup);
  conn.Execute(
      QStringLiteral("CREATE TEMP TABLE jz_fa AS SELECT ccode, k_dept AS cdept_id, k_person AS cperson_id, "
                     "k_cus AS ccus_id, k_sup AS csup_id, k_class AS citem_class, k_item AS citem_id, ") +
      AuxSums(conn) + QStringLiteral(" FROM (") + AuxLinesSql() +
      QStringLiteral(") x GROUP BY ccode, k_dept, k_person, k_cus, k_sup, k_class, k_item"));
  Drop(conn, "jz_opt");
  QList<AuxTotal> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral(
          "SELECT * FROM jz_fa ORDER BY ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_class, "
          "citem_id"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    AuxTotal t;
    t.ccode = rs->Text(QStringLiteral("ccode"));
    t.cdeptId = rs->Text(QStringLiteral("cdept_id"));
    t.cpersonId = rs->Text(QStringLiteral("cperson_id"));
    t.ccusId = rs->Text(QStringLiteral("ccus_id"));
    t.csupId = rs->Text(QStringLiteral("csup_id"));
    t.citemClass = rs->Text(QStringLiteral("citem_class"));
    t.citemId = rs->Text(QStringLiteral("citem_id"));
    t.mmd = Money::FromDb(rs->Fields(QStringLiteral("mmd")));
    t.mmc = Money::FromDb(rs->Fields(QStringLiteral("mmc")));
    t.mmdF = Money::FromDb(rs->Fields(QStringLiteral("mmd_f")));
    t.mmcF = Money::FromDb(rs->Fields(QStringLiteral("mmc_f")));
    t.mmdS = rs->Dbl(QStringLiteral("mmd_s"));
    t.mmcS = rs->Dbl(QStringLiteral("mmc_s"));
    out.append(t);
  }
  return out;
}

int GL_V_JZVIEWA(DbConnection& conn, bool posted, const QString& user) {
  // The lines are found from the list through the voucher key: no pass over
  // the other months' lines. A list of one month (every posting's) says so,
  // so that the server reads that month's lines, not the year's, to join.
  const QStringList key{QStringLiteral("iperiod"), QStringLiteral("isignseq"), QStringLiteral("ino_id")};
  QVariantList params;
  if (posted) params << user;
  QString within;
  auto months = conn.OpenRecordset(
      QStringLiteral("SELECT MIN(iperiod) AS lo, MAX(iperiod) AS hi FROM GL_mpostcond1"), dbOpenForwardOnly);
  if (!months->IsNull(QStringLiteral("lo")) && months->Int(QStringLiteral("lo")) == months->Int(QStringLiteral("hi"))) {
    within = QStringLiteral("GL_accvouch.iperiod = ?");
    params << months->Int(QStringLiteral("lo"));
  }
  months.reset();
  return conn.UpdateListed(QStringLiteral("GL_accvouch"), QStringLiteral("i_id"),
                           posted ? QStringLiteral("ibook = 1, cbook = ?") : QStringLiteral("ibook = 0, cbook = NULL"),
                           QStringLiteral("GL_mpostcond1"), key, params, within);
}

void DropWorkTables(DbConnection& conn) {
  for (const char* t : {"jz_leaf", "jz_lengths", "jz_c", "jz_opt", "jz_fa", "jz_auxl", "jz_ass", "jz_keep"})
    Drop(conn, t);
}

}  // namespace jiz
