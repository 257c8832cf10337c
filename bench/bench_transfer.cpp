// Custom transfer generation with one line left open over 10,000 customers
// (a year of their auxiliary balance rows) against SQLite's raw grouped
// query of the same rows with the same lines written by hand in the same
// run: the balances are read in sets, not one query per customer. Prints
// one line a script can read: name value unit baseline ratio (and the
// read-only query as an extra line).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "periodend/CustomTransferGen.h"
#include "periodend/TransferDefStore.h"
#include "periodend/VouchTemp.h"
#include "support/TestAccountSet.h"

#include "BenchLines.h"

namespace {

constexpr int kCustomers = 10000;

// Twelve months of closing balances of every customer on the receivables.
void FillBalances(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accass (ccode, ccus_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                     "VALUES ('1122', ?, ?, '借', 0, ?, 0, '借', ?)",
                     -1, &st, nullptr);
  for (int c = 1; c <= kCustomers; ++c) {
    const QByteArray cus = QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8();
    for (int m = 1; m <= 12; ++m) {
      sqlite3_bind_text(st, 1, cus.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, m);
      sqlite3_bind_int64(st, 3, (c % 97 + 1) * 10000LL);
      sqlite3_bind_int64(st, 4, (c % 97 + 1) * 10000LL * m);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  bench::Exec(db, "COMMIT");
  sqlite3_close(db);
}

// The customers' closing balances of the month, in one grouped read.
const char* const kGrouped =
    "SELECT ccus_id, SUM(CASE WHEN cendd_c = '贷' THEN -me ELSE me END) FROM GL_accass "
    "WHERE ccode = '1122' AND ccus_id IS NOT NULL GROUP BY ccus_id ORDER BY ccus_id";

// The grouped read alone: an easier figure than the product's work, which
// also writes the lines; kept only as an extra line.
double RawGrouped(const QString& file, qint64& rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kGrouped, -1, &st, nullptr);
  rows = 0;
  qint64 sum = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    sum += sqlite3_column_int64(st, 1);
  }
  sqlite3_finalize(st);
  const double ms = t.nsecsElapsed() / 1e6;
  if (sum == 0) std::fprintf(stderr, "no figures read\n");
  sqlite3_close(db);
  return ms;
}

// What the generation must do by hand: the grouped read, and a line per
// customer plus the balancing line written into a work table of the
// generated lines' columns (with the generator's own index), in one
// transaction.
double RawGroupedAndWritten(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::Exec(
      db,
      "CREATE TEMP TABLE bench_lines (csign TEXT, inid INTEGER, cbill TEXT, doutbilldate TEXT, idoc INTEGER, "
      "cexch_name TEXT, cdigest TEXT, ccode TEXT, md INTEGER, mc INTEGER, md_f INTEGER, mc_f INTEGER, nfrat "
      "REAL, nd_s REAL, nc_s REAL, cdept_id TEXT, cperson_id TEXT, ccus_id TEXT, csup_id TEXT, citem_id "
      "TEXT, "
      "citem_class TEXT, bvouchedit INTEGER, bvouchaddordele INTEGER, bvouchmoneyhold INTEGER, bvalueedit "
      "INTEGER, bcodeedit INTEGER, bPCSedit INTEGER, bDeptedit INTEGER, bItemedit INTEGER, bCusSupInput "
      "INTEGER, coutsysname TEXT NOT NULL, ioutperiod INTEGER NOT NULL, coutsign TEXT NOT NULL, coutno_id "
      "TEXT NOT NULL)");
  bench::Exec(
      db,
      "CREATE INDEX bench_lines_wpost ON bench_lines (coutsysname, ioutperiod, coutsign, coutno_id, inid)");
  QElapsedTimer t;
  t.start();
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, kGrouped, -1, &read, nullptr);
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO bench_lines (csign, inid, cdigest, ccode, md, mc, ccus_id, bvouchedit, "
      "bvouchaddordele, bvouchmoneyhold, bvalueedit, bcodeedit, bPCSedit, bDeptedit, bItemedit, "
      "bCusSupInput, coutsysname, ioutperiod, coutsign, coutno_id) VALUES ('记', ?1, '结转', ?2, ?3, "
      "?4, ?5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'GL', 6, 'ZZ', '0001')",
      -1, &write, nullptr);
  int inid = 0;
  qint64 total = 0;
  const auto line = [&](const char* code, qint64 debit, qint64 credit, const unsigned char* customer) {
    sqlite3_bind_int(write, 1, ++inid);
    sqlite3_bind_text(write, 2, code, -1, SQLITE_STATIC);
    sqlite3_bind_int64(write, 3, debit);
    sqlite3_bind_int64(write, 4, credit);
    if (customer)
      sqlite3_bind_text(write, 5, reinterpret_cast<const char*>(customer), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(write, 5);
    sqlite3_step(write);
    sqlite3_reset(write);
  };
  while (sqlite3_step(read) == SQLITE_ROW) {
    const qint64 balance = sqlite3_column_int64(read, 1);
    total += balance;
    line("1122", 0, balance, sqlite3_column_text(read, 0));
  }
  line("1001", total, 0, nullptr);
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  bench::Exec(db, "COMMIT");
  const double ms = t.nsecsElapsed() / 1e6;
  if (inid != kCustomers + 1) std::fprintf(stderr, "the baseline wrote %d lines\n", inid);
  sqlite3_close(db);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TestAccountSet set = TestAccountSet::Create(2026);
  set.withVoucherType(QStringLiteral("记"), QStringLiteral("记账凭证"));
  FillBalances(set.accountDbPath());
  TransferDef::CustomLine open;
  open.code = QStringLiteral("1122");
  open.digest = QStringLiteral("结转");
  open.debit = false;
  open.formula = QStringLiteral("QM(,月)");
  TransferDef::CustomLine balance = open;
  balance.code = QStringLiteral("1001");
  balance.debit = true;
  balance.formula = QStringLiteral("CE()");
  TransferDef::SaveCustom(set.acc(), {QStringLiteral("0001"), QStringLiteral("应收结转"), QStringLiteral("记"), {}},
                          {open, balance});

  LedgerEnv env;
  env.Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id, QDate(2026, 6, 30));
  qint64 customers = 0;
  const double readOnly = RawGrouped(set.accountDbPath(), customers);
  const double baseline = RawGroupedAndWritten(set.accountDbPath());
  SilentReporter silent;
  VouchTemp table(env);
  QElapsedTimer t;
  t.start();
  const auto outcome = CustomTransferGen::Generate(env, silent, {QStringLiteral("0001")}, 6,
                                                   AuxExpansion::Mode::WithActivity, table);
  const double ms = t.nsecsElapsed() / 1e6;
  const int lines = table.RowCount();
  if (outcome != CustomTransferGen::Outcome::Generated || lines != kCustomers + 1) {
    std::fprintf(stderr, "generation wrote %d lines for %lld customers\n", lines, customers);
    return 1;
  }
  std::printf("customers %lld, generated lines %d, peak memory %ld kB\n", customers, lines, bench::PeakRssKb());
  std::printf("raw grouped query and lines  %9.1f ms\n", baseline);
  std::printf("raw grouped query (extra)    %9.1f ms\n", readOnly);
  std::printf("custom line over customers   %9.1f ms  ratio %.2f\n", ms, ms / baseline);
  std::printf("transfer_expand %.1f ms %.1f %.2f\n", ms, baseline, ms / baseline);
  std::printf("transfer_expand_vs_read_only_extra %.1f ms %.1f %.2f\n", ms, readOnly, ms / readOnly);
  return 0;
}
