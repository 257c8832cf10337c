// The reconciliation engine; see Recon.h.
#include "posting/Recon.h"

#include <QDateTime>
#include <QSysInfo>
#include <cmath>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/Money.h"

namespace mduDUIZ {

namespace {

// What one auxiliary kind compares. Conditions are SQL over the chart (c),
// the auxiliary balances (a) and the voucher lines (v); they are the
// program's own text, never data.
struct Kind {
  char letter;
  QStringList keys;  // key columns besides ccode
  QStringList join;  // columns the two sides are matched on, besides ccode
  const char* zzFlags;
  const char* assConds;
  const char* alFlags;  // accounts of the auxiliary-to-lines check
  const char* lineConds;
  bool movement;  // a month compares debit and credit, not balances
  const char* zzType;
  const char* alType;
  const char* zzStage;
  const char* alStage;
  bool alDots;
};

const QString kDept = QStringLiteral("cdept_id");
const QString kPerson = QStringLiteral("cperson_id");
const QString kCus = QStringLiteral("ccus_id");
const QString kSup = QStringLiteral("csup_id");
const QString kClass = QStringLiteral("citem_class");
const QString kItem = QStringLiteral("citem_id");

const std::array<Kind, 10>& Kinds() {
  static const std::array<Kind, 10> kinds = {{
      // A person's balance row carries the person's department only when
      // the line had one: persons are matched by account and person.
      {'A', {kPerson}, {kPerson}, "c.bperson = 1", "a.cperson_id IS NOT NULL",
       "c.bperson = 1", "", false, "总账--个人往来账", "个人往来总账--明细账", "总账与个人往来总账对账",
       "个人往来总账与明细账对账", true},
      {'B', {kCus}, {kCus}, "c.bcus = 1 AND c.bdept = 0 AND c.bitem = 0",
       "a.ccus_id IS NOT NULL AND a.cdept_id IS NULL AND a.citem_id IS NULL AND a.citem_class IS NULL",
       "c.bcus = 1 AND c.bdept = 0 AND c.bitem = 0",
       "v.cdept_id IS NULL AND v.citem_class IS NULL AND v.citem_id IS NULL", false, "总账--客户往来账",
       "客户往来总账--明细账", "总账与客户往来总账对账", "客户往来总账与明细账对账", true},
      {'C', {kSup}, {kSup}, "c.bsup = 1 AND c.bdept = 0 AND c.bitem = 0",
       "a.csup_id IS NOT NULL AND a.cdept_id IS NULL AND a.citem_id IS NULL AND a.citem_class IS NULL",
       "c.bsup = 1 AND c.bdept = 0 AND c.bitem = 0",
       "v.cdept_id IS NULL AND v.citem_class IS NULL AND v.citem_id IS NULL", false, "总账--供应商往来账",
       "供应商往来总账--明细账", "总账与供应商往来总账对账", "供应商往来总账与明细账对账", true},
      {'D', {kDept}, {kDept}, "c.bdept = 1 AND c.bperson = 0 AND c.bsup = 0 AND c.bcus = 0 AND c.bitem = 0",
       "a.cdept_id IS NOT NULL AND a.cperson_id IS NULL AND a.ccus_id IS NULL AND a.csup_id IS NULL AND "
       "a.citem_id IS NULL AND a.citem_class IS NULL",
       "c.bdept = 1 AND c.bcus = 0 AND c.bsup = 0 AND c.bitem = 0",
       "v.cperson_id IS NULL AND v.ccus_id IS NULL AND v.csup_id IS NULL AND v.citem_class IS NULL AND "
       "v.citem_id IS NULL",
       true, "总账--部门核算账", "部门总账--明细账", "总账与部门总账对账", "部门总账与明细账对账", true},
      // A person's project is kept under the project alone (the person's own
      // row carries the department), so an account that keeps persons is
      // checked with the projects (E), never department by project (H).
      {'E', {kClass, kItem}, {kClass, kItem},
       "c.bitem = 1 AND c.bsup = 0 AND c.bcus = 0 AND (c.bdept = 0 OR c.bperson = 1)",
       "a.citem_id IS NOT NULL AND a.citem_class IS NOT NULL AND a.ccus_id IS NULL AND a.csup_id IS NULL AND "
       "a.cdept_id IS NULL",
       "c.bitem = 1 AND c.bcus = 0 AND c.bsup = 0 AND (c.bdept = 0 OR c.bperson = 1)",
       "v.ccus_id IS NULL AND v.csup_id IS NULL AND (v.cdept_id IS NULL OR v.cperson_id IS NOT NULL)", true,
       "总账--项目核算账", "项目总账--明细账", "总账与项目总账对账", "项目总账与明细账对账", true},
      {'F', {kCus, kDept}, {kCus, kDept}, "c.bcus = 1 AND c.bdept = 1", "a.cdept_id IS NOT NULL AND a.ccus_id IS NOT NULL",
       "c.bcus = 1 AND c.bdept = 1", "", false, "总账--客户部门账", "客户部门总账--明细账", "总账与客户部门总账对账",
       "客户部门总账与明细账对账", false},
      {'G', {kSup, kDept}, {kSup, kDept}, "c.bsup = 1 AND c.bdept = 1", "a.cdept_id IS NOT NULL AND a.csup_id IS NOT NULL",
       "c.bsup = 1 AND c.bdept = 1", "", false, "总账--供应商部门账", "供应商部门总账--明细账",
       "总账与供应商部门总账对账", "供应商部门总账与明细账对账", false},
      {'H', {kDept, kClass, kItem}, {kDept, kClass, kItem}, "c.bitem = 1 AND c.bdept = 1 AND c.bperson = 0",
       "a.citem_id IS NOT NULL AND a.citem_class IS NOT NULL AND a.cdept_id IS NOT NULL",
       "c.bdept = 1 AND c.bitem = 1 AND c.bperson = 0",
       "", true, "总账--部门项目账", "部门项目总账--明细账", "总账与部门项目总账对账", "部门项目总账与明细账对账", true},
      {'I', {kCus, kClass, kItem}, {kCus, kClass, kItem}, "c.bitem = 1 AND c.bcus = 1",
       "a.citem_id IS NOT NULL AND a.citem_class IS NOT NULL AND a.ccus_id IS NOT NULL", "c.bcus = 1 AND c.bitem = 1",
       "", false, "总账--客户项目账", "客户项目总账--明细账", "总账与客户项目总账对账", "客户项目总账与明细账对账",
       true},
      {'J', {kSup, kClass, kItem}, {kSup, kClass, kItem}, "c.bitem = 1 AND c.bsup = 1",
       "a.citem_id IS NOT NULL AND a.citem_class IS NOT NULL AND a.csup_id IS NOT NULL", "c.bsup = 1 AND c.bitem = 1",
       "", false, "总账--供应商项目账", "供应商项目总账--明细账", "总账与供应商项目总账对账",
       "供应商项目总账与明细账对账", true},
  }};
  return kinds;
}

const Kind& KindOf(QChar letter) {
  for (const Kind& k : Kinds())
    if (QLatin1Char(k.letter) == letter.toUpper()) return k;
  throw DbError(-1, QStringLiteral("对账类别无效：") + QString(letter));
}

// A balance signed debit-positive: only 贷 negates, so a direction never
// written reads as debit, as the books read it (a comparison with NULL would
// fall to the credit branch).
QString Signed(const QString& alias, const QString& dir, const QString& col) {
  return QStringLiteral("CASE WHEN %1.%2 = '贷' THEN -%1.%3 ELSE %1.%3 END").arg(alias, dir, col);
}

// The balance columns compared: the closing ones, or for the openings of a
// ledger started in month 1 (or an earlier year) the opening ones.
struct BalanceCols {
  QString dir, amt, foreign, qty;
};
BalanceCols ColsFor(bool opening, int flag) {
  if (opening && flag == 0)
    return {QStringLiteral("cbegind_c"), QStringLiteral("mb"), QStringLiteral("mb_f"), QStringLiteral("nb_s")};
  return {QStringLiteral("cendd_c"), QStringLiteral("me"), QStringLiteral("me_f"), QStringLiteral("ne_s")};
}

enum class Measure { Amount, Foreign, Quantity };

// One comparison of a result row: the ledger value at column `ledger`, the
// detail value at column `detail`.
struct Cmp {
  const char* msg;
  Measure measure;
  int ledger;
  int detail;
};

// The columns every comparison result starts with.
enum Head { kCode = 0, kName, kCurrency, kUnit, kFirstValue };

// Balance comparisons, columns kFirstValue.. laid out ledger then detail.
const QList<Cmp>& BalanceCmps() {
  static const QList<Cmp> c = {{kBalance, Measure::Amount, kFirstValue, kFirstValue + 3},
                               {kForeignBalance, Measure::Foreign, kFirstValue + 1, kFirstValue + 4},
                               {kQtyBalance, Measure::Quantity, kFirstValue + 2, kFirstValue + 5}};
  return c;
}
// Movement comparisons: six ledger columns (debit, credit, foreign debit,
// foreign credit, quantity debit, quantity credit), then the six details.
const QList<Cmp>& MovementCmps() {
  static const QList<Cmp> c = {{kDebit, Measure::Amount, kFirstValue, kFirstValue + 6},
                               {kCredit, Measure::Amount, kFirstValue + 1, kFirstValue + 7},
                               {kForeignDebit, Measure::Foreign, kFirstValue + 2, kFirstValue + 8},
                               {kForeignCredit, Measure::Foreign, kFirstValue + 3, kFirstValue + 9},
                               {kQtyDebit, Measure::Quantity, kFirstValue + 4, kFirstValue + 10},
                               {kQtyCredit, Measure::Quantity, kFirstValue + 5, kFirstValue + 11}};
  return c;
}

QString Movements(const QString& alias, bool sum) {
  QStringList out;
  for (const char* col : {"md", "mc", "md_f", "mc_f", "nd_s", "nc_s"}) {
    const QString e = alias + QLatin1Char('.') + QLatin1String(col);
    out << (sum ? QStringLiteral("SUM(%1)").arg(e) : e);
  }
  return out.join(QStringLiteral(", "));
}

QString Balances(const QString& alias, const BalanceCols& b, bool sum) {
  QStringList out;
  for (const QString& col : {b.amt, b.foreign, b.qty}) {
    const QString e = Signed(alias, b.dir, col);
    out << (sum ? QStringLiteral("SUM(%1)").arg(e) : e);
  }
  return out.join(QStringLiteral(", "));
}

// Value columns named v0.. so that the outer query can pick them.
QString Named(const QString& list, int from) {
  QStringList parts = list.split(QStringLiteral(", "));
  // A CASE expression holds no ", " of its own, so the split is exact.
  for (int i = 0; i < parts.size(); ++i) parts[i] += QStringLiteral(" AS v%1").arg(from + i);
  return parts.join(QStringLiteral(", "));
}

QString Picked(const QString& alias, int from, int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << QStringLiteral("%1.v%2").arg(alias).arg(from + i);
  return out.join(QStringLiteral(", "));
}

// A period written into a statement that the server cannot prepare with
// values (CREATE TABLE ... AS): a checked whole number, never a text.
QString Period(int p) {
  if (p < 0 || p > 12) throw DbError(-1, QStringLiteral("会计期间无效：%1").arg(p));
  return QString::number(p);
}

double Units(const QVariant& v, Measure m) {
  if (m == Measure::Quantity) return v.toDouble();
  return Money::FromDb(v).ToDouble();
}

bool Differs(const QVariant& a, const QVariant& b, Measure m, double qtyTolerance) {
  if (m == Measure::Quantity) {
    // Quantities are doubles: a difference of exactly one unit of the last
    // decimal must count even when the subtraction leaves it a hair short.
    return std::fabs(a.toDouble() - b.toDouble()) >= qtyTolerance * (1 - 1e-9);
  }
  const std::int64_t d = Money::FromDb(a).Units() - Money::FromDb(b).Units();
  return d >= 100 || d <= -100;  // 0.01 yuan
}

const QStringList& KeyColumns() {
  static const QStringList keys = {kDept, kPerson, kCus, kSup, kClass, kItem};
  return keys;
}

// A line set of posted lines: grouped by account and every key, the six
// movements and the three balances (debit less credit) summed.
QString LineSetSelect(const QString& where) {
  const QString keys = QStringLiteral("v.") + KeyColumns().join(QStringLiteral(", v."));
  return QStringLiteral(
             "SELECT v.ccode, %1, SUM(v.md) AS md, SUM(v.mc) AS mc, SUM(v.md_f) AS md_f, SUM(v.mc_f) AS mc_f, "
             "SUM(v.nd_s) AS nd_s, SUM(v.nc_s) AS nc_s, SUM(v.md - v.mc) AS bal, SUM(v.md_f - v.mc_f) AS bal_f, "
             "SUM(v.nd_s - v.nc_s) AS bal_s FROM GL_accvouch v WHERE %2 AND v.ibook = 1 AND v.iflag IS NULL "
             "GROUP BY v.ccode, %1")
      .arg(keys, where);
}

// The kinds whose lines are summed from the opening on (a month compares
// their balances, not the month's movements).
bool Running(const Kind& k) { return !k.movement; }

// The lines of kind `k` in a line set `source`, grouped by the columns its
// two sides are matched on: account, keys, a person's department (kind A,
// for the name of the key), then the values v0.. (the six movements, or
// the three balances).
QString KindLines(const Kind& k, const QString& source, bool movement) {
  QStringList group, notNull;
  for (const QString& c : k.join) group << QStringLiteral("v.") + c;
  for (const QString& c : k.keys) notNull << QStringLiteral("v.%1 IS NOT NULL").arg(c);
  const QString lineConds = QString::fromUtf8(k.lineConds);
  const QString values = movement ? Named(Movements(QStringLiteral("v"), true), 0)
                                  : QStringLiteral("SUM(v.bal) AS v0, SUM(v.bal_f) AS v1, SUM(v.bal_s) AS v2");
  return QStringLiteral("SELECT v.ccode, %1%2, %3 FROM %4 v JOIN code c ON c.ccode = v.ccode WHERE %5 AND %6%7 "
                        "GROUP BY v.ccode, %1")
      .arg(group.join(QStringLiteral(", ")),
           k.letter == 'A' ? QStringLiteral(", MAX(v.cdept_id) AS cdept_id") : QString(), values, source,
           QString::fromUtf8(k.alFlags), notNull.join(QStringLiteral(" AND ")),
           lineConds.isEmpty() ? QString() : QStringLiteral(" AND ") + lineConds);
}

// The balance values of an auxiliary balance set: the closing ones, or for
// the openings of a ledger started in month 1 (or an earlier year) the
// opening ones, summed.
QString SetBalances(bool opening, int flag) {
  const QString p = opening && flag == 0 ? QStringLiteral("o") : QStringLiteral("e");
  return QStringLiteral("SUM(a.%1_amt), SUM(a.%1_f), SUM(a.%1_s)").arg(p);
}

int NextSerial() {
  static int serial = 0;
  return ++serial;
}

}  // namespace

Recon::Recon(LedgerEnv& env, EngineReporter& reporter, Caller caller)
    : env_(env), conn_(env.Conn()), reporter_(reporter), caller_(caller), station_(StationKey(env)) {
  serial_ = NextSerial();
  qtyTolerance_ = std::pow(10.0, -env.Options().QuanDecDgt());
}

Recon::~Recon() {
  try {
    dropSets();
  } catch (const DbError& e) {
    // The tables are this connection's own and go with it.
    Log::Failure(glPosting, e);
  }
}

QString Recon::workName(const char* name) const {
  return conn_.TempTable(QString::fromLatin1(name) + QString::number(serial_));
}

void Recon::indexByAccount(const QString& table) {
  // The checks join a set with the chart by account. Through this index a
  // join the server's planner starts from the chart (its statistics may be
  // those of a smaller chart) seeks each account's rows, never walks the
  // set for every account; the sets' own statistics are then not needed.
  // The file engine makes such an index itself when a join wants one.
  if (conn_.IsSqlite()) return;
  conn_.Execute(QStringLiteral("CREATE INDEX %1_ccode ON %1 (ccode)").arg(table));
}

QString Recon::lineSet(int period) {
  const QString t = workName("dz_line");
  if (linePeriod_ == period) return t;
  linePeriod_ = -1;
  conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
  conn_.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS %2")
                    .arg(t, LineSetSelect(QStringLiteral("v.iperiod = ") + Period(period))));
  indexByAccount(t);
  linePeriod_ = period;
  return t;
}

QString Recon::balanceSet(int period) {
  const QString t = workName("dz_bal");
  if (balancePeriod_ == period) return t;
  balancePeriod_ = -1;
  conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
  const QString a = QStringLiteral("a");
  conn_.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT a.ccode, a.%2, %3 AS e_amt, %4 AS e_f, %5 AS e_s, "
                               "%6 AS o_amt, %7 AS o_f, %8 AS o_s, a.md, a.mc, a.md_f, a.mc_f, a.nd_s, a.nc_s FROM "
                               "GL_accass a WHERE a.iperiod = %9")
                    .arg(t, KeyColumns().join(QStringLiteral(", a.")),
                         Signed(a, QStringLiteral("cendd_c"), QStringLiteral("me")),
                         Signed(a, QStringLiteral("cendd_c"), QStringLiteral("me_f")),
                         Signed(a, QStringLiteral("cendd_c"), QStringLiteral("ne_s")),
                         Signed(a, QStringLiteral("cbegind_c"), QStringLiteral("mb")),
                         Signed(a, QStringLiteral("cbegind_c"), QStringLiteral("mb_f")),
                         Signed(a, QStringLiteral("cbegind_c"), QStringLiteral("nb_s")), Period(period)));
  indexByAccount(t);
  balancePeriod_ = period;
  return t;
}

void Recon::foldRunning(const QString& source) {
  const int next = 1 - runningFlip_;
  runningMade_ = true;  // dropped with the run, also when a fold fails half-way
  for (const Kind& k : Kinds()) {
    if (!Running(k)) continue;
    const QString kind = QString(QLatin1Char(k.letter));
    const QString from = workName("dz_run") + kind + QString::number(runningFlip_);
    const QString into = workName("dz_run") + kind + QString::number(next);
    conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + into);
    const QString lines = KindLines(k, source, false);
    if (runningMonth_ < 0) {
      conn_.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(into, lines));
    } else {
      const QString keys = k.join.join(QStringLiteral(", "));
      const bool dept = k.letter == 'A';
      conn_.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT ccode, %2%3, SUM(v0) AS v0, SUM(v1) AS v1, "
                                   "SUM(v2) AS v2 FROM (SELECT ccode, %2%4, v0, v1, v2 FROM %5 UNION ALL %6) u "
                                   "GROUP BY ccode, %2")
                        .arg(into, keys, dept ? QStringLiteral(", MAX(cdept_id) AS cdept_id") : QString(),
                             dept ? QStringLiteral(", cdept_id") : QString(), from, lines));
      conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + from);
    }
  }
  runningFlip_ = next;
}

QString Recon::runningLines(QChar kind, int month) {
  const QString name = workName("dz_run") + kind.toUpper();
  if (runningMonth_ > month) dropRunning();
  if (runningMonth_ < month) {
    try {
      // The months not yet summed before this one in one read; the month
      // itself through its line set, which its other checks share. Only
      // lines with a person, customer or supplier count for these kinds.
      if (runningMonth_ < month - 1) {
        QStringList some;
        for (const Kind& k : Kinds())
          if (Running(k) && !some.contains(k.keys.first())) some << k.keys.first();
        QString where = QStringLiteral("v.iperiod BETWEEN %1 AND %2 AND (")
                            .arg(Period(runningMonth_ + 1), Period(month - 1));
        for (int i = 0; i < some.size(); ++i)
          where += (i ? QStringLiteral(" OR v.") : QStringLiteral("v.")) + some[i] + QStringLiteral(" IS NOT NULL");
        where += QLatin1Char(')');
        const QString range = workName("dz_range");
        conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + range);
        conn_.Execute(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(range, LineSetSelect(where)));
        indexByAccount(range);
        foldRunning(range);
        runningMonth_ = month - 1;
        conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + range);
      }
      foldRunning(lineSet(month));
      runningMonth_ = month;
    } catch (const DbError&) {
      // Half-summed balances are never read: the next check starts again.
      runningMonth_ = -1;
      throw;
    }
  }
  return name + QString::number(runningFlip_);
}

void Recon::dropRunning() {
  runningMonth_ = -1;
  if (!runningMade_) return;
  runningMade_ = false;
  for (const Kind& k : Kinds()) {
    if (!Running(k)) continue;
    for (const char* f : {"0", "1"})
      conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + workName("dz_run") + QLatin1Char(k.letter) +
                    QLatin1String(f));
  }
}

void Recon::dropSets() {
  if (linePeriod_ >= 0) conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + workName("dz_line"));
  if (balancePeriod_ >= 0) conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + workName("dz_bal"));
  linePeriod_ = balancePeriod_ = -1;
  dropRunning();
}

QString Recon::StationKey(LedgerEnv& env) {
  return QSysInfo::machineHostName() + QLatin1Char('/') + env.User().UserId;
}

void Recon::BeginRun() {
  dropSets();
  conn_.Execute(QStringLiteral("DELETE FROM gl_merror WHERE cstation = ?"), {station_});
  run_ = QDateTime::currentMSecsSinceEpoch();
}

bool Recon::HasErrors() {
  return conn_.Exists(QStringLiteral("SELECT 1 FROM gl_merror WHERE cstation = ?"), {station_});
}

QList<ErrRow> Recon::Errors() { return Errors(conn_, station_); }

QList<ErrRow> Recon::Errors(DbConnection& conn, const QString& station) {
  QList<ErrRow> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cchecktype, cMonth, cCode, ccode_name, cassname, iTotal, iDetail, cMsg FROM gl_merror "
                     "WHERE cstation = ? AND irun = (SELECT MAX(irun) FROM gl_merror WHERE cstation = ?) ORDER BY i_id"),
      dbOpenForwardOnly, {station, station});
  for (; !rs->Eof(); rs->MoveNext()) {
    ErrRow r;
    r.checkType = rs->Fields(0).toString();
    r.month = rs->Fields(1).toString();
    r.code = rs->Fields(2).toString();
    r.codeName = rs->Fields(3).toString();
    r.assName = rs->Fields(4).toString();
    r.total = rs->Fields(5).toDouble();
    r.detail = rs->Fields(6).toDouble();
    r.msg = rs->Fields(7).toString();
    out << r;
  }
  return out;
}

QString Recon::stageText(const QString& stage, bool dots) const {
  if (caller_ == Caller::Window) return QStringLiteral("正在进行 [") + stage + QStringLiteral("]...");
  return dots ? stage + QStringLiteral("...") : stage;
}

QString Recon::monthText(int period, bool opening) const {
  if (opening || period == 0) return QString::fromUtf8(kOpeningMonth);
  return env_.Periods().MonthText(period - 1);
}

bool Recon::step(qint64 done) {
  if (!reporter_.StepProgress(done)) stopped_ = true;
  return !stopped_;
}

int Recon::flush(const QList<ErrRow>& rows) {
  if (rows.isEmpty()) return 0;
  if (run_ == 0) run_ = QDateTime::currentMSecsSinceEpoch();
  // One transaction for the rows of one check: they are stored together or
  // the check fails as a whole.
  DbTransaction tx(conn_);
  for (const ErrRow& r : rows) {
    conn_.Execute(QStringLiteral("INSERT INTO gl_merror (cchecktype, cMonth, cCode, ccode_name, cassname, iTotal, "
                                 "iDetail, cMsg, cstation, irun) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {r.checkType, r.month, r.code, r.codeName, r.assName.isEmpty() ? QVariant() : QVariant(r.assName),
                   r.total, r.detail, r.msg, station_, run_});
  }
  tx.Commit();
  return static_cast<int>(rows.size());
}

// Reads a comparison result in order and keeps a row per difference. Stops
// between rows when the user asks.
struct Recon::Pending {
  static QList<ErrRow> Compare(Recon& self, DbRecordset& rs, const QList<Cmp>& cmps, bool amountsOnly,
                               const QString& checkType, const QString& month,
                               const std::function<QString(DbRecordset&)>& assName = {}) {
    QList<ErrRow> out;
    qint64 n = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
      if ((++n & 255) == 0 && !self.step(n)) break;
      const bool currency = !rs.Fields(kCurrency).toString().isEmpty();
      const bool unit = !rs.Fields(kUnit).toString().isEmpty();
      QString name;
      bool named = false;
      for (const Cmp& c : cmps) {
        if (c.measure == Measure::Foreign && (amountsOnly || !currency)) continue;
        if (c.measure == Measure::Quantity && (amountsOnly || !unit)) continue;
        const QVariant a = rs.Fields(c.ledger), b = rs.Fields(c.detail);
        if (!Differs(a, b, c.measure, self.qtyTolerance_)) continue;
        if (assName && !named) {
          name = assName(rs);
          named = true;
        }
        out << ErrRow{checkType, month, rs.Fields(kCode).toString(), rs.Fields(kName).toString(), name,
                      Units(a, c.measure), Units(b, c.measure), QString::fromUtf8(c.msg)};
      }
    }
    return out;
  }
};

QString Recon::LevelsSelect(int period, bool opening) {
  const BalanceCols b = ColsFor(opening, period);
  // Ledger side: balance, debit, credit of the upper account; detail side:
  // the same summed over its sub-accounts of the next grade. Each account's
  // upper account is sought by its code's prefixes of the lengths the codes
  // of the grade above have, never by testing every account against every
  // one of the next grade: the chart walked once (in the order the joins
  // are written, which SQLite keeps for a CROSS JOIN: without statistics it
  // would walk the month's balance rows for every upper account), each
  // account's balance row and upper account sought by its code.
  return QStringLiteral(
             "SELECT p.ccode, p.ccode_name, NULL AS cexch, NULL AS cunit, %1 AS v0, s.md AS v1, s.mc AS v2, "
             "k.ye AS v3, k.je AS v4, k.de AS v5 "
             "FROM code p LEFT JOIN GL_accsum s ON s.ccode = p.ccode AND s.iperiod = ? "
             "LEFT JOIN (SELECT q.ccode AS pcode, SUM(%2) AS ye, SUM(cs.md) AS je, SUM(cs.mc) AS de "
             "FROM code ch CROSS JOIN GL_accsum cs CROSS JOIN (SELECT DISTINCT igrade, length(ccode) AS n FROM "
             "code) g CROSS JOIN code q WHERE cs.ccode = ch.ccode AND cs.iperiod = ? AND g.igrade = ch.igrade - 1 "
             "AND q.ccode = substr(ch.ccode, 1, g.n) AND q.igrade = g.igrade AND q.bend = 0 GROUP BY q.ccode) k "
             "ON k.pcode = p.ccode WHERE p.bend = 0 ORDER BY p.ccode")
      .arg(Signed(QStringLiteral("s"), b.dir, b.amt), Signed(QStringLiteral("cs"), b.dir, b.amt));
}

int Recon::CheckLevels(int period, bool opening) {
  if (stopped_) return 0;
  const QString stage = opening && caller_ != Caller::Window ? QStringLiteral("正在进行总账上下级对账...")
                                                              : stageText(QStringLiteral("总账上下级对账"));
  ProgressScope progress(reporter_, stage, 0);
  if (!step(0)) return 0;
  const int p = opening ? 1 : period;
  const QString sql = LevelsSelect(period, opening);
  auto rs = conn_.OpenRecordset(sql, dbOpenForwardOnly, {p, p});
  QList<Cmp> cmps = {{kBalance, Measure::Amount, kFirstValue, kFirstValue + 3}};
  if (!opening) {
    cmps << Cmp{kDebit, Measure::Amount, kFirstValue + 1, kFirstValue + 4}
         << Cmp{kCredit, Measure::Amount, kFirstValue + 2, kFirstValue + 5};
  }
  const QList<ErrRow> rows =
      Pending::Compare(*this, *rs, cmps, true, QString::fromUtf8(kLevelsType), monthText(period, opening));
  rs.reset();
  return flush(rows);
}

int Recon::CheckLeafLines(int month, bool opening) {
  if (stopped_) return 0;
  ProgressScope progress(reporter_, stageText(QStringLiteral("总账与明细账对账")), 0);
  if (!step(0)) return 0;
  const int p = opening ? 0 : month;
  const QString lines = lineSet(p);
  const QString sql = QStringLiteral(
                          "SELECT c.ccode, c.ccode_name, c.cexch_name, c.cmeasure, %1, %2 "
                          "FROM code c LEFT JOIN GL_accsum s ON s.ccode = c.ccode AND s.iperiod = ? AND c.bend = 1 "
                          "LEFT JOIN (SELECT v.ccode, %3 FROM %4 v GROUP BY v.ccode) x ON x.ccode = c.ccode "
                          "ORDER BY c.ccode")
                          .arg(Named(Movements(QStringLiteral("s"), false), 0), Picked(QStringLiteral("x"), 6, 6),
                               Named(Movements(QStringLiteral("v"), true), 6), lines);
  auto rs = conn_.OpenRecordset(sql, dbOpenForwardOnly, {p});
  const QList<ErrRow> rows = Pending::Compare(*this, *rs, MovementCmps(), false, QString::fromUtf8(kLinesType),
                                              monthText(month, opening));
  rs.reset();
  return flush(rows);
}

int Recon::CheckZzAss(QChar kind, int period, bool opening) {
  if (stopped_) return 0;
  const Kind& k = KindOf(kind);
  ProgressScope progress(reporter_, stageText(QString::fromUtf8(k.zzStage)), 0);
  if (!step(0)) return 0;
  const int p = opening ? 1 : period;
  const bool movement = k.movement && !opening;
  const BalanceCols b = ColsFor(opening, period);
  const QString ledger = movement ? Movements(QStringLiteral("s"), false) : Balances(QStringLiteral("s"), b, false);
  const QString aux = movement ? Movements(QStringLiteral("a"), true) : SetBalances(opening, period);
  const int n = movement ? 6 : 3;
  const QString sql = QStringLiteral(
                          "SELECT c.ccode, c.ccode_name, c.cexch_name, c.cmeasure, %1, %2 "
                          "FROM code c LEFT JOIN GL_accsum s ON s.ccode = c.ccode AND s.iperiod = ? "
                          "LEFT JOIN (SELECT a.ccode, %3 FROM %6 a WHERE %4 "
                          "GROUP BY a.ccode) x ON x.ccode = c.ccode WHERE c.bend = 1 AND %5 ORDER BY c.ccode")
                          .arg(Named(ledger, 0), Picked(QStringLiteral("x"), n, n), Named(aux, n),
                               QString::fromUtf8(k.assConds), QString::fromUtf8(k.zzFlags), balanceSet(p));
  auto rs = conn_.OpenRecordset(sql, dbOpenForwardOnly, {p});
  const QList<ErrRow> rows = Pending::Compare(*this, *rs, movement ? MovementCmps() : BalanceCmps(), false,
                                              QString::fromUtf8(k.zzType), monthText(period, opening));
  rs.reset();
  return flush(rows);
}

int Recon::CheckAssLines(QChar kind, int period, bool opening) {
  if (stopped_) return 0;
  const Kind& k = KindOf(kind);
  const QString stage = caller_ == Caller::Window ? stageText(QString::fromUtf8(k.alStage))
                                                  : stageText(QString::fromUtf8(k.alStage), k.alDots);
  ProgressScope progress(reporter_, stage, 0);
  if (!step(0)) return 0;
  const int p = opening ? 1 : period;
  const bool movement = k.movement && !opening;
  const int firstLine = movement ? p : 0;
  const int lastLine = opening ? 0 : p;
  const int n = movement ? 6 : 3;
  // The auxiliary balances' values of a row, and the lines' grouped by the
  // columns the two sides are matched on: of one period from its line set,
  // a balance from the opening on from the running balances the run keeps.
  QStringList auxValues;
  if (movement) {
    for (const char* col : {"md", "mc", "md_f", "mc_f", "nd_s", "nc_s"})
      auxValues << QStringLiteral("a.") + QLatin1String(col);
  } else {
    const QString side = opening && period == 0 ? QStringLiteral("o") : QStringLiteral("e");
    for (const char* col : {"_amt", "_f", "_s"}) auxValues << QStringLiteral("a.") + side + QLatin1String(col);
  }
  const QString lines = firstLine == lastLine ? KindLines(k, lineSet(lastLine), movement)
                                              : QStringLiteral("SELECT * FROM ") + runningLines(kind, lastLine);
  const bool carryDept = k.letter == 'A';
  const QString keys = k.join.join(QStringLiteral(", "));
  QStringList auxSide, lineSide, sums, order;
  for (int i = 0; i < n; ++i) {
    auxSide << auxValues[i] + QStringLiteral(" AS a%1").arg(i);
    lineSide << QStringLiteral("NULL AS a%1").arg(i);
    sums << QStringLiteral("SUM(a%1) AS a%1").arg(i);
  }
  for (int i = 0; i < n; ++i) {
    auxSide << QStringLiteral("NULL AS l%1").arg(i);
    lineSide << QStringLiteral("l.v%1").arg(i);
    sums << QStringLiteral("SUM(l%1) AS l%1").arg(i);
  }
  if (carryDept) {
    // A person's department, for the name of the key: the balance's, else
    // the lines'.
    auxSide << QStringLiteral("a.cdept_id AS a_dept") << QStringLiteral("NULL AS l_dept");
    lineSide << QStringLiteral("NULL") << QStringLiteral("l.cdept_id");
    sums << QStringLiteral("MAX(a_dept) AS a_dept") << QStringLiteral("MAX(l_dept) AS l_dept");
  }
  QStringList auxKeys, lineKeys;
  for (const QString& c : k.join) {
    auxKeys << QStringLiteral("a.") + c;
    lineKeys << QStringLiteral("l.") + c;
    order << QStringLiteral("g.") + c;
  }
  // Key columns follow the values so that the name of a key can be read.
  QStringList keyOut;
  for (const QString& c : KeyColumns()) {
    if (k.join.contains(c)) {
      keyOut << QStringLiteral("g.") + c;
    } else if (carryDept && c == kDept) {
      keyOut << QStringLiteral("COALESCE(g.a_dept, g.l_dept)");
    } else {
      keyOut << QStringLiteral("NULL");
    }
  }
  QStringList values;
  for (int i = 0; i < n; ++i) values << QStringLiteral("g.a%1").arg(i);
  for (int i = 0; i < n; ++i) values << QStringLiteral("g.l%1").arg(i);
  // Each key once, its two sides side by side: the balance rows and the
  // lines of the kind's accounts stacked and grouped by the key.
  const QString sql =
      QStringLiteral("SELECT g.ccode, c.ccode_name, c.cexch_name, c.cmeasure, %1, %2 FROM (SELECT ccode, %3, %4 "
                     "FROM (SELECT a.ccode, %5, %6 FROM %7 a JOIN code c ON c.ccode = a.ccode WHERE %8 AND %9 "
                     "UNION ALL SELECT l.ccode, %10, %11 FROM (%12) l) u GROUP BY ccode, %3) g JOIN code c ON "
                     "c.ccode = g.ccode ORDER BY g.ccode, %13")
          .arg(values.join(QStringLiteral(", ")), keyOut.join(QStringLiteral(", ")), keys,
               sums.join(QStringLiteral(", ")), auxKeys.join(QStringLiteral(", ")), auxSide.join(QStringLiteral(", ")),
               balanceSet(p), QString::fromUtf8(k.alFlags), QString::fromUtf8(k.assConds))
          .arg(lineKeys.join(QStringLiteral(", ")), lineSide.join(QStringLiteral(", ")), lines,
               order.join(QStringLiteral(", ")));
  const int keyBase = kFirstValue + 2 * n;
  auto rs = conn_.OpenRecordset(sql, dbOpenForwardOnly);
  const QList<ErrRow> rows =
      Pending::Compare(*this, *rs, movement ? MovementCmps() : BalanceCmps(), false, QString::fromUtf8(k.alType),
                       monthText(period, opening), [&](DbRecordset& r) {
                         return AssKeyName(kind, r.Fields(keyBase).toString(), r.Fields(keyBase + 1).toString(),
                                           r.Fields(keyBase + 2).toString(), r.Fields(keyBase + 3).toString(),
                                           r.Fields(keyBase + 4).toString(), r.Fields(keyBase + 5).toString());
                       });
  rs.reset();
  return flush(rows);
}

QString Recon::AssKeyName(QChar kind, const QString& dept, const QString& person, const QString& cus,
                          const QString& sup, const QString& itemClass, const QString& item) {
  // A name that cannot be read leaves the code in its place: the difference
  // itself must still be written.
  auto deptName = [&] {
    BmInfo r;
    return env_.GetBmInfo(dept, r) ? r.DeptName : dept;
  };
  auto personName = [&] {
    GrInfo r;
    return env_.GetGrInfo(person, r) ? r.PersonName : person;
  };
  auto itemName = [&] {
    XmInfo r;
    try {
      if (env_.GetXmInfo(itemClass, item, r)) return r.ItemName;
    } catch (const DbError& e) {
      Log::Failure(glPosting, e);
    }
    return item;
  };
  CusInfo cu;
  const bool hasCus = env_.GetCusInfo(cus, cu);
  VenInfo ve;
  const bool hasVen = env_.GetVenInfo(sup, ve);
  const QString cusText = hasCus ? cu.CusText : cus;
  const QString venText = hasVen ? ve.VenText : sup;
  const QString u = QStringLiteral("_");
  switch (kind.toUpper().toLatin1()) {
    case 'A': return deptName() + u + personName();
    case 'B': return hasCus ? cu.CusName : cus;
    case 'C': return hasVen ? ve.VenName : sup;
    case 'D': return deptName();
    case 'E': return itemName();
    case 'F': return cusText + u + deptName();
    case 'G': return venText + u + deptName();
    case 'H': return deptName() + u + itemName();
    case 'I': return cusText + u + itemName();
    case 'J': return venText + u + itemName();
    default: return {};
  }
}

// ---- runs ------------------------------------------------------------------

int Recon::CheckZzMx(int month, bool opening) {
  int n = CheckLevels(month, opening);
  return n + CheckLeafLines(month, opening);
}

int Recon::CheckBm(int month, bool opening) {
  int n = CheckZzAss(QLatin1Char('D'), month, opening);
  return n + CheckAssLines(QLatin1Char('D'), month, opening);
}

int Recon::CheckCus(int month, bool opening) {
  int n = 0;
  for (char c : {'B', 'F', 'I'}) n += CheckZzAss(QLatin1Char(c), month, opening);
  for (char c : {'B', 'F', 'I'}) n += CheckAssLines(QLatin1Char(c), month, opening);
  return n;
}

int Recon::CheckVen(int month, bool opening) {
  int n = 0;
  for (char c : {'C', 'G', 'J'}) n += CheckZzAss(QLatin1Char(c), month, opening);
  for (char c : {'C', 'G', 'J'}) n += CheckAssLines(QLatin1Char(c), month, opening);
  return n;
}

int Recon::CheckGr(int month, bool opening) {
  int n = CheckZzAss(QLatin1Char('A'), month, opening);
  return n + CheckAssLines(QLatin1Char('A'), month, opening);
}

int Recon::CheckXm(int month, bool opening) {
  int n = 0;
  for (char c : {'E', 'H'}) n += CheckZzAss(QLatin1Char(c), month, opening);
  for (char c : {'E', 'H'}) n += CheckAssLines(QLatin1Char(c), month, opening);
  return n;
}

int Recon::MidYearFlag() const {
  const StartDateInfo& s = env_.StartDate();
  return s.StartYear == env_.LoginDate().Year && s.StartPeriod != 1 ? 1 : 0;
}

QcDzResult Recon::RunQcDz(const std::function<void(int, StepState)>& onStep) {
  QcDzResult out;
  stopped_ = false;
  const int flag = MidYearFlag();
  auto tell = [&](int label, StepState s) {
    out.steps[static_cast<std::size_t>(label)] = s;
    if (onStep) onStep(label, s);
  };
  // Each step: its label and its checks, in the order they run.
  struct Step {
    int label;
    bool run;
    std::function<int()> body;
  };
  const bool cus = env_.Options().CtlStlCust();
  const bool sup = env_.Options().CtlStlProvid();
  auto pairs = [this, flag](std::initializer_list<char> kinds) {
    int n = 0;
    for (char c : kinds) {
      n += CheckZzAss(QLatin1Char(c), flag, true);
      n += CheckAssLines(QLatin1Char(c), flag, true);
    }
    return n;
  };
  const QList<Step> steps = {
      {0, true, [&] { return CheckLevels(flag, true); }},
      {1, true, [&] { return CheckZzAss(QLatin1Char('D'), flag, true); }},
      {2, cus, [&] { return pairs({'B', 'F', 'I'}); }},
      {5, sup, [&] { return pairs({'C', 'G', 'J'}); }},
      {3, true, [&] { return pairs({'A'}); }},
      {4, true,
       [&] { return CheckZzAss(QLatin1Char('E'), flag, true) + CheckZzAss(QLatin1Char('H'), flag, true); }},
  };
  for (const Step& s : steps) {
    if (!s.run) continue;
    tell(s.label, StepState::Running);
    if (stopped_ || !step(0)) break;
    const int n = s.body();
    out.errors += n;
    // A stopped step keeps its running mark; the first two show their
    // result all the same, as their single check has finished.
    if (!stopped_ || s.label <= 1) tell(s.label, n == 0 ? StepState::Passed : StepState::Failed);
    if (stopped_) break;
  }
  out.stopped = stopped_;
  out.ok = out.errors == 0;
  out.finalText = stopped_ ? QStringLiteral("期初对账中断！") : QStringLiteral("期初对账完毕！");
  return out;
}

}  // namespace mduDUIZ
