// Prints 1,000 vouchers to PDF the way the voucher print dialog does (print
// table, voucher form, print control) and times it against the print
// control's plain render of the same rows as a grid report, alternated run
// by run (BENCH_SAMPLES runs, 7 by default). Prints the least, median and
// greatest of each step (the table's build, the vouchers' render, the plain
// render) and two lines a script reads: BENCH name= value= unit= baseline=
// ratio= samples= ratio_min= ratio_median= ratio_max= load=, the medians
// of the whole print and of its render alone against the plain render's.
//
//   bench_vprint                  both, alternated
//   bench_vprint --only voucher   the vouchers' print alone (or plain), for
//                                 a profiler
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchPrint.h"
#include "BenchTiming.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DemoAccountSet.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherPrintEnv.h"
#include "voucher/VoucherPrintTable.h"

namespace {

constexpr int kVouchers = 1000;
constexpr int kYear = 2026;
constexpr double kRatioGoal = 3.0;

void FillVouchers(DbConnection& acc) {
  const char* codes[][2] = {{"660201", "1002"}, {"660202", "1001"}};
  DbTransaction tx(acc);
  for (int no = 1; no <= kVouchers; ++no) {
    int inid = 0;
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < 2; ++k) {
        const qint64 amount = (no % 97 + 1) * 10000LL * (k + 1);
        acc.Execute(
            QStringLiteral(
                "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, dbill_date, idoc, "
                "cbill, inid, cdigest, ccode, md, mc, cdept_id) VALUES (0, 3, '转', 3, ?, "
                "'2026-03-15', 1, 'demo', ?, ?, ?, ?, ?, ?)"),
            {no, ++inid, QStringLiteral("业务摘要%1").arg(no), QString::fromLatin1(codes[k][side]),
             side == 0 ? amount : 0, side == 0 ? 0 : amount, side == 0 ? QVariant("01") : QVariant()});
      }
    }
  }
  tx.Commit();
}

using bench::Median;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("GL_PRINT_TO_PDF", "1");
  QApplication app(argc, argv);
  bench::RequireTemplates("bench_vprint");
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  DbConnection sys;
  SysDb::OpenSystemDb(sys, dir.path() + QStringLiteral("/system.sqlite"));
  const DemoAccountSet::Result demo = DemoAccountSet::Create(
      sys, {QStringLiteral("Bench-pass1"), QStringLiteral("Bench-pass2"), QString()}, kYear);
  {
    DbConnection acc;
    acc.Open(QStringLiteral("QSQLITE:") + demo.accDbPath);
    acc.Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE iperiod = 3"));
    FillVouchers(acc);
  }
  LedgerEnv ledger;
  ledger.Init(&sys, QStringLiteral("QSQLITE:") + demo.accDbPath, demo.accId, kYear, demo.operators[1].id,
              QDate(kYear, 3, 31));
  SilentMessages msg;
  LedgerVoucherEnv env(ledger, &msg);
  VoucherPrintEnv print = VoucherPrintEnv::From(ledger, env);
  const QString rep = QCoreApplication::applicationDirPath() + QStringLiteral("/rep/");
  const QString form = rep + QStringLiteral("GLPzJeU%1.rep").arg(print.options.mnyLines);

  // Each run: the print table built, the vouchers rendered through their
  // form, then the same rows put in a grid (not timed: the plain side's
  // data step) and rendered plainly. With --only voucher (or plain) a
  // profiler sees one side alone.
  const QString only = app.arguments().value(app.arguments().indexOf(QStringLiteral("--only")) + 1);
  const bool voucherSide = only != QLatin1String("plain"), plainSide = only != QLatin1String("voucher");
  const int runs = bench::Samples(7);
  bench::Spread whole, render;
  std::vector<double> buildRuns;
  int pages = 0, plainCode = 0, voucherCode = 0, rows = 0;
  qint64 voucherBytes = 0, plainBytes = 0;
  for (int run = 0; run < runs; ++run) {
    double built = 0, drawn = 0, plainMs = 0;
    VoucherPrintChoice c;
    c.mode = VoucherChoice::Mode::Range;
    c.firstPeriod = c.lastPeriod = 3;
    SilentReporter heard;
    VoucherPrintTable::Result table;
    built = bench::TimeMs([&] { table = VoucherPrintTable::Build(print, c, heard); });
    buildRuns.push_back(built);
    if (voucherSide) {
      drawn = bench::TimeMs([&] {
        TablePrintControl ctl;
        ctl.SetPdfOutput(dir.path() + QStringLiteral("/vouchers.pdf"));
        ctl.SetbrtpUseSetupDialog(false);
        ctl.SetlngrtpType(2);
        ctl.SetstrrtpTempBase(print.workDbPath);
        ctl.SetstrrtpTitleTempletFile(form);
        ctl.SetstrrtpTitleTempTable(table.table);
        ctl.rtpSetProofParam(0, false, 23, QStringLiteral("1,2"));
        voucherCode = ctl.rtpPrinting();
      });
      voucherBytes = QFileInfo(dir.path() + QStringLiteral("/vouchers.pdf")).size();
    }
    rows = table.rows;
    pages = table.vouchers;
    if (plainSide) {
      // The same rows as a plain grid report of the control.
      auto rs = ledger.WorkDb().OpenRecordset(
          QStringLiteral("SELECT csign, cno, cdigest, ccode, cmd, cmc FROM ") + table.table);
      MemoryPrintGrid grid(6, 1);
      grid.AddRow({QStringLiteral("类别"), QStringLiteral("凭证号"), QStringLiteral("摘要"),
                   QStringLiteral("科目"), QStringLiteral("借方"), QStringLiteral("贷方")});
      for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) cells << rs->Fields(i).toString();
        grid.AddRow(cells);
      }
      plainMs = bench::TimeMs([&] {
        TablePrintControl plain;
        plain.SetPdfOutput(dir.path() + QStringLiteral("/plain.pdf"));
        plain.SetbrtpUseSetupDialog(false);
        plain.SetlngrtpType(0);
        plain.SetobjrtpBodyGrid(&grid);
        plainCode = plain.rtpPrinting();
      });
      plainBytes = QFileInfo(dir.path() + QStringLiteral("/plain.pdf")).size();
    }
    whole.Add(built + drawn, plainMs);
    render.Add(drawn, plainMs);
  }
  const auto spreadOf = [](const std::vector<double>& v) {
    return QStringLiteral("%1 / %2 / %3 ms")
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(Median(v), 0, 'f', 1)
        .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
  };
  std::printf(
      "vouchers %d, print rows %d, result codes %d (vouchers) %d (plain); PDF %lld bytes (vouchers) %lld "
      "(plain)\n",
      pages, rows, voucherCode, plainCode, static_cast<long long>(voucherBytes),
      static_cast<long long>(plainBytes));
  std::printf("min / median / max of %d runs: print table built %s; vouchers rendered %s; plain render %s\n",
              runs, qPrintable(spreadOf(buildRuns)), qPrintable(spreadOf(render.books)),
              qPrintable(spreadOf(render.floors)));
  std::printf("goal: within %.0fx of the plain render\n", kRatioGoal);
  const double ms = Median(whole.books);
  const double base = Median(whole.floors);
  std::printf("voucher_print_1000_pdf %.1f ms baseline %.1f ratio %.2f (the medians; %s)\n", ms, base,
              base > 0 ? ms / base : 0.0, whole.Summary().constData());
  std::printf("the vouchers' render alone, its table built apart: %s\n", render.Summary().constData());
  bench::PrintBenchLine("voucher_print_1000_pdf", ms, base, "ms", whole.Fields());
  bench::PrintBenchLine("voucher_print_1000_pdf_render", Median(render.books), base, "ms", render.Fields());
  return voucherCode == 0 && plainCode == 0 ? 0 : 1;
}
