// What the ledger benchmarks share: the process's peak memory, raw sqlite3
// statements that end the run on failure, and generated voucher lines (a
// month of the books, a year of one bank account with its statement)
// written straight into an account set's file.
#pragma once

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"

#include "BenchChartExtra.h"
#include "BenchLoad.h"

namespace bench {

// The middle of the figures (the mean of the two middle ones for an even
// count); none gives 0.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident memory of the process now (not its peak).
inline long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The resident high-water mark of the process (VmHWM), which PhasePeak
// sets back where the system lets it; the process's peak where it cannot
// be read.
inline long HighWaterKb() {
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    std::fclose(f);
  }
  return kb > 0 ? kb : PeakRssKb();
}

// The growth of the resident memory over a phase, its peak against where
// it started: the kernel's high-water mark is set back at the start
// (clear_refs), so that a phase is not hidden under an earlier, larger peak.
// Where that cannot be done, the process's peak serves.
class PhasePeak {
 public:
  PhasePeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      reset_ = std::fputs("5", f) >= 0;
      reset_ = std::fclose(f) == 0 && reset_;
    }
    start_ = reset_ ? ResidentKb() : PeakRssKb();
  }
  long GrowthKb() const { return (reset_ ? HighWaterKb() : PeakRssKb()) - start_; }

 private:
  bool reset_ = false;
  long start_ = 0;
};

// The eighteen figures of the auxiliary balance stage over months 1 to 12
// of GL_accass rows, summed plainly: what a raw GROUP BY baseline selects.
inline const char* const kYearFigures =
    "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END) ELSE 0 END), "
    "SUM(md), SUM(mc), SUM(md), SUM(mc), "
    "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -me ELSE me END) ELSE 0 END), "
    "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -mb_f ELSE mb_f END) ELSE 0 END), "
    "SUM(md_f), SUM(mc_f), SUM(md_f), SUM(mc_f), "
    "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -me_f ELSE me_f END) ELSE 0 END), "
    "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -nb_s ELSE nb_s END) ELSE 0 END), "
    "SUM(nd_s), SUM(nc_s), SUM(nd_s), SUM(nc_s), "
    "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -ne_s ELSE ne_s END) ELSE 0 END)";

inline void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, err);
    std::exit(1);
  }
}

// A new account set's file `file`, made and open on `conn`, its rows then
// written by `fill` straight through sqlite3.
inline void NewAccountSet(const QString& file, DbConnection& conn, const std::function<void(sqlite3*)>& fill) {
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  fill(db);
  sqlite3_close(db);
  AddChartExtra(conn);
}

// A floor's statement prepared; a floor that does not prepare ends the run
// with the engine's message instead of timing nothing.
inline sqlite3_stmt* PrepareOrExit(sqlite3* db, const QByteArray& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
    std::exit(1);
  }
  return st;
}

// The plan a floor's own raw statement takes, printed beside its figure.
inline void PrintRawPlan(sqlite3* db, const QByteArray& sql) {
  sqlite3_stmt* st = PrepareOrExit(db, "EXPLAIN QUERY PLAN " + sql);
  std::printf("plan of the floor:\n");
  while (sqlite3_step(st) == SQLITE_ROW)
    std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
}

// One run of a raw statement through sqlite3 on an open file, every column
// of every row read by `cell` (what it gives is added up, so that no read
// is left out): its time in ms, the rows and the sum.
template <typename Cell>
double RawReadRun(sqlite3* db, const QByteArray& sql, qint64* rows, qint64* sum, Cell cell) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = PrepareOrExit(db, sql);
  qint64 n = 0, total = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++n;
    for (int c = 0; c < sqlite3_column_count(st); ++c) total += cell(st, c);
  }
  sqlite3_finalize(st);
  const double ms = t.nsecsElapsed() / 1e6;
  if (rows) *rows = n;
  *sum = total;
  return ms;
}

// One run of a raw grouped read through sqlite3 on an open file, every
// column of every row read: its time in ms.
inline double RawGroupByRun(sqlite3* db, const QByteArray& sql, qint64* rows) {
  qint64 sum = 0;
  const double ms =
      RawReadRun(db, sql, rows, &sum, [](sqlite3_stmt* st, int c) { return sqlite3_column_int64(st, c); });
  if (sum == 0) std::fprintf(stderr, "no figures read\n");
  return ms;
}

// One scan of lines through sqlite3 on an open file, every column of every
// row read as a caller would use it (a text's bytes, a number's value): its
// time in ms.
inline double RawScanRun(sqlite3* db, const QByteArray& sql, qint64* rows) {
  qint64 sum = 0, n = 0;
  const double ms = RawReadRun(db, sql, &n, &sum, [](sqlite3_stmt* st, int c) {
    return sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                     : sqlite3_column_int64(st, c);
  });
  *rows = n + (sum < 0 ? 1 : 0);
  return ms;
}

// The best of five runs of a raw grouped read through sqlite3, every
// column of every row read.
inline double RawGroupBy(const QString& file, const QByteArray& sql, qint64* rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  PrintRawPlan(db, sql);
  double best = 1e18;
  for (int run = 0; run < 5; ++run) best = std::min(best, RawGroupByRun(db, sql, rows));
  sqlite3_close(db);
  return best;
}

// A book and its raw grouped floor in alternate rounds, the best of each:
// the load of a shared machine, the writing back of a file just filled,
// fall on both alike instead of on whichever runs first.
struct Alternated {
  double book = 1e18, floor = 1e18;
  qint64 floorRows = 0;
};
inline Alternated AlternateGroupBy(const QString& file, const QByteArray& floorSql, int rounds,
                                   const std::function<void()>& book) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  PrintRawPlan(db, floorSql);
  Alternated a;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer t;
    t.start();
    book();
    a.book = std::min(a.book, t.nsecsElapsed() / 1e6);
    a.floor = std::min(a.floor, RawGroupByRun(db, floorSql, &a.floorRows));
  }
  sqlite3_close(db);
  return a;
}

// A month of audited, unposted lines over a chart of 40 top accounts from
// `codeBase` with 10 sub-accounts each: vouchers of four lines, the first
// `fiveLineVouchers` of five; one line in four on a sub-account of every
// fourth top account, carrying department, person and project.
struct MonthLines {
  int codeBase = 1001;
  const char* sign = "记";
  int signSeq = 1;
  unsigned seed = 12345u;
  int vouchers = 20000;
  int fiveLineVouchers = 3000;
};

inline void FillMonth(const QString& file, int period, const MonthLines& m) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
                     "ccheck, ccashier, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id, "
                     "citem_class, citem_id) VALUES (0, ?, ?, ?, ?, ?, '2026-01-15', 'maker', 'checker', "
                     "'cashier', 'digest', ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  unsigned seed = m.seed + static_cast<unsigned>(period);
  auto rnd = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  };
  for (int v = 1; v <= m.vouchers; ++v) {
    const int lines = v <= m.fiveLineVouchers ? 5 : 4;
    for (int l = 1; l <= lines; ++l) {
      const int top = (l == 1) ? 4 * static_cast<int>(rnd() % 10)
                               : 1 + 4 * static_cast<int>(rnd() % 10) + static_cast<int>(rnd() % 3);
      const bool aux = top % 4 == 0;
      const QByteArray code =
          (QString::number(m.codeBase + top) + QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
              .toUtf8();
      const qint64 amount = (1 + rnd() % 100000) * 100;
      sqlite3_bind_int(st, 1, period);
      sqlite3_bind_text(st, 2, m.sign, -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 3, m.signSeq);
      sqlite3_bind_int(st, 4, v);
      sqlite3_bind_int(st, 5, l);
      sqlite3_bind_text(st, 6, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 7, l % 2 ? amount : 0);
      sqlite3_bind_int64(st, 8, l % 2 ? 0 : amount);
      const QByteArray dept = QByteArray::number(1 + rnd() % 5), person = QByteArray::number(100 + rnd() % 50),
                       item = QByteArray::number(1 + rnd() % 20);
      if (aux) {
        sqlite3_bind_text(st, 9, dept.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 10, person.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 11, "01", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 12, item.constData(), -1, SQLITE_TRANSIENT);
      } else {
        for (int k = 9; k <= 12; ++k) sqlite3_bind_null(st, k);
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// A year of bank-journal lines of one account and its bank statement:
// `lines` posted journal lines (one voucher each, over the twelve months)
// and as many statement lines, nine in ten of them the bank's copy of a
// journal line a few days later, the rest the bank's own; a ticket number
// on two lines in three and one of four settlement styles.
inline void FillBankLines(const QString& file, const char* code, int lines, unsigned seed = 4242u) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* jst = nullptr;
  sqlite3_stmt* sst = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
                     "ccode, md, mc, md_f, mc_f, nd_s, nc_s, cn_id, csettle, bdelete) VALUES (1, ?, '银', 9, ?, 1, ?, "
                     "'bank', ?, ?, ?, 0, 0, 0, 0, ?, ?, 0)",
                     -1, &jst, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO rp_bankrecp (ccode, ddate, csettle, cn_id, bd_c, mmoney, mbalance, ibegin, bdelete) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0, 2, 0)",
                     -1, &sst, nullptr);
  auto rnd = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  };
  const char* settles[] = {"1", "2", "201", "202"};
  const QDate first(2025, 1, 1);
  std::vector<int> voucherOfMonth(13, 0);
  for (int i = 0; i < lines; ++i) {
    const QDate day = first.addDays(static_cast<int>(rnd() % 360));
    const qint64 amount = (1 + rnd() % 500000) * 100;
    const bool debit = rnd() % 2;
    const bool ticketed = rnd() % 3 != 0;
    const QByteArray ticket = QByteArray("T") + QByteArray::number(100000 + i);
    const char* settle = settles[rnd() % 4];
    const QByteArray date = day.toString(Qt::ISODate).toUtf8();
    const int month = day.month();
    sqlite3_bind_int(jst, 1, month);
    sqlite3_bind_int(jst, 2, ++voucherOfMonth[month]);
    sqlite3_bind_text(jst, 3, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(jst, 4, code, -1, SQLITE_STATIC);
    sqlite3_bind_int64(jst, 5, debit ? amount : 0);
    sqlite3_bind_int64(jst, 6, debit ? 0 : amount);
    if (ticketed)
      sqlite3_bind_text(jst, 7, ticket.constData(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(jst, 7);
    sqlite3_bind_text(jst, 8, settle, -1, SQLITE_STATIC);
    sqlite3_step(jst);
    sqlite3_reset(jst);
    const bool copy = rnd() % 10 != 0;
    const QByteArray bankDate = day.addDays(copy ? static_cast<int>(rnd() % 4) : 0).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(sst, 1, code, -1, SQLITE_STATIC);
    sqlite3_bind_text(sst, 2, bankDate.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(sst, 3, settle, -1, SQLITE_STATIC);
    if (ticketed)
      sqlite3_bind_text(sst, 4, ticket.constData(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(sst, 4);
    sqlite3_bind_int(sst, 5, debit ? 1 : 0);
    sqlite3_bind_int64(sst, 6, copy ? amount : amount + 100);
    sqlite3_step(sst);
    sqlite3_reset(sst);
  }
  sqlite3_finalize(jst);
  sqlite3_finalize(sst);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// The keys of one generated voucher line; an empty key stays NULL.
struct PairLine {
  QByteArray code, dept, itemClass, item, person;
};

// Writes `lines` unposted, audited voucher lines of `period` straight into
// `file`, two to a voucher numbered from `firstNo`: the first a debit, the
// second the credit of the same amount, dated over the month's first 28
// days, the digest `word` and the voucher's number (modulo `digestMod` when
// it is not 0). `keys` gives line `line` (1 or 2) of voucher `v` its
// account and keys, called in the order the lines are written.
inline void FillVoucherPairs(const QString& file, int period, int lines, int firstNo, const QString& word,
                             int digestMod, const std::function<PairLine(int v, int line)>& keys) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
                     "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, citem_class, citem_id, "
                     "cperson_id) VALUES (0, ?1, '记', 1, ?2, ?3, ?4, 'maker', 'checker', ?5, ?6, ?7, ?8, 0, 0, 0, "
                     "0, ?9, ?10, ?11, ?12)",
                     -1, &st, nullptr);
  const auto bindKey = [st](int column, const QByteArray& key) {
    if (key.isEmpty())
      sqlite3_bind_null(st, column);
    else
      sqlite3_bind_text(st, column, key.constData(), -1, SQLITE_TRANSIENT);
  };
  for (int n = 0; n < lines; ++n) {
    const int v = n / 2;
    const int line = n % 2 + 1;
    const QByteArray date = QStringLiteral("2026-%1-%2")
                                .arg(period, 2, 10, QLatin1Char('0'))
                                .arg(1 + v % 28, 2, 10, QLatin1Char('0'))
                                .toUtf8();
    const QByteArray digest = (word + QString::number(digestMod ? v % digestMod : v)).toUtf8();
    const qint64 amount = (1 + (static_cast<qint64>(v) * 7919) % 100000) * 100;
    const PairLine k = keys(v, line);
    sqlite3_bind_int(st, 1, period);
    sqlite3_bind_int(st, 2, firstNo + v);
    sqlite3_bind_int(st, 3, line);
    sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, digest.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 6, k.code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 7, line == 1 ? amount : 0);
    sqlite3_bind_int64(st, 8, line == 1 ? 0 : amount);
    bindKey(9, k.dept);
    bindKey(10, k.itemClass);
    bindKey(11, k.item);
    bindKey(12, k.person);
    if (sqlite3_step(st) != SQLITE_DONE) {
      std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

}  // namespace bench
