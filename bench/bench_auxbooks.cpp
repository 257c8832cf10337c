// Ledgers keyed by auxiliary items on a posted year of about a million
// voucher lines with departments, persons and projects (the shared month
// generator, plus one account of 12,500 lines a department): the ledger of
// one (account, department), the ledgers of every department of a parent's
// accounts and the merged ledger of a parent, each against a raw indexed
// scan of the same lines read through sqlite3 in the same run. The sink
// counts rows and keeps none; each run's growth of the resident memory is
// its peak memory. Prints the plans the engine's reads take and one line a
// script can read per book: BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchPostMonth.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

#include "BenchLines.h"

namespace {

using bench::Exec;
using bench::PeakRssKb;
using bench::PhasePeak;

constexpr int kKeyedLines = 12500;  // lines of the keyed account in each of its two departments
const char* const kKeyed = "5001";

// The month generator's chart: 40 top accounts from 1001 with 10 end
// accounts each; the end accounts of every fourth top account keep
// department, person and project. 5001 keeps departments.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    const int aux = top % 4 == 0 ? 1 : 0;
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
                 {code, QStringLiteral("科目") + code});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept, bperson, bitem, "
                                  "cass_item) VALUES (?, '明细', '资产', 2, 1, ?, ?, ?, ?)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), aux, aux, aux,
                    aux ? QVariant(QStringLiteral("01")) : QVariant()});
  }
  conn.Execute(QStringLiteral(
      "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept) VALUES ('5001', '生产成本', '成本', 1, 1, 1)"));
  for (int d = 1; d <= 5; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName) VALUES (?, ?)"),
                 {QString::number(d), QStringLiteral("部门%1").arg(d)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The keyed account's vouchers of a month after the generator's: a debit
// in department 1 and a credit in department 2 each, 12,500 a year.
void FillKeyedMonth(const QString& file, int period) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
                     "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id) VALUES (0, ?1, '记', 1, ?2, "
                     "?3, ?4, 'maker', 'checker', ?5, '5001', ?6, ?7, 0, 0, 0, 0, ?8)",
                     -1, &st, nullptr);
  const int vouchers = kKeyedLines / 12 + (period <= kKeyedLines % 12 ? 1 : 0);
  for (int v = 0; v < vouchers; ++v) {
    const QByteArray date =
        QStringLiteral("2026-%1-%2").arg(period, 2, 10, QLatin1Char('0')).arg(1 + v % 28, 2, 10, QLatin1Char('0')).toUtf8();
    const QByteArray digest = QStringLiteral("领料%1").arg(v).toUtf8();
    const qint64 amount = (1 + (v * 7919) % 100000) * 100;
    for (int line = 1; line <= 2; ++line) {
      sqlite3_bind_int(st, 1, period);
      sqlite3_bind_int(st, 2, 30000 + v);
      sqlite3_bind_int(st, 3, line);
      sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 5, digest.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 6, line == 1 ? amount : 0);
      sqlite3_bind_int64(st, 7, line == 1 ? 0 : amount);
      sqlite3_bind_text(st, 8, line == 1 ? "1" : "2", -1, SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

const char* const kLineColumns =
    "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, md, mc, md_f, "
    "mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, csettle, cn_id, "
    "dt_date, cbill, ccheck, coutsysname, cname, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, "
    "cDefine7, cDefine8, cDefine9, cDefine10 FROM GL_accvouch ";

// Every column of every row read, as a caller would use it; the best of three.
double RawScan(const QString& file, const QString& where, qint64* rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  const QByteArray sql = QByteArray(kLineColumns) + where.toUtf8();
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
      std::exit(1);
    }
    qint64 n = 0, sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++n;
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        sum += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    *rows = n + (sum < 0 ? 1 : 0);
  }
  sqlite3_close(db);
  return best;
}

class CountSink : public books::BookSink {
 public:
  bool Row(const books::BookRow& row) override {
    ++rows;
    amount += row.debit.amount.Units() + row.credit.amount.Units() + row.key.size();
    return true;
  }
  qint64 rows = 0;
  qint64 amount = 0;
};

struct Measured {
  double ms = 1e30;
  qint64 lines = 0, rows = 0;
  long peakKb = 0;
};

// The best of three runs, and the memory the first one grew by.
Measured Run(DbConnection& conn, const books::BookCondition& c) {
  Measured m;
  for (int round = 0; round < 3; ++round) {
    const PhasePeak peak;
    CountSink sink;
    QElapsedTimer t;
    t.start();
    const books::BookResult r = books::RunBook(conn, c, sink);
    m.ms = std::min(m.ms, t.nsecsElapsed() / 1e6);
    if (!r.IsComplete()) {
      std::fprintf(stderr, "book failed: %s\n", qPrintable(r.message));
      std::exit(1);
    }
    m.lines = r.lines;
    m.rows = sink.rows;
    if (round == 0) m.peakKb = peak.GrowthKb();
  }
  return m;
}

void PrintPlan(DbConnection& conn, const char* what, const QString& sql, const QVariantList& params) {
  std::printf("plan of %s:\n", what);
  auto rs = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenSnapshot, params);
  for (; !rs->Eof(); rs->MoveNext()) std::printf("  %s\n", qPrintable(rs->Fields(3).toString()));
}

void PrintPlans(DbConnection& conn, const char* what, const books::BookCondition& c) {
  const books::sql::Where lines = books::sql::LineWhere(c);
  PrintPlan(conn, (QByteArray(what) + " (lines)").constData(), books::sql::LinesSelect(c, lines), lines.params);
  books::sql::Where open;
  const QString openSql = books::sql::OpeningsSelect(c, open);
  PrintPlan(conn, (QByteArray(what) + " (openings)").constData(), openSql, open.params);
}

void Report(const char* name, const char* what, const Measured& m, double raw, qint64 rawRows) {
  std::printf("%s: %lld lines (raw %lld), %lld rows in %.1f ms, raw indexed scan %.1f ms, peak memory +%.1f MB\n", what,
              static_cast<long long>(m.lines), static_cast<long long>(rawRows), static_cast<long long>(m.rows), m.ms,
              raw, m.peakKb / 1024.0);
  std::printf("BENCH name=%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", name, m.ms, raw, m.ms / raw);
  std::printf("BENCH name=%s_peak_memory value=%.1f unit=MB baseline=100.0 ratio=%.2f\n", name, m.peakKb / 1024.0,
              m.peakKb / 1024.0 / 100.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  FillChart(conn);
  RecordingReporter silent;
  for (int m = 1; m <= 12; ++m) {
    bench::FillMonth(file, m, bench::MonthLines{});
    FillKeyedMonth(file, m);
    if (!bench::PostAndCloseMonth(conn, m, silent)) {
      std::fprintf(stderr, "%s\n", qPrintable(silent.LastText()));
      return 1;
    }
  }
  conn.Execute(QStringLiteral("ANALYZE"));
  const qint64 posted = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const qint64 auxRows = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toLongLong();
  std::printf("posted lines %lld, auxiliary balance rows %lld\n", static_cast<long long>(posted),
              static_cast<long long>(auxRows));

  // The ledger of one (account, department).
  books::BookCondition one;
  one.codeFrom = one.codeTo = QString::fromLatin1(kKeyed);
  one.key = {books::AuxItem::Dept};
  one.lines.dept = QStringLiteral("1");
  PrintPlans(conn, "the ledger of one (account, department)", one);
  qint64 oneRaw = 0;
  const double oneRawMs =
      RawScan(file,
              QStringLiteral("WHERE ccode = '5001' AND cdept_id = '1' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 "
                             "AND (iflag IS NULL OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid"),
              &oneRaw);
  const Measured oneRun = Run(conn, one);

  // The ledgers of every department of a parent's end accounts.
  books::BookCondition depts;
  depts.codeFrom = depts.codeTo = QStringLiteral("1001");
  depts.key = {books::AuxItem::Dept};
  PrintPlans(conn, "the department ledgers of a parent's accounts", depts);
  qint64 deptsRaw = 0;
  const double deptsRawMs =
      RawScan(file,
              QStringLiteral("WHERE ccode >= '1001' AND ccode < '1002' AND cdept_id IS NOT NULL AND iperiod >= 1 AND "
                             "iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) ORDER BY ccode, cdept_id, "
                             "iperiod, dbill_date, isignseq, ino_id, inid"),
              &deptsRaw);
  const Measured deptsRun = Run(conn, depts);

  // The merged ledger of a parent; the raw scan through the code index, and
  // the same scan walking the year through the period index as an extra.
  books::BookCondition merged;
  merged.grouping = books::BookGrouping::Merged;
  merged.mergedAccount = QStringLiteral("1002");
  PrintPlans(conn, "the merged ledger of a parent", merged);
  const QString mergedWhere = QStringLiteral(
      "WHERE ccode >= '1002' AND ccode < '1003' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL "
      "OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid");
  qint64 mergedRaw = 0, walkedRaw = 0;
  const double mergedRawMs =
      RawScan(file, QStringLiteral("INDEXED BY ccode_period_GL_accvouch ") + mergedWhere, &mergedRaw);
  const double walkedRawMs = RawScan(file, QStringLiteral("INDEXED BY vouch_key_GL_accvouch ") + mergedWhere, &walkedRaw);
  const Measured mergedRun = Run(conn, merged);

  Report("auxbooks_account_department", "ledger of one (account, department)", oneRun, oneRawMs, oneRaw);
  Report("auxbooks_departments_of_parent", "department ledgers of a parent's accounts", deptsRun, deptsRawMs, deptsRaw);
  Report("auxbooks_merged_parent", "merged ledger of a parent", mergedRun, mergedRawMs, mergedRaw);
  std::printf("extra: the raw scan of the merged ledger's lines walking the year through the period index: %.1f ms "
              "(%.2fx the code index)\n",
              walkedRawMs, walkedRawMs / mergedRawMs);
  // What the department's line index saves: the same ledgers without it.
  conn.Execute(QStringLiteral("DROP INDEX line_dept_GL_accvouch"));
  const Measured oneBare = Run(conn, one), deptsBare = Run(conn, depts);
  std::printf("extra: without the department line index the ledger of one (account, department) takes %.1f ms "
              "(%.2fx), the department ledgers of a parent's accounts %.1f ms (%.2fx)\n",
              oneBare.ms, oneBare.ms / oneRun.ms, deptsBare.ms, deptsBare.ms / deptsRun.ms);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n", PeakRssKb() / 1024.0);
  return 0;
}
