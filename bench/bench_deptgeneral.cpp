// 部门科目总账 of one account with five sub-accounts over 50 departments, on
// balance rows of a year (the target account's among those of 300 other
// accounts kept by department), against a raw GROUP BY department of the
// same eighteen figures on GL_accass with the account and name joins the
// ledger makes, in alternate rounds of the same run; with the
// memory the ledger's run adds and the plan of its statement. The ledger
// reads only the balances (no unposted lines), so the year is written as
// its balance rows. Prints one line a script can read:
// BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchLines.h"
#include "books/YebAux.h"
#include "dept/DeptGeneral.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace {

constexpr int kDepts = 50;
constexpr int kOtherAccounts = 300;
const QString kTarget = QStringLiteral("5001");

// The chart: the target account with five sub-accounts and 300 other
// accounts, all kept by department; the departments.
void FillChart(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db, "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept) VALUES (?, ?, '成本', ?, ?, 1)",
      -1, &st, nullptr);
  auto account = [&](const QByteArray& code, int grade, int end) {
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, "科目", -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 3, grade);
    sqlite3_bind_int(st, 4, end);
    sqlite3_step(st);
    sqlite3_reset(st);
  };
  account(kTarget.toUtf8(), 1, 0);
  for (int s = 1; s <= 5; ++s) account(kTarget.toUtf8() + QByteArray::number(s).rightJustified(2, '0'), 2, 1);
  for (int a = 0; a < kOtherAccounts; ++a) account(QByteArray::number(600000 + a), 1, 1);
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)", -1, &st,
                     nullptr);
  for (int d = 1; d <= kDepts; ++d) {
    const QByteArray code = QByteArray::number(d).rightJustified(3, '0');
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, ("部门" + code).constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  bench::Exec(db, "COMMIT");
}

// Twelve balance rows of every (account, department) pair: an opening and
// each month's movements carried through.
qint64 FillBalances(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  QList<QByteArray> accounts;
  for (int s = 1; s <= 5; ++s) accounts << kTarget.toUtf8() + QByteArray::number(s).rightJustified(2, '0');
  for (int a = 0; a < kOtherAccounts; ++a) accounts << QByteArray::number(600000 + a);
  qint64 rows = 0;
  unsigned seed = 24680u;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<qint64>((seed >> 8) % 5000000);
  };
  for (const QByteArray& a : accounts)
    for (int d = 1; d <= kDepts; ++d) {
      const QByteArray dept = QByteArray::number(d).rightJustified(3, '0');
      qint64 balance = next() - 2500000;
      for (int p = 1; p <= 12; ++p) {
        const qint64 md = next() * 100, mc = next() * 100;
        const qint64 closing = balance + md - mc;
        auto dir = [](qint64 v) { return v > 0 ? "借" : (v < 0 ? "贷" : "平"); };
        sqlite3_bind_text(st, 1, a.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, dept.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, p);
        sqlite3_bind_text(st, 4, dir(balance), -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 5, balance < 0 ? -balance : balance);
        sqlite3_bind_int64(st, 6, md);
        sqlite3_bind_int64(st, 7, mc);
        sqlite3_bind_text(st, 8, dir(closing), -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 9, closing < 0 ? -closing : closing);
        sqlite3_step(st);
        sqlite3_reset(st);
        balance = closing;
        ++rows;
      }
    }
  sqlite3_finalize(st);
  bench::Exec(db, "COMMIT");
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  FillChart(db);
  bench::AddChartExtra(conn);
  const qint64 balanceRows = FillBalances(db);

  DeptGeneral::KmZZCond cond;
  cond.account = kTarget;
  cond.m1 = 1;
  cond.m2 = 12;
  // Kind 4 reads nothing of the environment: its query is the ledger's own.
  LedgerEnv unbound;
  const basGrwl::AuxQuery query = basGrwl::QueryOf(unbound, DeptGeneral::KmZZQuery(cond));
  const basGrwl::AuxStatement s = basGrwl::PostedStatement(conn, query);
  std::printf("plan of the ledger's statement:\n");
  auto plan = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + s.text, dbOpenForwardOnly, s.params);
  for (; !plan->Eof(); plan->MoveNext())
    std::printf("  %s\n", qPrintable(plan->Text(QStringLiteral("detail"))));
  plan.reset();

  size_t rows = 0;
  const bench::PhasePeak peak;
  rows = basGrwl::LoadYeb(conn, query).size();
  const long growthKb = peak.GrowthKb();

  // The same unit of work: the departments with their names, the accounts
  // the chart holds; the parent keeps no currency or unit, so its foreign
  // amounts and quantities are nothing.
  const QByteArray rawSql =
      "SELECT a.cdept_id, MAX(d.cDepName), "
      "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END) ELSE 0 END), "
      "SUM(md), SUM(mc), SUM(md), SUM(mc), "
      "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -me ELSE me END) ELSE 0 END), "
      "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
      "FROM GL_accass a JOIN code ON code.ccode = a.ccode LEFT JOIN Department d ON d.cDepCode = a.cdept_id "
      "WHERE a.ccode >= '5001' AND a.ccode < '5002' AND iperiod >= 1 AND iperiod <= 12 AND a.cdept_id IS NOT "
      "NULL AND a.cperson_id IS NULL GROUP BY a.cdept_id";
  sqlite3_close(db);
  const bench::Alternated a =
      bench::AlternateGroupBy(file, rawSql, 7, [&] { rows = basGrwl::LoadYeb(conn, query).size(); });
  const double ms = a.book, raw = a.floor;
  const qint64 rawRows = a.floorRows;

  std::printf(
      "balance rows %lld; ledger rows %zu (departments and the total), raw groups %lld (departments)\n",
      static_cast<long long>(balanceRows), rows, static_cast<long long>(rawRows));
  std::printf("memory added by the ledger's runs: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf("BENCH name=deptgeneral_kmzz value=%.2f unit=ms baseline=%.2f ratio=%.2f\n", ms, raw, ms / raw);
  std::printf("BENCH name=deptgeneral_kmzz_memory value=%.1f unit=MB baseline=100 ratio=%.2f\n",
              growthKb / 1024.0, growthKb / 1024.0 / 100.0);
  return rows == static_cast<size_t>(kDepts) + 1 ? 0 : 1;
}
