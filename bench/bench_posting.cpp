// Posting a month of 83,000 voucher lines (20,000 vouchers, a quarter of the
// lines on auxiliary accounts) and taking it back, each month of a year in
// turn on one set, each against its floor in the same run: the month's
// lines are written, and posted at once as they are (no statistics taken
// in between on a server: a month posted soon after its lines were written
// meets the statistics of before), then taken back and posted again in
// turns with its floor (BenchPostingFloor.h: the month's lines grouped by
// account and by auxiliary key, every line of the month and every balance
// row of the month and of the later months rewritten once, on the same
// set; for the first posting also the rows it wrote for new keys, inserted
// raw); the month is then left posted and closed, and the next one
// written. Months 2 to 11 carry each key's closing into the later months,
// which months 1 and 12 (the year's first keys, no later month) do not
// show. With GL_BENCH_GROWN_CHART=1 the chart is grown as an office grows
// it (BenchGrownChart.h) and the month's auxiliary lines fall on its 200
// departments, 2,000 persons and 4,000 projects, so that the keys an
// account holds grow with the year. Prints the query plans posting used
// and a BENCH line for each month's first posting, its posting and its
// undo against its floor, with the load average beside it; a ratio past
// 1.3 fails the run (exit code 1) after every month was measured.
// BENCH_SAMPLES sets the turns a month takes (default 3).
//   bench_posting                 SQLite files
//   bench_posting <server text>   a PostgreSQL server ("QPSQL:host=..;user=..",
//                                 password from PGPASSWORD): the year of
//                                 lines of the same shape made on the
//                                 server, the floor's reads through the
//                                 kit; also the lines' table and index
//                                 sizes, how many of a month's rewritten
//                                 marks stayed on their pages (heap-only),
//                                 and the marks of the chosen vouchers as
//                                 posting writes them beside the row-id form
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/BalanceWriter.h"
#include "posting/JzProcs.h"
#include "posting/Posting.h"

#include "BenchChartExtra.h"
#include "BenchLines.h"
#include "BenchPostingFloor.h"
#include "BenchTiming.h"

namespace {

using bench::PeakRssKb;

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3000;  // 17,000 x 4 + 3,000 x 5 = 83,000 lines
constexpr double kMostOverFloor = 1.3;

// The month's lines; over a grown chart the auxiliary items spread over
// its departments, persons and projects.
bench::MonthLines MonthShape() {
  bench::MonthLines m{1001, "记", 1, 12345u, kVouchers, kFiveLineVouchers};
  if (bench::GrownChartAsked()) {
    m.depts = 200;
    m.persons = 2000;
    m.items = 4000;
  }
  return m;
}
const bench::MonthLines kMonth = MonthShape();

// 40 top accounts with 10 sub-accounts each; the sub-accounts of every
// fourth top account keep departments, persons and projects.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
                 {code, QStringLiteral("科目") + code});
    const bool aux = top % 4 == 0;
    for (int sub = 1; sub <= 10; ++sub) {
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bdept, bperson, bitem, "
                                  "cass_item) VALUES (?, ?, '资产', 2, ?, ?, ?, ?)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"), aux ? 1 : 0,
                    aux ? 1 : 0, aux ? 1 : 0, aux ? QVariant(QStringLiteral("01")) : QVariant()});
    }
  }
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// How many of the month's lines the marks rewrite updates, and how many of
// those the server kept on their page without new index entries (heap-only):
// the rewrite once more in a transaction rolled back, read from the
// transaction's own counters.
void PrintHeapOnly(DbConnection& conn, int period) {
  DbTransaction tx(conn);
  conn.Execute(QString::fromLatin1(bench::kMarks.change), {period});
  auto rs = conn.OpenRecordset(QStringLiteral(
      "SELECT pg_stat_get_xact_tuples_updated(to_regclass('gl_accvouch')) AS n, "
      "pg_stat_get_xact_tuples_hot_updated(to_regclass('gl_accvouch')) AS hot"));
  const qint64 n = rs->Int(QStringLiteral("n")), hot = rs->Int(QStringLiteral("hot"));
  std::printf("marks rewrite: %lld lines, %lld heap-only (%.1f%%)\n", static_cast<long long>(n),
              static_cast<long long>(hot), n ? 100.0 * hot / n : 0.0);
}

// Posting marks the chosen vouchers' lines (GL_V_JZVIEWA: on the server a
// join with the chosen list); beside it the same rewrite through the lines'
// row ids gathered first (the file engine's form), each the best of three,
// rolled back.
void PrintChosenMarks(DbConnection& conn, int period) {
  jiz::GL_P_JZA(conn, period, false, {});
  auto best = [&conn](const std::function<void()>& work) {
    double ms = 1e18;
    for (int i = 0; i < 3; ++i) {
      QElapsedTimer t;
      t.start();
      DbTransaction tx(conn);
      work();
      ms = std::min(ms, t.nsecsElapsed() / 1e6);
    }
    return ms;
  };
  const double asJoin = best([&conn] { jiz::GL_V_JZVIEWA(conn, true, QStringLiteral("bench")); });
  const double byIds = best([&conn] {
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1, cbook = ? WHERE i_id IN (SELECT a.i_id FROM "
                                "GL_mpostcond1 p CROSS JOIN GL_accvouch a WHERE a.iperiod = p.iperiod AND "
                                "a.isignseq = p.isignseq AND a.ino_id = p.ino_id)"),
                 {QStringLiteral("bench")});
  });
  conn.Execute(QStringLiteral("DELETE FROM GL_mpostcond1"));
  std::printf("marks of the chosen vouchers: by row ids %.1f ms, as a join with the list (posting) %.1f ms\n", byIds,
              asJoin);
}

// The voucher lines' table, its indexes and the whole on the server.
void PrintSizes(DbConnection& conn, const char* when) {
  auto rs = conn.OpenRecordset(QStringLiteral(
      "SELECT pg_relation_size(to_regclass('gl_accvouch')) AS heap, pg_indexes_size(to_regclass('gl_accvouch')) "
      "AS ix, pg_total_relation_size(to_regclass('gl_accvouch')) AS total"));
  std::printf("GL_accvouch %s: table %.1f MB, indexes %.1f MB, total %.1f MB\n", when,
              rs->Int(QStringLiteral("heap")) / 1048576.0, rs->Int(QStringLiteral("ix")) / 1048576.0,
              rs->Int(QStringLiteral("total")) / 1048576.0);
}

// A month of lines of the file benchmark's shape, made by the server itself:
// 17,000 vouchers of four lines and 3,000 of five, the first line of each on
// a sub-account of an auxiliary top account and one other line in three on
// one, auxiliary lines carrying department, person and project (drawn from
// as many as `m` says).
void FillMonthOnServer(DbConnection& conn, int period, const bench::MonthLines& m) {
  conn.Execute(QStringLiteral("SELECT setseed(?)"), {0.001 * period});
  conn.Execute(QStringLiteral(
                   "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
                   "ccheck, ccashier, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id, "
                   "citem_class, citem_id) SELECT 0, CAST(? AS INTEGER), '记', 1, v, l, DATE '2026-01-15', 'maker', "
                   "'checker', 'cashier', 'digest', CAST(? + r.top AS TEXT) || lpad(CAST(r.sub AS TEXT), 2, '0'), "
                   "CASE WHEN l % 2 = 1 THEN r.amount ELSE 0 END, CASE WHEN l % 2 = 1 THEN 0 ELSE r.amount END, "
                   "0, 0, 0, 0, CASE WHEN r.top % 4 = 0 THEN CAST(r.dept AS TEXT) END, CASE WHEN r.top % 4 = 0 "
                   "THEN CAST(r.person AS TEXT) END, CASE WHEN r.top % 4 = 0 THEN '01' END, CASE WHEN r.top % 4 = "
                   "0 THEN CAST(r.item AS TEXT) END FROM generate_series(1, ?) v CROSS JOIN LATERAL "
                   "generate_series(1, CASE WHEN v <= ? THEN 5 ELSE 4 END) l CROSS JOIN LATERAL (SELECT CAST(CASE WHEN "
                   "l = 1 THEN 4 * floor(random() * 10) ELSE 1 + 4 * floor(random() * 10) + floor(random() * 3) "
                   "END AS INTEGER) + 0 * v AS top, 1 + floor(random() * 10) AS sub, (1 + floor(random() * 100000)) * 100 AS "
                   "amount, 1 + floor(random() * ?) AS dept, 100 + floor(random() * ?) AS person, 1 + "
                   "floor(random() * ?) AS item) r"),
               {period, m.codeBase, m.vouchers, m.fiveLineVouchers, m.depts, m.persons, m.items});
}

void PrintPlanOf(DbConnection& conn, const char* what, const QString& sql) {
  std::printf("plan of %s:\n", what);
  const bool file = conn.IsSqlite();
  auto rs =
      conn.OpenRecordset((file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql);
  for (; !rs->Eof(); rs->MoveNext())
    std::printf("  %s\n", qPrintable(file ? rs->Text(QStringLiteral("detail")) : rs->Fields(0).toString()));
}

// The later months' write is planned on its work tables, made empty here as
// posting makes them.
void PrintPlan(DbConnection& conn) {
  PrintPlanOf(conn, "the line totals", jiz::LineTotalsSql(conn));
  jiz::CreateLaterMonthsWorkTables(conn);
  // Posting runs this write through ExecuteHashJoined: on a server its plan
  // is asked for with the same setting.
  if (!conn.IsSqlite()) conn.Execute(QStringLiteral("SET enable_mergejoin = off"));
  PrintPlanOf(conn, "the later months' write of the auxiliary balances",
              jiz::LaterMonthsSql(jiz::BalanceTable::Auxiliary));
  if (!conn.IsSqlite()) conn.Execute(QStringLiteral("RESET enable_mergejoin"));
  jiz::DropBalanceWorkTables(conn);
}

double Post(DbConnection& conn, int period) {
  SilentReporter silent;
  jiz::PostRequest req;
  req.period = period;
  req.user = QStringLiteral("bench");
  req.loginYear = req.startYear = 2026;
  req.startPeriod = 1;
  QElapsedTimer t;
  t.start();
  if (jiz::PostVouchers(conn, req, silent) != jiz::PostResult::Posted) {
    std::fprintf(stderr, "posting of month %d failed\n", period);
    std::exit(1);
  }
  return t.nsecsElapsed() / 1e6;
}

// Posting and its undo of one month, against its floor, turn by turn.
struct MonthRun {
  int period = 0;
  double firstPost = 0, firstFloor = 0;
  std::vector<double> posts, undos, floors, postRatios, undoRatios;
};

bool Undo(DbConnection& conn, int period) {
  SilentReporter silent;
  return jiz::Unpost(conn, {period, jiz::UnpostMode::LastPosting, false, false}, silent) == jiz::UnpostResult::Done;
}

// The month's lines are in: posted at once (the first posting, as they
// were written), then `turns` turns of its undo, the floor and the posting
// again; left posted.
MonthRun RunMonth(DbConnection& conn, const QString& file, int period, int turns) {
  MonthRun run;
  run.period = period;
  const bench::BalanceIds before = bench::LastBalanceIds(conn);
  run.firstPost = Post(conn, period);
  // The first posting also wrote the rows of the keys new to it.
  run.firstFloor = bench::PostingFloor(conn, file, period).Total() + bench::NewRowsFloor(conn, file, before);
  if (period == 1 || period == 2 || period == 12) {
    std::printf("month %d:\n", period);
    PrintPlan(conn);
  }
  for (int t = 0; t < turns; ++t) {
    QElapsedTimer timer;
    timer.start();
    if (!Undo(conn, period)) {
      std::fprintf(stderr, "undo of month %d failed\n", period);
      std::exit(1);
    }
    const double u = timer.nsecsElapsed() / 1e6;
    // The floor between the undo and the posting (the marks it rewrites
    // are put back as the undo left them).
    const double f = bench::PostingFloor(conn, file, period).Total();
    const double p = Post(conn, period);
    run.undos.push_back(u);
    run.floors.push_back(f);
    run.posts.push_back(p);
    run.postRatios.push_back(p / f);
    run.undoRatios.push_back(u / f);
  }
  return run;
}

// BENCH lines of the month; answers whether every ratio is within the bound.
bool PrintMonth(const MonthRun& run, const char* engine) {
  const QString load = bench::LoadAverage();
  QStringList turns;
  for (size_t i = 0; i < run.posts.size(); ++i)
    turns << QStringLiteral("%1/%2").arg(run.postRatios[i], 0, 'f', 2).arg(run.undoRatios[i], 0, 'f', 2);
  const double first = run.firstPost / run.firstFloor;
  std::printf("month %d: first posting %.1f ms (floor %.1f ms), each turn posting/undo over its floor: %s\n",
              run.period, run.firstPost, run.firstFloor, qPrintable(turns.join(QLatin1Char(' '))));
  const double post = bench::Median(run.postRatios), undo = bench::Median(run.undoRatios);
  std::printf("BENCH name=posting_first%d_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n", run.period,
              engine, run.firstPost, run.firstFloor, first, qPrintable(load));
  std::printf("BENCH name=posting_month%d_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n", run.period,
              engine, bench::Median(run.posts), bench::Median(run.floors), post, qPrintable(load));
  std::printf("BENCH name=posting_undo%d_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n", run.period,
              engine, bench::Median(run.undos), bench::Median(run.floors), undo, qPrintable(load));
  const bool ok = first <= kMostOverFloor && post <= kMostOverFloor && undo <= kMostOverFloor;
  if (!ok) std::printf("month %d: over %.1fx its floor\n", run.period, kMostOverFloor);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir dir;
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const char* engine = server.isEmpty() ? "sqlite" : "postgres";
  const int turns = bench::Samples(3);
  DbConnection conn;
  QString file, serverDb;
  if (server.isEmpty()) {
    file = dir.path() + QStringLiteral("/posting.sqlite");
    conn.Open(file);
  } else {
    serverDb = DbConnection::WithDatabase(server, QStringLiteral("glbench_posting"));
    DbConnection::DropDatabase(serverDb);
    DbConnection::CreateDatabase(serverDb);
    conn.Open(serverDb);
  }
  AccSchema::CreateAccountDb(conn);
  FillChart(conn);
  bench::AddChartExtra(conn);
  const long rssBefore = PeakRssKb();
  bool ok = true;
  std::vector<MonthRun> runs;
  for (int m = 1; m <= 12; ++m) {
    const double written = bench::TimeMs([&] {
      if (server.isEmpty())
        bench::FillMonth(file, m, kMonth);
      else
        FillMonthOnServer(conn, m, kMonth);
    });
    std::printf("month %d written in %.0f ms\n", m, written);
    if (m == 1 && !server.isEmpty()) {
      PrintSizes(conn, "of month 1");
      PrintHeapOnly(conn, 1);
      PrintPlanOf(conn, "the highest posted month", jiz::HighestPostedPeriodSql());
    }
    runs.push_back(RunMonth(conn, file, m, turns));
    ok = PrintMonth(runs.back(), engine) && ok;
    conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {m});
  }
  const QString load = bench::LoadAverage();
  if (!server.isEmpty()) {
    // Month 12 taken back to its start, its marks as a posting writes them.
    conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0 WHERE iperiod = 12"));
    SilentReporter silent;
    jiz::Unpost(conn, {12, jiz::UnpostMode::MonthStart, false, false}, silent);
    PrintChosenMarks(conn, 12);
    PrintSizes(conn, "of the year");
  }
  const long rss = PeakRssKb();
  std::printf("lines per month %d, vouchers %d, turns %d\n", kVouchers * 4 + kFiveLineVouchers, kVouchers, turns);
  std::printf("peak RSS                   %9.1f MB (%+.1f MB while posting)\n", rss / 1024.0,
              (rss - rssBefore) / 1024.0);
  std::printf(
      "BENCH name=posting_month12_over_month1_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n",
      engine, bench::Median(runs[11].posts), bench::Median(runs[0].posts),
      bench::Median(runs[11].posts) / bench::Median(runs[0].posts), qPrintable(load));
  std::printf("BENCH name=posting_peak_rss_%s value=%.1f unit=MB baseline=100.0 ratio=%.2f load=%s\n", engine,
              rss / 1024.0, rss / 1024.0 / 100.0, qPrintable(load));
  if (!serverDb.isEmpty()) {
    conn.Close();
    DbConnection::DropDatabase(serverDb);
  }
  if (!ok) std::printf("a month's posting or undo is over %.1fx its floor\n", kMostOverFloor);
  return ok ? 0 : 1;
}
