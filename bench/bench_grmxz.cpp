// 个人明细账 of one person on a posted year of about a million voucher lines
// (the shared month generator, whose end accounts of every fourth top account
// keep department and person), plus 其他应收款 122101 kept by person with the
// advances of 2,000 staff of one department, 12,000 lines a year; the person
// measured has 25 of them. The book (every end account kept by person, the
// person's ledgers with their subtotals and the closing total: its ledgers'
// read, which finds the person's accounts with their chart facts, names
// and openings, and its lines' read) against the raw indexed scan of the
// person's lines and the grouped read of the person's openings over the
// accounts kept by person with what the book shows of them (the accounts'
// chart facts, the person's and the department's names), alternated run
// by run. Floor and book both find the accounts kept by person in the
// chart. The sink counts rows and keeps none. Two figures,
// as a user meets them:
// - person_detail_one_person: a query repeated on the window's connection
//   (查询 again, another person), whose reads the connection has prepared
//   and kept since the first;
// - person_detail_one_person_first: the first query on a connection that
//   has read the schema but asked none of the book's reads before (the
//   first book of the kind since the program started), each run on a
//   connection of its own.
// The floor prepares its two statements every run; for the first query it
// also runs on a handle of its own each time. Prints the plans the
// book's reads take and one line a script can read per figure: BENCH name=
// value= unit= baseline= ratio= load= (the one-minute load average when the
// figure was taken). Also prints the time of the 查询's data check, which
// the window runs before the book.
//
//   bench_grmxz                 the account set in a file, its year posted
//                               month by month; the floor read raw through
//                               sqlite3
//   bench_grmxz <server text>   on a PostgreSQL server (scripts/pgtest.sh
//                               sh -c './bench_grmxz "$GL_TEST_PG"'): the
//                               same chart, lines of the same shape written
//                               as posted by the server itself with the
//                               person balance rows grouped from them, its
//                               statistics gathered; the floor read through
//                               the kit; the names end in _server
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchLoad.h"
#include "BenchPostMonth.h"
#include "BenchServer.h"
#include "KitReadLoop.h"
#include "individual/GrMxz.h"
#include "individual/GrMxzConditions.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"

namespace {

constexpr int kStaff = 2000;
constexpr int kStaffLines = 12000;  // of 122101 in the year
constexpr int kPersonLines = 25;    // of the person measured
const char* const kDept = "06";

QString StaffCode(int n) { return QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0')); }

// The generator's chart, its departments 1 to 5 and persons 100 to 149, and
// 1221 with its end account 122101 kept by department and person; the
// department 06 of 2,000 staff.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES ('1221', "
                     "'其他应收款', '资产', 1, 0, 1)"));
  conn.Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept, bperson) "
                     "VALUES ('122101', '备用金', '资产', 2, 1, 1, 1, 1)"));
  for (int d = 1; d <= 5; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)"),
                 {QString::number(d), QStringLiteral("部门%1").arg(d)});
  conn.Execute(
      QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES ('06', '销售部', 1)"));
  for (int p = 100; p < 150; ++p)
    conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, '1')"),
                 {QString::number(p), QStringLiteral("职员%1").arg(p)});
  for (int p = 1; p <= kStaff; ++p)
    conn.Execute(
        QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, '06')"),
        {StaffCode(p), QStringLiteral("员工%1").arg(p)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The advances of a month after the generator's: a debit on 122101 of one of
// the staff (the measured person P0001 on its share of 25 in the year), its
// credit on the bank.
void FillStaffMonth(const QString& file, int period) {
  const int vouchers = kStaffLines / 12;
  const int ours = kPersonLines / 12 + (period <= kPersonLines % 12 ? 1 : 0);
  bench::FillVoucherPairs(file, period, 2 * vouchers, 50000, QStringLiteral("借备用金"), 0,
                          [ours](int v, int line) {
                            if (line == 2) return bench::PairLine{"100201", {}, {}, {}};
                            const int staff = v < ours ? 1 : 2 + v % (kStaff - 1);
                            return bench::PairLine{"122101", kDept, {}, {}, StaffCode(staff).toUtf8()};
                          });
}

// The server's year, written by the server itself as posted lines: 40,000
// two-line vouchers a month on the generator's accounts (those of every
// fourth top account with departments 1 to 5 and persons 100 to 149), the
// staff advances of FillStaffMonth's shape (P0001's share of 25 in the
// year), and the balance rows of every (account, department, person,
// month) the lines move, as posting keeps them.
void FillServerYear(DbConnection& conn) {
  conn.Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                     "cbill, ccheck, cdigest, "
                     "ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id) SELECT 1, p, '记', 1, v, "
                     "l, make_date(2026, p, "
                     "1 + v % 28), 'maker', 'checker', 'digest', CAST(1001 + t AS TEXT) || lpad(CAST(1 + (v "
                     "+ l) % 10 AS TEXT), "
                     "2, '0'), CASE WHEN l = 1 THEN (1 + (v * 7919) % 100000) * 100 ELSE 0 END, CASE WHEN l "
                     "= 1 THEN 0 ELSE (1 + "
                     "(v * 7919) % 100000) * 100 END, 0, 0, 0, 0, CASE WHEN t % 4 = 0 THEN CAST(1 + v % 5 AS "
                     "TEXT) END, CASE WHEN "
                     "t % 4 = 0 THEN CAST(100 + v % 50 AS TEXT) END FROM generate_series(1, 12) p, "
                     "generate_series(1, 40000) v, "
                     "generate_series(1, 2) l, LATERAL (SELECT (v * 7 + l) % 40 AS t) a"));
  conn.Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
          "ccheck, "
          "cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id) SELECT 1, p, '记', 1, "
          "100000 + v, "
          "l, make_date(2026, p, 1 + v % 28), 'maker', 'checker', '借备用金', CASE WHEN l = 1 THEN '122101' "
          "ELSE "
          "'100201' END, CASE WHEN l = 1 THEN 50000 ELSE 0 END, CASE WHEN l = 1 THEN 0 ELSE 50000 END, 0, 0, "
          "0, 0, "
          "CASE WHEN l = 1 THEN ? END, CASE WHEN l = 1 THEN 'P' || lpad(CAST(CASE WHEN v < ? + CASE WHEN p "
          "<= ? "
          "THEN 1 ELSE 0 END THEN 1 ELSE 2 + v % ? END AS TEXT), 4, '0') END FROM generate_series(1, 12) p, "
          "generate_series(0, ? - 1) v, generate_series(1, 2) l"),
      {QString::fromLatin1(kDept), kPersonLines / 12, kPersonLines % 12, kStaff - 1, kStaffLines / 12});
  conn.Execute(
      QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, cperson_id, cbegind_c, mb, md, mc, "
                     "cendd_c, me) SELECT "
                     "ccode, iperiod, cdept_id, cperson_id, '借', 0, SUM(md), SUM(mc), '借', 0 FROM "
                     "GL_accvouch WHERE cperson_id "
                     "IS NOT NULL GROUP BY ccode, iperiod, cdept_id, cperson_id"));
  conn.Execute(QStringLiteral("ANALYZE"));
}

// The person's ledgers as the book shows them, in one grouped read: the
// openings from the balance rows of the accounts kept by person, which a
// query names by the person alone, so the floor finds them in the chart as
// the book does (a grouped read over the chart, GroupedOverChart, in the
// form each engine seeks the balance rows by), with what the book shows of
// each ledger besides its figures: the account's chart facts (name,
// English name, currency, unit) and the names of the person and of the
// department.
QString PersonLedgers(const DbConnection& conn) {
  return GroupedOverChart(
      conn,
      QStringLiteral("c.ccode_name, c.ccode_engl, c.cexch_name, c.cmeasure, (SELECT pn.cPersonName FROM Person pn "
                     "WHERE pn.cPersonCode = 'P0001'), (SELECT dn.cDepName FROM Department dn WHERE dn.cDepCode = "
                     "'06')"),
      QStringLiteral("c.bperson = 1 AND c.bend = 1"), QStringLiteral("GL_accass"), QStringLiteral("a"),
      QStringLiteral("a.cdept_id, a.cperson_id, SUM(CASE WHEN a.cbegind_c = '贷' THEN -a.mb ELSE a.mb END), "
                     "SUM(CASE WHEN a.cbegind_c = '贷' THEN -a.mb_f ELSE a.mb_f END), SUM(CASE WHEN a.cbegind_c = "
                     "'贷' THEN -a.nb_s ELSE a.nb_s END)"),
      QStringLiteral(" AND a.iperiod = 1 AND a.cdept_id = '06' AND a.cperson_id = 'P0001'"),
      QStringLiteral("a.cdept_id, a.cperson_id"));
}

// A connection as a window finds it before the first book of the kind:
// open, the schema read, none of the book's reads asked yet.
std::unique_ptr<DbConnection> FreshConnection(const QString& connText) {
  auto conn = std::make_unique<DbConnection>();
  conn->Open(connText);
  conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM dsign"));
  return conn;
}

void ReportFigure(const char* name, const char* what, const bench::Measured& run, qint64 rawRows,
                  double floorMs, bool memory) {
  std::printf("%s: %lld lines (raw %lld), %lld rows in %.2f ms, floor %.2f ms", what,
              static_cast<long long>(run.lines), static_cast<long long>(rawRows),
              static_cast<long long>(run.rows), run.ms, floorMs);
  if (memory) std::printf(", peak memory +%.1f MB", run.peakKb / 1024.0);
  std::printf("\nBENCH name=%s value=%.2f unit=ms baseline=%.2f ratio=%.2f load=%.1f\n", name, run.ms,
              floorMs, run.ms / floorMs, bench::LoadAverageValue());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  const QString connText =
      bench::OpenYear(conn, file, server, "glbench_grmxz", FillChart, FillStaffMonth, FillServerYear);
  if (connText.isEmpty()) return 1;
  const QByteArray suffix = server.isEmpty() ? QByteArray() : QByteArray("_server");

  const individual::GrMxzQuery q{.book = individual::GrMxzBook::ByPerson,
                                 .dept = QString::fromLatin1(kDept),
                                 .person = StaffCode(1),
                                 .m1 = 1,
                                 .m2 = 12};
  // The book's two reads: its ledgers (accounts, chart facts, names and
  // openings in one) and its lines.
  {
    books::BookCondition c = individual::GrMxzCondition(conn, q);
    books::sql::ResolveScope(conn, c);  // as the run does
    QVariantList params;
    bench::PrintPlan(conn, "个人明细账 of one person (ledgers)",
                     individual::PersonLedgersSelect(conn, q, params), params);
    const books::sql::Where lines = books::sql::LineWhere(c);
    bench::PrintPlan(conn, "个人明细账 of one person (lines)", books::sql::LinesSelect(c, lines, &conn),
                     lines.params);
  }
  const qint64 asked = conn.StatementsAsked();
  {
    bench::CountSink none;
    individual::RunGrMxz(conn, q, none);
  }
  std::printf("statements a query asks: %lld (the floor 2)\n",
              static_cast<long long>(conn.StatementsAsked() - asked));
  // The 查询's data check before the book (the window waits for it too):
  // the best of five on the window's connection.
  {
    double best = 1e30;
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer t;
      t.start();
      if (!individual::HasPersonData(conn, {}, q.dept, q.person, false)) std::fprintf(stderr, "no data\n");
      best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    std::printf("the 查询's data check (HasPersonData) on the window's connection: %.2f ms\n", best);
  }
  // The same unit of work: the person's lines in the book's order and the
  // person's ledgers (PersonLedgers).
  const QString ledgers = PersonLedgers(conn);
  const QString linesWhere = QStringLiteral(
      "WHERE cdept_id = '06' AND cperson_id = 'P0001' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND "
      "(iflag "
      "IS NULL OR iflag = 2) ORDER BY ccode, iperiod, dbill_date, isignseq, ino_id, inid");
  std::optional<bench::KeyedFloor> rawFloor;
  std::optional<bench::KitFloor> kitFloor;
  if (server.isEmpty())
    rawFloor.emplace(file, linesWhere, ledgers.toUtf8());
  else
    kitFloor.emplace(conn, linesWhere, ledgers);
  const std::function<double()> floor = [&] { return rawFloor ? rawFloor->Run() : kitFloor->Run(); };

  double floorMs = 0;
  const bench::Measured run =
      bench::RunAlternatedSamples([&](books::BookSink& sink) { return individual::RunGrMxz(conn, q, sink); },
                                  floor, &floorMs, /*runs=*/10,
                                  /*samples=*/7);
  rawFloor ? rawFloor->Print() : kitFloor->Print();
  const qint64 rawRows = rawFloor ? rawFloor->rows : kitFloor->rows;
  ReportFigure(("person_detail_one_person" + suffix).constData(),
               "个人明细账 of one person, a repeated query", run, rawRows, floorMs, true);
  // Each run of the book on a connection of its own, made between the runs
  // (after the floor's, off the clock), and each run of the floor on a
  // handle of its own likewise: neither finds the other's pages in its
  // cache nor a statement prepared.
  std::unique_ptr<DbConnection> fresh = FreshConnection(connText);
  const QByteArray linesSql = QByteArray(bench::kLineColumns) + linesWhere.toUtf8();
  const QByteArray openSql = ledgers.toUtf8();
  const std::function<double()> firstFloor = [&] {
    double ms = 0;
    if (server.isEmpty()) {
      sqlite3* db = nullptr;
      sqlite3_open(file.toUtf8().constData(), &db);
      sqlite3_exec(db, "SELECT COUNT(*) FROM dsign", nullptr, nullptr, nullptr);
      qint64 rows = 0, ledgers = 0;
      ms = bench::RawScanRun(db, linesSql, &rows) + bench::RawGroupByRun(db, openSql, &ledgers);
      sqlite3_close(db);
    } else {
      const std::unique_ptr<DbConnection> own = FreshConnection(connText);
      ms = bench::KitFloor(*own, linesWhere, ledgers).Run();
    }
    fresh = FreshConnection(connText);
    return ms;
  };
  double firstFloorMs = 0;
  const bench::Measured first = bench::RunAlternatedSamples(
      [&](books::BookSink& sink) { return individual::RunGrMxz(*fresh, q, sink); }, firstFloor, &firstFloorMs,
      /*runs=*/5, /*samples=*/7);
  fresh.reset();
  ReportFigure(("person_detail_one_person_first" + suffix).constData(),
               "个人明细账 of one person, the first query of a connection", first, rawRows, firstFloorMs,
               false);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  return 0;
}
