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
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BenchLoad.h"
#include "BenchTiming.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"

#include "BenchChartExtra.h"

namespace bench {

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

// A prepared INSERT written a row at a time: Row(values...) binds each in
// turn (a text, a number, nullptr or a null QByteArray for NULL) and steps;
// a row the engine refuses ends the run with its message.
class RowWriter {
 public:
  RowWriter(sqlite3* db, const char* sql) : db_(db), st_(PrepareOrExit(db, sql)) {}
  ~RowWriter() { sqlite3_finalize(st_); }
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  template <typename... V>
  void Row(const V&... values) {
    int i = 0;
    (Bind(++i, values), ...);
    if (sqlite3_step(st_) != SQLITE_DONE) {
      std::fprintf(stderr, "%s: %s\n", sqlite3_sql(st_), sqlite3_errmsg(db_));
      std::exit(1);
    }
    sqlite3_reset(st_);
  }

 private:
  void Bind(int i, const QByteArray& t) {
    if (t.isNull())
      sqlite3_bind_null(st_, i);
    else
      sqlite3_bind_text(st_, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
  void Bind(int i, const char* t) {
    if (t)
      sqlite3_bind_text(st_, i, t, -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(st_, i);
  }
  void Bind(int i, std::nullptr_t) { sqlite3_bind_null(st_, i); }
  void Bind(int i, int v) { sqlite3_bind_int(st_, i, v); }
  void Bind(int i, qint64 v) { sqlite3_bind_int64(st_, i, v); }

  sqlite3* db_;
  sqlite3_stmt* st_;
};

// `work` on `file` through a sqlite3 connection of its own.
inline void OnFile(const QString& file, const std::function<void(sqlite3*)>& work) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  work(db);
  sqlite3_close(db);
}

// The same in one transaction.
inline void WriteInTransaction(const QString& file, const std::function<void(sqlite3*)>& fill) {
  OnFile(file, [&](sqlite3* db) {
    Exec(db, "BEGIN");
    fill(db);
    Exec(db, "COMMIT");
  });
}

// A new account set's file `file`, made and open on `conn`, its rows then
// written by `fill` straight through sqlite3.
inline void NewAccountSet(const QString& file, DbConnection& conn, const std::function<void(sqlite3*)>& fill) {
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  OnFile(file, fill);
  AddChartExtra(conn);
}

// The generators' pseudo-random numbers: 24 bits a draw of a linear
// congruential sequence from `seed`.
struct Lcg {
  unsigned seed;
  unsigned operator()() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  }
};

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
double RawReadRun(sqlite3* db, const QByteArray& sql, qint64* rows, qint64* sum, Cell cell,
                  const std::function<void(sqlite3_stmt*)>& bind = {}) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = PrepareOrExit(db, sql);
  if (bind) bind(st);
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
// time in ms; `bind` binds the statement's values first.
inline double RawScanRun(sqlite3* db, const QByteArray& sql, qint64* rows,
                         const std::function<void(sqlite3_stmt*)>& bind = {}) {
  qint64 sum = 0, n = 0;
  const double ms = RawReadRun(
      db, sql, &n, &sum,
      [](sqlite3_stmt* st, int c) {
        return sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                         : sqlite3_column_int64(st, c);
      },
      bind);
  if (rows) *rows = n + (sum < 0 ? 1 : 0);
  return ms;
}

// The best of `runs` runs of `run` (answering its milliseconds) on `file`
// held open, the plan of `sql` printed first; `prepare` readies the
// connection (a collation the statement uses).
inline double BestOnFile(const QString& file, const QByteArray& sql, int runs,
                         const std::function<double(sqlite3*)>& run,
                         const std::function<void(sqlite3*)>& prepare = {}) {
  double best = 1e30;
  OnFile(file, [&](sqlite3* db) {
    if (prepare) prepare(db);
    PrintRawPlan(db, sql);
    for (int r = 0; r < runs; ++r) best = std::min(best, run(db));
  });
  return best;
}

// The best of five runs of a raw grouped read through sqlite3, every
// column of every row read.
inline double RawGroupBy(const QString& file, const QByteArray& sql, qint64* rows) {
  return BestOnFile(file, sql, 5, [&](sqlite3* db) { return RawGroupByRun(db, sql, rows); });
}

// A book and its raw grouped floor in alternate rounds, the best of each
// and each round's pair in `spread`: the load of a shared machine, the
// writing back of a file just filled, fall on both alike instead of on
// whichever runs first.
struct Alternated {
  double book = 1e18, floor = 1e18;
  qint64 floorRows = 0;
  Spread spread;
};
inline Alternated AlternateGroupBy(const QString& file, const QByteArray& floorSql, int rounds,
                                   const std::function<void()>& book) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  PrintRawPlan(db, floorSql);
  Alternated a;
  a.spread = Alternate(
      rounds, [&] { return TimeMs(book); }, [&] { return RawGroupByRun(db, floorSql, &a.floorRows); });
  a.book = a.spread.BestBook();
  a.floor = a.spread.BestFloor();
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
  // The auxiliary lines' departments, persons (numbered from 100) and
  // projects, each drawn from this many.
  int depts = 5, persons = 50, items = 20;
};

inline void FillMonth(const QString& file, int period, const MonthLines& m) {
  WriteInTransaction(file, [&](sqlite3* db) {
    RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, "
        "ccashier, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id, citem_class, "
        "citem_id) VALUES (0, ?, ?, ?, ?, ?, '2026-01-15', 'maker', 'checker', 'cashier', 'digest', ?, ?, "
        "?, 0, 0, 0, 0, ?, ?, ?, ?)");
    Lcg rnd{m.seed + static_cast<unsigned>(period)};
    for (int v = 1; v <= m.vouchers; ++v) {
      const int lines = v <= m.fiveLineVouchers ? 5 : 4;
      for (int l = 1; l <= lines; ++l) {
        const int top = (l == 1) ? 4 * static_cast<int>(rnd() % 10)
                                 : 1 + 4 * static_cast<int>(rnd() % 10) + static_cast<int>(rnd() % 3);
        const bool aux = top % 4 == 0;
        const QByteArray code = (QString::number(m.codeBase + top) +
                                 QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
                                    .toUtf8();
        const qint64 amount = (1 + rnd() % 100000) * 100;
        const QByteArray dept = QByteArray::number(1 + rnd() % m.depts),
                         person = QByteArray::number(100 + rnd() % m.persons),
                         item = QByteArray::number(1 + rnd() % m.items);
        const QByteArray none;
        w.Row(period, m.sign, m.signSeq, v, l, code, l % 2 ? amount : 0, l % 2 ? 0 : amount,
              aux ? dept : none, aux ? person : none, aux ? "01" : nullptr, aux ? item : none);
      }
    }
  });
}

// A year of bank-journal lines of one account and its bank statement:
// `lines` posted journal lines (one voucher each, over the twelve months)
// and as many statement lines, nine in ten of them the bank's copy of a
// journal line a few days later, the rest the bank's own; a ticket number
// on two lines in three and one of four settlement styles.
inline void FillBankLines(const QString& file, const char* code, int lines, unsigned seed = 4242u) {
  WriteInTransaction(file, [&](sqlite3* db) {
    RowWriter journal(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
        "ccode, md, mc, md_f, mc_f, nd_s, nc_s, cn_id, csettle, bdelete) VALUES (1, ?, '银', 9, ?, 1, "
        "?, 'bank', ?, ?, ?, 0, 0, 0, 0, ?, ?, 0)");
    RowWriter statement(
        db,
        "INSERT INTO rp_bankrecp (ccode, ddate, csettle, cn_id, bd_c, mmoney, mbalance, ibegin, "
        "bdelete) VALUES (?, ?, ?, ?, ?, ?, 0, 2, 0)");
    Lcg rnd{seed};
    const char* settles[] = {"1", "2", "201", "202"};
    const QDate first(2025, 1, 1);
    std::vector<int> voucherOfMonth(13, 0);
    for (int i = 0; i < lines; ++i) {
      const QDate day = first.addDays(static_cast<int>(rnd() % 360));
      const qint64 amount = (1 + rnd() % 500000) * 100;
      const bool debit = rnd() % 2;
      const bool ticketed = rnd() % 3 != 0;
      const QByteArray ticket = ticketed ? QByteArray("T") + QByteArray::number(100000 + i) : QByteArray();
      const char* settle = settles[rnd() % 4];
      const int month = day.month();
      journal.Row(month, ++voucherOfMonth[month], day.toString(Qt::ISODate).toUtf8(), code,
                  debit ? amount : 0, debit ? 0 : amount, ticket, settle);
      const bool copy = rnd() % 10 != 0;
      const QByteArray bankDate =
          day.addDays(copy ? static_cast<int>(rnd() % 4) : 0).toString(Qt::ISODate).toUtf8();
      statement.Row(code, bankDate, settle, ticket, debit ? 1 : 0, copy ? amount : amount + 100);
    }
  });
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
  WriteInTransaction(file, [&](sqlite3* db) {
    RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, "
        "cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, citem_class, citem_id, cperson_id) "
        "VALUES (0, ?1, '记', 1, ?2, ?3, ?4, 'maker', 'checker', ?5, ?6, ?7, ?8, 0, 0, 0, 0, ?9, ?10, ?11, "
        "?12)");
    const auto key = [](const QByteArray& k) { return k.isEmpty() ? QByteArray() : k; };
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
      w.Row(period, firstNo + v, line, date, digest, k.code, line == 1 ? amount : 0, line == 1 ? 0 : amount,
            key(k.dept), key(k.itemClass), key(k.item), key(k.person));
    }
  });
}

}  // namespace bench
