// 部门科目总账 of one account with five sub-accounts over 50 departments, on
// balance rows of a year (the target account's among those of 300 other
// accounts kept by department), against a raw GROUP BY department of the
// same eighteen figures on GL_accass with the account and name joins the
// ledger makes, in alternate rounds of the same run; with the
// memory the ledger's run adds and the plan of its statement. The ledger
// reads only the balances (no unposted lines), so the year is written as
// its balance rows. Prints one line a script can read:
// BENCH name= value= unit= baseline= ratio= samples= ratio_min=
// ratio_median= ratio_max= load=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchRows.h"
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
  {
    bench::RowWriter account(db,
                             "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept) VALUES (?, "
                             "'科目', '成本', ?, ?, 1)");
    account.Row(kTarget.toUtf8(), 1, 0);
    for (int s = 1; s <= 5; ++s) account.Row(kTarget.toUtf8() + bench::Code(s, 2), 2, 1);
    for (int a = 0; a < kOtherAccounts; ++a) account.Row(QByteArray::number(600000 + a), 1, 1);
  }
  bench::WriteDepartments(db, kDepts, 3);
  bench::Exec(db, "COMMIT");
}

// Twelve balance rows of every (account, department) pair: an opening and
// each month's movements carried through.
qint64 FillBalances(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  QList<QByteArray> accounts;
  for (int s = 1; s <= 5; ++s) accounts << kTarget.toUtf8() + bench::Code(s, 2);
  for (int a = 0; a < kOtherAccounts; ++a) accounts << QByteArray::number(600000 + a);
  qint64 rows = 0;
  bench::Lcg rnd{24680u};
  auto next = [&rnd] { return static_cast<qint64>(rnd() % 5000000); };
  {
    bench::RowWriter w(db,
                       "INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QByteArray& a : accounts)
      for (int d = 1; d <= kDepts; ++d) {
        const QByteArray dept = bench::Code(d, 3);
        bench::TwelveMonths(
            next() - 2500000,
            [&] {
              return std::pair{next() * 100, next() * 100};
            },
            [&](const bench::BalanceMonth& m) {
              w.Row(a, dept, m.period, m.beginDir, m.begin, m.debit, m.credit, m.endDir, m.end);
              ++rows;
            });
      }
  }
  bench::Exec(db, "COMMIT");
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  qint64 balanceRows = 0;
  bench::NewAccountSet(file, conn, [&](sqlite3* db) {
    FillChart(db);
    balanceRows = FillBalances(db);
  });

  DeptGeneral::KmZZCond cond;
  cond.account = kTarget;
  cond.m1 = 1;
  cond.m2 = 12;
  // Kind 4 reads nothing of the environment: its query is the ledger's own.
  LedgerEnv unbound;
  const basGrwl::AuxQuery query = basGrwl::QueryOf(unbound, DeptGeneral::KmZZQuery(cond));
  const basGrwl::AuxStatement s = basGrwl::PostedStatement(conn, query);
  bench::PrintPlan(conn, "the ledger's statement", s.text, s.params);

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
  const bench::Alternated a = bench::AlternateGroupBy(file, rawSql, bench::Samples(7),
                                                      [&] { rows = basGrwl::LoadYeb(conn, query).size(); });
  const qint64 rawRows = a.floorRows;

  std::printf(
      "balance rows %lld; ledger rows %zu (departments and the total), raw groups %lld (departments)\n",
      static_cast<long long>(balanceRows), rows, static_cast<long long>(rawRows));
  std::printf("memory added by the ledger's runs: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  bench::PrintSpreadLine("deptgeneral_kmzz", a.spread);
  bench::PrintMemoryLine("deptgeneral_kmzz_memory", growthKb);
  return rows == static_cast<size_t>(kDepts) + 1 ? 0 : 1;
}
