// Reconciliation of a year of about 1,000,000 posted voucher lines (every
// monthly check of every month, as the reconciliation window runs them with
// all months marked) against SQLite's raw GROUP BY queries over the same
// figures in the same run; then closing a month. Prints one line a script
// can read: name value unit baseline ratio.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <cstdio>
#include <functional>

#include "BenchLines.h"
#include "BenchPostMonth.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "periodend/MonthEnd.h"
#include "posting/Posting.h"
#include "posting/Recon.h"
#include "support/TestAccountSet.h"

namespace {

using bench::Exec;

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3334;  // 16,666 x 4 + 3,334 x 5 = 83,334 lines a month

const bench::MonthLines kMonth{7001, "转", 3, 777u, kVouchers, kFiveLineVouchers};

// 40 top accounts with 10 sub-accounts each; the sub-accounts of every
// fourth top account keep departments and projects, or persons.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(7001 + top);
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) "
                                "VALUES (?, ?, '资产', 1, 0, 1)"),
                 {code, QStringLiteral("科目") + code});
    const bool aux = top % 4 == 0;
    for (int sub = 1; sub <= 10; ++sub) {
      const bool project = sub % 2 == 1;  // department and project; the others persons
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept, "
                                  "bperson, bitem, cass_item) VALUES (?, ?, '资产', 2, 1, 1, ?, ?, ?, ?)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"),
                    aux && project ? 1 : 0, aux && !project ? 1 : 0, aux && project ? 1 : 0,
                    aux && project ? QVariant(QStringLiteral("01")) : QVariant()});
    }
  }
  conn.CommitTrans();
}

// The same figures by hand: per month the lines by account, the account
// balances, the persons' balances up to the month, the month's department
// and project lines, and the auxiliary balances, each read to its last row.
// The persons' balances are the month's lines added to the running ones of
// the month before (month 0, the opening lines, first), so that every month
// is read once, as the reconciliation itself must read it; with
// `rereadMonths` they are grouped afresh over months 0..m for every month m,
// which reads the year's first months up to twelve times over (an easier
// figure for the product, kept only as an extra line).
double RawQueries(const QString& file, bool rereadMonths) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  const char* monthQueries[] = {
      "SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM GL_accvouch WHERE "
      "iperiod = ?1 "
      "AND ibook = 1 AND iflag IS NULL GROUP BY ccode",
      "SELECT ccode, cendd_c, me, md, mc, md_f, mc_f, nd_s, nc_s FROM GL_accsum WHERE iperiod = ?1",
      "SELECT ccode, cdept_id, citem_class, citem_id, SUM(md), SUM(mc) FROM GL_accvouch WHERE iperiod = ?1 "
      "AND "
      "ibook = 1 AND iflag IS NULL AND cdept_id IS NOT NULL AND citem_id IS NOT NULL GROUP BY ccode, "
      "cdept_id, "
      "citem_class, citem_id",
      "SELECT ccode, cdept_id, cperson_id, citem_class, citem_id, cendd_c, me, md, mc FROM GL_accass WHERE "
      "iperiod = ?1"};
  const char* personsUpTo =
      "SELECT ccode, cperson_id, SUM(md - mc) FROM GL_accvouch WHERE iperiod BETWEEN 0 AND ?1 AND ibook = 1 "
      "AND "
      "iflag IS NULL AND cperson_id IS NOT NULL GROUP BY ccode, cperson_id";
  const char* personsOfMonth =
      "SELECT ccode, cperson_id, SUM(md - mc) FROM GL_accvouch WHERE iperiod = ?1 AND ibook = 1 AND "
      "iflag IS NULL AND cperson_id IS NOT NULL GROUP BY ccode, cperson_id";
  QElapsedTimer t;
  t.start();
  qint64 sum = 0;
  QHash<QByteArray, qint64> persons;  // running balance by account and person
  auto run = [&](const char* sql, int m, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, m);
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  };
  const auto addPerson = [&](sqlite3_stmt* st) {
    QByteArray key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    key += '|';
    key += reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    persons[key] += sqlite3_column_int64(st, 2);
  };
  if (!rereadMonths) run(personsOfMonth, 0, addPerson);
  for (int m = 1; m <= 12; ++m) {
    for (const char* sql : monthQueries)
      run(sql, m, [&](sqlite3_stmt* st) { sum += sqlite3_column_int64(st, 2); });
    if (rereadMonths) {
      run(personsUpTo, m, [&](sqlite3_stmt* st) { sum += sqlite3_column_int64(st, 2); });
    } else {
      run(personsOfMonth, m, addPerson);
      for (auto it = persons.cbegin(); it != persons.cend(); ++it) sum += it.value();
    }
  }
  const double ms = t.nsecsElapsed() / 1e6;
  if (sum == 0) std::fprintf(stderr, "no figures read\n");
  sqlite3_close(db);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TestAccountSet set = TestAccountSet::Create(2026);
  DbConnection& conn = set.acc();
  FillChart(conn);
  for (int m = 1; m <= 12; ++m) bench::FillMonth(set.accountDbPath(), m, kMonth);
  SilentReporter silent;
  for (int m = 1; m <= 12; ++m)
    if (!bench::PostAndCloseMonth(conn, m, silent)) return 1;
  // The checks read the year's months open.
  conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0"));
  const qint64 lines = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();

  LedgerEnv env;
  env.Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id, QDate(2026, 12, 31));
  const double baseline = RawQueries(set.accountDbPath(), false);
  const double rereading = RawQueries(set.accountDbPath(), true);
  mduDUIZ::Recon recon(env, silent, mduDUIZ::Caller::Window);
  recon.BeginRun();
  QElapsedTimer t;
  t.start();
  int errors = 0;
  for (int m = 1; m <= 12; ++m)
    errors += recon.CheckZzMx(m) + recon.CheckBm(m) + recon.CheckCus(m) + recon.CheckVen(m) + recon.CheckGr(m) +
              recon.CheckXm(m);
  const double year = t.nsecsElapsed() / 1e6;

  t.restart();
  if (MonthEnd::CloseMonth(env, nullptr, 1, silent) != MonthEnd::Result::Done) {
    std::fprintf(stderr, "closing failed\n");
    return 1;
  }
  const double close = t.nsecsElapsed() / 1e6;
  std::printf("posted lines %lld, differences found %d\n", lines, errors);
  auto kinds = conn.OpenRecordset(QStringLiteral("SELECT cchecktype, cMsg, COUNT(*) AS n, MIN(cCode) AS c, "
                                                 "MIN(cassname) AS a FROM gl_merror GROUP BY cchecktype, cMsg"));
  for (; !kinds->Eof(); kinds->MoveNext())
    std::printf("  %s %s %lld (%s %s)\n", qPrintable(kinds->Text(QStringLiteral("cchecktype"))),
                qPrintable(kinds->Text(QStringLiteral("cMsg"))), kinds->Int(QStringLiteral("n")),
                qPrintable(kinds->Text(QStringLiteral("c"))), qPrintable(kinds->Text(QStringLiteral("a"))));
  std::printf("raw GROUP BY queries        %9.1f ms\n", baseline);
  std::printf("raw, months re-read (extra) %9.1f ms\n", rereading);
  std::printf("reconciliation of the year  %9.1f ms  ratio %.2f\n", year, year / baseline);
  std::printf("closing a month             %9.1f ms\n", close);
  std::printf("recon_year %.1f ms %.1f %.2f close_month %.1f ms\n", year, baseline, year / baseline, close);
  std::printf("recon_year_vs_rereading_raw_extra %.1f ms %.1f %.2f\n", year, rereading, year / rereading);
  return errors == 0 ? 0 : 1;
}
