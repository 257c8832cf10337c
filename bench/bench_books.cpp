// The book engine on a posted year of about a million voucher lines: the
// detail ledger and the journal (day totals) of one account with 12,500
// lines against a raw indexed scan of those lines, and the chronological ledger of one month of 83,000 lines
// against a raw scan of the month, each read through sqlite3 in the same
// run. The sink counts rows and keeps none, so the peak memory shows that a
// run does not grow with its lines. Prints one line a script can read per
// book: name value unit baseline ratio. Last, the detail ledgers of forty
// accounts (about 100,000 rows) printed to PDF through the print spool,
// against the print control's plain render of the same rows held in its
// in-memory grid: time and the peak memory each adds. Then the
// chronological month held in the window's model (time against the raw
// scan; bytes a row and peak memory against the same rows held whole).
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>
#include <malloc.h>
#include <unistd.h>

#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "books/DetailPrint.h"
#include "books/ui/BookModel.h"
#include "books/ui/BookPrint.h"
#include "printctl/MemoryPrintGrid.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

#include "BenchLines.h"
#include "BenchPrint.h"

namespace {

using bench::Exec;
using bench::PeakRssKb;
using bench::PhasePeak;
using bench::ResidentKb;

constexpr int kMonthLines = 83000;
constexpr int kLedgerLines = 12500;
const char* const kLedger = "5001";

// Bytes the allocator hands out at this moment (small blocks and mapped
// ones): what a structure holds is the difference while it lives.
qint64 HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<qint64>(m.uordblks + m.hblkhd);
}

void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
                 {code, QStringLiteral("科目") + code});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade) VALUES (?, '明细', '资产', 2)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'))});
  }
  conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade) VALUES ('5001', '生产成本', '成本', 1)"));
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// Twelve posted months: each 83,000 lines on the chart's sub-accounts, of
// which 12,500 / 12 go to the ledger account. Each voucher has its own
// digest, as books have, so that no figure gains from every line sharing one.
void FillYear(const QString& file) {
  bench::WriteInTransaction(file, [](sqlite3* db) {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
        "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, ccode_equal) VALUES (1, ?1, '记', 1, "
        "?2, ?3, ?4, 'maker', 'checker', ?8, ?5, ?6, ?7, 0, 0, 0, 0, '1001,1002')");
    bench::Lcg rnd{12345u};
    for (int m = 1; m <= 12; ++m) {
      const int ledgerEvery = kMonthLines / (kLedgerLines / 12);
      for (int i = 0; i < kMonthLines; ++i) {
        const int voucher = i / 4 + 1, line = i % 4 + 1;
        const QByteArray date = QStringLiteral("2026-%1-%2")
                                    .arg(m, 2, 10, QLatin1Char('0'))
                                    .arg(1 + (voucher % 28), 2, 10, QLatin1Char('0'))
                                    .toUtf8();
        const QByteArray code =
            i % ledgerEvery == 0 && i / ledgerEvery < kLedgerLines / 12 + (m <= kLedgerLines % 12 ? 1 : 0)
                ? QByteArray(kLedger)
                : (QString::number(1001 + rnd() % 40) +
                   QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
                      .toUtf8();
        const qint64 amount = (1 + rnd() % 100000) * 100;
        w.Row(m, voucher, line, date, code, line % 2 ? amount : 0, line % 2 ? 0 : amount,
              QStringLiteral("摘要文字%1").arg(voucher).toUtf8());
      }
    }
  });
}

// Every column of every row read, as a caller would use it.
double RawScan(const QString& file, const char* sql, int param, qint64* rows) {
  double ms = 0;
  bench::OnFile(file, [&](sqlite3* db) {
    ms = bench::RawScanRun(db, sql, rows, [param](sqlite3_stmt* st) {
      if (param)
        sqlite3_bind_int(st, 1, param);
      else
        sqlite3_bind_text(st, 1, kLedger, -1, SQLITE_STATIC);
    });
  });
  return ms;
}

class CountSink : public books::BookSink {
 public:
  bool Row(const books::BookRow& row) override {
    ++rows;
    amount += row.debit.amount.Units() + row.credit.amount.Units();
    return true;
  }
  qint64 rows = 0;
  qint64 amount = 0;
};

double Run(DbConnection& conn, const books::BookCondition& c, qint64* lines, long* rssGrowthKb) {
  const PhasePeak peak;
  CountSink sink;
  QElapsedTimer t;
  t.start();
  const books::BookResult r = books::RunBook(conn, c, sink);
  const double ms = t.nsecsElapsed() / 1e6;
  if (!r.IsComplete()) {
    std::fprintf(stderr, "book failed: %s\n", qPrintable(r.message));
    std::exit(1);
  }
  *lines = r.lines;
  *rssGrowthKb = peak.GrowthKb();
  return ms;
}

// The whole book kept as the engine's rows, as the window model held it
// before its rows were made compact.
class KeepSink : public books::BookSink {
 public:
  bool Row(const books::BookRow& row) override {
    rows.push_back(row);
    return true;
  }
  std::vector<books::BookRow> rows;
};

// What holding a book cost: rows, time, bytes a row while held (as the
// allocator counts them) and the growth of the process's peak memory.
struct Held {
  qint64 rows = 0;
  double ms = 0;
  double bytesPerRow = 0;
  long peakKb = 0;
};

// Runs the book into `sink` and measures what it holds while `hold` runs
// (the sink lives in it).
template <class Hold>
Held Measure(const Hold& hold) {
  Held out;
  const PhasePeak peak;
  const qint64 heap = HeapInUse();
  QElapsedTimer t;
  t.start();
  hold([&](qint64 rows) {
    out.ms = t.nsecsElapsed() / 1e6;
    out.rows = rows;
    out.bytesPerRow = static_cast<double>(HeapInUse() - heap) / qMax<qint64>(1, rows);
  });
  out.peakKb = peak.GrowthKb();
  return out;
}

// The chronological ledger of a month held as the window holds it: its
// model, every cell of every row read once as a view scrolled over the
// whole book asks them. Also its resident memory while held.
Held ModelHeld(DbConnection& conn, const books::BookCondition& month, long* residentKb, double* ownBytesPerRow) {
  return Measure([&](const std::function<void(qint64)>& held) {
    books::BookModel model(books::ColumnSet::Journal, books::StyleOf(conn, 2, 2));
    books::BookModel::Sink sink(model);
    const books::BookResult r = books::RunBook(conn, month, sink);
    if (!r.IsComplete()) {
      std::fprintf(stderr, "model run failed: %s\n", qPrintable(r.message));
      std::exit(1);
    }
    held(model.rowCount());
    *residentKb = ResidentKb();
    *ownBytesPerRow = static_cast<double>(model.HeldBytes()) / qMax(1, model.rowCount());
    qint64 chars = 0;
    for (int row = 0; row < model.rowCount(); ++row)
      for (int c = 0; c < model.ColumnCount(); ++c)
        chars += model.data(model.index(row, c), Qt::DisplayRole).toString().size();
    if (chars == 0) std::exit(1);
  });
}

// The same rows held whole, as the model held them before.
Held WholeRowsHeld(DbConnection& conn, const books::BookCondition& month) {
  return Measure([&](const std::function<void(qint64)>& held) {
    KeepSink sink;
    books::RunBook(conn, month, sink);
    held(static_cast<qint64>(sink.rows.size()));
  });
}

void ReportHeld(const Held& model, long residentKb, double ownBytesPerRow, const Held& whole, double rawMs) {
  std::printf("window model of the chronological month: %lld rows in %.1f ms, %.0f bytes a row held (its own count "
              "%.0f), peak memory +%.1f MB, resident %.1f MB while held; the rows held whole: %lld rows in %.1f ms, "
              "%.0f bytes a row, peak memory +%.1f MB\n",
              model.rows, model.ms, model.bytesPerRow, ownBytesPerRow, model.peakKb / 1024.0, residentKb / 1024.0,
              whole.rows, whole.ms, whole.bytesPerRow, whole.peakKb / 1024.0);
  std::printf("books_window_model_month %.1f ms %.1f %.2f\n", model.ms, rawMs, model.ms / rawMs);
  std::printf("books_window_model_bytes_per_row %.0f B %.0f %.2f\n", model.bytesPerRow, whole.bytesPerRow,
              model.bytesPerRow / whole.bytesPerRow);
  std::printf("books_window_model_peak_memory %.1f MB %.1f %.2f\n", model.peakKb / 1024.0, whole.peakKb / 1024.0,
              whole.peakKb > 0 ? static_cast<double>(model.peakKb) / whole.peakKb : 0.0);
}

// The leaf ledgers of 1001..1004 over the year, paged at 40 rows.
void PrintBench(DbConnection& conn, const QString& dir) {
  constexpr int kRowsPerPage = 40;
  books::BookCondition range;
  range.codeFrom = QStringLiteral("1001");
  range.codeTo = QStringLiteral("1004");
  const books::BookStyle style = books::StyleOf(conn, 2, 2);
  const QList<books::PrintedColumn> columns = books::DetailPrintColumns(books::BookFormat::Amount);

  // Fonts, the PDF engine and the page set-up store are loaded once by a
  // first small print, so that neither measurement carries them.
  bench::WarmUpPrinting(dir, kRowsPerPage);

  std::optional<PhasePeak> peak(std::in_place);
  QElapsedTimer t;
  t.start();
  books::PrintSpool spool;
  const books::SpooledLedgers s = books::SpoolDetailLedgers(conn, range, style, columns, kRowsPerPage, spool);
  if (!s.run.IsComplete()) {
    std::fprintf(stderr, "spool failed: %s\n", qPrintable(s.run.message));
    std::exit(1);
  }
  books::BookPrintGrid streamed(spool, columns);
  const int streamedCode = bench::PrintGrid(streamed, &streamed, dir + QStringLiteral("/streamed.pdf"), kRowsPerPage);
  const double streamedMs = t.nsecsElapsed() / 1e6;
  const long streamedKb = peak->GrowthKb();

  // The same rows as cells of the control's in-memory grid, its header row
  // first, rendered by the control alone.
  peak.emplace();
  MemoryPrintGrid plain(static_cast<int>(columns.size()), 1);
  QStringList head;
  for (int c = 0; c < columns.size(); ++c) {
    head << columns[c].caption;
    plain.SetColWidth(c, columns[c].width);
    plain.SetColAlignment(c, columns[c].numeric ? 7 : 1);
  }
  plain.AddRow(head);
  for (int r = 0; r < spool.Rows(); ++r) {
    QStringList row;
    for (int c = 0; c < columns.size(); ++c) row << spool.Cell(r, c);
    plain.AddRow(row);
  }
  t.restart();
  const int plainCode = bench::PrintGrid(plain, nullptr, dir + QStringLiteral("/plain.pdf"), kRowsPerPage);
  const double plainMs = t.nsecsElapsed() / 1e6;
  const long plainKb = peak->GrowthKb();

  std::printf("printed detail ledgers: %d ledgers, %d rows (code %d) in %.1f ms with the book run, peak memory "
              "+%.1f MB; plain render of the held rows (code %d) in %.1f ms, peak memory +%.1f MB\n",
              s.ledgers, spool.Rows(), streamedCode, streamedMs, streamedKb / 1024.0, plainCode, plainMs,
              plainKb / 1024.0);
  std::printf("books_print_detail_ledgers %.1f ms %.1f %.2f\n", streamedMs, plainMs, streamedMs / plainMs);
  std::printf("books_print_peak_memory %.1f MB %.1f %.2f\n", streamedKb / 1024.0, plainKb / 1024.0,
              plainKb > 0 ? static_cast<double>(streamedKb) / plainKb : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  FillChart(conn);
  bench::AddChartExtra(conn);
  FillYear(file);

  const char* ledgerSql =
      "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, md, mc, md_f, "
      "mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, csettle, cn_id, "
      "dt_date, cbill, ccheck, coutsysname, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, cDefine7, "
      "cDefine8, cDefine9, cDefine10 FROM GL_accvouch WHERE ccode = ? AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 "
      "ORDER BY iperiod, dbill_date, isignseq, ino_id, inid";
  qint64 rawLedgerRows = 0, rawMonthRows = 0;
  const double rawLedger = RawScan(file, ledgerSql, 0, &rawLedgerRows);
  books::BookCondition ledger;
  ledger.codeFrom = ledger.codeTo = QString::fromLatin1(kLedger);
  qint64 ledgerLines = 0;
  long ledgerRss = 0;
  const double ledgerMs = Run(conn, ledger, &ledgerLines, &ledgerRss);

  // The journal of the same account: merged, with a total after each day.
  books::BookCondition journal;
  journal.grouping = books::BookGrouping::Merged;
  journal.mergedAccount = QString::fromLatin1(kLedger);
  journal.dayTotals = true;
  qint64 journalLines = 0;
  long journalRss = 0;
  const double journalMs = Run(conn, journal, &journalLines, &journalRss);

  const char* monthSql =
      "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, md, mc, md_f, "
      "mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, csettle, cn_id, "
      "dt_date, cbill, ccheck, coutsysname, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, cDefine7, "
      "cDefine8, cDefine9, cDefine10 FROM GL_accvouch WHERE iperiod = ? AND ibook = 1 "
      "ORDER BY dbill_date, isignseq, ino_id, inid";
  const double rawMonth = RawScan(file, monthSql, 1, &rawMonthRows);
  books::BookCondition month;
  month.grouping = books::BookGrouping::List;
  month.monthFrom = month.monthTo = 1;
  qint64 monthLines = 0;
  long monthRss = 0;
  const double monthMs = Run(conn, month, &monthLines, &monthRss);
  // Three months: three times the lines, no more memory.
  month.monthTo = 3;
  qint64 quarterLines = 0;
  long quarterRss = 0;
  const double quarterMs = Run(conn, month, &quarterLines, &quarterRss);

  std::printf("detail ledger: %lld lines (raw %lld) in %.1f ms, raw indexed scan %.1f ms, peak memory +%.1f MB\n",
              ledgerLines, rawLedgerRows, ledgerMs, rawLedger, ledgerRss / 1024.0);
  std::printf("journal: %lld lines in %.1f ms, raw indexed scan %.1f ms, peak memory +%.1f MB\n",
              journalLines, journalMs, rawLedger, journalRss / 1024.0);
  std::printf("chronological ledger: %lld lines (raw %lld) in %.1f ms, raw scan %.1f ms, peak memory +%.1f MB\n",
              monthLines, rawMonthRows, monthMs, rawMonth, monthRss / 1024.0);
  std::printf("chronological ledger of three months: %lld lines in %.1f ms, peak memory +%.1f MB\n", quarterLines,
              quarterMs, quarterRss / 1024.0);
  std::printf("peak RSS %.1f MB\n", PeakRssKb() / 1024.0);
  std::printf("books_detail_ledger %.1f ms %.1f %.2f\n", ledgerMs, rawLedger, ledgerMs / rawLedger);
  std::printf("books_journal_year %.1f ms %.1f %.2f\n", journalMs, rawLedger, journalMs / rawLedger);
  std::printf("BENCH name=books_journal_year value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", journalMs, rawLedger,
              journalMs / rawLedger);
  {
    const books::sql::Where w = books::sql::LineWhere(journal);
    std::printf("plan of the journal's lines:\n");
    auto plan = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + books::sql::LinesSelect(journal, w),
                                   dbOpenForwardOnly, w.params);
    for (; !plan->Eof(); plan->MoveNext()) std::printf("  %s\n", qPrintable(plan->Text(QStringLiteral("detail"))));
  }
  std::printf("books_chronological_month %.1f ms %.1f %.2f\n", monthMs, rawMonth, monthMs / rawMonth);
  // The month held by the window's model, before the print so that its
  // resident memory is its own; the same rows held whole come last, as they
  // raise the process's peak past what the print's figures could see.
  month.monthTo = 1;
  long resident = 0;
  double ownBytesPerRow = 0;
  const Held model = ModelHeld(conn, month, &resident, &ownBytesPerRow);
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  PrintBench(conn, dir.path());
  ReportHeld(model, resident, ownBytesPerRow, WholeRowsHeld(conn, month), rawMonth);
  return 0;
}
