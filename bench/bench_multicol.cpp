// The multi-column ledger on a posted year of about a million voucher lines
// (the shared month generator, plus 管理费用 6602 with twenty sub-accounts and
// 48,000 expense lines, each voucher's debit on a sub-account against a
// credit on the bank, so that each line is a row of the ledger as the window
// shows it): the ledger of 6602 analysed over its twenty sub-accounts
// against a raw indexed scan of the same lines read through sqlite3, the two
// alternated run by run in the same run. The ledger keeps its rows as the
// window would (compact rows and cells); the first run's growth of the
// resident memory is its peak memory. The ledger's batch print to PDF (rows
// spooled with their carry rows, printed through the print grid) is
// measured against the print control's plain render of the same rows held
// in its memory grid, the two alternated print by print (five pairs,
// BENCH_SAMPLES where set). Prints the plans the engine's reads take and one line
// a script can read per figure: BENCH name= value= unit= baseline= ratio=
// load= (the one-minute load average when the figure was taken).
//
//   bench_multicol                 the account set in a file, its year posted
//                                  month by month; the floor reads raw
//   bench_multicol <server text>   on a PostgreSQL server (scripts/pgtest.sh
//                                  sh -c './bench_multicol "$GL_TEST_PG"'):
//                                  the same chart and lines written as posted
//                                  by the server itself (no balances: the
//                                  openings' read finds none), its statistics
//                                  gathered; the floor reads the same
//                                  statement through the kit; no print; the
//                                  names end in _server
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchLoad.h"
#include "BenchPostMonth.h"
#include "BenchPrint.h"
#include "BenchServer.h"
#include "KitReadLoop.h"
#include "books/BookSql.h"
#include "books/PrintSpool.h"
#include "multicol/DlEngine.h"
#include "multicol/DlPrint.h"
#include "multicol/ui/DlPrintGrid.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"

namespace {

using bench::PeakRssKb;
using bench::PhasePeak;

constexpr int kSubs = 20;
constexpr int kLines = 48000;  // of 6602 in the year
const char* const kParent = "6602";
const char* const kLedgerName = "管理费用分析";

// The month generator's chart (40 top accounts from 1001 with 10 end
// accounts each) and the analysed parent with its twenty sub-accounts, a
// definition of the ledger with one column each.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES "
                     "('6602', '管理费用', '损益', 1, 0, 1)"));
  for (int sub = 1; sub <= kSubs; ++sub) {
    const QString code = QStringLiteral("6602%1").arg(sub, 2, 10, QLatin1Char('0'));
    conn.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES "
                       "(?, ?, '损益', 2, 1, 1)"),
        {code, QStringLiteral("费用项目%1").arg(sub)});
    conn.Execute(
        QStringLiteral("INSERT INTO GL_bmulti (cName, inid, cCode, bb_e, bd, bC, Byex, cCodes, cNames, "
                       "bSingle, bDouble, bd_c, is_f) VALUES (?, ?, '6602', 0, 1, 0, 1, ?, ?, 1, 0, 1, 0)"),
        {QString::fromUtf8(kLedgerName), sub, code, QStringLiteral("费用项目%1").arg(sub)});
  }
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The expense vouchers of a month after the generator's: a debit on one of
// the twenty sub-accounts and its credit on the bank (100201), so that the
// ledger of 6602 sees each voucher's one line as a row of its own.
void FillParentMonth(const QString& file, int period) {
  const int vouchers = kLines / 12 + (period <= kLines % 12 ? 1 : 0);
  bench::FillVoucherPairs(
      file, period, 2 * vouchers, 40000, QStringLiteral("报销"), 400, [](int v, int line) {
        if (line == 2) return bench::PairLine{"100201", {}, {}, {}};
        return bench::PairLine{
            QStringLiteral("6602%1").arg(1 + v % kSubs, 2, 10, QLatin1Char('0')).toUtf8(), {}, {}, {}};
      });
}

// The server's year, written by the server itself as posted lines: the
// generator's 40,000 two-line vouchers a month on its accounts, and the
// expense vouchers of FillParentMonth's shape (a debit on one of the twenty
// sub-accounts, its credit on the bank).
void FillServerYear(DbConnection& conn) {
  bench::InsertServerGeneratorLines(conn);
  conn.Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
          "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s) SELECT 1, p, '记', 1, 50000 + v, l, "
          "make_date(2026, p, 1 + v % 28), 'maker', 'checker', '报销' || CAST(v % 400 AS TEXT), CASE WHEN "
          "l = 2 THEN '100201' ELSE '6602' || lpad(CAST(1 + v % ? AS TEXT), 2, '0') END, CASE WHEN l = 1 "
          "THEN (1 + (v * 7919) % 100000) * 100 ELSE 0 END, CASE WHEN l = 1 THEN 0 ELSE (1 + (v * 7919) % "
          "100000) * 100 END, 0, 0, 0, 0 FROM generate_series(1, 12) p CROSS JOIN LATERAL "
          "generate_series(0, ? / 12 + CASE WHEN p <= ? % 12 THEN 1 ELSE 0 END - 1) v CROSS JOIN "
          "generate_series(1, 2) l"),
      {kSubs, kLines, kLines});
  conn.Execute(QStringLiteral("ANALYZE"));
}

// The batch print of the computed ledger: its rows spooled with the page
// carry rows and printed through the print grid, against the control's
// plain render of the same rows held in its memory grid (made before
// either is timed), the two alternated print by print.
void PrintBench(const basDLZ::DlLedger& ledger, const QString& dir) {
  constexpr int kRowsPerPage = 40;
  bench::WarmUpPrinting(dir, kRowsPerPage);
  const basDLZ::DlLayout& layout = ledger.Layout();
  const auto spoolRows = [&](books::PrintSpool& spool) {
    return basDLZ::SpoolDlRows(ledger, kRowsPerPage, basDLZ::CarryColumnsOf(layout), 0, spool).rows;
  };
  MemoryPrintGrid plain(layout.ColumnCount(), 1);
  {
    books::PrintSpool spool;
    const basDLZ::DlPrintGrid streamed(layout, spool, 0, spoolRows(spool));
    QStringList head;
    for (int c = 0; c < layout.ColumnCount(); ++c) {
      head << layout.columns[static_cast<size_t>(c)].bottom;
      plain.SetColWidth(c, layout.columns[static_cast<size_t>(c)].width);
      plain.SetColAlignment(c, streamed.ColAlignment(c));
    }
    plain.SetFixedCols(basDLZ::DlLayout::kFixedCols);
    plain.AddRow(head);
    for (int r = 0; r < spool.Rows(); ++r) {
      QStringList row;
      for (int c = 0; c < layout.ColumnCount(); ++c) row << spool.Cell(r, c);
      plain.AddRow(row);
    }
  }
  int rows = 0, streamedCode = 0, plainCode = 0;
  const bench::Spread spread = bench::Alternate(
      bench::Samples(5),
      [&] {
        return bench::TimeMs([&] {
          books::PrintSpool spool;
          rows = spoolRows(spool);
          basDLZ::DlPrintGrid streamed(layout, spool, 0, rows);
          streamedCode = bench::PrintGrid(streamed, &streamed, dir + QStringLiteral("/streamed.pdf"),
                                          kRowsPerPage, basDLZ::DlLayout::kFixedCols);
        });
      },
      [&] {
        return bench::TimeMs([&] {
          plainCode = bench::PrintGrid(plain, nullptr, dir + QStringLiteral("/plain.pdf"), kRowsPerPage,
                                       basDLZ::DlLayout::kFixedCols);
        });
      });
  std::printf(
      "batch print of the ledger: %d rows (code %d) in %.1f ms with spooling; plain render of the "
      "held rows (code %d) in %.1f ms; %s\n",
      rows, streamedCode, spread.BestBook(), plainCode, spread.BestFloor(), spread.Summary().constData());
  bench::PrintSpreadLine("multicol_batch_print", spread);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (bench::OpenYear(conn, file, server, "glbench_multicol", FillChart, FillParentMonth, FillServerYear)
          .isEmpty())
    return 1;
  const char* suffix = server.isEmpty() ? "" : "_server";

  // The plans of the ledger's reads: its condition as the run makes it.
  basDLZ::DlLedger probe(conn);
  probe.InitDlCols(basDLZ::DlMode::General, QString::fromLatin1(kParent), true,
                   QString::fromUtf8(kLedgerName));
  books::BookCondition c;
  c.grouping = books::BookGrouping::Merged;
  c.mergedAccount = QString::fromLatin1(kParent);
  c.accountPrefixes = probe.Columns().EndScope();
  c.monthFrom = 1;
  c.monthTo = 12;
  bench::PrintPlans(conn, "the ledger", c);

  // The floor: every column of every line of the parent, read through
  // sqlite3 from the file, through the kit from a server.
  const QByteArray where =
      "WHERE ccode >= '6602' AND ccode < '6603' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag "
      "IS "
      "NULL OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid";
  const QByteArray rawSql = QByteArray(bench::kLineColumns) + "INDEXED BY ccode_period_GL_accvouch " + where;
  const QString kitSql = QString::fromLatin1(bench::kLineColumns) + QString::fromLatin1(where);
  sqlite3* raw = nullptr;
  if (server.isEmpty()) {
    sqlite3_open(file.toUtf8().constData(), &raw);
    bench::PrintRawPlan(raw, rawSql);
  }
  qint64 rawRows = 0;
  const auto floor = [&] {
    if (raw) return bench::RawScanRun(raw, rawSql, &rawRows);
    qint64 sum = 0;
    const double ms = KitReadLoop(conn, kitSql, dbOpenForwardOnly, &sum);
    if (rawRows == 0)
      rawRows =
          conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM (") + kitSql + QStringLiteral(") f")).toLongLong();
    return ms;
  };

  // The ledger and its floor alternated run by run, the best of each: the
  // load of a shared machine falls on both alike.
  const int rounds = bench::Samples(5);
  bench::Spread spread;
  long peakKb = 0;
  qint64 lineCount = 0, rowCount = 0, heldBytes = 0;
  std::unique_ptr<basDLZ::DlLedger> computed;  // the last round's, printed below
  for (int round = 0; round < rounds; ++round) {
    const PhasePeak peak;
    auto held = std::make_unique<basDLZ::DlLedger>(conn);
    basDLZ::DlLedger& ledger = *held;
    ledger.InitDlCols(basDLZ::DlMode::General, QString::fromLatin1(kParent), true,
                      QString::fromUtf8(kLedgerName));
    ledger.InitDlGrid(basDLZ::DlWidths{}, std::nullopt, 2026);
    SilentReporter reporter;
    basDLZ::DlQuery q;
    q.startMonth = 1;
    q.endMonth = 12;
    QElapsedTimer t;
    t.start();
    const books::BookResult r = ledger.LoadDlData(q, reporter);
    const double ms = t.nsecsElapsed() / 1e6;
    if (!r.IsComplete()) {
      std::fprintf(stderr, "ledger failed: %s\n", qPrintable(r.message));
      return 1;
    }
    lineCount = r.lines;
    rowCount = ledger.Rows().Size();
    heldBytes = ledger.Rows().Bytes();
    if (round == 0) peakKb = peak.GrowthKb();
    computed = std::move(held);
    spread.Add(ms, floor());
  }
  if (raw) sqlite3_close(raw);
  std::printf(
      "multi-column ledger of a parent over %d sub-accounts: %lld lines (raw %lld), %lld rows held in %.1f "
      "MB, %.1f ms, %s %.1f ms, peak memory +%.1f MB\n",
      kSubs, static_cast<long long>(lineCount), static_cast<long long>(rawRows),
      static_cast<long long>(rowCount), heldBytes / 1048576.0, spread.BestBook(),
      raw ? "raw indexed scan" : "the read through the kit", spread.BestFloor(), peakKb / 1024.0);
  const QByteArray name = QByteArray("multicol_parent_twenty_columns") + suffix;
  bench::PrintSpreadLine(name.constData(), spread);
  bench::PrintMemoryLine((name + "_peak_memory").constData(), peakKb);
  if (server.isEmpty()) PrintBench(*computed, dir.path());
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              PeakRssKb() / 1024.0);
  return 0;
}
