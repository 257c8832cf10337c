// Posting a month of 83,000 voucher lines (20,000 vouchers, a quarter of the
// lines on auxiliary accounts) in two places of the year, each against its
// floor in the same run, on sets as the year leaves them: month 1 when its
// lines are all the set holds, and month 12 after months 1 to 11 were
// entered, posted and closed in turn (the same number of lines in the
// month; the lines' table twelve times as large, the balance tables
// holding the year's keys). Each month is posted and taken back in turns
// with its baseline (SQLite's raw GROUP BY over the month's lines) and its
// floor (the raw rewrites of the lines and balance rows a posting must
// change, on the same set), the two months taking the lead in turn. Prints
// the query plans posting used and a BENCH line for each figure with the
// load average beside it (one minute, before/after the turns): posting and
// its undo of each month against its floor, against the floor without the
// auxiliary lines' own grouping (the floor this bench printed before it
// counted that grouping), and month 12's posting against month 1's.
//   bench_posting                 SQLite files
//   bench_posting <server text>   a PostgreSQL server ("QPSQL:host=..;user=..",
//                                 password from PGPASSWORD): the two years of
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
    for (const Rewrite* r : {&kMonthRows, &kLaterRows})
      // The last month has no later months to carry its closing into.
      if (r == &kMonthRows || period < 12)
        f.balances += run(table + QString::fromUtf8(r->change), table + QString::fromUtf8(r->back), period);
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

// One month posted and taken back in turns on its own account set, with
// the baseline and the floor of the same month measured in each turn.
struct MonthRun {
  int period = 0;
  QString file;      // the set's file (SQLite)
  QString serverDb;  // or its database on a server
  DbConnection conn;
  double baseline = 1e18, auxKeys = 1e18, best = 1e18, firstPost = 0, undo = 1e18;
  Floor floor;
  std::vector<double> posts, undos, floors, floorsWithoutAux, postRatios, undoRatios, postRatiosWithoutAux;
  double floorTotal() const { return baseline + auxKeys + floor.marks + floor.balances; }
};

// A set as the year leaves it when `run.period` is posted: each month
// before it entered, posted and closed in turn, then the period's own lines
// (every month of the same shape).
void MakeSet(MonthRun& run, const QString& server, const QString& dir, const char* name) {
  if (server.isEmpty()) {
    run.file = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".sqlite");
    run.conn.Open(run.file);
  } else {
    run.serverDb =
        DbConnection::WithDatabase(server, QStringLiteral("glbench_posting_") + QLatin1String(name));
    DbConnection::DropDatabase(run.serverDb);
    DbConnection::CreateDatabase(run.serverDb);
    run.conn.Open(run.serverDb);
  }
  AccSchema::CreateAccountDb(run.conn);
  FillChart(run.conn);
  for (int m = 1; m <= run.period; ++m) {
    if (server.isEmpty())
      bench::FillMonth(run.file, m, kMonth);
    else
      FillMonthOnServer(run.conn, m);
    // A server gathers its statistics itself (its autovacuum, here at once
    // for the new lines); a file keeps none, as the program leaves it.
    if (!server.isEmpty()) run.conn.Execute(QStringLiteral("ANALYZE"));
    if (m == run.period) break;
    Post(run.conn, m);
    run.conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {m});
  }
}

// One turn: the baseline, the posting, its undo and the floor of the month,
// within a few seconds of each other. The first turn's posting (the one that
// creates the month's new balance rows on month 1) only sets the plans and
// the best figures.
double Turn(MonthRun& run, bool first) {
  SilentReporter silent;
  const bool file = !run.file.isEmpty();
  const double b = file ? RawGroupBy(run.file, run.period) : KitGroupBy(run.conn, run.period);
  const double a = file ? RawAuxGroupBy(run.file, run.period) : KitAuxGroupBy(run.conn, run.period);
  const double p = Post(run.conn, run.period);
  if (first) {
    run.firstPost = p;
    std::printf("month %d:\n", run.period);
    PrintPlan(run.conn);
  }
  QElapsedTimer t;
  t.start();
  if (jiz::Unpost(run.conn, {run.period, jiz::UnpostMode::LastPosting, false, false}, silent) !=
      jiz::UnpostResult::Done) {
    std::fprintf(stderr, "undo of month %d failed\n", run.period);
    std::exit(1);
  }
  const double u = t.nsecsElapsed() / 1e6;
  const Floor f = file ? FileRewrites(run.file, run.period) : ServerRewrites(run.conn, run.period);
  run.baseline = std::min(run.baseline, b);
  run.auxKeys = std::min(run.auxKeys, a);
  run.undo = std::min(run.undo, u);
  run.floor.marks = std::min(run.floor.marks, f.marks);
  run.floor.balances = std::min(run.floor.balances, f.balances);
  if (first) return p;
  run.best = std::min(run.best, p);
  run.posts.push_back(p);
  run.undos.push_back(u);
  // Both groupings and every rewrite: what posting cannot do without.
  const double fl = b + a + f.marks + f.balances, flWithoutAux = b + f.marks + f.balances;
  run.floors.push_back(fl);
  run.floorsWithoutAux.push_back(flWithoutAux);
  run.postRatios.push_back(p / fl);
  run.undoRatios.push_back(u / fl);
  run.postRatiosWithoutAux.push_back(p / flWithoutAux);
  return p;
}

void PrintMonth(const MonthRun& run, const char* engine, const QString& load) {
  std::printf(
      "month %d: %s %.1f ms, first posting (on month 1 the new rows) %.1f ms, posting %.1f ms, undo %.1f "
      "ms\n",
      run.period, run.file.isEmpty() ? "kit GROUP BY on the server" : "raw GROUP BY (best plan)",
      run.baseline, run.firstPost, run.best, run.undo);
  std::printf(
      "  floor: the month's lines rewritten %.1f ms, its and later balance rows rewritten %.1f ms,\n"
      "         the auxiliary lines grouped by their keys %.1f ms, with the GROUP BY %.1f ms\n",
      run.floor.marks, run.floor.balances, run.auxKeys, run.floorTotal());
  QStringList turns;
  for (size_t i = 0; i < run.posts.size(); ++i)
    turns << QStringLiteral("%1/%2").arg(run.postRatios[i], 0, 'f', 2).arg(run.undoRatios[i], 0, 'f', 2);
  std::printf("  each turn, posting/undo over its floor: %s\n", qPrintable(turns.join(QLatin1Char(' '))));
  std::printf("  medians of the turns: posting %.1f ms, undo %.1f ms, floor %.1f ms\n",
              bench::Median(run.posts), bench::Median(run.undos), bench::Median(run.floors));
  // Month 1 keeps the names the bench has always printed.
  const QString month = run.period == 1 ? QString() : QString::number(run.period);
  std::printf("BENCH name=posting_month%s_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n",
              qPrintable(month), engine, bench::Median(run.posts), bench::Median(run.floors),
              bench::Median(run.postRatios), qPrintable(load));
  std::printf("BENCH name=posting_undo%s_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n",
              qPrintable(month), engine, bench::Median(run.undos), bench::Median(run.floors),
              bench::Median(run.undoRatios), qPrintable(load));
  std::printf(
      "BENCH name=posting_month%s_%s_vs_floor_without_aux_keys_extra value=%.1f unit=ms baseline=%.1f "
      "ratio=%.2f "
      "load=%s\n",
      qPrintable(month), engine, bench::Median(run.posts), bench::Median(run.floorsWithoutAux),
      bench::Median(run.postRatiosWithoutAux), qPrintable(load));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const char* engine = server.isEmpty() ? "sqlite" : "postgres";
  const QString loadBefore = bench::LoadAverage();
  // Month 1 as it is posted first, and month 12 with the year before it
  // posted: the same number of lines in the month, its place in the year
  // apart.
  MonthRun m1, m12;
  m1.period = 1;
  m12.period = 12;
  MakeSet(m1, server, dir.path(), "m1");
  MakeSet(m12, server, dir.path(), "m12");
  if (!server.isEmpty()) {
    PrintSizes(m1.conn, "of month 1's set");
    PrintHeapOnly(m1.conn, 1);
    PrintPlanOf(m1.conn, "the highest posted month", jiz::HighestPostedPeriodSql());
  }
  const long rssBefore = PeakRssKb();

  // Each turn gives both months' posting, undo and floor measured within a
  // few seconds of each other, the months taking the lead in turn, and the
  // ratios are the medians of the turns' own ratios: on a machine whose
  // speed drifts, a ratio of two figures taken apart (the best of each side)
  // would compare a fast moment with a slow one. Even within a turn the
  // speed can switch (by half, on the machine this was tuned on) between a
  // posting and its floor; twenty pairs keep such a pair from moving the
  // median. The best of each side is printed beside it.
  constexpr int kRounds = 21;
  std::vector<double> monthRatios;
  for (int round = 0; round < kRounds; ++round) {
    double p1 = 0, p12 = 0;
    if (round % 2 == 0) {
      p1 = Turn(m1, round == 0);
      p12 = Turn(m12, round == 0);
    } else {
      p12 = Turn(m12, false);
      p1 = Turn(m1, false);
    }
    if (round > 0) monthRatios.push_back(p12 / p1);
  }
  const QString load = loadBefore + QLatin1Char('/') + bench::LoadAverage();
  if (!server.isEmpty()) PrintChosenMarks(m1.conn, 1);
  const long rss = PeakRssKb();
  if (!server.isEmpty()) PrintSizes(m12.conn, "of month 12's set");
  std::printf("lines per month %d, vouchers %d\n", kVouchers * 4 + kFiveLineVouchers, kVouchers);
  std::printf("load average (1 min) before/after %s\n", qPrintable(load));
  PrintMonth(m1, engine, load);
  PrintMonth(m12, engine, load);
  QStringList each;
  for (double r : monthRatios) each << QString::number(r, 'f', 2);
  std::printf("each turn, month 12 over month 1: %s\n", qPrintable(each.join(QLatin1Char(' '))));
  std::printf("peak RSS                   %9.1f MB (%+.1f MB while posting)\n", rss / 1024.0,
              (rss - rssBefore) / 1024.0);
  std::printf(
      "BENCH name=posting_month12_over_month1_%s value=%.1f unit=ms baseline=%.1f ratio=%.2f load=%s\n",
      engine, bench::Median(m12.posts), bench::Median(m1.posts), bench::Median(monthRatios),
      qPrintable(load));
  std::printf("BENCH name=posting_peak_rss_%s value=%.1f unit=MB baseline=100.0 ratio=%.2f load=%s\n", engine,
              rss / 1024.0, rss / 1024.0 / 100.0, qPrintable(load));
  for (MonthRun* run : {&m1, &m12}) {
    if (run->serverDb.isEmpty()) continue;
    run->conn.Close();
    DbConnection::DropDatabase(run->serverDb);
  }
  return 0;
}
