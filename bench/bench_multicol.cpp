// The multi-column ledger on a posted year of about a million voucher lines
// (the shared month generator, plus a parent of five sub-accounts with
// 12,500 lines each): the ledger of the parent analysed over its five
// sub-accounts against a raw indexed scan of the same lines read through
// sqlite3 in the same run. The ledger keeps its rows as the window would
// (compact rows and cells); the run's growth of the resident memory is its
// peak memory. The ledger's batch print to PDF (rows spooled with their
// carry rows, printed through the print grid) is measured against the print
// control's plain render of the same rows held in its memory grid. Prints
// the plans the engine's reads take and one line a script can read per
// figure: BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "BenchLines.h"
#include "BenchPostMonth.h"
#include "BenchPrint.h"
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

using bench::Exec;
using bench::PeakRssKb;
using bench::PhasePeak;

constexpr int kSubs = 5;
constexpr int kLinesPerSub = 12500;
const char* const kParent = "5101";

// The month generator's chart (40 top accounts from 1001 with 10 end
// accounts each) and the analysed parent with its five sub-accounts.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    const int aux = top % 4 == 0 ? 1 : 0;
    conn.Execute(
        QStringLiteral(
            "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
        {code, QStringLiteral("科目") + code});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept, bperson, bitem, "
                         "cass_item) VALUES (?, '明细', '资产', 2, 1, ?, ?, ?, ?)"),
          {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), aux, aux, aux,
           aux ? QVariant(QStringLiteral("01")) : QVariant()});
  }
  conn.Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('5101', '制造费用', "
                     "'成本', 1, 0)"));
  for (int sub = 1; sub <= kSubs; ++sub) {
    const QString code = QStringLiteral("5101%1").arg(sub, 2, 10, QLatin1Char('0'));
    conn.Execute(
        QStringLiteral(
            "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '成本', 2, 1)"),
        {code, QStringLiteral("费用项目%1").arg(sub)});
    conn.Execute(QStringLiteral(
                     "INSERT INTO GL_bmulti (cName, inid, cCode, bb_e, bd, bC, Byex, cCodes, cNames, "
                     "bSingle, bDouble, bd_c, is_f) VALUES ('制造费用分析', ?, '5101', 0, 1, 0, 1, ?, ?, 1, "
                     "0, 1, 0)"),
                 {sub, code, QStringLiteral("费用项目%1").arg(sub)});
  }
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The parent's vouchers of a month after the generator's: two lines each,
// a debit and a credit on two of the sub-accounts with one summary.
void FillParentMonth(const QString& file, int period) {
  const int lines = kSubs * kLinesPerSub;
  const int vouchers = lines / 24 + (period <= (lines / 2) % 12 ? 1 : 0);
  bench::FillVoucherPairs(file, period, 2 * vouchers, 40000, QStringLiteral("分配"), 400, [](int v, int line) {
    return bench::PairLine{
        QStringLiteral("5101%1").arg(1 + (v + 2 * line) % kSubs, 2, 10, QLatin1Char('0')).toUtf8(), {}, {}, {}};
  });
}

// Every column of every line read, as a caller would use it; the best of
// three.
double RawScan(const QString& file, const QString& sqlText, qint64* rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  const QByteArray sql = sqlText.toUtf8();
  double best = 1e30;
  for (int round = 0; round < 3; ++round) best = std::min(best, bench::RawScanRun(db, sql, rows));
  sqlite3_close(db);
  return best;
}

void PrintPlan(DbConnection& conn, const char* what, const QString& sql, const QVariantList& params) {
  std::printf("plan of %s:\n", what);
  auto rs = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, dbOpenSnapshot, params);
  for (; !rs->Eof(); rs->MoveNext()) std::printf("  %s\n", qPrintable(rs->Fields(3).toString()));
}

// The batch print of the computed ledger: its rows spooled with the page
// carry rows and printed through the print grid, against the control's
// plain render of the same rows from its memory grid.
void PrintBench(const basDLZ::DlLedger& ledger, const QString& dir) {
  constexpr int kRowsPerPage = 40;
  bench::WarmUpPrinting(dir, kRowsPerPage);
  const basDLZ::DlLayout& layout = ledger.Layout();
  QElapsedTimer t;
  t.start();
  books::PrintSpool spool;
  const basDLZ::DlSpooled s =
      basDLZ::SpoolDlRows(ledger, kRowsPerPage, basDLZ::CarryColumnsOf(layout), 0, spool);
  basDLZ::DlPrintGrid streamed(layout, spool, 0, s.rows);
  const int streamedCode = bench::PrintGrid(streamed, &streamed, dir + QStringLiteral("/streamed.pdf"),
                                            kRowsPerPage, basDLZ::DlLayout::kFixedCols);
  const double streamedMs = t.nsecsElapsed() / 1e6;

  MemoryPrintGrid plain(layout.ColumnCount(), 1);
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
  t.restart();
  const int plainCode = bench::PrintGrid(plain, nullptr, dir + QStringLiteral("/plain.pdf"), kRowsPerPage,
                                         basDLZ::DlLayout::kFixedCols);
  const double plainMs = t.nsecsElapsed() / 1e6;
  std::printf(
      "batch print of the ledger: %d rows (code %d) in %.1f ms with spooling; plain render of the "
      "held rows (code %d) in %.1f ms\n",
      s.rows, streamedCode, streamedMs, plainCode, plainMs);
  std::printf("BENCH name=multicol_batch_print value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", streamedMs,
              plainMs, streamedMs / plainMs);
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
  RecordingReporter silent;
  for (int m = 1; m <= 12; ++m) {
    bench::FillMonth(file, m, bench::MonthLines{});
    FillParentMonth(file, m);
    if (!bench::PostAndCloseMonth(conn, m, silent)) {
      std::fprintf(stderr, "%s\n", qPrintable(silent.LastText()));
      return 1;
    }
  }
  const qint64 posted =
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  std::printf("posted lines %lld\n", static_cast<long long>(posted));

  // The plans of the ledger's reads: its condition as the run makes it.
  basDLZ::DlLedger probe(conn);
  probe.InitDlCols(basDLZ::DlMode::General, QString::fromLatin1(kParent), true,
                   QStringLiteral("制造费用分析"));
  books::BookCondition c;
  c.grouping = books::BookGrouping::Merged;
  c.mergedAccount = QString::fromLatin1(kParent);
  c.accountPrefixes = probe.Columns().EndScope();
  c.monthFrom = 1;
  c.monthTo = 12;
  const books::sql::Where lines = books::sql::LineWhere(c);
  PrintPlan(conn, "the ledger's lines", books::sql::LinesSelect(c, lines), lines.params);
  books::sql::Where open;
  const QString openSql = books::sql::OpeningsSelect(c, open);
  PrintPlan(conn, "the columns' openings", openSql, open.params);

  qint64 rawRows = 0;
  const double rawMs = RawScan(
      file,
      QStringLiteral(
          "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, "
          "md, mc, md_f, mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, "
          "citem_id, csettle, cn_id, dt_date, cbill, ccheck, coutsysname, cname, cDefine1, cDefine2, "
          "cDefine3, cDefine4, cDefine5, cDefine6, cDefine7, cDefine8, cDefine9, cDefine10 FROM GL_accvouch "
          "INDEXED BY ccode_period_GL_accvouch WHERE ccode >= '5101' AND ccode < '5102' AND iperiod >= 1 "
          "AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) ORDER BY iperiod, dbill_date, "
          "isignseq, ino_id, inid"),
      &rawRows);

  double best = 1e30;
  long peakKb = 0;
  qint64 lineCount = 0, rowCount = 0, heldBytes = 0;
  std::unique_ptr<basDLZ::DlLedger> computed;  // the last round's, printed below
  for (int round = 0; round < 3; ++round) {
    const PhasePeak peak;
    auto held = std::make_unique<basDLZ::DlLedger>(conn);
    basDLZ::DlLedger& ledger = *held;
    ledger.InitDlCols(basDLZ::DlMode::General, QString::fromLatin1(kParent), true,
                      QStringLiteral("制造费用分析"));
    ledger.InitDlGrid(basDLZ::DlWidths{}, std::nullopt, 2026);
    SilentReporter reporter;
    basDLZ::DlQuery q;
    q.startMonth = 1;
    q.endMonth = 12;
    QElapsedTimer t;
    t.start();
    const books::BookResult r = ledger.LoadDlData(q, reporter);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    if (!r.IsComplete()) {
      std::fprintf(stderr, "ledger failed: %s\n", qPrintable(r.message));
      return 1;
    }
    lineCount = r.lines;
    rowCount = ledger.Rows().Size();
    heldBytes = ledger.Rows().Bytes();
    if (round == 0) peakKb = peak.GrowthKb();
    computed = std::move(held);
  }
  std::printf(
      "multi-column ledger of a parent over %d sub-accounts: %lld lines (raw %lld), %lld rows held in %.1f "
      "MB, "
      "%.1f ms, raw indexed scan %.1f ms, peak memory +%.1f MB\n",
      kSubs, static_cast<long long>(lineCount), static_cast<long long>(rawRows),
      static_cast<long long>(rowCount), heldBytes / 1048576.0, best, rawMs, peakKb / 1024.0);
  std::printf("BENCH name=multicol_parent_five_columns value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", best,
              rawMs, best / rawMs);
  std::printf(
      "BENCH name=multicol_parent_five_columns_peak_memory value=%.1f unit=MB baseline=100.0 ratio=%.2f\n",
      peakKb / 1024.0, peakKb / 1024.0 / 100.0);
  PrintBench(*computed, dir.path());
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              PeakRssKb() / 1024.0);
  return 0;
}
