// Posting a month of 83,000 voucher lines (20,000 vouchers, a quarter of the
// lines on auxiliary accounts) against SQLite's raw GROUP BY over the same
// lines in the same run; undo of that posting likewise; then twelve months
// posted back to back. Prints the query plan posting used, the floor (the
// raw rewrites of the lines and balance rows a posting must change, on the
// same file) and one line a script can read: name value unit baseline ratio,
// then the other figures as name value pairs, and a BENCH line each for
// posting and its undo against the floor, and an extra one for posting
// against the floor without the auxiliary lines' own grouping (the floor
// this bench printed before it counted that grouping).
//   bench_posting                 an SQLite file
//   bench_posting <server text>   a PostgreSQL server ("QPSQL:host=..;user=..",
//                                 password from PGPASSWORD): two months of
//                                 lines of the same shape made on the server,
//                                 the baseline the same GROUP BY read through
//                                 the kit; also the lines' table and index
//                                 sizes, how many of a month's rewritten
//                                 marks stayed on their pages (heap-only),
//                                 and the marks of the chosen vouchers as
//                                 posting writes them beside the row-id form
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/BalanceWriter.h"
#include "posting/JzProcs.h"
#include "posting/Posting.h"

#include "BenchLines.h"

namespace {

using bench::Exec;
using bench::PeakRssKb;

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3000;  // 17,000 x 4 + 3,000 x 5 = 83,000 lines

const bench::MonthLines kMonth{1001, "记", 1, 12345u, kVouchers, kFiveLineVouchers};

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

// SQLite's own GROUP BY over the month's lines: the planner's choice, a
// full scan and the covering index of the lines' sums (which the planner
// passes over for the index on the code, which needs no sort), the fastest
// one being the baseline.
double RawGroupBy(const QString& file, int period) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  double best = 1e18;
  for (const char* sql : {"SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM "
                          "GL_accvouch WHERE iperiod = ? GROUP BY ccode",
                          "SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM "
                          "GL_accvouch NOT INDEXED WHERE iperiod = ? GROUP BY ccode",
                          "SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM "
                          "GL_accvouch INDEXED BY vouch_post_GL_accvouch WHERE iperiod = ? GROUP BY ccode"}) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
      std::exit(1);
    }
    sqlite3_bind_int(st, 1, period);
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    if (sum == 0) std::fprintf(stderr, "empty month\n");
  }
  sqlite3_close(db);
  return best;
}

// The other grouping posting must do: the month's lines on accounts with
// auxiliary items summed by their key, and a person's lines with a project
// summed once more by the project, which the auxiliary balance rows the
// floor rewrites receive. Raw on the file, through the kit on a server.
const char* const kAuxKeySums[] = {
    "SELECT a.ccode, a.cdept_id, a.cperson_id, a.ccus_id, a.csup_id, a.citem_class, a.citem_id, SUM(a.md) AS smd, "
    "SUM(a.mc), SUM(a.md_f), SUM(a.mc_f), SUM(a.nd_s), SUM(a.nc_s) FROM GL_accvouch a JOIN code c ON c.ccode = "
    "a.ccode WHERE a.iperiod = ? AND (c.bdept = 1 OR c.bperson = 1 OR c.bcus = 1 OR c.bsup = 1 OR c.bitem = 1) "
    "GROUP BY a.ccode, a.cdept_id, a.cperson_id, a.ccus_id, a.csup_id, a.citem_class, a.citem_id",
    "SELECT a.ccode, a.ccus_id, a.csup_id, a.citem_class, a.citem_id, SUM(a.md) AS smd, SUM(a.mc), SUM(a.md_f), "
    "SUM(a.mc_f), SUM(a.nd_s), SUM(a.nc_s) FROM GL_accvouch a JOIN code c ON c.ccode = a.ccode WHERE a.iperiod = ? "
    "AND c.bitem = 1 AND a.cperson_id IS NOT NULL AND a.citem_id IS NOT NULL GROUP BY a.ccode, a.ccus_id, "
    "a.csup_id, a.citem_class, a.citem_id"};

double RawAuxGroupBy(const QString& file, int period) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  QElapsedTimer t;
  t.start();
  qint64 sum = 0;
  for (const char* sql : kAuxKeySums) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
      std::exit(1);
    }
    sqlite3_bind_int(st, 1, period);
    while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_int64(st, 7);
    sqlite3_finalize(st);
  }
  const double ms = t.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  if (sum == 0) std::fprintf(stderr, "no auxiliary lines\n");
  return ms;
}

double KitAuxGroupBy(DbConnection& conn, int period) {
  QElapsedTimer t;
  t.start();
  qint64 sum = 0;
  for (const char* sql : kAuxKeySums) {
    auto rs = conn.OpenRecordset(QString::fromLatin1(sql), dbOpenForwardOnly, {period});
    for (; !rs->Eof(); rs->MoveNext()) sum += rs->Int(QStringLiteral("smd"));
  }
  if (sum == 0) std::fprintf(stderr, "no auxiliary lines\n");
  return t.nsecsElapsed() / 1e6;
}

// What posting month `period` cannot do without, with nothing of posting's
// own work in it: every line of the month rewritten once (its marks) with
// the indexes the table has, and every balance row of the month and of the
// later months rewritten once (the month's movements and closing, the later
// months' opening and closing; their movements stay, as in posting). Added
// to the GROUP BYs that read the month's totals, this is the floor of a
// posting on this data model. Every rewrite really changes the values, as
// posting does: SQLite leaves a page untouched when a row is written back
// with the bytes it holds, and the server keeps a row's new version on its
// page without new index entries only when no value an index holds or tests
// changes (the index of rows with movements tests them), so a rewrite of
// the same values would cost either engine less than posting can.
struct Floor {
  double marks = 1e18, balances = 1e18;
};
// The rewrites, and the statements that put the values back (the marks of
// the month's lines as an undone posting leaves them: unposted, no poster).
struct Rewrite {
  const char* change;
  const char* back;
};
const Rewrite kMarks{"UPDATE GL_accvouch SET ibook = 1 - ibook, cbook = 'floor' WHERE iperiod = ?",
                     "UPDATE GL_accvouch SET ibook = 1 - ibook, cbook = NULL WHERE iperiod = ?"};
const Rewrite kMonthRows{
    " SET md = md + 1, mc = mc + 1, md_f = md_f + 1, mc_f = mc_f + 1, nd_s = nd_s + 1, nc_s = nc_s + 1, cendd_c = "
    "cendd_c, cendd_c_engl = cendd_c_engl, me = me + 1, me_f = me_f + 1, ne_s = ne_s + 1 WHERE iperiod = ?",
    " SET md = md - 1, mc = mc - 1, md_f = md_f - 1, mc_f = mc_f - 1, nd_s = nd_s - 1, nc_s = nc_s - 1, me = me - 1, "
    "me_f = me_f - 1, ne_s = ne_s - 1 WHERE iperiod = ?"};
const Rewrite kLaterRows{
    " SET cbegind_c = cbegind_c, cbegind_c_engl = cbegind_c_engl, mb = mb + 1, mb_f = mb_f + 1, nb_s = nb_s + 1, "
    "cendd_c = cendd_c, cendd_c_engl = cendd_c_engl, me = me + 1, me_f = me_f + 1, ne_s = ne_s + 1 WHERE iperiod > ?",
    " SET mb = mb - 1, mb_f = mb_f - 1, nb_s = nb_s - 1, me = me - 1, me_f = me_f - 1, ne_s = ne_s - 1 WHERE "
    "iperiod > ?"};

// `run(change, back, period)` times one rewrite with the period bound and
// puts the values back untimed.
template <typename Run>
Floor Rewrites(Run run, int period) {
  Floor f;
  f.marks = run(QString::fromLatin1(kMarks.change), QString::fromLatin1(kMarks.back), period);
  f.balances = 0;
  for (const QString& table : {QStringLiteral("UPDATE GL_accsum"), QStringLiteral("UPDATE GL_accass")})
    for (const Rewrite& r : {kMonthRows, kLaterRows})
      f.balances += run(table + QString::fromUtf8(r.change), table + QString::fromUtf8(r.back), period);
  return f;
}

// On the file, each rewrite with its commit (the pages it changed written
// out, as posting's commit writes them), then put back.
Floor FileRewrites(const QString& file, int period) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "PRAGMA synchronous=NORMAL");
  auto one = [db](const QString& sql, int p) {
    const QByteArray text = sql.toUtf8();
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, p);
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) == 0) {
      std::fprintf(stderr, "%s: %s\n", text.constData(), sqlite3_errmsg(db));
      std::exit(1);
    }
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
  };
  auto run = [&one](const QString& change, const QString& back, int p) {
    QElapsedTimer t;
    t.start();
    one(change, p);
    const double ms = t.nsecsElapsed() / 1e6;
    one(back, p);
    return ms;
  };
  const Floor f = Rewrites(run, period);
  sqlite3_close(db);
  return f;
}

// On a server, through the kit, each rewrite in a transaction rolled back,
// uncounted.
Floor ServerRewrites(DbConnection& conn, int period) {
  auto run = [&conn](const QString& change, const QString&, int p) {
    QElapsedTimer t;
    t.start();
    DbTransaction tx(conn);
    conn.Execute(change, {p});
    return t.nsecsElapsed() / 1e6;
  };
  return Rewrites(run, period);
}

// How many of the month's lines the marks rewrite updates, and how many of
// those the server kept on their page without new index entries (heap-only):
// the rewrite once more in a transaction rolled back, read from the
// transaction's own counters.
void PrintHeapOnly(DbConnection& conn, int period) {
  DbTransaction tx(conn);
  conn.Execute(QString::fromLatin1(kMarks.change), {period});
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
// one, auxiliary lines carrying department, person and project.
void FillMonthOnServer(DbConnection& conn, int period) {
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
                   "amount, 1 + floor(random() * 5) AS dept, 100 + floor(random() * 50) AS person, 1 + "
                   "floor(random() * 20) AS item) r"),
               {period, kMonth.codeBase, kMonth.vouchers, kMonth.fiveLineVouchers});
}

// The same GROUP BY over the month's lines, read through the kit.
double KitGroupBy(DbConnection& conn, int period) {
  QElapsedTimer t;
  t.start();
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, SUM(md) AS smd, SUM(mc), SUM(md_f), SUM(mc_f), "
                                              "SUM(nd_s), SUM(nc_s) FROM GL_accvouch WHERE iperiod = ? GROUP BY "
                                              "ccode"),
                               dbOpenForwardOnly, {period});
  qint64 sum = 0;
  for (; !rs->Eof(); rs->MoveNext()) sum += rs->Int(QStringLiteral("smd"));
  if (sum == 0) std::fprintf(stderr, "empty month\n");
  return t.nsecsElapsed() / 1e6;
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  const QString serverDb =
      server.isEmpty() ? QString() : DbConnection::WithDatabase(server, QStringLiteral("glbench_posting"));
  DbConnection conn;
  if (server.isEmpty()) {
    conn.Open(file);
  } else {
    DbConnection::DropDatabase(serverDb);
    DbConnection::CreateDatabase(serverDb);
    conn.Open(serverDb);
  }
  AccSchema::CreateAccountDb(conn);
  FillChart(conn);
  // A server makes its months itself; two are enough for posting and undo
  // and for a month posted after another.
  const int monthCount = server.isEmpty() ? 12 : 2;
  for (int m = 1; m <= monthCount; ++m) {
    if (server.isEmpty())
      bench::FillMonth(file, m, kMonth);
    else
      FillMonthOnServer(conn, m);
  }
  // A server gathers its statistics itself (its autovacuum); a file keeps
  // none, as the program leaves it.
  if (!server.isEmpty()) {
    conn.Execute(QStringLiteral("ANALYZE"));
    PrintSizes(conn, "as filled");
    PrintHeapOnly(conn, 1);
    PrintPlanOf(conn, "the highest posted month", jiz::HighestPostedPeriodSql());
  }
  const long rssBefore = PeakRssKb();

  // The baseline, the posting of month 1, its undo and the floor take turns
  // twenty-one times. The first posting creates the month's balance rows, the
  // later ones find them; the floor rewrites them after each undo. Each turn
  // after the first gives a posting, an undo and a floor measured within a
  // few seconds of each other, and the ratios are the medians of those
  // turns' own ratios: on a machine whose speed drifts, a ratio of two
  // figures taken apart (the best of each side) would compare a fast moment
  // with a slow one. Even within a turn the speed can switch (by half, on
  // the machine this was tuned on) between a posting and its floor; twenty
  // pairs keep such a pair from moving the median. The best of each side
  // is printed beside it.
  constexpr int kRounds = 21;
  double baseline = 1e18, auxKeys = 1e18, post1 = 1e18, firstPost = 0, undo = 1e18;
  Floor floor;
  std::vector<double> posts, undos, floors, floorsWithoutAux;
  SilentReporter silent;
  for (int round = 0; round < kRounds; ++round) {
    const double b = server.isEmpty() ? RawGroupBy(file, 1) : KitGroupBy(conn, 1);
    const double a = server.isEmpty() ? RawAuxGroupBy(file, 1) : KitAuxGroupBy(conn, 1);
    const double p = Post(conn, 1);
    if (round == 0) {
      firstPost = p;
      PrintPlan(conn);
    }
    QElapsedTimer t;
    t.start();
    if (jiz::Unpost(conn, {1, jiz::UnpostMode::LastPosting, false, false}, silent) != jiz::UnpostResult::Done) {
      std::fprintf(stderr, "undo failed\n");
      return 1;
    }
    const double u = t.nsecsElapsed() / 1e6;
    const Floor f = server.isEmpty() ? FileRewrites(file, 1) : ServerRewrites(conn, 1);
    baseline = std::min(baseline, b);
    auxKeys = std::min(auxKeys, a);
    undo = std::min(undo, u);
    floor.marks = std::min(floor.marks, f.marks);
    floor.balances = std::min(floor.balances, f.balances);
    if (round == 0) continue;
    post1 = std::min(post1, p);
    posts.push_back(p);
    undos.push_back(u);
    // Both groupings and every rewrite: what posting cannot do without.
    floors.push_back(b + a + f.marks + f.balances);
    floorsWithoutAux.push_back(b + f.marks + f.balances);
  }
  const double floorTotal = baseline + auxKeys + floor.marks + floor.balances;
  const double floorWithoutAux = floorTotal - auxKeys;
  std::vector<double> postRatios, undoRatios, postRatiosWithoutAux;
  for (size_t i = 0; i < posts.size(); ++i) {
    postRatios.push_back(posts[i] / floors[i]);
    undoRatios.push_back(undos[i] / floors[i]);
    postRatiosWithoutAux.push_back(posts[i] / floorsWithoutAux[i]);
  }
  if (!server.isEmpty()) PrintChosenMarks(conn, 1);

  // The months back to back, each closed after its posting.
  QList<double> months;
  for (int m = 1; m <= monthCount; ++m) {
    months << Post(conn, m);
    conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {m});
  }
  const long rss = PeakRssKb();
  if (!server.isEmpty()) PrintSizes(conn, "after the postings");
  std::printf("lines per month %d, vouchers %d\n", kVouchers * 4 + kFiveLineVouchers, kVouchers);
  std::printf("%s %9.1f ms\n", server.isEmpty() ? "raw GROUP BY (best plan)  " : "kit GROUP BY on the server", baseline);
  std::printf("posting month 1 (new rows) %9.1f ms  ratio %.2f\n", firstPost, firstPost / baseline);
  std::printf("posting month 1            %9.1f ms  ratio %.2f\n", post1, post1 / baseline);
  std::printf("undo of that posting       %9.1f ms  ratio %.2f\n", undo, undo / baseline);
  QStringList each;
  for (double m : months) each << QString::number(m, 'f', 0);
  std::printf("floor: the month's lines rewritten %.1f ms, its and later balance rows rewritten %.1f ms,\n"
              "       the auxiliary lines grouped by their keys %.1f ms,\n"
              "       with the GROUP BY %9.1f ms  ratio %.2f (posting over floor %.2f, undo over floor %.2f)\n",
              floor.marks, floor.balances, auxKeys, floorTotal, floorTotal / baseline, post1 / floorTotal,
              undo / floorTotal);
  std::printf("floor without the auxiliary grouping %.1f ms (posting over that %.2f)\n", floorWithoutAux,
              post1 / floorWithoutAux);
  QStringList turns;
  for (size_t i = 0; i < posts.size(); ++i)
    turns << QStringLiteral("%1/%2").arg(postRatios[i], 0, 'f', 2).arg(undoRatios[i], 0, 'f', 2);
  std::printf("each turn, posting/undo over its floor: %s\n", qPrintable(turns.join(QLatin1Char(' '))));
  std::printf("medians of the turns: posting %.1f ms, undo %.1f ms, floor %.1f ms\n", bench::Median(posts),
              bench::Median(undos), bench::Median(floors));
  std::printf("months in a row (ms)       %s\n", qPrintable(each.join(QLatin1Char(' '))));
  std::printf("last month / month 1       %9.2f\n", months.last() / months.first());
  std::printf("peak RSS                   %9.1f MB (%+.1f MB while posting)\n", rss / 1024.0, (rss - rssBefore) / 1024.0);
  std::printf("%s %.1f ms %.1f %.2f undo %.1f %.2f month%d_over_month1 %.2f peak_rss_mb %.1f floor %.1f %.2f\n",
              server.isEmpty() ? "posting_month" : "posting_month_postgres", post1, baseline, post1 / baseline, undo,
              undo / baseline, monthCount, months.last() / months.first(), rss / 1024.0, floorTotal,
              floorTotal / baseline);
  const char* engine = server.isEmpty() ? "sqlite" : "postgres";
  // Medians of the turns: the values, their floors and the turns' ratios.
  std::printf("BENCH name=posting_month_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", engine,
              bench::Median(posts), bench::Median(floors), bench::Median(postRatios));
  std::printf("BENCH name=posting_undo_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", engine,
              bench::Median(undos), bench::Median(floors), bench::Median(undoRatios));
  std::printf(
      "BENCH name=posting_month_%s_vs_floor_without_aux_keys_extra value=%.1f unit=ms baseline=%.1f ratio=%.2f\n",
      engine, bench::Median(posts), bench::Median(floorsWithoutAux), bench::Median(postRatiosWithoutAux));
  if (!server.isEmpty()) {
    conn.Close();
    DbConnection::DropDatabase(serverDb);
  }
  return 0;
}
