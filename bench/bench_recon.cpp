// Reconciliation of a year of about 1,000,000 posted voucher lines (every
// monthly check of every month, as the reconciliation window runs them with
// all months marked) against the raw GROUP BY queries over the same figures
// in the same run, the two alternated; then closing a month. Where the
// year's time goes is printed check by check. Prints lines a script reads:
// name value unit baseline ratio, and BENCH lines.
//
//   bench_recon                 on an SQLite file
//   bench_recon <server text>   on a PostgreSQL server (scripts/pgtest.sh
//                               sh -c './bench_recon "$GL_TEST_PG"'): the
//                               year posted on a file is copied to the
//                               server, whose statistics are taken when it
//                               holds month 1 only and then left stale; the
//                               floor reads through the kit; names end in
//                               _server
// GL_BENCH_RECON_VOUCHERS sets the vouchers a month (20,000: 83,334 lines);
// BENCH_SAMPLES the pairs of runs (3).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <cstdio>
#include <functional>

#include "BenchLines.h"
#include "BenchPostMonth.h"
#include "BenchTiming.h"
#include "KitReadLoop.h"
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

int Vouchers() {
  const int n = qEnvironmentVariableIntValue("GL_BENCH_RECON_VOUCHERS");
  return n > 0 ? n : 20000;
}

// 20,000 vouchers: 16,666 x 4 + 3,334 x 5 = 83,334 lines a month.
bench::MonthLines MonthShape() {
  const int v = Vouchers();
  return bench::MonthLines{7001, "转", 3, 777u, v, static_cast<int>(static_cast<qint64>(v) * 3334 / 20000)};
}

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

// The floor's statements: per month the lines by account, the account
// balances, the month's department and project lines and the auxiliary
// balances; the persons' balances either of the month alone (added to the
// running ones) or of months 0..m.
const char* const kMonthQueries[] = {
    "SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM GL_accvouch WHERE "
    "iperiod = ?1 AND ibook = 1 AND iflag IS NULL GROUP BY ccode",
    "SELECT ccode, cendd_c, me, md, mc, md_f, mc_f, nd_s, nc_s FROM GL_accsum WHERE iperiod = ?1",
    "SELECT ccode, cdept_id, citem_class, citem_id, SUM(md), SUM(mc) FROM GL_accvouch WHERE iperiod = ?1 AND "
    "ibook = 1 AND iflag IS NULL AND cdept_id IS NOT NULL AND citem_id IS NOT NULL GROUP BY ccode, cdept_id, "
    "citem_class, citem_id",
    "SELECT ccode, cdept_id, cperson_id, citem_class, citem_id, cendd_c, me, md, mc FROM GL_accass WHERE "
    "iperiod = ?1"};
const char* const kPersonsUpTo =
    "SELECT ccode, cperson_id, SUM(md - mc) FROM GL_accvouch WHERE iperiod BETWEEN 0 AND ?1 AND ibook = 1 AND "
    "iflag IS NULL AND cperson_id IS NOT NULL GROUP BY ccode, cperson_id";
const char* const kPersonsOfMonth =
    "SELECT ccode, cperson_id, SUM(md - mc) FROM GL_accvouch WHERE iperiod = ?1 AND ibook = 1 AND "
    "iflag IS NULL AND cperson_id IS NOT NULL GROUP BY ccode, cperson_id";

// The same figures by hand. The persons' balances are the month's lines
// added to the running ones of the month before (month 0, the opening
// lines, first), so that every month is read once; with `rereadMonths`
// they are grouped afresh over months 0..m for every month m, which reads
// the year's first months up to twelve times over. `read(sql, month, row)`
// runs one statement and hands each row's account, key and third value.
using RowFn = std::function<void(const QByteArray& code, const QByteArray& key, qint64 value)>;
using ReadFn = std::function<void(const char* sql, int month, const RowFn& row)>;

double Floor(const ReadFn& read, bool rereadMonths) {
  QElapsedTimer t;
  t.start();
  qint64 sum = 0;
  QHash<QByteArray, qint64> persons;  // running balance by account and person
  const RowFn addPerson = [&](const QByteArray& code, const QByteArray& key, qint64 v) {
    persons[code + '|' + key] += v;
  };
  const RowFn add = [&](const QByteArray&, const QByteArray&, qint64 v) { sum += v; };
  if (!rereadMonths) read(kPersonsOfMonth, 0, addPerson);
  for (int m = 1; m <= 12; ++m) {
    for (const char* sql : kMonthQueries) read(sql, m, add);
    if (rereadMonths) {
      read(kPersonsUpTo, m, add);
    } else {
      read(kPersonsOfMonth, m, addPerson);
      for (auto it = persons.cbegin(); it != persons.cend(); ++it) sum += it.value();
    }
  }
  const double ms = t.nsecsElapsed() / 1e6;
  if (sum == 0) std::fprintf(stderr, "no figures read\n");
  return ms;
}

// The floor raw through sqlite3 on the file.
ReadFn RawRead(sqlite3* db) {
  return [db](const char* sql, int m, const RowFn& row) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, m);
    while (sqlite3_step(st) == SQLITE_ROW)
      row(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
          QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), sqlite3_column_int64(st, 2));
    sqlite3_finalize(st);
  };
}

// The floor on a server through the kit, every value of every row read.
ReadFn KitRead(DbConnection& conn) {
  return [&conn](const char* sql, int m, const RowFn& row) {
    QString text = QString::fromLatin1(sql);
    text.replace(QStringLiteral("?1"), QStringLiteral("?"));
    const QVariantList params(text.count(QLatin1Char('?')), m);
    auto rs = conn.OpenRecordset(text, dbOpenForwardOnly, params);
    const int cols = rs->FieldCount();
    for (; !rs->Eof(); rs->MoveNext()) {
      for (int c = 3; c < cols; ++c) (void)rs->Fields(c);
      row(rs->Fields(0).toString().toUtf8(), rs->Fields(1).toString().toUtf8(), rs->Fields(2).toLongLong());
    }
  };
}

// Copies the posted tables the checks read from the file's set to the
// server's, in statements of many rows: the lines, balances and auxiliary
// balances of the months `where` takes.
void CopyPosted(DbConnection& from, DbConnection& to, const QString& where) {
  const QString bal = QStringLiteral(
      "ccode, cexch_name, iperiod, cbegind_c, mb, mb_f, nb_s, md, mc, md_f, mc_f, nd_s, nc_s, cendd_c, me, me_f, "
      "ne_s");
  const QString keys = QStringLiteral("cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id");
  const struct {
    const char* table;
    QString columns;
  } tables[] = {{"GL_accvouch",
                 QStringLiteral("ibook, iperiod, csign, isignseq, ino_id, inid, cbill, ccheck, cbook, cdigest, ccode, "
                                "md, mc, md_f, mc_f, nd_s, nc_s, iflag, ") +
                     keys},
                {"GL_accsum", bal},
                {"GL_accass", bal + QStringLiteral(", ") + keys}};
  for (const auto& t : tables) {
    const QString table = QString::fromLatin1(t.table);
    auto rs = from.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(t.columns, table, where),
                                 dbOpenForwardOnly);
    const int width = rs->FieldCount();
    QList<QVariantList> rows;
    DbTransaction tx(to);
    for (; !rs->Eof(); rs->MoveNext()) {
      QVariantList r;
      r.reserve(width);
      for (int c = 0; c < width; ++c) r << rs->Fields(c);
      rows << r;
      if (rows.size() == 20000) {
        to.InsertRows(table, t.columns, rows);
        rows.clear();
      }
    }
    if (!rows.isEmpty()) to.InsertRows(table, t.columns, rows);
    tx.Commit();
  }
}

// Where the year's time goes: each check of every month, as the runs call
// them, summed by check over the year.
void PrintBreakdown(mduDUIZ::Recon& recon) {
  QMap<QString, double> byCheck;
  QStringList order;
  auto time = [&](const QString& name, const std::function<int()>& check) {
    if (!byCheck.contains(name)) order << name;
    byCheck[name] += bench::TimeMs([&] { check(); });
  };
  recon.BeginRun();
  for (int m = 1; m <= 12; ++m) {
    time(QStringLiteral("levels"), [&] { return recon.CheckLevels(m); });
    time(QStringLiteral("leaf lines"), [&] { return recon.CheckLeafLines(m); });
    for (const char* group : {"D", "BFI", "CGJ", "A", "EH"}) {
      for (const char* c = group; *c; ++c)
        time(QStringLiteral("ledger-aux %1").arg(QLatin1Char(*c)),
             [&] { return recon.CheckZzAss(QLatin1Char(*c), m); });
      for (const char* c = group; *c; ++c)
        time(QStringLiteral("aux-lines %1").arg(QLatin1Char(*c)),
             [&] { return recon.CheckAssLines(QLatin1Char(*c), m); });
    }
  }
  double total = 0;
  for (double ms : byCheck) total += ms;
  std::printf("where the year's %.0f ms go, by check over the twelve months:\n", total);
  for (const QString& name : order) std::printf("  %-14s %9.1f ms\n", qPrintable(name), byCheck[name]);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const QString server = app.arguments().value(1);
  if (!server.isEmpty()) qputenv("GL_TEST_PG", server.toLocal8Bit());
  TestAccountSet file = TestAccountSet::Create(2026);
  FillChart(file.acc());
  const bench::MonthLines shape = MonthShape();
  for (int m = 1; m <= 12; ++m) bench::FillMonth(file.accountDbPath(), m, shape);
  SilentReporter silent;
  for (int m = 1; m <= 12; ++m)
    if (!bench::PostAndCloseMonth(file.acc(), m, silent)) return 1;
  // The checks read the year's months open.
  file.acc().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0"));

  std::unique_ptr<TestAccountSet> onServer;
  if (!server.isEmpty()) {
    onServer = std::make_unique<TestAccountSet>(TestAccountSet::Create(2026, 1, TestEngine::Postgres));
    DbConnection& pg = onServer->acc();
    FillChart(pg);
    // Statistics taken when the tables held month 1, then the year grown
    // after them, autovacuum kept off them: the plans must not rest on
    // estimates the server has not taken yet.
    for (const char* t : {"GL_accvouch", "GL_accsum", "GL_accass"})
      pg.Execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(QLatin1String(t)));
    CopyPosted(file.acc(), pg, QStringLiteral("iperiod <= 1"));
    pg.Execute(QStringLiteral("ANALYZE"));
    CopyPosted(file.acc(), pg, QStringLiteral("iperiod > 1"));
  }
  TestAccountSet& set = onServer ? *onServer : file;
  DbConnection& conn = set.acc();
  const qint64 lines = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const char* suffix = onServer ? "_server" : "";

  LedgerEnv env;
  env.Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id, QDate(2026, 12, 31));
  mduDUIZ::Recon recon(env, silent, mduDUIZ::Caller::Window);
  PrintBreakdown(recon);

  sqlite3* db = nullptr;
  if (!onServer) sqlite3_open(file.accountDbPath().toUtf8().constData(), &db);
  const ReadFn read = onServer ? KitRead(conn) : RawRead(db);
  int errors = 0;
  const auto year = [&] {
    return bench::TimeMs([&] {
      recon.BeginRun();
      errors = 0;
      for (int m = 1; m <= 12; ++m)
        errors += recon.CheckZzMx(m) + recon.CheckBm(m) + recon.CheckCus(m) + recon.CheckVen(m) + recon.CheckGr(m) +
                  recon.CheckXm(m);
    });
  };
  bench::Spread once, rereading;
  for (int run = 0; run < bench::Samples(3); ++run) {
    const double ms = year();
    once.Add(ms, Floor(read, false));
    rereading.Add(ms, Floor(read, true));
  }
  if (db) sqlite3_close(db);

  QElapsedTimer t;
  t.start();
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
  const double yearMs = bench::Median(once.books);
  const double baseline = bench::Median(once.floors), reread = bench::Median(rereading.floors);
  std::printf("raw GROUP BY queries        %9.1f ms (median of %zu)\n", baseline, once.floors.size());
  std::printf("raw, months re-read         %9.1f ms\n", reread);
  std::printf("reconciliation of the year  %9.1f ms  ratio %.2f; %.2f to the floor that re-reads the months\n",
              yearMs, yearMs / baseline, yearMs / reread);
  std::printf("  against the floor: %s\n", once.Summary().constData());
  std::printf("  against the re-reading floor: %s\n", rereading.Summary().constData());
  std::printf("closing a month             %9.1f ms\n", close);
  std::printf("recon_year%s %.1f ms %.1f %.2f close_month %.1f ms\n", suffix, yearMs, baseline, yearMs / baseline,
              close);
  std::printf("recon_year_vs_rereading_raw%s %.1f ms %.1f %.2f\n", suffix, yearMs, reread, yearMs / reread);
  const QByteArray once_name = QByteArray("recon_year") + suffix;
  const QByteArray reread_name = QByteArray("recon_year_vs_rereading") + suffix;
  bench::PrintSpreadLine(once_name.constData(), once);
  bench::PrintSpreadLine(reread_name.constData(), rereading);
  return errors == 0 ? 0 : 1;
}
