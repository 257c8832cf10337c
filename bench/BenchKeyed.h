// What the benchmarks of keyed ledgers share: the raw indexed scan of a
// book's lines through sqlite3 (the baseline), a sink that counts rows and
// keeps none, the best of three runs with the memory the first grew by, the
// query plans of a book, and the BENCH lines a script reads.
#pragma once

#include <sqlite3.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BenchLines.h"
#include "BenchLoad.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "BenchTiming.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"

namespace bench {

// The month generator's chart: 40 top accounts from 1001 with 10 end
// accounts each; the end accounts of every fourth top account keep
// department, person and project. Inside the caller's transaction.
inline void FillGeneratorChart(DbConnection& conn) {
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    const int aux = top % 4 == 0 ? 1 : 0;
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
                 {code, QStringLiteral("科目") + code});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept, bperson, bitem, "
                                  "cass_item) VALUES (?, '明细', '资产', 2, 1, ?, ?, ?, ?)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), aux, aux, aux,
                    aux ? QVariant(QStringLiteral("01")) : QVariant()});
  }
}

// A posted year in `file`: the schema, the chart `chart` writes, each month
// the generator's lines and those `month` adds, posted and closed in turn;
// then the counts printed. No statistics are taken: the program never takes
// them, so the books are measured on the plans a user's set gets. False (said on stderr) when posting
// refused a month.
inline bool PostedYear(DbConnection& conn, const QString& file, const std::function<void(DbConnection&)>& chart,
                       const std::function<void(const QString& file, int period)>& month) {
  if (!PostMonths(conn, file, chart, [&](const QString& f, int m) {
        FillMonth(f, m, MonthLines{});
        month(f, m);
      }))
    return false;
  const qint64 posted = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const qint64 auxRows = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toLongLong();
  std::printf("posted lines %lld, auxiliary balance rows %lld\n", static_cast<long long>(posted),
              static_cast<long long>(auxRows));
  return true;
}

inline const char* const kLineColumns =
    "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, md, mc, md_f, "
    "mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, csettle, cn_id, "
    "dt_date, cbill, ccheck, coutsysname, cname, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, "
    "cDefine7, cDefine8, cDefine9, cDefine10 FROM GL_accvouch ";

// Every column of every row read, as a caller would use it; the best of three.
// `prepare` readies the connection first (a collation the statement uses).
inline double RawScan(const QString& file, const QString& where, qint64* rows,
                      const std::function<void(sqlite3*)>& prepare = {}) {
  const QByteArray sql = QByteArray(kLineColumns) + where.toUtf8();
  return BestOnFile(file, sql, 3, [&](sqlite3* db) { return RawScanRun(db, sql, rows); }, prepare);
}

// The floor of a keyed detail book, a run at a time: the raw scan of its
// lines (`where` after the line columns) and the raw grouped read of its
// ledgers' openings from the balance rows (the key columns `keys`, the
// rows chosen by `openWhere`), the same unit of work as the book's two
// reads. Prints the plans of both when made.
class KeyedFloor {
 public:
  KeyedFloor(const QString& file, const QString& where, const char* keys, const char* openWhere)
      : KeyedFloor(file, where,
                   QByteArray("SELECT ccode, ") + keys +
                       ", SUM(CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END), SUM(CASE WHEN cbegind_c = '贷' "
                       "THEN -mb_f ELSE mb_f END), SUM(CASE WHEN cbegind_c = '贷' THEN -nb_s ELSE nb_s END) FROM "
                       "GL_accass WHERE iperiod = 1 AND " +
                       openWhere + " GROUP BY ccode, " + keys) {}
  // The openings' read given whole (`openSql`), for a book whose ledgers'
  // read brings more than the figures (names of its accounts and keys).
  KeyedFloor(const QString& file, const QString& where, QByteArray openSql)
      : lines_(QByteArray(kLineColumns) + where.toUtf8()), open_(std::move(openSql)) {
    sqlite3_open(file.toUtf8().constData(), &db_);
    PrintRawPlan(db_, lines_);
    PrintRawPlan(db_, open_);
  }
  ~KeyedFloor() { sqlite3_close(db_); }
  KeyedFloor(const KeyedFloor&) = delete;
  KeyedFloor& operator=(const KeyedFloor&) = delete;

  // One run of both reads: its milliseconds; the best of each part is kept.
  double Run() {
    const double lines = RawScanRun(db_, lines_, &rows);
    const double open = RawGroupByRun(db_, open_, &ledgers);
    linesBest = std::min(linesBest, lines);
    openBest = std::min(openBest, open);
    return lines + open;
  }
  void Print() const {
    std::printf("the floor: the lines' scan %.1f ms and the openings' grouped read %.1f ms (%lld ledgers)\n",
                linesBest, openBest, static_cast<long long>(ledgers));
  }

  qint64 rows = 0, ledgers = 0;
  double linesBest = 1e30, openBest = 1e30;

 private:
  sqlite3* db_ = nullptr;
  QByteArray lines_, open_;
};

class CountSink : public books::BookSink {
 public:
  bool Row(const books::BookRow& row) override {
    ++rows;
    amount += row.debit.amount.Units() + row.credit.amount.Units() + row.key.size();
    return true;
  }
  qint64 rows = 0;
  qint64 amount = 0;
};

struct Measured {
  double ms = 1e30;
  qint64 lines = 0, rows = 0;
  long peakKb = 0;
};

using BookRun = std::function<books::BookResult(books::BookSink&)>;

// One run of `book` into a counting sink, kept in `m` when the best so far;
// the first run's memory growth; a run that does not complete ends the
// program.
inline void RunRound(const BookRun& book, Measured& m, int round) {
  const PhasePeak peak;
  CountSink sink;
  QElapsedTimer t;
  t.start();
  const books::BookResult r = book(sink);
  m.ms = std::min(m.ms, t.nsecsElapsed() / 1e6);
  if (!r.IsComplete()) {
    std::fprintf(stderr, "book failed: %s\n", qPrintable(r.message));
    std::exit(1);
  }
  m.lines = r.lines;
  m.rows = sink.rows;
  if (round == 0) m.peakKb = peak.GrowthKb();
}

// The best of three runs of `book` into a counting sink, and the memory
// the first one grew by.
inline Measured RunBest(const BookRun& book) {
  Measured m;
  for (int round = 0; round < 3; ++round) RunRound(book, m, round);
  return m;
}

// `book` and one run of its floor `floor` in alternate rounds, three of
// each, the best of each (the floor's in `floorMs`): the load of a shared
// machine falls on both alike instead of on whichever runs first.
inline Measured RunAlternated(const BookRun& book, const std::function<double()>& floor, double* floorMs) {
  Measured m;
  *floorMs = 1e30;
  for (int round = 0; round < 3; ++round) {
    RunRound(book, m, round);
    *floorMs = std::min(*floorMs, floor());
  }
  return m;
}

// `book` and its floor alternated run by run in `samples` samples of `runs`
// runs each, a sample's figures the means of its runs; `m` gets the book's
// best sample, its lines and rows, and the first run's memory growth.
inline Spread RunAlternatedSpread(const BookRun& book, const std::function<double()>& floor, int runs, int samples,
                                  Measured& m) {
  Spread s;
  for (int i = 0; i < samples; ++i) {
    double bookSum = 0, floorSum = 0;
    for (int r = 0; r < runs; ++r) {
      Measured one;
      RunRound(book, one, i + r);
      if (i + r == 0) m.peakKb = one.peakKb;
      m.lines = one.lines;
      m.rows = one.rows;
      bookSum += one.ms;
      floorSum += floor();
    }
    s.Add(bookSum / runs, floorSum / runs);
  }
  m.ms = s.BestBook();
  return s;
}

// `book` and its floor `floor` alternated run by run in `samples` samples of
// `runs` runs each: a sample's figure is the mean of its runs, the result
// the best sample of each (the floor's in `floorMs`). A book near a short
// floor is measured over a longer stretch than one run, so that a single
// run's hiccup weighs a quarter as much, and a disturbed sample is passed
// over; the memory is the first run's growth.
inline Measured RunAlternatedSamples(const BookRun& book, const std::function<double()>& floor,
                                     double* floorMs, int runs, int samples) {
  Measured m;
  *floorMs = RunAlternatedSpread(book, floor, runs, samples, m).BestFloor();
  return m;
}

inline Measured Run(DbConnection& conn, const books::BookCondition& c) {
  return RunBest([&](books::BookSink& sink) { return books::RunBook(conn, c, sink); });
}

inline void PrintPlans(DbConnection& conn, const char* what, books::BookCondition c) {
  books::sql::ResolveScope(conn, c);  // as the run does
  const books::sql::Where lines = books::sql::LineWhere(c);
  PrintPlan(conn, (QByteArray(what) + " (lines)").constData(), books::sql::LinesSelect(c, lines, &conn), lines.params);
  books::sql::Where open;
  const QString openSql = books::sql::OpeningsSelect(c, open);
  PrintPlan(conn, (QByteArray(what) + " (openings)").constData(), openSql, open.params);
}

// The reader's line of a book against its floor.
inline void PrintBookLine(const char* what, const Measured& m, double book, double raw, qint64 rawRows) {
  std::printf(
      "%s: %lld lines (raw %lld), %lld rows in %.1f ms, raw indexed scan %.1f ms, peak memory +%.1f MB\n",
      what, static_cast<long long>(m.lines), static_cast<long long>(rawRows), static_cast<long long>(m.rows),
      book, raw, m.peakKb / 1024.0);
}

// The figures of a book against its floor, the load beside them.
inline void Report(const char* name, const char* what, const Measured& m, double raw, qint64 rawRows) {
  PrintBookLine(what, m, m.ms, raw, rawRows);
  PrintBenchLine(name, m.ms, raw);
  PrintMemoryLine((QByteArray(name) + "_peak_memory").constData(), m.peakKb);
}

// What Report prints, the BENCH line with the spread of `s`.
inline void ReportSpread(const char* name, const char* what, const Measured& m, const Spread& s, qint64 rawRows) {
  PrintBookLine(what, m, s.BestBook(), s.BestFloor(), rawRows);
  PrintSpreadLine(name, s);
  PrintMemoryLine((QByteArray(name) + "_peak_memory").constData(), m.peakKb);
}

}  // namespace bench
