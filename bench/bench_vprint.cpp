// Prints 1,000 vouchers to PDF the way the voucher print dialog does (print
// table, voucher form, print control) and times it against the print
// control's plain render of the same rows as a grid report in the same run.
// Last line: name, value, unit, baseline, ratio.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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

  std::vector<double> voucherRuns, plainRuns, buildRuns;
  int pages = 0, plainCode = 0, voucherCode = 0, rows = 0;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    VoucherPrintChoice c;
    c.mode = VoucherChoice::Mode::Range;
    c.firstPeriod = c.lastPeriod = 3;
    SilentReporter rep;
    const auto built = VoucherPrintTable::Build(print, c, rep);
    buildRuns.push_back(t.elapsed());
    TablePrintControl ctl;
    ctl.SetPdfOutput(dir.path() + QStringLiteral("/vouchers.pdf"));
    ctl.SetbrtpUseSetupDialog(false);
    ctl.SetlngrtpType(2);
    ctl.SetstrrtpTempBase(print.workDbPath);
    ctl.SetstrrtpTitleTempletFile(form);
    ctl.SetstrrtpTitleTempTable(built.table);
    ctl.rtpSetProofParam(0, false, 23, QStringLiteral("1,2"));
    voucherCode = ctl.rtpPrinting();
    voucherRuns.push_back(t.elapsed());
    rows = built.rows;

    // The same rows as a plain grid report of the control.
    auto rs = ledger.WorkDb().OpenRecordset(
        QStringLiteral("SELECT csign, cno, cdigest, ccode, cmd, cmc FROM ") + built.table);
    MemoryPrintGrid grid(6, 1);
    grid.AddRow({QStringLiteral("类别"), QStringLiteral("凭证号"), QStringLiteral("摘要"),
                 QStringLiteral("科目"), QStringLiteral("借方"), QStringLiteral("贷方")});
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList cells;
      for (int i = 0; i < 6; ++i) cells << rs->Fields(i).toString();
      grid.AddRow(cells);
    }
    QElapsedTimer p;
    p.start();
    TablePrintControl plain;
    plain.SetPdfOutput(dir.path() + QStringLiteral("/plain.pdf"));
    plain.SetbrtpUseSetupDialog(false);
    plain.SetlngrtpType(0);
    plain.SetobjrtpBodyGrid(&grid);
    plainCode = plain.rtpPrinting();
    plainRuns.push_back(p.elapsed());
    pages = built.vouchers;
  }
  const double ms = Median(voucherRuns);
  const double base = Median(plainRuns);
  std::printf("vouchers %d, print rows %d, result codes %d (vouchers) %d (plain)\n", pages, rows, voucherCode,
              plainCode);
  std::printf("print table built in %.1f ms\n", Median(buildRuns));
  std::printf("goal: within %.0fx of the plain render\n", kRatioGoal);
  std::printf("voucher_print_1000_pdf %.1f ms baseline %.1f ratio %.2f\n", ms, base,
              base > 0 ? ms / base : 0.0);
  return voucherCode == 0 && plainCode == 0 ? 0 : 1;
}
