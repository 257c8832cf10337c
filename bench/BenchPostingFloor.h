// The floor of posting a month (and of taking it back): what the posting
// of its lines cannot do without, done by the plainest statements on the
// same set. The month's lines grouped by account (SQLite's own GROUP BY, the
// fastest of its plans, raw on the file; the same statement through the
// kit on a server), its auxiliary lines grouped by their keys, every line
// of the month rewritten once (its marks) and every balance row of the
// month and of the later months rewritten once. Shared by bench_posting and
// bench_grown.
#pragma once

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

#include "BenchLines.h"

namespace bench {

// SQLite's own GROUP BY over the month's lines: the planner's choice, a
// full scan and the covering index of the lines' sums (which the planner
// passes over for the index on the code, which needs no sort), the fastest
// one being the baseline.
inline double PostingGroupBy(const QString& file, int period) {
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
inline const char* const kAuxKeySums[] = {
    "SELECT a.ccode, a.cdept_id, a.cperson_id, a.ccus_id, a.csup_id, a.citem_class, a.citem_id, SUM(a.md) AS smd, "
    "SUM(a.mc), SUM(a.md_f), SUM(a.mc_f), SUM(a.nd_s), SUM(a.nc_s) FROM GL_accvouch a JOIN code c ON c.ccode = "
    "a.ccode WHERE a.iperiod = ? AND (c.bdept = 1 OR c.bperson = 1 OR c.bcus = 1 OR c.bsup = 1 OR c.bitem = 1) "
    "GROUP BY a.ccode, a.cdept_id, a.cperson_id, a.ccus_id, a.csup_id, a.citem_class, a.citem_id",
    "SELECT a.ccode, a.ccus_id, a.csup_id, a.citem_class, a.citem_id, SUM(a.md) AS smd, SUM(a.mc), SUM(a.md_f), "
    "SUM(a.mc_f), SUM(a.nd_s), SUM(a.nc_s) FROM GL_accvouch a JOIN code c ON c.ccode = a.ccode WHERE a.iperiod = ? "
    "AND c.bitem = 1 AND a.cperson_id IS NOT NULL AND a.citem_id IS NOT NULL GROUP BY a.ccode, a.ccus_id, "
    "a.csup_id, a.citem_class, a.citem_id"};

inline double RawAuxGroupBy(const QString& file, int period) {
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

inline double KitAuxGroupBy(DbConnection& conn, int period) {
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
inline const Rewrite kMarks{"UPDATE GL_accvouch SET ibook = 1 - ibook, cbook = 'floor' WHERE iperiod = ?",
                     "UPDATE GL_accvouch SET ibook = 1 - ibook, cbook = NULL WHERE iperiod = ?"};
inline const Rewrite kMonthRows{
    " SET md = md + 1, mc = mc + 1, md_f = md_f + 1, mc_f = mc_f + 1, nd_s = nd_s + 1, nc_s = nc_s + 1, cendd_c = "
    "cendd_c, cendd_c_engl = cendd_c_engl, me = me + 1, me_f = me_f + 1, ne_s = ne_s + 1 WHERE iperiod = ?",
    " SET md = md - 1, mc = mc - 1, md_f = md_f - 1, mc_f = mc_f - 1, nd_s = nd_s - 1, nc_s = nc_s - 1, me = me - 1, "
    "me_f = me_f - 1, ne_s = ne_s - 1 WHERE iperiod = ?"};
inline const Rewrite kLaterRows{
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
inline Floor FileRewrites(const QString& file, int period) {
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
inline Floor ServerRewrites(DbConnection& conn, int period) {
  auto run = [&conn](const QString& change, const QString&, int p) {
    QElapsedTimer t;
    t.start();
    DbTransaction tx(conn);
    conn.Execute(change, {p});
    return t.nsecsElapsed() / 1e6;
  };
  return Rewrites(run, period);
}

// The same GROUP BY over the month's lines, read through the kit.
inline double KitGroupBy(DbConnection& conn, int period) {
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

// The balance rows a posting wrote for keys new to it (their ids past
// `after`, the largest id of each table before the posting): what writing
// them costs raw, as copies under other account codes inserted at once
// from a work table (filled untimed) and taken out again untimed. Part of
// the floor of a posting that meets new keys; an undo and a posting again
// find those rows there.
struct BalanceIds {
  qint64 accsum = 0, accass = 0;
};
inline BalanceIds LastBalanceIds(DbConnection& conn) {
  return {conn.Scalar(QStringLiteral("SELECT COALESCE(MAX(i_id), 0) FROM GL_accsum")).toLongLong(),
          conn.Scalar(QStringLiteral("SELECT COALESCE(MAX(i_id), 0) FROM GL_accass")).toLongLong()};
}
inline const char* const kBalanceCols =
    "cbegind_c, cbegind_c_engl, mb, mb_f, nb_s, md, mc, md_f, mc_f, nd_s, nc_s, cendd_c, cendd_c_engl, me, me_f, ne_s";
inline double NewRowsFloor(DbConnection& conn, const QString& file, const BalanceIds& after) {
  struct Table {
    const char* name;
    const char* key;
    qint64 after;
  };
  const Table tables[] = {{"GL_accsum", "ccode, cexch_name, iperiod", after.accsum},
                          {"GL_accass",
                           "ccode, cexch_name, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, iperiod",
                           after.accass}};
  double ms = 0;
  for (const Table& t : tables) {
    const QString cols = QLatin1String(t.key) + QStringLiteral(", ") + QLatin1String(kBalanceCols);
    const QString fill = QStringLiteral("CREATE TEMP TABLE floor_new AS SELECT ") + cols + QStringLiteral(" FROM ") +
                         QLatin1String(t.name) + QStringLiteral(" WHERE i_id > %1").arg(t.after);
    const QString insert = QStringLiteral("INSERT INTO ") + QLatin1String(t.name) + QStringLiteral(" (") + cols +
                           QStringLiteral(") SELECT '~' || ") + cols +
                           QStringLiteral(" FROM floor_new");
    const QString back = QStringLiteral("DELETE FROM ") + QLatin1String(t.name) + QStringLiteral(" WHERE ccode LIKE '~%'");
    if (file.isEmpty()) {
      conn.Execute(fill);
      {
        QElapsedTimer timer;
        timer.start();
        DbTransaction tx(conn);  // rolled back, uncounted
        conn.Execute(insert);
        ms += timer.nsecsElapsed() / 1e6;
      }
      conn.Execute(QStringLiteral("DROP TABLE floor_new"));
      continue;
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, fill.toUtf8().constData());
    QElapsedTimer timer;
    timer.start();
    Exec(db, "BEGIN");
    Exec(db, insert.toUtf8().constData());
    Exec(db, "COMMIT");
    ms += timer.nsecsElapsed() / 1e6;
    Exec(db, back.toUtf8().constData());
    Exec(db, "DROP TABLE floor_new");
    sqlite3_close(db);
  }
  return ms;
}

// The whole floor of month `period` on the set (the file `file`, or the
// server `conn` is open on when `file` is empty), each part once.
struct MonthFloor {
  double groupBy = 0, auxKeys = 0;
  Floor rewrites;
  double Total() const { return groupBy + auxKeys + rewrites.marks + rewrites.balances; }
};
inline MonthFloor PostingFloor(DbConnection& conn, const QString& file, int period) {
  MonthFloor f;
  const bool onFile = !file.isEmpty();
  f.groupBy = onFile ? PostingGroupBy(file, period) : KitGroupBy(conn, period);
  f.auxKeys = onFile ? RawAuxGroupBy(file, period) : KitAuxGroupBy(conn, period);
  f.rewrites = onFile ? FileRewrites(file, period) : ServerRewrites(conn, period);
  return f;
}

}  // namespace bench
