// The bank journal of one account (a parent over three bank accounts) on a
// posted year of about a million voucher lines, as its window asks for it:
// the conditions of the journal's dialog, a total after each day, month and
// year to date, every shown cell formatted; then the same by days from
// inside a month, and expanded by counter account. The baseline is SQLite's
// raw indexed scan of the same lines (every column of every row read) in the
// same run; for the expansion it also reads every line of those lines'
// vouchers, which the expansion must show. The product and its baseline
// take turns, the best of each counting, so that a busy machine weighs on
// neither. Prints the plans used and one line a script can read per figure:
// BENCH name= value= unit= baseline= ratio=. Names given as arguments
// measure those figures alone (to profile one).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "books/Rjz.h"
#include "books/RjzColumns.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

#include "BenchLines.h"

namespace {

using bench::Exec;

constexpr int kYear = 2026;
constexpr int kMonthLines = 83000;
constexpr int kVoucherLines = 4;
// About 12,500 journal lines over the year: the first line of one voucher
// in twenty is a bank account's.
constexpr int kJournalEvery = 20;
const char* const kBanks[] = {"100201", "100202", "100203"};

void FillChart(TestAccountSet& set) {
  set.withAccount(QStringLiteral("100203"), QStringLiteral("建设银行"), {.bank = true});
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(5001 + top);
    set.withAccount(code, QStringLiteral("科目") + code);
    for (int sub = 1; sub <= 10; ++sub)
      set.withAccount(code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"));
  }
}

// Twelve posted months of 83,000 lines, vouchers of four lines: the first a
// debit, the other three credits, so that a bank line alone on its side
// expands into three rows. Each voucher has its own digest, as books have.
qint64 FillYear(const QString& file) {
  qint64 journal = 0;
  bench::WriteInTransaction(file, [&](sqlite3* db) {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
        "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, ccode_equal, csettle, cn_id) VALUES "
        "(1, ?1, '记', 1, ?2, ?3, ?4, 'maker', 'checker', ?8, ?5, ?6, ?7, 0, 0, 0, 0, ?9, ?10, ?11)");
    bench::Lcg rnd{12345u};
    for (int m = 1; m <= 12; ++m) {
      for (int i = 0; i < kMonthLines; ++i) {
        const int voucher = i / kVoucherLines + 1, line = i % kVoucherLines + 1;
        const QByteArray date = QStringLiteral("%1-%2-%3")
                                    .arg(kYear)
                                    .arg(m, 2, 10, QLatin1Char('0'))
                                    .arg(1 + (voucher % 28), 2, 10, QLatin1Char('0'))
                                    .toUtf8();
        const bool bank = line == 1 && voucher % kJournalEvery == 0;
        journal += bank;
        const QByteArray code = bank ? QByteArray(kBanks[(voucher / kJournalEvery) % 3])
                                     : (QString::number(5001 + rnd() % 40) +
                                        QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
                                           .toUtf8();
        const qint64 amount = (1 + rnd() % 100000) * 100;
        w.Row(m, voucher, line, date, code, line == 1 ? amount * 3 : 0, line == 1 ? 0 : amount,
              QStringLiteral("摘要文字%1").arg(voucher).toUtf8(), line == 1 ? "500101" : "100201",
              bank ? "202" : nullptr, bank ? QByteArray::number(voucher) : QByteArray());
      }
    }
  });
  return journal;
}

// Every column of every row of `sql` read, as a caller would use it.
double RawScan(sqlite3* db, const char* sql, qint64* rows) { return bench::RawScanRun(db, sql, rows); }

// The journal's window and its print format the cells they show: here
// those of 外币金额式 (the bank journal of a parent with a foreign-currency
// account) of every row, once. With no style the cells are left out and the
// engine's rows counted alone.
class CellSink : public books::BookSink {
 public:
  explicit CellSink(const books::rjz::Style* style) : style_(style) {}
  bool Row(const books::BookRow& row) override {
    ++rows;
    if (!style_) {
      chars += row.debit.amount.Units() != 0 || row.credit.amount.Units() != 0;
      return true;
    }
    for (int c = 0; c < books::rjz::kHeaderColumns; ++c)
      if (books::rjz::Shown(c, books::BookFormat::ForeignAmount, books::rjz::Kind::Bank))
        chars += books::rjz::Cell(row, c, *style_).size();
    return true;
  }
  qint64 rows = 0;
  qint64 chars = 0;

 private:
  const books::rjz::Style* style_;
};

struct Measured {
  double ms = 1e18, raw = 1e18;
  qint64 rows = 0, lines = 0, rawRows = 0;
};

// `moreSql`: a second raw read the baseline also does in each round.
Measured Measure(DbConnection& conn, sqlite3* db, const books::BookCondition& cond, const books::rjz::Style* style,
                 const char* rawSql, const char* moreSql = nullptr) {
  Measured m;
  for (int round = 0; round < 15; ++round) {
    CellSink sink(style);
    QElapsedTimer t;
    t.start();
    const books::BookResult r = books::RunBook(conn, cond, sink);
    m.ms = std::min(m.ms, t.nsecsElapsed() / 1e6);
    if (!r.IsComplete() || sink.chars == 0) {
      std::fprintf(stderr, "journal failed: %s\n", qPrintable(r.message));
      std::exit(1);
    }
    m.rows = sink.rows;
    m.lines = r.lines;
    qint64 more = 0;
    const double raw = RawScan(db, rawSql, &m.rawRows) + (moreSql ? RawScan(db, moreSql, &more) : 0.0);
    m.raw = std::min(m.raw, raw);
    m.rawRows += more;
  }
  return m;
}

void PrintPlan(DbConnection& conn, const char* what, const QString& sql, const QVariantList& params) {
  std::printf("plan of %s:\n", what);
  auto plan = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenForwardOnly, params);
  for (; !plan->Eof(); plan->MoveNext()) std::printf("  %s\n", qPrintable(plan->Text(QStringLiteral("detail"))));
}

void Report(const char* name, const char* what, const Measured& m) {
  std::printf("%s: %lld lines, %lld rows in %.1f ms; raw scan of %lld rows %.1f ms\n", what, m.lines, m.rows, m.ms,
              m.rawRows, m.raw);
  std::printf("BENCH name=%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", name, m.ms, m.raw, m.ms / m.raw);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TestAccountSet set = TestAccountSet::Create(kYear);
  FillChart(set);
  bench::AddChartExtra(set.acc());
  const qint64 journalLines = FillYear(set.accountDbPath());
  DbConnection& conn = set.acc();
  LedgerEnv env;
  env.Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id, QDate(kYear, 12, 31));
  sqlite3* db = nullptr;
  sqlite3_open(set.accountDbPath().toUtf8().constData(), &db);
  std::printf("posted lines %d, of the journal %lld\n", 12 * kMonthLines, journalLines);

  const char* columns =
      "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, md, mc, md_f, "
      "mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, csettle, cn_id, "
      "dt_date, cbill, ccheck, coutsysname, cname, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, "
      "cDefine7, cDefine8, cDefine9, cDefine10 FROM GL_accvouch ";
  const QByteArray yearSql = QByteArray(columns) +
                             "WHERE ccode >= '1002' AND ccode < '1003' AND +iperiod >= 1 AND +iperiod <= 12 AND "
                             "ibook = 1 ORDER BY iperiod, dbill_date, isignseq, ino_id, inid";
  const QByteArray daysSql = QByteArray(columns) +
                             "WHERE ccode >= '1002' AND ccode < '1003' AND +iperiod >= 3 AND +iperiod <= 12 AND "
                             "ibook = 1 ORDER BY iperiod, dbill_date, isignseq, ino_id, inid";
  // Every line of the vouchers of the journal's lines.
  const char* voucherLinesSql =
      "SELECT o.iperiod, o.isignseq, o.ino_id, o.ccode, o.md, o.mc, o.md_f, o.mc_f, o.nd_s, o.nc_s, o.cdigest, "
      "o.ibook, o.dbill_date, o.ccode_equal, o.inid FROM (SELECT DISTINCT iperiod, isignseq, ino_id FROM GL_accvouch "
      "WHERE ccode >= '1002' AND ccode < '1003' AND +iperiod >= 1 AND +iperiod <= 12 AND ibook = 1) k JOIN "
      "GL_accvouch o ON o.iperiod = k.iperiod AND o.isignseq = k.isignseq AND o.ino_id = k.ino_id WHERE o.ibook = 1";

  books::rjz::Conditions year;
  year.kind = books::rjz::Kind::Bank;
  year.account = QStringLiteral("1002");
  year.monthFrom = 1;
  year.monthTo = 12;
  const books::rjz::Style yearStyle = books::rjz::StyleOf(env, year);
  const books::BookCondition yearBook = books::rjz::ToBook(env, year);
  const QStringList only = app.arguments().mid(1);
  auto wanted = [&only](const char* name) { return only.isEmpty() || only.contains(QLatin1String(name)); };
  std::vector<std::pair<const char*, std::function<void()>>> reports;
  auto measure = [&](const char* name, const char* what, const books::BookCondition& cond,
                     const books::rjz::Style* style, const char* rawSql, const char* moreSql = nullptr) {
    if (!wanted(name)) return;
    const Measured m = Measure(conn, db, cond, style, rawSql, moreSql);
    reports.emplace_back(name, [name, what, m] { Report(name, what, m); });
  };
  measure("journal_year", "bank journal of the year", yearBook, &yearStyle, yearSql.constData());
  // The same without the cells: what the engine's rows cost alone (an extra figure).
  measure("journal_year_rows_alone_extra", "bank journal of the year, its rows without the cells (extra)", yearBook,
          nullptr, yearSql.constData());

  // By days from 10 March: the lines of 1 to 9 March count into the opening.
  books::rjz::Conditions days = year;
  days.byMonth = false;
  days.dateFromText = env.DateToStr(QDate(kYear, 3, 10));
  days.dateToText = env.DateToStr(QDate(kYear, 12, 31));
  books::rjz::Check(env, days);
  const books::BookCondition daysBook = books::rjz::ToBook(env, days);
  const books::rjz::Style daysStyle = books::rjz::StyleOf(env, days);
  measure("journal_days", "bank journal by days from 10 March", daysBook, &daysStyle, daysSql.constData());

  books::rjz::Conditions expand = year;
  expand.expandCounter = true;
  const books::BookCondition expandBook = books::rjz::ToBook(env, expand);
  const books::rjz::Style expandStyle = books::rjz::StyleOf(env, expand);
  // Its baseline also reads the lines of the journal's vouchers.
  measure("journal_year_expanded", "bank journal of the year expanded by counter account", expandBook,
          &expandStyle, yearSql.constData(), voucherLinesSql);

  const books::sql::Where w = books::sql::LineWhere(yearBook);
  PrintPlan(conn, "the journal's lines", books::sql::LinesSelect(yearBook, w), w.params);
  books::sql::Where o;
  const QString openSql = books::sql::OpeningsSelect(daysBook, o);
  PrintPlan(conn, "the journal's openings (by days)", openSql, o.params);
  QVariantList expandParams;
  const QString expandSql = books::sql::CounterVouchersSelect(expandBook, expandParams);
  PrintPlan(conn, "the expansion's lines of the vouchers", expandSql, expandParams);
  PrintPlan(conn, "the baseline", QString::fromUtf8(yearSql), {});
  PrintPlan(conn, "the baseline's lines of the vouchers", QString::fromUtf8(voucherLinesSql), {});
  sqlite3_close(db);

  for (const auto& r : reports) r.second();
  return 0;
}
